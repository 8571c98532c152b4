// Our renderer against SDL2's own SDL_Renderer (its opengles2 driver, batching on) on the
// board workload (board_workload.hpp), in one process: each frame is recorded once, then
// drawn through both, one after the other, taking turns at going first. Both wait for the
// rasteriser at the frame's end. Reports each one's time per frame and "speed", the median
// over frames of SDL_Renderer's time divided by ours (above 1: ours is faster).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board_workload.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/text.hpp"

namespace pelg::gfx {
namespace {

// One frame as the workload asks for it, to draw through either backend.
class FrameRecorder final : public Renderer {
public:
    // One recorded call. Which fields carry data depends on `type`: `sprite` for sprite, `blend`
    // for blend, `text` with `chars` for text; the rest stay at their defaults and are not read on
    // replay.
    struct Op {
        enum class Type { world, overlay, blend, sprite, text } type;
        SpriteDraw sprite;
        Blend blend = Blend::normal;
        TextDraw text;
        // The op's own copy of the characters, so a replay does not depend on how long the
        // caller's text lives. The replays read this and not `text.text`.
        std::string chars;
    };
    std::vector<Op> ops;

    // Starts a new recording by dropping the last one. The colour is not kept, because both
    // replays clear to black themselves.
    void begin_frame(Colour) override { ops.clear(); }
    void begin_world(const ViewState&) override { ops.push_back({Op::Type::world, {}, {}, {}, {}}); }
    void begin_overlay(double, double) override { ops.push_back({Op::Type::overlay, {}, {}, {}, {}}); }
    // Remembers the mode as well as recording it, so that drawing code which asks `blend()` while
    // recording gets the answer a real backend would give.
    void set_blend(Blend b) override {
        blend_ = b;
        ops.push_back({Op::Type::blend, {}, b, {}, {}});
    }
    Blend blend() const override { return blend_; }
    void draw_sprite(const SpriteDraw& d) override { ops.push_back({Op::Type::sprite, d, {}, {}, {}}); }
    void draw_text(const TextDraw& d) override { ops.push_back({Op::Type::text, {}, {}, d, std::string(d.text)}); }
    // Records nothing, so a tiled draw would be absent from both replays alike. A workload that
    // starts to use one needs an op for it here and a case in both draw loops.
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, Colour,
                    double) override {}
    void end_frame() override {}

private:
    Blend blend_ = Blend::normal;
};

void draw_with_ours(GlRenderer& gl, const std::vector<FrameRecorder::Op>& ops) {
    gl.begin_frame(c_black);
    for (const auto& op : ops) {
        switch (op.type) {
        case FrameRecorder::Op::Type::world:
            // The view is not recorded. A default one matches what the workload passes; the
            // overlay's 768 by 1024 below must likewise stay in step with it.
            gl.begin_world(ViewState{});
            break;
        case FrameRecorder::Op::Type::overlay:
            gl.begin_overlay(768, 1024);
            break;
        case FrameRecorder::Op::Type::blend:
            gl.set_blend(op.blend);
            break;
        case FrameRecorder::Op::Type::sprite:
            gl.draw_sprite(op.sprite);
            break;
        case FrameRecorder::Op::Type::text: {
            // The recorded op is const and its text may refer to storage that is gone, so a copy
            // is pointed at the characters the op owns.
            TextDraw t = op.text;
            t.text = op.chars;
            gl.draw_text(t);
            break;
        }
        }
    }
    gl.end_frame();
}

// The same frame through SDL_Renderer: the atlas pages as textures, glyphs from the same
// font bank packed into one texture, every picture one SDL_RenderCopyExF.
class SdlSide {
public:
    // Needs a `work` already opened, since the pages are read back from its files, and a `line`
    // holding every character that will be drawn. On failure it sets `error` and returns false;
    // whatever was made by then is released by the destructor.
    bool open(const bench::BoardWorkload& work, const std::string& line, std::string& error) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Must be set before the renderer is created. Naming a driver makes SDL turn batching off
        // by default, so without this hint the comparison would be against unbatched drawing.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window_ = SDL_CreateWindow("SDL_Renderer", 0, 0, 768, 1024, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return error = std::string("window: ") + SDL_GetError(), false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return error = std::string("SDL_Renderer: ") + SDL_GetError(), false;
        SDL_RendererInfo info;
        // The driver hint is only a preference and SDL may fall back to another one, which would
        // make the measured ratio mean something else.
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengles2")
            return error = "SDL_Renderer is not on its opengles2 driver", false;
        for (int page = 0; page < 2; ++page) {
            SDL_Surface* s = IMG_Load(work.page_file(page).c_str());
            if (!s) return error = "cannot read a bench page", false;
            pages_[page] = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (!pages_[page]) return error = std::string("page texture: ") + SDL_GetError(), false;
            SDL_SetTextureBlendMode(pages_[page], SDL_BLENDMODE_BLEND);
        }
        return make_glyphs(line, error);
    }

    // Textures go before the renderer that owns them, and the renderer before its window. The null
    // checks let a half-opened object be destroyed.
    ~SdlSide() {
        for (SDL_Texture* t : pages_)
            if (t) SDL_DestroyTexture(t);
        if (glyph_tex_) SDL_DestroyTexture(glyph_tex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    void draw(const std::vector<FrameRecorder::Op>& ops) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Follows the recorded blend ops as the frame is replayed, starting from normal blending.
        // It reaches sprites only; the glyph texture keeps its own mode.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        for (const auto& op : ops) {
            switch (op.type) {
            case FrameRecorder::Op::Type::world:
            case FrameRecorder::Op::Type::overlay:
                break;  // both are the whole window here
            case FrameRecorder::Op::Type::blend:
                mode = op.blend == Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                break;
            case FrameRecorder::Op::Type::sprite:
                sprite(op.sprite, mode);
                break;
            case FrameRecorder::Op::Type::text:
                text(op.text, op.chars);
                break;
            }
        }
        SDL_RenderPresent(renderer_);
    }

private:
    void sprite(const SpriteDraw& d, SDL_BlendMode mode) {
        const SpriteInfo& info = sprites().info(d.sprite);
        const AtlasFrame* fr = atlas().frame(d.sprite, wrap_frame(d.frame, info.frames));
        // A frame the atlas does not hold, or one on a page other than the two loaded, is skipped
        // without an error.
        if (!fr || fr->page < 0 || fr->page > 1) return;
        SDL_Texture* t = pages_[fr->page];
        // SDL keeps the blend mode on the texture, not on the draw. The creature page serves both
        // normal sprites and additive sparks, so its mode is compared and changed only where
        // needed.
        SDL_BlendMode now;
        SDL_GetTextureBlendMode(t, &now);
        if (now != mode) SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, static_cast<Uint8>(colour_get_red(d.tint)),
                               static_cast<Uint8>(colour_get_green(d.tint)),
                               static_cast<Uint8>(colour_get_blue(d.tint)));
        // Clamped first so that the cast to a byte cannot wrap; an alpha of 0.9 gives 229.5,
        // rounded to 230.
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255)));
        // Sizes take the scale's magnitude, and its sign becomes a flip below. A picture 32 wide
        // at art scale 4 and xscale -1 gets sx = 4 and is drawn 128 wide, mirrored.
        const double sx = info.art_scale * std::abs(d.xscale), sy = info.art_scale * std::abs(d.yscale);
        const SDL_Rect src{fr->x, fr->y, info.width, info.height};
        const SDL_FRect dst{static_cast<float>(d.x - info.origin_x * sx), static_cast<float>(d.y - info.origin_y * sy),
                            static_cast<float>(info.width * sx), static_cast<float>(info.height * sy)};
        // SDL measures the turning point from the corner of `dst`, which was moved back by this
        // same amount, so the picture turns about (d.x, d.y).
        const SDL_FPoint centre{static_cast<float>(info.origin_x * sx), static_cast<float>(info.origin_y * sy)};
        const int flip = (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        // Our angles turn counterclockwise, SDL's clockwise.
        SDL_RenderCopyExF(renderer_, t, &src, &dst, -d.angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }

    // Every glyph of the line, from the font bank, in one row of one texture.
    bool make_glyphs(const std::string& line, std::string& error) {
        // The pictures wait here because the texture's size is known only once the whole line has
        // been measured.
        std::vector<std::pair<char32_t, GlyphImage>> images;
        int w = 0, h = 1;
        for (char32_t c : decode_utf8(line)) {
            if (glyphs_.count(c)) continue;
            GlyphImage img;
            // The blank entry is stored before rendering, so a character with no picture is not
            // tried again and `text` finds it marked as not drawn.
            glyphs_[c] = Glyph{};
            if (!fonts().render(font_text, c, img)) continue;
            glyphs_[c] = Glyph{SDL_Rect{w, 0, img.w, img.h}, img.offset_x, img.offset_y, true};
            // The spare column keeps linear filtering from picking up the neighbouring glyph.
            // Widths 10 and 7 land at x = 0 and x = 11 and leave w at 19.
            w += img.w + 1;
            h = std::max(h, img.h);
            images.emplace_back(c, std::move(img));
        }
        // On a little-endian machine this format lies in memory as red, green, blue, alpha, the
        // order the loop below writes. The minimum of 1 keeps the surface valid when no glyph was
        // rendered.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!s) return error = "glyph surface", false;
        SDL_FillRect(s, nullptr, 0);
        for (const auto& [c, img] : images) {
            const SDL_Rect& at = glyphs_[c].src;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    // Rows are stepped by the surface's pitch, which may be more than four bytes
                    // times the width.
                    auto* p = static_cast<std::uint8_t*>(s->pixels) + (y * s->pitch) + (at.x + x) * 4;
                    // White, with the glyph's coverage in alpha, so the colour modulation set in
                    // `text` gives the final colour.
                    p[0] = p[1] = p[2] = 255;
                    p[3] = img.alpha[static_cast<std::size_t>(y * img.w + x)];
                }
        }
        glyph_tex_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!glyph_tex_) return error = "glyph texture", false;
        SDL_SetTextureBlendMode(glyph_tex_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(glyph_tex_, SDL_ScaleModeLinear);
        return true;
    }

    // One line, laid out as our renderer lays it out.
    void text(const TextDraw& d, const std::string& chars) {
        const TextBlock b = layout_text(d.font, chars, d.sep, d.wrap);
        const double top = block_offset_y(b, d.valign);
        SDL_SetTextureColorMod(glyph_tex_, static_cast<Uint8>(colour_get_red(d.colour)),
                               static_cast<Uint8>(colour_get_green(d.colour)),
                               static_cast<Uint8>(colour_get_blue(d.colour)));
        for (std::size_t li = 0; li < b.lines.size(); ++li) {
            double pen = line_offset_x(b, li, d.halign);
            char32_t prev = 0;
            for (char32_t ch : b.lines[li].text) {
                // No kerning before a line's first character, where `prev` is still 0.
                if (prev) pen += fonts().kerning(d.font, prev, ch);
                auto it = glyphs_.find(ch);
                // A character without a picture draws nothing but still advances the pen, so the
                // rest of the line keeps its place.
                if (it != glyphs_.end() && it->second.drawn) {
                    const Glyph& g = it->second;
                    const SDL_FRect dst{
                        static_cast<float>(std::round(d.x) + pen + g.ox),
                        static_cast<float>(std::round(d.y) + top + static_cast<double>(li) * b.line_height + g.oy),
                        static_cast<float>(g.src.w), static_cast<float>(g.src.h)};
                    SDL_RenderCopyF(renderer_, glyph_tex_, &g.src, &dst);
                }
                pen += fonts().advance(d.font, ch);
                prev = ch;
            }
        }
    }

    struct Glyph {
        SDL_Rect src{};
        int ox = 0, oy = 0;
        bool drawn = false;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* pages_[2] = {nullptr, nullptr};
    SDL_Texture* glyph_tex_ = nullptr;
    // Filled once by `make_glyphs`; `text` only looks up, so a character not in that first line
    // would leave a gap.
    std::unordered_map<char32_t, Glyph> glyphs_;
};

void run(benchmark::State& state, bool interleaved) {
    bench::BoardWorkload work;
    std::string error;
    if (!work.open(error)) return state.SkipWithError(error.c_str());
    WindowOptions wo;
    wo.headless = true;
    auto window = Window::open(wo, &error);
    if (!window) return state.SkipWithError(("no offscreen GL: " + error).c_str());
    auto gl = GlRenderer::create(*window, &error);
    if (!gl) return state.SkipWithError(error.c_str());
    {
        // The inner block ends the SDL side and the recorder while our window and renderer still
        // exist.
        SdlSide sdl;
        FrameRecorder recorder;
        set_renderer(&recorder);
        draw_reset();
        recorder.begin_frame(c_black);
        // Frame 0 is recorded before SDL is opened, to collect the characters its glyph texture
        // needs. The warm-up below replays this same frame.
        work.draw(interleaved, 0);
        std::string line;
        for (const auto& op : recorder.ops)
            if (op.type == FrameRecorder::Op::Type::text) line += op.chars;
        if (!sdl.open(work, line, error)) {
            // The recorder is about to be destroyed, so it must stop being the current renderer
            // first.
            set_renderer(nullptr);
            return state.SkipWithError(error.c_str());
        }
        using clock = std::chrono::steady_clock;
        auto ours = [&] {
            // SDL's drawing leaves its own context current. Ours is restored before the clock
            // starts, so the switch is not charged to us.
            window->make_current();
            const auto t0 = clock::now();
            draw_with_ours(*gl, recorder.ops);  // headless, the frame's end waits for the rasteriser
            return std::chrono::duration<double>(clock::now() - t0).count();
        };
        auto theirs = [&] {
            const auto t0 = clock::now();
            sdl.draw(recorder.ops);
            glFinish();  // SDL_Renderer's context is the current one after its frame
            return std::chrono::duration<double>(clock::now() - t0).count();
        };
        int n = 1;
        for (int i = 0; i < 5; ++i) {  // pages and glyphs loaded on both sides
            ours();
            theirs();
        }
        double ours_total = 0, theirs_total = 0;
        std::vector<double> ratios;
        for (auto _ : state) {
            // Recording also runs the workload's particle step, which belongs to neither renderer,
            // so it stays out of the reported time.
            state.PauseTiming();
            recorder.begin_frame(c_black);
            work.draw(interleaved, n);
            state.ResumeTiming();
            double a = 0, b = 0;
            // n starts at 1, so odd frames draw ours first and even frames SDL's; any advantage of
            // going second is shared out.
            if (n % 2) {
                a = ours();
                b = theirs();
            } else {
                b = theirs();
                a = ours();
            }
            ++n;
            ours_total += a;
            theirs_total += b;
            // Taken per frame, so both times come from the same ops: 6 ms for SDL against 4 ms for
            // ours gives 1.5.
            ratios.push_back(b / a);
        }
        set_renderer(nullptr);
        const double frames = static_cast<double>(ratios.size());
        // With no frame measured there is nothing to average, and the median below would read an
        // empty vector.
        if (frames > 0) {
            // A partial sort is enough to put the median in its place; with an even count it is
            // the upper of the middle two. The two times beside it are means, so their quotient
            // need not equal `speed`.
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
            state.counters["ours_ms"] = ours_total / frames * 1000;
            state.counters["sdl_ms"] = theirs_total / frames * 1000;
            state.counters["speed"] = ratios[ratios.size() / 2];
        }
        state.counters["draw_calls"] = gl->draw_calls();
    }
}

void BM_RendererVsSdlBoard(benchmark::State& state) { run(state, false); }
void BM_RendererVsSdlInterleaved(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_RendererVsSdlBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RendererVsSdlInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace pelg::gfx

// pelg_contact_sheet: one PNG showing every picture of the atlas at game scale with its
// name, for people to look at; with --boards, also a small board of each world's tiles
// laid as the game lays them (random pieces and turns over random ground frames).
//
//   pelg_contact_sheet ATLAS_DIR OUT.png [--only PREFIX] [--names NAME,NAME...] [--scale N]
//                      [--boards | --boards-only] [--board-scale N] [--font FILE] [--width PX]
//
// --names shows just those pictures, in that order (a name the atlas lacks is reported and
// the rest are drawn); --scale draws every picture at N view pixels per art pixel instead of
// its game scale (a smaller sheet for comparing many pictures at once).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "atlas_index.hpp"
#include "image.hpp"

using namespace pelg::art;

namespace {

const Rgba background{0x30, 0x2c, 0x38, 255};
const Rgba check_dark{0x3c, 0x38, 0x44, 255};
const Rgba label_colour{0xff, 0xff, 0xff, 255};

// Lays src over dst by its opacity: 200 at opacity 128 over 100 gives (200*128 + 100*127) / 255 =
// 150. The opacity of dst is left alone in the mix, which suits a canvas already filled with an
// opaque colour.
void blend(Rgba& dst, const Rgba& src) {
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    int a = src.a;
    dst.r = static_cast<std::uint8_t>((src.r * a + dst.r * (255 - a)) / 255);
    dst.g = static_cast<std::uint8_t>((src.g * a + dst.g * (255 - a)) / 255);
    dst.b = static_cast<std::uint8_t>((src.b * a + dst.b * (255 - a)) / 255);
}

// Draws a frame scaled by a whole number, turned counterclockwise by quarter turns.
void draw_scaled(Image& canvas, const Image& frame, int x, int y, int scale, int quarter_turns = 0) {
    // Only the width enters the turn, so a turned frame has to be square; without a turn any shape
    // works.
    int n = frame.width;
    for (int fy = 0; fy < frame.height; ++fy) {
        for (int fx = 0; fx < frame.width; ++fx) {
            int sx = fx, sy = fy;
            // Screen y points down: a counterclockwise turn takes right to up.
            for (int q = 0; q < (quarter_turns & 3); ++q) {
                // Works backwards, from the place on the canvas to the source pixel. In a frame 4
                // wide, one turn makes the top left place (0, 0) read (3, 0), so the right top
                // corner moves to the left: counterclockwise.
                int ox = sx;
                sx = n - 1 - sy;
                sy = ox;
            }
            const Rgba& p = frame.at(sx, sy);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    int cx = x + fx * scale + dx, cy = y + fy * scale + dy;
                    // Parts beyond the canvas are cut off rather than written.
                    if (canvas.inside(cx, cy)) blend(canvas.at(cx, cy), p);
                }
        }
    }
}

// Paints only every other square of 8 by 8 pixels; the rest show the background already there.
// Pixel (8, 0) is dark since 1 + 0 is odd, while (8, 8) is left as it is.
void checker(Image& canvas, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (canvas.inside(x + xx, y + yy) && (((xx / 8) + (yy / 8)) & 1)) canvas.at(x + xx, y + yy) = check_dark;
}

struct Font {
    // Opened and closed by main; a copy of this struct would share the same font. Null means that
    // no text is drawn.
    TTF_Font* font = nullptr;
    int width_of(const std::string& s) const {
        int w = 0, h = 0;
        // Without a font, or when measuring fails, a guess of 7 pixels per byte keeps the layout
        // going.
        if (!font || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 7 * static_cast<int>(s.size());
        return w;
    }
    void text(Image& canvas, const std::string& s, int x, int y) const {
        if (!font || s.empty()) return;
        SDL_Color white{label_colour.r, label_colour.g, label_colour.b, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.c_str(), white);
        if (!rendered) return;
        // RGBA32 puts the bytes in the order r, g, b, a on every machine, which the reading below
        // by 4 * xx relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        for (int yy = 0; yy < rgba->h; ++yy) {
            // Rows are stepped by pitch, because a surface may pad its rows beyond 4 bytes per
            // pixel.
            const auto* row =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(yy) * rgba->pitch;
            for (int xx = 0; xx < rgba->w; ++xx) {
                Rgba p{row[4 * xx], row[4 * xx + 1], row[4 * xx + 2], row[4 * xx + 3]};
                if (canvas.inside(x + xx, y + yy)) blend(canvas.at(x + xx, y + yy), p);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
};

constexpr int label_height = 18;

// Used for measuring as well as for drawing, so the space kept for a label fits its text. A sprite
// "x" with 4 frames of 32 by 32 at scale 2 reads "x  4 x 32x32  x2".
std::string label_of(const AtlasSprite& s, int scale) {
    return s.name + "  " + std::to_string(s.frames) + " x " + std::to_string(s.frame_w) + "x" +
           std::to_string(s.frame_h) + "  x" + std::to_string(scale);
}
constexpr int gap = 12;

// The world a tile sheet belongs to, for its overlay picture.
std::string world_of_sheet(std::string name) {
    // The name must begin with this prefix, as is_tile_sheet ensures. One tail at most is cut off:
    // "spr_tile_cave_1" gives "cave".
    name = name.substr(std::string("spr_tile_").size());
    for (const char* tail : {"_exterior", "_interior", "_1", "_2", "_dark", "_light"}) {
        std::string t = tail;
        if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0)
            return name.substr(0, name.size() - t.size());
    }
    return name;
}

// At least five frames are needed because draw_board uses 0 to 3 as pieces and those from 4 on as
// ground.
bool is_tile_sheet(const AtlasSprite& s) {
    return s.name.rfind("spr_tile_", 0) == 0 && s.name.rfind("spr_tile_below_", 0) != 0 &&
           s.name.rfind("spr_tile_overlay_", 0) != 0 && s.frames >= 5;
}

// A fixed little generator, so the same atlas always gives the same sheet.
struct Lcg {
    std::uint32_t s;
    // Gives 0 to n - 1, and n must be above zero. The low 8 bits are dropped since in a generator
    // of this kind, wrapping at 32 bits, the lowest bits repeat after very few steps.
    int below(int n) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(n));
    }
};

// Fills each cell from the bottom up: ground, then piece, then the world's overlay if the atlas
// has one. The random draws come in a fixed order, so adding or removing one changes every cell
// after it.
void draw_board(Image& canvas, const Atlas& atlas, const AtlasSprite& sheet, int x, int y, int cols, int rows,
                int scale, std::uint32_t seed) {
    const AtlasSprite* overlay = atlas.find("spr_tile_overlay_" + world_of_sheet(sheet.name));
    bool void_below = world_of_sheet(sheet.name) == "horde";  // the Horde's paths float over nothing
    Lcg rng{seed};
    int cell = sheet.frame_w * scale;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            int cx = x + c * cell, cy = y + r * cell;
            int roll = rng.below(100);
            // Of 100 rolls, 35 give piece 0, 45 piece 1, 10 piece 2, 5 piece 3 and 5 no piece at
            // all. A roll of 79 is still piece 1, 80 is piece 2.
            int kind = roll < 35 ? 0 : roll < 80 ? 1 : roll < 90 ? 2 : roll < 95 ? 3 : 4;
            // Piece 0 gets one of two turns, pieces 1 and 2 one of four. Piece 3 stays upright,
            // and for it and an empty cell no number is drawn.
            int turn = kind == 0 ? rng.below(2) : kind == 3 || kind == 4 ? 0 : rng.below(4);
            // Draws below 4 are raised to 4, the first ground frame, which so comes up more often:
            // with 8 frames, 0 to 4 all end there. The number is drawn even when no ground is
            // shown, so the later cells do not depend on that.
            int under = std::max(4, rng.below(sheet.frames));
            if (!void_below) draw_scaled(canvas, atlas.frame(sheet, under), cx, cy, scale);
            if (kind < 4) draw_scaled(canvas, atlas.frame(sheet, kind), cx, cy, scale, turn);
            if (overlay) draw_scaled(canvas, atlas.frame(*overlay, 0), cx, cy, scale);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out, only, names, font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int forced_scale = 0;
    bool boards = false, boards_only = false;
    int width = 2048;
    int board_scale = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--names" && i + 1 < argc) names = argv[++i];
        else if (a == "--scale" && i + 1 < argc) forced_scale = std::clamp(std::atoi(argv[++i]), 1, 8);
        else if (a == "--font" && i + 1 < argc) font_path = argv[++i];
        else if (a == "--width" && i + 1 < argc) width = std::max(256, std::atoi(argv[++i]));
        else if (a == "--boards") boards = true;
        else if (a == "--board-scale" && i + 1 < argc) board_scale = std::clamp(std::atoi(argv[++i]), 1, 4);
        else if (a == "--boards-only") boards = boards_only = true;
        else if (dir.empty()) dir = a;
        else if (out.empty()) out = a;
        else dir.clear();
    }
    if (dir.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: pelg_contact_sheet ATLAS_DIR OUT.png [--only PREFIX] [--names NAME,NAME...] [--scale N] "
                     "[--boards | --boards-only] [--board-scale N] [--font FILE] [--width PX]\n");
        return 2;
    }
    Atlas atlas;
    std::string error;
    if (!load_atlas(dir, atlas, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    Font font;
    // Kept apart from the font because TTF_Quit belongs to a successful start, even when the font
    // itself did not open. Neither failure stops the sheet.
    bool ttf = TTF_Init() == 0;
    if (ttf) font.font = TTF_OpenFont(font_path.c_str(), 13);
    if (!font.font) std::fprintf(stderr, "note: no font at %s; the sheet has no labels\n", font_path.c_str());

    // Points into atlas.sprites, so the atlas must stay unchanged until the sheet is drawn.
    std::vector<const AtlasSprite*> shown;
    int status = 0;
    if (!names.empty()) {
        std::size_t start = 0;
        // The last name sets start past the end: "a,b" goes 0, 2, 4 and stops at a size of 3.
        // Empty names, as from a doubled or trailing comma, are skipped.
        while (start <= names.size()) {
            std::size_t comma = names.find(',', start);
            std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            start = comma == std::string::npos ? names.size() + 1 : comma + 1;
            if (name.empty()) continue;
            const AtlasSprite* s = atlas.find(name);
            if (s) {
                shown.push_back(s);
            } else {
                std::fprintf(stderr, "error: %s is not in the atlas\n", name.c_str());
                // The sheet is still drawn and saved, but the program ends with 1 so that a script
                // notices the missing name.
                status = 1;
            }
        }
    } else {
        // The prefix counts only when no names were given, and the order is that of the index.
        for (const AtlasSprite& s : atlas.sprites)
            if (only.empty() || s.name.rfind(only, 0) == 0) shown.push_back(&s);
    }
    // Rounds the sprite's own scale to the nearest whole number, 1.5 to 2, and never below 1, as a
    // scale of 0 would draw nothing.
    auto scale_of = [&](const AtlasSprite& s) {
        return forced_scale > 0 ? forced_scale : std::max(1, static_cast<int>(s.art_scale + 0.5));
    };

    // Lay the pictures out in rows, each one as its frames at game scale under its name.
    struct Item {
        const AtlasSprite* sprite;
        int x, y, w, h;
        bool board;
    };
    std::vector<Item> items;
    int x = gap, y = gap, row_h = 0;
    // Fills rows from left to right. At width 2048 an item 600 wide that would start at 1500 ends
    // at 2112 with its gap, so it opens a new row below the tallest item of the last one.
    auto place = [&](const AtlasSprite* s, int w, int h, bool board) {
        // The test on x lets an item wider than the sheet stay at the start of a row; starting
        // another row would not make it fit.
        if (x + w + gap > width && x > gap) {
            x = gap;
            y += row_h + gap;
            row_h = 0;
        }
        items.push_back({s, x, y, w, h, board});
        x += w + gap;
        row_h = std::max(row_h, h);
    };
    for (const AtlasSprite* s : boards_only ? std::vector<const AtlasSprite*>{} : shown) {
        int scale = scale_of(*s);
        int fw = s->frame_w * scale;
        // Frames that fit side by side with 2 pixels between them: at width 2048 and frames 64
        // wide, 2024 / 66 = 30. At least 1, so the divisions below hold for very wide frames.
        int per_row = std::max(1, (width - 2 * gap) / (fw + 2));
        int cols = std::min(s->frames, per_row);
        // Rounds up: 40 frames at 30 to a row need 2 lines.
        int lines = (s->frames + per_row - 1) / per_row;
        // A long label over a narrow picture decides the width, so that it does not run into the
        // next item.
        place(s, std::max(cols * (fw + 2), font.width_of(label_of(*s, scale)) + 4),
              label_height + lines * (s->frame_h * scale + 2), false);
    }
    // Boards begin on a fresh row under the pictures. They come from the same shown list, so
    // --only and --names limit them too.
    if (boards) {
        x = gap;
        y += row_h + gap;
        row_h = 0;
        for (const AtlasSprite* s : shown)
            if (is_tile_sheet(*s))
                place(s, 6 * s->frame_w * board_scale, label_height + 4 * s->frame_h * board_scale, true);
    }
    // The height is known only now, which is why all items are placed before the canvas exists.
    int height = y + row_h + gap;

    Image canvas(width, std::max(height, 1));
    // The opaque fill has to come first: blend and checker both build on it.
    for (Rgba& p : canvas.pixels) p = background;
    for (const Item& it : items) {
        const AtlasSprite& s = *it.sprite;
        if (it.board) {
            font.text(canvas, s.name + (board_scale == 4 ? " (a board at game scale)" : " (a board, smaller)"), it.x,
                      it.y);
            // The 6 by 4 cells match the space kept when the board was placed. The seed depends on
            // x, so boards side by side differ while a repeated run gives the same sheet.
            draw_board(canvas, atlas, s, it.x, it.y + label_height, 6, 4, board_scale,
                       12345u + static_cast<std::uint32_t>(it.x));
            continue;
        }
        int scale = scale_of(s);
        int fw = s.frame_w * scale, fh = s.frame_h * scale;
        // Must be the same sum as in the layout above, or the frames would leave the space kept
        // for them.
        int per_row = std::max(1, (width - 2 * gap) / (fw + 2));
        font.text(canvas, label_of(s, scale), it.x, it.y);
        for (int f = 0; f < s.frames; ++f) {
            // With 30 to a row, frame 30 starts the second line at column 0.
            int fx = it.x + (f % per_row) * (fw + 2), fy = it.y + label_height + (f / per_row) * (fh + 2);
            checker(canvas, fx, fy, fw, fh);
            draw_scaled(canvas, atlas.frame(s, f), fx, fy, scale);
        }
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font.font) TTF_CloseFont(font.font);
    if (ttf) TTF_Quit();
    if (!save_png(out, canvas, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    return status;
}

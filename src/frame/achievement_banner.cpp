/*
 * Runs an achievement's banner from a one-frame timer through growth, title reveal and colour ramp
 * to the fade. The timer handler decides whether the banner lives and measures the title; the
 * layout, the reveal and the drawing all rest on that width. Afterwards the step handler moves
 * three progress values in turn, each starting the next: width_lerp sets show_text, text_shine
 * gives way to text_lerp, and text_lerp sets fade. Drawing only reads this state, so the banner's
 * speed depends on steps and not on draws.
 */
#include "frame/achievement_banner.hpp"

#include <algorithm>
#include <cmath>

#include "frame/achievements.hpp"
#include "frame/text.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {

const bool registered = register_kind<AchievementBanner, Entity>({
    .fields =
        {
            field("achievement_id", &AchievementBanner::achievement_id),
            field("text", &AchievementBanner::text),
            field("tmp_text", &AchievementBanner::tmp_text),
            field("width_lerp", &AchievementBanner::width_lerp),
            field("width_min", &AchievementBanner::width_min),
            field("width_max", &AchievementBanner::width_max),
            field("width", &AchievementBanner::width),
            field("pos_min", &AchievementBanner::pos_min),
            field("pos_max", &AchievementBanner::pos_max),
            field("show_text", &AchievementBanner::show_text),
            field("text_shine", &AchievementBanner::text_shine),
            field("text_min", &AchievementBanner::text_min),
            field("text_max", &AchievementBanner::text_max),
            field("text_lerp", &AchievementBanner::text_lerp),
            field("text_blend", &AchievementBanner::text_blend),
            field("fade", &AchievementBanner::fade),
        },
});

// The length in bytes of the UTF-8 character that starts with byte c (1 for a stray
// continuation byte, so a damaged text still advances).
std::size_t utf8_length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// The shortest beginning of the text, counted from one character, whose width is at
// least `target`; the whole text when none is.
std::string shortest_beginning(const std::string& text, double target) {
    // Grows the prefix by whole characters, so a multi-byte character is not split, and measures
    // it again each time. Empty text skips the loop and returns empty.
    std::size_t end = 0;
    while (end < text.size()) {
        // The clamp keeps the end inside the string when its last character is cut short.
        end = std::min(text.size(), end + utf8_length(static_cast<unsigned char>(text[end])));
        const std::string part = text.substr(0, end);
        if (gfx::string_width(part) >= target) return part;
    }
    return text;
}

}  // namespace

gfx::Colour merge_colour(gfx::Colour a, gfx::Colour b, double t) {
    // Here t is not clamped, so callers keep it within 0 to 1; the ramp does so by subtracting the
    // start of its stage. Halves round away from zero: 0 to 255 at 0.5 gives 128.
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return gfx::make_colour_rgb(mix(gfx::colour_get_red(a), gfx::colour_get_red(b)),
                                mix(gfx::colour_get_green(a), gfx::colour_get_green(b)),
                                mix(gfx::colour_get_blue(a), gfx::colour_get_blue(b)));
}

double AchievementBanner::grown_width(double w) {
    // A title 300 wide needs ceil(4.69) + 1 = 6 pieces, made 7; one 100 wide gives 3, raised to 4
    // and then 5. An odd count puts a piece exactly on the centre.
    double pieces = std::max(std::ceil(w / kPiece) + 1, 4.0);
    if (std::fmod(pieces, 2.0) == 0) pieces += 1;
    return pieces;
}

void AchievementBanner::on_create() {
    sprite_index = sprites().get("spr_achievement", 16, 16, 3);
    image_speed = 0;
    // The wait lets show_achievement set achievement_id, which it can do only after create has
    // returned.
    set_timer(kJudgeTimer, 1);
}

void AchievementBanner::on_timer(int n) {
    if (n != kJudgeTimer) return;
    const double id_value = achievement_id;
    // Checked before the cast to int, since converting NaN or a value too large for int is
    // undefined. The starting value of -4 fails the range test below.
    const bool whole = std::isfinite(id_value) && id_value == std::floor(id_value);
    if (!whole || id_value < 0 || id_value >= kAchievementCount) {
        destroy();
        return;
    }
    const int id = static_cast<int>(id_value);
    // Two banners for the same id in one frame also end here: the first marks the cell when it is
    // judged, so the second finds it earned. Id 35 has no cell and passes each time.
    if (achievement_earned(id)) {
        destroy();
        return;
    }
    text = text_get(achievement_table()[static_cast<std::size_t>(id)].text_key);
    title_width_ = gfx::string_width(text);
    text_min = kCentre - title_width_ / 2;
    text_max = kCentre + title_width_ / 2;
    width_max = grown_width(title_width_);
    // Id 35 is only shown.
    if (id < kRecordedAchievements) record_achievement(id);
    judged_ = true;
}

void AchievementBanner::on_step() {
    if (real_lt(width_lerp, 1)) {
        width_lerp += 0.05;
        if (real_ge(width_lerp, 1)) {
            width_lerp = 1;
            show_text = 1;
        }
        // Interpolated in pieces, so it is often fractional: with width_max 7 and width_lerp 0.5
        // it is 4.5. The block is skipped once grown, which leaves width at width_max.
        width = width_min + (width_max - width_min) * width_lerp;
    }
    // Reveal and ramp exclude each other within a step. The reveal starts in the step that
    // completes the growth, but the ramp waits for the step after the reveal ends.
    if (show_text == 1 && real_lt(text_lerp, 4)) {
        if (real_lt(text_shine, 1)) reveal_step();
        else ramp_step();
    }
    // Tested after the ramp, so the step that sets fade already takes the first 0.1 off the alpha.
    if (fade == 1) {
        image_alpha -= 0.1;
        if (real_le(image_alpha, 0)) destroy();
    }
}

void AchievementBanner::reveal_step() {
    text_shine += 0.05;
    if (real_ge(text_shine, 1)) {
        text_shine = 1;
        tmp_text = text;
        return;
    }
    // The share of the title in pixels, not characters: at 0.05 a 300 pixel title shows the
    // shortest beginning at least 15 pixels wide.
    tmp_text = shortest_beginning(text, text_shine * title_width_);
}

void AchievementBanner::ramp_step() {
    // Four stages one after the other within the step: each takes over in the step the
    // one before it ends.
    if (real_lt(text_lerp, 1)) {
        text_blend = merge_colour(gfx::c_white, kTitleFlare, text_lerp);
        text_lerp += 0.05;
    }
    if (real_ge(text_lerp, 1) && real_lt(text_lerp, 2)) {
        text_blend = merge_colour(kTitleFlare, kTitleGlow, text_lerp - 1);
        text_lerp += 0.025;
    }
    if (real_ge(text_lerp, 2) && real_lt(text_lerp, 3)) {
        text_blend = merge_colour(kTitleGlow, kTitleSettled, text_lerp - 2);
        text_lerp += 0.02;
    }
    if (real_ge(text_lerp, 3) && real_lt(text_lerp, 4)) {
        text_blend = kTitleSettled;
        text_lerp += 0.02;
    }
    if (real_ge(text_lerp, 4)) fade = 1;
}

double AchievementBanner::banner_y(double view_h) const {
    // Doubling width_lerp ends the slide halfway through the growth. For a view 1000 high, y goes
    // from 1100, below the edge, to 900 at width_lerp 0.5 and stays there.
    return view_h * (pos_min + (pos_max - pos_min) * std::min(1.0, 2 * width_lerp));
}

std::vector<AchievementBanner::Piece> AchievementBanner::pieces() const {
    std::vector<Piece> out;
    // The middle pieces of the current width.
    const double half = std::floor(width / 2);
    // An even whole width has no piece on the centre, so its offset is shifted by half a piece:
    // width 4 gives 96 and one middle piece at x 352.
    const bool even_whole = real_eq(width, std::round(width)) && std::fmod(std::round(width), 2.0) == 0;
    const double o = even_whole ? kPiece / 2 + (half - 1) * kPiece : half * kPiece;
    for (int i = 1; real_lt(i, width - 2); ++i) out.push_back({kCentre - o + kPiece * i, 1});
    // The ends and their neighbours, moving out to their final places with the growth.
    const double big_o = std::floor(width_max / 2) * kPiece;
    // With width_max 7 the left end finishes at 384 - 192 = 192 and the right end at 576. At
    // width_lerp 0.5 they stand at 288 and 480.
    const double left = kCentre - big_o;
    auto place = [&](double final_x) { return kCentre + (final_x - kCentre) * width_lerp; };
    out.push_back({place(left), 0});
    out.push_back({place(left + kPiece * (width_max - 1)), 2});
    out.push_back({place(left + kPiece * (width_max - 2)), 1});
    // These three fill the gaps behind the moving ends. Once grown, the loop above covers their
    // places, and drawing them again would show as doubled pieces during the fade.
    if (real_lt(width_lerp, 1)) {
        out.push_back({place(left + kPiece), 1});
        out.push_back({place(left + 2 * kPiece), 1});
        out.push_back({place(left + kPiece * (width_max - 3)), 1});
    }
    return out;
}

void AchievementBanner::on_draw_overlay() {
    // A banner that has not judged its achievement new shows nothing.
    if (!judged_) return;
    const double y_at = banner_y(rt().view().h);
    for (const Piece& p : pieces())
        gfx::draw_sprite_ext(sprite_index, p.frame, p.x, y_at, 1, 1, 0, gfx::c_white, image_alpha);
    if (show_text != 1) return;
    // Alignment is drawing state shared with other code, so it is saved here and put back after
    // the title.
    const gfx::HAlign h = gfx::draw_get_halign();
    const gfx::VAlign v = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    // The shadow goes first so that the title covers it.
    gfx::draw_text_colour(kCentre - title_width_ / 2 + 3, y_at + 3, tmp_text, kTitleShadow, image_alpha);
    gfx::draw_text_colour(kCentre - title_width_ / 2, y_at, tmp_text, text_blend, image_alpha);
    gfx::draw_set_halign(h);
    gfx::draw_set_valign(v);
    if (real_lt(text_shine, 1)) {
        // Uses the same fraction as reveal_step, so the glow follows the edge of the revealed
        // text. The shine's horizontal scale runs from -2 through 0 to 2, turning it over at the
        // middle of the title.
        const double sx = text_min + (text_max - text_min) * text_shine;
        gfx::draw_sprite_ext(sprites().get("spr_achievement_glow", 16, 16, 1), 0, sx, y_at, 1, 1, 0, gfx::c_white, 1);
        gfx::draw_sprite_ext(sprites().get("spr_achievement_shine", 16, 16, 1), 0, sx, y_at, -2 + 4 * text_shine, 1, 0,
                             gfx::c_white, 1);
    }
}

}  // namespace pelg

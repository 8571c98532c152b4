/*
 * Supplies the numbers, texts and drawing that the quest screens share. A screen takes a copy of
 * the quests from the level-flow globals, the board controller and the progress hook, then passes
 * one copy per row to the row drawing. Texts, rewards and the level time are not in the copy and
 * are read from the globals at each draw, so quest_list must stay filled while rows are shown.
 */
#include "levelflow/quest_rows.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/real.hpp"

namespace pelg::levelflow {

// The one instance is made on the first call and handed out by reference, so hooks set through it
// are seen by later callers.
QuestScreenHooks& quest_screen_hooks() {
    static QuestScreenHooks h;
    return h;
}

std::array<QuestCopy, 3> quest_copies() {
    std::array<QuestCopy, 3> out{};
    const LevelFlowGlobals& g = levelflow_globals();
    // Without a controller the solved states keep their 0, undecided.
    const board::Controller* c = board::controller();
    for (int i = 0; i < 3; ++i) {
        QuestCopy& q = out[i];
        if (c) q.solved = i == 0 ? c->quest1_solved : i == 1 ? c->quest2_solved : c->quest3_solved;
        q.type = g.quest_type[i];
        q.no = g.quest_no[i];
        q.prog = quest_screen_hooks().quest_progress ? quest_screen_hooks().quest_progress(i) : 0;
    }
    return out;
}

std::string quest_text_of(int quest) {
    const Value v = levelflow_globals().quest_list.find_value(2 * quest);
    return v.is_text() ? v.text() : std::string();
}

double quest_reward_of(int quest) { return levelflow_globals().quest_list.find_value(2 * quest + 1).number(); }

void draw_board_panel(double first_row, int rows) {
    const SpriteId panel = sprites().get("spr_level_end_panel", 16, 16, 3);
    // The inside under every cell first: the frame's pieces are clear within their
    // trim, so the planks run on unbroken to the frame on every side.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j < rows; ++j)
            gfx::draw_sprite_ext(panel, 2, 64 + 64 * i, first_row + 64 * j, 1, 1, 90, gfx::c_white, 1);
    // The frame goes on top of the planks. Its angles run round in quarter turns: the corners take
    // 0 at the top left, 90 at the bottom left, 180 at the bottom right and 270 at the top right.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j < rows; ++j) {
            const bool left = i == 0, right = i == 10, top = j == 0, bottom = j == rows - 1;
            if (!left && !right && !top && !bottom) continue;  // laid already
            int frame = 2;
            double angle = 90;
            if ((left || right) && (top || bottom)) {
                frame = 0;
                angle = left ? (top ? 0 : 90) : (top ? 270 : 180);
            } else if (left || right || top || bottom) {
                frame = 1;
                angle = left ? 0 : right ? 180 : top ? 270 : 90;
            }
            gfx::draw_sprite_ext(panel, frame, 64 + 64 * i, first_row + 64 * j, 1, 1, angle, gfx::c_white, 1);
        }
}

SpriteId digit_strip() { return sprites().get("spr_digit_strip", 6, 8, 15); }

// The value is rounded down before the zeros are added: padded(7.9, 3) gives 007 and padded(1234,
// 3) gives 1234.
std::string padded(double value, int places) {
    const long long v = std::max(0LL, whole_of(std::floor(value)));
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < places) s.insert(0, static_cast<std::size_t>(places) - s.size(), '0');
    return s;
}

void draw_digits(const std::string& digits, double x, double y, SpriteId strip) {
    for (char ch : digits) {
        // Other characters draw nothing but still take up a place.
        if (ch >= '0' && ch <= '9') gfx::draw_sprite(strip, ch - '0', x, y);
        x += digit_gap;
    }
}

void draw_veil(double alpha) {
    const SpriteId veil = sprites().get("spr_black_veil", 4, 4, 1);
    const SpriteInfo& info = sprites().info(veil);
    // The scale divides the view by the sprite's drawn size: 4 pixels in a 768 by 1024 view give
    // factors of 192 and 256. The width serves for both directions, so the sprite has to be
    // square.
    const double size = info.width * info.art_scale;
    const double w = has_runtime() ? rt().view().w : 768;
    gfx::draw_sprite_ext(veil, 0, 0, 0, w / size, view_height() / size, 0, gfx::c_white, alpha);
}

double view_height() { return has_runtime() ? rt().view().h : 1024; }

namespace {

// The row's bar and figures stand inside its frame's inlay (x 64 to 704, Y - 52 to Y + 52):
// the bar's top left and the first figure's place, the bar centred on the figures' line.
constexpr double bar_left = 72, bar_top = 12, bar_slot = 12;
constexpr double figures_x = 380;

// The level time as two-digit minutes, a colon and two-digit seconds (minutes wrap at an hour).
void draw_row_time(double y) {
    // The clock counts 30 frames a second and shows the time passed, not the time left: 5430
    // frames are 181 seconds and read 03:01.
    const double frames = levelflow_globals().stat_level_time;
    const double minutes = std::fmod(std::floor(frames / 30 / 60), 60);
    const double seconds = std::fmod(std::floor(frames / 30), 60);
    const SpriteId strip = digit_strip();
    draw_digits(padded(minutes, 2), figures_x, y, strip);
    gfx::draw_sprite(strip, digit_colon, figures_x + 40, y);
    draw_digits(padded(seconds, 2), figures_x + 64, y, strip);
}

// The progress over the target: the progress padded to the target's places, a slash
// after it, then the target (at most three places each).
void draw_row_count(const QuestCopy& q, double y) {
    const SpriteId strip = digit_strip();
    const std::string target = padded(q.no, 1).substr(0, 3);
    const std::string prog = padded(q.prog, static_cast<int>(target.size())).substr(0, 3);
    const double places = static_cast<double>(prog.size());
    draw_digits(prog, figures_x, y, strip);
    // The offsets follow the number of places: 7 of 20 is shown as 07/20, with the slash at 380 +
    // 8 + 40 = 428 and the target from 456.
    gfx::draw_sprite(strip, digit_slash, figures_x + 8 + 20 * places, y);
    draw_digits(target, figures_x + 36 + 20 * places, y, strip);
}

}  // namespace

void draw_quest_row(int quest, const QuestCopy& q, double line, gfx::Colour inlay) {
    const double h = view_height();
    const SpriteId frame = sprites().get("spr_quest_frame", 168, 34, 2);
    gfx::draw_sprite_ext(frame, 0, 384, line, 4, 4, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(frame, 1, 384, line, 4, 4, 0, inlay, 1);

    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_text_ext(64, line - 0.015 * h, quest_text_of(quest), -1, 640);

    if (q.type == 1 || q.type == -1) {
        const SpriteId bar = sprites().get("spr_quest_bar", 70, 8, 2);
        gfx::draw_sprite_ext(bar, 1, bar_left, line + bar_top, 4, 4, 0, gfx::c_white, 1);
        // A target of 0 leaves the bar empty instead of dividing by it, and the clamp keeps the
        // fill inside its slot: 15 of 20 gives 0.75 and fills 192 of the 256 pixels.
        const double p = q.no != 0 ? std::clamp(q.prog / q.no, 0.0, 1.0) : 0.0;
        gfx::draw_set_colour(q.type == 1 ? bar_reach : bar_stay_below);
        const double slot_x = bar_left + bar_slot, slot_y = line + bar_top + bar_slot;
        if (p > 0) gfx::draw_rectangle(slot_x, slot_y, slot_x + 256 * p, slot_y + 8, false);
        gfx::draw_set_colour(gfx::c_white);
        // Variant 1 of the second quest is the time limit, stored in frames, so it gets a clock
        // instead of a count.
        if (quest == 1 && levelflow_globals().quest_id[1] == 1) draw_row_time(line + 28);
        else draw_row_count(q, line + 28);
    }

    gfx::draw_sprite(sprites().get("spr_jewel", 16, 16, 8), 2, 620, line + 44);
    draw_digits(padded(quest_reward_of(quest), 3).substr(0, 3), 636, line + 28, digit_strip());
}

}  // namespace pelg::levelflow

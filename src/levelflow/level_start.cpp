/*
 * Holds the level still while the quests are presented, then hands it back to the player. Creation
 * refills the quest list and takes copies, which the overlay draws from then on. The step brings
 * in the letters in phase 0, runs the reveal clock show in phase 1 and releases the level in phase
 * 2, which a tap sets. The stop is renewed on each step, so releasing has to come after it.
 */
#include "levelflow/level_start.hpp"

#include <algorithm>

#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "state/input_globals.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "hero/hero_parts.hpp"
#include "levelflow/level_end_parts.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::levelflow {

namespace {

// The quest index and the member are template arguments, so the accessors need no captures and one
// template serves all twelve quest fields. The cast requires that these fields are registered for
// LevelStart alone.
template <int N, double QuestCopy::*M>
FieldAccess copy_field(const char* name) {
    FieldAccess f;
    f.name = name;
    f.get = [](const Entity& e) { return Value(static_cast<const LevelStart&>(e).quests[N].*M); };
    f.set = [](Entity& e, const Value& v) { static_cast<LevelStart&>(e).quests[N].*M = v.number(); };
    return f;
}

const bool registered = register_kind<LevelStart, Entity>({
    .fields =
        {
            field("phase", &LevelStart::phase),
            field("congrats", &LevelStart::congrats),
            field("show", &LevelStart::show),
            copy_field<0, &QuestCopy::solved>("quest1_solved"),
            copy_field<1, &QuestCopy::solved>("quest2_solved"),
            copy_field<2, &QuestCopy::solved>("quest3_solved"),
            copy_field<0, &QuestCopy::type>("quest1_type"),
            copy_field<1, &QuestCopy::type>("quest2_type"),
            copy_field<2, &QuestCopy::type>("quest3_type"),
            copy_field<0, &QuestCopy::no>("quest1_no"),
            copy_field<1, &QuestCopy::no>("quest2_no"),
            copy_field<2, &QuestCopy::no>("quest3_no"),
            copy_field<0, &QuestCopy::prog>("quest1_prog"),
            copy_field<1, &QuestCopy::prog>("quest2_prog"),
            copy_field<2, &QuestCopy::prog>("quest3_prog"),
        },
});

// Q U E S T S as frames of the letter picture.
constexpr std::array<int, LevelStart::letter_count> quests_word{0, 1, 2, 3, 4, 3};

// Any state other than 1 or -1 counts as still open.
gfx::Colour inlay_for(double state) {
    if (state == 1) return inlay_solved;
    if (state == -1) return inlay_failed;
    return inlay_open;
}

}  // namespace

void make_level_start() { rt().create(LevelStart::kind_number, 0, 0); }

// The list must be filled before it is copied, since the copies are not refreshed later. Each hook
// may be unset and is then skipped.
void LevelStart::on_create() {
    depth = screen_depth;
    congrats = show = phase = 0;
    QuestScreenHooks& hooks = quest_screen_hooks();
    if (hooks.set_back_stats) hooks.set_back_stats();
    auto fill = worldmap_globals().newgameplus == 1 ? hooks.fill_quest_list_ngp : hooks.fill_quest_list;
    if (fill) fill();
    quests = quest_copies();
    hold();
}

// Hero and controller may be absent. Repeating this on each step stops them again if they appear
// or are set moving in between.
void LevelStart::hold() const {
    if (hero::Hero* h = hero::the_hero()) h->move_speed = 0;
    input_globals().control = 0;
    if (board::Controller* c = board::controller()) c->world_speed = 0;
}

// In phase 2 leave runs after hold in the same step, so its speeds and control are the ones that
// last. Letters start at x -120 to 120, centred on 0 for the path.
void LevelStart::on_step() {
    hold();
    ++phase_frames_;
    if (phase == 0) {
        congrats += 0.01;
        const int f = phase_frames_ - first_letter_frame;
        if (f >= 0 && f % letters_every == 0 && f / letters_every < letter_count) {
            const int k = f / letters_every;
            if (Entity* l = rt().create(QuestLetter::kind_number, -120 + 48 * k, 0.2 * view_height() - 144))
                l->image_index = quests_word[k];
        }
        if (phase_frames_ >= letters_frames) {
            phase = 1;
            phase_frames_ = 0;
        }
    } else if (phase == 1) {
        show = std::min(show + 0.05, full_clock);
    } else {
        leave();
    }
}

// Landed letters do not remove themselves, so they are destroyed here with the screen.
void LevelStart::leave() {
    input_globals().control = 1;
    if (board::Controller* c = board::controller()) c->world_speed = board_globals().world_speed_start;
    if (hero::Hero* h = hero::the_hero()) h->move_speed = hero::hero_speed();
    rt().each(QuestLetter::kind_number, [](Entity& e) { e.destroy(); });
    destroy();
}

// The first tap completes the reveal and the next one leaves; if the clock is already full, one is
// enough. The release itself waits for the next step.
void LevelStart::on_screen_pressed(const TouchEvent&) {
    if (phase != 1) return;
    if (real_ge(show, full_clock)) phase = 2;
    else show = full_clock;
}

// Row lines are plain shares of the view height. The prompt appears once the clock is full, when a
// tap will leave.
void LevelStart::on_draw_overlay() {
    const double h = view_height();
    draw_veil(0.4);
    for (int i = 0; i < 3; ++i)
        if (real_gt(show, row_from[i])) draw_quest_row(i, quests[i], row_line[i] * h, inlay_for(quests[i].solved));
    if (real_ge(show, full_clock)) {
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text(384, 0.9 * h, text_get("LV_starttouch"));
        gfx::draw_set_halign(gfx::HAlign::left);
    }
}

}  // namespace pelg::levelflow

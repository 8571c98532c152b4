#include "levelflow/tutorial_pacing.hpp"

#include <string_view>

#include "state/board_globals.hpp"
#include "board/tile.hpp"
#include "frame/hint_hand.hpp"
#include "frame/message_box.hpp"
#include "frame/text.hpp"
#include "worlds/meadow/meadow_life.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {
// The constant exists for its initialiser, which registers the factory during static
// initialisation; the factory hands out a new object that the caller owns.
const bool registered = board::register_scene_life(
    board::Ambience::tutorial, [] { return std::unique_ptr<board::SceneLife>(new TutorialPacing); });
}  // namespace

LessonKinds& lesson_kinds() {
    static LessonKinds k;
    return k;
}

namespace {
int count_of(KindNumber k) { return rt().count(k); }

// Whether an entity of the kind exists whose field reads the given truth.
bool any_with(KindNumber k, std::string_view field_name, bool value) {
    bool found = false;
    rt().each(k, [&](Entity& e) {
        // A missing or non-numeric field reads as false, so a search for false also matches an
        // entity without the field.
        const auto v = e.get_field(field_name);
        const bool truth = v && v->is_number() && v->number() != 0;
        if (truth == value) found = true;
        return !found;
    });
    return found;
}

// The lesson objects of the tutorial level.
bool lesson_on_board() {
    const LessonKinds& k = lesson_kinds();
    // A bush counts only while it is not locked, unlike the other kinds, which count by merely
    // being there.
    return count_of(k.chest) > 0 || count_of(k.chest_dark_locked) > 0 || count_of(k.enemy) > 0 ||
           count_of(k.block_stone) > 0 || any_with(k.block_bush, "locked", false);
}
bool dark_chest_on_board() {
    const LessonKinds& k = lesson_kinds();
    return count_of(k.chest_dark_locked) > 0 || count_of(k.chest_dark) > 0;
}
}  // namespace

void pace_tutorial_at_line_change(board::Controller& c) {
    BoardGlobals& g = board_globals();
    // (a) A lesson on the board: the board comes to the hero at a steady pace.
    if (lesson_on_board() && real_eq(g.world_speed_start, 0)) {
        g.world_speed_start = g.world_speed_end = 1;
        c.static_speed = 1;
    }
    // (b) Its stop line reached with the lesson still open: the board waits.
    const LessonKinds& k = lesson_kinds();
    // This must follow (a): on a stop line the speed of 1 set above is replaced by 0 in the same
    // call. In the reverse order (a) would find the speed at 0 and start the board again.
    const double p = g.progress;
    const bool wait =
        (real_eq(p, 4) && count_of(k.chest) > 0) || (real_eq(p, 8) && dark_chest_on_board()) ||
        (real_eq(p, 12) && count_of(k.enemy) > 0) || (real_eq(p, 16) && count_of(k.block_stone) > 0) ||
        (real_eq(p, 20) && any_with(k.block_bush, "locked", false) && any_with(k.block_water, "magic", true));
    if (wait) {
        // Speed 0 with `static_speed` still 1 is what holds the board; a `static_speed` of 0 would
        // give the scroll to the hero.
        g.world_speed_start = g.world_speed_end = 0;
        c.static_speed = 1;
    }
}

// Tested every frame because a waiting board brings no further line change that could release it.
void pace_tutorial_every_frame(board::Controller& c) {
    // (c) The lesson done: the hero drives the scroll again.
    const LessonKinds& k = lesson_kinds();
    const double p = board_globals().progress;
    const bool done =
        (real_eq(p, 4) && count_of(k.chest) == 0) || (real_eq(p, 8) && !dark_chest_on_board()) ||
        (real_eq(p, 12) && count_of(k.enemy) == 0) || (real_eq(p, 16) && count_of(k.block_stone) == 0) ||
        (real_eq(p, 20) && any_with(k.block_bush, "locked", true) && any_with(k.block_water, "magic", false));
    if (done) {
        board_globals().world_speed_start = board_globals().world_speed_end = 0;
        c.static_speed = 0;
    }
}

namespace {
double number_of(const Entity& e, std::string_view name) {
    const auto v = e.get_field(name);
    return v && v->is_number() ? v->number() : 0;
}

void remove_all(KindNumber k) {
    // Collected first and destroyed afterwards, so that the walk over the entities is not
    // disturbed by their removal.
    std::vector<Entity*> found;
    rt().each(k, [&](Entity& e) { found.push_back(&e); });
    for (Entity* e : found) e->destroy();
}

// Returns null and leaves the reference as it was when no box could be created.
Entity* make_box(Ref<Entity>& box, std::string_view key) {
    auto* b = rt().create<MessageBox>(160, 0.82 * rt().view().h);
    if (!b) return nullptr;
    b->width = 8;
    b->height = 3;
    b->text = convert_string(text_get(key));
    box = Ref<Entity>(b);
    return b;
}

void make_hand(KindNumber on, double mode) {
    Entity* target = rt().first(on);
    // Without a target there is nothing to point at, so no hand is made. The tile's id is passed
    // on only if the target stands on a tile.
    if (!target) return;
    if (auto* hand = rt().create<TutorialFinger>(target->x, target->y)) {
        hand->mode = mode;
        if (board::Tile* t = board::tile_at(target->x, target->y)) hand->tile_id = t->id();
    }
}

// Whether an entity of the kind stands whose field is set (or, with `set` false, is not).
bool first_has(KindNumber k, std::string_view field_name, bool set) {
    // Looks at the first entity of the kind only, unlike `any_with`; with none on the board the
    // answer is false for either value of `set`.
    Entity* e = rt().first(k);
    return e && (number_of(*e, field_name) != 0) == set;
}
}  // namespace

void show_tutorial_lessons(Ref<Entity>& box) {
    const LessonKinds& k = lesson_kinds();
    const KindNumber boxes = MessageBox::kind_number, hands = TutorialFinger::kind_number;
    // Read once per call and counting every message box, not just the one in `box`. A box removed
    // in this call is therefore not replaced before the next.
    const bool has_box = rt().count(boxes) > 0;
    const double p = board_globals().progress;
    // Acts only on a change: it builds box and hands when the lesson is there without a box, and
    // clears both when the lesson has gone. In between, repeated calls do nothing.
    auto lesson = [&](bool present, std::string_view key, auto&& hands_for) {
        if (!has_box && present) {
            make_box(box, key);
            hands_for();
        } else if (has_box && !present) {
            remove_all(boxes);
            remove_all(hands);
        }
    };
    if (real_eq(p, 0)) {
        if (!has_box) make_box(box, "TU_king10");
    } else if (real_eq(p, 2)) {
        if (has_box) remove_all(boxes);
    } else if (real_eq(p, 4)) {
        const bool present = count_of(k.chest) > 0;
        if (!has_box && present) make_box(box, "TU_king11");
        else if (has_box && !present) remove_all(boxes);
    } else if (real_eq(p, 8)) {
        lesson(count_of(k.chest_dark_locked) > 0, "TU_king12", [&] { make_hand(k.chest_dark_locked, 0); });
    } else if (real_eq(p, 12)) {
        bool unhurt = false, fighting = false;
        rt().each(k.enemy, [&](Entity& e) {
            const double energy = number_of(e, "energy"), most = number_of(e, "max_energy");
            if (energy == most) unhurt = true;
            // An enemy counts as fighting while its animation stands still and it has at least 70
            // percent of its energy, 7 of 10 for example.
            if (e.image_speed == 0 && energy >= 0.7 * most) fighting = true;
        });
        const bool any_enemy = count_of(k.enemy) > 0;
        if (!has_box && unhurt) make_box(box, "TU_king13");
        else if (has_box && !any_enemy) remove_all(boxes);
        if (fighting && any_enemy) {
            // The text is swapped in the existing box, even one made a few lines above; a new box
            // is made only if the reference yields none. Should that fail too, the cast gives null
            // and the text is skipped.
            Entity* b = box.get();
            if (!b) b = make_box(box, "TU_king14");
            if (auto* m = dynamic_cast<MessageBox*>(b)) m->text = convert_string(text_get("TU_king14"));
        }
    } else if (real_eq(p, 16)) {
        lesson(count_of(k.block_stone) > 0, "TU_king17", [&] { make_hand(k.block_stone, 0); });
    } else if (real_eq(p, 20)) {
        // With only one of the two parts done both flags are false, so the box and both hands stay
        // until the whole lesson is finished.
        const bool open = first_has(k.block_bush, "locked", false) && first_has(k.block_water, "magic", true);
        const bool done = first_has(k.block_bush, "locked", true) && first_has(k.block_water, "magic", false);
        if (!has_box && open) {
            make_box(box, "TU_king18");
            make_hand(k.block_bush, 2);
            make_hand(k.block_water, 0);
        } else if (has_box && done) {
            remove_all(boxes);
            remove_all(hands);
        }
    } else if (real_eq(p, 21)) {
        if (!has_box) make_box(box, "TU_king19");
    } else {
        // The kind is looked up by name, and the check for `no_kind` keeps an unknown name from
        // being counted.
        const KindNumber end = kind_number("level_end");
        if (has_box && end != no_kind && rt().count(end) > 0) remove_all(boxes);
    }
}

void TutorialPacing::step(board::Controller& c) {
    worlds::spawn_butterflies();
    // The background takes its position from a tile, so the strips painted in `draw` move with the
    // board; with no tile at that point the last position stays.
    if (board::Tile* t = board::tile_at(64, 256)) c.bg_pos = t->y;
    show_tutorial_lessons(msg_box);
}

void TutorialPacing::draw(board::Controller& c) { worlds::draw_meadow_strips(c.bg_pos); }

}  // namespace pelg::levelflow

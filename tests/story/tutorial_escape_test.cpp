// The escape from the castle as a new player meets it: the king's lines one press at a
// time, the drag that builds the path, the tap that stops the hero and the tap that turns
// him, the stones that leave, the farewell at the top edge, and the jewels of the chest
// carried through the tutorial level onto the world map; a pause in a lesson wakes only
// what it suspended. Also the tutorial level's slime
// and heart chest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/cursor.hpp"
#include "frame/hint_hand.hpp"
#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "loot/pickups.hpp"
#include "menus/level_pause.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "story/tutorial_escape.hpp"
#include "story/tutorial_slime.hpp"
#include "story/tutorial_treasure.hpp"
#include "support/harness.hpp"

namespace pelg::story::test {
namespace {

using pelg::test::Game;

hero::Hero* the_hero(Game& g) { return static_cast<hero::Hero*>(g.rt().first(kind::player)); }

std::string box_text(Game& g) {
    Entity* b = g.rt().first(MessageBox::kind_number);
    return b ? static_cast<MessageBox*>(b)->text : std::string();
}

// Boots, waits for the menu, sets the hero and enters the escape as the intro's end does.
bool enter_escape(Game& g, double player, double gender) {
    if (!g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 400))
        return false;
    g.set_global("player", Value(player));
    g.set_global("gender", Value(gender));
    g.script(std::to_string(g.frame()) + " goto 13\n");
    return g.step_until([&] { return g.rt().scene() == scene::tutorial && !fade_exists(); }, 400);
}

double phase(Game&) {
    TutorialController* c = tutorial_controller();
    return c ? c->phase : -1;
}

void drag(Game& g, double x1, double y1, double x2, double y2) {
    const long long f = g.frame();
    g.script(std::to_string(f) + " drag " + std::to_string(static_cast<int>(x1)) + " " +
             std::to_string(static_cast<int>(y1)) + " " + std::to_string(static_cast<int>(x2)) + " " +
             std::to_string(static_cast<int>(y2)) + " 10\n");
    g.step(14);
}

TEST(TutorialEscape, ThePhasesRunInOrderFromTheFirstLineToTheTutorialLevelWithTheJewelsKept) {
    Game game;
    ASSERT_TRUE(enter_escape(game, 0, 0));
    const double pocket = caravan_globals().jewels;
    // Presses during the opening 45 frames do nothing.
    game.tap_now(600, 300);
    game.step(3);
    EXPECT_EQ(phase(game), 0);
    EXPECT_EQ(input_globals().control, 0);
    ASSERT_TRUE(game.step_until([&] { return phase(game) == 3; }, 80));
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king01m")));
    EXPECT_NE(box_text(game).find("Wilbert"), std::string::npos);
    ASSERT_NE(game.rt().first(kind::father_tutorial), nullptr);
    EXPECT_GT(game.rt().first(kind::father_tutorial)->timer(0), 0);  // he talks
    // A press moves on by exactly one wait, with input closed.
    game.step(10);
    EXPECT_EQ(phase(game), 3);
    game.tap_now(600, 300);
    game.step(2);
    EXPECT_EQ(phase(game), 6);
    EXPECT_EQ(box_text(game), text_get("TU_king02"));
    EXPECT_EQ(input_globals().control, 0);
    game.tap_now(600, 300);
    game.step(2);
    EXPECT_EQ(phase(game), 8);
    EXPECT_EQ(box_text(game), text_get("TU_king03"));
    EXPECT_EQ(input_globals().control, 1);
    ASSERT_EQ(game.rt().count(TutorialFinger::kind_number), 1);
    EXPECT_EQ(static_cast<TutorialFinger*>(game.rt().first(TutorialFinger::kind_number))->mode, 1);

    // Phase 8: any tile may be dragged; it ends only once the hero moves between two tiles.
    drag(game, 192, 320, 448, 448);  // the curve down and left
    drag(game, 576, 704, 320, 320);  // the tee
    drag(game, 192, 576, 448, 320);  // the curve up and left
    EXPECT_EQ(phase(game), 8);
    drag(game, 576, 576, 448, 704);  // the hint hand's own drag: the hero can go
    ASSERT_TRUE(game.step_until([&] { return phase(game) == 10; }, 60));
    hero::Hero* h = the_hero(game);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(game.rt().count(board::Cursor::kind_number), 0);  // the swap input is off
    ASSERT_EQ(game.rt().count(TutorialFinger::kind_number), 1);
    EXPECT_EQ(static_cast<TutorialFinger*>(game.rt().first(TutorialFinger::kind_number))->mode, 3);
    EXPECT_EQ(game.rt().count(kind::tutorial_stone), 1);
    // A pause now wakes only what it put to sleep: the swap input stays off.
    auto* pause = static_cast<menus::PauseButton*>(game.rt().first(kind::pause_button));
    ASSERT_NE(pause, nullptr);
    pause->toggle();
    game.step(3);
    EXPECT_EQ(pause->pause, 1);
    pause->toggle();
    game.step(1);
    EXPECT_EQ(pause->pause, 0);
    EXPECT_EQ(game.rt().count(board::Cursor::kind_number), 0);
    EXPECT_EQ(phase(game), 10);

    // A tap on him stops him; the hand goes, and 5 frames after it the next phase.
    game.step(6);
    game.tap_now(h->x, h->y - 24);
    ASSERT_TRUE(game.step_until([&] { return h->player_walk == 0; }, 10));
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(TutorialFinger::kind_number) == 0; }, 10));
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king05")));
    EXPECT_EQ(phase(game), 10);
    ASSERT_TRUE(game.step_until([&] { return phase(game) == 11; }, 8));
    // Standing, a tap ahead sends him on; the stones go.
    game.step(2);
    game.tap_now(h->x + lengthdir_x(128, h->new_direction), h->y + lengthdir_y(128, h->new_direction) - 24);
    ASSERT_TRUE(game.step_until([&] { return phase(game) == 13; }, 20));
    EXPECT_EQ(h->player_walk, 1);
    EXPECT_EQ(game.rt().count(kind::tutorial_stone), 0);
    EXPECT_EQ(game.rt().count(board::Cursor::kind_number), 1);
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king06")));

    // Out by the exit: held at the top edge with input closed, the chest's jewels in his purse.
    double top = 10000;
    ASSERT_TRUE(game.step_until(
        [&] {
            top = std::min(top, h->y);
            return phase(game) == 15;
        },
        1200));
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king07m")));
    ASSERT_TRUE(game.step_until(
        [&] { return game.rt().count(kind::tutorial_jewel) == 0 && game.rt().count(kind::tutorial_chest) == 0; }, 400))
        << game.rt().count(kind::tutorial_jewel) << " jewels, chest " << game.rt().count(kind::tutorial_chest)
        << " hero " << h->x << "," << h->y;
    game.step(30);
    EXPECT_GE(top, TutorialController::top_edge);
    EXPECT_EQ(h->y, TutorialController::top_edge);
    EXPECT_EQ(input_globals().control, 0);
    EXPECT_EQ(h->tmp_jewels, pocket + TutorialChest::jewels);
    game.tap_now(600, 300);
    game.step(2);
    EXPECT_EQ(phase(game), 17);
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king08")));
    game.tap_now(600, 300);
    game.step(2);
    EXPECT_EQ(phase(game), 19);
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king09")));
    game.tap_now(600, 300);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::level_tutorial; }, 200));
    EXPECT_EQ(caravan_globals().jewels, pocket + TutorialChest::jewels);
    EXPECT_EQ(frame_globals().current_room, scene::tutorial);

    // The tutorial level starts with the pocket the escape left, and its end carries it onto
    // the world map (the level ended at once, as the developer key ends it).
    ASSERT_TRUE(game.step_until([&] { return !fade_exists(); }, 200));
    ASSERT_NE(the_hero(game), nullptr);
    EXPECT_EQ(the_hero(game)->tmp_jewels, pocket + TutorialChest::jewels);
    ASSERT_TRUE(game.pass_level_start());
    game.script(std::to_string(game.frame()) + " key Home\n");
    ASSERT_TRUE(game.step_until(
        [&] {
            if (game.frame() % 20 == 0) game.tap_now(384, 600);
            return game.rt().scene() == scene::world_map && !fade_exists();
        },
        1500));
    EXPECT_EQ(caravan_globals().jewels, pocket + TutorialChest::jewels);
}

TEST(TutorialEscape, APrincessIsCalledByHerNameAndAddressedAsADaughter) {
    Game game;
    ASSERT_TRUE(enter_escape(game, 3, 1));
    ASSERT_TRUE(game.step_until([&] { return phase(game) == 3; }, 80));
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king01f")));
    EXPECT_NE(box_text(game).find("Wilma"), std::string::npos);
    // Straight on to the farewell: the hero put over the exit.
    TutorialController* c = tutorial_controller();
    ASSERT_NE(c, nullptr);
    c->phase = 13;
    hero::Hero* h = the_hero(game);
    ASSERT_NE(h, nullptr);
    h->y = 120;
    game.step(2);
    EXPECT_EQ(phase(game), 15);
    EXPECT_EQ(box_text(game), convert_string(text_get("TU_king07f")));
}

TEST(TutorialSlime, ItsBlowAndHealthFollowTheHero) {
    struct Case {
        double player, attack, energy;
    };
    const Case cases[] = {{0, 2, 20},  {3, 2, 30},  {6, 1, 18},  {9, 2, 20},  {12, 2, 30}, {15, 3, 30},
                          {18, 2, 16}, {21, 2, 20}, {24, 1, 15}, {27, 1, 24}, {1, 1, 1},   {29, 1, 1}};
    Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::main_menu; }, 400));
    for (const Case& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.player));
        progression_globals().player = c.player;
        auto* s = static_cast<EnemyTutorialSlime*>(game.rt().create(kind::enemy_tutorial_slime, 384, 512));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->attack, c.attack);
        EXPECT_EQ(s->energy, c.energy);
        EXPECT_EQ(s->max_energy, c.energy);
        EXPECT_EQ(s->level, 1);
        EXPECT_EQ(s->item[0], kind::jewel);
        EXPECT_EQ(s->item_no[0], 3);
        s->destroy();
    }
}

TEST(TutorialHeartChest, ItOpensThirtyFramesAfterItIsMadeAndItsEightHeartsFlyToTheHero) {
    Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::main_menu; }, 400));
    auto* c = static_cast<TutorialHeartChest*>(game.rt().create(kind::tutorial_heart_chest, 384, 512));
    ASSERT_NE(c, nullptr);
    game.step(29);
    EXPECT_EQ(c->active, 0);
    game.step(1);
    EXPECT_EQ(c->active, 1);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(kind::tutorial_heart_chest) == 0; }, 60));
    int hearts = 0, magnetic = 0;
    game.rt().each(kind::heart, [&](Entity& e) {
        ++hearts;
        if (auto* item = dynamic_cast<loot::Item*>(&e); item && item->magnetic == 1) ++magnetic;
    });
    EXPECT_EQ(hearts, TutorialHeartChest::hearts);
    EXPECT_EQ(magnetic, TutorialHeartChest::hearts);
}

}  // namespace
}  // namespace pelg::story::test

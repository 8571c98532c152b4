// The secret boss on its lake as a player meets it, in the headless game: the platform of
// sixteen fixed tiles, the five-action cycle and its hues, the hue bands, the lake rule on
// the platform and in the water, the trick chest's two spills, the bombs' blast on the
// boss, the electro ball's route round the inner loop, the impact wave's two steps (also
// with input off at a step), the developer key on the desktop only, the defeat and the
// shiny armor.
#include "bosses/secret/secret_boss.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "bosses/boss_frame.hpp"
#include "bosses/secret/secret_boss_parts.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/levelflow_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/pickups.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::bosses::test {
namespace {

// The lake scene entered from the main menu, with the boss's cycle held and the hero set
// aside where the case does not want him.
struct Lake {
    pelg::test::Game game;
    explicit Lake(Options o = {}) : game(std::move(o)) {
        ok = game.goto_from_menu(scene::level_secret_boss);
        // Timer 10 carries the boss's next decision, and at -1 none falls due, so a case that
        // wants an action calls act() or choose_next() itself. The null check covers a scene that
        // was not reached; ok then tells the case.
        if (SecretBoss* b = boss()) b->set_timer(10, -1);
    }
    bool ok = false;
    Runtime& rt() { return game.rt(); }
    // Looks the boss up afresh on every call and gives null once there is none, so a case that
    // outlives the boss must not go on using a pointer it took earlier.
    SecretBoss* boss() { return static_cast<SecretBoss*>(rt().first(kind::secret_boss)); }
    // The hero out of the way: not stepped, touched or touching.
    void hero_aside() {
        // The spot lies far below the platform's last row at y 832. Being deactivated, the hero
        // stays out until a case calls activate() on him, as the defeat case does before the armor
        // is picked up.
        if (hero::Hero* h = hero::the_hero()) {
            h->x = 384;
            h->y = 1350;
            rt().deactivate(*h);
        }
    }
    int count(KindNumber k) { return rt().count(k); }
};

TEST(SecretLakeArena, TheSceneHoldsTheFixedPlatformTheBossTheHeroAndTheBoat) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    EXPECT_EQ(lake.count(kind::tile), 16);
    EXPECT_EQ(lake.count(kind::secret_boss), 1);
    EXPECT_EQ(lake.count(kind::secret_boat), 1);
    ASSERT_NE(hero::the_hero(), nullptr);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        // The cells stand 128 apart, x from 192 to 576 and y from 448 to 832, which makes four
        // columns by four rows.
        const board::Tile* t = board::tile_at(platform_cell_x(i), platform_cell_y(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->piece_kind, platform_pieces[static_cast<std::size_t>(i)].kind);
        EXPECT_EQ(t->rotation, platform_pieces[static_cast<std::size_t>(i)].rotation);
    }
    // Two closed loops that do not touch: the border and the inner four.
    const board::Tile* corner = board::tile_at(192, 448);
    EXPECT_TRUE(corner->opens(board::side_right) && corner->opens(board::side_down));
    const board::Tile* inner = board::tile_at(320, 576);
    // The upper left of the inner four. It opens only toward its inner neighbours, so nothing that
    // follows openings can pass from here to the border loop.
    EXPECT_TRUE(inner->opens(board::side_right) && inner->opens(board::side_down));
    EXPECT_FALSE(inner->opens(board::side_up) || inner->opens(board::side_left));
    // The first column is centred on 192 and reaches left to 128, so x 100 is already off the
    // platform.
    EXPECT_EQ(board::tile_at(100, 640), nullptr) << "the lake";
}

TEST(SecretBossCycle, EachStateLeadsToItsRowAndEachActionHasItsHue) {
    struct Case {
        double state;
        std::vector<int> next;
        // The hue expected from target_hue when the current hue is 77. A state without a hue of
        // its own hands that 77 back, as the last row shows.
        double hue;
    };
    // The rows are compared entry by entry, so order and repeats count: the hop's row names 2 and
    // 3 twice, and dropping a repeat would fail here. The hero-down state has an empty row.
    const Case cases[] = {
        {action_hop, {0, 2, 2, 3, 3}, 80}, {action_big_jump, {2, 3, 4}, 0}, {action_slimes, {4}, 160},
        {action_chests, {0, 1, 2, 4}, 40}, {action_balls, {0, 1, 3}, 120},  {state_hero_down, {}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        const NextStates n = next_states(c.state);
        // Only the first count entries belong to the row; whatever the array holds after them is
        // left out of the comparison.
        EXPECT_EQ(std::vector<int>(n.states.begin(), n.states.begin() + n.count), c.next);
        EXPECT_EQ(target_hue(c.state, 77), c.hue);
    }
}

TEST(SecretBossCycle, TheFirstChoiceComesAfterNinetyFramesAndSlimesAlwaysLeadToBalls) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    EXPECT_EQ(b->state, action_chests);
    EXPECT_EQ(b->energy, 2000);
    // A slimes action chosen: 50 frames of colour change, the slimes, 150 frames, then the balls.
    b->state = action_slimes;
    // The slimes' row has the single entry 4, so this choice has one outcome whatever the random
    // numbers are.
    b->choose_next();
    EXPECT_EQ(b->state, action_balls);
    EXPECT_EQ(b->new_color, 120);
    // choose_next() has just moved the boss on to the balls, so the state is put back before the
    // change of colour is played by hand.
    b->state = action_slimes;
    b->old_color = b->color = 10;
    b->new_color = 160;
    // A lerp of 0 starts the change from old_color to new_color; the state's action follows when
    // the change is complete.
    b->color_lerp = 0;
    int frames = 0;
    // The limit of 60 lies a little above the 50 frames expected, so a boss that makes no slimes
    // fails the count below and does not hang the test.
    while (lake.count(kind::secret_boss_slime) == 0 && frames < 60) {
        lake.game.step();
        ++frames;
    }
    EXPECT_EQ(frames, SecretBoss::colour_change);
    EXPECT_EQ(lake.count(kind::secret_boss_slime), 4) << "full health, none alive";
    // The action sets timer 10 again, which ends the hold that Lake put on the cycle.
    EXPECT_EQ(b->timer(10), SecretBoss::slimes_wait);
}

TEST(SecretBossCycle, AHopWithoutAUsableTileGivesUpAfterItsPicksAndChoosesAgainSoon) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    // Only its own cell and its neighbours are left: every pick is too near.
    std::vector<Entity*> far;
    // The tiles are gathered first and destroyed afterwards, so the walk over them is not
    // disturbed. Straight neighbours are 128 away and stay under the limit of 130; diagonal ones
    // are about 181 away and go.
    lake.rt().each(kind::tile, [&](Entity& t) {
        if (std::hypot(t.x - b->x, t.y - b->y) > 130) far.push_back(&t);
    });
    for (Entity* t : far) t->destroy();
    lake.game.step();
    for (const int state : {action_hop, action_big_jump}) {
        SCOPED_TRACE(state);
        b->state = state;
        const double x = b->x, y = b->y;
        // act() is called directly, so the failed search is seen at once, without a colour change
        // before it.
        b->act();
        EXPECT_EQ(b->timer(10), SecretBoss::no_landing_retry);
        // A goal_lerp of 1 is a finished glide. The step below then confirms that the boss keeps
        // its place.
        EXPECT_EQ(b->goal_lerp, 1) << "no glide starts";
        lake.game.step();
        EXPECT_EQ(b->x, x);
        EXPECT_EQ(b->y, y);
    }
}

TEST(SecretBossCycle, SlimesAndChestsGrowWithTheLostHealth) {
    struct Case {
        int alive;
        double share;
        int slimes;
    };
    // Living and new slimes together stay within eight. With 6 alive there is room for 2 at full
    // health, and with 3 alive for 5, though at 0.3 of the health an empty lake already gets 7.
    const Case slimes[] = {{0, 1, 4}, {0, 0.5, 6}, {6, 1, 2}, {8, 1, 0}, {0, 0.3, 7}, {3, 0.01, 5}};
    for (const Case& c : slimes) {
        SCOPED_TRACE(std::to_string(c.alive) + " alive at " + std::to_string(c.share));
        EXPECT_EQ(slimes_for(c.alive, c.share), c.slimes);
    }
    // These values fit two chests plus four times the lost share, rounded up: 0.5 lost gives
    // exactly 4, and 0.99 lost gives 5.96, so 6.
    EXPECT_EQ(chests_for(1), 2);
    EXPECT_EQ(chests_for(0.5), 4);
    EXPECT_EQ(chests_for(0.01), 6);
    EXPECT_EQ(chests_for(0.7), 4) << "3.2 chests make four";
}

TEST(SecretBossHue, TheHueBandsChooseTheStatusAndTheImmunity) {
    struct Case {
        double hue;
        int attack;
        double length;
        int wiped;
    };
    // Each band includes its lower edge and ends just before the next one, hence the pairs such as
    // 19.9 and 20. Absorb holds both ends of the scale, below 20 and from 220 up; it has no length
    // and wipes no status.
    const Case cases[] = {
        {0, foes::status_absorb, 0, foes::status_none},
        {19.9, foes::status_absorb, 0, foes::status_none},
        {20, foes::status_confusion, 300, foes::status_confusion},
        {59.9, foes::status_confusion, 300, foes::status_confusion},
        {60, foes::status_poison, 390, foes::status_poison},
        {139.9, foes::status_poison, 390, foes::status_poison},
        {140, foes::status_blindness, 360, foes::status_blindness},
        {180, foes::status_paralysis, 450, foes::status_paralysis},
        {219.9, foes::status_paralysis, 450, foes::status_paralysis},
        {220, foes::status_absorb, 0, foes::status_none},
        {254.9, foes::status_absorb, 0, foes::status_none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hue " + std::to_string(c.hue));
        const HueBand b = hue_band(c.hue);
        EXPECT_EQ(b.status_attack, c.attack);
        EXPECT_EQ(b.length, c.length);
        EXPECT_EQ(b.wiped, c.wiped);
    }
}

TEST(SecretBossHue, TheHueRisesOutsideAChangeAndAChangeRunsStraightWithoutWrapping) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    b->color = 100;
    // A lerp of 1 means that no change is running, which is when the hue drifts by itself: 10
    // frames of 0.4 take it from 100 to 104.
    b->color_lerp = 1;
    lake.game.step(10);
    EXPECT_NEAR(b->color, 104, 1e-6) << "0.4 a frame outside a change";
    EXPECT_EQ(b->status_attack, foes::status_poison);
    // A change from 250 to 0 runs down through every hue, never across the wrap.
    b->state = action_hop;  // so that its action, a hop, is what follows the change
    b->old_color = b->color = 250;
    b->new_color = 0;
    b->color_lerp = 0;
    double lowest = 255, highest = 0;
    // 25 frames are half of the 50 a change lasts, so the hue should be near the middle between
    // 250 and 0.
    for (int i = 0; i < 25; ++i) {
        lake.game.step();
        lowest = std::min(lowest, b->color);
        highest = std::max(highest, b->color);
    }
    EXPECT_NEAR(b->color, 125.2, 1e-6) << "half way after 25 frames, with the frame's drift";
    // A change that took the short way over the top of the scale would show values above 250 or
    // close to 0, and one of these two bounds would catch it.
    EXPECT_GT(lowest, 120);
    EXPECT_LT(highest, 250);
    // A poison taken while the hue is in the poison band is wiped at once.
    b->status_poison = 120;
    // One frame further on, the hue is near 120, still inside the poison band of 60 to 140.
    lake.game.step();
    EXPECT_EQ(b->status_poison, 0);
}

TEST(SecretBossPoison, APoisonStrikesEveryNinetyFramesAndOnItsLastFrameButNeverKills) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    // With the cycle held the hue only drifts: 121 frames of 0.4 bring it to about 198, so it
    // never comes near the band that would wipe the poison.
    b->color = 150;  // the blindness band, drifting into paralysis: poison is not wiped
    b->status_poison = 120;
    std::vector<double> energies;
    // One frame more than the poison lasts, so that the strike on its last frame is included.
    for (int i = 0; i < 121; ++i) {
        const double before = b->energy;
        lake.game.step();
        if (b->energy < before) energies.push_back(before - b->energy);
    }
    ASSERT_EQ(energies.size(), 2u) << "at 90 frames left and on its last frame";
    // Each strike takes a twentieth of what is left: 100 of 2000, then 95 of 1900.
    EXPECT_NEAR(energies[0], 100, 1e-6);
    EXPECT_NEAR(energies[1], 95, 1e-6);
    b->energy = 1.5;
    b->color = 150;
    // With one frame of poison left, the strike for the last frame falls in the very next step, on
    // a boss with 1.5 energy.
    b->status_poison = 1;
    lake.game.step();
    EXPECT_GT(b->energy, 0);
    EXPECT_TRUE(b->alive());
}

TEST(SecretBossMelee, TheHeroWalkingIntoTheBossFightsItAndHurtsIt) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    SecretBoss* b = lake.boss();
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    progression_globals().player_attack = 30;
    progression_globals().energy = 20;
    // The boss on the border loop, on the hero's way whichever way he walks along it.
    b->x = 192;
    // The lower left corner of the border loop. The cycle is held, so the boss waits here for the
    // hero, who stays active in this case.
    b->y = 832;
    bool fought = false;
    // Ends with the first energy the boss loses; 600 frames bound the wait if the two do not meet.
    for (int i = 0; i < 600 && b->energy >= 2000; ++i) {
        lake.game.step();
        // Remembered across frames, because the fight may be over again by the time the loop ends.
        fought = fought || h->player_combat != 0;
    }
    EXPECT_TRUE(fought);
    EXPECT_LT(b->energy, 2000);
}

TEST(SecretBossSkillTaps, LockpickOpensATrickChestAtOnceAndPersuasionLeavesTheBossAlone) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    // The hero stays (a tap acts only while he is there), far from the taps.

    struct Case {
        double ability;
        bool on_chest;
    };
    // The three cases share one lake, so the button is armed afresh in each and the count of
    // opened chests is compared with its value just before the tap.
    for (const Case c : {Case{8, true}, Case{5, false}, Case{19, false}}) {
        SCOPED_TRACE(c.ability);
        progression_globals().ability_slot_two = c.ability;
        Entity* button = lake.rt().first(kind::hud_skill_button);
        ASSERT_NE(button, nullptr);
        button->set_timer(0, -1);
        // Sets the button as if it had been pressed, so the next tap on the lake uses the ability
        // in slot two.
        button->set_field("pressed", Value(1.0));
        if (c.on_chest) {
            auto* chest = lake.rt().create<TrickChest>(448, 704);
            const double opened = levelflow_globals().stat_treasure_opened;
            // A tap is given in screen coordinates, so the view's y is taken off the world's. The
            // point is 24 above the chest's own position.
            lake.game.tap_now(448, 680 - lake.rt().view().y);
            lake.game.step(2);
            // Only two frames have passed, while an untouched chest is still shut after 29.
            EXPECT_EQ(chest->active, 1) << "open before its second is up";
            EXPECT_EQ(levelflow_globals().stat_treasure_opened, opened + 1);
        } else {
            SecretBoss* b = lake.boss();
            lake.game.tap_now(b->x, b->y - 40 - lake.rt().view().y);
            lake.game.step(2);
            // A boss that had been removed or replaced would give null or another pointer here.
            ASSERT_EQ(lake.boss(), b) << "neither talked round nor saved";
            EXPECT_EQ(lake.count(kind::chest), 0);
        }
    }
}

TEST(SecretLakeRule, PickupsRestOnThePlatformAndSinkFromAnyWaterAroundIt) {
    struct Case {
        double x, y;
        bool sinks;
    };
    // The platform's inside, the water beside each side, and the water near the corners
    // between a side row and a diagonal one.
    const Case cases[] = {
        {384, 640, false}, {140, 400, false}, {630, 880, false}, {100, 640, true}, {680, 640, true}, {384, 360, true},
        {384, 920, true},  {650, 400, true},  {630, 370, true},  {110, 370, true}, {120, 900, true}, {660, 880, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // A new lake for each spot keeps the splashes and pickups of one case out of the next
        // one's counts.
        Lake lake;
        ASSERT_TRUE(lake.ok);
        lake.hero_aside();
        auto* item = static_cast<loot::Item*>(lake.rt().create(kind::heart, c.x, c.y));
        // The item is laid at rest on the ground; any speed or height it was created with could
        // carry it away from the spot under test.
        item->speed = 0;
        item->height = 0;
        item->z_speed = 0;
        // The id outlives the item. Asking the runtime for it tells whether the item is gone
        // without touching a pointer that may no longer be valid.
        const Id item_id = item->id();
        const int splashes_before = lake.count(kind::secret_boss_water_splash);
        bool sank = false;
        for (int i = 0; i < 400 && !sank; ++i) {
            lake.game.step();
            sank = !lake.rt().find(item_id);
        }
        EXPECT_EQ(sank, c.sinks);
        if (c.sinks) EXPECT_EQ(lake.count(kind::secret_boss_water_splash) - splashes_before, 5);
        else EXPECT_NEAR(lake.rt().find(item_id)->x, c.x, 1e-6) << "nothing moves it on the platform";
    }
}

TEST(TrickChest, ItOpensAfterASecondAndSpillsFourBombsOrFourHearts) {
    for (const KindNumber content : {kind::secret_boss_bomb, kind::heart}) {
        SCOPED_TRACE(content);
        Lake lake;
        ASSERT_TRUE(lake.ok);
        lake.hero_aside();
        auto* chest = lake.rt().create<TrickChest>(448, 704);
        chest->chest_item = static_cast<double>(content);
        const Id chest_id = chest->id();
        // Counted beforehand, so that hearts or bombs already in the scene do not pass for the
        // chest's own.
        const int before = lake.count(content);
        // The second is 30 frames: shut after 29, open after 31.
        lake.game.step(29);
        EXPECT_EQ(chest->active, 0);
        lake.game.step(2);
        EXPECT_EQ(chest->active, 1);
        ASSERT_TRUE(lake.game.step_until([&] { return !lake.rt().find(chest_id); }, 60));
        EXPECT_EQ(lake.count(content) - before, 4);
    }
}

TEST(SecretBossBomb, ItsBlastHurtsTheLowBossAndSlimesAndTheHeroOnlyWithInputOn) {
    struct Case {
        double boss_height;
        double control;
        double boss_loss, slime_loss;
        bool hero_hurt;
    };
    // The height limit lies between 47 and 48: a boss at 47 is hit and at 48 is passed over, while
    // the slime on the ground is hit in each row. With input off the boss and the slime still lose
    // 50 and only the hero is spared.
    const Case cases[] = {{0, 1, 50, 50, true}, {47, 1, 50, 50, true}, {48, 1, 0, 50, true}, {0, 0, 50, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.boss_height) + " control " + std::to_string(c.control));
        Lake lake;
        ASSERT_TRUE(lake.ok);
        SecretBoss* b = lake.boss();
        hero::Hero* h = hero::the_hero();
        // The blast at 384, 576 has the boss 64 to its left, the slime 64 to its right and the
        // hero 24 below, so distance does not decide who is hurt.
        b->x = 320;
        b->y = 576;
        h->x = 384;
        h->y = 600;
        auto* slime = lake.rt().create<SecretBossSlime>(448, 576);
        slime->height = 0;
        b->height = c.boss_height;
        b->z_speed = 0;
        progression_globals().energy = 20;
        input_globals().control = c.control;
        // The blast does its damage while it is being created: the losses are read without a step
        // in between.
        lake.rt().create<SecretBossExplosion>(384, 576);
        EXPECT_EQ(2000 - b->energy, c.boss_loss);
        EXPECT_EQ(250 - slime->energy, c.slime_loss);
        EXPECT_EQ(progression_globals().energy < 20, c.hero_hurt);
    }
}

TEST(SecretBossBomb, ABombBurnsItsFuseAtRestAndBlastsTheBossBesideIt) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    auto* bomb = lake.rt().create<SecretBossBomb>(b->x + 40, b->y);
    // At rest from the start, the bomb stays 40 from the boss, within reach of its blast, and its
    // fuse need not wait for it to stop.
    bomb->speed = 0;
    const long long made = lake.game.frame();
    ASSERT_TRUE(lake.game.step_until([&] { return lake.count(kind::secret_boss_explosion) > 0; }, 300));
    EXPECT_GE(lake.game.frame() - made, 120) << "30 frames before a fuse, 90 of fuse";
    // One blast takes 50 of the 2000, and since it strikes on creation the loss is already there
    // when the explosion is first seen.
    EXPECT_EQ(b->energy, 1950);
}

TEST(SecretBossElectroBall, TheRouteChoiceKeepsStraightFollowsTurnsAndEndsAtDeadEnds) {
    struct Case {
        std::vector<double> open;
        // The heading the ball travels in, in degrees; the way back is the opposite one. With 0
        // and 270 open and a heading of 180, 0 leads back, so the ball turns to 270.
        double came;
        // A young ball takes a lone opening even when it is not straight ahead; an older one ends
        // there with -1, as the second and third rows with only 90 open show.
        bool young;
        double next;
    };
    const Case cases[] = {
        {{}, 0, true, -1},
        {{90}, 90, false, 90},
        {{90}, 0, false, -1},
        {{90}, 0, true, 90},
        {{0, 180}, 0, false, 0},
        {{0, 180}, 180, false, 180},
        {{0, 270}, 180, false, 270},
        {{90, 180}, 270, false, 180},
        {{0, 90, 180}, 90, false, 90},
        {{0, 90, 180, 270}, 270, false, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("came " + std::to_string(c.came));
        EXPECT_EQ(electro_route(c.open, c.came, c.young), c.next);
    }
    // Three ways, none straight on: never back.
    for (int i = 0; i < 20; ++i) {
        // At heading 270 the way back is 90, which leaves 0 and 180. The pick between them is
        // random, hence the twenty tries.
        const double d = electro_route({0, 90, 180}, 270, false);
        EXPECT_TRUE(d == 0 || d == 180);
    }
}

TEST(SecretBossElectroBall, FromTheInnerLoopABallComesBackAfterFourLegsAndHurtsTheBoss) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    b->x = 320;
    b->y = 576;
    b->state = action_balls;
    // Called directly with the state set, so the balls leave from this cell at once, without a
    // colour change.
    b->act();
    // All four find a tile from an inner cell.
    EXPECT_EQ(lake.count(kind::secret_boss_electro_ball), 4);
    // The inner loop is four legs of 128 each, and it leads a ball back to the cell it was thrown
    // from.
    ASSERT_TRUE(lake.game.step_until([&] { return b->energy < 2000; }, 200));
    EXPECT_EQ(b->energy, 1950);
    // From a corner cell the two toward the lake are gone at once.
    b->x = 192;
    b->y = 448;
    const int before = lake.count(kind::secret_boss_electro_ball);
    b->act();
    // From the upper left corner only the right and lower neighbours have tiles. The difference is
    // taken because balls of the first throw may still be rolling.
    EXPECT_EQ(lake.count(kind::secret_boss_electro_ball) - before, 2);
}

TEST(SecretBossImpact, TheWaveLiftsTheNearRingThenTheFarLinesAndThrowsSlimesOut) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    auto* slime = lake.rt().create<SecretBossSlime>(448, 576);
    slime->height = 0;
    slime->z_speed = 0;
    const Id slime_id = slime->id();
    const Id impact_id = lake.rt().create<SecretBossImpact>(320, 576)->id();
    // Only for places that have a tile: the result of tile_at is used without a null check.
    auto lifted = [&](double x, double y) { return board::tile_at(x, y)->height > 0; };
    lake.game.step(9);
    EXPECT_FALSE(lifted(448, 576));
    lake.game.step();
    EXPECT_TRUE(lifted(448, 576)) << "step 1 after 10 frames";
    // The near ring includes the diagonal neighbours: this cell is one column left and one row up
    // from the impact.
    EXPECT_TRUE(lifted(192, 448));
    EXPECT_FALSE(lifted(576, 576)) << "two cells away waits for step 2";
    EXPECT_NEAR(slime->z_speed, 15, 0.25) << "tossed up";
    EXPECT_GT(slime->speed, 5.9);
    lake.game.step(10);
    EXPECT_TRUE(lifted(576, 576)) << "step 2 after 20 frames";
    // Two columns right and two rows down, so the far lines run along the diagonals as well as
    // straight out.
    EXPECT_TRUE(lifted(576, 832));
    lake.game.step(10);
    EXPECT_FALSE(lake.rt().find(impact_id));
    ASSERT_TRUE(lake.game.step_until([&] { return !lake.rt().find(slime_id); }, 200));
    // The hearts tell the two ends of a slime apart: none lies here, so it was not counted as
    // defeated.
    EXPECT_EQ(lake.count(kind::heart), 0) << "thrown out, not defeated";
}

TEST(SecretBossImpact, AStepWhoseFrameFindsInputOffRunsOnceInputIsBack) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    lake.hero_aside();
    lake.rt().create<SecretBossImpact>(320, 576);
    // One frame short of step 1, so the input goes off exactly before the frame that step is due.
    lake.game.step(9);
    input_globals().control = 0;  // a message box over the frame of step 1
    lake.game.step(3);
    EXPECT_EQ(board::tile_at(448, 576)->height, 0);
    input_globals().control = 1;
    lake.game.step();
    EXPECT_GT(board::tile_at(448, 576)->height, 0) << "step 1 is not lost";
    // 18 frames in all by now, two short of step 2, so the far tile must still lie flat.
    lake.game.step(5);
    EXPECT_EQ(board::tile_at(576, 576)->height, 0);
    input_globals().control = 0;  // and over the frame of step 2, past the impact's life
    // This brings the count to 33, past the 30 frames after which an impact with both steps done
    // is gone.
    lake.game.step(15);
    EXPECT_EQ(board::tile_at(576, 576)->height, 0);
    EXPECT_EQ(lake.count(kind::secret_boss_impact), 1) << "it waits for its last step";
    input_globals().control = 1;
    lake.game.step();
    EXPECT_GT(board::tile_at(576, 576)->height, 0);
    lake.game.step();
    EXPECT_EQ(lake.count(kind::secret_boss_impact), 0);
}

TEST(SecretBossKey, SpaceTakesAHundredOnTheDesktopOnly) {
    for (const char* os : {"desktop", "android"}) {
        SCOPED_TRACE(os);
        Options o;
        o.os = os;
        Lake lake(o);
        ASSERT_TRUE(lake.ok);
        lake.hero_aside();
        // The key is queued before the step, which is the frame that reads it.
        lake.rt().queue_key(KeyEvent{"Space", true});
        lake.game.step();
        EXPECT_EQ(lake.boss()->energy, std::string(os) == "desktop" ? 1900 : 2000);
    }
}

TEST(SecretBossDefeat, TheDefeatLeavesTheShinyArmorWhichEndsTheLevel) {
    Lake lake;
    ASSERT_TRUE(lake.ok);
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    lake.hero_aside();
    SecretBoss* b = lake.boss();
    const Id boss_id = b->id();
    // The defeat is to move this value from 1 to 2, so the case starts it at 1.
    worldmap_globals().secret_boss = 1;
    b->energy = 0;
    lake.game.step();
    // Puts the hero on the platform's lower right corner while he is still deactivated, so he
    // takes no part in the defeat.
    h->x = 576;
    h->y = 832;
    EXPECT_EQ(input_globals().control, 0);
    Entity* banner = lake.rt().first(kind::achievement);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->get_field("achievement_id")->number(), 4);
    // An explosion lasts longer than one frame and is seen again in the next. Keeping the ids in a
    // set counts each one once.
    std::set<double> blasts;
    int flash_at = -1;
    // Kept as numbers, because the boss is gone when the armor's place is compared with its own.
    const double bx = b->x, by = b->y;
    // Runs up to frame 181 after the defeat; the single step after the loop is frame 182, in which
    // the boss goes and the armor appears.
    for (int f = 1; f < 182 && lake.rt().find(boss_id); ++f) {
        lake.game.step();
        lake.rt().each(kind::forest_boss_explosion, [&](Entity& e) { blasts.insert(e.id().value()); });
        if (flash_at < 0 && lake.count(kind::boss_flash) > 0) flash_at = f;
    }
    EXPECT_EQ(blasts.size(), 11u);
    EXPECT_EQ(flash_at, 152);
    lake.game.step();
    EXPECT_FALSE(lake.rt().find(boss_id));
    EXPECT_EQ(worldmap_globals().secret_boss, 2);
    ASSERT_EQ(lake.count(kind::shiny_armor), 1);
    // The hero picks it up.
    lake.rt().activate(*h);
    Entity* armor = lake.rt().first(kind::shiny_armor);
    EXPECT_NEAR(armor->x, bx, 8);
    EXPECT_NEAR(armor->y, by, 8);
    ASSERT_TRUE(lake.game.step_until(
        [&] {
            // The hero is set on the armor anew each frame, so the pickup does not depend on the
            // armor lying still or on a path to it.
            if (Entity* a = lake.rt().first(kind::shiny_armor)) {
                h->x = a->x;
                h->y = a->y;
            }
            return lake.count(kind::shiny_armor) == 0;
        },
        120));
    EXPECT_EQ(progression_globals().player_armor, 20);
    EXPECT_EQ(progression_globals().armor_strength, 8);
    for (double e : progression_globals().armor_effects) EXPECT_EQ(e, 1);
    EXPECT_EQ(lake.count(kind::level_end), 1);
}

}  // namespace
}  // namespace pelg::bosses::test

// The money sites as a player meets them in the caravan scene: taps on the bank's arrows and
// buttons, the enchantress's choices and pay button, and the jeweler's packs and video through
// the scripted store and adverts, whose replies may come after the caravan has ended.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <memory>
#include <string>

#include "caravan/bank.hpp"
#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/enchantress.hpp"
#include "caravan/jeweler.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game.hpp"
#include "frame/scene_change.hpp"
#include "frame/view_control.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/services/scripted.hpp"
#include "platform/services/services.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/test_files.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::caravan::test {
namespace {

// Writes the frame as drawn when PELG_CARAVAN_SHOT names a folder (with its trailing slash).
// Set to a folder prefix to keep these tests' screenshots there.
constexpr const char* shots = "PELG_CARAVAN_SHOT";

// Runs a whole game against scripted services. There is no SetUp: each test calls boot itself,
// because saved strengths, owned units or the choice of drawing have to be settled before the
// caravan is entered.
class MoneySites : public ::testing::Test {
protected:
    void boot(bool drawn = false) {
        GameHooks hooks = game_hooks();
        // The hook keeps plain pointers to the scripted parts before ownership of the services
        // passes to the game. They are null until boot, and usable only while the game keeps those
        // services alive.
        hooks.make_services = [this](const Options&) {
            services::ScriptedServices t = services::make_scripted_services();
            store = t.store;
            adverts = t.adverts;
            device = t.device;
            device->set_os(services::Os::android);
            return std::move(t.services);
        };
        Options options;
        options.os = "android";
        game = std::make_unique<pelg::test::Game>(drawn ? pelg::test::Game::drawn(options) : options, hooks);
    }
    void enter_caravan() {
        worldmap_globals().caravan_tutorial = 1;  // the first-visit box was seen
        ASSERT_TRUE(game->goto_from_menu(scene::caravan));
        game->step(3);
    }
    // Stands the view at a site, as the frame's slide leaves it.
    void look_at(double site_x) {
        // Moving the view alone would leave the controller with its old slide, so its position and
        // both ends of the slide are set to the same site. Without a controller only the view
        // moves.
        game->rt().view().x = site_x;
        if (auto* c = static_cast<CaravanController*>(game->rt().first(CaravanController::kind_number))) {
            c->caravan_pos = std::round(site_x / site_width);
            c->start_x = c->goal_x = site_x;
        }
    }
    // Taps are given relative to the view, so tests add no site_x to them, unlike the entities
    // they create at room positions. The two steps let the tap take effect before anything is
    // checked.
    void tap(double x, double y) {
        game->tap_now(x, y);
        game->step(2);
    }
    double view_h() { return game->rt().view().h; }
    int calls_of(const std::string& call) const {
        int n = 0;
        // Counts exact matches of the whole call text, so the product name has to be part of it.
        for (const std::string& c : store->calls()) n += c == call;
        return n;
    }

    std::unique_ptr<pelg::test::Game> game;
    services::ScriptedStore* store = nullptr;
    services::ScriptedAdverts* adverts = nullptr;
    services::ScriptedDeviceFacts* device = nullptr;
};

TEST_F(MoneySites, TheBankWithdrawsFiveHundredIntoAPocketOfSevenHundredAsTwoHundredNinetyNine) {
    boot();
    enter_caravan();
    look_at(bank_site_x);
    auto* bank = static_cast<BankController*>(game->rt().first(BankController::kind_number));
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(game->rt().count(BankButtons::kind_number), 4);
    caravan_globals().jewels = 700;
    caravan_globals().deposit = 1000;
    const double r = view_h() / 2;
    // The selection starts on the tens, so one tap on the left arrow reaches the hundreds.
    tap(384 - 184, r);  // select the hundreds
    EXPECT_EQ(bank->amount.digit_pos, 2);
    // The up arrow shifts 88 to the left for each digit position, here to 384 + 88 - 176 = 296.
    for (int i = 0; i < 5; ++i) tap(384 + 88 - 88 * 2, r - 96);  // the up arrow has moved over them
    EXPECT_EQ(bank->amount.value(), 500);
    // The 500 asked is cut to the 299 that still fit under 999, leaving 701 in the bank and
    // clearing the amount but not the selection.
    tap(576, 0.703 * view_h());
    EXPECT_DOUBLE_EQ(caravan_globals().jewels, 999);
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 701);
    EXPECT_EQ(bank->amount.value(), 0);
    EXPECT_EQ(bank->amount.digit_pos, 2) << "the selection stays";

    tap(192, 0.703 * view_h());  // a deposit of nothing moves nothing
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 701);
    // Unlocked, this tap would move the selection from the hundreds round to the units, so an
    // unchanged 2 shows that the lock held.
    frame_globals().control = 0;
    tap(384 - 184, r);
    EXPECT_EQ(bank->amount.digit_pos, 2) << "the arrows wait while input is locked";
}

TEST_F(MoneySites, AWeaponEffectAtNinetyFivePercentIsFilledForAThousandAndGrantsItsAchievement) {
    boot();
    // Set before entering, so the enchantress's pieces are created with the strength already in
    // place.
    progression_globals().weapon_effects[1] = 0.95;
    enter_caravan();
    look_at(enchantress_site_x);
    // With an empty pocket the whole price has to come out of the deposit, which makes the payment
    // easy to read there.
    caravan_globals().jewels = 0;
    caravan_globals().deposit = 1500;
    ASSERT_EQ(game->rt().count(EnchantressChoice::kind_number), 10);
    auto* buy = static_cast<EnchantressBuy*>(game->rt().first(EnchantressBuy::kind_number));
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->enabled());
    // With nothing chosen the button shows the price of a strength of zero, 50, yet stays
    // disabled.
    EXPECT_EQ(buy->sum, 50);
    tap(384, 0.84 * view_h());  // nothing chosen: ignored
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 1500);

    const double row1 = 0.117 * view_h() + 212 + 96;
    // At 95 percent the price is 50 + 95 * 10 = 1000, so 1500 in the bank leaves 500. The step
    // fills the strength to exactly 1.0, after which the sum turns to -1.
    tap(120, row1);  // the weapon's paralysis
    EXPECT_EQ(buy->sum, 1000);
    EXPECT_TRUE(buy->enabled());
    tap(384, 0.84 * view_h());
    EXPECT_DOUBLE_EQ(progression_globals().weapon_effects[1], 1.0);
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 500);
    EXPECT_EQ(buy->sum, -1);
    EXPECT_FALSE(buy->enabled());
    // The achievement is looked for a few steps after the payment, not at once.
    game->step(3);
    EXPECT_TRUE(achievement_earned(30));
    tap(384, 0.84 * view_h());  // full: denied, nothing paid
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 500);
}

TEST_F(MoneySites, APackBoughtInTheCaravanAndAnsweredOnTheMapIsCreditedOnceAndNotAgainAfterARestart) {
    boot();
    enter_caravan();
    look_at(jeweler_site_x);
    ASSERT_EQ(game->rt().count(JewelryButton::kind_number), 4);
    caravan_globals().deposit = 100;
    // The reply is queued before the tap, so it is ready when the pack is asked for.
    store->push_purchase(services::PurchaseStatus::purchased, 90);
    tap(384, 0.55 * view_h());  // the 9999 pack
    // Leaving at once removes the jeweler's entities before the reply comes, so the credit cannot
    // depend on them.
    load_new_room(scene::world_map);
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::world_map; }, 200));
    ASSERT_TRUE(game->step_until([&] { return calls_of("consume pelgarune_jewel04") == 1; }, 200));
    // Further steps after the consume give a second credit time to show; the deposit must still be
    // 100 + 9999.
    game->step(10);
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, 100 + 9999);
    EXPECT_TRUE(store->unconsumed().empty());

    // The store and its call list are still read after the restart, so the count covers both runs:
    // a second consume would make it 2.
    restart_game();
    ASSERT_TRUE(game->goto_from_menu(scene::caravan));
    game->step(20);
    EXPECT_EQ(calls_of("consume pelgarune_jewel04"), 1) << "the consumed unit is not found again";
}

TEST_F(MoneySites, AUnitLeftByAnEarlierRunIsConsumedOnEnteringTheCaravanAndShownAsASafeSwallowsItsJewels) {
    boot();
    // The unit has to be owned before the caravan is entered, since entering is what finds it.
    store->add_owned("pelgarune_jewel01");
    caravan_globals().jewels = 40;
    const double deposit = caravan_globals().deposit;
    ASSERT_TRUE(game->goto_from_menu(scene::caravan));
    look_at(jeweler_site_x);
    ASSERT_TRUE(game->step_until([&] { return game->rt().count(IapJewel::kind_number) > 0; }, 60));
    EXPECT_EQ(game->rt().count(IapJewel::kind_number), 50);
    EXPECT_EQ(game->rt().count(JewelrySafe::kind_number), 1);
    // The 1000 jewels are in the bank while the flying ones are still on screen. The animation
    // only shows a credit already made, and the safe leaves after the last jewel.
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, deposit + 1000);
    EXPECT_TRUE(game->step_until([&] { return game->rt().count(IapJewel::kind_number) == 0; }, 400));
    EXPECT_TRUE(game->step_until([&] { return game->rt().count(JewelrySafe::kind_number) == 0; }, 30));
}

TEST_F(MoneySites, TheVideoButtonAsksOnceWithinItsLockAndPaysOnceForTheVideo) {
    boot();
    enter_caravan();
    look_at(jeweler_site_x);
    // One short of the limit, so a single video both pays and uses up the allowance.
    frame_globals().videoads = 9;
    const double deposit = caravan_globals().deposit;
    game->step(2);
    tap(384, 0.66 * view_h());
    // The second tap falls within the button's lock, so only one advert is shown.
    tap(384, 0.66 * view_h());
    EXPECT_EQ(adverts->shown_zones().size(), 1u);
    game->step(10);
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, deposit + 50);
    EXPECT_DOUBLE_EQ(frame_globals().videoads, 10);
    auto* video = static_cast<JewelryVideoad*>(game->rt().first(JewelryVideoad::kind_number));
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->dimmed());
    // The wait lets the lock run out, so that the refusal comes from the limit of 10.
    game->step(40);
    tap(384, 0.66 * view_h());
    EXPECT_EQ(adverts->shown_zones().size(), 1u) << "the limit refuses a further video";
}

TEST_F(MoneySites, AVideoRewardArrivingWhileEveryEntityIsSuspendedStillPays) {
    boot();
    enter_caravan();
    look_at(jeweler_site_x);
    const double deposit = caravan_globals().deposit;
    tap(384, 0.66 * view_h());
    // Suspended entities get no steps, so a reward handled in the button's own step would be lost.
    // They are woken before the deposit is checked.
    game->rt().deactivate_all();  // a pause or a dialog freezes the scene as the reply comes
    game->step(10);
    game->rt().activate_all();
    EXPECT_DOUBLE_EQ(caravan_globals().deposit, deposit + 50);
}

TEST_F(MoneySites, ASafeTakesEvenAJewelThatSwingsPastItAndThenFades) {
    boot();
    enter_caravan();
    auto* safe = game->rt().create<JewelrySafe>(jeweler_site_x + 384, 800);
    safe->pull = 1;
    // Jewel and safe share a height, 300 apart, so the pull runs sideways. With no friction the
    // jewel never slows by itself, and the safe has to catch it while it circles.
    auto* jewel = game->rt().create<IapJewel>(jeweler_site_x + 384 + 300, 800);
    jewel->friction = 0;
    jewel->speed = 0;
    jewel->set_motion(0, 25);  // across the pull, fast enough to orbit the safe
    jewel->z_speed = 0;
    EXPECT_TRUE(game->step_until([&] { return game->rt().count(IapJewel::kind_number) == 0; }, 200));
    EXPECT_TRUE(game->step_until([&] { return game->rt().count(JewelrySafe::kind_number) == 0; }, 20));
}

TEST(PackPictures, FollowTheDeviceLanguageAndRegion) {
    struct Case {
        const char *language, *region, *set;
    };
    // The region decides for English and French: GB gets its own set, while FR and CA differ.
    // Dutch with an empty region still gets the euro set, and an unknown or empty language falls
    // back to the plain one.
    const Case cases[] = {{"en", "GB", "spr_caravan_jewelry_buttons_uk"}, {"en", "US", "spr_caravan_jewelry_buttons"},
                          {"de", "AT", "spr_caravan_jewelry_buttons_eu"}, {"nl", "", "spr_caravan_jewelry_buttons_eu"},
                          {"fr", "FR", "spr_caravan_jewelry_buttons_eu"}, {"fr", "CA", "spr_caravan_jewelry_buttons"},
                          {"ja", "JP", "spr_caravan_jewelry_buttons"},    {"", "", "spr_caravan_jewelry_buttons"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "-" + c.region);
        EXPECT_EQ(pack_picture_set(c.language, c.region), c.set);
    }
}

TEST_F(MoneySites, EachSiteIsDrawnWithItsKeeperAndPieces) {
    // Drawing needs a GL context, and a machine without one makes boot throw; that skips the test
    // instead of failing it.
    try {
        boot(true);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    progression_globals().weapon_effects[0] = 0.3;
    enter_caravan();
    caravan_globals().jewels = 250;
    caravan_globals().deposit = 7777;
    const struct {
        double x;
        const char* name;
    } sites[] = {{enchantress_site_x, "enchantress"}, {bank_site_x, "bank"}, {jeweler_site_x, "jeweler"}};
    // The pictures are not compared with anything here, so this loop only shows that each site can
    // be drawn. The steps after moving the view make the kept frame show the new site.
    for (const auto& s : sites) {
        look_at(s.x);
        game->step(2);
        pelg::test::keep_shot(shots, s.name);
    }
    store->add_owned("pelgarune_jewel03");
    // The unit is added while already in the caravan, so the room is loaded again to have it found
    // on entry. That makes a new controller, and the view has to be placed again.
    load_new_room(scene::caravan);
    ASSERT_TRUE(game->step_until([&] { return game->rt().count(IapJewel::kind_number) > 0; }, 200));
    look_at(jeweler_site_x);
    game->step(45);
    pelg::test::keep_shot(shots, "jeweler_safe");
}

}  // namespace
}  // namespace pelg::caravan::test

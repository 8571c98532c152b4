// The caravan as a player meets it: entered from the map's caravan button (or a `goto`),
// it opens at the merchant; the arrows slide the view ten frames a site with input locked
// and a held arrow chains the slides; the leave button works whatever the lock; a
// purchase pays from the pocket and then the deposit and the bought card arrives in the
// worn row on low and tall views; the trainer raises a level and masters it at 10; the
// help pages and the first-visit box lock input; and the save symbol after a visit shows
// only for a write that reached storage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_globals.hpp"
#include "caravan/caravan_help.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/merchant.hpp"
#include "caravan/trainer.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/save_symbol.hpp"
#include "ids/caravan_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::caravan::test {
namespace {

using pelg::test::Game;

// Tests that depend on the view's height or on the system pass these options to Game; the others
// start it with its defaults.
Options on_display(int w, int h, const std::string& os = "desktop") {
    Options o;
    o.display_w = w;
    o.display_h = h;
    o.display_given = true;
    o.os = os;
    return o;
}

// Waits for the main menu, lets `set_up` set the globals, then asks for the caravan and
// waits until its fade has gone.
void enter_caravan(Game& g, const std::function<void()>& set_up = {}, bool first_visit = false) {
    // Main menu with control at 1 means input is accepted, so the goto below is not given to a
    // game still starting. A failed ASSERT in this helper returns from the helper alone; the
    // calling test runs on.
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu && frame_globals().control == 1; }, 600));
    // Written before the scene change because the caravan reads it on entry: 0 brings up the
    // welcome box, which takes control away, so tests that need to tap pass the default and get 1.
    worldmap_globals().caravan_tutorial = first_visit ? 0 : 1;
    // Runs while the main menu is still up, so that the merchant's rows and the trainer's buttons
    // are built from these values. It comes after the line above and can therefore override it.
    if (set_up) set_up();
    // A script line opens with the frame it acts on; the current frame makes it due at once.
    g.script(std::to_string(g.frame()) + " goto 12\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::caravan && g.rt().count(kind::fade) == 0; }, 400));
    g.step(2);  // the rows and buttons come one and two frames after the scene
}

// Takes view coordinates, not room coordinates, and runs two frames. A tap on an arrow has thus
// already used two of the ten frames of its slide when this returns.
void tap(Game& g, double x, double y) {
    g.tap_now(std::lround(x), std::lround(y));
    g.step(2);
}

// On a view 1024 high this gives 962.56 + 4 = 966.56, which the tap rounds to 967.
double arrow_y(Game& g) { return 0.94 * g.rt().view().h + 4; }
void tap_right(Game& g) { tap(g, g.rt().view().w - 64, arrow_y(g)); }
void tap_left(Game& g) { tap(g, 64, arrow_y(g)); }

// Slides to a site and waits for input.
void slide_to(Game& g, int site) {
    // The position changes on the press, not at the end of the slide, so it can be compared right
    // after each tap. Eight tries bound the loop: a site that cannot be reached ends in the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 8 && std::lround(the_caravan()->caravan_pos) != site; ++i) {
        if (the_caravan()->caravan_pos < site) tap_right(g);
        else tap_left(g);
        // With the two frames inside the tap this makes twelve, longer than a slide of ten, so the
        // next tap does not fall into locked input.
        g.step(10);
    }
    ASSERT_EQ(std::lround(the_caravan()->caravan_pos), site);
    ASSERT_TRUE(g.step_until([] { return input_on(); }, 20));
}

// Counts the cards still on offer on either tab. Sold-out signs are a kind of their own and are
// not included, so an untouched weapon tab with nothing owned gives 3.
int cards(Game& g) { return g.rt().count(kind::caravan_merchant_weapon) + g.rt().count(kind::caravan_merchant_armor); }

TEST(CaravanFrame, TheMapsCaravanButtonOpensTheCaravanAtTheMerchant) {
    Game g;
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu && frame_globals().control == 1; }, 600));
    worldmap_globals().caravan_tutorial = 1;
    frame_globals().current_room = scene::level_meadow;
    g.script(std::to_string(g.frame()) + " goto 11\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map && frame_globals().control == 1; }, 600));
    const View& v = g.rt().view();
    // The button is placed from the bottom edge, so its y has to be worked out from the height of
    // the view.
    tap(g, worldmap::WorldMapCaravan::screen_x, v.h - worldmap::WorldMapCaravan::from_bottom);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::caravan && g.rt().count(kind::fade) == 0; }, 400));
    ASSERT_NE(the_caravan(), nullptr);
    EXPECT_EQ(the_caravan()->caravan_pos, site_merchant);
    // The left edge of the merchant's band. Bands are 768 wide, so the next site, the bank, begins
    // at 3072.
    EXPECT_EQ(g.rt().view().x, 2304);
}

// Follows one slide frame by frame: 768 px in ten frames is 76.8 px a frame. The frames stepped
// below add up as 1 + 2 + 6 + 1 = 10, so a change to any step count shifts the checks after it.
TEST(CaravanFrame, ASlideTakesTenFramesWithInputLockedAndEndsExactlyOnTheSite) {
    Game g;
    enter_caravan(g);
    CaravanController* c = the_caravan();
    ASSERT_NE(c, nullptr);
    g.tap_now(704, std::lround(arrow_y(g)));
    g.step(1);  // the press starts the slide and moves the view on the same frame
    EXPECT_EQ(c->caravan_pos, site_bank);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_NEAR(g.rt().view().x, 2304 + 76.8, 1e-6);
    // The two frames this tap runs count toward the slide, which stands at frame 3 afterwards.
    tap_left(g);  // pressed during the slide: nothing
    EXPECT_EQ(c->caravan_pos, site_bank);
    g.step(6);
    EXPECT_NEAR(g.rt().view().x, 2304 + 9 * 76.8, 1e-6);
    EXPECT_EQ(frame_globals().control, 0);
    g.step(1);  // the tenth frame
    // Compared exactly, unlike the frames before: the slide must end on the site's own coordinate,
    // with no remainder from adding 76.8 ten times.
    EXPECT_EQ(g.rt().view().x, 3072);
    EXPECT_EQ(frame_globals().control, 1);
    EXPECT_EQ(c->slide_lerp, 1);
}

TEST(CaravanFrame, AHeldArrowChainsTheSlidesToTheLastSiteOfTheSystem) {
    struct Case {
        const char* os;
        int last;
    };
    // The last site depends on the system: the row ends at the jeweler on desktop and already at
    // the bank on ios.
    for (const Case& k : {Case{"desktop", site_jeweler}, Case{"ios", site_bank}}) {
        SCOPED_TRACE(k.os);
        Game g(on_display(768, 1024, k.os));
        enter_caravan(g);
        const long y = std::lround(arrow_y(g));
        // A press without a release keeps the finger down, which is what chains the slides.
        g.script(std::to_string(g.frame()) + " press 0 704 " + std::to_string(y) + "\n");
        // Sixty frames give time for several slides of ten, and the view must rest at the last
        // site although the arrow is still held.
        g.step(60);
        EXPECT_EQ(the_caravan()->caravan_pos, k.last);
        EXPECT_EQ(g.rt().view().x, band_left(k.last));
        auto* right = static_cast<CaravanArrowRight*>(g.rt().first(kind::caravan_arrow_right));
        EXPECT_FALSE(right->visible);
        // The finger has to come up first, so that the tap below is a fresh press. It then shows
        // that the hidden arrow does not react either.
        g.script(std::to_string(g.frame()) + " release 0 704 " + std::to_string(y) + "\n");
        g.step(2);
        tap_right(g);
        g.step(12);
        EXPECT_EQ(the_caravan()->caravan_pos, k.last);
    }
}

TEST(CaravanFrame, TheLeftArrowHidesAtTheEnchantressAndTheLeaveButtonWorksDuringASlide) {
    Game g;
    enter_caravan(g);
    slide_to(g, site_enchantress);
    auto* left = static_cast<CaravanArrowLeft*>(g.rt().first(kind::caravan_arrow_left));
    EXPECT_FALSE(left->visible);
    tap_left(g);
    g.step(12);
    EXPECT_EQ(the_caravan()->caravan_pos, site_enchantress);
    tap_right(g);
    // Control at 0 proves the slide is still running, two frames in, when the leave button is
    // tapped on the next line.
    EXPECT_EQ(frame_globals().control, 0);
    tap(g, 688, 60);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map; }, 200));
}

// Funds change at once in pay, while the counter only receives a goal and rolls there over later
// frames. A pocket of 120 paying exactly 120 is emptied, and since the pocket did not hold
// strictly more than the price, the goal is the deposit of 500.
TEST(CaravanCounter, RollsTowardItsGoalAndSettlesOnIt) {
    Game g;
    enter_caravan(g, [] {
        caravan_globals().jewels = 120;
        caravan_globals().deposit = 500;
    });
    CaravanJewels* counter = the_counter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->jewel_amount, 120);
    ASSERT_TRUE(pay(120));
    EXPECT_EQ(caravan_globals().jewels, 0);
    EXPECT_EQ(caravan_globals().deposit, 500);
    EXPECT_EQ(counter->jewels_goal, 500);
    g.step(10);
    // After ten frames the shown amount must lie strictly between start and goal, which rules out
    // both a jump and a counter that stands still.
    EXPECT_GT(counter->jewel_amount, 120);
    EXPECT_LT(counter->jewel_amount, 500);
    ASSERT_TRUE(g.step_until([&] { return std::lround(counter->jewel_amount) == 500; }, 200));
}

TEST(CaravanSlide, ClearsTheMerchantsSelectionAndDimsItsBuyButton) {
    Game g;
    enter_caravan(g);
    const double h = g.rt().view().h;
    // Rows count from 0, so this is the third card, the one whose item_num is 2.
    tap(g, 300, offer_row_y(h, 2));
    CaravanMerchantWeapon* card = nullptr;
    g.rt().each(kind::caravan_merchant_weapon, [&](Entity& e) {
        if (static_cast<CaravanMerchantWeapon&>(e).item_num == 2) card = static_cast<CaravanMerchantWeapon*>(&e);
    });
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->active, 1);
    tap_right(g);
    EXPECT_EQ(card->active, 0);
    // Frame 1 is the dimmed button, frame 0 the one ready to buy.
    EXPECT_EQ(g.rt().first(kind::caravan_merchant_buy)->image_index, 1);
}

// A purchase at the merchant on a view of a given height: the pocket pays first and the
// deposit the rest, the worn weapon changes at once, and the card glides into the worn
// row and arrives.
void buy_with_pocket_and_deposit(int view_h) {
    Game g(on_display(768, view_h));
    enter_caravan(g, [] {
        frame_globals().current_room = scene::level_meadow;
        progression_globals().player = 0;  // the noble: scepters of 50, 90 and 150
        progression_globals().player_weapon = 0;
        progression_globals().weapon_effects = {0, 0, 0, 0, 0};
        // No royal discount, so the card's price is the one that is paid.
        progression_globals().ability_slot_three = 0;
        caravan_globals().jewels = 100;
        caravan_globals().deposit = 200;
    });
    const double h = g.rt().view().h;
    ASSERT_EQ(cards(g), 3);
    CaravanMerchantController* m = the_merchant();
    ASSERT_NE(m, nullptr);
    // Read before the purchase, since it is the trade-in value of the weapon worn now and the
    // purchase replaces that weapon.
    const double worth = m->weapon_sell_price;
    tap(g, 300, offer_row_y(h, 2));
    // Starts from the first card so that the pointer has a value even when the tap selected
    // nothing; the check of item_num is there to catch a wrong choice.
    auto* chosen = static_cast<CaravanMerchantWeapon*>(g.rt().first(kind::caravan_merchant_weapon));
    g.rt().each(kind::caravan_merchant_weapon, [&](Entity& e) {
        if (static_cast<CaravanMerchantWeapon&>(e).active > 0) chosen = static_cast<CaravanMerchantWeapon*>(&e);
    });
    ASSERT_EQ(chosen->item_num, 2);
    // Price and id are copied because the card leaves the room when it arrives in the worn row,
    // after which the pointer must not be used.
    const double price = chosen->item_price;
    const double id = chosen->item_id;
    ASSERT_GT(price - worth, 100);  // more than the pocket: the deposit pays the rest
    EXPECT_EQ(g.rt().first(kind::caravan_merchant_buy)->image_index, 0);
    tap(g, 384, 0.84 * h);
    EXPECT_EQ(caravan_globals().jewels, 0);
    // Pocket and deposit held 100 + 200 = 300 together and the pocket is now empty, so the deposit
    // holds whatever remains. At a price of 150 that is 150 plus the trade-in value.
    EXPECT_EQ(caravan_globals().deposit, 300 - (price - worth));
    EXPECT_EQ(progression_globals().player_weapon, id);
    EXPECT_EQ(g.rt().count(kind::caravan_merchant_sold_out), 1);
    // Arrival removes the card, so the count drops from 3 to 2. The weapon itself was already
    // changed by the tap; only the card needs these frames.
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(kind::caravan_merchant_weapon) == 2; }, 40))
        << "the bought card never arrived on a view " << h << " px high";
    EXPECT_EQ(m->equipped[weapon_side].index, id);
    tap(g, 384, 0.84 * h);  // a second press: nothing selected, nothing bought
    EXPECT_EQ(progression_globals().player_weapon, id);
}

TEST(MerchantPurchase, PaysFromThePocketAndTheDepositAndTheCardArrivesOnATallView) {
    buy_with_pocket_and_deposit(1024);
}

// The glide covers a fifth of the remaining distance each frame and never quite reaches its goal,
// so the card arrives only if the goal lies above the arrival line. A height of 800 checks that on
// the low side of 907.
TEST(MerchantPurchase, TheCardArrivesOnAViewLowerThan907Pixels) { buy_with_pocket_and_deposit(800); }

TEST(MerchantPurchase, ARefusedPurchaseChangesNothing) {
    Game g;
    enter_caravan(g, [] {
        frame_globals().current_room = scene::level_meadow;
        progression_globals().player_weapon = 0;
        caravan_globals().jewels = 10;
        caravan_globals().deposit = 0;
    });
    const double h = g.rt().view().h;
    tap(g, 300, offer_row_y(h, 2));
    // Ten jewels and an empty deposit do not cover the third card, so the button stays dimmed; the
    // tap on it that follows must leave funds, weapon and cards as they were.
    EXPECT_EQ(g.rt().first(kind::caravan_merchant_buy)->image_index, 1);
    tap(g, 384, 0.84 * h);
    EXPECT_EQ(caravan_globals().jewels, 10);
    EXPECT_EQ(progression_globals().player_weapon, 0);
    EXPECT_EQ(cards(g), 3);
}

TEST(MerchantTabs, TheArmorTabShowsTheArmorOffersAndOwnedItemsAreSoldOut) {
    Game g;
    enter_caravan(g, [] {
        frame_globals().current_room = scene::level_cave;
        progression_globals().player_armor = 4;
    });
    const double h = g.rt().view().h;
    // The two tabs sit at the right edge: armor at half the height, weapons at a fifth. A change
    // of tab removes the cards of the other side and builds its own.
    tap(g, 720, 0.5 * h);
    CaravanMerchantController* m = the_merchant();
    EXPECT_EQ(m->merchant_side, armor_side);
    EXPECT_EQ(g.rt().count(kind::caravan_merchant_weapon), 0);
    EXPECT_EQ(g.rt().count(kind::caravan_merchant_armor), 2);  // armor 3 and 5; 4 is worn
    EXPECT_EQ(g.rt().count(kind::caravan_merchant_sold_out), 1);
    // No card has been tapped on this tab, yet frame 0 is expected here, whereas a slide leaves
    // the button on frame 1.
    EXPECT_EQ(g.rt().first(kind::caravan_merchant_buy)->image_index, 0);
    tap(g, 720, 0.2 * h);
    EXPECT_EQ(m->merchant_side, weapon_side);
    EXPECT_EQ(g.rt().count(kind::caravan_merchant_weapon), 3);
}

TEST(Trainer, APurchaseRaisesTheLevelAtTheDiscountedPriceAndLevelTenIsMastered) {
    Game g;
    enter_caravan(g, [] {
        ProgressionGlobals& p = progression_globals();
        p.player = 0;
        p.ability_slot_one = 1;
        p.ability_slot_two = 0;
        p.ability_slot_three = 2;  // the royal discount
        p.ability_level_one = 9;
        p.ability_level_three = 3;
        caravan_globals().jewels = 999;
        caravan_globals().deposit = 5000;
    });
    slide_to(g, site_trainer);
    EXPECT_EQ(g.rt().count(kind::caravan_trainer_buy), 2);  // slots one and three
    CaravanTrainerBuy* one = nullptr;
    CaravanTrainerBuy* three = nullptr;
    g.rt().each(kind::caravan_trainer_buy, [&](Entity& e) {
        // Only two buttons exist, for slots one and three, so whichever is not at pos 1 belongs to
        // slot three.
        auto& b = static_cast<CaravanTrainerBuy&>(e);
        (b.pos == 1 ? one : three) = &b;
    });
    ASSERT_TRUE(one && three);
    // The button sells the next level, so the listed price is that of level 10 while the hero
    // stands at 9.
    const double listed = progression::get_ability_effect(1, 10, 3, {}).number();
    // Royal discount at level 3 takes 7 percent, with the discount rounded up: a listed 150 would
    // lose 10.5, taken as 11, and cost 139.
    EXPECT_EQ(one->price, discount_price(listed, 7));
    const double three_before = three->price;
    const double funds = caravan_globals().jewels + caravan_globals().deposit;
    const double paid = one->price;
    const View& v = g.rt().view();
    // Buttons keep room coordinates and the view has moved to the trainer's band, so the view's
    // origin is subtracted to get a point to tap.
    tap(g, one->x - v.x, one->y - v.y);
    EXPECT_EQ(progression_globals().ability_level_one, 10);
    // The sum is compared because a price above the 999 in the pocket would be split between
    // pocket and deposit.
    EXPECT_EQ(caravan_globals().jewels + caravan_globals().deposit, funds - paid);
    EXPECT_TRUE(one->mastered());
    EXPECT_EQ(one->image_index, 1);
    EXPECT_TRUE(achievement_earned(29));
    const double after = caravan_globals().jewels;
    tap(g, one->x - v.x, one->y - v.y);  // MASTER ignores taps
    EXPECT_EQ(caravan_globals().jewels, after);
    // A level of the royal discount lowers every trainer price at once, its own included.
    tap(g, three->x - v.x, three->y - v.y);
    EXPECT_EQ(progression_globals().ability_level_three, 4);
    // The button now offers level 5 of the discount, and at level 4 the reduction is 8 percent, so
    // it must be below the listed price.
    EXPECT_LT(three->price, progression::get_ability_effect(2, 5, 3, {}).number());
    EXPECT_NE(three->price, three_before);
}

TEST(CaravanHelpButton, OpensThePageOfTheSiteAndLocksInputUntilClosed) {
    Game g;
    enter_caravan(g);
    slide_to(g, site_bank);
    auto* help = static_cast<CaravanHelp*>(g.rt().first(kind::caravan_help));
    tap(g, 560, 60);
    EXPECT_EQ(help->show_help, 1);
    EXPECT_EQ(help->help_text, help_page_text(site_bank));
    EXPECT_EQ(frame_globals().control, 0);
    // An open page holds control at 0, so the arrow must do nothing. The help button itself still
    // answers, or the page could not be closed by the second tap.
    tap_left(g);
    g.step(12);
    EXPECT_EQ(the_caravan()->caravan_pos, site_bank);
    tap(g, 560, 60);
    EXPECT_EQ(help->show_help, 0);
    EXPECT_EQ(frame_globals().control, 1);
    slide_to(g, site_jeweler);
    // The button's right edge lies at or left of the view's edge, so at the jeweler there is
    // nothing of it to see.
    EXPECT_LE(help->screen_x() + CaravanHelp::half, 0);  // wholly out of view
}

TEST(CaravanHelpButton, TheBackKeyClosesAnOpenPageAndLeavesForTheMapAtOnce) {
    Game g;
    enter_caravan(g);
    auto* help = static_cast<CaravanHelp*>(g.rt().first(kind::caravan_help));
    tap(g, 560, 60);
    ASSERT_EQ(help->show_help, 1);
    EXPECT_EQ(help->help_text, help_page_text(site_merchant));
    g.script(std::to_string(g.frame()) + " key AC Back\n");
    // One key press does both things: the page is closed on this very frame and the way to the map
    // has begun, with no second press.
    g.step(1);
    EXPECT_EQ(help->show_help, 0);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map; }, 200));
}

TEST(Trainer, AHeroWithOnlySlotOneSeesOnePayButtonAndATapTheFundsDoNotCoverIsRefused) {
    Game g;
    enter_caravan(g, [] {
        ProgressionGlobals& p = progression_globals();
        p.ability_slot_one = 1;
        p.ability_slot_two = 0;
        p.ability_slot_three = 0;
        p.ability_level_one = 1;
        caravan_globals().jewels = 1;
        caravan_globals().deposit = 0;
    });
    slide_to(g, site_trainer);
    ASSERT_EQ(g.rt().count(kind::caravan_trainer_buy), 1);
    auto* b = static_cast<CaravanTrainerBuy*>(g.rt().first(kind::caravan_trainer_buy));
    // Frame 1 here means the funds fall short; a mastered ability shows the same frame, so the
    // frame alone does not tell the two apart.
    EXPECT_EQ(b->image_index, 1);
    const View& v = g.rt().view();
    tap(g, b->x - v.x, b->y - v.y);
    EXPECT_EQ(progression_globals().ability_level_one, 1);
    EXPECT_EQ(caravan_globals().jewels, 1);
}

TEST(CaravanFirstVisit, TheBoxBlocksInputUntilCloseAndShowsOncePerGame) {
    Game g;
    enter_caravan(g, {}, true);
    // The visit is marked while the box is still open, not when it is closed, so leaving without
    // pressing Close would not bring the box back.
    EXPECT_EQ(worldmap_globals().caravan_tutorial, 1);
    ASSERT_EQ(g.rt().count(kind::caravan_tutorial), 1);
    EXPECT_EQ(frame_globals().control, 0);
    tap_right(g);
    g.step(12);
    EXPECT_EQ(the_caravan()->caravan_pos, site_merchant);
    // The Close button, 144 px into the merchant's band at 0.865 of the view's height.
    g.step(2);
    // 144 + 240 = 384, the middle of a view 768 wide.
    tap(g, 144 + 240, 0.865 * g.rt().view().h);
    g.step(2);
    EXPECT_EQ(g.rt().count(kind::caravan_tutorial), 0);
    EXPECT_EQ(frame_globals().control, 1);
}

TEST(CaravanSave, AfterAPurchaseTheMapShowsTheSaveSymbolOnlyForAWriteThatReachedStorage) {
    Game g;
    enter_caravan(g, [] { caravan_globals().jewels = 500; });
    ASSERT_TRUE(pay(50));
    {
        pelg::test::StorageReports quiet;
        // Makes writes fail as on a full disk until the end of this block. The block matters: the
        // save after it has to run with storage working again.
        pelg::test::FailingWrites failing(ENOSPC, "write");
        EXPECT_FALSE(save_after_purchase());
        EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 0);
    }
    // The same call now succeeds and leaves exactly one symbol, so the failed attempt left none
    // behind to appear later.
    EXPECT_TRUE(save_after_purchase());
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 1);
}

}  // namespace
}  // namespace pelg::caravan::test

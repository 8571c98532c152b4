// Floating numbers (their flight, fading and digits) and the block-justified story text
// (its word lists and its lines).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "state/endless_globals.hpp"
#include "frame/floating_numbers.hpp"
#include "state/input_globals.hpp"
#include "frame/justified_text.hpp"
#include "frame/scene_change.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::test {
namespace {

// Keeps the pictures and texts drawn in the frame under way.
class Recorder : public gfx::Renderer {
public:
    // The string is a copy made inside draw_text, so a test can read it long after the draw call
    // has returned.
    struct Text {
        std::string text;
        double x, y;
        gfx::HAlign halign;
        gfx::VAlign valign;
        gfx::Colour colour;
        double alpha;
    };
    // Both lists keep draw order, and the tests rely on it: digits are compared left to right and
    // words in reading order by index.
    std::vector<gfx::SpriteDraw> pictures;
    std::vector<Text> texts;

    // Clearing here means that after a step the lists hold the draws of the last frame alone.
    // Tests that draw without running a frame have to call clear() themselves between cases.
    void begin_frame(gfx::Colour) override { clear(); }
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override { pictures.push_back(d); }
    // Tiled draws are dropped, so backgrounds drawn that way never turn up among the pictures.
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}
    void draw_text(const gfx::TextDraw& d) override {
        texts.push_back({std::string(d.text), d.x, d.y, d.halign, d.valign, d.colour, d.alpha});
    }
    void clear() {
        pictures.clear();
        texts.clear();
    }
};

// Stands in for the endless mode's score number and the level controller while the game
// has none of its own.
class StandInArcadePoints : public Entity {
public:
    static constexpr KindNumber kind_number = 9133;
    static constexpr const char* kind_name = "arcade_points";
    // Registered under the field name "points", so the test can read it back through get_field
    // whichever class stands behind the kind.
    double points = 0;
    void on_draw() override {}
};

// The game with input on, drawing into the recorder, in a scene with nothing in it.
class FloatingNumbers : public ::testing::Test {
protected:
    std::unique_ptr<Game> game;
    Recorder rec;
    // Steps until scene 2 has input on and no fade is left, then moves to scene 99, with one more
    // step to carry the change through. The recorder goes in last, so nothing drawn on the way
    // there is recorded.
    void SetUp() override {
        game = std::make_unique<Game>();
        ASSERT_TRUE(game->step_until(
            [&] { return game->rt().scene() == 2 && input_globals().control == 1 && !fade_exists(); }, 200));
        game->rt().goto_scene(99);
        game->step();
        gfx::set_renderer(&rec);
    }
    // The renderer is held as a bare pointer to a member of this fixture, so it has to be taken
    // back before the fixture is destroyed.
    void TearDown() override { gfx::set_renderer(nullptr); }
    // Picks the digits out of the frame by sprite name, normal or big, and keeps their draw order.
    // Other pictures of the same frame do not disturb the counts.
    std::vector<gfx::SpriteDraw> digits_drawn() const {
        std::vector<gfx::SpriteDraw> out;
        for (const auto& p : rec.pictures) {
            const std::string& n = sprites().info(p.sprite).name;
            if (n == spr_damage_digits || n == spr_damage_digits_big) out.push_back(p);
        }
        return out;
    }
    // Takes the last Damage in the runtime's order, so it is called straight after the number is
    // made. With no number at all the index would be -1, which is why callers check the result
    // before using it. The cast holds because only kind::damage is asked for.
    Damage* newest_number() {
        Entity* e = game->rt().nth(kind::damage, game->rt().count(kind::damage) - 1);
        return static_cast<Damage*>(e);
    }
};

// ---------------------------------------------------------------- floating numbers

TEST_F(FloatingNumbers, ANumberFliesUpFallsBackAndFadesWhereItStarted) {
    progression_globals().energy = 6;
    // The launch direction and speed differ from number to number, so the ranges are tried on
    // twenty of them: whole degrees from 70 to 110, and a speed from 7 up to but not including 10.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        show_damage_points(300, 600, 12, false);
        Ref<Damage> d(newest_number());
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->visible);  // hidden until its first frame is over
        EXPECT_GE(d->direction, 70);
        EXPECT_LE(d->direction, 110);
        EXPECT_EQ(d->direction, std::floor(d->direction));
        EXPECT_GE(d->speed, 7);
        EXPECT_LT(d->speed, 10);
        // y grows downwards, so an upward start has a negative vspeed and the sign is turned. It
        // must be read before the first step, while gravity has not yet slowed the number. A rise
        // of 8 gives a height of 8 * 8 / (2 * 0.5) = 64 pixels, checked below to within 9 because
        // the flight moves in whole frames.
        const double rise = -d->vspeed();

        // Up under gravity 0.5, then down; it stops in the first frame that begins with it
        // falling (or standing) within 16 pixels above its start.
        double top = 600;
        // Both halves are needed. At y 590 with vspeed -3 the number has only just left, at y 580
        // with vspeed 2 it is still too high, and at y 590 with vspeed 2 it is home.
        auto back_home = [](double y, double vspeed) { return y > 600 - 16 && vspeed >= 0; };
        // These hold the state in which the coming frame begins, because the stop is decided on
        // that and not on where the frame ends.
        double last_y = d->y, last_vspeed = d->vspeed();
        std::vector<double> alpha, yscale;
        double rest_x = 0, rest_y = 0;
        // The limit of 400 frames turns a number that never goes away into a failed check after
        // the loop instead of an endless test. The number can vanish inside a step, so d is tested
        // again before it is read.
        for (int f = 0; f < 400 && d; ++f) {
            game->step();
            if (!d) break;
            EXPECT_TRUE(d->visible);
            top = std::min(top, d->y);
            // A speed other than 0 means it is still flying. The frame just run must then have
            // begun outside the landing zone, and its end becomes the start of the next one.
            if (d->speed != 0) {
                EXPECT_FALSE(back_home(last_y, last_vspeed)) << "flew on at y " << last_y;
                last_y = d->y;
                last_vspeed = d->vspeed();
                continue;
            }
            // First frame at rest. The stop must happen before the frame's movement, so y equals
            // the last flying y, and gravity must be 0 or the number would start to fall again.
            if (alpha.empty()) {
                EXPECT_TRUE(back_home(last_y, last_vspeed));
                rest_x = d->x;
                rest_y = d->y;
                EXPECT_EQ(rest_y, last_y);
                EXPECT_EQ(d->gravity, 0);
            }
            EXPECT_EQ(d->x, rest_x);
            EXPECT_EQ(d->y, rest_y);
            alpha.push_back(d->image_alpha);
            yscale.push_back(d->image_yscale);
        }
        EXPECT_FALSE(d);
        // The flight's height is what the first rise gives under gravity 0.5.
        EXPECT_NEAR(600 - top, rise * rise / (2 * 0.5), rise + 1);
        // At rest: 10 frames fully visible, then 20 frames of flattening and fading.
        ASSERT_GE(alpha.size(), 30u);
        ASSERT_LE(alpha.size(), 31u);
        // The alpha starts at 1.5 and has already lost one step of 0.05 in the stopping frame,
        // hence 1.45 at index 0. It passes 1 at index 9 and reaches 0 at index 29. The height
        // follows from index 10: 1 there, 0.95 at 11 and 0.05 at 29. Repeated steps of 0.05 are
        // not exact in binary, so the comparison allows 1e-9.
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            EXPECT_NEAR(alpha[i], 1.45 - 0.05 * static_cast<double>(i), 1e-9);
            if (i < 10) EXPECT_EQ(yscale[i], 1) << i;
            else EXPECT_NEAR(yscale[i], std::min(1.0, 1.5 - 0.05 * static_cast<double>(i)), 1e-9) << i;
        }
    }
}

// A number object is made for every amount, even 0 or less. Whether it survives and what it draws
// is settled during the first step, so each case checks existence before the step and survival
// after it.
TEST_F(FloatingNumbers, TheAmountDecidesTheDigitsOrNothing) {
    struct Case {
        const char* name;
        double amount, energy;
        bool critical;
        std::vector<int> digits;  // empty: nothing drawn
        bool lives;               // still there a frame after it showed
    };
    const Case cases[] = {
        {"a whole amount", 25, 6, false, {2, 5}, true},
        {"three digits", 512, 6, false, {5, 1, 2}, true},
        {"one digit", 8, 6, true, {8}, true},
        {"a fraction is cut", 7.9, 6, false, {7}, true},
        {"below one shows 0", 0.4, 6, false, {0}, true},
        {"four digits draw nothing", 1000, 6, false, {}, true},
        {"nothing for 0", 0, 6, false, {}, false},
        {"nothing for less", -3, 6, false, {}, false},
        {"nothing while the hero has no health", 12, 0, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progression_globals().energy = c.energy;
        show_damage_points(300, 600, c.amount, c.critical);
        Ref<Damage> d(newest_number());
        ASSERT_TRUE(d);
        game->step();
        EXPECT_EQ(bool(d), c.lives);
        const auto drawn = digits_drawn();
        // Has to stop the test on a mismatch, because the loop below indexes the wanted digits by
        // the number drawn.
        ASSERT_EQ(drawn.size(), c.digits.size());
        if (!c.digits.empty()) {
            const SpriteInfo& info = sprites().info(drawn[0].sprite);
            EXPECT_EQ(info.name, c.critical ? spr_damage_digits_big : spr_damage_digits);
            // The width on screen is the sprite's width times its art scale, and this is the
            // distance from one digit to the next.
            const double w = info.width * info.art_scale;
            // The row is centred on the number. With a width of 20, three digits stand at x - 20,
            // x and x + 20, and two at x - 10 and x + 10.
            const double first = d->x - w * static_cast<double>(c.digits.size() - 1) / 2;  // it has flown on
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].frame, c.digits[i]);
                EXPECT_DOUBLE_EQ(drawn[i].x, first + w * static_cast<double>(i));
                EXPECT_EQ(drawn[i].y, d->y);
                EXPECT_EQ(drawn[i].tint, damage_colour);
                // The starting alpha is handed to the renderer as it is, above 1. That surplus is
                // what keeps the number fully visible for its first frames at rest.
                EXPECT_EQ(drawn[i].alpha, 1.5);
                EXPECT_EQ(drawn[i].xscale, 1);
            }
        }
        // The next case must start with no number on screen. A case that drew nothing for lack of
        // amount or health has lost its number already, so the reference is tested first.
        if (d) d->destroy();
        game->step();
        EXPECT_TRUE(digits_drawn().empty());
    }
    // The last case leaves the energy at 0, which would keep later numbers from showing.
    progression_globals().energy = 6;
}

TEST_F(FloatingNumbers, AHealIsCyanInTheNormalDigits) {
    progression_globals().energy = 6;
    show_heal_points(200, 400, 3);
    // One step brings the number out of hiding and draws it.
    game->step();
    const auto drawn = digits_drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tint, heal_colour);
    EXPECT_EQ(heal_colour, gfx::make_colour_rgb(0, 255, 255));
    EXPECT_EQ(sprites().info(drawn[0].sprite).name, spr_damage_digits);
}

TEST_F(FloatingNumbers, EndlessScoresAreMultipliedRoundedAndOnlyInTheEndlessScene) {
    if (kind_number("arcade_points") == no_kind)
        register_kind<StandInArcadePoints, Entity>({.fields = {field("points", &StandInArcadePoints::points)}});
    const KindNumber points_kind = kind_number("arcade_points");
    ASSERT_NE(points_kind, no_kind) << "the stand-in's number is taken";
    ASSERT_NE(kind_number("controller"), no_kind);  // the level controller holds the multiplier

    endless_globals().arcade_difficulty = 3;
    // The same call makes a number once the scene is 3, so the count of 0 here comes from the
    // scene alone.
    show_arcade_points(100, 300, 50);
    EXPECT_EQ(game->rt().count(points_kind), 0);  // outside the endless scene: nothing

    game->rt().goto_scene(3);
    game->step();
    ASSERT_EQ(game->rt().scene(), 3);
    // The cases make their own controller, or none.
    game->rt().each(kind_number("controller"), [](Entity& e) { e.destroy(); });
    // The first cases expect a multiplier of 1, so the scene's own controller must be gone before
    // they run.
    game->step();
    struct Case {
        double points, difficulty, multiplier;  // multiplier 0: no controller
        double want;
    };
    // The wanted values fit points * (1 + 0.1 * (difficulty - 1)) * multiplier, rounded. For 50 at
    // difficulty 3 with multiplier 2 that is 50 * 1.2 * 2 = 120, and for 7 at 4 with 3 it is 7 *
    // 1.3 * 3 = 27.3, so 27.
    const Case cases[] = {
        {100, 1, 0, 100},                                                   // no controller counts as 1
        {100, 3, 0, 120}, {250, 5, 0, 350}, {50, 3, 2, 120}, {5, 2, 0, 6},  // 5.5 rounds up
        {7, 4, 3, 27},                                                      // 27.3
        {0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " at " << c.difficulty << " x" << c.multiplier);
        endless_globals().arcade_difficulty = c.difficulty;
        Entity* controller = nullptr;
        if (c.multiplier > 0) {
            controller = game->rt().create(kind_number("controller"), 0, 0);
            ASSERT_NE(controller, nullptr);
            controller->set_field("arcade_multiplier", Value(c.multiplier));
        }
        EXPECT_EQ(arcade_points_value(c.points), c.want);
        // Numbers of earlier cases may still be there, so the count is compared with the one
        // before the call. The old count is also the index of the new number. A score of 0 makes a
        // number too.
        const int before = game->rt().count(points_kind);
        show_arcade_points(100, 300, c.points);
        ASSERT_EQ(game->rt().count(points_kind), before + 1);
        Entity* made = game->rt().nth(points_kind, before);
        EXPECT_EQ(made->x, 100);
        EXPECT_EQ(made->y, 300);
        EXPECT_EQ(made->get_field("points")->number(), c.want);
        // A controller left behind would multiply the next case, which may expect none.
        if (controller) controller->destroy();
        game->step();
    }
}

TEST_F(FloatingNumbers, AScoreNumberCountsItsValueOnceAndShowsItsDigitsCentredInYellow) {
    struct Case {
        double value, energy;
        std::vector<int> digits;  // drawn, left to right; none for a value not shown
        // Checked for each digit drawn, so it has no effect in the cases that draw none. The big
        // digits begin at 1000; 999 still uses the normal ones.
        bool big;
    };
    const Case cases[] = {
        {12345, 6, {1, 2, 3, 4, 5}, true},
        {1000, 6, {1, 0, 0, 0}, true},
        {999, 6, {9, 9, 9}, false},
        {7, 6, {7}, false},
        {123456, 6, {}, true},
        {0, 6, {}, false},
        {240, 0, {}, false},  // the hero is down: counted for his card, not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        progression_globals().energy = c.energy;
        // Starting from 100 rather than 0 shows that the value is added and does not replace the
        // total: 12345 must give 12445.
        endless_globals().points = 100;
        auto* n = game->rt().create<ArcadePoints>(300, 600);
        ASSERT_NE(n, nullptr);
        // Set after creation, so the value can only be counted during the step. Counting at
        // creation would add 0.
        n->points = c.value;
        EXPECT_FALSE(n->visible);  // hidden until its timer, a frame after it was made
        game->step();
        // Holds for the cases that show nothing as well: 240 with no energy still brings the total
        // to 340.
        EXPECT_EQ(endless_globals().points, 100 + c.value);
        const auto drawn = digits_drawn();
        ASSERT_EQ(drawn.size(), c.digits.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].frame, c.digits[i]);
            EXPECT_EQ(drawn[i].tint, ArcadePoints::colour);
            EXPECT_EQ(sprites().info(drawn[i].sprite).name, c.big ? spr_damage_digits_big : spr_damage_digits);
        }
        // front() and back() are undefined on an empty vector, and several cases draw no digit.
        if (!drawn.empty()) {
            // Centred on its place: the middle digit (or the middle of the two middle ones) on x.
            const double mid = (drawn.front().x + drawn.back().x) / 2;
            EXPECT_NEAR(mid, n->x, 1e-9);
        }
        game->step(20);  // risen and faded: gone, and counted only once
        EXPECT_EQ(game->rt().count(kind::arcade_points), 0);
        EXPECT_EQ(endless_globals().points, 100 + c.value);
    }
    progression_globals().energy = 6;
}

// ---------------------------------------------------------------- justified text

std::string entries_of(const JustifyWordList& list) {
    // The brackets make spaces that stay inside a word visible, as in "[two ][spaces][#]".
    std::string out;
    for (const auto& w : list) out += "[" + w.text + "]";
    return out;
}

TEST(JustifiedText, AWordListCutsAtSpacesAndBreaksAndMeasuresEachWord) {
    struct Case {
        const char* text;
        const char* want;
    };
    // Every list ends in a break, even that of an empty text, so the layout can always close its
    // last paragraph.
    const Case cases[] = {
        {"Hello world#Bye", "[Hello][world][#][Bye][#]"},
        {" lead", "[#][lead][#]"},    // a leading space: an extra break
        {"a##b", "[a][#][#][b][#]"},  // two "#" in a row: an extra break
        {"one\r\ntwo", "[one][#][two][#]"},
        {"two  spaces", "[two ][spaces][#]"},  // a space before a space stays in the word
        {"end ", "[end ][#]"},
        {"x # y", "[x][#][y][#]"},
        {"Königin Élise", "[Königin][Élise][#]"},
        {"", "[#]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JustifyWordList list = justify_create_word_list(c.text);
        EXPECT_EQ(entries_of(list), c.want);
        // Must stop the case here, since back() on an empty list is undefined.
        ASSERT_FALSE(list.empty());
        EXPECT_TRUE(list.back().is_break());
        for (const auto& w : list) {
            if (w.text == "#") EXPECT_EQ(w.width, 0);
            else EXPECT_EQ(w.width, gfx::string_width(w.text)) << w.text;  // the game's font
        }
    }
    // Comparing with string_width alone would also pass if both gave 0, so one known word must
    // have a real width.
    EXPECT_GT(justify_create_word_list("Pelgarune").front().width, 50);
}

// Words of given widths, so the layout does not hang on the font.
JustifyWordList words(std::initializer_list<std::pair<const char*, double>> list) {
    JustifyWordList out;
    // The text is a plain pointer, so it is wrapped in a string_view to compare characters instead
    // of addresses. A break gets width 0 whatever the table says, as in the lists made from real
    // text.
    for (const auto& [text, width] : list) out.push_back(JustifyWord{text, std::string_view(text) == "#" ? 0 : width});
    return out;
}

struct Placed {
    std::string text;
    double x, y;
    // Positions are compared exactly, without tolerance, so the wanted values must be the very
    // numbers the layout works out.
    friend bool operator==(const Placed&, const Placed&) = default;
    // GoogleTest finds this by its name and prints readable positions when a comparison fails.
    friend void PrintTo(const Placed& p, std::ostream* os) { *os << p.text << "@(" << p.x << "," << p.y << ")"; }
};

std::string describe(const std::vector<Placed>& v) {
    std::ostringstream o;
    for (const auto& p : v) o << p.text << "@(" << p.x << "," << p.y << ") ";
    return o.str();
}

class Justify : public ::testing::Test {
protected:
    Recorder rec;
    // These tests run without a Game, so alignment and other drawing state is reset here and again
    // afterwards. Otherwise one test's settings would reach the next.
    void SetUp() override {
        gfx::draw_reset();
        gfx::set_renderer(&rec);
    }
    void TearDown() override {
        gfx::set_renderer(nullptr);
        gfx::draw_reset();
    }
    std::vector<Placed> placed() const {
        std::vector<Placed> out;
        for (const auto& t : rec.texts) out.push_back({t.text, t.x, t.y});
        return out;
    }
};

TEST_F(Justify, LinesAreSpreadToBothEdgesAndParagraphsEndLeftAligned) {
    // Between x 0 and 100, from y 0: indent 10, word gap 4, line height 20.
    struct Case {
        const char* name;
        JustifyWordList list;
        std::vector<Placed> want;
    };
    // A line closes when the next word no longer fits, and the free space is shared between its
    // gaps. In the second case a, b and c need 10 + 30 + 4 + 30 + 4 + 30 = 108, so the line closes
    // after b; 100 - 10 - 60 leaves 30 for the one gap and b goes to 70. In the wide-word case the
    // free space is 100 - 10 - 170 = -80, which pulls b back from 160 to 80. A line of one word
    // has no gap to share among.
    const std::vector<Case> cases = {
        {"a paragraph on one line is set left without the indent",
         words({{"a", 20}, {"b", 30}, {"#", 0}}),
         {{"a", 0, 0}, {"b", 24, 0}}},
        {"a full line: the indent, then spread with the last word flush right",
         words({{"a", 30}, {"b", 30}, {"c", 30}, {"d", 20}, {"#", 0}}),
         {{"a", 10, 0}, {"b", 70, 0}, {"c", 0, 20}, {"d", 34, 20}}},
        {"the spread is taken to whole pixels",
         words({{"a", 25}, {"b", 25}, {"c", 25}, {"d", 40}, {"#", 0}}),
         {{"a", 10, 0}, {"b", 43, 0}, {"c", 75, 0}, {"d", 0, 20}}},  // b at 42.5
        {"later lines of a paragraph have no indent",
         words({{"a", 40}, {"b", 40}, {"c", 40}, {"d", 40}, {"e", 40}, {"#", 0}}),
         {{"a", 10, 0}, {"b", 60, 0}, {"c", 0, 20}, {"d", 60, 20}, {"e", 0, 40}}},
        {"two breaks in a row add twice the word gap",
         words({{"a", 10}, {"#", 0}, {"#", 0}, {"b", 10}, {"#", 0}}),
         {{"a", 0, 0}, {"b", 0, 28}}},
        {"a paragraph's next starts a word gap lower with the indent again",
         words({{"a", 10}, {"#", 0}, {"b", 50}, {"c", 50}, {"d", 10}, {"#", 0}}),
         {{"a", 0, 0}, {"b", 10, 24}, {"c", 0, 44}, {"d", 54, 44}}},
        {"a word wider than the line is taken in, and the next one closes the line over it",
         words({{"w", 150}, {"b", 20}, {"c", 20}, {"#", 0}}),
         {{"w", 10, 0}, {"b", 80, 0}, {"c", 0, 20}}},
        {"a full line of one word stands at the line's start",
         words({{"a", 60}, {"b", 60}, {"#", 0}}),
         {{"a", 10, 0}, {"b", 0, 20}}},
        {"nothing but a break draws nothing", words({{"#", 0}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame begins here, so the words of the previous case would otherwise still be in the
        // list.
        rec.clear();
        justify_draw_text(c.list, 0, 100, 0, gfx::c_yellow, 10, 4, 20);
        EXPECT_EQ(placed(), c.want) << describe(placed());
        for (const auto& t : rec.texts) {
            EXPECT_EQ(t.halign, gfx::HAlign::left);
            EXPECT_EQ(t.valign, gfx::VAlign::top);
            EXPECT_EQ(t.colour, gfx::c_yellow);
            EXPECT_EQ(t.alpha, 1);
        }
        // The words are drawn with top alignment, but the call leaves middle and left set, and
        // that is what later drawing starts from.
        EXPECT_EQ(gfx::draw_get_valign(), gfx::VAlign::middle);
        EXPECT_EQ(gfx::draw_get_halign(), gfx::HAlign::left);
    }
}

TEST_F(Justify, TheShortFormsTakeTheDefaultsAndWrongArgumentCountsDrawTheErrorText) {
    // Two lines of one paragraph: indent 50, word gap 4, line height "1j" + 5.
    const double line = gfx::string_height("1j") + 5;
    const JustifyWordList list = words({{"a", 20}, {"b", 20}, {"c", 30}, {"#", 0}});
    // With c the line would need 50 + 20 + 4 + 20 + 4 + 30 = 128, so it closes after b. The free
    // 100 - 50 - 40 = 10 becomes the gap, which puts b at 80 and its right edge at 100.
    const std::vector<Placed> want = {{"a", 50, 200}, {"b", 80, 200}, {"c", 0, 200 + line}};
    justify_draw_text(list, 0, 100, 200);
    EXPECT_EQ(placed(), want) << describe(placed());
    EXPECT_EQ(rec.texts[0].colour, gfx::c_white);

    rec.clear();
    justify_draw_text(list, 0, 100, 200, gfx::c_red);
    EXPECT_EQ(placed(), want);
    EXPECT_EQ(rec.texts[0].colour, gfx::c_red);

    rec.clear();  // negative values keep their defaults
    justify_draw_text(list, 0, 100, 200, gfx::c_white, -1, -1, -1);
    EXPECT_EQ(placed(), want);

    rec.clear();  // the loose form with the intro's values: indent 0, word gap 8
    // The loose form takes all its values as doubles, the colour too, in the order of the typed
    // call. An indent of 0 is used as given; only the negative line height falls back to its
    // default. With a gap of 8 the words end at 86, so they fit on one line and are not spread.
    const double intro[] = {0, 100, 200, static_cast<double>(gfx::c_white), 0, 8, -1};
    justify_draw_text(list, std::span<const double>(intro));
    const std::vector<Placed> intro_want = {{"a", 0, 200}, {"b", 28, 200}, {"c", 56, 200}};  // one line now
    EXPECT_EQ(placed(), intro_want) << describe(placed());

    // The word list counts as an argument, so the span passed on holds one value fewer: 2, 5, 0
    // and 8. The accepted counts used above are 4, 5 and 8.
    for (std::size_t count : {3u, 6u, 1u, 9u}) {  // arguments with the word list
        SCOPED_TRACE(count);
        rec.clear();
        const double args[] = {40, 100, 300, 0, 0, 0, 0, 0};
        justify_draw_text(list, std::span<const double>(args, count - 1));
        // The error text replaces the words entirely; nothing of the list is drawn beside it.
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_EQ(rec.texts[0].text, justify_error_text);
        // The error text takes its place from the first and third values. With fewer than four
        // arguments the third is not there, so no position is checked.
        if (count >= 4) {
            EXPECT_EQ(rec.texts[0].x, 40);
            EXPECT_EQ(rec.texts[0].y, 300);
        }
    }
}

}  // namespace
}  // namespace pelg::test

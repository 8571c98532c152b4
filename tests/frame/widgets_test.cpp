// The message box, the message line and the text button, met the way a player meets
// them: the game booted headless, lines queued from handlers, taps fed at frame numbers,
// and what the widgets draw caught by a recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/message_line.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/text_button.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/atlas.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/platform.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"

namespace pelg::test {
namespace {

// ---------------------------------------------------------------- fixtures

// Keeps what the widgets draw in the frame under way.
class Recorder : public gfx::Renderer {
public:
    struct Text {
        std::string text;
        double x, y, wrap;
        gfx::HAlign halign;
        gfx::VAlign valign;
        gfx::Colour colour;
        double alpha;
    };
    std::vector<gfx::SpriteDraw> pictures;
    std::vector<Text> texts;

    void begin_frame(gfx::Colour) override {
        pictures.clear();
        texts.clear();
    }
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override { pictures.push_back(d); }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}
    void draw_text(const gfx::TextDraw& d) override {
        texts.push_back({std::string(d.text), d.x, d.y, d.wrap, d.halign, d.valign, d.colour, d.alpha});
    }
    std::vector<gfx::SpriteDraw> pictures_of(std::string_view name) const {
        std::vector<gfx::SpriteDraw> out;
        for (const auto& p : pictures)
            if (sprites().info(p.sprite).name == name) out.push_back(p);
        return out;
    }
    const Text* text_at(double x, double y) const {
        for (const auto& t : texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
};

// Runs a function in its step once, as a handler of the game would, then goes.
class StepCall : public Entity {
public:
    static constexpr KindNumber kind_number = 9130;
    static constexpr const char* kind_name = "widgets_test_step_call";
    std::function<void()> call;
    void on_step() override {
        if (call) std::exchange(call, nullptr)();
        destroy();
    }
};

// A screen that takes captions through the mixin.
class CaptionTarget : public Entity, public ButtonTarget {
public:
    static constexpr KindNumber kind_number = 9131;
    static constexpr const char* kind_name = "widgets_test_caption_target";
    std::vector<std::string> seen;  // button_text as user event 10 found it
    void on_user(int n) override {
        if (n == 10) seen.push_back(button_text);
    }
};

// A screen that takes captions through its field table only.
class FieldTarget : public Entity {
public:
    static constexpr KindNumber kind_number = 9132;
    static constexpr const char* kind_name = "widgets_test_field_target";
    std::string button_text;
    std::vector<std::string> seen;
    void on_user(int n) override {
        if (n == 10) seen.push_back(button_text);
    }
};

// Stands in for the hero while the game has none of its own.
class StandInHero : public Entity {
public:
    static constexpr KindNumber kind_number = kind::player;
    static constexpr const char* kind_name = "player";
    void on_draw() override {}
};

const bool registered =
    register_kind<StepCall, Entity>() && register_kind<CaptionTarget, Entity>() &&
    register_kind<FieldTarget, Entity>({.fields = {field("button_text", &FieldTarget::button_text)}});

Entity* make_hero(double x, double y) {
    if (!kinds().find(kind::player)) register_kind<StandInHero, Entity>();
    Entity* hero = rt().create(kind::player, x, y);
    // The tests move him by hand: a real hero stands still instead of walking his step.
    if (hero) hero->set_field("move_speed", Value(0.0));
    return hero;
}

// One run of a line on show: its text, its colour and for how many frames it showed.
struct Shown {
    std::string text;
    gfx::Colour colour = gfx::c_white;
    int frames = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* os) {
        *os << "[" << s.text << " " << std::hex << s.colour << std::dec << " x" << s.frames << "]";
    }
};

std::string describe(const std::vector<Shown>& log) {
    std::ostringstream o;
    for (const Shown& s : log)
        o << "[" << s.text << " " << std::hex << s.colour << std::dec << " x" << s.frames << "] ";
    return o.str();
}

constexpr gfx::Colour green = 65280, red = 255, yellow = 65535;

// A scene with nothing in it, so that only the widgets under test draw and take touches.
constexpr int quiet_scene = 99;

// The game in the main menu with input on, drawing into the recorder, saving into a
// folder of its own.
class Widgets : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Game> game;
    Recorder rec;

    void SetUp() override {
        ASSERT_TRUE(registered) << "a test kind's number is taken";
        declare_quiet_scene(quiet_scene, "widgets_test");  // declared, so that a scene change may ask for it
        Options o;
        o.data_dir = dir.path();
        game = std::make_unique<Game>(o);
        ASSERT_TRUE(game->step_until(
            [&] { return game->rt().scene() == 2 && input_globals().control == 1 && !fade_exists(); }, 200));
        goto_scene(quiet_scene);
        reset_restart_hooks();
        gfx::set_renderer(&rec);
    }
    void TearDown() override {
        gfx::set_renderer(nullptr);
        reset_restart_hooks();
    }

    // Runs `f` in the step of the next frame.
    void in_step(std::function<void()> f) {
        auto* c = game->rt().create<StepCall>(0, 0);
        c->call = std::move(f);
        game->step();
    }
    void goto_scene(int scene) {
        game->rt().goto_scene(scene);
        game->step();
        ASSERT_EQ(game->rt().scene(), scene);
    }
    MessageLine* bar() { return static_cast<MessageLine*>(game->rt().first(kind::message_line)); }

    // Adds this frame's line on show to a log of runs.
    void note_line(std::vector<Shown>& log) {
        const Recorder::Text* t = rec.text_at(40, 162);
        Shown now{t ? t->text : "", t ? t->colour : gfx::c_white, 1};
        if (!log.empty() && log.back().text == now.text && log.back().colour == now.colour) ++log.back().frames;
        else log.push_back(now);
    }
    // The lines the bar shows over `frames` frames, `events` run in the steps of the
    // frames they name (frame 0 is the first one); the run of nothing at the end is left out.
    std::vector<Shown> watch_line(int frames, const std::vector<std::pair<int, std::function<void()>>>& events) {
        std::vector<Shown> log;
        for (int f = 0; f < frames; ++f) {
            std::vector<std::function<void()>> now;
            for (const auto& [at, e] : events)
                if (at == f) now.push_back(e);
            in_step([&] {
                for (auto& e : now) e();
            });
            note_line(log);
        }
        if (!log.empty() && log.back().text.empty()) log.pop_back();
        return log;
    }

    // Touches at the next frame, and the frame run.
    void touch(const char* what, double x, double y) {
        std::ostringstream s;
        s << game->frame() << " " << what << " 0 " << x << " " << y << "\n";
        game->script(s.str());
        game->step();
    }
    void tap(double x, double y) {
        touch("press", x, y);
        touch("release", x, y);
    }
    TextButton* make_button(double x, double y, double width, int action, double param, double top = 0,
                            double fade = 0) {
        auto* b = game->rt().create<TextButton>(x, y);
        b->width = width;
        b->text = "Continue";
        b->action = action;
        b->action_param = param;
        b->top_layer = top;
        b->fade = fade;
        game->step();  // the touch area takes the width
        return b;
    }
    std::size_t accept_sounds() const {
        std::size_t n = 0;
        for (const auto& r : mixer().log()) n += r.name == "sfx_menu_accept" && r.priority == 0.5;
        return n;
    }
    std::size_t haptic_ones() const {
        std::size_t n = 0;
        for (const auto& h : platform_services().haptics->played()) n += h.effect == 1;
        return n;
    }
};

// ---------------------------------------------------------------- the message line

TEST_F(Widgets, TheLineShowsItsLinesInOrderAndThenGoes) {
    const auto log = watch_line(400, {{0, [] {
                                           show_line("The forest is quiet.");
                                           show_line("Quest solved!", green);
                                           show_line("Quest failed!", red);
                                       }}});
    const std::vector<Shown> want = {
        {"The forest is quiet.", gfx::c_white, 120}, {"Quest solved!", green, 90}, {"Quest failed!", red, 90}};
    EXPECT_EQ(log, want) << describe(log);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(Widgets, TheLineRefusesWhatItHoldsUntilItIsGone) {
    // A waiting line and a line already shown are both refused; once the bar is gone the
    // same text opens a new one.
    const auto log = watch_line(500, {{0,
                                       [] {
                                           show_line("One");
                                           show_line("Two");
                                       }},
                                      {10,
                                       [] {
                                           show_line("Two");
                                           show_line("One", red);
                                       }},
                                      {130, [] { show_line("One"); }},
                                      {250, [] { show_line("One"); }}});
    const std::vector<Shown> want = {
        {"One", gfx::c_white, 120}, {"Two", gfx::c_white, 90}, {"", gfx::c_white, 40}, {"One", gfx::c_white, 120}};
    EXPECT_EQ(log, want) << describe(log);
}

TEST_F(Widgets, TheTwentyFirstLineIsDroppedAndTheBarGoesAfterTheTwentieth) {
    const auto log = watch_line(2100, {{0, [] {
                                            for (int i = 0; i < 21; ++i) show_line("Line " + std::to_string(i));
                                        }}});
    ASSERT_EQ(log.size(), 20u) << describe(log);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(log[static_cast<std::size_t>(i)].text, "Line " + std::to_string(i));
        EXPECT_EQ(log[static_cast<std::size_t>(i)].frames, i == 0 ? 120 : 90);
    }
    EXPECT_EQ(bar(), nullptr);
}

// Ability tips: a `first` line. The skill button takes its tip down by setting the bar's
// timer 0 to 1 (or through skip_shown_line).
TEST_F(Widgets, AnAbilityTipShowsInItsTurnAndHoldsUntilTakenDown) {
    const auto skip_by_timer = [] { rt().first(kind::message_line)->set_timer(0, 1); };
    const auto tip = [] { show_line("Tap an enemy to cast.", yellow, true); };
    const auto three = [] {
        show_line("A");
        show_line("B");
        show_line("C");
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::function<void()>>> events;
        std::vector<Shown> want;
    };
    const std::vector<Case> cases = {
        {"with no bar the tip shows at once, and the next line follows one frame after the skip",
         {{0, tip}, {10, [] { show_line("A"); }}, {600, skip_by_timer}},
         {{"Tap an enemy to cast.", yellow, 601}, {"A", gfx::c_white, 90}}},
        {"on the first slot the tip takes the slot on show at once",
         {{0,
           [] {
               show_line("A");
               show_line("B");
           }},
          {30, tip},
          {300, skip_shown_line}},
         {{"A", gfx::c_white, 30}, {"Tap an enemy to cast.", yellow, 271}, {"B", gfx::c_white, 90}}},
        // The mended fault: the tip used to go into the first slot, never to be shown, while
        // the line on show stood frozen for 100000 frames.
        {"past the first slot the tip waits for its turn, then holds",
         {{0, three}, {150, tip}, {700, skip_by_timer}},
         {{"A", gfx::c_white, 120},
          {"B", gfx::c_white, 90},
          {"C", gfx::c_white, 90},
          {"Tap an enemy to cast.", yellow, 401}}},
        {"a tip taken down before its turn shows for the usual time",
         {{0, three}, {150, tip}, {160, skip_by_timer}},
         {{"A", gfx::c_white, 120},
          {"B", gfx::c_white, 41},
          {"C", gfx::c_white, 90},
          {"Tap an enemy to cast.", yellow, 90}}},
        {"taken down in the very frame the line on show would end anyway",
         {{0, three}, {150, tip}, {209, skip_shown_line}},
         {{"A", gfx::c_white, 120},
          {"B", gfx::c_white, 90},
          {"C", gfx::c_white, 90},
          {"Tap an enemy to cast.", yellow, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log = watch_line(1200, c.events);
        EXPECT_EQ(log, c.want) << describe(log);
        EXPECT_EQ(bar(), nullptr);
    }
}

TEST_F(Widgets, ALongLineWaitsScrollsOneLetterEveryFourFramesAndHolds) {
    // Built until it is 2000 pixels wide in the game's font; the queue's next line follows.
    std::string line;
    for (int i = 0; gfx::string_width(line) <= 2000; ++i) line += "word" + std::to_string(i) + " ";
    const std::size_t length = line.size();
    in_step([&] {
        show_line(line);
        show_line("Next");
    });
    ASSERT_NE(bar(), nullptr);
    const double shown_chars = bar()->text_end;
    EXPECT_EQ(bar()->max_scroll, static_cast<double>(length) - shown_chars);

    // The visible window is just over 660 pixels: one letter less would fit.
    const Recorder::Text* first = rec.text_at(40, 162);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, line.substr(0, static_cast<std::size_t>(shown_chars)));
    EXPECT_GT(gfx::string_width(first->text), 660);
    EXPECT_LE(gfx::string_width(first->text.substr(0, first->text.size() - 1)), 660);

    // Frame by frame: where the visible part starts.
    std::vector<std::size_t> starts{0};
    int frames = 1;
    for (; frames < 5000; ++frames) {
        game->step();
        const Recorder::Text* t = rec.text_at(40, 162);
        ASSERT_NE(t, nullptr);
        if (t->text == "Next") break;
        const std::size_t at = line.find(t->text);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(t->text.size(), static_cast<std::size_t>(shown_chars));
        starts.push_back(at);
    }
    const std::size_t steps = length - static_cast<std::size_t>(shown_chars);
    EXPECT_EQ(frames, static_cast<int>(60 + 4 * steps + 45));
    for (std::size_t f = 0; f < starts.size(); ++f) {
        const std::size_t want = f < 60 ? 0 : std::min(steps, (f - 60) / 4 + 1);
        ASSERT_EQ(starts[f], want) << "frame " << f;
    }
}

TEST_F(Widgets, TheBarAndTheBoxGiveWayToTheHero) {
    in_step([] { show_line("Hello"); });
    Entity* hero = make_hero(384, 200);
    ASSERT_NE(hero, nullptr);
    std::vector<double> alpha;
    for (int i = 0; i < 10; ++i) {
        game->step();
        alpha.push_back(bar()->image_alpha);
    }
    EXPECT_NEAR(alpha[0], 0.9, 1e-9);
    EXPECT_NEAR(alpha[7], 0.2, 1e-9);  // not below 0.2
    EXPECT_NEAR(alpha[9], 0.2, 1e-9);
    hero->y = 600;
    game->step(2);
    EXPECT_NEAR(bar()->image_alpha, 0.6, 1e-9);
    game->step(5);
    EXPECT_EQ(bar()->image_alpha, 1);

    // The box fades only in the tutorial level, while the hero is below its top edge.
    auto* box = game->rt().create<MessageBox>(160, 400);
    game->step(3);
    EXPECT_EQ(box->image_alpha, 1);
    goto_scene(scene::level_tutorial);
    // The level's own start board brought a hero; this test places its own.
    game->rt().each(kind::player, [](Entity& e) { e.destroy(); });
    box = game->rt().create<MessageBox>(160, 400);
    hero = make_hero(384, 700);
    game->step(20);
    EXPECT_NEAR(box->image_alpha, 0.4, 1e-9);
    hero->y = 300;
    game->step(4);
    EXPECT_NEAR(box->image_alpha, 0.6, 1e-9);
}

// ---------------------------------------------------------------- the message box

TEST_F(Widgets, TheBoxIsBuiltOfTurnedCornersEdgesAndFill) {
    constexpr int corner = 0, edge = 1, fill = 2;
    struct Piece {
        int i, j, frame;
        double angle;
    };
    struct Case {
        double width, height;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {3,
         3,
         {{0, 0, corner, 0},
          {0, 1, edge, 0},
          {0, 2, corner, 90},
          {1, 0, edge, 270},
          {1, 1, fill, 90},
          {1, 2, edge, 90},
          {2, 0, corner, 270},
          {2, 1, edge, 180},
          {2, 2, corner, 180}}},
        {1, 2, {{0, 0, corner, 0}, {0, 1, corner, 90}}},  // width 1: the left column alone
        {2, 1, {{0, 0, corner, 0}, {1, 0, corner, 270}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto* box = game->rt().create<MessageBox>(100, 200);
        box->width = c.width;
        box->height = c.height;
        game->step();
        const auto pieces = rec.pictures_of(spr_message_box);
        ASSERT_EQ(pieces.size(), c.want.size());
        for (const Piece& p : c.want) {
            bool found = false;
            for (const auto& d : pieces)
                found = found ||
                        (d.x == 100 + 64 * p.i && d.y == 200 + 64 * p.j && d.frame == p.frame && d.angle == p.angle);
            EXPECT_TRUE(found) << "piece " << p.i << "," << p.j;
        }
        box->destroy();
    }
}

TEST_F(Widgets, TheBoxAnchorsItsTextByItsAlignment) {
    struct Case {
        double halign, valign;
        bool drawn;
        double x, y;
        gfx::HAlign h;
        gfx::VAlign v;
    };
    // A box of 5 x 4 cells at (100, 200).
    const Case cases[] = {
        {0, 0, true, 108, 192, gfx::HAlign::left, gfx::VAlign::top},
        {1, 0, true, 228, 192, gfx::HAlign::center, gfx::VAlign::top},
        {0, 1, true, 108, 296, gfx::HAlign::left, gfx::VAlign::middle},
        {1, 1, true, 228, 296, gfx::HAlign::center, gfx::VAlign::middle},
        {2, 0, false, 0, 0, {}, {}},
        {0, 3, false, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halign << " " << c.valign);
        auto* box = game->rt().create<MessageBox>(100, 200);
        box->width = 5;
        box->height = 4;
        box->text = "Welcome, traveller!#Tap to go on.";
        box->text_halign = c.halign;
        box->text_valign = c.valign;
        box->image_alpha = 0.7;
        game->step();
        ASSERT_EQ(rec.texts.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const auto& t = rec.texts[0];
            EXPECT_EQ(t.text, box->text);
            EXPECT_EQ(t.x, c.x);
            EXPECT_EQ(t.y, c.y);
            EXPECT_EQ(t.halign, c.h);
            EXPECT_EQ(t.valign, c.v);
            EXPECT_EQ(t.wrap, 5 * 64 - 64);
            EXPECT_EQ(t.colour, gfx::c_white);
            EXPECT_DOUBLE_EQ(t.alpha, 0.7);
        }
        EXPECT_EQ(gfx::draw_get_halign(), gfx::HAlign::left);  // the resting state again
        EXPECT_EQ(gfx::draw_get_valign(), gfx::VAlign::middle);
        box->destroy();
    }
}

// ---------------------------------------------------------------- the text button

TEST_F(Widgets, AButtonArmsOnAPressOnItAndActsOnlyOnAReleaseOverIt) {
    auto* target = game->rt().create<CaptionTarget>(0, 0);
    // Three cells from x 200 to 488, y 452 to 548.
    auto* b = make_button(200, 500, 3, 2, target->id().value());
    Ref<TextButton> button(b);

    touch("press", 100, 500);    // elsewhere
    touch("release", 300, 500);  // over it: not armed, nothing
    EXPECT_TRUE(button);
    EXPECT_TRUE(target->seen.empty());

    touch("press", 489, 500);  // just beyond its right end
    EXPECT_EQ(button->pressed, 0);
    touch("press", 450, 500);  // the third cell
    EXPECT_EQ(button->pressed, 1);
    touch("move", 600, 700);
    touch("release", 600, 700);  // slid off: stays armed, nothing happens
    EXPECT_TRUE(button);
    EXPECT_EQ(button->pressed, 1);
    EXPECT_TRUE(target->seen.empty());

    touch("press", 100, 100);    // a press elsewhere does not disarm it
    touch("release", 210, 460);  // a later release over it acts
    EXPECT_FALSE(button);
    EXPECT_EQ(target->seen, std::vector<std::string>{"Continue"});
}

TEST_F(Widgets, ATouchAreaTakesTheWidthOneFrameAfterCreation) {
    TextButton* b = nullptr;
    Bounds at_creation;
    in_step([&] {
        b = rt().create<TextButton>(200, 500);
        b->width = 3;
        at_creation = b->bounds();
    });
    EXPECT_EQ(at_creation.left, 200);
    EXPECT_EQ(at_creation.right, 296);  // one cell
    game->step();
    const Bounds later = b->bounds();
    EXPECT_EQ(later.left, 200);
    EXPECT_EQ(later.right, 488);
    EXPECT_EQ(later.top, 452);
    EXPECT_EQ(later.bottom, 548);
}

TEST_F(Widgets, InputLockedArmsOnlyTopLayerButtonsAndAFadingButtonWaitsUntilNearlyOpaque) {
    struct Case {
        const char* name;
        double control, top_layer, fade;
        int wait;  // frames after creation before the tap
        bool acts;
    };
    const Case cases[] = {
        {"input on", 1, 0, 0, 0, true},
        {"input locked", 0, 0, 0, 0, false},
        {"input locked, top layer", 0, 1, 0, 0, true},
        {"fading in, alpha 0.5", 1, 0, 1, 50, false},
        {"fading in, alpha 0.9", 1, 0, 1, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = game->rt().create<CaptionTarget>(0, 0);
        auto* b = make_button(200, 500, 3, 2, target->id().value(), c.top_layer, c.fade);
        game->step(c.wait);
        input_globals().control = c.control;
        tap(300, 500);
        EXPECT_EQ(target->seen.size(), c.acts ? 1u : 0u);
        input_globals().control = 1;
        if (!c.acts) b->destroy();
        target->destroy();
    }
}

TEST_F(Widgets, ActionTwoHandsTheCaptionToItsTargetAndGoes) {
    const std::size_t sounds = accept_sounds(), haptics = haptic_ones();

    auto* mixin = game->rt().create<CaptionTarget>(0, 0);
    auto* by_field = game->rt().create<FieldTarget>(0, 0);
    auto* gone = game->rt().create<CaptionTarget>(0, 0);
    const double gone_id = gone->id().value();
    gone->destroy();

    struct Case {
        const char* name;
        double target;
        const std::vector<std::string>* seen;
    };
    const Case cases[] = {{"a target with the mixin", mixin->id().value(), &mixin->seen},
                          {"a target with the field in its table", by_field->id().value(), &by_field->seen},
                          {"a target that is gone", gone_id, nullptr}};
    std::size_t acted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = make_button(200, 500, 3, 2, c.target);
        b->text = std::string("Option ") + c.name;
        Ref<TextButton> button(b);
        tap(300, 500);
        ++acted;
        EXPECT_FALSE(button);  // the button removes itself in every case
        if (c.seen) {
            EXPECT_EQ(*c.seen, std::vector<std::string>{std::string("Option ") + c.name});
        }
        EXPECT_EQ(accept_sounds(), sounds + acted);  // sound and haptic play in every case
        EXPECT_EQ(haptic_ones(), haptics + acted);
    }
    EXPECT_EQ(by_field->button_text, "Option a target with the field in its table");
}

TEST_F(Widgets, ActionOneWakesEverythingAndGoesToItsScene) {
    auto* sleeper = game->rt().create<CaptionTarget>(0, 0);
    const std::size_t sounds = accept_sounds(), haptics = haptic_ones();
    make_button(200, 500, 3, 1, 11);
    game->rt().deactivate(*sleeper);
    tap(300, 500);
    EXPECT_TRUE(sleeper->active());
    EXPECT_TRUE(fade_exists());
    EXPECT_EQ(frame_globals().next_room, 11);
    EXPECT_EQ(accept_sounds(), sounds + 1);
    EXPECT_EQ(haptic_ones(), haptics + 1);
    EXPECT_TRUE(game->step_until([&] { return game->rt().scene() == 11 && !fade_exists(); }, 300));
}

TEST_F(Widgets, ActionZeroSavesAndStartsTheSceneAgain) {
    struct Case {
        const char* name;
        int scene;
        bool saved;
        int next;
        int arcade_restarts;
    };
    const Case cases[] = {
        {"a story scene saves and starts again", quiet_scene, true, quiet_scene, 0},
        {"the tower floors go back to the floor select", scene::level_tower, true, scene::tower_select, 0},
        {"the endless scene starts its run over without saving", scene::level_arcade, false, scene::level_arcade, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove(save_file_path(), ec);
        int restarts = 0;
        restart_hooks().restart_arcade = [&] { ++restarts; };
        if (game->rt().scene() != c.scene) goto_scene(c.scene);
        auto* sleeper = game->rt().create<CaptionTarget>(0, 0);
        make_button(200, 500, 3, 0, -1, 1);  // top layer, whatever the scene does with input
        game->rt().deactivate(*sleeper);
        const std::size_t sounds = accept_sounds();
        tap(300, 500);
        EXPECT_TRUE(sleeper->active());
        EXPECT_EQ(save_file_exists(), c.saved);
        EXPECT_EQ(restarts, c.arcade_restarts);
        EXPECT_TRUE(fade_exists());
        EXPECT_EQ(frame_globals().next_room, c.next);
        EXPECT_EQ(accept_sounds(), sounds + 1);
        ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == c.next && !fade_exists(); }, 300));
        // The button went with its scene; the floor select shows its own way back.
        EXPECT_EQ(game->rt().count(kind::text_button), c.next == scene::tower_select ? 1 : 0);
        reset_restart_hooks();
    }
    // A second release while the change is under way changes the scene once.
    make_button(200, 500, 3, 0, -1, 1);
    touch("press", 300, 500);
    touch("release", 300, 500);
    touch("press", 300, 500);
    touch("release", 300, 500);
    EXPECT_EQ(game->rt().count(kind::fade), 1);
}

TEST_F(Widgets, AButtonDrawsItsPiecesAndCaptionOnItsScreenOfASlidingScene) {
    game->rt().view().x = 768;  // the second screen of a sideways sliding scene
    struct Case {
        double width;
        std::vector<int> frames;
    };
    const Case cases[] = {{1, {0}}, {2, {0, 2}}, {4, {0, 1, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto* b = game->rt().create<TextButton>(768 + 40, 700);
        b->width = c.width;
        b->text = "Main Menu";
        game->step();
        const auto pieces = rec.pictures_of(spr_text_button);
        ASSERT_EQ(pieces.size(), c.frames.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].frame, c.frames[i]);
            EXPECT_EQ(pieces[i].x, 40 + 96.0 * static_cast<double>(i));
            EXPECT_EQ(pieces[i].y, 700);
        }
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_EQ(rec.texts[0].text, "Main Menu");
        EXPECT_EQ(rec.texts[0].x, 40 + 48 * c.width);
        EXPECT_EQ(rec.texts[0].y, 702);
        EXPECT_EQ(rec.texts[0].halign, gfx::HAlign::center);
        EXPECT_EQ(rec.texts[0].wrap, 92 * c.width);
        EXPECT_EQ(gfx::draw_get_halign(), gfx::HAlign::left);
        b->destroy();
    }
}

// ---------------------------------------------------------------- in the game's art

// A box, a line and a button drawn by the GL backend with the built atlas.
TEST(WidgetsPicture, ABoxALineAndAButtonInTheGameArt) {
    TempDir dir;
    Options o;
    o.data_dir = dir.path();
    Game game(o);
    gfx::WindowOptions wo;
    wo.headless = true;
    std::string error;
    auto window = gfx::Window::open(wo, &error);
    if (!window) GTEST_SKIP() << "no GL ES context here: " << error;
    auto gl = gfx::GlRenderer::create(*window, &error);
    ASSERT_TRUE(gl) << error;
    ASSERT_TRUE(gfx::load_atlas(std::string(PELG_BINARY_DIR) + "/assets/atlas/", &error)) << error;
    for (auto name : {spr_message_box, spr_message_line, spr_text_button})
        ASSERT_FALSE(sprites().info(sprites().find(name)).placeholder) << name;
    gfx::set_renderer(gl.get());
    gfx::draw_reset();
    ASSERT_TRUE(
        game.step_until([&] { return game.rt().scene() == 2 && input_globals().control == 1 && !fade_exists(); }, 200));
    game.rt().goto_scene(quiet_scene);
    game.step();

    auto* box = game.rt().create<MessageBox>(96, 320);
    box->width = 10;
    box->height = 5;
    box->text = "The Horde is coming!#Swap the tiles to lead the way through the forest.";
    box->text_halign = 1;
    box->text_valign = 1;
    show_line("Quest solved: defeat 5 enemies", green);
    auto* button = game.rt().create<TextButton>(240, 760);
    button->width = 3;
    button->text = "Continue";
    game.step(2);

    const std::string png = dir.file("widgets.png");
    ASSERT_TRUE(gfx::screen_save(png));
    std::error_code ec;
    std::filesystem::copy_file(png, "/tmp/widgets.png", std::filesystem::copy_options::overwrite_existing, ec);

    auto lum = [&](int x, int y) {
        const gfx::Rgba8 p = gl->read_screen_pixel(x, y);
        return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    };
    auto count = [&](int x1, int y1, int x2, int y2, auto is) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += is(gl->read_screen_pixel(x, y));
        return n;
    };
    auto white = [](gfx::Rgba8 p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    auto green_letter = [](gfx::Rgba8 p) { return p.g > 200 && p.r < 80 && p.b < 80; };
    // The panels stand where they are placed: something drawn over the black scene at
    // the middle of the box's fill, the bar and the button, and nothing beside them.
    EXPECT_GT(lum(96 + 64 * 2, 320 + 64 * 3), 8);
    EXPECT_GT(lum(384, 160 + 20), 8);
    EXPECT_GT(lum(240 + 20, 760 + 30), 8);
    EXPECT_LT(lum(700, 900), 8);
    // White letters in the box's middle, on the bar and on the button.
    EXPECT_GT(count(96, 320 + 64 * 2 - 40, 96 + 576, 320 + 64 * 2 + 40, white), 50);
    EXPECT_GT(count(40, 150, 500, 175, green_letter), 50);
    EXPECT_GT(count(240, 745, 240 + 288, 780, white), 30);

    gfx::set_renderer(nullptr);
    gl.reset();
    window.reset();
}

}  // namespace
}  // namespace pelg::test

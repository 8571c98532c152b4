// The desktop build's dialogs and the local game service's screen, drawn in the window over the
// game and taking its input while they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/desktop_stand_ins.hpp"
#include "platform/services/dialog_overlay.hpp"
#include "platform/services/service_screen.hpp"
#include "platform/services/services.hpp"
#include "support/harness.hpp"
#include "../runtime/runtime_fixture.hpp"

namespace pelg::test {
namespace {

using services::DialogKind;
using services::DialogOverlay;
using services::service_screen;
using services::TextEntry;
using services::UiButton;

// A bare game on the desktop stand-ins as the window build has them: dialogs wait for the player.
GameHooks windowed_hooks(const TempDir& dir) {
    GameHooks h = bare_hooks();
    // The path is copied into the hook, so the hook does not refer back to the caller's folder
    // object. The folder itself must still outlive the game that stores data in it. The game's
    // Options are ignored here, so they cannot turn the services headless.
    h.make_services = [data = dir.path()](const Options&) {
        services::DesktopOptions d;
        d.headless = false;
        d.data_dir = data;
        return services::make_desktop_services(d);
    };
    return h;
}

// Writes one script line that taps the middle of a button. Fractions are cut off: at frame 6, a
// button spanning x 100 to 201 and y 40 to 80 gives "6 tap 150 60".
std::string centre_tap(long long frame, const UiButton& b) {
    return std::to_string(frame) + " tap " + std::to_string(static_cast<int>((b.rect.x1 + b.rect.x2) / 2)) + " " +
           std::to_string(static_cast<int>((b.rect.y1 + b.rect.y2) / 2));
}

// What the game's entities saw of touches.
std::vector<std::string> touches_seen() {
    // Keeps just the touch events of the shared recorder log, so replies and keys that reach an
    // entity do not count as touches.
    return only(Recorder::log(), {"pressed", "released", "screen_pressed", "screen_released", "held"});
}

// Compares the whole logged call, arguments included, so "answer_pending yes" does not match
// "answer_pending no".
bool logged(const std::string& service, const std::string& call) {
    auto calls = platform_services().log->calls_of(service);
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Reads back what was drawn, which needs a game on the GL renderer. With another renderer the cast
// gives null and a default colour is returned.
gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

// Uses ranges instead of one exact colour, so small rounding differences pass: 40, 100, 200 counts
// as button blue, while white fails on its red part.
bool button_blue(gfx::Rgba8 p) { return p.b > 140 && p.r < 90 && p.g > 80 && p.g < 130; }

TEST(DialogOverlayTest, ATapOnAButtonAnswersAndTheGameBelowFeelsNoTouch) {
    struct Case {
        DialogKind kind;
        int button;            // tapped: 0 "OK" / "Yes", 1 "No"
        std::string answered;  // the dialog service's log line of the answer
        std::string reply;     // what the game receives
    };
    // Yes and No give the game the same kind of reply, so the service's log line is what tells the
    // two question cases apart.
    const Case cases[] = {
        {DialogKind::message, 0, "answer_pending yes", "reply_message_closed"},
        {DialogKind::yes_no, 0, "answer_pending yes", "reply_answer"},
        {DialogKind::yes_no, 1, "answer_pending no", "reply_answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered + " " + c.reply);
        // Declared before the game so that it is destroyed after it; the folder stays in place
        // while the game shuts down.
        TempDir dir;
        Game game(Options{}, windowed_hooks(dir));
        services::Dialogs& dialogs = *platform_services().dialogs;
        if (c.kind == DialogKind::message) dialogs.show_message("Store is not available.");
        else dialogs.ask_yes_no("Do you want to quit the game?");
        const double w = game.rt().view().w, h = game.rt().view().h;
        // This temporary overlay serves to work out the layout. The buttons follow from the open
        // dialog and the view size, so they match those the running game reacts to.
        const auto buttons = DialogOverlay(dialogs).buttons(w, h);
        ASSERT_EQ(buttons.size(), c.kind == DialogKind::message ? 1u : 2u);
        EXPECT_EQ(buttons[0].label, c.kind == DialogKind::message ? "OK" : "Yes");
        // An entity right under the button, which must not be pressed through the dialog.
        const UiButton& target = buttons[static_cast<std::size_t>(c.button)];
        // Placed at the exact point the later tap hits, so a touch leaking through the dialog
        // would show in the log.
        make_recorder(game.rt(), "under", (target.rect.x1 + target.rect.x2) / 2, (target.rect.y1 + target.rect.y2) / 2);

        // A tap beside the buttons and a press that slides off before its release do nothing.
        const long long f = game.frame();
        const std::string corner = std::to_string(static_cast<int>(target.rect.x1 + 4)) + " " +
                                   std::to_string(static_cast<int>(target.rect.y1 + 4));
        // The press lands 4 units inside the button and is released at 5, 5, outside it. An
        // overlay that answered on press alone would fail here. The six steps below run past the
        // last scripted frame, f + 3.
        game.script(std::to_string(f) + " tap 5 5\n" + std::to_string(f + 2) + " press 0 " + corner + "\n" +
                    std::to_string(f + 3) + " release 0 5 5\n");
        game.step(6);
        ASSERT_TRUE(dialogs.pending()) << "only a tap on a button answers";

        game.script(centre_tap(game.frame(), target));
        // The hooks leave the reply delay at its default, so the test waits for the reply within a
        // limit instead of counting on a fixed frame.
        ASSERT_TRUE(game.step_until(
            [] {
                return !only(Recorder::log(), {"reply_message_closed", "reply_answer"}).empty();
            },
            10));
        EXPECT_TRUE(logged("dialog", c.answered));
        EXPECT_EQ(only(Recorder::log(), {"reply_message_closed", "reply_answer"}),
                  std::vector<std::string>{"under:" + c.reply});
        // The log covers the case from its start, so the tap beside the buttons and the press that
        // slid off are shown to be swallowed too.
        EXPECT_TRUE(touches_seen().empty()) << testing::PrintToString(touches_seen());
        EXPECT_FALSE(dialogs.pending());

        // Closed, the game has its touches back.
        game.script(centre_tap(game.frame(), target));
        // The same tap now reaches the entity, which proves that its earlier silence came from the
        // dialog and not from a badly placed recorder.
        game.step(3);
        EXPECT_FALSE(touches_seen().empty());
    }
}

TEST(DialogOverlayTest, KeysAnswerTheDialogInsteadOfReachingTheGame) {
    TempDir dir;
    Game game(Options{}, windowed_hooks(dir));
    services::Dialogs& dialogs = *platform_services().dialogs;
    make_recorder(game.rt(), "game", 100, 100);
    dialogs.ask_yes_no("Do you want to quit the game?");
    game.script(std::to_string(game.frame()) + " key AC Back\n");
    game.step(4);
    EXPECT_TRUE(logged("dialog", "answer_pending no")) << "the back key answers a question no";
    // Both halves of the key are checked, because a key-up reaching the game after the dialog has
    // been answered would be a leak as well.
    EXPECT_TRUE(only(Recorder::log(), {"key_down_AC Back", "key_up_AC Back"}).empty());
    EXPECT_FALSE(dialogs.pending());
}

TEST(DialogOverlayTest, TheOpenDialogIsDrawnOverTheGameAndGoneOnceAnswered) {
    TempDir dir;
    Game game(Game::drawn(), windowed_hooks(dir));
    services::Dialogs& dialogs = *platform_services().dialogs;
    dialogs.show_message("No internet connection!");
    const double w = game.rt().view().w, h = game.rt().view().h;
    const UiButton ok = DialogOverlay(dialogs).buttons(w, h).at(0);
    // The dialog has to be drawn by a frame before its pixels can be read.
    game.step(2);
    // Off the label, inside the button.
    EXPECT_TRUE(button_blue(pixel(ok.rect.x1 + 6, ok.rect.y1 + 6)));
    // The panel above the button is the panel's slate, not the backdrop.
    const gfx::Rgba8 panel = pixel(ok.rect.x1 - 20, ok.rect.y1 - 8);
    // The sum of the three channels separates the panel from a darker backdrop: 30 + 40 + 50 = 120
    // passes, 10 + 10 + 10 = 30 does not.
    EXPECT_GT(panel.r + panel.g + panel.b, 60);
    game.script(centre_tap(game.frame(), ok));
    game.step(4);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(button_blue(pixel(ok.rect.x1 + 6, ok.rect.y1 + 6)));
}

TEST(DialogOverlayTest, AScriptedTextStillFeedsTheBlockingEntryHeadless) {
    TempDir dir;
    Options o;
    o.data_dir = dir.path();
    Game game(o, bare_hooks());  // the desktop stand-ins of a headless run
    // Both texts belong to frame 0 and keep their script order, so the first entry takes "forest"
    // and the second reads 12.5.
    game.script("0 text forest\n0 text 12.5\n");
    // The script is fed in by running a frame. Without this step the blocking entries would find
    // no answers and return their defaults.
    game.step(1);
    services::Dialogs& dialogs = *platform_services().dialogs;
    EXPECT_EQ(dialogs.enter_text("Enter a new level", ""), "forest");
    EXPECT_EQ(dialogs.enter_number("How many?", 3), 12.5);
    EXPECT_EQ(dialogs.enter_text("Enter a new player code [CLASS, AB02, AB03]", "0,0,0"), "0,0,0")
        << "with no answer left, the default at once";
    EXPECT_FALSE(dialogs.pending()) << "a blocking entry leaves nothing open";
}

TEST(TextEntryTest, TypingErasingAcceptingAndCancelling) {
    struct Case {
        const char* what;
        bool number;
        std::string start;
        std::vector<std::string> steps;  // "key:NAME" or typed text
        std::optional<std::string> result;
    };
    // In the number case "3" becomes "3x", which Return refuses, leaving the entry open. Backspace
    // restores "3", typing makes "35" and the second Return accepts it. In "Forêt" the two
    // erasures take "t" and then "ê", which is two bytes in UTF-8, so erasing by bytes would leave
    // a broken letter.
    const std::vector<Case> cases = {
        {"the default is kept", false, "0,0,0", {"key:Return"}, "0,0,0"},
        {"typing adds to the default", false, "AB", {"02", "key:Return"}, "AB02"},
        {"Backspace takes a whole letter", false, "", {"Forêt", "key:Backspace", "key:Backspace", "key:Return"}, "For"},
        {"control characters are left out", false, "", {"a\tb\nc", "key:Keypad Enter"}, "abc"},
        {"Escape cancels", false, "forest", {"x", "key:Escape"}, std::nullopt},
        {"a number refuses what is no number",
         true,
         "3",
         {"x", "key:Return", "key:Backspace", "5", "key:Return"},
         "35"},
        {"keys after the end change nothing", false, "a", {"key:Return", "b", "key:Escape"}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEntry e("Enter a new level", c.start, c.number);
        for (const std::string& s : c.steps) {
            // The prefix marks a key press and is cut off before the call; other steps are typed
            // while the entry is open. In the last case "b" is therefore skipped here, but Escape
            // does reach the finished entry and must not turn its accepted "a" into a
            // cancellation.
            if (s.rfind("key:", 0) == 0) e.key(s.substr(4));
            else if (!e.done()) e.type(s);
        }
        EXPECT_TRUE(e.done());
        EXPECT_EQ(e.result(), c.result);
    }
    // The field is bounded and never ends inside a letter.
    TextEntry e("prompt", "", false);
    // Each "é" is two bytes, so 800 bytes are offered in all.
    for (int i = 0; i < 400; ++i) e.type("é");
    EXPECT_LE(e.text().size(), TextEntry::kMaxBytes);
    // An even size means no "é" was cut in half at the limit.
    EXPECT_EQ(e.text().size() % 2, 0u);
}

TEST(TextEntryTest, TheButtonsAcceptAndCancel) {
    // Button 0 accepts and button 1 cancels. The starting "7" is a valid number, so accepting is
    // not refused.
    for (int button : {0, 1}) {
        TextEntry e("How many?", "7", true);
        // The layout depends on the view size, so the touches below must pass the same 768 by 1024
        // for the point to fall on the button.
        const UiButton b = e.buttons(768, 1024).at(static_cast<std::size_t>(button));
        const double x = (b.rect.x1 + b.rect.x2) / 2, y = (b.rect.y1 + b.rect.y2) / 2;
        // Pressing alone must not finish the entry; the release on the same button does.
        e.touch(TouchEvent{TouchEvent::Type::press, 0, x, y}, 768, 1024);
        EXPECT_FALSE(e.done());
        e.touch(TouchEvent{TouchEvent::Type::release, 0, x, y}, 768, 1024);
        EXPECT_TRUE(e.done());
        EXPECT_EQ(e.result(), button == 0 ? std::optional<std::string>("7") : std::nullopt);
    }
}

class ServiceScreenTest : public testing::Test {
protected:
    // The member order matters: the game's hooks read the folder's path, and the service and view
    // size below are taken from the running game. Destruction goes in reverse, so the game ends
    // before its folder is removed.
    TempDir dir;
    std::unique_ptr<Game> game = std::make_unique<Game>(Game::drawn(), windowed_hooks(dir));
    services::GameServices& gs = *platform_services().game_services;
    double w = game->rt().view().w, h = game->rt().view().h;
};

TEST_F(ServiceScreenTest, AchievementsListTheRecordAndTheBackKeyClosesThem) {
    gs.report_achievement("ACH_FOREST_BOSS", 100);
    gs.report_achievement("ACH_KILL_ENEMY01", 40);
    // Stands at the middle of the view, exactly where the tap below lands.
    make_recorder(game->rt(), "game", w / 2, h / 2);
    EXPECT_FALSE(service_screen().is_open());
    gs.show_achievements();
    ASSERT_TRUE(service_screen().is_open());
    EXPECT_EQ(service_screen().title(), "Achievements");
    const auto& rows = service_screen().rows();
    // Stops the test before the rows are indexed if the count is wrong.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "ACH_FOREST_BOSS");
    EXPECT_EQ(rows[0].value, "100%");
    EXPECT_EQ(rows[1].name, "ACH_KILL_ENEMY01");
    EXPECT_EQ(rows[1].value, "40%");

    game->tap_now(int(w / 2), int(h / 2));
    game->step(3);
    EXPECT_TRUE(touches_seen().empty()) << "the game gets no input while the screen is open";
    EXPECT_TRUE(service_screen().is_open()) << "a tap off the close button keeps it";
    const UiButton close = service_screen().close_button(w, h);
    EXPECT_TRUE(button_blue(pixel(close.rect.x1 + 6, close.rect.y1 + 6)));
    // White letters of the first row, where the list begins.
    int letters = 0;
    // Counts nearly white pixels in a strip 252 wide and 30 high. Asking for more than 30 of them
    // shows that text is there without depending on the exact shape of the letters.
    for (int y = 120; y < 150; ++y)
        for (int x = 48; x < 300; ++x) {
            const gfx::Rgba8 p = pixel(x, y);
            letters += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(letters, 30);

    game->script(std::to_string(game->frame()) + " key AC Back");
    game->step(2);
    EXPECT_FALSE(service_screen().is_open());
    EXPECT_TRUE(only(Recorder::log(), {"key_down_AC Back"}).empty()) << "the back key that closed it is its own";
    // The pixel that was blue while the screen was open is read again after two more frames, so
    // the screen must be gone from the picture and not just marked closed.
    EXPECT_FALSE(button_blue(pixel(close.rect.x1 + 6, close.rect.y1 + 6)));
}

TEST_F(ServiceScreenTest, TheLeaderboardShowsTheBestScoreAndClosesOnItsButton) {
    gs.log_in();
    // Logging in is not assumed to finish at once; the frames let it complete before scores are
    // posted.
    game->step(5);
    ASSERT_TRUE(gs.logged_in());
    gs.post_score("AM_leaderboard", 1200);
    // A lower score after a higher one must neither replace it nor add a row, so the single row
    // still reads 1200.
    gs.post_score("AM_leaderboard", 900);
    gs.show_leaderboard();
    ASSERT_TRUE(service_screen().is_open());
    EXPECT_EQ(service_screen().title(), "Leaderboard");
    ASSERT_EQ(service_screen().rows().size(), 1u);
    EXPECT_EQ(service_screen().rows()[0].value, "1200");
    game->script(centre_tap(game->frame(), service_screen().close_button(w, h)));
    game->step(3);
    EXPECT_FALSE(service_screen().is_open());
}

TEST_F(ServiceScreenTest, AnEmptyRecordOpensAnEmptyListAndAnotherGameStartsClosed) {
    gs.show_achievements();
    EXPECT_TRUE(service_screen().is_open());
    EXPECT_TRUE(service_screen().rows().empty());
    game->step(2);  // draws its "nothing recorded" line without fault
    // The first game ends with its screen still open. The screen is reached through a free
    // function and not through a game, so its open state could otherwise carry over into the next
    // one.
    game.reset();
    // A folder of its own keeps the second game apart from the first one's stored data.
    TempDir other;
    Game next(Options{}, windowed_hooks(other));
    EXPECT_FALSE(service_screen().is_open());
}

}  // namespace
}  // namespace pelg::test

// Which language the player meets: the device's at start-up, the save file's once the main
// menu has read it, the options arrow's at once; and the loading hint before the tutorial
// level.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/loading_character.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/main_menu.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "state/input_globals.hpp"
#include "state/language_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::translations::test {
namespace {

using pelg::test::Game;
using pelg::test::TempDir;

// Holds one game and the folder it keeps its data in. A test that wants a save calls write_save
// before boot, so that the file is there when the game starts. The folder is declared first and so
// outlives the game.
class LanguageChoice : public ::testing::Test {
protected:
    void boot(const std::string& device_language) {
        Options o;
        o.data_dir = dir.path().string();
        o.lang = device_language;
        game = std::make_unique<Game>(o);
    }
    void TearDown() override {
        // The game goes first, then any ini file still open is closed, so that the next test does
        // not start with it.
        game.reset();
        while (ini_is_open()) ini_close();
    }
    // A save file with a Global section (and a Language key when one is given).
    void write_save(const std::string& language) {
        IniDocument doc;
        // Written in every case, so that the Global section exists even when no language is given.
        doc.write_real("Global", "MusicVolume", 1);
        if (!language.empty()) doc.write_string("Global", "Language", language);
        std::ofstream(dir / "Pelgarune.ini", std::ios::binary) << doc.to_text();
    }
    bool reach_menu() {
        return game->step_until([&] { return game->rt().scene() == scene::main_menu; }, 200);
    }
    // Waits for input, then taps the middle of the screen to get past the touch prompt to the
    // buttons. A failed ASSERT leaves only this helper; the calling test goes on.
    void to_menu_buttons() {
        ASSERT_TRUE(reach_menu());
        ASSERT_TRUE(game->step_until([&] { return input_globals().control == 1; }, 400));
        game->step(2);
        tap(384, 512);
        game->step(2);
    }
    void tap(double x, double y) {
        game->tap_now(x, y);
        // The first of these frames takes the press; the others give the game time to release it
        // and react.
        game->step(3);
    }
    // Null when there is no controller, so callers check it before use.
    menus::MainController* controller() {
        return static_cast<menus::MainController*>(game->rt().first(kind::main_controller));
    }
    // A set, so that tests compare which captions are there and not their order or how often each
    // occurs.
    std::set<std::string> captions() {
        std::set<std::string> out;
        for (int i = 0; i < game->rt().count(kind::text_button); ++i) {
            out.insert(static_cast<TextButton*>(game->rt().nth(kind::text_button, i))->text);
        }
        return out;
    }
    double h() { return game->rt().view().h; }

    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(LanguageChoice, ADeviceInSpanishWithoutASaveShowsSpanishFromTheFirstScreenOn) {
    boot("es");
    // Before the main menu: the loading scene already reads the Spanish table.
    game->step(2);
    EXPECT_EQ(language_globals().language, "es");
    EXPECT_EQ(text_get("MM_touch"), "Toca para empezar");
    to_menu_buttons();
    EXPECT_EQ(captions(), (std::set<std::string>{"Aventura", "Opciones"}));
}

struct StoredCase {
    const char* device;
    // With "" the save file still exists, which is a different case from having no save at all.
    const char* stored;  // the save's Language key, "" for none
    const char* shown;   // the language at the main menu
    const char* adventure;
};

class StoredLanguage : public LanguageChoice, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLanguage, TheSaveFilesLanguageHoldsOnceTheMainMenuIsReached) {
    const StoredCase& c = GetParam();
    write_save(c.stored);
    boot(c.device);
    to_menu_buttons();
    EXPECT_EQ(language_globals().language, c.shown);
    EXPECT_EQ(captions().count(c.adventure), 1u);
}

// A save without a language gives English even on a Spanish device, and so does the unknown code
// "xx" on a German one: once there is a save, the device's language is not what the menu falls
// back on.
INSTANTIATE_TEST_SUITE_P(Cases, StoredLanguage,
                         ::testing::Values(StoredCase{"es", "", "en", "Adventure"},
                                           StoredCase{"en", "fr", "fr", "Aventure"},
                                           StoredCase{"fr", "de", "de", "Abenteuer"},
                                           StoredCase{"de", "xx", "en", "Adventure"}));

TEST_F(LanguageChoice, TheRightArrowPassesEveryLanguageAndShowsTheOptionsInEach) {
    boot("en");
    to_menu_buttons();
    tap(384, 0.52 * h());  // "Options"
    menus::MainController* m = controller();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->phase, 3);
    EXPECT_EQ(m->language, "English");
    struct Step {
        const char* code;
        const char* name;
        const char* heading;
    };
    // In the order the arrow passes them, starting from English, so the last step shows that it
    // wraps round. The French name is split in two literals because a hex escape takes in every
    // hex digit that follows, and the "a" of "ais" is one.
    const std::vector<Step> steps = {{"de", "Deutsch", "SPRACHE"},
                                     {"es", "Espa\xC3\xB1ol", "IDIOMA"},
                                     {"fr",
                                      "Fran\xC3\xA7"
                                      "ais",
                                      "LANGUE"},
                                     {"en", "English", "LANGUAGE"}};
    for (const Step& s : steps) {
        // The row's height follows the view: in one 1000 high, the tap lands at y = 660 + 132 =
        // 792.
        tap(672, 0.66 * h() + 132);  // the language's right arrow
        EXPECT_EQ(language_globals().language, s.code);
        EXPECT_EQ(m->language, s.name) << s.code;
        EXPECT_EQ(m->text_language, s.heading) << s.code;
        // Compared with the table now loaded, which shows that the other labels change along with
        // the language's own heading.
        EXPECT_EQ(m->text_music, text_get("OP_music")) << s.code;
        // The table has the same size in all four languages.
        EXPECT_EQ(language_globals().textfile.size(), 554) << s.code;
    }
}

TEST_F(LanguageChoice, TheLoadingScreenBeforeTheTutorialHasNoHintInSpanishAndFrench) {
    for (const std::string code : {"es", "fr", "de"}) {
        // boot builds the new game before its assignment would free the old one, so the old one is
        // dropped first and two never live side by side.
        game.reset();
        boot(code);
        ASSERT_TRUE(reach_menu());
        ASSERT_TRUE(game->step_until([&] { return input_globals().control == 1; }, 400));
        game->script(std::to_string(game->frame() + 1) + " goto 14");  // the tutorial level
        ASSERT_TRUE(game->step_until([&] { return game->rt().count(kind::loading_character) > 0; }, 400)) << code;
        const auto* loading = static_cast<const LoadingCharacter*>(game->rt().first(kind::loading_character));
        ASSERT_NE(loading, nullptr);
        // Both sides are truth values: for "es" and "fr" the hint must be empty, for "de" it must
        // hold text, so a hint missing everywhere fails too.
        EXPECT_EQ(loading->hint_text.empty(), code != "de") << code << ": " << loading->hint_text;
    }
}

}  // namespace
}  // namespace pelg::translations::test

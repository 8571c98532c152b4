#pragma once
// The options controls: the arrow pairs that step the difficulty, the music volume, the
// sound-effect volume and the language, and the haptics toggle. Every options page of the
// game (the main menu's, the pause menus') builds its rows from them.
//
// The page that makes them is their options host: an entity that also derives from
// `OptionsHost`, carries the fields below and reloads every text it shows in its user
// event 8. Each arrow changes the global setting and the host's copy of it through its
// `master`, applies it at once and plays its sound; the host draws the rows, labels, bars
// and names, and decides what reaches the save file when its page closes. The controls
// write nothing to the save file and act whatever the input lock holds, since the pause
// menus keep the game's input off.
#include <string>
#include <string_view>

#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// What a host of the controls carries. The host fills it with `fill_options_host` when it
// is made and in its user event 8 calls `reload_options_texts` (and reloads its own texts).
struct OptionsHost {
    virtual ~OptionsHost() = default;
    std::string difficulty;  // the name of the global `difficulty` ("EASY" ... "HARDER")
    double harder = 0;       // 1: the arrows offer the fourth difficulty
    double music_vol = 1;
    double sound_vol = 1;
    double language_pos = 0;  // 0 English, 1 German, 2 Spanish, 3 French
    std::string language;     // the current language's name in the current language
};

// The values of the globals: volumes, language, difficulty name and `harder` (1 exactly
// when the global `difficulty` is 4).
void fill_options_host(OptionsHost& host);
// The host's `language` and `difficulty` read again from the current text table.
void reload_options_texts(OptionsHost& host);

// The stepping rules, one per kind (dir -1 for the left arrow, +1 for the right).
// A volume moves among 0, 0.2, ... 1 and stays within them, landing exactly on each level.
double step_volume(double volume, int dir);
// The difficulty cycles 1 to 3, or 1 to 4 with `harder`.
int step_difficulty(double difficulty, int dir, bool harder);
// The language position cycles over `count` languages.
int step_language(double position, int dir, int count);
// "en", "de", "es", "fr" for the positions 0 to 3 ("en" for any other), and back (0 for an
// unknown code).
std::string_view language_code(int position);
int language_position(std::string_view code);
// The text key of a language's name ("OP_english" ...) and of a difficulty's ("CS_difficulty01" ...).
std::string_view language_name_key(std::string_view code);
std::string difficulty_name(double difficulty);

// The parent of every control, with no behaviour of its own: a host removes its page's
// controls all at once through it.
class OptionsButtons : public Entity {
public:
    static constexpr KindNumber kind_number = kind::options_buttons;
    static constexpr const char* kind_name = "options_buttons";
    void on_draw() override {}
};

// An arrow: frame 0 the left one (down or back), 1 the right one (up or forward), drawn
// and hit at four times its picture in the overlay layer at its place less the view's.
class OptionsArrow : public OptionsButtons {
public:
    double master = -1;  // the host's id

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw_overlay() override;

protected:
    virtual void step_host(Entity& host_entity, OptionsHost& host, int dir) = 0;
};

class OptionsArrowDifficulty : public OptionsArrow {
public:
    static constexpr KindNumber kind_number = kind::options_arrow_difficulty;
    static constexpr const char* kind_name = "options_arrow_difficulty";

protected:
    void step_host(Entity& host_entity, OptionsHost& host, int dir) override;
};

class OptionsArrowMusic : public OptionsArrow {
public:
    static constexpr KindNumber kind_number = kind::options_arrow_music;
    static constexpr const char* kind_name = "options_arrow_music";

protected:
    void step_host(Entity& host_entity, OptionsHost& host, int dir) override;
};

class OptionsArrowSound : public OptionsArrow {
public:
    static constexpr KindNumber kind_number = kind::options_arrow_sound;
    static constexpr const char* kind_name = "options_arrow_sound";

protected:
    void step_host(Entity& host_entity, OptionsHost& host, int dir) override;
};

class OptionsArrowLanguage : public OptionsArrow {
public:
    static constexpr KindNumber kind_number = kind::options_arrow_language;
    static constexpr const char* kind_name = "options_arrow_language";

protected:
    void step_host(Entity& host_entity, OptionsHost& host, int dir) override;
};

// The haptics toggle: frame 0 while haptics are on, 1 while off; drawn and hit at scale 1.
class HapticsButton : public OptionsButtons {
public:
    static constexpr KindNumber kind_number = kind::haptics_button;
    static constexpr const char* kind_name = "haptics_button";

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw_overlay() override;
};

// Makes the two arrows of a row for `host`: the left one 96 px from the view's left edge,
// the right one 96 px from its right edge, both at `row_y` + 132 px (view coordinates),
// placed in the scene at the view's position plus that place.
void create_options_arrows(KindNumber arrow_kind, double row_y, Id host);
// On Android only: the haptics button 56 px from the view's left and top edges.
void create_haptics_button();
// Removes every control of the page.
void remove_options_controls();

}  // namespace menus
}  // namespace pelg

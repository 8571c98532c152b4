#pragma once
// The character sheet, page 1 of the world map's menu: the hero as the save has him (name,
// class and level, a walking figure, the play time with a blinking colon, the maximum
// health as hearts, attack, health, money and shards) and a panel for each ability slot.
// It only shows. Its host (the world map's pause button) takes the sheet when it is made,
// refreshes its texts after a language change, ticks it and draws it while the page is open.
#include <array>
#include <string>

namespace pelg::menus {

struct CharacterSheet {
    std::string class_name;
    double player_attack = 0, weapon_attack = 0, armor_strength = 0, max_energy = 0;
    double jewels = 0, deposit = 0, player = 0, gender = 0, level = 1;
    double shards = 0;
    std::array<double, 3> ability_id{0, 0, 0};
    std::array<std::string, 3> ability_name, ability_desc;
    std::array<double, 3> value1{0, 0, 0}, value2{0, 0, 0};
    std::array<std::string, 3> label1, label2;
    double playtime_on = 1;
    double move_id = 0;
    int blink_frames = 0;  // frames since the colon last changed (the host's 30-frame timer)
};

// The sheet of the hero the globals hold now.
CharacterSheet take_character_sheet();
// The texts again in the current language (the values stay).
void refresh_character_sheet_texts(CharacterSheet& s);
// One frame of the open sheet: the colon's blink every 30 frames.
void tick_character_sheet(CharacterSheet& s);
// Draws the sheet in the overlay layer (the walk frame moves on by one drawn frame).
void draw_character_sheet(CharacterSheet& s);

// The class name key of a hero index 0 to 29 ("" outside).
const char* class_name_key(double player);
// The figures the sheet shows.
double sheet_max_health(const CharacterSheet& s);  // at most 32
double sheet_money(const CharacterSheet& s);       // at most 99999
// A value as the sheet prints it: whole numbers without decimals, others with two.
std::string sheet_value_text(double v);

}  // namespace pelg::menus

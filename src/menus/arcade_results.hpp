#pragma once
// The endless result cards: the two share buttons (`twitter_results`, `facebook_results`) the
// stage end makes at a submitted score and shows on its run-over board. A tap draws a card
// of the run on a 768 x 384 surface (the biome's ground and random tiles, its decorations,
// the hero's card, the run totals), writes it as "screenshot_results.png" in the game's data
// folder (atomically, never through a link) and hands it with a boast text to the device's
// share function for that network.
//
// A surface lost while the card is drawn (the GL context lost and restored) is made and
// drawn again, a bounded number of times.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ids/menus_kinds.hpp"
#include "menus/run_card.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::menus {

inline constexpr std::string_view kResultCardName = "screenshot_results.png";
inline constexpr int result_card_width = 768;
inline constexpr int result_card_height = 384;

// What a card shows besides the hero: the biome and the run totals, read at the tap.
struct ResultCardRun {
    double biome = 15;
    double arcade_enemy = 0, arcade_tile = 0, arcade_level = 0;
};

// Draws the card into the current target (a 768 x 384 surface cleared to transparent black).
void draw_result_card(const RunCard& card, const ResultCardRun& run);

// Draws the card on a new surface and gives its PNG bytes; nothing when no surface can be had
// or kept (after three losses in a row) or on a backend that draws nothing.
// It takes exactly one throw of the game's dice, whether it draws or not (the card's tiles
// and creatures come from a generator of its own, seeded by that throw).
std::optional<std::string> result_card_png(const RunCard& card, const ResultCardRun& run);

// The boast text of a share: "I've scored 1234 points in @Pelgarune! Can you beat that?".
std::string result_boast(double points);

// For tests: called with the surface after the card is drawn and before it is read.
std::function<void(int surface)>& result_card_drawn_for_tests();

class ResultCardButton : public Entity {
public:
    double level = 1, points = 0;
    std::string class_;
    double player_attack = 0, weapon_attack = 0, max_energy = 0, armor_strength = 0;
    double end_class = 0, gender = 0;
    double playtime = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    // The tap's work: draw, write, share, sound.
    void tap();
    // The card's values as the hero's card draws them.
    RunCard run_card() const;

protected:
    virtual int target() const = 0;
    virtual double picture() const = 0;
};

class TwitterResults : public ResultCardButton {
public:
    static constexpr KindNumber kind_number = kind::twitter_results;
    static constexpr const char* kind_name = "twitter_results";

protected:
    int target() const override;
    double picture() const override { return 2; }
};

class FacebookResults : public ResultCardButton {
public:
    static constexpr KindNumber kind_number = kind::facebook_results;
    static constexpr const char* kind_name = "facebook_results";

protected:
    int target() const override;
    double picture() const override { return 3; }
};

}  // namespace pelg::menus

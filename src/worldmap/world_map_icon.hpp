#pragma once
// The icons of the world map (`world_map_icon`, and `world_map_side_icon` for the
// challenges): the player's way into every level, boss fight, challenge, the tower and
// the Horde. An icon is hidden until the map entry reveals it. A tap (a press on the
// visible icon released less than 16 pixels from where it began, while input is on)
// enters its scene, walks the figure there, replays the last level, starts the tower's
// eruption or, in new game plus, moves the selection marker (a second tap enters). Its
// label floats above it while the figure or the marker stands on it.
//
// Frames: 0 plain, 1 the icon the figure stands on at entry (and the secret challenge),
// 2 a level whose shard was found (new game plus), 3 the Horde in new game plus, 4 a boss.
#include <string>

#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapIcon : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_icon;
    static constexpr const char* kind_name = "world_map_icon";
    static constexpr double tap_slop = 16;
    static constexpr double label_rise = 104;
    static constexpr double label_margin = 28;
    static constexpr gfx::Colour outline_colour = 3612473;
    static constexpr gfx::Colour grey_colour = 12632256;

    double goto_scene = -1;  // the scene entered from it; -1 a standing point
    double icon_id = -1;     // its route node; -1 outside the route graph
    double active = 0;       // 1 while open for entry
    std::string icon_text;
    std::string text_tag;
    double text_alpha = 0;
    gfx::Colour text_color = outline_colour;
    double pressed = 0;
    double press_x = 0, press_y = 0;  // where the press began, on the screen
    double erinnerung = 0;            // new game plus: its level's shard was found
    double level_status = 0;          // new game plus: its level was played
    double flag_index = 0;            // the goal flag's phase
    double place_index = -1;          // its row of the map's icon table (map_layout.hpp)

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_user(int n) override;
    void on_draw() override;
    void on_draw_overlay() override;

    // Takes its settings: node, scene, text key and frame.
    void set_up(double id, int scene, const std::string& tag, int frame);
    // Opens it: visible and active.
    void open() {
        visible = true;
        active = 1;
    }
    // Whether a map point lies on the icon.
    bool covers(double px, double py) const;
    // Whether the figure (story) or the marker (new game plus) stands on it.
    bool occupied() const;

protected:
    // The label's opacity rule and its colours; the side icon changes them.
    virtual bool label_rises() const;
    virtual gfx::Colour front_colour() const;
    virtual double label_margin_of() const { return label_margin; }
    virtual bool shows_badge() const;
    void tap();
};

class WorldMapSideIcon : public WorldMapIcon {
public:
    static constexpr KindNumber kind_number = kind::world_map_side_icon;
    static constexpr const char* kind_name = "world_map_side_icon";

protected:
    bool label_rises() const override;
    gfx::Colour front_colour() const override { return gfx::c_white; }
    double label_margin_of() const override { return 0; }
    bool shows_badge() const override { return false; }
};

// The icon (of either kind) that covers a map point, the first in creation order.
WorldMapIcon* icon_at(double x, double y);
// The icon placed as number n of the map's icon table, if it still exists.
WorldMapIcon* placed_icon(int n);
// The icon whose stable placement number `world_map_id` holds, if it exists.
WorldMapIcon* icon_by_map_id(double world_map_id);
// The stable number `world_map_id` keeps for an icon (its placement), -4 for none.
double map_id_of(const WorldMapIcon* icon);
inline constexpr double no_map_id = -4;

// Where the label's centre stands on the screen: the icon's screen x pushed inward so that
// the label keeps `margin` pixels inside both edges of the 768-pixel screen.
double label_centre(double icon_screen_x, double half_width, double margin);

}  // namespace pelg::worldmap

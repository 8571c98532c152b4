#pragma once
// The secret places of the world map. The secret island (`world_map_secret_island`)
// stays invisible until, in new game plus, the last twelve symbols tapped on the two code
// buttons (`world_map_island_button_left` enters "0", `..._right` "1") equal the slot's
// `secret_code`; it then rises over 300 frames (showing in the last 100) and carries the
// icon of the secret boss. The secret challenge isle (`world_map_secret_challenge_isle`)
// shows itself only while the deposit holds exactly 7777 (`secret_access_amount`) and the secret challenge is not
// won; otherwise it is a faint vision at the view's edge that fades once it is looked at.
#include <string>

#include "frame/colour_ramp.hpp"
#include "frame/particle_presets.hpp"
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

inline constexpr std::size_t secret_code_length = 12;

// Whether the symbols entered end in the secret code (only the last twelve count; a code
// that is not twelve symbols long never matches).
bool code_matches(const std::string& entered, const std::string& secret_code);
// The symbols kept after one more is entered: never more than the last twelve.
std::string code_after(const std::string& entered, char symbol);

class WorldMapSecretIsland : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_secret_island;
    static constexpr const char* kind_name = "world_map_secret_island";
    std::string code;
    double rise_island = 0;
    double color = 0;
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    void on_scene_end() override { particles_.free(); }
    void on_destroy() override { particles_.free(); }
    // Enters one symbol, '0' or '1', and checks the code.
    void enter(char symbol);

private:
    void risen();
    // Whether its place lies inside the view.
    bool in_view() const;
    ParticleEffect particles_;
    ColourRamp ramp_;
};

class WorldMapIslandButton : public Entity {
public:
    void on_create() override;
    void on_pressed(const TouchEvent& t) override;

protected:
    virtual char symbol() const = 0;
};

class WorldMapIslandButtonLeft : public WorldMapIslandButton {
public:
    static constexpr KindNumber kind_number = kind::world_map_island_button_left;
    static constexpr const char* kind_name = "world_map_island_button_left";

protected:
    char symbol() const override { return '0'; }
};

class WorldMapIslandButtonRight : public WorldMapIslandButton {
public:
    static constexpr KindNumber kind_number = kind::world_map_island_button_right;
    static constexpr const char* kind_name = "world_map_island_button_right";

protected:
    char symbol() const override { return '1'; }
};

class WorldMapSecretChallengeIsle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_secret_challenge_isle;
    static constexpr const char* kind_name = "world_map_secret_challenge_isle";
    double active = 0;
    void on_create() override;
    void on_step() override;
};

WorldMapSecretIsland* the_secret_island();

}  // namespace pelg::worldmap

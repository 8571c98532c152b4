#pragma once
// The hidden jewels of the world map. Thirty-three spots (`world_map_sparkle`), each with
// a fixed identity and amount, give themselves away only by a short sparkle every 10 to
// 20 seconds. A tap pays the amount once per saved game: into the pocket up to 999 and
// the rest into the bank, recorded in `secret_jewel_list` and saved at once, then sprays
// one jewel (`world_map_jewel`) a frame while a banner (`world_map_secret_jewel_found`)
// tells the sum. A found spot is absent on every later visit of the slot.
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

// Where a find goes: the pocket up to its cap, the rest to the bank.
struct JewelPayout {
    double pocket;
    double deposit;
};
JewelPayout pay_jewels(double pocket, double deposit, double amount);

class WorldMapSparkle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_sparkle;
    static constexpr const char* kind_name = "world_map_sparkle";
    static constexpr double pocket_cap = 999;
    double spot = 0;     // its identity, 1 to 33
    double jewels = 10;  // what it pays
    double jewel_save = 0;
    double active = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_animation_end() override;
    void on_draw() override;
    // Takes its identity and amount; removes it when it was found before (or, for the
    // tower's spot, while the tower has not risen outside new game plus).
    void set_spot(int identity, double amount);

private:
    bool sparkling_ = false;
};

class WorldMapSecretJewelFound : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_secret_jewel_found;
    static constexpr const char* kind_name = "world_map_secret_jewel_found";
    double jewels = 0;
    double stack = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class WorldMapJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_jewel;
    static constexpr const char* kind_name = "world_map_jewel";
    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    int age_ = 0;
};

}  // namespace pelg::worldmap

#pragma once
// The treasure chests and their debris.
//
//   chest (58)              opens when the hero walks into it (or from afar with Lockpick);
//                           its opening animation ends in the spill of the level's chest
//                           list `plan_chest`, with extras on the easier difficulties, the
//                           Lockpick jewels and, in the endless scene, the equipment rolls.
//                           One in twenty turns at creation into a locked dark chest; at sea
//                           it becomes a `sea_chest`; in the snowfield it lies under ice.
//   sea_chest (210)         the chest of the sea scenes: the chest's rules, bobbing on the
//                           water while it is shut.
//   chest_dark_locked (61)  a dark chest in chains, a `block`: each tap strikes a chain, the
//                           third frees a `chest_dark`.
//   chest_dark (63)         the freed dark chest: opens only for a hero on the ground and
//                           spills a quarter more.
//   chest_part, chain_part  the debris of a burst chest and of a struck chain.
//   chest_sparkle           the burst of light over a spilling chest.
//
// Hazards that burst chests or strike chains go through `smash_chest`.
#include <array>
#include <functional>

#include "board/block.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/storage/containers.hpp"

namespace pelg::loot {

// The slot-two ability that opens chests from afar, and the slot-three ability whose
// endless form raises the chances of the equipment pick-ups.
inline constexpr int lockpick_ability = 8;
inline constexpr int royal_discount_ability = 2;

// ---- the spill

// How many entries of a chest list of n entries a chest spills on a difficulty, beyond
// the one of each: the first ceil(0.75 n) once more on easy (1), ceil(0.5 n) on normal
// (2), none on hard (3) and harder (4) (and for any other number).
int difficulty_extra(int n, double difficulty);
// The dark chest's own extra: the first ceil(0.25 n).
int dark_extra(int n);

// The kinds a chest spills, in order, for a chest list, a difficulty and whether it is a
// dark chest: the list once, the dark chest's quarter, the difficulty's extras. Only
// pickups (children of `item`) are spilled: any other entry is left out, so a bad list
// can never make a chest spill chests.
std::vector<KindNumber> spill_kinds(const List& chest_list, double difficulty, bool dark);

// The chance values of the endless scene's equipment pick-ups, in the order weapon,
// armor, weapon effect, armor effect.
struct EquipmentChances {
    std::array<double, 4> value{};
};
// From the hero level, the worn weapon and armor and the bonus of slot-three ability 2
// (0 without it): weapon (floor(level / 3) - weapon) x 30 and armor (floor(level / 1.5)
// - armor) x 30, each kept within 0 and 100; both effects 20; the bonus added to all
// four after the limits.
EquipmentChances equipment_chances(double level, double weapon, double armor, double bonus);
// The same from the globals.
EquipmentChances equipment_chances();
// The tops of the four rolls: a whole number drawn from 0 to the top must be below the
// chance value (0 to 150 for the equipment, 0 to 100 for the effects).
inline constexpr std::array<int, 4> equipment_roll_tops = {150, 150, 100, 100};
inline constexpr std::array<const char*, 4> equipment_pickups = {"arcade_weapon", "arcade_armor",
                                                                 "arcade_weapon_effect", "arcade_armor_effect"};
// Which of the four pick-ups come, each from its own draw: `draw(top)` gives a whole
// number from 0 to top.
std::array<bool, 4> equipment_rolls(const EquipmentChances& c, const std::function<int(int)>& draw);

// ---- the kinds

// The shared opening of a chest and a dark chest.
class ChestBase : public Entity {
public:
    static constexpr double opening_speed = 0.2;
    static constexpr int open_haptic = 37;
    static constexpr double hit_lift = 12;  // the Lockpick's hit effect, above the chest

    double active = 0;    // 1 once it opens
    double lockpick = 0;  // 1 when Lockpick opened it

    // Whether the hero at this height opens it by walking into it.
    virtual bool opens_at_height(double player_height) const = 0;
    // The spill, the end of the opening: its loot, its points, and it goes. It spills once:
    // a second run (two hazards in one frame) does nothing.
    void spill();

    void on_collision(Entity& other) override;
    void on_pressed(const TouchEvent& e) override;
    void on_animation_end() override { spill(); }

protected:
    virtual bool dark() const = 0;
    virtual bool haptic_on_lockpick() const = 0;
    void begin_opening();

private:
    bool spilled_ = false;
};

class Chest : public ChestBase {
public:
    static constexpr KindNumber kind_number = kind::chest;
    static constexpr const char* kind_name = "chest";
    static constexpr double dark_chance = 0.05;
    static constexpr double reach_height = 48;  // a hero at most this high opens it

    bool opens_at_height(double h) const override { return h <= reach_height; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

protected:
    bool dark() const override { return false; }
    bool haptic_on_lockpick() const override { return false; }
    virtual const char* picture_name() const { return "spr_chest"; }
};

class SeaChest : public Chest {
public:
    static constexpr KindNumber kind_number = kind::sea_chest;
    static constexpr const char* kind_name = "sea_chest";
    static constexpr double bob_speed = 0.05;

    double image_add = 0;  // the bobbing phase, 0 to below 2

    void on_create() override;
    void on_step() override;

protected:
    const char* picture_name() const override { return "spr_sea_chest"; }
};

class ChestDark : public ChestBase {
public:
    static constexpr KindNumber kind_number = kind::chest_dark;
    static constexpr const char* kind_name = "chest_dark";

    bool opens_at_height(double h) const override { return h == 0; }

    void on_create() override;
    void on_step() override;

protected:
    bool dark() const override { return true; }
    bool haptic_on_lockpick() const override { return true; }
};

class ChestDarkLocked : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::chest_dark_locked;
    static constexpr const char* kind_name = "chest_dark_locked";
    static constexpr double strike_spread = 24;

    double chain_strength = 2;  // chains left to strike before the next tap frees it

    // One strike: a chain breaks, or with none left the dark chest comes free. A chest
    // already freed takes no more strikes, however many come in its last frame.
    void strike();
    // The ruins fire: free at once, as the last strike, without the haptic effect.
    void burn_free();

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent&) override { strike(); }

private:
    void set_free(bool haptic);
};

// The debris of chests and chains: thrown, bouncing, spinning, fading once at rest.
class ChestDebris : public Unobtainable {
public:
    static constexpr double gravity_pull = 0.3;

    double rot = 0;   // spin in degrees a frame
    double size = 1;  // the scale across and up

    void on_create() override;
    void on_step() override;

protected:
    void draw_piece(bool shadow);
};

class ChestPart : public ChestDebris {
public:
    static constexpr KindNumber kind_number = kind::chest_part;
    static constexpr const char* kind_name = "chest_part";
    void on_create() override;
    void on_draw() override { draw_piece(true); }
};

class ChainPart : public ChestDebris {
public:
    static constexpr KindNumber kind_number = kind::chain_part;
    static constexpr const char* kind_name = "chain_part";
    void on_create() override;
    void on_draw() override { draw_piece(false); }
};

// The light that bursts from a spilling chest: its picture played once, drawn additive.
class ChestSparkle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::chest_sparkle;
    static constexpr const char* kind_name = "chest_sparkle";
    void on_create() override;
    void on_animation_end() override { destroy(); }
    void on_draw() override;
};

// What a hazard does to a chest it reaches: a chest or dark chest bursts (its spill at
// once, and 5 pieces of its debris), a locked dark chest takes one strike; anything else
// is left alone. Whether it was a chest.
bool smash_chest(Entity& e);

}  // namespace pelg::loot

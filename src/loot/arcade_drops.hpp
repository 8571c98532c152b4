#pragma once
// The endless scene's chest drops, children of the pickup parent `item`: the scene has no
// money and no caravan, so the hero's gear improves only through these. A chest that
// opens there rolls for each of them (`equipment_chances`, `equipment_rolls`).
//
//   arcade_weapon (1603)         the next weapon of the hero's class line
//   arcade_armor (1604)          the next armor
//   arcade_weapon_effect (1605)  one of the five weapon effects, a point stronger (yellow)
//   arcade_armor_effect (1606)   one of the five resistances, a point stronger (purple)
//
// Each shows still the frame of what it gives, chosen at creation: later changes of the
// hero's gear do not alter it. It is taken like a jewel (almost at rest while the hero is
// on the ground, or pulled), gives 50 base points and goes.
#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"

namespace pelg::loot {

// The number an equipment drop shows for the worn one: the next, held within 1 and the
// table's last row (10 for weapons, 20 for armor).
double next_weapon_shown(double player_weapon);
double next_armor_shown(double player_armor);
// An effect strength raised by an effect drop: a hundredth more, at most 1.
double raised_effect(double strength);

class ArcadeDrop : public Item {
public:
    static constexpr double base_points = 50;

    void on_create() override;

protected:
    void touched(hero::Hero& h) override;
    // What taking it changes in the globals.
    virtual void give() = 0;
    virtual const char* sound() const = 0;
    virtual int haptic() const = 0;
};

class ArcadeWeapon : public ArcadeDrop {
public:
    static constexpr KindNumber kind_number = kind::arcade_weapon;
    static constexpr const char* kind_name = "arcade_weapon";
    SpriteId weapon_sprite = no_sprite;  // the class line's weapon pictures
    void on_create() override;

protected:
    void give() override;
    const char* sound() const override { return "sfx_equip_sword"; }
    int haptic() const override { return 26; }
};

class ArcadeArmor : public ArcadeDrop {
public:
    static constexpr KindNumber kind_number = kind::arcade_armor;
    static constexpr const char* kind_name = "arcade_armor";
    void on_create() override;

protected:
    void give() override;
    const char* sound() const override { return "sfx_equip_armor"; }
    int haptic() const override { return 26; }
};

// The two effect drops: a random effect 0 to 4 and a shine now and then.
class ArcadeEffectDrop : public ArcadeDrop {
public:
    static constexpr int shine_timer = 2;
    static constexpr double shine_rest = 7;  // a shine frame of 7 shows nothing

    double shine_img = shine_rest;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    virtual const char* picture_name() const = 0;
    const char* sound() const override { return "sfx_pay_npc"; }
    int haptic() const override { return 24; }
};

class ArcadeWeaponEffect : public ArcadeEffectDrop {
public:
    static constexpr KindNumber kind_number = kind::arcade_weapon_effect;
    static constexpr const char* kind_name = "arcade_weapon_effect";

protected:
    void give() override;
    const char* picture_name() const override { return "spr_arcade_weapon_effect"; }
};

class ArcadeArmorEffect : public ArcadeEffectDrop {
public:
    static constexpr KindNumber kind_number = kind::arcade_armor_effect;
    static constexpr const char* kind_name = "arcade_armor_effect";

protected:
    void give() override;
    const char* picture_name() const override { return "spr_arcade_armor_effect"; }
};

}  // namespace pelg::loot

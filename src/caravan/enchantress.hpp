#pragma once
// The enchantress, site 1 of the caravan: ten choices, one per status effect of the worn weapon
// and of the worn armor, and a pay button that raises the chosen strength by 5 points, up to
// 100 %. Prices are in enchantress_rules.hpp; they are paid by the caravan's paying rule.
#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

inline constexpr double enchantress_site_x = 768;

class EnchantressController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_enchantress_controller;
    static constexpr const char* kind_name = "caravan_enchantress_controller";
    double pos_x = enchantress_site_x;
    SpriteId weapon_sprite = no_sprite;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

class EnchantressChoice : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_enchantress_choice;
    static constexpr const char* kind_name = "caravan_enchantress_choice";
    double weapon = 1;   // 1 the weapon column, 0 the armor column
    double type_id = 0;  // 0 poison, 1 paralysis, 2 confusion, 3 blindness, 4 absorb
    double type_level = 0;
    double type_percentage1 = 0;
    double type_percentage2 = 5;
    double active = 0;

    void on_create() override;
    // User event 0 reloads the strength from the worn item.
    void on_user(int n) override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
    // The worn item's strength this choice stands for.
    double& strength() const;
};

class EnchantressBuy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_enchantress_buy;
    static constexpr const char* kind_name = "caravan_enchantress_buy";
    double sum = 50;
    Id get_type_id;

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
    bool enabled() const { return image_index < 0.5; }
    void set_enabled(bool on) { image_index = on ? 0 : 1; }
};

// What a slide to another site does here: no choice stays chosen and the pay button dims.
void clear_enchantress_choice();
// After a purchase at the merchant: every choice reads its strength from the worn items again.
void refresh_enchantress_choices();

}  // namespace pelg::caravan

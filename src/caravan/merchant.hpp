#pragma once
// The merchant (site 3 of the caravan, where every visit begins): three weapons and three
// armors of the equipment tables, chosen by how far the story has come, under a row that
// shows the item worn. Buying trades the worn item in at its trade-in value; the new item
// replaces it with its attack or defense and its effects, and what the old one gained at
// the enchantress is lost. A bought card glides up into the worn row.
#include <array>
#include <string>

#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "progression/equipment.hpp"

namespace pelg::caravan {

inline constexpr int weapon_side = 0;
inline constexpr int armor_side = 1;
inline constexpr int offer_rows = 3;

// The first table index of a side's three offers, by `current_room` (the last level or
// boss scene finished); in new game plus weapons 7 and armor 17 whatever the scene.
int offer_start(double current_room, bool newgameplus, int side);

// The trade-in value of a worn item of table price P with its current strengths:
// ceil(P / 2 + the sum of round(100 e) x 2.5).
double trade_in_value(double price, const progression::EffectStrengths& effects);

// Where the merchant's rows stand on a view of height h.
double merchant_window_y(double h);  // 0.426 h
double owned_row_y(double h);        // the worn row, 200 px above the window's middle
double offer_row_y(double h, int row);
// The line a bought card must pass to arrive, and the height it glides toward: y 236, or
// on views lower than 907 px the worn row itself, so that it arrives on every view.
double arrival_line_y(double h);
double glide_goal_y(double h);

// The worn item of one side, as the worn row shows it.
struct OwnedItem {
    int index = 0;
    std::string name;
    double stat = 0;  // attack or defense
    progression::EffectStrengths effects{};
};

class CaravanMerchantController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_merchant_controller;
    static constexpr const char* kind_name = "caravan_merchant_controller";
    static constexpr int kRowsTimer = 0;
    static constexpr int kEffectTimer = 1;
    static constexpr double effect_period = 60;

    double merchant_side = 0;
    std::array<std::array<double, offer_rows>, 2> item_bought{};
    std::array<OwnedItem, 2> equipped{};
    double weapon_sell_price = 0, armor_sell_price = 0;
    double attribute_id = 0;
    double offer_first = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_draw() override;

    // The worn items read again from the hero's globals (name, stat, strengths).
    void read_equipped();
    void compute_sell_prices();
    double sell_price(int side) const { return side == weapon_side ? weapon_sell_price : armor_sell_price; }
    // One step of the effect cycle (restarts its 60 frames).
    void effect_step();
    // Removes the shown side's rows and shows the other side's.
    void switch_side(int side);
    void create_rows();
    // The buy button's press.
    void buy();
    int side() const { return merchant_side > 0.5 ? armor_side : weapon_side; }
};

// An offer card; the armor card is its twin on the armor side.
class CaravanMerchantWeapon : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_merchant_weapon;
    static constexpr const char* kind_name = "caravan_merchant_weapon";

    double item_id = 0;
    double item_num = 0;
    std::string item_name;
    double item_stat1 = 0, item_stat2 = 0, item_stat3 = 0, item_stat4 = 0, item_stat5 = 0, item_stat6 = 0;
    double item_price = 0;
    double table_price = 0;
    double active = 0;
    double bought = 0;

    virtual int side() const { return weapon_side; }
    // Fills the card from its table row and puts it on its row.
    void set_up(int index, int row);
    progression::EffectStrengths strengths() const {
        return {item_stat2, item_stat3, item_stat4, item_stat5, item_stat6};
    }
    bool covers(double wx, double wy) const;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_draw() override;
    // The glide's end: the worn row takes the item and the card goes.
    void arrive();
};

class CaravanMerchantArmor : public CaravanMerchantWeapon {
public:
    static constexpr KindNumber kind_number = kind::caravan_merchant_armor;
    static constexpr const char* kind_name = "caravan_merchant_armor";
    int side() const override { return armor_side; }
};

class CaravanMerchantBuy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_merchant_buy;
    static constexpr const char* kind_name = "caravan_merchant_buy";
    static constexpr double half_w = 96, half_h = 32;

    void on_create() override;
    void on_timer(int n) override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_draw() override;
};

class CaravanMerchantSoldOut : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_merchant_sold_out;
    static constexpr const char* kind_name = "caravan_merchant_sold_out";
    double item_num = 0;
    void on_draw() override;
};

CaravanMerchantController* the_merchant();

// Clears every card's selection and dims the buy button (every slide does).
void merchant_clear_selection();

// Draws a worn or offered item's picture at (x, y) of the world.
void draw_item_picture(int side, int index, double x, double y, double alpha);

}  // namespace pelg::caravan

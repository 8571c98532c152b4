#pragma once
// The bank, site 4 of the caravan: the player enters an amount of up to three digits with four
// arrow buttons and moves it between the pocket and the deposit. A deposit left at exactly
// 7777 while the secret isle is unwon plays the hint laugh. The rules are in bank_rules.hpp.
#include "caravan/bank_rules.hpp"
#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

inline constexpr double bank_site_x = 3072;

class BankController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_bank_controller;
    static constexpr const char* kind_name = "caravan_bank_controller";
    double pos_x = bank_site_x;
    BankAmount amount;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    // The middle of the site.
    double centre() const { return pos_x + 384; }
};

// An arrow: its frame is its role (BankButton).
class BankButtons : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_bank_buttons;
    static constexpr const char* kind_name = "caravan_bank_buttons";
    Id master;

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
};

class BankDeposit : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_bank_deposit;
    static constexpr const char* kind_name = "caravan_bank_deposit";
    Id master;

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
};

class BankWithdraw : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_bank_withdraw;
    static constexpr const char* kind_name = "caravan_bank_withdraw";
    Id master;

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
};

}  // namespace pelg::caravan

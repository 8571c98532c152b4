#pragma once
// The jeweler, site 5 of the caravan (Android and the desktop build only): four jewel packs sold
// through the platform store and a rewarded video, each paid into the deposit. The store's and
// the advert service's replies are heard by the program's purchase listener (purchases.hpp),
// which books the money wherever the player is; the jeweler only asks, and shows a credit that
// lands while it stands: a burst of flying jewels that fade where they fall or, while the pocket
// holds jewels, are swallowed by a safe rising from the bottom edge.
#include <string>
#include <string_view>

#include "caravan/purchases.hpp"
#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

inline constexpr double jeweler_site_x = 5 * 768;

// The name of the pack buttons' picture set for a device language and region.
std::string_view pack_picture_set(std::string_view language, std::string_view region);

// Shows a credit that the listener booked, where a jeweler stands (nothing elsewhere).
void show_credit(const Credit& credit);

class JewelryController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_jewelry_controller;
    static constexpr const char* kind_name = "caravan_jewelry_controller";
    double pos_x = jeweler_site_x;
    double width = 9;
    double height = 0;
    double top = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

// A pack button; its frame (0 to 3) is the pack it sells.
class JewelryButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_jewelry_button;
    static constexpr const char* kind_name = "caravan_jewelry_button";

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent&) override;
    int pack() const { return static_cast<int>(image_index); }
};

class JewelryVideoad : public Entity {
public:
    static constexpr KindNumber kind_number = kind::jewelry_videoad;
    static constexpr const char* kind_name = "jewelry_videoad";
    static constexpr int kLockTimer = 1;
    double counter = 60;   // frames to the next connectivity check
    bool offline = false;  // at the last check

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
    bool locked() const { return timer(kLockTimer) > 0; }
    bool dimmed() const;
};

// A flying jewel of a credit's burst: thrown like a level pickup, it keeps the frame it got.
class IapJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_iap_jewel;
    static constexpr const char* kind_name = "caravan_iap_jewel";
    double height = 0;
    double z_speed = 0;
    int pulled = 0;  // frames a safe has pulled it

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class JewelrySafe : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_jewelry_safe;
    static constexpr const char* kind_name = "caravan_jewelry_safe";
    static constexpr int kRiseTimer = 0;
    double pull = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

}  // namespace pelg::caravan

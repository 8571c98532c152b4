#pragma once
// The dog (`dog_helper`), the rogue's innate ability Shadow: it hops about the board,
// fetches pickups and unloads them by the hero, hearts first while he is hurt and the
// most valuable jewels while he is healthy. A trip starts with the pickup farthest from
// the hero and goes on with what lies nearest the dog, until its carry slots are full or
// nothing is left. In the sea level and its boss arena it is the sea dog, which swims
// (no hop, no shadow).
//
// User event 8 sets its carry slots again from `ability_level_one` and loses what it
// carried (the endless level-up); user event 9 wakes it for the next endless stage. The
// level end sets `active` to 0, which freezes it.
#include <array>
#include <vector>

#include "ids/companions_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::companions {

// A pickup the dog may fetch, as the target choice sees it.
struct FetchCandidate {
    Id id;
    KindNumber kind = no_kind;  // the most derived kind: heart, big_jewel, middle_jewel, jewel or any other
    double x = 0, y = 0;
};

// The pickup the dog heads for next: by the hero's health share (energy over maximum)
// the preferred kinds (below 40% a heart; above 60% a big, then a middle, then a small
// jewel), else any; among those the one farthest from the hero when the dog carries
// nothing, the nearest to the dog when it carries something. Nothing when there is none.
Id choose_fetch_target(const std::vector<FetchCandidate>& pickups, double health_share, bool carrying, double dog_x,
                       double dog_y, double hero_x, double hero_y);

class DogHelper : public Entity {
public:
    static constexpr KindNumber kind_number = kind::dog_helper;
    static constexpr const char* kind_name = "dog_helper";
    static constexpr int shadow_ability = 6;
    static constexpr int max_slots = 5;
    static constexpr double rest_reach = 128;
    static constexpr double unload_reach = 32;
    static constexpr double takeable_height = 16;
    static constexpr int rest_frames = 90;
    static constexpr double bark_chance = 0.02;

    double item_num = 1;
    std::array<double, max_slots> item_id{}, item_object{}, item_image{};
    Ref<Entity> new_item;
    double new_x = 0, new_y = 0;
    double height = 0, z_speed = 0;
    double dog_image = 0;
    double active = 1;
    // 0 resting, 1 falling, 2 rising: the frame shown within the facing.
    double frame_kind = 0;

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;

    int carried() const;
    // The carry slots by `ability_level_one`: 1, 1, 1, 2, 2, 2, 3, 3, 4, 5.
    static double slots_at_level();
    // Whether it is the sea dog now.
    bool swims() const;

private:
    void land();
    void pick_up();
    void unload();
    void free_slots();
    void set_picture();
};

}  // namespace pelg::companions

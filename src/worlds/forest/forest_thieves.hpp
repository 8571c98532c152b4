#pragma once
// The forest's small animals that the level controller sends in from a side edge: the
// squirrel (106), the bird (107) and the ferret (108). Each hops across the board and
// steals a pickup it stands on (see `ItemThief`).
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_creatures.hpp"

namespace pelg::worlds {

class ForestSquirrel : public ItemThief {
public:
    static constexpr KindNumber kind_number = kind::forest_squirrel;
    static constexpr const char* kind_name = "forest_squirrel";

protected:
    HopStyle hop_style() const override { return {1, 2, 0.2, 1}; }
    const char* picture() const override { return "spr_forest_squirrel"; }
};

class ForestBird : public ItemThief {
public:
    static constexpr KindNumber kind_number = kind::forest_bird;
    static constexpr const char* kind_name = "forest_bird";

protected:
    HopStyle hop_style() const override { return {1, 2, 0.2, 0}; }
    const char* picture() const override { return "spr_forest_bird"; }
};

class ForestFerret : public ItemThief {
public:
    static constexpr KindNumber kind_number = kind::forest_ferret;
    static constexpr const char* kind_name = "forest_ferret";

protected:
    HopStyle hop_style() const override { return {0.2, 1, 0.1, 0}; }
    const char* picture() const override { return "spr_forest_ferret"; }
};

}  // namespace pelg::worlds

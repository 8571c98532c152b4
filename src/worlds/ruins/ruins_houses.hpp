#pragma once
// The burnt-out houses of the ruins: the wall segments (`ruins_walls`, 158) that the plan
// lays as a house's border, the breakable walls some of them become
// (`ruins_wall_destructible_north` 159 on a top edge, `ruins_wall_destructible_south` 160 on
// a bottom edge), and the furniture inside (`block_chair` 162, `block_table` 163).
//
// The world flows right, so a house scrolls in column by column, its rightmost first. One
// frame after it appears a segment lays its tile as the closed interior piece, paints the
// floor under a top edge, and picks its picture from the segments already around it (the
// column to its right and its own column); one frame later the top of a side wall opens a
// door lower down and a top or bottom edge may turn breakable.
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// The tile sheet of the houses' floors and walls.
inline constexpr double ruins_interior_sheet = 66;

// A wall segment's picture frames, which are its role in its house.
enum WallFrame : int {
    wall_right_side = 0,
    wall_top_right = 1,
    wall_top_edge = 2,
    wall_top_left = 3,
    wall_left_side = 4,
    wall_bottom_left = 5,
    wall_bottom_edge = 6,
    wall_bottom_right = 7,
};

// What a segment finds around it when it chooses its picture.
struct WallNeighbours {
    bool right = false;           // R: a wall to its right (or a breakable one there)
    bool down = false;            // D: a wall segment right under it
    bool up = false;              // U: a wall segment right over it
    bool below = false;           // B: a wall further down its column
    bool interior_right = false;  // the tile to its right shows the interior sheet
};
// The frame the first condition that holds gives (R and D, R and U, R and B, R, D and U with
// the interior to its right, D and U, D, otherwise).
int wall_frame(const WallNeighbours& n);

class RuinsWalls : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::ruins_walls;
    static constexpr const char* kind_name = "ruins_walls";
    static constexpr int set_up_timer = 0, openings_timer = 1;
    static constexpr int door_reach = 7;  // cells a side wall's top looks down for its bottom
    static constexpr double breakable_chance = 0.2;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

    // What lies around it now.
    WallNeighbours neighbours() const;
    // The set-up: its tile, the floor under a top edge and its picture.
    void set_up();
    // A door in the side wall it tops, or its turn into a breakable wall.
    void open_up();
};

// A stub of a ruined wall that keeps the frame it is given (its set-up cancelled): the
// ruins boss's arena stands two at each side.
RuinsWalls* place_wall_stub(double x, double y, int frame = wall_bottom_edge);

class RuinsBreakableWall : public ThreeTapBlock {
public:
    static constexpr int floor_timer = 0, floor_delay = 5;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    KindNumber debris_kind() const override;
    void broken() override;
    // Its floor: its own tile, and for the top one the tiles under it too.
    virtual void lay_floor();
};

class RuinsWallDestructibleNorth : public RuinsBreakableWall {
public:
    static constexpr KindNumber kind_number = kind::ruins_wall_destructible_north;
    static constexpr const char* kind_name = "ruins_wall_destructible_north";

    void on_create() override;

protected:
    void lay_floor() override;
};

class RuinsWallDestructibleSouth : public RuinsBreakableWall {
public:
    static constexpr KindNumber kind_number = kind::ruins_wall_destructible_south;
    static constexpr const char* kind_name = "ruins_wall_destructible_south";

    void on_create() override;
    // The boss runs into it: it breaks at once.
    void shatter();
};

class BlockFurniture : public ThreeTapBlock {
public:
    void on_draw() override;

protected:
    KindNumber debris_kind() const override;
    void broken() override;
};

class BlockChair : public BlockFurniture {
public:
    static constexpr KindNumber kind_number = kind::block_chair;
    static constexpr const char* kind_name = "block_chair";
    void on_create() override;
};

class BlockTable : public BlockFurniture {
public:
    static constexpr KindNumber kind_number = kind::block_table;
    static constexpr const char* kind_name = "block_table";
    void on_create() override;
};

}  // namespace pelg::worlds

#pragma once
// The tile: the path piece in one board cell that the hero walks along and the player
// swaps. A piece is a kind (straight, curve, tee, cross, closed) and a rotation of 0, 90,
// 180 or 270 degrees counterclockwise; its four openings follow from both
// (`tile_get_paths`). A world's tile sheet shows the paths of kinds 0 to 3 at rotation 0
// in frames 0 to 3, the plain ground in frame 4 and ground variants from frame 5 on; a
// tile draws its path frame turned by its rotation over an underlay ground frame.
//
// Special tiles of the worlds (the swamp's bridge, the snowfield's ice sheet, the tower's
// stairs, challenge 10's ice lake) are child kinds of the tile whose classes derive from
// Tile, so every lookup of the tile at a point finds them too.
//
// The piece's kind is the field `piece_kind` (in traces and scripts too: the name `kind`
// is the entity's own kind number there).
#include "board/scene_facts.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

// Piece kinds; the kind is also the frame of the sheet that shows its path.
enum Piece : int { straight = 0, curve = 1, tee = 2, cross = 3, closed = 4 };
inline constexpr int piece_count = 5;

// Sides as indexes into the openings: 0 right, 1 up, 2 left, 3 down (a heading / 90).
enum Side : int { side_right = 0, side_up = 1, side_left = 2, side_down = 3 };

struct Openings {
    bool right = false, up = false, left = false, down = false;
    friend bool operator==(const Openings&, const Openings&) = default;
};
// The openings of a piece; nothing for a kind 0 to 2 at an angle that is not one of the
// four, or for a kind outside 0 to 4.
bool piece_openings(int kind, double rotation, Openings& out);

class Tile : public Entity {
public:
    static const KindNumber kind_number;  // kind::tile, given in the .cpp
    static constexpr const char* kind_name = "tile";
    static constexpr double swap_lift = 16;  // a swapped tile starts this high
    static constexpr double sink_speed = 4;  // and sinks this much a frame

    Tile();

    int piece_kind = straight;  // 0 to 4
    double rotation = 0;
    double sheet = meadow_sheet;  // the sheet number it is drawn from
    int open_right = 0, open_up = 0, open_left = 0, open_down = 0;
    double height = 0;                  // lift in pixels, 0 on the ground
    double underlay = 4;                // the sheet frame drawn beneath its path
    SpriteId tile_below = no_sprite;    // the world's underside, drawn in the cell while lifted
    SpriteId tile_overlay = no_sprite;  // the world's overlay, drawn over the tile
    double snow = 0;                    // snow cover 0 to 1 (the snowfield look)
    int check_visibility = 0;           // 1 once the first step has made its ground test
    double blocked = 0;                 // 1 while the level keeps the cell free; cleared when it travels round

    // Whether the tile opens on a side (0 right, 1 up, 2 left, 3 down; anything else: no).
    bool opens(int side) const;
    // Whether it opens toward a heading of 0, 90, 180 or 270 degrees.
    bool opens_toward(double heading) const;
    Openings openings() const;
    bool is_closed() const { return piece_kind == closed; }
    // Gives it a piece and derives the openings.
    void set_piece(int kind, double rot);

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    // The piece as the finger carries it, centred on (px, py), in the look of the world
    // (a special tile draws its own).
    virtual void draw_carried(double px, double py) const;

protected:
    // The pictures of one look at (px, py), and the underside in the cell when asked.
    void draw_pictures(TileLook look, double px, double py, bool underside) const;
};

// Sets the calling tile's four openings from its kind and rotation. A kind 0 to 2 at an
// angle other than 0, 90, 180 or 270 keeps the openings it had, as does a kind outside
// 0 to 4. Every change of a tile's kind or rotation is followed by this call.
void tile_get_paths(Tile& t);

// A tile's plain ground (frame `ground` of its sheet, unturned at (x, y)) under its piece
// (frame `piece`, turned by `rotation`; a piece below 0 is none): drawn only where no opaque
// pixel of the piece will lie over it, whole when the atlas cannot say where those are.
void draw_ground_under_piece(SpriteId sheet, double ground, double piece, double rotation, double x, double y);
// Gives the tile the sheet in the global `tile_sprite` and a random kind and rotation:
// a straight with odds 0.35, a curve 0.45, a tee 0.10, a cross 0.05 while the cross cap
// (`crossroads`, less the closed tiles on the board) allows one, closed 0.05. It does not
// derive the openings: the caller calls `tile_get_paths` next.
void choose_tile(Tile& t);
// Sets the tile's `tile_below` and `tile_overlay` to the pair of the world that the scene
// number shows; a number outside the table leaves both unchanged.
void get_tile_overlay(Tile& t, double scene);

// The tile (or special tile) whose cell holds the point, or nothing.
Tile* tile_at(double x, double y);
// The number of tiles on the board (special ones too) whose kind is closed.
int closed_tile_count();

}  // namespace pelg::board

#pragma once
// The tile generator: one recipe per world (ground ramp, path ramp, detail kinds)
// composed into the world's tile sheet, its underside picture and its overlay picture.
//
// The sheet: frames 0 to 3 the paths of straight, curve, tee and cross at rotation 0
// on a transparent ground (the tile draws its ground frame beneath), frame 4 the plain
// ground, frames from 5 on the ground variants. Every ground frame is opaque and tiles
// seamlessly with every other.
#include <array>
#include <string>
#include <vector>

#include "image.hpp"

namespace pelg::art {

inline constexpr int tile_size = 32;
// The path: a band of 12 art pixels of the fill colour with a 1-pixel darker edge on
// both sides, centred: the edge at 9 and 22, the fill from 10 to 21.
inline constexpr int path_low = 9;
inline constexpr int path_high = 22;

enum Side { side_right = 0, side_up = 1, side_left = 2, side_down = 3 };
using Openings = std::array<bool, 4>;  // by Side

// The openings of the four path kinds (straight, curve, tee, cross) at rotation 0.
Openings path_openings(int kind);

// Which pixels of a cell the path covers, for the given openings.
using CellMask = std::array<std::array<bool, tile_size>, tile_size>;  // [y][x]
CellMask path_mask(const Openings& open);

struct Detail {
    std::string kind;  // tufts, flowers, pebbles, cracks, roots, leaves, crystals, puddles, reeds,
                       // waves, ripples, drifts, bones, runes, embers, rubble, mushrooms
    int count = 0;     // per variant frame
    std::vector<Rgba> colours;
};

struct TileRecipe {
    std::string name;
    unsigned seed = 1;
    Rgba ground_shadow, ground_base, ground_light;
    double speckle = 0.06;       // share of ground pixels that get a shadow or light fleck
    double speckle_light = 0.5;  // of those, the share that are light
    int bumps = 0;               // lit bumps per ground frame: a light pixel over a shadow pixel
    int floor_tiles = 0;         // a floor of square slabs of this size (0: none)
    Rgba path_edge, path_base, path_fill;
    std::string path_texture = "speckle";  // speckle, cobbles, none
    double path_speckle = 0.05;
    int variants = 3;
    std::vector<Detail> details;
    int shift_x = 0, shift_y = 0;  // moves every ground and path fleck (the sea's second sheet)
    Rgba below_dark, below_wall;
    std::string junction = "none";  // blob, dot, none: the motif the overlay puts where four cells meet
    std::vector<Rgba> junction_colours;
    std::vector<std::string> files;  // every recipe file read, for the dependency list
};

// Reads a recipe (and the recipe it names as its base first); false with error.
bool load_tile_recipe(const std::string& path, TileRecipe& recipe, std::string& error);

int tile_sheet_frames(const TileRecipe& recipe);
Image make_tile_sheet(const TileRecipe& recipe);
Image make_tile_below(const TileRecipe& recipe);
Image make_tile_overlay(const TileRecipe& recipe);

}  // namespace pelg::art

#pragma once
// The endless run's stages, the life of the endless scene beside its level controller:
// the score multiplier, the re-skin of the tiles from one world's sheet to the next, the
// order of the biomes still to come, and the ambience of every world a stage can play,
// run for the biome in `current_room` (its spawns, layers, water and drawing, at the hard
// values), whose surfaces the drawing makes when a stage needs them; over the biome's
// drawing lies the black cover of a stage change while `fade_tile_alpha` is above 0.
//
// The multiplier, the sheet and the stage change show as fields of the controller
// (`arcade_multiplier`, `tile_sprite`, `change_arcade_level`).
#include <memory>
#include <vector>

#include "board/scene_life.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/storage/containers.hpp"

namespace pelg::endless {

class EndlessStages : public board::SceneLife {
public:
    double arcade_multiplier = 1, fade_tile = 0, fade_tile_alpha = 1, tile_sprite = 61;
    double change_arcade_level = 0, level_order_marker = 0, first_lightning = 0;
    List level_order;

    void start(board::Controller& c, board::LifeStart how) override;
    void stop() override;
    void step(board::Controller& c) override;
    void draw_before(board::Controller& c) override;
    void draw_under(board::Controller& c) override;
    void draw(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;
    double* number_field(std::string_view name) override;

    // The ambience of the biome being played, or nothing.
    board::SceneLife* biome_life() const;

    // The ambience of a world's stage, or nothing for a world whose stages keep none.
    template <class T>
    T* stage_life() const {
        for (const auto& w : worlds_)
            if (auto* t = dynamic_cast<T*>(w.life.get())) return t;
        return nullptr;
    }

    // The stage change at the end of each step: the stage end once it is due and no class
    // change is on screen; then, while `fade_tile` is 1, the cover closes by a tenth a frame
    // as the background layers fade, and in the frame it is full the board switches biome
    // (the old biome swept, every tile re-skinned, the new biome's layers set); after that
    // the cover opens by a tenth a frame as the layers come up.
    void change_stage();

private:
    struct Biome {
        board::Ambience ambience;
        std::unique_ptr<board::SceneLife> life;
    };
    std::vector<Biome> worlds_;
};

// The switch of a stage change, in its order: the old occupants swept, every tile given
// the new sheet, the eight background layers reset and the background colour black and
// hidden, the old biome's leftovers swept, and the layers of `biome` set up.
void switch_biome(double biome);
// The layers of a biome (none for the biomes that keep none).
void set_biome_layers(double biome);
// The sea's colour behind the board.
inline constexpr gfx::Colour sea_background = 45 | 130 << 8 | 215 << 16;

// The endless run's order of biomes (text keys): every biome but the one being played,
// shuffled, then that one.
List make_level_order(double current_room);

}  // namespace pelg::endless

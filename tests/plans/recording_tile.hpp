#pragma once
// A tile that notes where it was made and how many closed tiles lay on the board then,
// for the tests of the order in which boards are laid.
#include <vector>

#include "board/tile.hpp"

namespace pelg::plans::recording {

struct Laid {
    double x, y;
    int closed_before;
};

inline std::vector<Laid>& laid_tiles() {
    static std::vector<Laid> v;
    return v;
}

class RecordingTile : public board::Tile {
public:
    static constexpr KindNumber kind_number = 9187;
    static constexpr const char* kind_name = "recording_tile";
    void on_create() override {
        laid_tiles().push_back({x, y, board::closed_tile_count()});
        Tile::on_create();
    }
};

inline const bool recording_tile_registered = register_kind<RecordingTile, board::Tile>();

}  // namespace pelg::plans::recording

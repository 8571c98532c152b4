#include "worlds/secret_lake/secret_lake_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::secret_lake, [] {
    return std::unique_ptr<board::SceneLife>(new SecretLakeLife);
});
}  // namespace

void SecretLakeLife::start(board::Controller&, board::LifeStart) {
    lake_img = 0;
    lake_img_spd = 1;
}

}  // namespace pelg::worlds

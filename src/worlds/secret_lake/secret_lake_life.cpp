/*
 * Drives the lake's water with a counter in twentieths that climbs by 2 and sinks by 1, turning at
 * 60 and at -20. `start` sets the counter and the direction before the first `step`, which derives
 * `lake_img` from them and switches the background layers.
 */
#include "worlds/secret_lake/secret_lake_life.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(
    board::Ambience::secret_lake, [] { return std::unique_ptr<board::SceneLife>(new SecretLakeLife); });
constexpr int twentieths = 20;
}  // namespace

void SecretLakeLife::start(board::Controller&, board::LifeStart) {
    lake_img = 0;
    lake_img_spd = 1;
    lake_twentieths_ = 0;
}

void SecretLakeLife::step(board::Controller&) {
    lake_twentieths_ += lake_img_spd > 0 ? 2 : -1;
    if (lake_twentieths_ >= 3 * twentieths) lake_img_spd = -1;
    else if (lake_twentieths_ <= -twentieths) lake_img_spd = 1;
    lake_img = static_cast<double>(lake_twentieths_) / twentieths;
    // Between whole pictures nothing is touched, so the last one stays: layer 2, shown at 40,
    // lasts through 60 and back down until 20.
    if (lake_twentieths_ % twentieths == 0 && lake_twentieths_ >= 0 && lake_twentieths_ <= 2 * twentieths) {
        const int shown = lake_twentieths_ / twentieths;
        auto& layers = rt().scene_state().backgrounds;
        for (int i = 0; i < 3; ++i) layers[static_cast<std::size_t>(i)].visible = i == shown;
    }
}

double* SecretLakeLife::number_field(std::string_view name) {
    if (name == "lake_img") return &lake_img;
    if (name == "lake_img_spd") return &lake_img_spd;
    return nullptr;
}

}  // namespace pelg::worlds

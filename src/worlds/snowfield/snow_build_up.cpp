/*
 * Turns the played fraction of the level plan into falling snow and lying snow. Each frame
 * `snow_build_up_step` copies three background opacities out of the scene, lets `snow_build_up`
 * move them by the band the fraction lies in, writes them back and adds the returned gain to one
 * tile. The opacities live in the scene alone, so each frame continues from the last.
 */
#include "worlds/snowfield/snow_build_up.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/played_world.hpp"
#include "state/settings_globals.hpp"

namespace pelg::worlds {

namespace {

constexpr double fade_step = 0.02;
constexpr std::array<double, 3> caps{0.5, 0.6, 0.8};

void rise(double& a, double cap) { a = std::min(cap, a + fade_step); }
void fall(double& a) { a = std::max(0.0, a - fade_step); }

}  // namespace

double snow_scale(double difficulty) {
    if (difficulty == 1) return 0.5;
    if (difficulty == 2) return 0.75;
    if (difficulty == 3) return 1;
    if (difficulty == 4) return 1.5;
    return 0;
}

double snow_build_up(std::array<double, 3>& layers, double p, double difficulty, bool endless) {
    // NaN fails every comparison below and would otherwise land in the heavy band.
    if (!std::isfinite(p)) return 0;
    // The bands of the level fraction: the story's begin at 0.2, the endless stage's at 0.1.
    const double k = endless ? 1 : snow_scale(difficulty);
    const double first = endless ? 0.1 : 0.2, second = endless ? 0.2 : 0.4, third = endless ? 0.4 : 0.6;
    if (endless && p < first) {
        layers = {0, 0, 0};
        return 0;
    }
    // From 0.9 on the layers keep the opacity they have and no tile gains snow.
    if (p < first || p >= 0.9) return 0;
    if (p < second) {
        rise(layers[0], caps[0] * k);
        return 0.005 * k;
    }
    // At difficulty 1 and p = 0.5, the medium layer climbs by 0.02 up to 0.3, the light one sinks
    // by 0.02 to 0, and the tile gains 0.005.
    if (p < third) {
        rise(layers[1], caps[1] * k);
        fall(layers[0]);
        return 0.01 * k;
    }
    rise(layers[2], caps[2] * k);
    fall(layers[1]);
    return 0.02 * k;
}

void snow_build_up_step() {
    const bool endless = in_endless();
    if (played_world() != scene::level_snowfield) return;
    const double width = plan_globals().level_plan.width();
    const double p = width > 0 ? board_globals().progress / width : 0;
    auto& bg = rt().scene_state().backgrounds;
    std::array<double, 3> layers{bg[0].alpha, bg[1].alpha, bg[2].alpha};
    const double gain = snow_build_up(layers, p, settings_globals().difficulty, endless);
    // Written back before the gain is tested, since the endless run's clearing returns 0 as well.
    for (int i = 0; i < 3; ++i) bg[static_cast<std::size_t>(i)].alpha = layers[static_cast<std::size_t>(i)];
    if (gain <= 0) return;
    const int tiles = rt().count(kind::tile);
    if (tiles <= 0) return;
    if (auto* t = static_cast<board::Tile*>(rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1)))))
        t->snow = std::min(1.0, t->snow + gain);
}

}  // namespace pelg::worlds

#include <algorithm>
#include <cmath>
#include <numbers>

#include "state/board_globals.hpp"
#include "board/horde.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber HordeFace::kind_number = kind::horde_face;

namespace {

const bool registered = register_kind<HordeFace, Entity>({
    .fields =
        {
            field("xx", &HordeFace::xx),
            field("yy", &HordeFace::yy),
            field("angle", &HordeFace::angle),
            field("t", &HordeFace::t),
            field("amplitude", &HordeFace::amplitude),
            field("phase_step", &HordeFace::phase_step),
            field("alpha_up", &HordeFace::alpha_up),
        },
});

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kLife = 90;     // frames until the first look at the fade
constexpr int kRecheck = 20;  // and between later looks

}  // namespace

void HordeFace::on_create() {
    sprite_index = sprites().get("spr_horde_face", 32, 32, 4);
    image_index = 0;
    depth = horde_face_depth;
    xx = x;
    yy = y;
    t = rng().real_range(0, 3);
    amplitude = 50;
    phase_step = 4 * kDegree;
    image_speed = rng().real_range(0.1, 0.2);
    // Out of the board at the flow edge; the boss arenas' Horde turns it to its own edge.
    angle = board_globals().world_direction;
    image_alpha = 0;
    alpha_up = 1;
    set_timer(kFadeTimer, kLife);
}

void HordeFace::on_step() {
    // A sway in and out of the board along its angle.
    t += phase_step;
    const double reach = amplitude * std::sin(t);
    const double a = angle * kDegree;
    x = xx + reach * std::cos(a);
    y = yy - reach * std::sin(a);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        x = xx;
        y = yy;
    }
    // In to 0.7, then out to nothing.
    if (alpha_up != 0) {
        image_alpha = std::min(image_alpha + kFade, kTopAlpha);
        if (real_ge(image_alpha, kTopAlpha)) {
            image_alpha = kTopAlpha;
            alpha_up = 0;
        }
    } else {
        image_alpha = std::max(image_alpha - kFade, 0.0);
        if (real_le(image_alpha, 0)) image_alpha = 0;
    }
}

void HordeFace::on_timer(int n) {
    if (n != kFadeTimer) return;
    if (real_le(image_alpha, 0)) destroy();
    else set_timer(kFadeTimer, kRecheck);
}

}  // namespace pelg::board

#include <cmath>

#include "board/board_geometry.hpp"
#include "ids/board_kinds.hpp"
#include "state/board_globals.hpp"
#include "board/board_peers.hpp"
#include "board/horde.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber HordlingHand::kind_number = kind::hordling_hand;

namespace {

const bool registered = register_kind<HordlingHand, Entity>({.fields = {field("caught", &HordlingHand::caught)}});

}  // namespace

void HordlingHand::on_create() {
    sprite_index = sprites().get("spr_hordling_hand", 64, 32, 2);
    image_index = 0;  // reaching
    image_speed = 0;
    depth = horde_hand_depth;
    // Into the board, against the flow; the picture points the same way.
    direction = wrap_360(board_globals().world_direction + 180);
    if (!std::isfinite(direction)) direction = 0;
    image_angle = direction;
    image_yscale = rng().whole(0, 1) == 0 ? 1 : -1;  // mirrored across its length, or not
    speed = rng().real_range(1, 5);
    set_timer(kLifeTimer, kLife);
}

void HordlingHand::on_step() {
    // Past its reach it slows, stops and draws back along the same line ever faster.
    if (real_gt(std::hypot(x - xstart, y - ystart), kReach)) speed -= kSlowing;
    image_index = speed < 0 ? 1 : 0;
}

bool HordlingHand::outside_scene() const {
    const SceneDef& s = rt().scene_state();
    const Bounds b = bounds();
    if (b.type == Bounds::Type::none) return x < 0 || x >= s.width || y < 0 || y >= s.height;
    return b.right <= 0 || b.left >= s.width || b.bottom <= 0 || b.top >= s.height;
}

void HordlingHand::on_end_step() {
    // The catch, in every frame of contact: the hero decides what a touch does to him (a
    // hero already thrown by it is not thrown or counted again).
    const auto catch_hero = horde_hooks().catch_hero;
    if (catch_hero) {
        const BoardPeers& peers = board_peers();
        const KindNumber heroes[2] = {peers.hero, peers.challenge_hero == peers.hero ? no_kind : peers.challenge_hero};
        for (KindNumber who : heroes) {
            if (who == no_kind) continue;
            rt().each(who, [&](Entity& h) {
                if (!alive() || !Runtime::overlaps(*this, h)) return true;
                if (catch_hero(h, *this)) caught = 1;
                return alive();
            });
            if (!alive()) break;
        }
    }
    if (!alive()) return;
    // Once its time is up, a hand that has drawn back out of the scene goes.
    if (timer(kLifeTimer) < 0 && outside_scene()) destroy();
}

}  // namespace pelg::board

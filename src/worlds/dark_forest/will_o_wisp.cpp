/*
 * Registers and runs a foe that jumps about the board and the fading glow it sheds. Two timers
 * drive the foe on top of its base class, one creating a glow and one jumping, and each re-arms
 * itself. A glow takes the foe's sprite and frame just after it is created, then shrinks, fades
 * and removes itself with no further link to the foe.
 */
#include "worlds/dark_forest/will_o_wisp.hpp"

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> wisp_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("teleports", &EnemyWillOWisp::teleports));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<EnemyWillOWisp, foes::Enemy>({.fields = wisp_fields()});
    ok = register_kind<WillOWispShine, Entity>() && ok;
    return ok;
}();

}  // namespace

void EnemyWillOWisp::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    teleports = static_cast<double>(rng().whole(3, 6));
    set_timer(teleport_timer, static_cast<int>(rng().whole(480, 640)));
    set_timer(glow_timer, glow_every);
}

void EnemyWillOWisp::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n == glow_timer) {
        if (auto* s = rt().create<WillOWispShine>(x + rng().whole(-8, 8), y + rng().whole(-8, 8))) {
            s->sprite_index = sprite_index;  // the dark wisp's in new game plus
            s->image_index = image_index;
        }
        set_timer(glow_timer, glow_every);
    } else if (n == teleport_timer) {
        // Re-armed before the jump, so an early return inside teleport does not break the chain.
        set_timer(teleport_timer, static_cast<int>(rng().whole(240, 480)));
        teleport();
    }
}

void EnemyWillOWisp::teleport() {
    if (image_speed == 0) return;  // it is fighting
    // Paralysis alone sets this timer but does not stop the jump.
    if (status_paralysis > 0) set_timer(paralysis_timer, stun_mark_frames);
    if (status_confusion > 0 && status_paralysis > 0) return;
    const int tiles = rt().count(kind::tile);
    // The test on tiles keeps an empty board from asking for an index between 0 and -1. If all 40
    // picks fail, the wisp stays put, yet the jump is still spent.
    for (int i = 0; i < teleport_tries && tiles > 0; ++i) {
        Entity* t = rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1)));
        if (!t || rt().at_point(t->x, t->y, kind::rigid) || !board::is_on_screen(t->x, t->y)) continue;
        x = t->x;
        y = t->y;
        break;
    }
    audio_play_pitch("sfx_willowisp_warp");
    // Tested after the move: with 3 jumps, three firings count down to 0 and the fourth moves the
    // wisp once more, then removes it.
    if (teleports <= 0) {
        destroy();  // it vanishes: no defeat
        return;
    }
    teleports -= 1;
}

// --- the glow ---

void WillOWispShine::on_create() {
    image_speed = 0;
    depth = 10;
}

void WillOWispShine::on_step() {
    // From an alpha of 1 this takes about 100 frames, so some three glows overlap at one every 30.
    image_alpha -= 0.01;
    image_xscale -= 0.005;
    image_yscale -= 0.005;
    if (image_alpha <= 0.00001) destroy();
}

void WillOWispShine::on_draw() {
    // Nothing is drawn until the wisp has handed over its sprite.
    if (sprite_index == no_sprite) return;
    depth = -y + 1;  // just behind the wisp it came from
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_alpha);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

}  // namespace pelg::worlds

#include "foes/attackable_block.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "foes/enemy.hpp"
#include "hero/level_up.hpp"
#include "foes/enemy_stats.hpp"
#include "foes/opponent_fields.hpp"
#include "hero/hero.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg::foes {

namespace {

std::vector<FieldAccess> block_fields() {
    std::vector<FieldAccess> f = opponent_fields();
    f.push_back(field("status_tick", &AttackableBlock::status_tick));
    return f;
}

const bool registered = register_kind<AttackableBlock, Entity>(
    {.groups = {kind::rigid, kind::move, kind::solid}, .fields = block_fields()});

gfx::Colour tinted_red(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    const int fade = static_cast<int>(std::lround(255 * (1 - t)));
    return gfx::make_colour_rgb(255, fade, fade);
}

SpriteId bar_picture() { return sprites().get("spr_attackable_block_bar", 128, 32, 3); }

}  // namespace

double AttackableBlock::experience_gain(double hero_level) const {
    const double d = level - hero_level;
    const double m = d > 0 ? d + 1 : d < 0 ? 1 / (-d + 1) : 1;
    return std::floor(m * experience);
}

void AttackableBlock::on_create() {
    image_speed = 0.1;
    tint_red = 0;
    lost_energy = 1;
    lose_energy_wait = 0;
    bar_y = 0;
    attack_possible = 1;
    block = 0;
    evade = 0;
    level = 1;
    attack = 1;
    energy = 0;
    max_energy = 1;
    agility = 1;
    experience = 0;
    item = {64, 64, 64};
    item_no = {0, 0, 0};
    height = 0;
    status_poison = status_poison_show = status_paralysis = status_confusion = status_blindness = 0;
    status_tick = 0;
    status_attack = status_none;
    status_attack_chance = 0;
    status_attack_length = 0;
    attack_effect = hit_blunt;
    shader_color_setup(ramp, gfx::Colour(16769024), gfx::Colour(16777215));
    set_timer(11, 1);
    // Its row, by its own kind's number, in new game plus as well; without one the
    // defaults stay.
    set_enemy_stats(*this, kind());
}

void AttackableBlock::on_timer(int n) {
    if (n == 11) board::object_check_tile(*this, board::CheckTile::open);
    else if (n == 0) lose_energy_wait = 1;
}

void AttackableBlock::on_step() {
    // 1.
    depth = -y;
    if (image_speed > 0) image_index = std::fmod(std::max(image_index, 0.0), 2.0);
    // 2. The trail, as a share of the bar.
    const double share = max_energy > 0 ? energy / max_energy : 0;
    if (real_ne(lost_energy, share) && timer(0) < 1 && lose_energy_wait == 0) set_timer(0, trail_wait);
    if (lose_energy_wait == 1) {
        lost_energy = lost_energy > share ? std::max(share, lost_energy - trail_drain)
                                          : std::min(share, lost_energy + trail_drain);
        if (real_le(lost_energy, share)) lose_energy_wait = 0;
    }
    // 3. The defeat: the rewards come with its removal (see on_destroy).
    if (energy <= 0) {
        destroy();
        return;
    }
    // 4.
    image_blend = tinted_red(tint_red);
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);
    // 5. Poison wears it down by a share of what it has, silently, never below 1; then
    // paralysis and blindness count down.
    if (enemy_hooks().obstacle_status_ticks) enemy_hooks().obstacle_status_ticks(*this);
    // 6.
    if (!board::tile_at(x, y)) {
        destroy();
        return;
    }
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

void AttackableBlock::on_destroy() {
    // Only a defeat rewards; any other removal gives nothing.
    if (energy > 0) return;
    ProgressionGlobals& g = progression_globals();
    levelflow_globals().stat_enemy_count += 1;
    hero::Hero* h = hero::the_hero();
    if (h) h->player_combat = 0;
    const double gain = experience_gain(g.level);
    g.experience += gain;
    if (h) h->ability_counter_attack = 0;
    // The floating gain shows even when it is 0 (then it shows nothing).
    if (Entity* shown = create_named("experience", x, y)) shown->set_field("experience", Value(gain));
    for (std::size_t slot = 0; slot < item.size(); ++slot) {
        const int count = static_cast<int>(std::max(0.0, item_no[slot]));
        for (int n = 0; n < count; ++n) rt().create(static_cast<KindNumber>(item[slot]), x, y);
    }
    hero::check_level_up();
    create_named("enemy_death", x, y);
}

void AttackableBlock::on_pressed(const TouchEvent&) {
    // Persuasion at its first level, outside fights, once in 5 seconds.
    const ProgressionGlobals& g = progression_globals();
    if (static_cast<int>(g.ability_slot_two) != persuasion_ability || g.ability_level_two != 1) return;
    hero::Hero* h = hero::the_hero();
    if (!h || h->timer(10) >= 1 || h->player_combat != 0) return;
    h->set_timer(10, persuasion_lock);
    create_named("enemy_death", x, y);
    rt().create(kind::chest, x, y);  // nothing while this build has no chest
    destroy();
}

void AttackableBlock::on_draw_overlay() {
    if (image_speed != 0) return;  // only while it is fought
    const double scene_h = rt().scene_state().height;
    const hero::Hero* h = hero::the_hero();
    if (h && h->y > y) bar_y = y - 80 > 0 ? y - 80 : y + 40;
    else bar_y = y + 80 < scene_h ? y + 40 : y - 80;
    const SpriteId bar = bar_picture();
    // The parts are measured in the picture's own pixels: its whole height is the bar's 32.
    const double width = sprites().info(bar).width, tall = sprites().info(bar).height;
    const double sx = x - rt().view().x, sy = bar_y - rt().view().y;
    gfx::draw_sprite(bar, 0, sx - 56, sy - 8);
    const double share = max_energy > 0 ? std::clamp(energy / max_energy, 0.0, 1.0) : 0;
    if (lose_energy_wait == 1 || timer(0) >= 1)
        gfx::draw_sprite_part(bar, 2, 0, 0, width * std::clamp(lost_energy, 0.0, 1.0), tall, sx - 64, sy - 24);
    gfx::draw_sprite_part(bar, 1, 0, 0, width * share, tall, sx - 64, sy - 24);
}

}  // namespace pelg::foes

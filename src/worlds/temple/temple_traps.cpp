/*
 * Drives pillars that throw spears, turn a blade or join in a beam, and statues that shoot bolts.
 * Spears and bolts are entities of their own, and flying_touch() decides what each touch does and
 * whether it uses them up. Blade and beam test lines against the hero instead. Spear, bolt and
 * blade hurt him through trap_hits_hero(), while the beam deals its own damage and paralysis.
 * Paired entities hold each other by id and look it up at each use, so one that has gone simply
 * reads as absent. Values that differ between kinds come from row().
 */
#include "worlds/temple/temple_traps.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "board/walker.hpp"
#include "combat/status.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::worlds {

namespace {

// This must stay above the registration: both are set up at program start in the order they are
// written, and flying_partners() copies this list.
const std::vector<KindNumber> chests{kind::chest, kind::chest_dark, kind::chest_dark_locked};

std::vector<KindNumber> flying_partners() {
    std::vector<KindNumber> p = chests;
    p.push_back(kind::player);
    p.push_back(kind::solid);
    p.push_back(kind::enemy);
    return p;
}

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<PillarSpear, board::Block>({.groups = blocks});
    ok = register_kind<TempleSpear, Entity>({.groups = {kind::move}, .collides = flying_partners()}) && ok;
    ok = register_kind<PillarSickle, board::Block>({.groups = blocks, .fields = {field("rot", &PillarSickle::rot)}}) &&
         ok;
    ok = register_kind<TempleSickle, Entity>({.groups = {kind::move}}) && ok;
    ok =
        register_kind<PillarWallOne, board::Block>(
            {.groups = blocks,
             .fields = {field("alpha", &PillarWallOne::alpha), field("alpha_add", &PillarWallOne::alpha_add),
                        field("texture_ani", &PillarWallOne::texture_ani), field("img_id", &PillarWallOne::img_id)}}) &&
        ok;
    ok = register_kind<PillarWallTwo, board::Block>(
             {.groups = blocks,
              .fields = {field("alpha", &PillarWallTwo::alpha), field("alpha_add", &PillarWallTwo::alpha_add)}}) &&
         ok;
    ok = register_kind<TempleStatue, board::Block>(
             {.groups = blocks, .fields = {field("attack", &TempleStatue::attack)}}) &&
         ok;
    ok = register_kind<TempleStatueAttack, Entity>({.groups = {kind::move}, .collides = flying_partners()}) && ok;
    return ok;
}();

constexpr double shadow_drop = 32;

// The cast relies on every entity of the player kind being a Hero.
hero::Hero* hero_of(Entity& e) { return e.is(kind::player) ? static_cast<hero::Hero*>(&e) : nullptr; }

// What a spear or a bolt does on touching something; whether it is used up.
enum class Touch { goes_on, used_up };
// The order of the tests matters: something that is both a chest and a solid is judged as a chest.
// A chest that does not burst lets the flyer pass, whatever `stops` says.
Touch flying_touch(Entity& self, Entity& other, const HazardShares& shares, double enemy_share, bool stops) {
    if (other.is(kind::chest) || other.is(kind::chest_dark) || other.is(kind::chest_dark_locked)) {
        if (loot::smash_chest(other)) {
            hit_effect_at(self.x, self.y);
            return Touch::used_up;
        }
        return Touch::goes_on;
    }
    if (hero::Hero* h = hero_of(other)) {
        // A hero off the ground, or one whose input is locked, is passed through and does not use
        // up the flyer.
        if (!input_on() || !hero_on_ground(*h)) return Touch::goes_on;
        trap_hits_hero(*h, shares);
        return Touch::used_up;
    }
    if (other.is(kind::solid)) {
        // While `stops` is false a solid is ignored, but chests, the hero and foes still count.
        if (!stops) return Touch::goes_on;
        hit_effect_at(self.x, self.y);
        return Touch::used_up;
    }
    if (auto* e = dynamic_cast<foes::Enemy*>(&other)) {
        trap_hits_enemy(*e, enemy_share);
        return Touch::used_up;
    }
    return Touch::goes_on;
}

}  // namespace

// Difficulty 1 to 4 picks entry 0 to 3. A fraction is cut, so 2.7 reads entry 1, and 9 is held to
// entry 3. NaN and infinity both count as difficulty 1.
double by_difficulty(const std::array<double, 4>& table) {
    const double d = settings_globals().difficulty;
    const int i = static_cast<int>(std::clamp(std::isfinite(d) ? d : 1.0, 1.0, 4.0)) - 1;
    return table[static_cast<std::size_t>(i)];
}

void trap_hits_hero(hero::Hero& h, const HazardShares& shares) {
    play_haptic(43);
    strike_hero(h, shares);
    levelflow_globals().stat_temple_trap_hit += 1;
}

void trap_hits_enemy(foes::Enemy& e, double share) {
    hurt_enemy(e, share);
    // The sparks come from the hero's own emitter, moved to a 64-pixel square around the foe.
    // Without a hero the foe is still hurt, only without sparks.
    if (hero::Hero* h = hero::the_hero(); h && h->hit_sparks.exists()) {
        h->hit_sparks.set_region(e.x - 32, e.x + 32, e.y - 32, e.y + 32, gfx::EmitterShape::rectangle,
                                 gfx::EmitterDistribution::even);
        h->hit_sparks.burst(20);
    }
}

// ---------------------------------------------------------------- the spear pillar

void PillarSpear::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_pillar_spear", 32, 48, 2);
    // The frame also sets the headings of a pair: 0 throws along 0 and 180, 1 along 90 and 270.
    image_index = row().either_axis ? static_cast<double>(rng().whole(0, 1)) : 1;
    image_speed = 0;
    set_timer(0, row().first_throw);
}

void PillarSpear::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n != 0) return;
    if (row().holds_while_locked && !input_on()) {
        // Held, not spent: it throws as soon as input is back.
        set_timer(0, 1);
        return;
    }
    throw_spears();
    set_timer(0, row().period);
}

void PillarSpear::throw_spears() {
    const SpearPillarRow& r = row();
    const bool across = std::floor(image_index) == 0;
    std::array<double, 2> dirs = across ? std::array<double, 2>{0, 180} : std::array<double, 2>{90, 270};
    // A single spear takes heading 270 whatever the frame shows.
    if (!r.pair) dirs[0] = 270;
    for (std::size_t i = 0; i < (r.pair ? 2u : 1u); ++i) {
        const double dir = dirs[i];
        Entity* s = rt().create(r.spear, x, y - spear_rise);
        // If one spear cannot be made, the other is still thrown.
        if (!s) continue;
        s->speed = r.spear_speed;
        s->direction = dir;
        // The angle must match the heading, because the spear's drawing turns the picture by it
        // and chooses the depth from it.
        s->image_angle = dir;
    }
    if (r.sound) audio_play_pitch(r.sound);
}

void PillarSpear::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 20, 1, 1, 0, gfx::c_white, 1);
    draw_self();
}

// ---------------------------------------------------------------- the spear

void TempleSpear::on_create() {
    sprite_index = sprites().get("spr_temple_spear", 24, 8, 1);
    image_speed = 0;
    // Until this timer runs out solids do not stop the spear, so it can get clear of those around
    // its starting point.
    set_timer(0, grace);
}

void TempleSpear::on_step() {
    if (x < side_margin || x > rt().scene_state().width - side_margin) {
        hit_effect_at(x, y);
        destroy();
    }
}

void TempleSpear::on_collision(Entity& other) {
    // Several touches can arrive in one frame, and a spear already used up must not strike again.
    if (!alive()) return;
    if (touch(other, timer(0) <= 0)) destroy();
}

bool TempleSpear::touch(Entity& other, bool stops) {
    return flying_touch(*this, other, spear_shares, 0.10, stops) == Touch::used_up;
}

void TempleSpear::on_draw() {
    // At angle 270 it is sorted as if it stood 32 pixels lower.
    depth = real_eq(image_angle, 270) ? -y - 32 : -y;
    gfx::draw_sprite_ext(sprite_index, 0, x, y + shadow_drop, 1, 1, image_angle, gfx::c_black, 0.5);
    draw_self();
}

// ---------------------------------------------------------------- the sickle

void PillarSickle::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_pillar_sickle", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
    direction = 0;
    const SicklePillarRow& r = row();
    const bool back = r.either_way && rng().whole(0, 1) != 0;
    // With a turn of 2 and a factor of 1.5 the blade moves 3 degrees a step, a full circle in 120
    // steps; the sign gives the sense of rotation.
    rot = (back ? -r.turn : r.turn) * by_difficulty(r.turn_factors);
    if (Entity* s = rt().create(r.blade, x, y - blade_rise)) sickle = s->id();
}

void PillarSickle::on_step() {
    board::Block::on_step();
    if (!alive()) return;
    // The remainder keeps its sign, so -359 with a turn of -3 becomes -2 and a backward blade runs
    // on smoothly.
    direction = row().wraps ? std::fmod(direction + rot, 360.0) : direction + rot;
    if (Entity* s = rt().find(sickle)) {
        // The blade does not move itself. It is set here each step, and its hit line starts from
        // this position and follows this direction.
        s->x = x;
        s->y = y - blade_rise;
        s->direction = direction;
        s->image_angle = direction;
    }
}

void PillarSickle::on_destroy() {
    // The blade never checks for its pillar, so it has to be removed along with it.
    if (Entity* s = rt().find(sickle)) s->destroy();
    ClosingBlock::on_destroy();
}

// The pillar draws the blade between its own two frames, so that frame 1 covers the blade's
// middle. The blade entity stays invisible and only does the hitting.
void PillarSickle::on_draw() {
    const SpriteId blade = sprites().get("spr_temple_sickle", 48, 12, 1);
    gfx::draw_sprite_ext(blade, 0, x, y, 1, 1, direction, gfx::c_black, 0.4);
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(blade, 0, x, y - blade_rise, 1, 1, direction, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, 1, x, y, 1, 1, 0, gfx::c_white, image_alpha);
}

void TempleSickle::on_create() {
    sprite_index = sprites().get("spr_temple_sickle", 48, 12, 1);
    image_speed = 0;
    visible = false;
}

Point TempleSickle::tip() const { return {x + lengthdir_x(reach, direction), y + lengthdir_y(reach, direction)}; }

void TempleSickle::on_step() {
    const auto [ex, ey] = tip();
    // Chests in its sweep burst; the blade goes on.
    for (KindNumber k : chests)
        if (Entity* c = rt().on_line(x, y, ex, ey, k)) loot::smash_chest(*c);
    if (timer(0) > 0) return;
    auto* h = static_cast<hero::Hero*>(rt().on_line(x, y, ex, ey, kind::player));
    // Returning here leaves the cooldown unset, so a hero who lands in the sweep can be struck on
    // that very step.
    if (!h || !input_on() || !hero_on_ground(*h)) return;
    trap_hits_hero(*h, sickle_shares);
    set_timer(0, cooldown);
}

// ---------------------------------------------------------------- the laser pair

void PillarWallOne::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_pillar_wall", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
    other_pillar = {};
    alpha = alpha_add = texture_ani = img_id = 0;
    // The search is set off once, one frame after creation; nothing here starts it again.
    set_timer(search_timer, 1);
}

PillarWallTwo* PillarWallOne::partner() const {
    Entity* e = rt().find(other_pillar);
    return e ? static_cast<PillarWallTwo*>(e) : nullptr;
}

PillarWallOne* PillarWallTwo::partner() const {
    Entity* e = rt().find(other_pillar);
    return e ? static_cast<PillarWallOne*>(e) : nullptr;
}

void PillarWallOne::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == search_timer) find_partner();
}

void PillarWallOne::find_partner() {
    Grid& plan = plan_globals().level_plan;
    const double progress = board_globals().progress;
    if (!(progress >= 0 && progress < plan.width())) return;  // no row of the plan (NaN included)
    const int row = static_cast<int>(progress);
    // Nearer rows are searched first and lanes from the left, so the closest row with a partner
    // wins.
    for (int j = 0; j < rows_ahead; ++j) {
        if (row + j < 0 || row + j >= plan.width()) continue;
        for (int lane = 0; lane < std::min(plan.height(), 6); ++lane) {
            const Value cell = plan.get(row + j, lane);
            if (!cell.is_number() || !real_eq(cell.number(), kind::pillar_wall_two)) continue;
            // Lane 2 gives x = 320, and three rows ahead gives 384 pixels above this pillar. That
            // fits only while the progress still names this pillar's own row.
            auto* two =
                static_cast<PillarWallTwo*>(rt().create(kind::pillar_wall_two, 64 + 128.0 * lane, y - 128.0 * j));
            // The cell is emptied so that no later search can claim the same partner.
            plan.set(row + j, lane, Value(-1.0));
            if (!two) return;
            // Both ids are needed: this side draws the beam and tests for hits, while the other
            // uses its id for depth, glow and leaving.
            two->other_pillar = id();
            other_pillar = two->id();
            return;
        }
    }
    // No partner in reach: it stays a lone pillar, with no beam and no hit, that leaves once
    // no tile lies under it (as any block does), so it never outstays the board.
}

void PillarWallOne::on_step() {
    depth = -y;
    PillarWallTwo* two = partner();
    if (!two) {
        // A lone pillar leaves with its tile, as a block does.
        if (!board::tile_at(x, y)) destroy();
        return;
    }
    alpha_add += 0.02;
    // The sine runs from -1 to 1 and back in 100 steps; drawing turns it into an opacity from 0 to
    // 1.
    alpha = std::sin(alpha_add * std::numbers::pi);
    texture_ani += 1;
    if (texture_ani >= 2) {
        texture_ani = 0;
        // The beam's picture changes every second step and repeats after eight.
        img_id = std::fmod(img_id + 1, 4);
    }
    // After a hit this timer switches the beam off, and on_draw() hides it by the same test.
    if (timer(spent_timer) <= 0) beam_check();
}

void PillarWallOne::beam_check() {
    PillarWallTwo* two = partner();
    hero::Hero* h = hero::the_hero();
    // A hero whose player_kick is not zero is also left alone, so the beam does not strike during
    // a kick.
    if (!two || !h || !input_on() || !hero_on_ground(*h) || h->player_kick != 0) return;
    // The pillars stand at their tiles' centres.
    const bool touched = rt().on_line(x, y, two->x, two->y, kind::player) == h ||
                         rt().on_line(x, y - second_line, two->x, two->y - second_line, kind::player) == h;
    if (!touched) return;
    levelflow_globals().stat_temple_trap_hit += 1;
    set_timer(spent_timer, spent);
    // The share is taken from full health and is at least 1, so 4 health at a share of 0.1 costs 1
    // and not 0.4.
    const double damage = std::max(1.0, hero::Hero::max_health() * by_difficulty(laser_shares));
    board::kick_back(*h, 256, 0, damage, 5);
    // The beam's paralysis, through the armour's resistance like a foe's status blow.
    foes::Opponent beam;
    beam.status_attack = foes::status_paralysis;
    beam.status_attack_chance = 1;
    beam.status_attack_length = paralysis_frames;
    combat::check_status_attack(beam, *h, 0);
}

void PillarWallOne::on_outside_view() {
    PillarWallTwo* two = partner();
    if (!two) return;
    const double bottom = rt().view().y + rt().view().h;
    // Both pillars must be below the view. On a slanted pair one foot may still be seen, and
    // removing either pillar would cut the beam.
    if (bounds().top > bottom && two->bounds().top > bottom) {
        two->destroy();
        destroy();
    }
}

void PillarWallOne::on_draw() {
    PillarWallTwo* two = partner();
    if (two && timer(spent_timer) <= 0) {
        const SpriteId beam = sprites().get("spr_temple_beam", 32, 16, 4);
        const double dist = std::hypot(two->x - x, two->y - y);
        // Once per 128 pixels of their distance; a pair is never more than a screen apart.
        const int pieces = std::isfinite(dist) ? static_cast<int>(std::clamp(std::ceil(dist / 128), 1.0, 16.0)) : 1;
        // The band from this foot (opacity 0.8, top 0.5) to the partner's (0.9, top 0.3),
        // its texture once per piece.
        for (int i = 0; i < pieces; ++i) {
            // A distance of 300 makes three pieces of 100 pixels. Each piece ends at the fraction
            // where the next begins, which leaves no gap.
            const double f0 = static_cast<double>(i) / pieces, f1 = static_cast<double>(i + 1) / pieces;
            const double x0 = x + (two->x - x) * f0, y0 = y + (two->y - y) * f0;
            const double x1 = x + (two->x - x) * f1, y1 = y + (two->y - y) * f1;
            // Opacity follows the same fractions: halfway along, the foot is at 0.85 and the top
            // at 0.4.
            const double foot0 = 0.8 + 0.1 * f0, foot1 = 0.8 + 0.1 * f1;
            const double top0 = 0.5 - 0.2 * f0, top1 = 0.5 - 0.2 * f1;
            gfx::QuadCorner q[4];
            q[0] = {x0, y0 - beam_rise, 0, 0, gfx::c_white, top0};
            q[1] = {x1, y1 - beam_rise, 1, 0, gfx::c_white, top1};
            q[2] = {x1, y1, 1, 1, gfx::c_white, foot1};
            q[3] = {x0, y0, 0, 1, gfx::c_white, foot0};
            gfx::draw_sprite_corners(beam, img_id, q);
        }
    }
    draw_self();
    gfx::draw_sprite_ext(sprite_index, 1, x, y, 1, 1, 0, gfx::c_white, (alpha + 1) / 2);
}

void PillarWallTwo::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_pillar_wall", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
}

void PillarWallTwo::on_step() {
    PillarWallOne* one = partner();
    if (!one) return;
    // The beam is drawn at the first pillar's depth. With both at y = 500 that is -500 and this
    // one gets -502, which puts it in front; standing higher, at 372, it gets -371 and falls
    // behind.
    depth = y < one->y ? -y + 1 : -y - 2;
    // Both pillars count only while paired, so their glows keep together.
    alpha_add += 0.02;
    alpha = std::sin(alpha_add * std::numbers::pi);
}

void PillarWallTwo::on_outside_view() {
    PillarWallOne* one = partner();
    // Without a partner it goes as soon as it is out of view, on any side.
    if (!one) {
        destroy();
        return;
    }
    const double bottom = rt().view().y + rt().view().h;
    if (bounds().top > bottom && one->bounds().top > bottom) {
        one->destroy();
        destroy();
    }
}

void PillarWallTwo::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, 1, x, y, 1, 1, 0, gfx::c_white, (alpha + 1) / 2);
}

// ---------------------------------------------------------------- the statue

namespace {
// The stage of a statue's cycle its frame shows (0 for a frame a script made nonsense of).
int stage_of(double frame) {
    return std::isfinite(frame) ? static_cast<int>(std::clamp(std::floor(frame), 0.0, 4.0)) : 0;
}
}  // namespace

int TempleStatue::frame_wait(int frame) const { return row().waits[static_cast<std::size_t>(std::clamp(frame, 0, 4))]; }

void TempleStatue::on_create() {
    // Not the block's creation: the tile under it is left as it is.
    sprite_index = sprites().get("spr_temple_statue", 32, 48, 5);
    image_speed = 0;
    image_index = 0;
    attack = 0;
    // 384 is the middle of six lanes of 128, so statues on either half look inward.
    image_xscale = x < 384 ? 1 : -1;
}

void TempleStatue::on_step() {
    board::Block::on_step();
    if (!alive()) return;
    if (attack == 0) {
        if (!row().wakes_for_hero) {
            attack = 1;  // and its cycle runs from the next frame
            // Leaving here puts off the first wait until the next step.
            return;
        }
        if (hero::Hero* h = hero::the_hero(); h && std::fabs(h->y - y) < level_reach) attack = 1;
    }
    // Step and timer take turns: this sets the wait for the current stage, on_timer() moves one
    // stage on, and the next step sets the wait again.
    if (attack != 0 && timer(0) <= 0) set_timer(0, frame_wait(stage_of(image_index)));
}

void TempleStatue::on_timer(int n) {
    // Under a lock the stage does not advance. on_step() then finds the timer run out and sets the
    // same wait again, so the stage is repeated in full.
    if (n != 0 || (row().holds_while_locked && !input_on())) return;
    const int next = stage_of(image_index) + 1;
    if (next > 4) {
        image_index = 0;
        // After stage 4 the statue rests, and one that wakes for the hero needs him near its level
        // again before it starts over.
        attack = 0;
        return;
    }
    image_index = next;
    // The shot comes on entering fire_frame, so a cycle fires once.
    if (next != fire_frame) return;
    Entity* bolt = rt().create(row().bolt, x + muzzle * facing(), y);
    if (!bolt) return;
    // The bolt's creation sets neither side, heading nor speed, so all three are given here.
    bolt->image_xscale = facing();
    bolt->direction = facing() > 0 ? 0 : 180;
    bolt->speed = by_difficulty(row().bolt_speeds);
}

void TempleStatue::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 20, 1.2, 1.2, 0, gfx::c_white, 1);
    draw_self();
}

// ---------------------------------------------------------------- the statue's bolt

void TempleStatueAttack::on_create() {
    sprite_index = sprites().get("spr_temple_statue_attack", 16, 8, 4);
    image_speed = 0.5;
    depth = -y - 16;
    if (const char* sound = shot_sound()) audio_play_pitch(sound);
}

void TempleStatueAttack::on_collision(Entity& other) {
    if (!alive()) return;
    if (touch(other)) destroy();
}

bool TempleStatueAttack::touch(Entity& other) {
    // Unlike a spear, a bolt is stopped by solids from its first frame.
    if (flying_touch(*this, other, bolt_shares, 0.15, true) != Touch::used_up) return false;
    // flying_touch() shows the hit effect for chests and solids but not for foes, so it is added
    // here.
    if (dynamic_cast<foes::Enemy*>(&other)) hit_effect_at(x, y);
    return true;
}

// A bolt ends at the edge of the view, whereas a spear flies on to the scene's side margins.
void TempleStatueAttack::on_view_boundary() {
    hit_effect_at(x, y);
    destroy();
}

void TempleStatueAttack::on_draw() {
    depth = -y - 16;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y + shadow_drop, image_xscale, 1, 0, gfx::c_black, 0.4);
    draw_self();
}

}  // namespace pelg::worlds

/*
 * Runs a chest from its creation, where it may be swapped for another kind, through its opening to
 * the loot it leaves. A touch by the hero or a Lockpick tap calls begin_opening, which starts the
 * animation, and the animation's end calls spill; a hazard reaches spill at once through
 * smash_chest. Locked dark chests stand apart: strikes wear down their chains until set_free puts
 * a dark chest in their place. The spill reads the plan's list, the difficulty, the ability slots
 * and the hero's gear from the globals at that moment, not when the chest was made.
 */
#include "loot/chest.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "frame/floating_numbers.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/jewels.hpp"
#include "state/plan_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::loot {

namespace {

std::vector<FieldAccess> chest_fields() {
    return {field("active", &ChestBase::active), field("lockpick", &ChestBase::lockpick)};
}

// A template because each debris kind registers the fields against its own class, though all of
// them are inherited.
template <class T>
std::vector<FieldAccess> debris_fields() {
    return {field("fric", &T::fric), field("height", &T::height), field("z_speed", &T::z_speed), field("rot", &T::rot),
            field("size", &T::size)};
}

const bool registered = [] {
    bool ok = register_kind<Chest, Entity>(
        {.groups = {kind::move, kind::rigid}, .collides = {kind::player}, .fields = chest_fields()});
    // The sea chest registers the shared chest fields again with its bobbing phase added.
    auto sea = chest_fields();
    sea.push_back(field("image_add", &SeaChest::image_add));
    ok = register_kind<SeaChest, Chest>({.fields = sea}) && ok;
    ok = register_kind<ChestDark, Entity>(
             {.groups = {kind::move, kind::rigid}, .collides = {kind::player}, .fields = chest_fields()}) &&
         ok;
    ok = register_kind<ChestDarkLocked, board::Block>(
             {.fields = {field("chain_strength", &ChestDarkLocked::chain_strength)}}) &&
         ok;
    ok = register_kind<ChestPart, Unobtainable>({.fields = debris_fields<ChestPart>()}) && ok;
    ok = register_kind<ChainPart, Unobtainable>({.fields = debris_fields<ChainPart>()}) && ok;
    ok = register_kind<ChestSparkle, Entity>({.groups = {kind::move}}) && ok;
    return ok;
}();

constexpr int kTileTimer = 0;        // the chest's first-frame tile fix
constexpr int kBlockTileTimer = 11;  // the locked chest's, after its parent's two frames
constexpr int kDebrisPieces = 5;
constexpr int kStrikeHaptic = 4;
constexpr int kFreeHaptic = 3;

// The top edge of an entity's picture, or its y without one.
double top_of(const Entity& e) {
    const Bounds b = e.bounds();
    return b.type == Bounds::Type::none ? e.y : b.top;
}

// In the endless scene the room is told by current_room instead of the scene number, so place
// checks need this test beside the plain one.
bool endless_room(double room) { return in_endless() && real_eq(frame_globals().current_room, room); }

bool no_dark_here() {
    const int s = rt().scene();
    return s == scene::level_sea || s == scene::level_sea_boss || s == scene::level_tutorial ||
           endless_room(scene::level_sea);
}

bool in_snowfield() { return rt().scene() == scene::level_snowfield || endless_room(scene::level_snowfield); }

// The skill button when it is armed and not cooling down.
Entity* ready_skill_button() {
    // Looked up by name, so an unregistered kind gives null just as a missing button does. A timer
    // 0 of 1 or more means the cooldown still runs, and a `pressed` field that is absent or not a
    // number counts as not armed.
    const KindInfo* k = kinds().find("hud_skill_button");
    Entity* button = k ? rt().first(k->number) : nullptr;
    if (!button || button->timer(0) >= 1) return nullptr;
    const auto pressed = button->get_field("pressed");
    return pressed && pressed->is_number() && pressed->number() == 1 ? button : nullptr;
}

bool lockpick_held() { return static_cast<int>(progression_globals().ability_slot_two) == lockpick_ability; }

void hit_effect_near(const Entity& e, double spread) {
    create_named("hit_effect", e.x + rng().real_range(-spread, spread), e.y + rng().real_range(-spread, spread));
}

}  // namespace

// --- the spill ---

int difficulty_extra(int n, double difficulty) {
    // For a list of 5, easy repeats the first ceil(3.75) = 4 entries and normal the first
    // ceil(2.5) = 3.
    if (real_eq(difficulty, 1)) return static_cast<int>(std::ceil(0.75 * n));
    if (real_eq(difficulty, 2)) return static_cast<int>(std::ceil(0.5 * n));
    return 0;
}

int dark_extra(int n) { return static_cast<int>(std::ceil(0.25 * n)); }

std::vector<KindNumber> spill_kinds(const List& chest_list, double difficulty, bool dark) {
    kinds().finalize();  // the family tree that `is_a` reads
    std::vector<KindNumber> entries;
    for (const Value& v : chest_list) {
        // These checks come before the cast to KindNumber: an entry must be a finite whole number
        // from 0 to below max_kinds, then a registered kind, then a pickup.
        if (!v.is_number() || !std::isfinite(v.number())) continue;
        const double n = v.number();
        if (n < 0 || n >= max_kinds || n != std::floor(n)) continue;
        const auto k = static_cast<KindNumber>(n);
        if (kinds().find(k) && kinds().is_a(k, kind::item)) entries.push_back(k);
    }
    // n counts only the entries that passed, so the extras are shares of the usable list. Four
    // pickups A B C D in a dark chest on normal give A B C D, then A, then A B: seven in all.
    const int n = static_cast<int>(entries.size());
    std::vector<KindNumber> out = entries;
    auto repeat_first = [&](int count) {
        // Copies from `entries`, not from `out`: inserting a vector's own range into itself is not
        // allowed, and the second extra must start again from the plain list.
        out.insert(out.end(), entries.begin(), entries.begin() + std::min(count, n));
    };
    if (dark) repeat_first(dark_extra(n));
    repeat_first(difficulty_extra(n, difficulty));
    return out;
}

EquipmentChances equipment_chances(double level, double weapon, double armor, double bonus) {
    EquipmentChances c;
    // At level 12 with weapon 3 and armor 6, the weapon gets (4 - 3) x 30 = 30 and the armor (8 -
    // 6) x 30 = 60. Gear ahead of the level is held at 0, so a bonus still counts in full there
    // instead of paying off a negative value.
    c.value[0] = std::clamp((std::floor(level / 3) - weapon) * 30, 0.0, 100.0);
    c.value[1] = std::clamp((std::floor(level / 1.5) - armor) * 30, 0.0, 100.0);
    c.value[2] = 20;
    c.value[3] = 20;
    for (double& v : c.value) v += bonus;
    return c;
}

EquipmentChances equipment_chances() {
    const ProgressionGlobals& g = progression_globals();
    const double bonus = static_cast<int>(g.ability_slot_three) == royal_discount_ability
                             ? progression::ability_e1(royal_discount_ability)
                             : 0;
    return equipment_chances(g.level, g.player_weapon, g.player_armor, bonus);
}

std::array<bool, 4> equipment_rolls(const EquipmentChances& c, const std::function<int(int)>& draw) {
    std::array<bool, 4> out{};
    // A value of 30 against the top 150 wins on the draws 0 to 29, so 30 of 151. A value of 0
    // never wins, as no draw is below 0. All four draws are made whatever the chances are.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = draw(equipment_roll_tops[i]) < c.value[i];
    return out;
}

// --- opening ---

void ChestBase::begin_opening() {
    // Both ways of opening test `active` first, so setting it here keeps a chest from being opened
    // or counted twice.
    active = 1;
    image_speed = opening_speed;
    levelflow_globals().stat_treasure_opened += 1;
}

void ChestBase::on_collision(Entity& other) {
    if (active != 0 || !alive() || !other.is(kind::player)) return;
    // The cast to Walker relies on the player kind check above it, so that check must stay first.
    if (!opens_at_height(static_cast<board::Walker&>(other).player_height)) return;
    begin_opening();
    audio_play_pitch("sfx_open_chest");
    play_haptic(open_haptic);
}

void ChestBase::on_pressed(const TouchEvent&) {
    // An opening chest is turned away before the button is touched, so a second tap costs no
    // cooldown.
    if (active != 0 || !lockpick_held()) return;
    Entity* button = ready_skill_button();
    if (!button) return;
    button->set_timer(0, progression_globals().ability_cooldown);
    rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
    begin_opening();
    create_named("hit_effect", x, y - hit_lift);
    audio_play_pitch("sfx_open_chest");
    // Kept until the animation ends, when spill reads it to decide on the jewels.
    lockpick = 1;
    if (haptic_on_lockpick()) play_haptic(open_haptic);
}

void ChestBase::spill() {
    if (spilled_ || !alive()) return;
    // Set before anything is created, so a call that comes back in during the spill finds the work
    // already taken.
    spilled_ = true;
    const double top = top_of(*this);
    for (KindNumber k : spill_kinds(plan_globals().plan_chest, settings_globals().difficulty, dark()))
        rt().create(k, x, y);
    // Both conditions count: the chest was opened by Lockpick, and the ability is still in slot
    // two when the loot falls.
    if (lockpick_held() && lockpick == 1) {
        const int jewels = static_cast<int>(std::max(0.0, progression::ability_e1(lockpick_ability)));
        for (int i = 0; i < jewels; ++i) rt().create(kind::jewel, x, y);
    }
    if (in_endless()) {
        const auto come = equipment_rolls(equipment_chances(),
                                          [](int top_number) { return static_cast<int>(rng().whole(0, top_number)); });
        for (std::size_t i = 0; i < come.size(); ++i)
            if (come[i]) create_named(equipment_pickups[i], x, y);
    }
    show_arcade_points(x, top, dark() ? 200 : 100);
    rt().create(kind::chest_sparkle, x, y);
    destroy();
}

// --- chest ---

void Chest::on_create() {
    sprite_index = sprites().get(picture_name(), 32, 32, 6);
    active = 0;
    lockpick = 0;
    image_speed = 0;
    image_index = 0;
    set_timer(kTileTimer, 1);
    // The random draw comes first, so it is used up for each chest, even where dark chests are
    // barred. A chest overlapping an enemy stays plain.
    if (rng().real() < dark_chance && !no_dark_here() && !rt().meeting(*this, x, y, kind::enemy)) {
        rt().create(kind::chest_dark_locked, x, y);
        // Unlike the sea branch this one does not return, so in the snowfield the locked chest
        // gets its ice from the check below.
        destroy();
    } else if (at_sea() && !is(kind::sea_chest)) {
        // SeaChest::on_create runs this method too; without the kind test above, each sea chest
        // would replace itself with another without end.
        rt().create(kind::sea_chest, x, y);
        destroy();
        return;
    }
    if (in_snowfield()) rt().create(kind::snowfield_block, x, y);
}

void Chest::on_timer(int n) {
    if (n != kTileTimer) return;
    board::object_check_tile(*this, board::CheckTile::open);
    board::object_check_neighbor(*this);
}

void Chest::on_step() {
    depth = -y;
    // A chest made with a flattened yscale grows to full height: from 0 it takes 20 steps.
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

// --- sea chest ---

void SeaChest::on_create() {
    Chest::on_create();
    image_add = 0;
}

void SeaChest::on_step() {
    Chest::on_step();
    // One bob lasts 40 steps: the phase climbs by 0.05 to 2, showing picture 0 for the first half
    // and picture 1 for the second.
    image_add += bob_speed;
    if (real_ge(image_add, 2)) image_add = 0;
    // Only a shut chest bobs; otherwise this would overwrite the frames of the opening animation.
    // The small addition makes up for rounding, since twenty additions of 0.05 may end just under
    // 1.
    if (active == 0 && image_speed == 0) image_index = std::floor(image_add + 0.00001);
}

// --- dark chest ---

void ChestDark::on_create() {
    sprite_index = sprites().get("spr_chest_dark", 32, 32, 6);
    active = 0;
    lockpick = 0;
    image_speed = 0;
    image_index = 1;
}

void ChestDark::on_step() { depth = -y; }

// --- locked dark chest ---

void ChestDarkLocked::on_create() {
    Block::on_create();
    // Set after Block::on_create so that the chest's own picture stands. Its three frames match 2,
    // 1 and 0 chains left.
    sprite_index = sprites().get("spr_chest_dark_locked", 32, 32, 3);
    chain_strength = 2;
    image_speed = 0;
    image_index = 0;
}

void ChestDarkLocked::on_timer(int n) {
    // Other timers end here and are not passed on to the parent class.
    if (n != kBlockTileTimer) return;
    board::object_check_tile(*this, board::CheckTile::open);
    board::object_check_neighbor(*this);
}

void ChestDarkLocked::strike() {
    if (!alive()) return;
    if (chain_strength > 0) {
        chain_strength -= 1;
        // The first strike leaves 1 chain and shows frame 1, the second leaves 0 and shows frame
        // 2, and the third goes on to set_free. The clamp keeps the frame valid if the registered
        // field was given another value.
        image_index = std::clamp(2 - chain_strength, 0.0, 2.0);
        rt().create(kind::chain_part, x, y);
        hit_effect_near(*this, strike_spread);
        audio_play_pitch("sfx_touch_chain");
        play_haptic(kStrikeHaptic);
        return;
    }
    set_free(true);
}

void ChestDarkLocked::burn_free() {
    if (alive()) set_free(false);
}

void ChestDarkLocked::set_free(bool haptic) {
    rt().create(kind::chest_dark, x, y);
    audio_play_pitch("sfx_break_chain");
    if (haptic) play_haptic(kFreeHaptic);
    for (int i = 0; i < kDebrisPieces; ++i) rt().create(kind::chain_part, x, y);
    for (int i = 0; i < 3; ++i) hit_effect_near(*this, strike_spread);
    destroy();
}

// --- debris ---

void ChestDebris::on_create() {
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(3, 7);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // The upward speed equals the ground speed, so pieces thrown faster also fly higher.
    z_speed = speed;
    magnetic = 0;
    rot = rng().real_range(-2, 2);
    image_angle = static_cast<double>(rng().whole(0, 359));
    size = 1;
}

void ChestDebris::on_step() {
    // The last subtraction can leave a small negative speed, which the next step turns into 0.
    if (speed > 0.01) speed -= fric;
    else speed = 0;
    depth = -y;
    height += z_speed;
    z_speed -= gravity_pull;
    if (height < 0) {
        height = 0;
        if (speed > 0) {
            // Each bounce takes its lift from the ground speed left, at most 5: a speed of 2 gives
            // 3. Friction thus makes the bounces lower until the piece lies still.
            z_speed = std::clamp(speed * 1.5, -5.0, 5.0);
            rot = rng().real_range(-2, 2);
        } else {
            // At rest z_speed is not reset and keeps falling, so the height drops below 0 on each
            // step and the fade goes on: 20 steps from full alpha.
            image_alpha -= 0.05;
        }
    } else {
        image_angle += rot;
    }
    speed = std::clamp(speed, -15.0, 15.0);
    if (image_alpha <= 0) destroy();
}

void ChestDebris::draw_piece(bool shadow) {
    // Drawn first and at ground level, so the piece rises away from its shadow.
    if (shadow) gfx::draw_sprite(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, x, y);
    if (!sprites().valid(sprite_index)) return;
    // Height enlarges the piece as if it came nearer: 50 up adds 0.5 to the scale.
    const double scale = size + height * 0.01;
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, scale, scale, image_angle, image_blend, image_alpha);
}

void ChestPart::on_create() {
    ChestDebris::on_create();
    sprite_index = sprites().get("spr_chest_part", 16, 16, 1);
    // Has to follow the parent's on_create, which sets the size to 1.
    size = rng().real_range(0.5, 1.2);
}

void ChainPart::on_create() {
    ChestDebris::on_create();
    sprite_index = sprites().get("spr_chain_part", 16, 16, 1);
}

// --- sparkle ---

void ChestSparkle::on_create() {
    sprite_index = sprites().get("spr_chest_sparkle", 32, 32, 6);
    image_speed = 0.5;
    // 64 less than a chest's depth at the same y, which puts the light over it.
    depth = -y - 64;
}

void ChestSparkle::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    // The blend mode is shared drawing state, so the one found here is put back for whatever is
    // drawn next.
    const gfx::Blend before = gfx::draw_get_blend_mode();
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_set_blend_mode(before);
}

// --- hazards ---

bool smash_chest(Entity& e) {
    if (!e.alive()) return false;
    // Tested separately because a locked chest is a Block, not a ChestBase, and would fail the
    // cast below.
    if (auto* locked = dynamic_cast<ChestDarkLocked*>(&e)) {
        locked->strike();
        return true;
    }
    auto* chest = dynamic_cast<ChestBase*>(&e);
    if (!chest) return false;
    // Chosen before the spill, which destroys the chest.
    const KindNumber piece = e.is(kind::chest_dark) ? kind::chest_dark_part : kind::chest_part;
    chest->spill();
    for (int i = 0; i < kDebrisPieces; ++i) rt().create(piece, e.x, e.y);
    return true;
}

}  // namespace pelg::loot

/*
 * Moves a hopping companion that carries pickups to the hero. Each active step advances the hop,
 * then tries to take what lies under the dog, then to unload; decisions about where to go fall
 * only in `land`, so heading and speed hold for a whole hop. Three parallel arrays describe the
 * carry slots, and a slot is taken while its `item_object` is 0 or more. `new_item` keeps the
 * chosen target from one landing to the next until it no longer exists.
 */
#include "companions/dog_helper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/jewels.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::companions {

namespace {

const bool registered = register_kind<DogHelper, Entity>(
    {.fields = {field("item_num", &DogHelper::item_num), field("height", &DogHelper::height),
                field("z_speed", &DogHelper::z_speed), field("dog_image", &DogHelper::dog_image),
                field("active", &DogHelper::active), field("new_x", &DogHelper::new_x),
                field("new_y", &DogHelper::new_y)}});

SpriteId land_dog() { return sprites().get("spr_dog_helper", 24, 24, 12); }
SpriteId sea_dog() { return sprites().get("spr_sea_dog", 24, 24, 12); }
SpriteId shadow() { return sprites().get("spr_companion_shadow", 16, 8, 1); }

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The first frame of the facing of a heading: 0 right, 3 up, 6 left, 9 down.
double facing_of(double direction) { return axis_heading_360(direction) / 30; }

// The carried pickups' offset from the raised dog, by facing and frame kind.
struct Offset {
    double x, y;
};
// The row is `dog_image` divided by 3, the column `frame_kind`, so the order must match both:
// resting, falling, rising.
constexpr Offset carry_offsets[4][3] = {
    {{20, 0}, {24, 4}, {24, 0}},       // right
    {{16, -8}, {16, -12}, {16, -16}},  // up
    {{-20, 0}, {-24, 4}, {-24, 0}},    // left
    {{-12, 0}, {-12, 4}, {-12, -4}},   // down
};

}  // namespace

// Tries the preferred kinds in order and returns the first kind's best match, so a distant big
// jewel beats a near small one. If none of them is there, as at a share of 0.3 without hearts, any
// pickup will do. From 0.4 to 0.6 inclusive there is no preference.
Id choose_fetch_target(const std::vector<FetchCandidate>& pickups, double health_share, bool carrying, double dog_x,
                       double dog_y, double hero_x, double hero_y) {
    std::vector<KindNumber> preferred;
    if (health_share < 0.4) preferred = {kind::heart};
    else if (health_share > 0.6) preferred = {kind::big_jewel, kind::middle_jewel, kind::jewel};
    auto pick = [&](auto&& wanted) {
        Id best;
        double best_d = 0;
        for (const FetchCandidate& c : pickups) {
            if (!wanted(c)) continue;
            const double d = carrying ? distance(dog_x, dog_y, c.x, c.y) : distance(hero_x, hero_y, c.x, c.y);
            // An empty `best` accepts the first match; on equal distances the earlier candidate
            // stays.
            const bool better = !best || (carrying ? d < best_d : d > best_d);
            if (better) {
                best = c.id;
                best_d = d;
            }
        }
        return best;
    };
    for (KindNumber k : preferred)
        if (Id id = pick([&](const FetchCandidate& c) { return c.kind == k; })) return id;
    return pick([](const FetchCandidate&) { return true; });
}

double DogHelper::slots_at_level() {
    const auto effect = progression::get_ability_effect(shadow_ability, progression_globals().ability_level_one);
    // The clamp keeps the count within the slot arrays; without an ability effect the dog has one
    // slot.
    return effect ? std::clamp(effect->value2, 1.0, static_cast<double>(max_slots)) : 1;
}

bool DogHelper::swims() const {
    return has_runtime() && (rt().scene() == scene::level_sea || rt().scene() == scene::level_sea_boss);
}

void DogHelper::set_picture() { sprite_index = swims() ? sea_dog() : land_dog(); }

void DogHelper::free_slots() {
    // -1 marks a free slot. The arrays start out zeroed, and 0 counts as taken, so this must run
    // before `carried` is asked.
    item_id.fill(-1);
    item_object.fill(-1);
    item_image.fill(-1);
}

int DogHelper::carried() const {
    int n = 0;
    for (double k : item_object)
        if (k >= 0) ++n;
    return n;
}

void DogHelper::on_create() {
    item_num = slots_at_level();
    free_slots();
    z_speed = rng().real_range(1, 2);
    set_picture();
    image_speed = 0;
    image_index = 0;
}

void DogHelper::on_user(int n) {
    if (n == 8) {
        item_num = slots_at_level();
        free_slots();
    } else if (n == 9) {
        active = 1;
        set_picture();
    }
}

void DogHelper::on_step() {
    depth = -y;
    if (speed > 0) dog_image = facing_of(direction);
    if (active == 0 || timer(0) > 0) {
        // Standing still: at rest, or frozen by the level's end.
        speed = 0;
        height = 0;
        z_speed = 0;
    } else {
        // Height moves before the speed drops, so a hop begun at 1 peaks at 3 pixels and lands
        // after about 11 steps, one begun at 2 peaks at 11 pixels after about twice that time.
        height += z_speed;
        z_speed -= 0.2;
        frame_kind = z_speed < 0 ? 1 : 2;
        if (height <= 0) land();
    }
    image_index = dog_image + frame_kind;
    // A frozen dog neither takes nor unloads anything; a resting one still does both.
    if (active == 0) return;
    pick_up();
    unload();
}

void DogHelper::land() {
    height = 0;
    z_speed = rng().real_range(1, 2);
    const hero::Hero* h = hero::the_hero();
    // Without a hero the dog's own position stands in, so the distance is 0 and an empty dog with
    // no target rests on the spot.
    const double hx = h ? h->x : x, hy = h ? h->y : y;
    bool to_hero = false, rest = false;
    if (carried() < item_num) {
        if (!new_item.get()) {
            std::vector<FetchCandidate> pickups;
            rt().each(kind::item, [&](Entity& e) { pickups.push_back({e.id(), e.kind(), e.x, e.y}); });
            const double full = hero::Hero::max_health();
            // The test avoids a division by zero; a share of 1 then counts as healthy.
            const double share = full > 0 ? progression_globals().energy / full : 1;
            new_item = Ref<Entity>(choose_fetch_target(pickups, share, carried() > 0, x, y, hx, hy));
        }
        // The target's position is read afresh at every landing, which lets the dog follow a
        // pickup that moves.
        if (const Entity* target = new_item.get()) {
            new_x = target->x;
            new_y = target->y;
        } else if (carried() == 0 && distance(x, y, hx, hy) < rest_reach) {
            rest = true;
        } else {
            to_hero = true;
        }
    } else {
        to_hero = true;
    }
    if (to_hero) {
        new_x = hx;
        new_y = hy;
    }
    if ((to_hero || rest) && !mixer().is_playing("sfx_dog_bark") && rng().real() < bark_chance)
        audio_play_pitch("sfx_dog_bark");
    if (rest) {
        frame_kind = 0;
        speed = 0;
        // With height and speed at 0, the first step after the timer runs out pulls the dog below
        // the ground and calls `land` again, so it decides anew at once.
        z_speed = 0;
        set_timer(0, rest_frames);
        return;
    }
    direction = direction_360(x, y, new_x, new_y);
    speed = progression::ability_e1(shadow_ability);
    dog_image = facing_of(direction);
}

void DogHelper::pick_up() {
    for (Entity* e : rt().all_at_point(x, y, kind::item)) {
        // Asked again for each pickup, since the one before may have filled the last slot. As
        // `item_num` is at most 5, passing this test also ensures a free slot below, so no pickup
        // is destroyed without being stored.
        if (carried() >= item_num) return;
        const auto* item = dynamic_cast<const loot::Item*>(e);
        if (!item || item->height >= takeable_height) continue;
        for (int i = 0; i < max_slots; ++i) {
            if (item_object[i] >= 0) continue;
            item_id[i] = e->sprite_index;
            item_object[i] = e->kind();
            item_image[i] = e->image_index;
            break;
        }
        e->destroy();
    }
}

// Puts each carried pickup back on the board as a new entity of its old kind and picture, at the
// dog's position. It runs after `pick_up`, so what is dropped is not taken again in the same step.
// A partial load is unloaded too as soon as the hero is near.
void DogHelper::unload() {
    const hero::Hero* h = hero::the_hero();
    if (!h || distance(x, y, h->x, h->y) >= unload_reach || carried() == 0) return;
    for (int i = 0; i < max_slots; ++i) {
        if (item_object[i] < 0) continue;
        Entity* e = rt().create(static_cast<KindNumber>(item_object[i]), x, y);
        if (e) {
            e->sprite_index = static_cast<SpriteId>(item_id[i]);
            e->image_index = item_image[i];
            if (auto* item = dynamic_cast<loot::Item*>(e)) item->magnetic = 1;
        }
        item_id[i] = item_object[i] = item_image[i] = -1;
    }
}

void DogHelper::on_draw() {
    const bool sea = swims();
    const double lift = sea ? 0 : height;
    if (!sea) gfx::draw_sprite_ext(shadow(), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    const double scale = 1 + lift * 0.01;
    // The dog grows by 1% per pixel of height, so at 11 pixels it is drawn at 1.11.
    const int facing = static_cast<int>(dog_image) / 3;
    const Offset o = carry_offsets[std::clamp(facing, 0, 3)][std::clamp(static_cast<int>(frame_kind), 0, 2)];
    auto carried_pickups = [&] {
        for (int i = 0; i < max_slots; ++i)
            if (item_object[i] >= 0)
                gfx::draw_sprite_ext(static_cast<SpriteId>(item_id[i]), item_image[i], x + o.x, y - lift + o.y, 1, 1, 0,
                                     gfx::c_white, 1);
    };
    // Facing up, the pickups are drawn first so that the dog covers them.
    const bool behind = facing == 1;
    if (behind) carried_pickups();
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - lift, scale, scale, 0, gfx::c_white, 1);
    if (!behind) carried_pickups();
}

}  // namespace pelg::companions

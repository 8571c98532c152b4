#include "board/controller.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/board_groups.hpp"
#include "board/board_peers.hpp"
#include "board/crack_cell.hpp"
#include "board/ground.hpp"
#include "board/level_hooks.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/services.hpp"
#include "state/progression_globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::board {

const KindNumber LifeUnderlay::kind_number = kind::life_underlay;

const KindNumber Controller::kind_number = kind::controller;

namespace {

// A field the scene's life shows on the controller (the endless stages' multiplier, sheet
// and stage change); where the life has none it reads its resting value and takes nothing.
FieldAccess life_field(std::string name, double resting) {
    FieldAccess f;
    f.name = name;
    f.get = [name, resting](const Entity& e) -> Value {
        SceneLife* life = static_cast<const Controller&>(e).life();
        const double* v = life ? life->number_field(name) : nullptr;
        return Value(v ? *v : resting);
    };
    f.set = [name](Entity& e, const Value& v) {
        SceneLife* life = static_cast<Controller&>(e).life();
        if (double* m = life ? life->number_field(name) : nullptr) *m = v.number();
    };
    return f;
}

const bool registered = register_kind<Controller, Entity>({
    .fields =
        {
            field("world_speed", &Controller::world_speed),
            field("static_speed", &Controller::static_speed),
            field("speed_bonus", &Controller::speed_bonus),
            field("new_world_direction", &Controller::new_world_direction),
            field("new_xy", &Controller::new_xy),
            field("tile_moved", &Controller::tile_moved),
            field("quest1_solved", &Controller::quest1_solved),
            field("quest2_solved", &Controller::quest2_solved),
            field("quest3_solved", &Controller::quest3_solved),
            field("bg_pos", &Controller::bg_pos),
            life_field("arcade_multiplier", 1),
            life_field("tile_sprite", meadow_sheet),
            field("cracks_spreading", &Controller::cracks_spreading),
            life_field("change_arcade_level", 0),
            life_field("fade_tile", 0),
            life_field("fade_tile_alpha", 0),
            life_field("first_lightning", 0),
            // The worlds' ambience (board/scene_life.hpp): water, fog, waves, fire, heat, lake.
            life_field("image_add", 0),
            life_field("fog_x", 0),
            life_field("sea_image_index", 0),
            life_field("sea_shift_x", 0),
            life_field("sea_shift_y", 0),
            life_field("firewall_offset", 0),
            life_field("fire_alpha", 0),
            life_field("heat", 0),
            life_field("music_switch", 0),
            life_field("lake_img", 0),
            life_field("lake_img_spd", 0),
        },
});
const bool underlay_registered = register_kind<LifeUnderlay, Entity>();

// Scenes that start at once, without the level start screen.
bool starts_without_start_screen(int scene) {
    switch (scene) {
    case scene::level_horde:
    case scene::level_forest_boss:
    case scene::level_ruins_boss:
    case scene::level_sea_boss:
    case scene::level_arcade:
    case scene::level_secret_boss:
    case scene::secret_challenge:
    case scene::level_tutorial:
        return true;
    default:
        return false;
    }
}

// The vector one pixel of flow moves a point by.
void flow_vector(double direction, double& dx, double& dy) {
    dx = dy = 0;
    if (real_eq(direction, 0)) dx = 1;
    else if (real_eq(direction, 90)) dy = -1;
    else if (real_eq(direction, 180)) dx = -1;
    else if (real_eq(direction, 270)) dy = 1;
}

void set_horde_edge_timer() {
    const KindNumber horde = kind_number("evil_horde");
    if (horde == no_kind) return;
    rt().each(horde, [](Entity& e) { e.set_timer(2, 10); });
}

// The board cell covering a point: a tile, or in the endless scene a ground cell too
// (ground made while a stage flowed sideways rides the ring through upright stages, and
// must neither stall the probes nor leave the snap without a reference).
Entity* cell_at(double x, double y, bool ground_counts) {
    if (Tile* t = tile_at(x, y)) return t;
    if (ground_counts) return rt().at_point(x, y, Ground::kind_number);
    return nullptr;
}

struct Probe {
    double x, y;
};

// The probe of the line test for a direction; the turn test of direction 90 looks one
// row lower than the recycling's.
Probe probe_for(double direction, bool for_turn) {
    if (real_eq(direction, 0)) return {832, 192};
    if (real_eq(direction, 180)) return {-64, 192};
    if (real_eq(direction, 270)) return {64, 1408 + 64};
    return {64, for_turn ? 64.0 : -64.0};
}

// Whether the line at the flow edge has wholly left, judged on the cell covering the probe.
Entity* line_gone(double direction, bool for_turn, bool ground_counts) {
    const Probe p = probe_for(direction, for_turn);
    Entity* c = cell_at(p.x, p.y, ground_counts);
    if (!c) return nullptr;
    const Bounds b = c->bounds();
    bool gone = false;
    if (real_eq(direction, 0)) gone = b.left > 768;
    else if (real_eq(direction, 90)) gone = b.bottom < 128;
    else if (real_eq(direction, 180)) gone = b.right < 0;
    else if (real_eq(direction, 270)) gone = b.top > 1408;
    return gone ? c : nullptr;
}

// Shifts the whole board so that the cell covering (64, 192) sits on the grid again.
void snap_board(bool ground_counts) {
    Entity* ref = cell_at(64, 192, ground_counts);
    if (!ref) return;
    const double dx = 64 - ref->x, dy = 192 - ref->y;
    rt().each(kind::move, [&](Entity& e) {
        e.x += dx;
        e.y += dy;
    });
}

double new_underlay(const Tile& t) {
    int n = tile_sheet_frames;
    const SpriteId s = tile_sheet_sprite(t.sheet);
    if (sprites().valid(s)) n = std::max(1, sprites().info(s).frames);
    return std::max<double>(4, static_cast<double>(rng().whole(0, n - 1)));
}

}  // namespace

Controller* controller() { return static_cast<Controller*>(rt().first(Controller::kind_number)); }

void Controller::on_create() {
    const int scene = rt().scene();
    // A fresh stream for the level, drawn from the run's own so a seeded run replays.
    rng().seed_with(rng().next_u64());

    world_speed = 0;
    static_speed = 0;
    speed_bonus = 0;
    new_world_direction = scene == scene::level_desert ? 0 : 270;
    new_xy = -1;
    tile_moved = 0;
    quest1_solved = quest2_solved = quest3_solved = 0;
    bg_pos = 0;

    if (scene != scene::level_tower) board_globals().progress = 0;
    input_globals().control = 0;

    const LevelHooks& hooks = level_hooks();
    if (!starts_without_start_screen(scene) && hooks.make_level_start) {
        hooks.make_level_start();
    } else {
        // No start screen: the level runs at once.
        world_speed = 1;
        input_globals().control = 1;
    }
    if (worldmap_globals().newgameplus == 1) frame_globals().current_room = scene;

    // The world's life beside the board: its ambience, the tutorial's pacing, the endless
    // run's stages, as the scene table's ambience column names it.
    life_ = make_scene_life(scene_ambience(scene));
    if (life_) {
        life_->start(*this, LifeStart::own_scene);
        rt().create<LifeUnderlay>(0, 0);
    }

    if (hooks.make_level_plan) hooks.make_level_plan();

    if (hooks.make_pause_button) hooks.make_pause_button(688, 80);
    if (hooks.make_skill_button) hooks.make_skill_button(460, 8);
}

namespace {
// The plan's speed at the progress made, from the start speed to the end speed.
double plan_speed() {
    const BoardGlobals& g = board_globals();
    const double width = plan_globals().level_plan.width();
    const double f = width > 0 ? std::clamp(g.progress / width, 0.0, 1.0) : 0.0;
    return g.world_speed_start + (g.world_speed_end - g.world_speed_start) * f;
}
}  // namespace

void Controller::on_end_step() {
    BoardGlobals& g = board_globals();
    const double h = rt().view().h;
    Walker* hero_now = hero();

    // 1. The catch-up bonus: the further the hero runs ahead of the middle, the faster
    // the board comes to him.
    if (hero_now && !hero_lies_down(*hero_now) && static_speed != 1) {
        speed_bonus = catch_up_bonus(speed_bonus, g.world_direction, hero_now->x, hero_now->y, h, rt().scene(),
                                     g.world_speed_start + g.world_speed_end);
    }
    // 2.
    if (static_speed == 1) speed_bonus = 0;

    // 3. The scroll.
    last_scroll_ = 0;
    if (world_speed > 0) {
        const bool hero_driven = real_eq(g.world_speed_start + g.world_speed_end, 0);
        const double s = scroll_to_come();
        world_speed = plan_speed();
        double dx = 0, dy = 0;
        flow_vector(g.world_direction, dx, dy);
        dx *= s;
        dy *= s;
        if (dx != 0 || dy != 0) {
            rt().each(kind::move, [&](Entity& e) {
                e.x += dx;
                e.y += dy;
            });
            if (hero_now) {
                hero_now->old_x += dx;
                hero_now->old_y += dy;
                hero_now->goal_x += dx;
                hero_now->goal_y += dy;
            }
        }
        last_scroll_ = s;
        if (hero_driven) world_speed = 1;
    }

    const int scene = rt().scene();
    // 4 and 5. Turns wait for the line at the flow edge to leave wholly, then the board
    // snaps to the grid and flows the new way.
    const bool endless = in_endless();
    const bool stage_over = endless && count_named("arcade_stage_end") > 0;
    const bool turn_pending = !real_eq(g.world_direction, new_world_direction);
    if ((scene == scene::level_desert && turn_pending) || (endless && (turn_pending || stage_over))) {
        if (line_gone(g.world_direction, true, endless)) {
            snap_board(endless);
            g.world_direction = new_world_direction;
            set_horde_edge_timer();
            if (stage_over) {
                world_speed = 0;
                static_speed = 0;
                g.world_speed_start = g.world_speed_end = 1;
            }
        }
    }

    // 6. The line that has left comes back at the leading edge.
    recycle_line(*this);

    // 7. Progress and the plan's next row.
    if (tile_moved == 1) {
        tile_moved = 0;
        if (scene != scene::level_horde) {
            g.progress += 1;
            if (life_) life_->line_changed(*this);
            if (endless && g.progress > 98) g.progress = 0;
            if (g.progress < plan_globals().level_plan.width()) {
                if (level_hooks().feed_plan_row) level_hooks().feed_plan_row(new_xy);
            }
        }
    }
    // 8. The scene's life after the feed (the tutorial's pacing).
    if (life_) life_->end_step(*this);

    // 9. The live quest judging.
    if (!levelflow_globals().quest_list.empty() && level_hooks().judge_quests) level_hooks().judge_quests(*this);
}

double Controller::scroll_to_come() const {
    if (world_speed <= 0) return 0;
    const BoardGlobals& g = board_globals();
    const bool hero_driven = real_eq(g.world_speed_start + g.world_speed_end, 0);
    return (hero_driven ? 0.0 : plan_speed()) + speed_bonus;
}

void Controller::on_timer(int n) {
    if (n == 0) {
        rt().view().angle = 0;
    } else if (n == 1) {
        world_speed = 0.5;
    } else if (n == 2) {
        // The tower floor's cracks open from its edge inward, with a short shake each time.
        if (rt().count(board_peers().tower_crack) == 0) {
            cracks_spreading = 0;
            return;
        }
        set_timer(0, 10);
        audio_play_pitch("sfx_break_stone");
        int shown = 0;
        cracks_spreading = spread_cracks(shown) ? 1 : 0;
        if (cracks_spreading == 1) set_timer(2, 15);
    }
}

void Controller::on_step() {
    // 1. The shake; 2. the world's life; 3. the level clock. The endless run's stage
    // change is part of its life.
    shake_view(*this);
    if (life_) life_->step(*this);
    count_level_time(input_at_frame_start_);
}

void Controller::on_begin_step() { input_at_frame_start_ = real_eq(input_globals().control, 1); }

void Controller::on_draw() {
    if (life_) life_->draw(*this);
}

void Controller::on_draw_overlay() {
    if (life_) life_->draw_overlay(*this);
}

void Controller::on_key(const KeyEvent& k) {
    if (!k.pressed) return;
    const services::Services& s = platform_services();
    if (!s.device || s.device->os() != services::Os::desktop) return;
    if (k.name == "W") {
        if (!s.dialogs) return;
        if (const auto weapon = s.dialogs->enter_number("Weapon", 0)) {
            progression_globals().player_weapon = std::floor(*weapon);
        }
    } else if (k.name == "T") {
        if (rt().scene() != scene::level_tower) return;
        Entity* fade = rt().first(pelg::kind_number("tower_fade"));
        if (!fade) return;
        const auto fading = fade->get_field("fade_out");
        if (fading && fading->is_number() && fading->number() == 1) board_globals().progress -= 1;
        fade->set_field("fade_out", Value(1.0));
    } else if (k.name == "K") {
        progression_globals().energy = 0;
    } else if (k.name == "Home") {
        const KindNumber end = pelg::kind_number("level_end");
        if (end != no_kind) rt().create(end, 0, 0);
    }
}

void LifeUnderlay::on_create() { depth = under_board_depth; }

void LifeUnderlay::on_draw() {
    Controller* c = controller();
    // The status band is drawn opaque over the view's top in the overlay: the world's
    // pictures leave it out.
    if (status_band_hides_world()) gfx::draw_cover_band(0, status_band);
    if (!c || !c->life()) return;
    c->life()->draw_before(*c);
    c->life()->draw_under(*c);
}

void shake_view(const Controller& c) {
    if (c.timer(0) > 0) rt().view().angle = rng().real_range(-1, 1);
}

void count_level_time(bool input_at_frame_start) {
    if (input_at_frame_start && real_eq(input_globals().control, 1)) levelflow_globals().stat_level_time += 1;
}

void Controller::on_scene_end() {
    if (life_) life_->stop();
}

// A controller removed before its scene ends leaves no surface behind either.
void Controller::on_destroy() {
    if (life_) life_->stop();
}

Controller::Controller() = default;
Controller::~Controller() = default;

// --- the pieces of the end step ---

bool hero_lies_down(const Walker& hero) {
    const SpriteId tomb = sprites().find("spr_tombstone");
    return tomb != no_sprite && hero.sprite_index == tomb;
}

double catch_up_bonus(double bonus, double direction, double x, double y, double h, int scene, double base_sum) {
    const double m = 128 + (h - 128) / 2;
    auto fall_back = [&] { return std::clamp(bonus - 0.05, 0.0, 1.0); };
    auto grow = [](double r, double factor) {
        const double q = std::round((1 - std::min(r, 1.0)) * 100) / 100;
        return factor * q;
    };
    if (real_eq(direction, 270) && real_eq(base_sum, 0)) {
        if (scene == scene::secret_challenge) {
            const double t = 128 + 0.75 * (h - 128);
            return y < t ? grow(y / t, 4.5) : fall_back();
        }
        if (scene == scene::level_tutorial) {
            const double t = 128 + 0.6 * (h - 128);
            return y < m ? grow(y / t, 4.5) : fall_back();
        }
        return bonus;
    }
    if (real_eq(direction, 0)) return x < 384 ? grow(x / 384, 4) : fall_back();
    if (real_eq(direction, 180)) return x > 384 ? grow((768 - x) / 384, 4) : fall_back();
    if (real_eq(direction, 270)) return y < m ? grow(y / m, 4) : fall_back();
    if (real_eq(direction, 90)) return y > m ? grow((h + 128 - y) / m, 4) : fall_back();
    return bonus;
}

bool recycle_line(Controller& c) {
    const double dir = board_globals().world_direction;
    const bool endless = in_endless();
    Entity* probe_cell = line_gone(dir, false, endless);
    if (!probe_cell) return false;

    const bool sideways = flows_sideways(dir);
    const Probe p = probe_for(dir, false);
    double tile_dx = 0, tile_dy = 0, ground_dx = 0, ground_dy = 0;
    if (real_eq(dir, 0)) tile_dx = ground_dx = -896;
    else if (real_eq(dir, 180)) tile_dx = ground_dx = 896;
    else if (real_eq(dir, 270)) tile_dy = ground_dy = -1408;
    else {
        tile_dy = 1408;
        // The story's upright boards carry their ground one row short; the endless ring
        // turns its ground into tiles (below), which go round like the others.
        ground_dy = endless ? 1408 : 1280;
    }

    // The cells of the line: those crossing the probe's coordinate along the flow.
    auto on_line = [&](const Entity& e) {
        const Bounds b = e.bounds();
        return sideways ? (b.left <= p.x && p.x < b.right) : (b.top <= p.y && p.y < b.bottom);
    };

    std::vector<Ref<Tile>> line;
    rt().each<Tile>([&](Tile& t) {
        if (on_line(t)) line.emplace_back(&t);
    });
    double new_coordinate = sideways ? probe_cell->x + tile_dx : probe_cell->y + tile_dy;
    for (Ref<Tile>& ref : line) {
        Tile* t = ref.get();
        if (!t) continue;
        const double nx = t->x + tile_dx, ny = t->y + tile_dy;
        Tile* placed = t;
        if (t->kind() == Tile::kind_number) {
            t->x = nx;
            t->y = ny;
            t->blocked = 0;
            choose_tile(*t);
            tile_get_paths(*t);
        } else {
            // A special piece of a world does not travel round: a plain tile takes its place.
            t->destroy();
            placed = rt().create<Tile>(nx, ny);
        }
        if (placed) placed->underlay = new_underlay(*placed);
    }
    std::vector<Entity*> grounds;
    rt().each(Ground::kind_number, [&](Entity& g) {
        if (on_line(g)) grounds.push_back(&g);
    });
    for (Entity* g : grounds) {
        if (endless && !sideways) {
            // Ground is the sideways stages' edge below the view; come round into an
            // upright stage it would be a dead strip across the board, so a tile takes its
            // place like any tile of the line.
            const double nx = g->x + ground_dx, ny = g->y + ground_dy;
            g->destroy();
            if (Tile* t = rt().create<Tile>(nx, ny)) t->underlay = new_underlay(*t);
            continue;
        }
        g->x += ground_dx;
        g->y += ground_dy;
    }
    c.tile_moved = 1;
    c.new_xy = new_coordinate;
    return true;
}

void change_world_direction() {
    change_world_direction(board_globals().world_direction + (rng().whole(0, 1) == 0 ? 90 : -90));
}

void change_world_direction(double direction) {
    if (Controller* c = controller()) {
        double d = direction;
        if (d < 0) d = 270;
        else if (d > 270) d = 0;
        c->new_world_direction = d;
    }
    set_horde_edge_timer();
}

}  // namespace pelg::board

namespace pelg::board {
LevelHooks& level_hooks() {
    static LevelHooks h;
    return h;
}
}  // namespace pelg::board

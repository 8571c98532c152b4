/*
 * Runs the game world: it owns the entities, takes them through the phases of a frame, changes
 * scenes, answers shape queries and holds the shared parts of `Entity`. `create` puts an entity in
 * `all_`, in the id map and in the list of each kind it counts as. Destroying marks it dead and
 * drops its id; `free_dead` removes it once the phases are over, so pointers taken during a frame
 * stay usable until then. Timers and `destroy` reach the runtime through `rt()`, after checking
 * that one exists.
 */
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/path.hpp"
#include "platform/runtime/random.hpp"

namespace pelg {

namespace {
Runtime* current_runtime = nullptr;
constexpr double deg_to_rad = 0.017453292519943295;
constexpr double frame_ms = 1000.0 / 30.0;
}  // namespace

Runtime& rt() { return *current_runtime; }
bool has_runtime() { return current_runtime != nullptr; }

Runtime::Runtime() {
    kinds().finalize();
    // The newest runtime becomes the current one; the destructor clears the pointer only if it
    // still names this one.
    current_runtime = this;
}

Runtime::~Runtime() {
    // Entities end with the runtime without their destroy handlers, as at a scene end.
    for (auto& e : all_) e->alive_ = false;
    all_.clear();
    if (current_runtime == this) current_runtime = nullptr;
}

double Runtime::millis() const { return clock_ ? clock_() : static_cast<double>(frame_) * frame_ms; }

std::size_t Runtime::entity_count() const {
    std::size_t n = 0;
    for (const auto& e : all_) n += e->alive_ ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- entities

Entity* Runtime::create(KindNumber kind, double x, double y) {
    kinds().finalize();
    const KindInfo* info = kinds().find(kind);
    if (!info || !info->make) return nullptr;
    std::unique_ptr<Entity> owned = info->make();
    Entity* e = owned.get();
    e->info_ = info;
    e->id_ = Id{next_id_++};
    e->x = e->xprevious = e->xstart = x;
    e->y = e->yprevious = e->ystart = y;
    all_.push_back(std::move(owned));
    by_id_.emplace(e->id_.v, e);
    // Entering the list of each ancestor and group lets a query for a parent kind find this entity
    // too. Lists grow at the end, so they stay in creation order.
    for (KindNumber k : info->lineage) by_kind_[k].push_back(e);
    // Runs last, with position, id and lists in place, so the handler can query the runtime. If it
    // destroys the entity, the pointer returned is to a dead one.
    e->on_create();
    return e;
}

// Deactivated entities are hidden here but not from `find_any`; dead ones left the id map when
// they were destroyed.
Entity* Runtime::find(Id id) const {
    Entity* e = find_any(id);
    return e && e->active_ ? e : nullptr;
}

Entity* Runtime::find_any(Id id) const {
    auto it = by_id_.find(id.v);
    return it == by_id_.end() ? nullptr : it->second;
}

Entity* Runtime::placed(int number) const {
    if (number == 0) return nullptr;
    for (const auto& e : all_)
        if (e->alive_ && e->placed_ == number) return e.get();
    return nullptr;
}

const std::vector<Entity*>* Runtime::list_of(KindNumber kind) const {
    // The list can still hold dead and deactivated entities, so readers must test them.
    if (kind < 0 || kind >= max_kinds) return nullptr;
    return &by_kind_[kind];
}

void Runtime::destroy_entity(Entity& e, bool run_handler) {
    if (!e.alive_) return;
    // Set before the handler runs, so a second `destroy`, even from inside `on_destroy`, returns
    // at once and the handler runs one time.
    e.alive_ = false;
    by_id_.erase(e.id_.v);
    has_dead_ = true;
    if (run_handler) e.on_destroy();
}

void Runtime::free_dead() {
    if (!has_dead_) return;
    has_dead_ = false;
    // The kind lists are cleaned before the owners go, because their test reads `alive_` through
    // the raw pointers.
    for (auto& list : by_kind_)
        if (!list.empty())
            list.erase(std::remove_if(list.begin(), list.end(), [](Entity* e) { return !e->alive_; }), list.end());
    all_.erase(std::remove_if(all_.begin(), all_.end(), [](const std::unique_ptr<Entity>& e) { return !e->alive_; }),
               all_.end());
}

int Runtime::count(KindNumber kind) const {
    const auto* list = list_of(kind);
    if (!list) return 0;
    int n = 0;
    for (Entity* e : *list) n += e->active() ? 1 : 0;
    return n;
}

Entity* Runtime::nth(KindNumber kind, int n) const {
    const auto* list = list_of(kind);
    if (!list || n < 0) return nullptr;
    for (Entity* e : *list)
        if (e->active() && n-- == 0) return e;
    return nullptr;
}

Entity* Runtime::random_instance(KindNumber kind) {
    const int n = count(kind);
    if (n == 0) return nullptr;
    return nth(kind, static_cast<int>(rng().whole(0, n - 1)));
}

// ---------------------------------------------------------------- deactivation

void Runtime::deactivate_kind(KindNumber kind) {
    if (const auto* list = list_of(kind))
        for (Entity* e : *list) e->active_ = false;
}

void Runtime::activate_kind(KindNumber kind) {
    if (const auto* list = list_of(kind))
        for (Entity* e : *list) e->active_ = true;
}

void Runtime::deactivate_all(std::initializer_list<const Entity*> except) {
    deactivate_all_except(std::vector<const Entity*>(except));
}

void Runtime::deactivate_all_except(const std::vector<const Entity*>& except) {
    for (auto& e : all_)
        if (std::find(except.begin(), except.end(), e.get()) == except.end()) e->active_ = false;
}

void Runtime::activate_all() {
    for (auto& e : all_) e->active_ = true;
}

// ---------------------------------------------------------------- scenes

void Runtime::start(int scene) {
    pending_.reset();
    enter_scene(scene);
}

// Only notes the wish; `frame` carries it out at its end, and the last call in a frame wins.
void Runtime::goto_scene(int scene) { pending_ = scene; }

void Runtime::leave_scene() {
    phase([](Entity& e) { e.on_scene_end(); });
    // No destroy handler runs in this loop, so nothing can add to `all_` while it is being walked.
    // Deactivated entities go too, since the test is on `alive_`.
    for (auto& e : all_)
        if (e->alive_ && !e->persistent) destroy_entity(*e, false);
    free_dead();
}

void Runtime::enter_scene(int scene) {
    const SceneDef* def = scenes().find(scene);
    scene_ = scene;
    if (def) {
        // A copy, so changes to the view or backgrounds during play leave the definition as it
        // was.
        state_ = *def;
    } else {
        state_ = SceneDef{};
        state_.number = scene;
    }
    for (const Placement& p : state_.layout) {
        Entity* e = create(p.kind, p.x, p.y);
        if (!e) continue;
        e->placed_ = p.number;
        if (p.code && e->alive_) p.code(*e);
    }
    if (state_.creation_code) state_.creation_code();
    phase([](Entity& e) { e.on_scene_start(); });
}

// ---------------------------------------------------------------- the frame

template <class F>
void Runtime::phase(F&& f) {
    // The count is fixed first, so entities created by a handler join from the next phase.
    // Indexing survives `all_` growing, and the entities themselves do not move because each has
    // its own allocation.
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = *all_[i];
        if (e.active()) f(e);
    }
}

void Runtime::frame() {
    kinds().finalize();
    phase([](Entity& e) {
        e.xprevious = e.x;
        e.yprevious = e.y;
    });

    phase([](Entity& e) { e.on_begin_step(); });

    // The counter tells timers set before this phase from those set in it. `set_timer(n, 1)` in
    // `on_begin_step` fires in this same frame; called from `on_timer` it fires in the next one.
    ++timer_phase_;
    const std::uint32_t this_phase = timer_phase_;
    phase([this_phase](Entity& e) {
        for (int n = 0; n < timer_count; ++n) {
            if (!e.active()) return;
            // A timer set during this phase waits for the next frame, so that every
            // handler of a frame sees the value it was set to.
            if (e.timers_[n] > 0 && e.timer_set_phase_[n] < this_phase) {
                if (--e.timers_[n] == 0) {
                    // Switched off before the handler, so a new value set there is kept.
                    e.timers_[n] = -1;
                    e.on_timer(n);
                }
            }
        }
    });

    input_phase();
    phase([](Entity& e) { e.on_step(); });
    // Motion comes before collisions, so contacts are tested at the new positions, and
    // `on_end_step` sees the outcome of both.
    motion_phase();
    if (after_step) after_step();
    collision_phase();
    phase([](Entity& e) { e.on_end_step(); });
    animation_phase();
    if (draw_enabled) draw_phase();

    free_dead();
    if (end_of_frame) end_of_frame();
    if (pending_) {
        const int next = *pending_;
        // Cleared before the handlers of both scenes run, so a `goto_scene` made by one of them is
        // kept and carried out at the end of the next frame.
        pending_.reset();
        leave_scene();
        enter_scene(next);
    }
    ++frame_;
}

void Runtime::input_phase() {
    if (!input_work_.empty()) {
        std::vector<std::function<void()>> work;
        // The queues are swapped out before they are worked through, so what a handler queues
        // waits for the next frame and does not disturb the loop.
        work.swap(input_work_);
        for (auto& w : work) w();
    }

    std::vector<KeyEvent> keys;
    keys.swap(key_queue_);
    for (const KeyEvent& k : keys) phase([&](Entity& e) { e.on_key(k); });

    const bool held = input_held && input_held();
    std::vector<TouchEvent> touches;
    touches.swap(touch_queue_);
    for (const TouchEvent& t : touches) {
        if (t.finger < 0 || t.finger >= max_fingers) continue;
        Finger& f = touches_[t.finger];
        // While input is held, new presses are dropped, but a finger already down is still
        // followed to its release, so it does not stay marked as down.
        if (held && (t.type == TouchEvent::Type::press || !f.down)) continue;
        f.x = t.x;
        f.y = t.y;
        if (t.type == TouchEvent::Type::press) f.down = true;
        if (t.type == TouchEvent::Type::release) f.down = false;
        if (t.finger != 0 || t.type == TouchEvent::Type::move) continue;
        // Touches are in view coordinates and shapes in scene coordinates: with the view at x 200,
        // a touch at 100 tests the scene at 300. Handlers still get the view coordinates.
        const double sx = t.x + state_.view.x, sy = t.y + state_.view.y;
        const bool press = t.type == TouchEvent::Type::press;
        phase([&](Entity& e) {
            if (shape_hits_point(e.bounds(), sx, sy)) press ? e.on_pressed(t) : e.on_released(t);
        });
        phase([&](Entity& e) { press ? e.on_screen_pressed(t) : e.on_screen_released(t); });
    }
    // Runs once a frame after the queue is worked through, so a press also gives a held call in
    // its own frame, while a press and release within one frame give none.
    if (touches_[0].down && !held) {
        TouchEvent still{TouchEvent::Type::move, 0, touches_[0].x, touches_[0].y};
        phase([&](Entity& e) { e.on_screen_held(still); });
    }

    std::vector<ServiceReply> replies;
    replies.swap(reply_queue_);
    for (const ServiceReply& r : replies) {
        if (reply_listener) reply_listener(r);
        phase([&](Entity& e) { e.on_service_reply(r); });
    }
}

void Runtime::motion_phase() {
    phase([](Entity& e) {
        // Positive friction moves the speed towards 0 and stops there: 1 with friction 3 gives 0,
        // not -2. A negative speed means moving against `direction`.
        if (e.friction != 0) {
            if (e.speed > 0) e.speed = std::max(0.0, e.speed - e.friction);
            else if (e.speed < 0) e.speed = std::min(0.0, e.speed + e.friction);
        }
        if (e.gravity != 0) {
            const double gd = e.gravity_direction * deg_to_rad;
            // Angles turn counter-clockwise while y grows downwards, hence the minus: gravity at
            // 270 degrees has a sine of -1 and adds to the downward speed.
            e.set_motion(e.hspeed() + e.gravity * std::cos(gd), e.vspeed() - e.gravity * std::sin(gd));
        }
        if (e.speed != 0) {
            e.x += e.hspeed();
            e.y += e.vspeed();
        }
        if (e.path_index == no_path || !paths().valid(e.path_index)) return;
        const double len = paths().length(e.path_index);
        bool ended = false;
        if (e.path_speed != 0 && len > 0) {
            // `path_speed` is a distance per frame and the position a fraction: speed 5 on a path
            // of length 200 adds 0.025.
            e.path_position += e.path_speed / len;
            if (e.path_position >= 1 || e.path_position <= 0) {
                const bool at_end = e.path_position >= 1;
                ended = true;
                switch (e.path_end_action) {
                case PathEnd::stop:
                    e.path_position = at_end ? 1 : 0;
                    break;
                case PathEnd::restart:
                    // The overshoot is carried over: 1.03 becomes 0.03, and going backwards -0.02
                    // becomes 0.98.
                    e.path_position = at_end ? e.path_position - 1 : e.path_position + 1;
                    break;
                case PathEnd::continue_on: {
                    // Goes on from where it ended, the path moved along by its own span.
                    const PathPoint a = paths().point_at(e.path_index, 0);
                    const PathPoint b = paths().point_at(e.path_index, 1);
                    const double sign = at_end ? 1 : -1;
                    // One forward pass over a path from (0,0) to (100,0) adds 100 to the x offset.
                    // An absolute path uses no offset and starts over instead.
                    if (!e.path_absolute_) {
                        e.path_offset_x_ += sign * (b.x - a.x);
                        e.path_offset_y_ += sign * (b.y - a.y);
                    }
                    e.path_position = at_end ? e.path_position - 1 : e.path_position + 1;
                    break;
                }
                case PathEnd::reverse:
                    // Folds the overshoot back: 1.03 becomes 0.97 and -0.02 becomes 0.02.
                    e.path_position = at_end ? 2 - e.path_position : -e.path_position;
                    e.path_speed = -e.path_speed;
                    break;
                }
                // A step longer than the whole path can still be out of range: 2.4 restarts at 1.4
                // and is held at 1.
                e.path_position = std::clamp(e.path_position, 0.0, 1.0);
            }
        }
        double dir = e.direction;
        const PathPoint p = paths().point_at(e.path_index, e.path_position, &dir);
        const double ox = e.path_absolute_ ? 0 : e.path_offset_x_;
        const double oy = e.path_absolute_ ? 0 : e.path_offset_y_;
        // Replaces what speed and gravity did to the position above; the path decides where the
        // entity is.
        e.x = p.x + ox;
        e.y = p.y + oy;
        // `point_at` gives the forward direction, so going backwards turns it round: 300 becomes
        // 480 and wraps to 120.
        if (e.path_speed < 0) dir = std::fmod(dir + 180, 360);
        if (e.path_speed != 0) e.direction = dir;
        // Handled after the move, so `on_path_end` sees the final position. On stop the path is
        // dropped first, which lets the handler start a new one.
        if (ended) {
            if (e.path_end_action == PathEnd::stop) {
                e.path_index = no_path;
                e.path_speed = 0;
            }
            e.on_path_end();
        }
    });
}

void Runtime::collision_phase() {
    // Shapes are taken once as the phase begins; a handler that moves an entity has that
    // entity's shape taken again.
    phase([](Entity& e) { e.cached_bounds_ = e.bounds(); });
    phase([this](Entity& e) {
        // Contacts run one way: this entity's handler answers to its own partner kinds. If two
        // kinds name each other, both handlers can run, each in its own entity's visit.
        const auto& partners = e.info_->collides_all;
        if (partners.empty() || e.cached_bounds_.type == Bounds::Type::none) return;
        hits_.clear();
        for (KindNumber k : partners) {
            for (Entity* o : by_kind_[k]) {
                if (o == &e || !o->active()) continue;
                const Bounds& a = e.cached_bounds_;
                const Bounds& b = o->cached_bounds_;
                // Far apart: the bounding boxes alone tell (most pairs end here).
                if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) continue;
                if (!shapes_overlap(a, b)) continue;
                // An entity in two of the lists, such as by its kind and by its group, counts
                // once.
                if (partners.size() > 1 && std::find(hits_.begin(), hits_.end(), o) != hits_.end()) continue;
                hits_.push_back(o);
            }
        }
        if (partners.size() > 1)
            std::sort(hits_.begin(), hits_.end(), [](Entity* a, Entity* b) { return a->id_ < b->id_; });
        // The handlers may make and remove entities (and so run this phase's visits
        // again), so they run over a copy.
        const std::vector<Entity*> hit = hits_;
        for (Entity* o : hit) {
            // An earlier handler may have destroyed or deactivated either side. If it was this
            // entity, the remaining hits are dropped; a partner is just passed over.
            if (!e.active()) return;
            if (!o->active()) continue;
            e.on_collision(*o);
            // The handler may have moved the two, and later pairs must test where they are now.
            // Other entities it moves keep the shape taken before.
            e.cached_bounds_ = e.bounds();
            if (o->alive_) o->cached_bounds_ = o->bounds();
        }
    });
}

void Runtime::animation_phase() {
    phase([](Entity& e) {
        if (e.sprite_index == no_sprite || e.image_speed == 0) return;
        const int frames = sprites().info(e.sprite_index).frames;
        e.image_index += e.image_speed;
        if (e.image_index >= frames) {
            // The index wraps before the handler runs and keeps its fraction: with 4 frames, 3.8
            // plus 0.5 becomes 0.3.
            e.image_index -= frames;
            e.on_animation_end();
        } else if (e.image_index < 0) {
            e.image_index += frames;
            e.on_animation_end();
        }
    });
    const View& v = state_.view;
    phase([&v](Entity& e) {
        const Bounds b = e.bounds();
        double l = e.x, t = e.y, r = e.x, bo = e.y;
        if (b.type != Bounds::Type::none) {
            l = b.left;
            t = b.top;
            r = b.right;
            bo = b.bottom;
        }
        // An entity without a shape is judged by its position. With a view from 0 to 768, a box
        // from -30 to -1 is outside and one from -10 to 20 is on the boundary. The handlers run
        // again in later frames while this holds.
        const bool outside = r < v.x || l > v.x + v.w || bo < v.y || t > v.y + v.h;
        if (outside) {
            e.on_outside_view();
        } else if (l < v.x || r > v.x + v.w || t < v.y || bo > v.y + v.h) {
            e.on_view_boundary();
        }
    });
    for (Background& bg : state_.backgrounds) {
        bg.x += bg.hspeed;
        bg.y += bg.vspeed;
    }
}

void Runtime::draw_phase() {
    gfx::Renderer& r = gfx::renderer();
    r.begin_frame(state_.draw_colour ? state_.colour : gfx::c_black);
    gfx::ViewState vs;
    const View& v = state_.view;
    vs.x = v.x;
    vs.y = v.y;
    vs.w = v.w;
    vs.h = v.h;
    vs.angle = v.angle;
    vs.port_x = v.port_x;
    vs.port_y = v.port_y;
    vs.port_w = v.port_w;
    vs.port_h = v.port_h;
    r.begin_world(vs);
    gfx::drawn_texts().begin_world(vs);

    auto draw_backgrounds = [&](bool front) {
        for (const Background& bg : state_.backgrounds) {
            if (!bg.visible || bg.foreground != front || bg.sprite == no_sprite) continue;
            r.draw_tiled(bg.sprite, bg.frame, bg.x, bg.y, bg.htiled, bg.vtiled, v.x, v.y, v.w, v.h, bg.blend, bg.alpha);
        }
    };
    draw_backgrounds(false);

    draw_order_.clear();
    for (auto& e : all_)
        if (e->active() && e->visible) draw_order_.push_back(e.get());
    // Larger depths are drawn first and so lie behind; the stable sort leaves equal depths in
    // creation order.
    std::stable_sort(draw_order_.begin(), draw_order_.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    std::vector<ExtraDraw> extras;
    if (extra_draws) extra_draws(extras);
    std::stable_sort(extras.begin(), extras.end(),
                     [](const ExtraDraw& a, const ExtraDraw& b) { return a.depth > b.depth; });
    std::size_t xi = 0;
    for (Entity* e : draw_order_) {
        // Things drawn among entities go after the entities of their own depth.
        while (xi < extras.size() && extras[xi].depth > e->depth) extras[xi++].draw();
        // Tested again because a draw handler before this one may have destroyed or hidden the
        // entity; its memory lasts until `free_dead`.
        if (e->active() && e->visible) {
            r.set_blend(gfx::Blend::normal);
            e->on_draw();
        }
    }
    while (xi < extras.size()) extras[xi++].draw();
    draw_backgrounds(true);

    r.begin_overlay(v.w, v.h);
    gfx::drawn_texts().begin_overlay(v.w, v.h);
    for (Entity* e : draw_order_)
        if (e->active() && e->visible) e->on_draw_overlay();
    if (before_frame_shown) before_frame_shown();
    r.end_frame();
}

// ---------------------------------------------------------------- shapes and queries

bool Runtime::shape_hits_point(const Bounds& b, double x, double y) {
    switch (b.type) {
    case Bounds::Type::none:
        return false;
    case Bounds::Type::box:
        // Right and bottom edges are left out, so a point on the edge shared by two boxes hits
        // just one: x 10 belongs to 10..20, not to 0..10.
        return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    case Bounds::Type::circle:
        return (x - b.cx) * (x - b.cx) + (y - b.cy) * (y - b.cy) <= b.radius * b.radius;
    }
    return false;
}

bool Runtime::shape_hits_box(const Bounds& b, double l, double t, double r, double bo) {
    if (l > r) std::swap(l, r);
    if (t > bo) std::swap(t, bo);
    switch (b.type) {
    case Bounds::Type::none:
        return false;
    case Bounds::Type::box:
        // Strict tests: boxes that merely share an edge do not overlap, whereas a circle that
        // touches does.
        return b.left < r && l < b.right && b.top < bo && t < b.bottom;
    case Bounds::Type::circle: {
        const double nx = std::clamp(b.cx, l, r), ny = std::clamp(b.cy, t, bo);
        return (nx - b.cx) * (nx - b.cx) + (ny - b.cy) * (ny - b.cy) <= b.radius * b.radius;
    }
    }
    return false;
}

bool Runtime::shape_hits_circle(const Bounds& b, double cx, double cy, double rad) {
    switch (b.type) {
    case Bounds::Type::none:
        return false;
    case Bounds::Type::box: {
        // The point of the box nearest to the centre decides. For a box 0..10 both ways and a
        // circle at (13,5) with radius 3, that is (10,5); its squared distance 9 is within 9, so
        // it hits.
        const double nx = std::clamp(cx, b.left, b.right), ny = std::clamp(cy, b.top, b.bottom);
        return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) <= rad * rad;
    }
    case Bounds::Type::circle: {
        const double d = rad + b.radius;
        return (b.cx - cx) * (b.cx - cx) + (b.cy - cy) * (b.cy - cy) <= d * d;
    }
    }
    return false;
}

bool Runtime::shapes_overlap(const Bounds& a, const Bounds& b) {
    if (a.type == Bounds::Type::none || b.type == Bounds::Type::none) return false;
    if (a.type == Bounds::Type::circle) return shape_hits_circle(b, a.cx, a.cy, a.radius);
    if (b.type == Bounds::Type::circle) return shape_hits_circle(a, b.cx, b.cy, b.radius);
    return shape_hits_box(a, b.left, b.top, b.right, b.bottom);
}

bool Runtime::overlaps(const Entity& a, const Entity& b) { return shapes_overlap(a.bounds(), b.bounds()); }

namespace {
// Whether a segment touches a box (Liang-Barsky clipping).
bool segment_hits_box(double x1, double y1, double x2, double y2, double l, double t, double r, double b) {
    // t0 to t1 is the part of the segment still inside the sides tested so far. For (0,5) to
    // (20,5) and a box x 10..15, y 0..10, the left side raises t0 to 0.5 and the right lowers t1
    // to 0.75, so it hits.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - l, r - x1, y1 - t, b - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            const double u = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, u);
            else t1 = std::min(t1, u);
            if (t0 > t1) return false;
        }
    }
    return true;
}
bool segment_hits_circle(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    // The place on the segment nearest the centre, as a fraction held to 0..1 so the ends count; a
    // segment of no length is tested as a point.
    double u = len2 > 0 ? ((cx - x1) * dx + (cy - y1) * dy) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    const double px = x1 + u * dx - cx, py = y1 + u * dy - cy;
    return px * px + py * py <= r * r;
}
}  // namespace

Entity* Runtime::at_point(double x, double y, KindNumber kind, const Entity* except) {
    Entity* found = nullptr;
    each(kind, [&](Entity& e) {
        if (&e == except || !shape_hits_point(e.bounds(), x, y)) return true;
        found = &e;
        return false;
    });
    return found;
}

std::vector<Entity*> Runtime::all_at_point(double x, double y, KindNumber kind, const Entity* except) {
    std::vector<Entity*> out;
    each(kind, [&](Entity& e) {
        if (&e != except && shape_hits_point(e.bounds(), x, y)) out.push_back(&e);
    });
    return out;
}

Entity* Runtime::in_rectangle(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except) {
    Entity* found = nullptr;
    each(kind, [&](Entity& e) {
        if (&e == except || !shape_hits_box(e.bounds(), x1, y1, x2, y2)) return true;
        found = &e;
        return false;
    });
    return found;
}

std::vector<Entity*> Runtime::all_in_rectangle(double x1, double y1, double x2, double y2, KindNumber kind,
                                               const Entity* except) {
    std::vector<Entity*> out;
    each(kind, [&](Entity& e) {
        if (&e != except && shape_hits_box(e.bounds(), x1, y1, x2, y2)) out.push_back(&e);
    });
    return out;
}

Entity* Runtime::on_line(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except) {
    Entity* found = nullptr;
    each(kind, [&](Entity& e) {
        if (&e == except) return true;
        const Bounds b = e.bounds();
        bool hit = false;
        if (b.type == Bounds::Type::box) hit = segment_hits_box(x1, y1, x2, y2, b.left, b.top, b.right, b.bottom);
        else if (b.type == Bounds::Type::circle) hit = segment_hits_circle(x1, y1, x2, y2, b.cx, b.cy, b.radius);
        if (!hit) return true;
        found = &e;
        return false;
    });
    return found;
}

Entity* Runtime::in_circle(double x, double y, double r, KindNumber kind, const Entity* except) {
    Entity* found = nullptr;
    each(kind, [&](Entity& e) {
        if (&e == except || !shape_hits_circle(e.bounds(), x, y, r)) return true;
        found = &e;
        return false;
    });
    return found;
}

Entity* Runtime::in_ellipse(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    // A flat ellipse would divide by zero below.
    if (rx <= 0 || ry <= 0) return nullptr;
    Entity* found = nullptr;
    each(kind, [&](Entity& e) {
        if (&e == except) return true;
        const Bounds b = e.bounds();
        auto sx = [&](double v) { return (v - cx) / rx; };
        auto sy = [&](double v) { return (v - cy) / ry; };
        bool hit = false;
        if (b.type == Bounds::Type::box) {
            // Squashed so the ellipse becomes the unit circle, a box stays a box.
            hit =
                shape_hits_circle(Bounds{Bounds::Type::box, sx(b.left), sy(b.top), sx(b.right), sy(b.bottom)}, 0, 0, 1);
        } else if (b.type == Bounds::Type::circle) {
            // The circle's centre inside the ellipse, or the ellipse's edge within its
            // radius (the edge sampled finely enough for the game's sizes).
            hit = sx(b.cx) * sx(b.cx) + sy(b.cy) * sy(b.cy) <= 1;
            for (int i = 0; i < 128 && !hit; ++i) {
                const double a = i * (2 * 3.141592653589793 / 128);
                const double px = cx + rx * std::cos(a) - b.cx, py = cy + ry * std::sin(a) - b.cy;
                hit = px * px + py * py <= b.radius * b.radius;
            }
        }
        if (!hit) return true;
        found = &e;
        return false;
    });
    return found;
}

Entity* Runtime::nearest(double x, double y, KindNumber kind, const Entity* except) {
    Entity* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    each(kind, [&](Entity& e) {
        if (&e == except) return;
        const double d = (e.x - x) * (e.x - x) + (e.y - y) * (e.y - y);
        // Squared distances order the same as real ones, so no root is taken. They run to x and y,
        // not to the shape, and on a tie the first visited stays.
        if (d < best_d) {
            best_d = d;
            best = &e;
        }
    });
    return best;
}

Entity* Runtime::nth_nearest(double x, double y, KindNumber kind, int n) {
    std::vector<std::pair<double, Entity*>> all;
    each(kind, [&](Entity& e) { all.emplace_back((e.x - x) * (e.x - x) + (e.y - y) * (e.y - y), &e); });
    // Here `n` counts from 1, unlike `nth`, which counts from 0.
    if (n < 1 || n > static_cast<int>(all.size())) return nullptr;
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all[static_cast<std::size_t>(n - 1)].second;
}

Entity* Runtime::meeting(Entity& e, double x, double y, KindNumber kind) {
    const double ox = e.x, oy = e.y;
    e.x = x;
    e.y = y;
    // The shape is taken at the trial position and the real one is put back before others are
    // looked at, so the entity does not appear moved.
    const Bounds mine = e.bounds();
    e.x = ox;
    e.y = oy;
    Entity* found = nullptr;
    each(kind, [&](Entity& o) {
        if (&o == &e || !shapes_overlap(mine, o.bounds())) return true;
        found = &o;
        return false;
    });
    return found;
}

// ---------------------------------------------------------------- Entity

double Entity::hspeed() const { return speed * std::cos(direction * deg_to_rad); }
double Entity::vspeed() const { return -speed * std::sin(direction * deg_to_rad); }

void Entity::set_motion(double h, double v) {
    // The speed comes out at 0 or more. At a standstill the old direction is kept, since a zero
    // vector has none to give.
    speed = std::hypot(h, v);
    if (speed > 0) direction = direction_360(0, 0, h, v);
}
void Entity::set_hspeed(double h) { set_motion(h, vspeed()); }
void Entity::set_vspeed(double v) { set_motion(hspeed(), v); }

void Entity::set_timer(int n, double frames) {
    if (n < 0 || n >= timer_count) return;
    const double r = std::round(frames);
    // 2.5 frames become 3; anything that rounds below 1, and NaN, turns the timer off. The cap
    // keeps the conversion within an int.
    timers_[n] = r >= 1 ? static_cast<int>(std::min(r, 2.0e9)) : -1;
    timer_set_phase_[n] = has_runtime() ? rt().timer_phase_ : 0;
}

void Entity::path_start(PathId path, double spd, PathEnd at_end, bool absolute) {
    path_index = path;
    path_speed = spd;
    path_end_action = at_end;
    path_absolute_ = absolute;
    path_position = spd < 0 ? 1 : 0;
    const PathPoint p0 = paths().point_at(path, path_position);
    // The offset keeps the entity where it stands: at (50,80) with a path starting at (10,20) it
    // is (40,60), added to the path's points from then on.
    path_offset_x_ = absolute ? 0 : x - p0.x;
    path_offset_y_ = absolute ? 0 : y - p0.y;
    if (absolute) {
        x = p0.x;
        y = p0.y;
    }
}

void Entity::path_end() {
    path_index = no_path;
    path_speed = 0;
}

void Entity::event_user(int n) {
    if (n >= 0 && n < user_event_count && active()) on_user(n);
}

void Entity::destroy() {
    if (has_runtime()) rt().destroy_entity(*this, true);
}

Bounds Entity::bounds() const {
    Bounds b;
    switch (mask.shape) {
    case Mask::Shape::none:
        return b;
    case Mask::Shape::rectangle:
        b.type = Bounds::Type::box;
        b.left = x + mask.left;
        b.top = y + mask.top;
        b.right = x + mask.right;
        b.bottom = y + mask.bottom;
        return b;
    case Mask::Shape::circle:
        b.type = Bounds::Type::circle;
        b.cx = x;
        b.cy = y;
        b.radius = mask.radius;
        // Circles fill in the box as well, since the collision phase compares boxes first and the
        // view test reads them.
        b.left = x - mask.radius;
        b.top = y - mask.radius;
        b.right = x + mask.radius;
        b.bottom = y + mask.radius;
        return b;
    case Mask::Shape::picture:
        break;
    }
    // A mask sprite replaces the shown one for contacts; if the chosen one is not valid, the
    // entity has no shape.
    const SpriteId s = mask_index != no_sprite ? mask_index : sprite_index;
    if (!sprites().valid(s)) return b;
    const SpriteInfo& info = sprites().info(s);
    const double k = info.art_scale;
    // The box around the origin, scaled, then turned by the picture's angle.
    const double l = (info.box_left - info.origin_x) * k * image_xscale;
    const double r = (info.box_right - info.origin_x) * k * image_xscale;
    const double t = (info.box_top - info.origin_y) * k * image_yscale;
    const double bo = (info.box_bottom - info.origin_y) * k * image_yscale;
    double xs[4] = {l, r, r, l}, ys[4] = {t, t, bo, bo};
    if (image_angle != 0) {
        const double a = image_angle * deg_to_rad, c = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            const double px = xs[i], py = ys[i];
            xs[i] = px * c + py * sn;
            ys[i] = -px * sn + py * c;
        }
    }
    b.type = Bounds::Type::box;
    // The result is the upright box around the turned corners: 20 by 20 at 45 degrees becomes
    // about 28.3 wide. Minimum and maximum also order the sides when a negative scale has mirrored
    // them.
    b.left = x + *std::min_element(xs, xs + 4);
    b.right = x + *std::max_element(xs, xs + 4);
    b.top = y + *std::min_element(ys, ys + 4);
    b.bottom = y + *std::max_element(ys, ys + 4);
    return b;
}

void Entity::draw_self() {
    if (sprite_index == no_sprite) return;
    gfx::SpriteDraw d;
    d.sprite = sprite_index;
    d.frame = image_index;
    d.x = x;
    d.y = y;
    d.xscale = image_xscale;
    d.yscale = image_yscale;
    d.angle = image_angle;
    d.tint = image_blend;
    d.alpha = image_alpha;
    gfx::renderer().draw_sprite(d);
}

}  // namespace pelg

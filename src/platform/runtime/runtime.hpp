#pragma once
// The entity runtime: the scene's entities, the frame loop, scenes, input delivery,
// collisions and queries. One thread, 30 frames a second.
//
// Frame order (one function, `frame()`):
//   1. begin step
//   2. timers (per entity, timers 0 to 11 in order)
//   3. input: work queued by the script (create, destroy), then keys, then touches
//      (pressed / released on an entity, then screen pressed / released), then screen
//      held, then service replies
//   4. step
//   5. built-in motion and paths (path end events)
//   6. collisions
//   7. end step
//   8. animation (animation end), view events (outside view, view boundary),
//      background scrolling
//   9. drawing: background layers, the world by depth (larger first, ties in creation
//      order), front layers, then the overlay layer by depth
//  10. freeing of destroyed entities; a requested scene change takes effect
// Within a phase entities go in creation order. An entity created during a phase takes
// part from the next phase on. Deactivated entities take part in nothing.
// Touch handlers are finger 0's (the mouse on the desktop); all four fingers can be read
// through `touches()`.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg {

// Something drawn among the entities at a depth (particle systems).
struct ExtraDraw {
    double depth = 0;
    std::function<void()> draw;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- scenes ---
    // Enters the first scene (its entities are made before frame 0).
    void start(int scene);
    // Requests a scene change; it takes effect at the end of the frame.
    void goto_scene(int scene);
    int scene() const { return scene_; }
    std::optional<int> pending_scene() const { return pending_; }
    // The running scene's own copy of its size, colour, backgrounds and view.
    SceneDef& scene_state() { return state_; }
    View& view() { return state_.view; }

    // --- the frame ---
    void frame();
    std::uint64_t frame_count() const { return frame_; }
    // Milliseconds since the start: derived from the frame count unless a clock is set
    // (headless runs keep the derived one, so shader phases replay).
    double millis() const;
    void set_clock(std::function<double()> ms) { clock_ = std::move(ms); }

    // --- entities ---
    Entity* create(KindNumber kind, double x, double y);
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(T::kind_number, x, y));
    }
    // The live, active entity of an id.
    Entity* find(Id id) const;
    // The live entity of an id, active or not.
    Entity* find_any(Id id) const;
    // A placed entity by its layout number.
    Entity* placed(int number) const;

    // Visits the active entities of a kind (with its children and group members) in
    // creation order. Safe against creation (new ones are not visited) and destruction
    // (destroyed ones are skipped). Return false from `f` to stop.
    template <class F>
    void each(KindNumber kind, F&& f) {
        const auto* list = list_of(kind);
        if (!list) return;
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            Entity* e = (*list)[i];
            if (!e->active()) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<F, Entity&>, bool>) {
                if (!f(*e)) return;
            } else {
                f(*e);
            }
        }
    }
    template <class T, class F>
    void each(F&& f) {
        each(T::kind_number, [&](Entity& e) { return call_typed<T>(f, e); });
    }
    // Visits every active entity.
    template <class F>
    void each_entity(F&& f) {
        const std::size_t n = all_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (all_[i]->active()) f(*all_[i]);
    }

    int count(KindNumber kind) const;
    // The n-th (from 0) active entity of a kind in creation order.
    Entity* nth(KindNumber kind, int n) const;
    Entity* first(KindNumber kind) const { return nth(kind, 0); }
    Entity* random_instance(KindNumber kind);

    // --- queries (active entities with a mask; `except` is left out) ---
    Entity* at_point(double x, double y, KindNumber kind, const Entity* except = nullptr);
    std::vector<Entity*> all_at_point(double x, double y, KindNumber kind, const Entity* except = nullptr);
    Entity* in_rectangle(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except = nullptr);
    std::vector<Entity*> all_in_rectangle(double x1, double y1, double x2, double y2, KindNumber kind,
                                          const Entity* except = nullptr);
    Entity* on_line(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except = nullptr);
    Entity* in_circle(double x, double y, double r, KindNumber kind, const Entity* except = nullptr);
    Entity* in_ellipse(double x1, double y1, double x2, double y2, KindNumber kind, const Entity* except = nullptr);
    // Nearest by position (x, y), any mask or none.
    Entity* nearest(double x, double y, KindNumber kind, const Entity* except = nullptr);
    // The n-th nearest (1 is the nearest); nothing when there are fewer.
    Entity* nth_nearest(double x, double y, KindNumber kind, int n);
    // Whether two entities' masks overlap.
    static bool overlaps(const Entity& a, const Entity& b);
    // Whether the entity, moved to (x, y), would touch an entity of the kind.
    Entity* meeting(Entity& e, double x, double y, KindNumber kind);

    // --- deactivation ---
    void deactivate(Entity& e) { e.active_ = false; }
    void activate(Entity& e) { e.active_ = true; }
    void deactivate_kind(KindNumber kind);
    void activate_kind(KindNumber kind);
    // Deactivates every entity but the listed ones.
    void deactivate_all(std::initializer_list<const Entity*> except = {});
    void deactivate_all_except(const std::vector<const Entity*>& except);
    void activate_all();

    // --- input, delivered in the next frame's input phase ---
    void queue_touch(const TouchEvent& e) { touch_queue_.push_back(e); }
    void queue_key(const KeyEvent& e) { key_queue_.push_back(e); }
    void queue_reply(const ServiceReply& r) { reply_queue_.push_back(r); }
    // Work for the next input phase, run before its keys and touches in the order queued
    // (the script's create and destroy).
    void queue_input_work(std::function<void()> w) { input_work_.push_back(std::move(w)); }
    // The fingers after this frame's input phase, in view coordinates.
    const TouchState& touches() const { return touches_; }
    // Finger 0 in scene coordinates.
    double mouse_x() const { return touches_[0].x + state_.view.x; }
    double mouse_y() const { return touches_[0].y + state_.view.y; }

    // --- drawing ---
    // Collects what is drawn among the entities at a depth (particle systems).
    std::function<void(std::vector<ExtraDraw>&)> extra_draws;
    // Runs after the motion phase each frame (particle systems update there).
    std::function<void()> after_step;
    // Asked at the start of every input phase; while it gives true, no press acts: presses
    // are dropped (the finger stays up), screen held is not sent, and only the releases of
    // fingers that were already down are delivered, so that what they started can end.
    // The game holds input this way while a scene change is under way.
    std::function<bool()> input_held;
    // Hears every service reply before the entities do, whatever the scene and whichever
    // entities are suspended: for answers that must never be lost with a scene (purchases).
    std::function<void(const ServiceReply&)> reply_listener;
    // Runs at the very end of each frame, before a requested scene change takes effect
    // (the trace reads the frame's own scene there).
    std::function<void()> end_of_frame;
    // Runs after the overlay layer is drawn, before the frame is shown (the desktop
    // build's own dialogs draw over the game there).
    std::function<void()> before_frame_shown;
    // Runs the drawing phase; false skips it (a benchmark of logic alone).
    bool draw_enabled = true;

    // Live entities (active or not), in creation order.
    std::size_t entity_count() const;

private:
    friend class Entity;
    template <class T, class F>
    static bool call_typed(F& f, Entity& e) {
        if constexpr (std::is_same_v<std::invoke_result_t<F, T&>, bool>) return f(static_cast<T&>(e));
        else {
            f(static_cast<T&>(e));
            return true;
        }
    }
    const std::vector<Entity*>* list_of(KindNumber kind) const;
    void enter_scene(int scene);
    void leave_scene();
    void destroy_entity(Entity& e, bool run_handler);
    void free_dead();
    template <class F>
    void phase(F&& f);
    void input_phase();
    void motion_phase();
    void collision_phase();
    void animation_phase();
    void draw_phase();
    static bool shape_hits_point(const Bounds& b, double x, double y);
    static bool shape_hits_box(const Bounds& b, double l, double t, double r, double bo);
    static bool shape_hits_circle(const Bounds& b, double cx, double cy, double rad);
    static bool shapes_overlap(const Bounds& a, const Bounds& b);

    std::vector<std::unique_ptr<Entity>> all_;
    std::vector<std::vector<Entity*>> by_kind_ = std::vector<std::vector<Entity*>>(max_kinds);
    std::unordered_map<std::uint64_t, Entity*> by_id_;
    std::uint64_t next_id_ = 1;
    bool has_dead_ = false;

    SceneDef state_;
    int scene_ = -1;
    std::optional<int> pending_;
    std::uint64_t frame_ = 0;
    std::uint32_t timer_phase_ = 1;
    std::function<double()> clock_;

    std::vector<TouchEvent> touch_queue_;
    std::vector<KeyEvent> key_queue_;
    std::vector<ServiceReply> reply_queue_;
    std::vector<std::function<void()>> input_work_;
    TouchState touches_{};
    std::vector<Entity*> draw_order_;
    std::vector<Entity*> hits_;
};

// The runtime in use (the game has one; each test boots its own).
Runtime& rt();
bool has_runtime();

template <class T>
T* Ref<T>::get() const {
    if (!id_ || !has_runtime()) return nullptr;
    Entity* e = rt().find(id_);
    if constexpr (std::is_same_v<T, Entity>) {
        return e;
    } else {
        if (!e || !e->is(T::kind_number)) return nullptr;
        return static_cast<T*>(e);
    }
}

}  // namespace pelg

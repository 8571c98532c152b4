#pragma once
// The entity: the built-in fields every game object has and one virtual handler per
// event. Every handler does nothing by default, except drawing, which draws the
// entity's picture as it stands (as a kind without a draw step of its own is seen).
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/colour.hpp"
#include "platform/runtime/input_events.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/service_reply.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg {

class Runtime;

// A stable entity id: never reused, so an id of a destroyed entity never resolves
// again. Ids grow in creation order. 0 is no entity.
struct Id {
    std::uint64_t v = 0;
    explicit operator bool() const { return v != 0; }
    double value() const { return static_cast<double>(v); }
    // An id as a field or global holds it; a number no id can be (not above 0, beyond the
    // ids a run can reach, or NaN) is no entity.
    static Id from_value(double d) { return Id{d > 0 && d < 9.2e18 ? static_cast<std::uint64_t>(d) : 0}; }
    friend auto operator<=>(const Id&, const Id&) = default;
};

inline constexpr int timer_count = 12;
inline constexpr int user_event_count = 16;

// What a path follower does at the end of its path.
enum class PathEnd { stop, restart, continue_on, reverse };

using PathId = int;
inline constexpr PathId no_path = -1;

// A collision mask other than the picture's box.
struct Mask {
    enum class Shape { picture, rectangle, circle, none };
    Shape shape = Shape::picture;
    double left = 0, top = 0, right = 0, bottom = 0;  // rectangle, relative to x, y
    double radius = 0;                                // circle around x, y

    // A square box of side 2 x half centred on x, y (a board cell and what covers one).
    static Mask centred_square(double half) { return {Shape::rectangle, -half, -half, half, half, 0}; }
};

// A shape in scene coordinates (right and bottom exclusive for boxes).
struct Bounds {
    enum class Type { none, box, circle } type = Type::none;
    double left = 0, top = 0, right = 0, bottom = 0;  // the box, or the circle's bounding box
    double cx = 0, cy = 0, radius = 0;
};

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    // --- identity ---
    Id id() const { return id_; }
    KindNumber kind() const { return info_ ? info_->number : no_kind; }
    const KindInfo& kind_info() const { return *info_; }
    // Whether this entity counts as the kind (itself, a parent or a group of it).
    bool is(KindNumber k) const { return info_ && k >= 0 && k < max_kinds && info_->is_a.test(k); }
    bool alive() const { return alive_; }
    bool active() const { return active_ && alive_; }

    // --- built-in fields ---
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    double speed = 0, direction = 0;  // direction in degrees, counterclockwise, y down
    double friction = 0;
    double gravity = 0, gravity_direction = 270;
    SpriteId sprite_index = no_sprite;
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    gfx::Colour image_blend = gfx::c_white;
    double image_alpha = 1;
    double depth = 0;
    bool visible = true;
    bool persistent = false;
    SpriteId mask_index = no_sprite;  // a picture whose box is the mask, else the picture's own
    Mask mask;

    // Motion split into its parts.
    double hspeed() const;
    double vspeed() const;
    void set_hspeed(double h);
    void set_vspeed(double v);
    void set_motion(double h, double v);

    // --- timers: idle at -1, count down before the steps, fire at 0 ---
    int timer(int n) const { return (n >= 0 && n < timer_count) ? timers_[n] : -1; }
    // A fraction is rounded to the nearest whole frame; 0 or less makes it idle.
    void set_timer(int n, double frames);

    // --- paths ---
    PathId path_index = no_path;
    double path_position = 0;  // 0 to 1 along the path
    double path_speed = 0;     // pixels per frame; negative runs backwards
    PathEnd path_end_action = PathEnd::stop;
    // Starts following a path at a speed; relative paths start where the entity stands.
    void path_start(PathId path, double speed, PathEnd at_end, bool absolute);
    void path_end();

    // --- user events, run at once ---
    void event_user(int n);

    // Removes the entity: its destroy handler runs at once, its id stops resolving, and
    // it is freed after the frame.
    void destroy();

    // Any field by name: the kind's own and the built-in ones (x, y, depth, timer0 ...
    // timer11, active, visible, ...). The kind's own field wins over a built-in one of the
    // same name; `runtime_` before a built-in name (`runtime_active`) always names the
    // built-in one. Nothing for an unknown name.
    std::optional<Value> get_field(std::string_view name) const;
    bool set_field(std::string_view name, const Value& v);

    // Collision shape in scene coordinates.
    Bounds bounds() const;
    // The picture drawn as it stands.
    void draw_self();

    // --- handlers ---
    virtual void on_create() {}
    virtual void on_begin_step() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_collision(Entity& /*other*/) {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_overlay() {}
    virtual void on_pressed(const TouchEvent&) {}
    virtual void on_released(const TouchEvent&) {}
    virtual void on_screen_pressed(const TouchEvent&) {}
    virtual void on_screen_released(const TouchEvent&) {}
    virtual void on_screen_held(const TouchEvent&) {}
    virtual void on_key(const KeyEvent&) {}
    virtual void on_user(int /*n*/) {}
    virtual void on_scene_start() {}
    virtual void on_scene_end() {}
    virtual void on_animation_end() {}
    virtual void on_path_end() {}
    virtual void on_outside_view() {}
    virtual void on_view_boundary() {}
    virtual void on_destroy() {}
    virtual void on_service_reply(const ServiceReply&) {}

private:
    friend class Runtime;
    std::optional<Value> builtin_field(std::string_view name) const;
    bool set_builtin_field(std::string_view name, const Value& v);

    Id id_;
    const KindInfo* info_ = nullptr;
    bool alive_ = true;
    bool active_ = true;
    int placed_ = 0;  // the layout's number for placed entities, else 0
    std::array<int, timer_count> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::uint32_t, timer_count> timer_set_phase_{};
    Bounds cached_bounds_;  // the shape as the collision phase began
    double path_offset_x_ = 0, path_offset_y_ = 0;
    bool path_absolute_ = true;
};

// A typed reference: resolves to the live, active entity or to nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(Id id) : id_(id) {}
    Ref(const T* e) : id_(e ? e->id() : Id{}) {}
    Id id() const { return id_; }
    double value() const { return id_.value(); }
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = Id{}; }

private:
    Id id_;
};

}  // namespace pelg

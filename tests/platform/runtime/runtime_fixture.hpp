#pragma once
// Kinds and scenes that runtime tests share: a recorder that logs each handler it runs,
// and a bare game that boots into an empty test scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::test {

inline constexpr int scene_a = 1900;
inline constexpr int scene_b = 1901;
inline constexpr int scene_layout = 1902;

// Kind numbers 9100 and up belong to these tests.
inline constexpr KindNumber group_touchable = 9110;

struct Recorder : Entity {
    static constexpr KindNumber kind_number = 9100;
    static constexpr const char* kind_name = "test_recorder";
    std::string tag = "?";
    double score = 0;
    // Set to make the step create a recorder with this tag (once).
    std::string spawn_in_step;
    bool destroy_other_in_step = false;
    std::function<void()> step_does;  // runs in its step, after the log line
    Id victim;

    static std::vector<std::string>& log();
    void rec(const std::string& what) { log().push_back(tag + ":" + what); }

    void on_create() override { rec("create"); }
    void on_begin_step() override { rec("begin"); }
    void on_timer(int n) override { rec("timer" + std::to_string(n)); }
    void on_step() override;
    void on_end_step() override { rec("end"); }
    void on_collision(Entity& o) override;
    void on_draw() override { rec("draw"); }
    void on_draw_overlay() override { rec("overlay"); }
    void on_pressed(const TouchEvent&) override { rec("pressed"); }
    void on_released(const TouchEvent&) override { rec("released"); }
    void on_screen_pressed(const TouchEvent&) override { rec("screen_pressed"); }
    void on_screen_released(const TouchEvent&) override { rec("screen_released"); }
    void on_screen_held(const TouchEvent&) override { rec("held"); }
    void on_key(const KeyEvent& k) override { rec(std::string("key_") + (k.pressed ? "down_" : "up_") + k.name); }
    void on_user(int n) override { rec("user" + std::to_string(n)); }
    void on_scene_start() override { rec("scene_start"); }
    void on_scene_end() override { rec("scene_end"); }
    void on_animation_end() override { rec("animation_end"); }
    void on_path_end() override { rec("path_end"); }
    void on_outside_view() override { rec("outside"); }
    void on_view_boundary() override { rec("boundary"); }
    void on_destroy() override { rec("destroy"); }
    void on_service_reply(const ServiceReply& r) override { rec("reply_" + r.type); }
};

// A child kind: runs its parent's step first, then its own.
struct ChildRecorder : Recorder {
    static constexpr KindNumber kind_number = 9101;
    static constexpr const char* kind_name = "test_child_recorder";
    void on_step() override {
        Recorder::on_step();
        rec("child_step");
    }
};

// A quiet kind with no handlers, for queries.
struct Block : Entity {
    static constexpr KindNumber kind_number = 9102;
    static constexpr const char* kind_name = "test_block";
    double weight = 3;
    void on_draw() override {}
};

// A bare game on the runtime alone: boots into scene_a.
GameHooks bare_hooks(int first_scene = scene_a);

// Makes a recorder with a tag and a 20 x 20 box mask around its position.
Recorder* make_recorder(Runtime& rt, const std::string& tag, double x, double y);

// Only the lines of the log that match a filter (a handler name such as "step").
std::vector<std::string> only(const std::vector<std::string>& log, const std::vector<std::string>& handlers);

}  // namespace pelg::test

/*
 * Gives runtime tests kinds and scenes that write what happens into one shared log. They register
 * through the initialisers of two constants; the install hook from bare_hooks then clears the
 * globals and the log, so that a test reads the lines of its own game, picked out with `only`.
 */
#include "runtime_fixture.hpp"

#include <algorithm>

#include "platform/runtime/globals.hpp"

namespace pelg::test {

std::vector<std::string>& Recorder::log() {
    static std::vector<std::string> lines;
    return lines;
}

void Recorder::on_step() {
    rec("step");
    if (step_does) step_does();
    if (!spawn_in_step.empty()) {
        // The tag is copied and the field cleared first, so one request makes one recorder;
        // make_recorder gets the copy.
        std::string t = spawn_in_step;
        spawn_in_step.clear();
        make_recorder(rt(), t, x, y);
    }
    if (destroy_other_in_step) {
        destroy_other_in_step = false;
        // The victim may be gone by now, hence the look-up by id.
        if (Entity* v = rt().find(victim)) v->destroy();
    }
}

void Recorder::on_collision(Entity& o) {
    // The kind is checked before the cast, since `o` may be an entity without a tag, such as a
    // Block.
    if (o.is(Recorder::kind_number)) rec("collision_" + static_cast<Recorder&>(o).tag);
    else rec("collision");
}

namespace {
// The group comes before the kind that lists it, and Recorder before its child.
const bool kinds_registered = [] {
    register_group(group_touchable, "test_touchable");
    register_kind<Recorder, Entity>({.groups = {group_touchable},
                                     .collides = {Recorder::kind_number},
                                     .fields = {field("score", &Recorder::score), field("tag", &Recorder::tag)}});
    register_kind<ChildRecorder, Recorder>();
    register_kind<Block, Entity>({.fields = {field("weight", &Block::weight)}});
    return true;
}();

const bool scenes_registered = [] {
    SceneDef a;
    a.number = scene_a;
    a.name = "test_a";
    scenes().add(a);
    SceneDef b;
    b.number = scene_b;
    b.name = "test_b";
    b.width = 1000;
    b.colour = 0x102030;
    scenes().add(b);
    SceneDef l;
    l.number = scene_layout;
    l.name = "test_layout";
    l.layout = {
        Placement{Recorder::kind_number, 10, 20, 190201, [](Entity& e) { static_cast<Recorder&>(e).rec("code"); }},
        Placement{Recorder::kind_number, 30, 40, 190202, [](Entity& e) { static_cast<Recorder&>(e).tag = "L2"; }},
    };
    l.creation_code = [] { Recorder::log().push_back("scene:code"); };
    scenes().add(l);
    return true;
}();
}  // namespace

GameHooks bare_hooks(int first_scene) {
    GameHooks h;
    h.install = [] {
        globals().clear();
        Recorder::log().clear();
    };
    h.first_scene = first_scene;
    return h;
}

Recorder* make_recorder(Runtime& rt, const std::string& tag, double x, double y) {
    Recorder* r = static_cast<Recorder*>(rt.create(Recorder::kind_number, x, y));
    r->tag = tag;
    r->mask.shape = Mask::Shape::rectangle;
    r->mask.left = -10;
    r->mask.top = -10;
    r->mask.right = 10;
    r->mask.bottom = 10;
    return r;
}

std::vector<std::string> only(const std::vector<std::string>& log, const std::vector<std::string>& handlers) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        // "a:step" gives "step"; a line without a colon is compared whole, because npos + 1 is 0.
        const std::string h = line.substr(line.find(':') + 1);
        if (std::find(handlers.begin(), handlers.end(), h) != handlers.end()) out.push_back(line);
    }
    return out;
}

}  // namespace pelg::test

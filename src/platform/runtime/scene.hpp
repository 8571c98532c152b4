#pragma once
// Scenes by number: a size, eight background layers and a colour, a view, and a layout
// of placed entities with their creation code. Layouts live with their subsystem and
// register themselves once, as kinds do.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg {

inline constexpr int background_count = 8;

struct Background {
    SpriteId sprite = no_sprite;
    double frame = 0;
    double x = 0, y = 0;
    bool htiled = false, vtiled = false;
    double hspeed = 0, vspeed = 0;  // added to the position every frame
    double xscale = 1, yscale = 1;
    double alpha = 1;
    gfx::Colour blend = gfx::c_white;
    bool visible = false;
    bool foreground = false;  // drawn in front of the world instead of behind it
};

struct View {
    double x = 0, y = 0, w = 768, h = 1024;
    double angle = 0;
    int port_x = 0, port_y = 0, port_w = 768, port_h = 1024;
};

struct Placement {
    KindNumber kind = no_kind;
    double x = 0, y = 0;
    int number = 0;  // a stable number within the program, 0 for none
    std::function<void(class Entity&)> code;  // creation code, run right after its create handler
};

struct SceneDef {
    int number = -1;
    std::string name;
    double width = 768, height = 1024;
    gfx::Colour colour = gfx::c_black;
    bool draw_colour = true;
    std::array<Background, background_count> backgrounds{};
    View view;
    std::vector<Placement> layout;
    std::function<void()> creation_code;  // runs after every placed entity is made
};

class SceneTable {
public:
    bool add(SceneDef def);  // false if the number is taken
    const SceneDef* find(int number) const;
    std::vector<int> numbers() const;

private:
    std::vector<SceneDef> list_;
};

SceneTable& scenes();

}  // namespace pelg

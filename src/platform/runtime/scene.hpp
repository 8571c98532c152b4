#pragma once
// Scenes by number: a size, eight background layers and a colour, a view, and a layout
// of placed entities with their creation code. Layouts live with their subsystem and
// register themselves once, as kinds do: the scene's own subsystem declares it, and any
// other subsystem may add a part (its placements and its creation code) to it.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/colour.hpp"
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
    int number = 0;                           // a stable number within the program, 0 for none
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

// What a subsystem adds to a scene declared elsewhere. A scene is its own layout followed
// by its parts' placements, and its own creation code followed by its parts'; parts go in
// the order of their rank, equal ranks in the order of their owners' names, so the result
// never depends on the order in which files register (across files it is unspecified).
struct ScenePart {
    std::string owner;  // the subsystem adding it
    int rank = 0;
    std::vector<Placement> layout;
    std::function<void()> creation_code;
};

class SceneTable {
public:
    bool add(SceneDef def);  // false if the number is taken
    // Adds a part to a scene, declared before or after.
    void add_part(int number, ScenePart part);
    // A declared scene with its parts, or nothing.
    const SceneDef* find(int number) const;
    std::vector<int> numbers() const;
    // The scenes that have parts but were never declared (a part added to a wrong number).
    std::vector<int> undeclared_with_parts() const;
    // Whether a declared scene holds anything (a placement or creation code) of its own or
    // of a part whose owner is not `owner`: a scene that only the shared part of `owner`
    // fills (the board's controller in a scene whose own pieces are not there) holds nothing.
    bool has_content_besides(int number, std::string_view owner) const;
    // Takes away the parts of an owner (tests' stand-ins).
    void remove_parts(int number, std::string_view owner);

private:
    struct Entry {
        bool declared = false;
        SceneDef own;
        std::vector<ScenePart> parts;
        SceneDef whole;  // own and parts together, made again on every change
    };
    static void assemble(Entry& e);
    std::map<int, Entry> list_;
};

SceneTable& scenes();

}  // namespace pelg

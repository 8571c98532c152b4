#pragma once
// Pieces beside the game's flow: the two notices of a beta build, which go to the main
// menu when done (no scene of the game places them), and the trailer scene (scene 34): a
// stage of placed path tiles with butterflies and a band of Horde smoke that rises on the
// desktop's Up key.
#include <string>

#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// Shows the beta text for 180 frames, then goes to the main menu.
class BetaDisclaimer : public Entity {
public:
    static constexpr KindNumber kind_number = kind::beta_disclaimer;
    static constexpr const char* kind_name = "beta_disclaimer";
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

// The farewell of the beta: five lines in a message box, each waiting for a tap, then the
// main menu. Its picture talks while a new line is shown.
class DemoEnd : public Entity {
public:
    static constexpr KindNumber kind_number = kind::demo_end;
    static constexpr const char* kind_name = "demo_end";
    double phase = 0;
    double wait_for_input = 0;
    double box = -1;  // the message box's id

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_screen_pressed(const TouchEvent&) override;

private:
    void show(int line);
};

// The trailer scene's controller: butterflies and the rising smoke band's region.
class GiftrailerController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::giftrailer_controller;
    static constexpr const char* kind_name = "giftrailer_controller";
    double horde_y = 0;
    double active = 0;
    void on_create() override;
    void on_step() override;
    void on_key(const KeyEvent& k) override;
    void on_draw() override {}
};

// The five lines of the farewell.
const std::string& demo_end_line(int n);
// The trailer scene's tile pieces in placement order: kind (0 straight, 1 curve, 2 tee,
// 4 closed) and rotation.
struct TrailerPiece {
    int kind;
    double rotation;
};
inline constexpr TrailerPiece trailer_pieces[18] = {{4, 0}, {2, 270}, {4, 0},   {0, 90}, {4, 0},   {2, 90},
                                                    {0, 0}, {4, 0},   {1, 0},   {4, 0},  {1, 180}, {4, 0},
                                                    {0, 0}, {0, 0},   {1, 270}, {1, 90}, {0, 0},   {0, 90}};

}  // namespace menus
}  // namespace pelg

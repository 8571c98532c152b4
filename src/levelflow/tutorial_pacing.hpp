#pragma once
// The tutorial level's pacing, its life beside the level controller: while a lesson
// object is on the board the board comes to the hero at a steady pace, at the lesson's
// stop line it waits until the lesson is done, and then the hero drives the scroll again.
#include "board/controller.hpp"
#include "board/scene_life.hpp"
#include "ids/kind_numbers.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::levelflow {

// The pacing at a line change and every frame.
void pace_tutorial_at_line_change(board::Controller& c);
void pace_tutorial_every_frame(board::Controller& c);

class TutorialPacing : public board::SceneLife {
public:
    void line_changed(board::Controller& c) override { pace_tutorial_at_line_change(c); }
    void end_step(board::Controller& c) override { pace_tutorial_every_frame(c); }
};

// The tutorial level's lesson objects, whose presence and state pace its board. The game
// never changes the table; tests point it at stand-ins.
struct LessonKinds {
    KindNumber chest = kind::chest;
    KindNumber chest_dark_locked = kind::chest_dark_locked;
    KindNumber chest_dark = kind::chest_dark;
    KindNumber enemy = kind::enemy;  // the whole family
    KindNumber block_stone = kind::block_stone;
    KindNumber block_bush = kind::block_bush;    // field `locked`
    KindNumber block_water = kind::block_water;  // field `magic`
};
LessonKinds& lesson_kinds();

}  // namespace pelg::levelflow

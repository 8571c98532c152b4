#pragma once
// The tutorial level's pacing, its life beside the level controller: while a lesson
// object is on the board the board comes to the hero at a steady pace, at the lesson's
// stop line it waits until the lesson is done, and then the hero drives the scroll again.
// Its ambience is the meadows' (butterflies, the side strips, here following the tile
// under (64, 256)), and it shows each lesson's text in a message box, with a hint hand on
// the lesson's object.
#include "board/controller.hpp"
#include "board/scene_life.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::levelflow {

// The pacing at a line change and every frame.
void pace_tutorial_at_line_change(board::Controller& c);
void pace_tutorial_every_frame(board::Controller& c);

// The lesson texts by `progress`: the box it shows or removes, the hint hands it puts on
// the lesson's object; `box` is the box it last made.
void show_tutorial_lessons(Ref<Entity>& box);

class TutorialPacing : public board::SceneLife {
public:
    Ref<Entity> msg_box;  // the message box the lessons last made

    void line_changed(board::Controller& c) override { pace_tutorial_at_line_change(c); }
    void end_step(board::Controller& c) override { pace_tutorial_every_frame(c); }
    void step(board::Controller& c) override;
    void draw(board::Controller& c) override;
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

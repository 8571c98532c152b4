#pragma once
// The castle's cast in the escape (scene 13), a family of small kinds:
//   father_tutorial      the king beside the hero's start; talks (faster, frame 1 skipped)
//                        for 60 frames after each new line (his timer 0), idles otherwise
//   tutorial_horde       the Horde's smoke along the right, left and bottom edges and its
//                        faces appearing there every 60 to 150 frames
//   tutorial_stone       rubble that bars the castle's exit: a block that taps cannot
//                        break; the escape removes every one of them in its phase 12
//   tutorial_block_tile  the castle gate over the exit column: a still picture
#include "board/block.hpp"
#include "frame/particle_presets.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::story {

class FatherTutorial : public Entity {
public:
    static constexpr KindNumber kind_number = kind::father_tutorial;
    static constexpr const char* kind_name = "father_tutorial";
    static constexpr int talk_timer = 0;
    static constexpr int talk_frames = 60;
    static constexpr double talk_speed = 0.2, idle_speed = 0.05;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class TutorialHorde : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_horde;
    static constexpr const char* kind_name = "tutorial_horde";
    static constexpr int face_timer = 0;
    static constexpr int face_wait_min = 60, face_wait_max = 150;

    ParticleEffect smoke;

    void on_create() override;
    void on_scene_start() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_scene_end() override;
    void on_destroy() override;

    // Makes one face at a place of the three edges.
    void make_face();
};

class TutorialStone : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::tutorial_stone;
    static constexpr const char* kind_name = "tutorial_stone";
    void on_create() override;
};

class TutorialBlockTile : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_block_tile;
    static constexpr const char* kind_name = "tutorial_block_tile";
    void on_create() override;
};

}  // namespace pelg::story

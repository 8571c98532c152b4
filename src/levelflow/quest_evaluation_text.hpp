#pragma once
// The banner that shows a quest's decision above the hero: the quest-complete caption, or
// the quest-failed one for a failure. It follows the hero 96 pixels above his feet,
// animates at half speed, plays its caption's sound two frames after it is made, holds
// its last frame and leaves 60 frames after it got there.
#include "ids/levelflow_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

class QuestEvaluationText : public Entity {
public:
    static constexpr KindNumber kind_number = kind::quest_evaluation_text;
    static constexpr const char* kind_name = "quest_evaluation_text";
    static constexpr double lift = 96;      // pixels above the hero
    static constexpr int sound_delay = 2;   // frames from its making to its sound
    static constexpr int hold_frames = 60;  // on its last frame before it leaves

    // The two captions (placeholders of the same size while they have no art).
    static SpriteId complete_caption();
    static SpriteId failed_caption();
    bool failed() const { return sprite_index == failed_caption(); }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_animation_end() override;

private:
    void follow_hero();
};

}  // namespace pelg::levelflow

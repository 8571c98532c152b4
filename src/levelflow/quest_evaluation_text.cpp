/*
 * Shows the banner for a decided quest above the hero. It is made with the complete caption and
 * with timer 0 set for the sound; the end of the animation freezes it and starts timer 1, which
 * removes it.
 */
#include "levelflow/quest_evaluation_text.hpp"

#include "board/walker.hpp"
#include "frame/sound.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::levelflow {

namespace {

const bool registered = register_kind<QuestEvaluationText, Entity>();

// The caption's size: a line of big letters, animated over eight frames.
constexpr int caption_w = 256, caption_h = 64, caption_frames = 8;

}  // namespace

SpriteId QuestEvaluationText::complete_caption() {
    return sprites().get("spr_quest_complete_text", caption_w, caption_h, caption_frames);
}

SpriteId QuestEvaluationText::failed_caption() {
    return sprites().get("spr_quest_failed_text", caption_w, caption_h, caption_frames);
}

void QuestEvaluationText::on_create() {
    sprite_index = complete_caption();
    image_index = 0;
    image_speed = 0.5;
    depth = -20000;
    follow_hero();
    // The sound waits because the maker may still switch the sprite to the failed caption, and
    // timer 0 picks the sound from the sprite shown by then.
    set_timer(0, sound_delay);
}

void QuestEvaluationText::on_step() { follow_hero(); }

void QuestEvaluationText::on_timer(int n) {
    if (n == 0) {
        audio_play(failed() ? "sfx_quest_failed" : "sfx_quest_complete");
    } else if (n == 1) {
        destroy();
    }
}

void QuestEvaluationText::on_animation_end() {
    // Holds the last frame; the removal clock starts once.
    const int frames = sprites().valid(sprite_index) ? sprites().info(sprite_index).frames : 1;
    image_speed = 0;
    image_index = frames - 1;
    if (timer(1) < 0) set_timer(1, hold_frames);
}

// Without a hero the banner stays where it last stood.
void QuestEvaluationText::follow_hero() {
    if (const board::Walker* h = board::hero()) {
        x = h->x;
        y = h->y - lift;
    }
}

}  // namespace pelg::levelflow

#pragma once
// The loading scene's walking figure and hint. Before the long scenes it shows for 70 to
// 90 frames; before every other scene it passes in about 17 frames with nothing drawn.
// Meanwhile it loads the pictures the target scene shows first.
#include <string>

#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

class LoadingCharacter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::loading_character;
    static constexpr const char* kind_name = "loading_character";
    double alpha = 0;
    bool fade = false;  // fading out
    std::string hint_text;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
};

// Whether the loading scene shows its figure before this target.
bool loading_shows_figure(int target);
// The hint shown before a target, for a roll from 0 to 17 (text keys; empty for none).
std::string loading_hint_key(int target, int roll);

}  // namespace pelg

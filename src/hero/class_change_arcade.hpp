#pragma once
// The endless scene's class change (`class_change_arcade`): the story's ceremony at the
// endless pace (glide in 10 frames, sparks 7.5 pixels a frame, glow gone in 31 frames,
// rise 16 pixels a frame, glide back 20 frames), with its own sparks
// (`class_change_effect_arcade`) and Learn buttons (`class_change_button_arcade`). The
// run stands still from its start to its end: the scroll is held at 0 every frame, and
// while it exists the level controller holds back a due stage end. The skills it offers
// have their endless names (the noble's Royal Treasury). Without the colour shader the
// glow is a dark-green copy of the figure throughout.
#include "hero/class_change.hpp"
#include "ids/progression_kinds.hpp"

namespace pelg::hero {

class ClassChangeArcade : public ClassChangeCharacter {
public:
    static constexpr KindNumber kind_number = kind::class_change_arcade;
    static constexpr const char* kind_name = "class_change_arcade";

    void on_create() override;
    void on_step() override;

protected:
    const CeremonyPace& pace() const override { return endless_pace; }
    ClassChangeEffect* make_spark(double x, double y) override;
    ClassChangeButton* make_button(double x, double y) override;
    void draw_plain_copy(SpriteId figure, double alpha) const override;

private:
    Id controller_;  // the level controller, asleep while the ceremony runs
};

class ClassChangeEffectArcade : public ClassChangeEffect {
public:
    static constexpr KindNumber kind_number = kind::class_change_effect_arcade;
    static constexpr const char* kind_name = "class_change_effect_arcade";
    KindNumber ceremony_kind() const override { return kind::class_change_arcade; }
    double speed() const override { return endless_pace.spark_speed; }
};

class ClassChangeButtonArcade : public ClassChangeButton {
public:
    static constexpr KindNumber kind_number = kind::class_change_button_arcade;
    static constexpr const char* kind_name = "class_change_button_arcade";
};

}  // namespace pelg::hero

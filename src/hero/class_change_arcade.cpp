/*
 * Adapts the class change to the endless scene by overriding a few steps of the base ceremony and
 * leaving the phases to it. It holds the board's scroll at 0 while it runs, creates sparks and
 * Learn buttons of its own kinds, and draws the glow differently where the shader is off.
 */
#include "hero/class_change_arcade.hpp"

#include "board/controller.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::hero {

namespace {

// The field lists repeat those of the base kinds, since each kind here is registered directly on
// Entity and names its own fields.
const bool registered =
    register_kind<ClassChangeArcade, Entity>(
        {.fields = {field("phase", &ClassChangeArcade::phase), field("goal_lerp", &ClassChangeArcade::goal_lerp),
                    field("opacity", &ClassChangeArcade::opacity), field("flash", &ClassChangeArcade::flash),
                    field("bg_alpha", &ClassChangeArcade::bg_alpha), field("old_x", &ClassChangeArcade::old_x),
                    field("old_y", &ClassChangeArcade::old_y), field("class1", &ClassChangeArcade::class1),
                    field("class2", &ClassChangeArcade::class2)}}) &&
    register_kind<ClassChangeEffectArcade, Entity>(
        {.fields = {field("dist", &ClassChangeEffectArcade::dist), field("angle", &ClassChangeEffectArcade::angle)}}) &&
    register_kind<ClassChangeButtonArcade, Entity>({.fields = {field("which", &ClassChangeButtonArcade::which)}});

constexpr gfx::Colour dark_green = 32768;

}  // namespace

void ClassChangeArcade::on_create() {
    // The id is taken before the base class puts the scene to sleep; on_step then looks the
    // controller up with find_any. Without a controller the hold is skipped.
    if (const board::Controller* c = board::controller()) controller_ = c->id();
    ClassChangeCharacter::on_create();
}

void ClassChangeArcade::on_step() {
    // The run stands still: the scroll is held before the phase runs, so that the last
    // frame of the glide back sets it going again.
    if (auto* c = dynamic_cast<board::Controller*>(rt().find_any(controller_))) c->world_speed = 0;
    ClassChangeCharacter::on_step();
}

ClassChangeEffect* ClassChangeArcade::make_spark(double x, double y) {
    return rt().create<ClassChangeEffectArcade>(x, y);
}

ClassChangeButton* ClassChangeArcade::make_button(double x, double y) {
    return rt().create<ClassChangeButtonArcade>(x, y);
}

// The alpha is ignored: with the shader off, the tinted copy is drawn at full strength over the
// figure at each overlay draw.
void ClassChangeArcade::draw_plain_copy(SpriteId figure, double) const {
    gfx::draw_sprite_ext(figure, figure_frame, figure_x, figure_y, 1, 1, 0, dark_green, 1);
}

}  // namespace pelg::hero

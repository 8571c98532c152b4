/*
 * Runs the class change as an entity that steps through numbered phases. The level-up hook creates
 * it at the hero's position; its creation puts the scene to sleep and works out the offer while
 * the hero still has his old rank. Each step then advances the phase by a frame count, except
 * where it waits: for a spark to arrive, or for Accept, which comes in as a user event and moves
 * on through timer 0. The rank rises in phase 2, the ability is stored on the second Accept, and
 * what was stilled or hidden is given back by the last phase and by on_destroy.
 */
#include "hero/class_change.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "hero/class_change_arcade.hpp"
#include "hero/level_up.hpp"
#include "frame/achievements.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "progression/hero_stats.hpp"
#include "state/progression_globals.hpp"

namespace pelg::hero {

namespace {

// Evaluated during static initialisation, for its side effect. The calls are chained with &&, so a
// registration that returned false would keep the ones after it from running.
const bool registered =
    register_kind<ClassChangeCharacter, Entity>(
        {.fields = {field("phase", &ClassChangeCharacter::phase), field("goal_lerp", &ClassChangeCharacter::goal_lerp),
                    field("opacity", &ClassChangeCharacter::opacity), field("flash", &ClassChangeCharacter::flash),
                    field("bg_alpha", &ClassChangeCharacter::bg_alpha), field("old_x", &ClassChangeCharacter::old_x),
                    field("old_y", &ClassChangeCharacter::old_y), field("class1", &ClassChangeCharacter::class1),
                    field("class2", &ClassChangeCharacter::class2)}}) &&
    register_kind<ClassChangeEffect, Entity>(
        {.fields = {field("dist", &ClassChangeEffect::dist), field("angle", &ClassChangeEffect::angle)}}) &&
    register_kind<ClassChangeShine, Entity>() &&
    register_kind<ClassChangeButton, Entity>({.fields = {field("which", &ClassChangeButton::which)}});

constexpr gfx::Colour light_aqua = gfx::make_colour_rgb(127, 255, 255);
// 32768 is 128 x 256: the middle byte is 128 and the other two are 0, which is a half-bright green
// whichever end red is stored at.
constexpr gfx::Colour plain_green = 32768;

SpriteId figure_picture() { return hero::Hero::class_picture(); }
SpriteId backdrop() { return sprites().get("spr_class_change_backdrop", 32, 32, 1); }
SpriteId pattern() { return sprites().get("spr_class_change_pattern", 32, 32, 1); }
SpriteId flash_picture() { return sprites().get("spr_class_change_flash", 16, 16, 1); }
SpriteId spark_picture() { return sprites().get("spr_class_change_effect", 8, 8, 1); }
SpriteId ring_picture() { return sprites().get("spr_class_change_shine", 48, 48, 1); }
SpriteId learn_picture() { return sprites().get("spr_class_change_button", 40, 20, 2); }
SpriteId window_picture() { return sprites().get("spr_trainer_window", 92, 52, 1); }

void destroy_all(KindNumber kind) {
    rt().each(kind, [](Entity& e) { e.destroy(); });
}

// Falls back to a height of 1024 when no runtime exists.
double view_height() { return has_runtime() ? rt().view().h : 1024; }

// The hero's scene position becomes the ceremony's own x and y, which on_create keeps as the place
// to glide back to. Nothing else is started here; the new entity runs itself.
void start_class_change(hero::Hero& h, bool endless) {
    if (endless) rt().create<ClassChangeArcade>(h.x, h.y);
    else rt().create<ClassChangeCharacter>(h.x, h.y);
}

}  // namespace

// Must be asked with the index from before the rise. Rank 0 gets slot 2 and rank 1 slot 3, so the
// same call after the rise would describe the next change or, at rank 2, nothing.
std::optional<ClassChangeOffer> class_change_offer(double player) {
    const std::optional<int> index = progression::hero_index_of(player);
    if (!index) return std::nullopt;
    const progression::ClassLineAbilities& line = class_line_abilities(progression::class_line_of(*index));
    switch (progression::class_rank_of(*index)) {
    case 0:
        return ClassChangeOffer{2, line.slot_two, 19};
    case 1:
        return ClassChangeOffer{3, line.slot_three, 20};
    default:
        return std::nullopt;
    }
}

// Only slot 2 carries a cooldown, so learning for slot 3 leaves the stored one as it is. A slot
// other than 2 or 3 changes nothing.
void learn_ability(const ClassChangeOffer& offer, bool first) {
    ProgressionGlobals& g = progression_globals();
    const int chosen = offer.abilities[first ? 0 : 1];
    if (offer.slot == 2) {
        g.ability_slot_two = chosen;
        g.ability_cooldown = progression::ability_cooldown_frames(chosen, 1);
    } else if (offer.slot == 3) {
        g.ability_slot_three = chosen;
    }
}

// Standard HSV conversion with all three inputs on a 0 to 255 scale. Negative hues count as 0, and
// hues from 256 on wrap. Hue 128 gives h = 3.012, so sector 3 with f = 0.012 and q = 0.988: the
// colour (0, 252, 255).
gfx::Colour hue_colour(double hue, double saturation, double value) {
    const double h = std::fmod(std::max(hue, 0.0), 256.0) / 255.0 * 6.0;
    const double s = std::clamp(saturation, 0.0, 255.0) / 255.0;
    const double v = std::clamp(value, 0.0, 255.0) / 255.0;
    // Hue 255 gives h = 6 exactly; the remainder brings it back to sector 0, the same red as hue
    // 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, gr = t, b = p;
    switch (sector) {
    case 0:
        r = v, gr = t, b = p;
        break;
    case 1:
        r = q, gr = v, b = p;
        break;
    case 2:
        r = p, gr = v, b = t;
        break;
    case 3:
        r = p, gr = q, b = v;
        break;
    case 4:
        r = t, gr = p, b = v;
        break;
    default:
        r = v, gr = p, b = q;
        break;
    }
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    return gfx::make_colour_rgb(byte(r), byte(gr), byte(b));
}

// --- the ceremony ---

double ClassChangeCharacter::view_h() const { return view_height(); }

// The order matters: the playing music, the hero's position and the visible backgrounds are
// recorded before anything is changed, because on_destroy and end_ceremony restore from these
// records.
void ClassChangeCharacter::on_create() {
    FrameGlobals& f = frame_globals();
    ProgressionGlobals& g = progression_globals();
    depth = -30000;
    // 1. The music pauses under the jingle.
    music = f.music;
    if (music >= 0) mixer().pause(audio::voice_of(music));
    audio_play_music_new(music_jingle, false, false);
    // 2. The figure.
    sprite_index = figure_picture();
    image_index = figure_frame;
    image_speed = 0;
    old_x = x;
    old_y = y;
    // old_x and old_y stay in scene coordinates, while the figure is drawn on the overlay in view
    // coordinates, hence the view's origin is taken off.
    figure_x = x - rt().view().x;
    figure_y = y - rt().view().y;
    // 3. The background layers.
    auto& layers = rt().scene_state().backgrounds;
    // Bounded by both sizes: a layer beyond the eighth is neither recorded nor hidden.
    for (std::size_t i = 0; i < layers.size() && i < backgrounds_visible_.size(); ++i) {
        backgrounds_visible_[i] = layers[i].visible;
        layers[i].visible = false;
    }
    // 4. The message bar goes, with the level-up message in it.
    destroy_all(MessageLine::kind_number);
    // 5. Everything else sleeps; the hero stays awake but hidden. The particles of the
    // sleepers stand still and go unseen with them: the Horde's smoke, the puffs and sparks
    // of the last blows.
    hero::Hero* h = hero::the_hero();
    rt().deactivate_all({this});
    stilled_particles_ = gfx::particles().hold_all();
    if (h) {
        rt().activate(*h);
        h->visible = false;
    }
    // 6. The offers.
    const std::optional<ClassChangeOffer> offer = class_change_offer(g.player);
    // Without an offer, slot and achievement stay 0 and the texts stay empty; on_destroy then
    // shows no achievement.
    if (offer) {
        slot = offer->slot;
        achievement = offer->achievement;
        // The texts are resolved once, against the player index and slots as they are before the
        // rise, and kept as strings for the drawing in phase 8.
        const progression::AbilityTextBasis basis{g.player, g.ability_slot_two, g.ability_slot_three,
                                                  static_cast<double>(rt().scene())};
        for (int i = 0; i < 2; ++i) {
            ability[i] = offer->abilities[i];
            ability_name[i] =
                convert_string(progression::get_ability_name(offer->slot, ability[i], basis, text_lookup()));
            ability_desc[i] =
                convert_string(progression::get_ability_description(offer->slot, ability[i], basis, text_lookup()));
        }
    }
    ramp_ = {};
    shader_color_setup(ramp_, gfx::c_white, hue_colour(color));
}

// Control is taken away again in every step, before the phase runs, so the 1 that end_ceremony
// writes in the last step is not overwritten. The flash lasts about 22 frames (1.1 / 0.05). The
// hue counter turns only with the shader on; from 254 it wraps to 1, so the next lap runs through
// the odd values.
void ClassChangeCharacter::on_step() {
    input_globals().control = 0;
    if (flash > 0) flash -= 0.05;
    bg_shift += 32;
    if (settings_globals().shader_enabled == 1) color = std::fmod(color + 2, 255);
    run_phase();
}

// The frame counter is raised before the switch, so a phase sees 1 in its first step. Phases 5 and
// 7 do their work in one step and move on, leaving 6 and 8 to idle until on_user sets the timer.
void ClassChangeCharacter::run_phase() {
    const double h = view_h();
    ++phase_frames_;
    auto next = [&] {
        phase += 1;
        phase_frames_ = 0;
    };
    switch (static_cast<int>(phase)) {
    case 0: {
        // In the story 20 steps of 0.05 add up to the whole way. The frame count, not this sum,
        // ends the phase, as rounding could leave the sum just short of 1.
        goal_lerp += pace().glide_in;
        const double t = std::min(goal_lerp, 1.0);
        figure_x = (old_x - rt().view().x) + (middle_x - (old_x - rt().view().x)) * t;
        figure_y = (old_y - rt().view().y) + (h / 2 - (old_y - rt().view().y)) * t;
        if (phase_frames_ >= pace().in_frames) {
            figure_x = middle_x;  // at the middle, whatever the sum of the steps
            figure_y = h / 2;
            // 18 sparks, 20 degrees apart, close the full circle, with hues from 0 to 238. They
            // start just as far out as each other: at a view height of 1024 that is 640 pixels,
            // and at 5 a frame the distance first falls below 0 in the 129th step.
            for (int i = 0; i < spark_count; ++i) {
                ClassChangeEffect* s = make_spark(middle_x, h / 2 - 16);
                if (!s) continue;
                s->angle = i * 20;
                s->color = i * 14;
                s->dist = h / 2 + 128;
            }
            next();
        }
        break;
    }
    case 1:
        break;  // the first spark to arrive moves on
    case 2: {
        // The old name is read before the index rises and the new one after it. The picture and
        // the move speed follow from the index, so both are refreshed here; the awake but hidden
        // hero is updated too and shows correctly when he reappears.
        ProgressionGlobals& g = progression_globals();
        const double old_index = g.player;
        class1 = progression::class_name(old_index, text_lookup());
        g.player = old_index + 1;
        class2 = progression::class_name(g.player, text_lookup());
        sprite_index = figure_picture();
        if (hero::Hero* hero = hero::the_hero()) {
            hero->show_class_picture();
            progression::SpeedBasis b;
            b.player = g.player;
            b.ability_slot_three = g.ability_slot_three;
            b.speed_boost_percent = progression::ability_e1(progression::kSpeedBoostAbility);
            b.scene = rt().scene();
            hero->move_speed = progression::get_player_speed(b);
        }
        next();
        // Needed because next() has just set the counter to 0 after this step's increment; without
        // it the fade would last one step longer.
        phase_frames_ = 1;  // phase 3 runs in this frame already
        [[fallthrough]];
    }
    case 3:
        // Opacity runs from 2 to -1 in the story's 150 frames but is clamped to 0 to 1 for
        // drawing: the glow stays full for 50 frames, fades over the next 50, and the last 50 show
        // the new picture alone.
        opacity -= pace().glow_fade;
        bg_alpha -= pace().pattern_fade;
        if (phase_frames_ >= pace().fade_frames) next();
        break;
    case 4:
        // At a view height of 1024 the figure climbs from 512 to 368.64, which takes 18 steps of 8
        // pixels; the last one is cut back to the exact height, where phase 9 starts from.
        figure_y -= pace().rise;
        if (figure_y <= 0.36 * h) {
            figure_y = 0.36 * h;
            next();
        }
        break;
    case 5: {
        auto* top = rt().create<MessageBox>(160, 0.18 * h);
        top->width = 8;
        top->height = 2;
        top->text = text_get("CC_congratulations");
        top->text_halign = 1;
        top->text_valign = 1;
        // The boxes are kept by id and looked up again at each use, so one that has gone in the
        // meantime is simply passed over.
        head_ = top->id();
        auto* mid = rt().create<MessageBox>(224, 0.45 * h);
        mid->width = 6;
        mid->height = 6;
        mid->text = convert_string(text_get("CC_classchange"), Value(class1), Value(class2));
        mid->text_halign = 1;
        mid->text_valign = 1;
        middle_ = mid->id();
        auto* accept = rt().create<TextButton>(rt().view().x + 240, 0.9 * h);
        accept->text = text_get("CC_accept");
        accept->action = 2;
        // The button carries this entity's id, which ties its press to this ceremony; on_user
        // gives the answer.
        accept->action_param = id().value();
        accept->top_layer = 1;
        // Cleared for the glide back in phase 9, which counts the same field up again.
        goal_lerp = 0;
        next();
        break;
    }
    case 7: {
        if (auto* top = dynamic_cast<MessageBox*>(rt().find(head_))) top->text = text_get("CC_chooseskill");
        // 132 pixels below the tops of the two windows that on_draw_overlay draws at 0.39 and
        // 0.615 of the height; change the fractions in both places. At 1024 the buttons sit at
        // 531.36 and 761.76 in the view.
        const double ys[2] = {0.39 * h + 132, 0.615 * h + 132};
        for (int i = 0; i < 2; ++i) {
            ClassChangeButton* b = make_button(rt().view().x + 660, rt().view().y + ys[i]);
            if (!b) continue;
            b->which = i;
            b->ceremony = id();
            buttons_[i] = b->id();
        }
        next();
        break;
    }
    case 9: {
        // The way back mirrors phase 0, from the middle at 36% of the height to the hero's place,
        // with the view's origin read afresh in each step. 40 steps of 0.025 cover it in the
        // story.
        goal_lerp += pace().glide_back;
        const double t = std::min(goal_lerp, 1.0);
        const double from_y = 0.36 * h;
        figure_x = middle_x + ((old_x - rt().view().x) - middle_x) * t;
        figure_y = from_y + ((old_y - rt().view().y) - from_y) * t;
        if (phase_frames_ >= pace().back_frames) end_ceremony();
        break;
    }
    default:
        break;  // 6 and 8 wait for Accept
    }
}

// Ends the pause after either Accept: 6 becomes 7, 8 becomes 9. The counter ran on during the
// wait, so without the reset phase 9 could reach its frame limit in its first step.
void ClassChangeCharacter::on_timer(int n) {
    if (n != 0) return;
    phase += 1;
    phase_frames_ = 0;
}

// Event 10 is acted on only in the two waiting phases. In phase 8 it also needs a choice; until a
// Learn button has been pressed it does nothing.
void ClassChangeCharacter::on_user(int n) {
    if (n != 10) return;
    if (phase == 6) {
        if (Entity* mid = rt().find(middle_)) mid->destroy();
        set_timer(0, wait_after_accept);
    } else if (phase == 8 && chosen_ >= 0) {
        // Phase 2 has already raised the index, so the offer is looked up for the one before. A
        // hero who was rank 0 is rank 1 by now, and his own index would yield the slot 3 offer.
        if (const std::optional<ClassChangeOffer> offer = class_change_offer(progression_globals().player - 1))
            learn_ability(*offer, chosen_ == 0);
        if (Entity* top = rt().find(head_)) top->destroy();
        for (Id b : buttons_)
            if (Entity* e = rt().find(b)) e->destroy();
        set_timer(0, wait_after_accept);
    }
}

ClassChangeEffect* ClassChangeCharacter::make_spark(double x, double y) { return rt().create<ClassChangeEffect>(x, y); }

ClassChangeButton* ClassChangeCharacter::make_button(double x, double y) {
    return rt().create<ClassChangeButton>(x, y);
}

void ClassChangeCharacter::draw_plain_copy(SpriteId figure, double alpha) const {
    // Plain green as long as the copy shows; it fades with it, so the new rank's picture
    // shows once the glow is gone.
    if (alpha <= 0) return;
    gfx::draw_sprite_silhouette(figure, figure_frame, figure_x, figure_y, 1, 1, 0, plain_green, alpha);
}

// The choice may be changed until Accept: each press marks its button with frame 1 and sets the
// other to 0. The cast relies on buttons_ holding only ids from make_button.
void ClassChangeCharacter::choose(int which) {
    if (phase != 8) return;
    chosen_ = which;
    for (Id b : buttons_)
        if (Entity* e = rt().find(b)) e->image_index = static_cast<ClassChangeButton*>(e)->which == which ? 1 : 0;
    play_haptic(26);
    // Accept is offered only once something is chosen. The count covers every text button in the
    // scene, so a second press does not stack another on top.
    if (rt().count(TextButton::kind_number) == 0) {
        auto* accept = rt().create<TextButton>(rt().view().x + 240, 0.9 * view_h());
        accept->text = text_get("CC_accept");
        accept->action = 2;
        accept->action_param = id().value();
        accept->top_layer = 1;
    }
}

// Called from both end_ceremony and on_destroy; clearing the list makes the second call release
// nothing.
void ClassChangeCharacter::wake_particles() {
    gfx::particles().release(stilled_particles_);
    stilled_particles_.clear();
}

// The scene is woken first, then the hero and the controller are used. Music, the hero's
// visibility and the achievement are left to on_destroy, so that they are also handled when the
// ceremony is removed early.
void ClassChangeCharacter::end_ceremony() {
    rt().activate_all();
    wake_particles();
    // Tests what the slot holds, not what was chosen in this ceremony.
    if (progression_globals().ability_slot_three == 25) {
        if (const hero::Hero* h = hero::the_hero()) create_named("summon", h->x, h->y);
    }
    if (board::Controller* c = board::controller()) c->world_speed = 1;
    input_globals().control = 1;
    auto& layers = rt().scene_state().backgrounds;
    // Only layers that were visible before are switched on; the others keep their present state.
    for (std::size_t i = 0; i < layers.size() && i < backgrounds_visible_.size(); ++i)
        if (backgrounds_visible_[i]) layers[i].visible = true;
    destroy();
}

// A negative id means that no music was paused, and then the global is left alone.
void ClassChangeCharacter::on_destroy() {
    wake_particles();  // removed before its end, the smoke it stilled must not stay hidden
    FrameGlobals& f = frame_globals();
    if (music >= 0) {
        mixer().resume(audio::voice_of(music));
        f.music = music;
    }
    if (hero::Hero* h = hero::the_hero()) h->visible = true;
    if (achievement > 0) show_achievement(static_cast<int>(achievement));
}

// The pattern's offset repeats every four frames (4 x 32 = 128), and its hue is about half a turn
// from the glow's. Its alpha has to be held at 0 because phase 3 goes on subtracting: in the story
// it ends near -14.
void ClassChangeCharacter::on_draw() {
    const View& v = rt().view();
    gfx::draw_sprite_tiled_ext(backdrop(), 0, v.x, v.y, 1, 1, gfx::c_white, 1);
    gfx::draw_sprite_tiled_ext(pattern(), 0, v.x, v.y + std::fmod(bg_shift, 128), 1, 1,
                               hue_colour(std::fmod(color + 128, 255)), std::max(bg_alpha, 0.0));
    if (flash > 0) gfx::draw_sprite_tiled_ext(flash_picture(), 0, v.x, v.y, 1, 1, gfx::c_white, std::min(flash, 1.0));
}

void ClassChangeCharacter::on_draw_overlay() {
    const double h = view_h();
    const SpriteId figure = figure_picture();
    // The figure is drawn in its own colours first and the glow is laid over it, so a fading glow
    // uncovers the picture.
    gfx::draw_sprite_ext(figure, figure_frame, figure_x, figure_y, 1, 1, 0, gfx::c_white, 1);
    const double copy_alpha = std::clamp(opacity, 0.0, 1.0);
    if (settings_globals().shader_enabled != 1) {
        draw_plain_copy(figure, copy_alpha);
    } else if (copy_alpha > 0) {
        shader_change_color_range(ramp_, gfx::c_white, hue_colour(color));
        shader_ramp_select(ramp_, copy_alpha, copy_alpha, 1500);
        gfx::draw_sprite_ext(figure, figure_frame, figure_x, figure_y, 1, 1, 0, gfx::c_white, copy_alpha);
        // Without the reset, the windows and texts drawn after this would go through the colour
        // ramp too.
        gfx::shader_reset();
    }
    if (phase != 8) return;
    const double tops[2] = {0.39 * h, 0.615 * h};
    gfx::draw_set_valign(gfx::VAlign::top);
    for (int i = 0; i < 2; ++i) {
        gfx::draw_sprite_ext(window_picture(), 0, 0, tops[i], 1, 1, 0, gfx::c_white, 1);
        gfx::draw_set_halign(gfx::HAlign::center);
        // The black copy, 4 pixels right and down, must come before the coloured one to lie under
        // it as a shadow.
        gfx::draw_text_colour(188, tops[i] + 34 + 4, ability_name[i], gfx::c_black, 1);
        gfx::draw_text_colour(184, tops[i] + 34, ability_name[i], light_aqua, 1);
        gfx::draw_set_halign(gfx::HAlign::left);
        gfx::draw_text_ext_colour(40, tops[i] + 56, ability_desc[i], -1, 312, gfx::c_white, 1);
    }
}

// --- the sparks ---

void ClassChangeEffect::on_step() {
    // A full turn takes 45 frames. dist_mult swings between 1 and -1, 80 steps each way, and
    // narrows the circle sideways into an ellipse that flattens and then opens mirrored. The
    // tolerance catches the ends although sums of 0.025 are not exact.
    angle += 8;
    dist -= speed();
    dist_mult += dist_step;
    if (dist_mult <= -1 + real_tolerance || dist_mult >= 1 - real_tolerance) {
        dist_mult = std::clamp(dist_mult, -1.0, 1.0);
        dist_step = -dist_step;
    }
    color = std::fmod(color + 16, 255);
    if (dist < 0) {
        // The lookup goes by ceremony_kind(), so a spark finds its own variant. The first arrival
        // sets phase 2; sparks that arrive later no longer see phase 1, so there is just one ring
        // and one rise in rank.
        ClassChangeCharacter* c = static_cast<ClassChangeCharacter*>(rt().first(ceremony_kind()));
        if (c && c->phase == 1) {
            rt().create<ClassChangeShine>(ClassChangeCharacter::middle_x, y);
            c->phase = 2;
        }
        destroy();
    }
}

void ClassChangeEffect::on_draw_overlay() {
    const double a = angle * M_PI / 180;
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    // The sine is subtracted because y grows downward on the screen. With saturation 200 the
    // weakest channel is 55 instead of 0, which makes the sparks paler than the glow.
    gfx::draw_sprite_ext(spark_picture(), 0, x + dist * dist_mult * std::cos(a), y - dist * std::sin(a), 1, 1, 0,
                         hue_colour(color, 200, 255), 1);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

// --- the ring ---

void ClassChangeShine::on_create() {
    sprite_index = ring_picture();
    image_xscale = image_yscale = 2;
    image_speed = 0;
    audio_play_pitch("sfx_ring_appears");
}

// The scale passes 4 in the third step (2.8, 3.6, 4.4), and the fade begins there. From alpha 1 it
// takes 21 multiplications by 0.8 to get to 0.01 or below, so the ring goes in step 23.
void ClassChangeShine::on_step() {
    image_xscale += 0.8;
    image_yscale = image_xscale;
    if (image_xscale >= 4) image_alpha *= 0.8;
    image_angle += 5;
    if (image_alpha <= 0.01) destroy();
}

void ClassChangeShine::on_draw_overlay() {
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    gfx::draw_sprite_ext(sprite_index, 0, x - rt().view().x, y - rt().view().y, image_xscale, image_yscale, image_angle,
                         gfx::c_white, image_alpha);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

// --- the Learn buttons ---

void ClassChangeButton::on_create() {
    sprite_index = learn_picture();
    image_index = 0;
    image_speed = 0;
    depth = -30001;
}

// The cast to the base class also accepts the endless ceremony. If the ceremony has gone, the
// press has no effect.
void ClassChangeButton::on_pressed(const TouchEvent&) {
    if (auto* c = dynamic_cast<ClassChangeCharacter*>(rt().find(ceremony))) c->choose(static_cast<int>(which));
}

void ClassChangeButton::on_draw_overlay() {
    const double vx = x - rt().view().x, vy = y - rt().view().y;
    gfx::draw_sprite_ext(sprite_index, image_index, vx, vy, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(vx, vy, text_get("CC_learn"), gfx::c_white, 1);
    // Alignment is shared drawing state, so it is put back to left and top after the centred
    // label.
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
}

// Connects the level-up check to start_class_change through a function pointer, so that code needs
// no knowledge of the ceremony classes.
void install_class_change() {
    fill_slot(hero::level_up_hooks().class_change, &start_class_change, "level_up class_change");
}

}  // namespace pelg::hero

/*
 * Lets the player pick one of two heroes and then a class on a turning ring, in both select
 * scenes. The controller's `menu` is the shared state that gates input: 0 while a hero is picked,
 * 1 while the ring is up, -1 during the hand-over to the ring and once the scene is being left.
 * Accept sends the chosen picture to the centre, where it replaces both pictures with the ring;
 * back collapses the ring, whose destruction makes the pictures again. The choice itself lives in
 * the progression and caravan globals, written by a tap on a hero and rewritten by the ring while
 * a class rests in front.
 */
#include "menus/character_select.hpp"

#include <algorithm>
#include <cmath>

#include "caravan/caravan_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/hero_index.hpp"
#include "progression/hero_stats.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::menus {

namespace {

const bool registered_controller = register_kind<CharacterSelectController, Entity>(
    {.fields = {field("menu", &CharacterSelectController::menu), field("frame", &CharacterSelectController::frame),
                field("msg_lerp", &CharacterSelectController::msg_lerp)}});
const bool registered_prince = register_kind<CharacterPrince, Entity>(
    {.fields = {field("move", &CharacterHero::move), field("move_lerp", &CharacterHero::move_lerp),
                field("disappear", &CharacterHero::disappear)}});
const bool registered_princess = register_kind<CharacterPrincess, Entity>(
    {.fields = {field("move", &CharacterHero::move), field("move_lerp", &CharacterHero::move_lerp),
                field("disappear", &CharacterHero::disappear)}});
const bool registered_accept = register_kind<CharacterAccept, Entity>();
const bool registered_back = register_kind<CharacterBack, Entity>();
const bool registered_ring = register_kind<CharacterRing, Entity>(
    {.fields = {field("ring_rot", &CharacterRing::ring_rot), field("dir", &CharacterRing::dir),
                field("mouse_save_x", &CharacterRing::mouse_save_x), field("dist_mult", &CharacterRing::dist_mult),
                field("expand", &CharacterRing::expand)}});
const bool registered_shine = register_kind<CharacterShine, Entity>();

// A row's angle is the ring rotation that brings its class to the front, and it runs against the
// drawing order. Figure k is drawn at ring_rot + 270 + 72k degrees and is in front at 270, so it
// needs a rotation of -72k: the rogue, k = 1, belongs to 288 and the fighter, k = 4, to 72. A
// change of order in `ring_lines` needs the matching change here.
constexpr RingClass ring_classes[] = {
    {0, 0, 60, 70, "NA_classnoblem", "NA_classnoblef", "CS_nobledesc"},
    {72, 2, 30, 40, "NA_classfighterm", "NA_classfighterf", "CS_fighterdesc"},
    {144, 3, 30, 40, "NA_classacolytem", "NA_classacolytef", "CS_acolytedesc"},
    {216, 4, 80, 90, "NA_classtricksterm", "NA_classtricksterf", "CS_tricksterdesc"},
    {288, 1, 50, 60, "NA_classroguem", "NA_classroguef", "CS_roguedesc"},
};

// The figures on the ring in their fixed order: noble, rogue, trickster, acolyte, fighter.
constexpr int ring_lines[] = {0, 1, 4, 3, 2};
// Indexed by class line, not by place on the ring: 2 is the fighter and 4 the trickster.
constexpr const char* figures_male[] = {"spr_noble_male", "spr_rogue_male", "spr_fighter_male", "spr_acolyte_male",
                                        "spr_trickster_male"};
constexpr const char* figures_female[] = {"spr_noble_female", "spr_rogue_female", "spr_fighter_female",
                                          "spr_acolyte_female", "spr_trickster_female"};

// Measures in degrees how far the angle is from the nearest multiple of 72, on either side: 143
// and 145 are both 1 degree off. Angles outside 0 to 360, which a held drag can produce, work too.
bool is_slot(double rot) {
    const double q = rot / 72;
    return std::abs(q - std::round(q)) * 72 < real_tolerance;
}

double view_h() { return rt().view().h; }
bool endless_select() { return rt().scene() == scene::arcade_character_select; }

SpriteId accept_picture() { return sprites().get("spr_character_accept", 24, 16, 2); }
SpriteId back_picture() { return sprites().get("spr_character_back", 24, 16, 2); }

SpriteId hero_sheet(const char* name) { return sprites().get(name, 32, 32, 28); }

CharacterAccept* accept_button() { return static_cast<CharacterAccept*>(rt().first(kind::character_accept)); }

void make_hero_pictures() {
    const double h = view_h();
    rt().create<CharacterPrince>(224, 0.45 * h);
    rt().create<CharacterPrincess>(544, 0.45 * h);
}

// The column of the chosen hero written when his picture is tapped.
void write_hero(bool princess) {
    ProgressionGlobals& g = progression_globals();
    g.player = princess ? 3 : 0;
    g.gender = princess ? 1 : 0;
    g.energy = g.max_energy = princess ? 4 : 6;
    g.player_luck = princess ? 5 : 3;
    caravan_globals().jewels = princess ? 100 : 50;
    g.player_weapon = g.player_attack = g.player_armor = g.experience = 0;
    g.weapon_attack = g.armor_strength = g.level = 1;
}

void apply_class(const RingClass& c) {
    ProgressionGlobals& g = progression_globals();
    const bool princess = real_eq(g.gender, 1);
    g.player = c.line * 6 + (princess ? 3 : 0);
    g.level = 1;
    // Index and level are set first, because the recompute works on these globals.
    progression::recompute_player_stats(g);
    caravan_globals().jewels = princess ? c.jewels_princess : c.jewels_prince;
    if (CharacterSelectController* ctl = character_select_controller()) {
        if (MessageBox* head = ctl->msg_head.get()) head->text = text_get(princess ? c.title_princess : c.title_prince);
        if (MessageBox* bottom = ctl->msg_bottom.get()) bottom->text = text_get(c.description);
    }
}

}  // namespace

// Gives nullptr between slots, and the caller then applies no class. Rounding comes before
// normalising: an angle a hair under 360 rounds to slot 5, which is 360 and has no row, and is
// then folded to 0, the noble's.
const RingClass* ring_class_at(double ring_rot) {
    if (!is_slot(ring_rot)) return nullptr;
    const double rot = ring_normalise(std::round(ring_rot / 72) * 72);
    for (const RingClass& c : ring_classes)
        if (real_eq(c.rot, rot)) return &c;
    return nullptr;
}

RatingDots rating_dots(int line) {
    switch (line) {
    case 0:
        return {3, 4, 3, 3};
    case 1:
        return {2, 2, 6, 4};
    case 2:
        return {6, 6, 1, 2};
    case 3:
        return {1, 3, 2, 5};
    case 4:
        return {2, 1, 5, 6};
    // An unknown line gets no dots, so the drawing loops simply draw nothing.
    default:
        return {0, 0, 0, 0};
    }
}

// A drag of more than 32 carries the ring on in the direction of the drag. A shorter one sends it
// back, so the sign flips: 40 gives 1, 20 gives -1, -20 gives 1, and exactly 32 still counts as
// short. With no movement the former direction is kept, so a tap during a turn stops the ring for
// a moment and lets it go on.
int ring_dir_after_release(double dx, int dir) {
    if (dx > 32) return 1;
    if (dx > 0) return -1;
    if (dx < -32) return -1;
    if (dx < 0) return 1;
    return dir;
}

// The result lies from 0 up to, but not including, 360. The second correction serves angles below
// -360, as fmod keeps the sign: -400 becomes -40 and then 320.
double ring_normalise(double rot) {
    if (rot < 0) rot += 360;
    rot = std::fmod(rot, 360);
    if (rot < 0) rot += 360;
    if (real_eq(rot, 360)) rot = 0;
    return rot;
}

// Moves the ring 3 degrees toward the next slot and snaps to a slot that is closer than that, so
// it cannot step past one. Going up, 80 climbs to 143 and then snaps to 144; going down, 76
// becomes 73 and then 72. `landed` is true in the step that arrives, which lets the caller play
// its sound once per landing.
RingTurn ring_turn_step(double rot, int dir) {
    if (dir == -1) {
        // Let go exactly on a slot, the ring goes on to the next one down, as it does up.
        const double m = std::fmod(rot, 72);
        if (!is_slot(rot) && real_lt(m, 3)) rot = std::floor(rot / 72) * 72;
        else rot -= 3;
    } else if (dir == 1) {
        const double m = std::fmod(rot, 72);
        if (real_gt(m, 69)) rot = (std::floor(rot / 72) + 1) * 72;
        else rot += 3;
    }
    bool landed = false;
    if (dir != 0 && is_slot(rot)) {
        // Taking the exact multiple keeps rounding errors from building up over many turns.
        rot = std::round(rot / 72) * 72;
        dir = 0;
        landed = true;
    }
    return {ring_normalise(rot), dir, landed};
}

CharacterSelectController* character_select_controller() {
    return static_cast<CharacterSelectController*>(rt().first(kind::character_select_controller));
}

// --- the controller ---

void CharacterSelectController::on_create() {
    menu = 0;
    frame = 0;
    msg_lerp = 0;
    audio_play_music_new(9, true);
    set_timer(0, 1);
}

void CharacterSelectController::on_timer(int n) {
    if (n != 0) return;
    const double h = view_h();
    auto box = [](double bx, double by, double w, double bh, const std::string& text, bool centred) {
        MessageBox* b = rt().create<MessageBox>(bx, by);
        b->width = w;
        b->height = bh;
        b->text = text;
        b->text_halign = centred ? 1 : 0;
        b->text_valign = centred ? 1 : 0;
        // Handed back as a Ref made from the id, not as a pointer; code that uses a box tests
        // get() first.
        return Ref<MessageBox>(b->id());
    };
    msg_head = box(160, 0.2 * h, 8, 2, text_get("CS_charaselect"), true);
    msg_bottom = box(160, 0.55 * h, 8, 6, text_get("CS_notchosen"), false);
    // The names run attack, defense, speed, luck, the order in which the ring draws its rows of
    // dots beside them.
    msg_side = box(
        800, 0.55 * h, 3, 3,
        text_get("CV_attack") + "#" + text_get("CV_defense") + "#" + text_get("CV_speed") + "#" + text_get("CV_luck"),
        false);
    make_hero_pictures();
    CharacterAccept* a = rt().create<CharacterAccept>(692, 0.9 * h);
    // Hidden until a hero is tapped. Its press handler refuses while it is hidden, so nothing can
    // be accepted before a hero is chosen.
    a->visible = false;
}

// `msg_lerp` follows the ring's spread and slides both boxes left to make the side box fit in: at
// 0 they stand at 160 and 800, at 0.5 at 112 and 688, at 1 at 64 and 576.
void CharacterSelectController::on_step() {
    if (MessageBox* b = msg_bottom.get()) b->x = 160 - 96 * msg_lerp;
    if (MessageBox* s = msg_side.get()) s->x = 800 - 224 * msg_lerp;
}

void CharacterSelectController::on_draw() {
    const SpriteId marker = sprites().get("spr_select_character", 12, 10, 1);
    // -1 marks the prince and 1 the princess; 0, set when the hero is accepted, takes the marker
    // away while the pictures move.
    const KindNumber k = frame == -1 ? kind::character_prince : frame == 1 ? kind::character_princess : no_kind;
    if (k == no_kind) return;
    if (Entity* hero = rt().first(k)) gfx::draw_sprite(marker, 0, hero->x, hero->y - 232);
}

// Serves a tap on a picture and also the way back from the ring, where it replaces the class title
// and description with the hero's.
void CharacterSelectController::show_hero(bool princess) {
    if (MessageBox* head = msg_head.get()) head->text = text_get(princess ? "NA_wilma" : "NA_wilbert");
    if (MessageBox* bottom = msg_bottom.get())
        bottom->text = convert_string(text_get(princess ? "CS_wilmaselect" : "CS_wilbertselect"));
    frame = princess ? 1 : -1;
}

// --- the hero pictures ---

bool CharacterHero::princess() const { return kind() == kind::character_princess; }

void CharacterHero::on_create() {
    sprite_index = hero_sheet(princess() ? "spr_noble_female" : "spr_noble_male");
    image_speed = 0;
    image_index = 21;
    scale = 0;
    image_xscale = image_yscale = 0;
}

void CharacterHero::on_step() {
    if (move == 0 && disappear == 0 && scale < 1) scale = std::min(1.0, scale + 0.05);
    if (move == 1) {
        const double h = view_h();
        // A straight path from the place of creation: the prince, made at x 224, is at 304 when
        // `move_lerp` is 0.5.
        x = xstart + (384 - xstart) * move_lerp;
        y = ystart + (0.4 * h - ystart) * move_lerp;
        move_lerp = std::min(1.0, move_lerp + 0.05);
        image_xscale = std::max(0.2, image_xscale - 0.03);
        image_yscale = std::max(0.15, image_yscale - 0.04);
        // The arriving picture makes the hand-over: it opens menu 1, destroys both pictures,
        // itself included, and puts the ring where it stood.
        if (real_ge(move_lerp, 1)) {
            if (CharacterSelectController* c = character_select_controller()) c->menu = 1;
            rt().each(kind::character_prince, [](Entity& e) { e.destroy(); });
            rt().each(kind::character_princess, [](Entity& e) { e.destroy(); });
            rt().create<CharacterRing>(384, 0.4 * h);
        }
        return;
    }
    if (disappear == 1) {
        image_xscale = std::max(0.0, image_xscale - 0.1);
        image_yscale = std::max(0.0, image_yscale - 0.1);
        // The spin quickens as the picture shrinks: 0.5 degrees a step at scale 1.9, 10 at scale
        // 0.
        image_angle += 10 - 5 * image_xscale;
        image_alpha = std::max(0.0, image_alpha - 0.1);
        return;
    }
    // Drawn twice the size of a walking figure: the whole picture is the tap zone.
    image_xscale = image_yscale = 2 * scale;
}

void CharacterHero::on_pressed(const TouchEvent&) {
    CharacterSelectController* c = character_select_controller();
    // Once a hero is accepted, taps are refused, so the globals cannot switch to the other hero
    // while the chosen one is on its way.
    if (!c || c->menu != 0 || move == 1 || disappear == 1) return;
    write_hero(princess());
    c->show_hero(princess());
    if (CharacterAccept* a = accept_button()) a->visible = true;
    play_haptic(1);
}

void CharacterHero::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, gfx::c_white,
                         image_alpha);
    if (move == 1)
        gfx::draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                    gfx::c_white, move_lerp);
}

// --- accept and back ---

void CharacterAccept::on_create() {
    sprite_index = accept_picture();
    image_speed = 0;
    image_index = 0;
    // The back button and the ring's drag do nothing unless this is 1.
    frame_globals().control = 1;
}

void CharacterAccept::on_pressed(const TouchEvent&) {
    CharacterSelectController* c = character_select_controller();
    // Picture 1 is a lock as well as a look: after the first accept it stays until the ring has
    // fully spread, which keeps a second press from taking a class too early.
    if (!visible || !c || image_index != 0) return;
    if (c->menu == 0) {
        // Neither accept, back nor the hero pictures respond to -1, so input waits until the
        // arriving picture sets 1.
        c->menu = -1;
        const bool princess = real_eq(progression_globals().gender, 1);
        rt().each(princess ? kind::character_princess : kind::character_prince,
                  [](Entity& e) { static_cast<CharacterHero&>(e).move = 1; });
        rt().each(princess ? kind::character_prince : kind::character_princess,
                  [](Entity& e) { static_cast<CharacterHero&>(e).disappear = 1; });
        if (MessageBox* bottom = c->msg_bottom.get()) bottom->text.clear();
        c->frame = 0;
    } else if (c->menu == 1) {
        const CharacterRing* ring = static_cast<CharacterRing*>(rt().first(kind::character_ring));
        // The class must rest on a slot with no drag held. This button writes no stats itself:
        // `apply_class` has already put the resting class into the globals, and between slots they
        // still hold an earlier one.
        if (!ring || !is_slot(ring->ring_rot) || ring->mouse_save_x != -1) return;
        c->menu = -1;
        load_new_room(endless_select() ? scene::arcade_setup : scene::difficulty_select);
    } else {
        return;
    }
    image_index = 1;
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void CharacterAccept::on_draw_overlay() {
    if (visible) gfx::draw_sprite(sprite_index, image_index, x, y);
}

void CharacterBack::on_create() {
    sprite_index = back_picture();
    image_speed = 0;
    image_index = 0;
    // Below the description box, which reaches 0.92 h when the ring pushes it aside.
    y = 0.96 * view_h();
}

void CharacterBack::on_timer(int n) {
    // Arms the button again after a return from the ring. When the scene is left no timer is set,
    // and the button stays pressed.
    if (n == 0) image_index = 0;
}

void CharacterBack::on_pressed(const TouchEvent&) { press(); }

void CharacterBack::on_key(const KeyEvent& e) {
    if (e.pressed && e.name == "AC Back") press();
}

void CharacterBack::press() {
    CharacterSelectController* c = character_select_controller();
    if (!c || !real_eq(frame_globals().control, 1) || image_index != 0) return;
    if (c->menu == 0) {
        c->menu = -1;
        // Back from the endless select returns to the resume screen while a saved run exists, and
        // to the main menu otherwise.
        const bool resume = endless_select() && arcade_run_saved();
        load_new_room(resume ? scene::arcade_resume : scene::main_menu);
    } else if (c->menu == 1) {
        // This just starts the collapse; the ring shrinks over its own next steps and makes the
        // hero pictures when it goes. Setting `menu` to 0 below also stops the ring from applying
        // its class, which would overwrite the hero's name and text.
        if (CharacterRing* ring = static_cast<CharacterRing*>(rt().first(kind::character_ring))) ring->expand = 0;
        set_timer(0, 15);
        c->show_hero(real_eq(progression_globals().gender, 1));
        c->menu = 0;
    } else {
        return;
    }
    image_index = 1;
    audio_play("sfx_menu_back", effect_priority);
    play_haptic(11);
}

// --- the ring ---

void CharacterRing::on_create() {
    // Clears equipment, level and experience; the hero index is left for `apply_class` to set once
    // the ring rests.
    ProgressionGlobals& g = progression_globals();
    g.player_weapon = 0;
    g.weapon_attack = 1;
    g.player_armor = 0;
    g.armor_strength = 0;
    g.level = 1;
    g.experience = 0;
    male = real_eq(g.gender, 0) ? 1 : 0;
    rt().create<CharacterShine>(x, y);
}

void CharacterRing::on_step() {
    CharacterSelectController* c = character_select_controller();
    // 1. Spread or collapse.
    if (expand == 1) {
        dist_mult = std::min(1.0, dist_mult + 0.05);
        if (real_ge(dist_mult, 1)) {
            // Runs on each step at full spread, not once. After a class is accepted it therefore
            // turns the button's picture back to 0, and from then on `menu` at -1 is what refuses
            // another press.
            CharacterAccept* a = accept_button();
            if (a && a->image_index == 1) a->image_index = 0;
        }
    } else {
        dist_mult = std::max(0.0, dist_mult - 0.1);
        if (real_le(dist_mult, 0)) {
            dist_mult = 0;
            // Set before destroy(), so that on_destroy can tell a finished collapse from any other
            // removal, after which no hero pictures may be made.
            collapsed_ = true;
            destroy();
            return;
        }
    }
    // 2.
    if (c) c->msg_lerp = dist_mult;
    // 3. The walking frame.
    player_image += 0.1;
    if (real_ge(player_image, 4)) player_image = 0;
    // 4. Its own turning, only while no drag is held.
    if (mouse_save_x == -1) {
        // With `dir` 0 the angle comes back unchanged, so a resting ring stays on its slot.
        const RingTurn t = ring_turn_step(ring_rot, static_cast<int>(dir));
        ring_rot = t.rot;
        dir = t.dir;
        if (t.landed) audio_play("sfx_ring_stick", effect_priority);
    }
    // 5.
    ring_rot = ring_normalise(ring_rot);
    // 6. The class in front is the hero's, while it rests there.
    if (mouse_save_x == -1 && c && c->menu == 1)
        if (const RingClass* rc = ring_class_at(ring_rot)) apply_class(*rc);
}

void CharacterRing::on_destroy() {
    if (!collapsed_) return;
    make_hero_pictures();
    // A collapse begun before the ring had spread leaves the accept pressed: the hero
    // pictures arm it again, so the chosen hero can be accepted once more.
    if (CharacterAccept* a = accept_button()) a->image_index = 0;
}

void CharacterRing::on_screen_pressed(const TouchEvent& e) {
    // A touch counts at any x, as long as it is less than 160 above or below the ring's centre. A
    // collapsing ring takes no new drag.
    if (!real_eq(frame_globals().control, 1) || expand != 1) return;
    if (std::abs(e.y - (y - rt().view().y)) >= 160) return;
    // -1 means no drag. Any other value stops the ring's own turning and the applying of classes
    // in on_step.
    mouse_save_x = e.x;
    ring_save_rot = ring_rot;
    play_haptic(1);
}

void CharacterRing::on_screen_held(const TouchEvent& e) {
    if (mouse_save_x == -1) return;
    // Worked out from the angle at the press, not added to the last one, so repeated events at one
    // position change nothing. A drag of 360 turns the ring by one slot, 72 degrees.
    ring_rot = ring_save_rot + 0.2 * (e.x - mouse_save_x);
}

void CharacterRing::on_screen_released(const TouchEvent& e) {
    if (mouse_save_x == -1) return;
    const double dx = e.x - mouse_save_x;
    ring_rot = ring_normalise(ring_save_rot + 0.2 * dx);
    // From here on_step finishes the move: pressed at 72 and let go 40 to the right, the ring
    // stands at 80 and climbs to 144; let go 20 to the right, it stands at 76 and falls back to
    // 72.
    dir = ring_dir_after_release(dx, static_cast<int>(dir));
    if (std::abs(dx) > 32) {
        audio_play("sfx_ring_move", effect_priority);
        play_haptic(24);
    }
    mouse_save_x = -1;
}

void CharacterRing::on_draw_overlay() {
    const double vx = x - rt().view().x, vy = y - rt().view().y;
    const double frame = 21 + std::floor(player_image);
    for (int k = 0; k < 5; ++k) {
        // The figures stand on an ellipse with its front at 270 degrees. Fully spread, the front
        // figure is 64 below the centre at full size, and one at 90 degrees would be 64 above it
        // at half size.
        const double a = std::fmod(ring_rot + 270 + 72 * k, 360) * M_PI / 180;
        const double fx = vx + 256 * dist_mult * std::cos(a);
        const double fy = vy - 64 * dist_mult * std::sin(a);
        const double s = 0.75 - 0.25 * std::sin(a);
        const int line = ring_lines[k];
        gfx::draw_sprite_ext(hero_sheet(male == 1 ? figures_male[line] : figures_female[line]), frame, fx, fy, s, s, 0,
                             gfx::c_white, 1);
    }
    // The rating dots of the class the hero now has, beside the stat box.
    const CharacterSelectController* c = character_select_controller();
    const MessageBox* side = c ? c->msg_side.get() : nullptr;
    if (!side) return;
    // The index is held to 0 to 29 before the lookup, so a stray value still gives a valid class
    // line.
    const int line =
        static_cast<int>(progression::class_line_of(std::clamp(static_cast<int>(progression_globals().player), 0, 29)));
    const RatingDots d = rating_dots(line);
    const int counts[4] = {d.attack, d.defense, d.speed, d.luck};
    // One offset for each name in the side box, 36 apart; the dots within a row are 8 apart.
    const double rows[4] = {-2, 34, 70, 106};
    const SpriteId dot = sprites().get("spr_ability_point", 2, 2, 1);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < counts[r]; ++i)
            gfx::draw_sprite(dot, 0, side->x - rt().view().x + 80 + 8 * i, side->y + rows[r]);
}

// --- the shine ---

void CharacterShine::on_create() {
    sprite_index = sprites().get("spr_character_shine", 32, 32, 1);
    image_xscale = image_yscale = 0.5;
    audio_play("sfx_ring_appears", effect_priority);
}

// Grows to full size in three steps (0.7, 0.9, 1) and then loses a fifth of its alpha a step. From
// an alpha of 1 it drops below 0.01 on the 21st of these and removes itself.
void CharacterShine::on_step() {
    if (image_xscale < 1) {
        image_xscale = std::min(1.0, image_xscale + 0.2);
        image_yscale = image_xscale;
    } else {
        image_alpha *= 0.8;
        if (image_alpha <= 0.01) destroy();
    }
    image_angle += 5;
}

void CharacterShine::on_draw_overlay() {
    gfx::draw_sprite_ext(sprite_index, 0, x - rt().view().x, y - rt().view().y, image_xscale, image_yscale, image_angle,
                         gfx::c_white, image_alpha);
}

// --- the scenes ---

namespace {
const bool scenes_registered = [] {
    // Both scenes start with the same two entities, and the controller's timer creates the rest.
    // `endless_select` tells the scenes apart where their exits differ.
    for (int n : {scene::character_select, scene::arcade_character_select}) {
        ScenePart part;
        part.owner = "menus_character_select";
        part.layout.push_back(Placement{kind::character_select_controller, 0, 0, 0, {}});
        part.layout.push_back(Placement{kind::character_back, 76, 920, 0, {}});
        scenes().add_part(n, std::move(part));
    }
    return true;
}();
}  // namespace

}  // namespace pelg::menus

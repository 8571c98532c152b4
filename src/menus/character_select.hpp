#pragma once
// The character select (scene 7 for a new adventure, scene 4 for a new endless run): first
// the prince or the princess, then one of the five class lines on a ring of walking
// figures that the player turns by dragging. The choice goes into the global state at
// once: the hero index, the gender, the level-1 stats of the line and the starting purse.
// Accepting a class leads on to the difficulty select (the endless set-up from scene 4);
// back leads to the main menu (the endless resume when an endless run is saved).
#include <string>

#include "frame/message_box.hpp"
#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// One class slot of the ring: the line's name keys, its description and its starting purse.
struct RingClass {
    double rot;  // the ring's turn that puts it in front
    int line;    // the class line (0 noble, 1 rogue, 2 fighter, 3 acolyte, 4 trickster)
    double jewels_prince, jewels_princess;
    const char* title_prince;
    const char* title_princess;
    const char* description;
};
// The class in front at a turn that is a multiple of 72; null between slots.
const RingClass* ring_class_at(double ring_rot);

// The rating dots of a class line: ATK, DEF, SPD, LCK.
struct RatingDots {
    int attack, defense, speed, luck;
};
RatingDots rating_dots(int line);

// The way the ring turns after a drag of dx pixels is let go (`dir` as before for no move).
int ring_dir_after_release(double dx, int dir);
// One frame of the ring's own turning toward a slot: the new turn and way (0 once landed).
struct RingTurn {
    double rot;
    int dir;
    bool landed;  // it came to rest on a slot this frame
};
RingTurn ring_turn_step(double rot, int dir);
// The turn normalised into [0, 360).
double ring_normalise(double rot);

class CharacterSelectController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::character_select_controller;
    static constexpr const char* kind_name = "character_select_controller";

    double menu = 0;   // 0 hero choice, 1 class ring, -1 busy
    double frame = 0;  // the marked hero: -1 the prince, 1 the princess, 0 none
    double msg_lerp = 0;
    Ref<MessageBox> msg_head, msg_bottom, msg_side;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

    // Shows the chosen hero's name and introduction and marks him (a tap, or back from the ring).
    void show_hero(bool princess);
};
CharacterSelectController* character_select_controller();

// The two hero pictures of the first step (one kind each, one behaviour).
class CharacterHero : public Entity {
public:
    double move = 0;
    double move_lerp = 0;
    double disappear = 0;
    double scale = 0;  // grows in from 0
    bool princess() const;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
};
class CharacterPrince : public CharacterHero {
public:
    static constexpr KindNumber kind_number = kind::character_prince;
    static constexpr const char* kind_name = "character_prince";
};
class CharacterPrincess : public CharacterHero {
public:
    static constexpr KindNumber kind_number = kind::character_princess;
    static constexpr const char* kind_name = "character_princess";
};

class CharacterAccept : public Entity {
public:
    static constexpr KindNumber kind_number = kind::character_accept;
    static constexpr const char* kind_name = "character_accept";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class CharacterBack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::character_back;
    static constexpr const char* kind_name = "character_back";
    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void press();
};

class CharacterRing : public Entity {
public:
    static constexpr KindNumber kind_number = kind::character_ring;
    static constexpr const char* kind_name = "character_ring";

    double ring_rot = 0;
    double dir = 0;
    double mouse_save_x = -1;
    double ring_save_rot = 0;
    double dist_mult = 0;
    double expand = 1;
    double player_image = 0;
    double male = 1;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_screen_held(const TouchEvent& e) override;
    void on_screen_released(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    bool collapsed_ = false;  // removed by its own collapse (the hero pictures come back)
};

class CharacterShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::character_shine;
    static constexpr const char* kind_name = "character_shine";
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace menus
}  // namespace pelg

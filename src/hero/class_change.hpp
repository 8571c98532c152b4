#pragma once
// The class change (`class_change_character`): the ceremony that raises the hero's rank
// at the level-up that finds him of rank 0 at level 8 or above, or of rank 1 at level
// 16 or above. The level is suspended and the music paused under the jingle; the hero's
// figure glides to the middle of the screen, sparks (`class_change_effect`) spiral in, a
// ring (`class_change_shine`) flashes, the figure turns into the next rank's picture, a
// box names the old and the new rank, and the hero learns one of two abilities through
// the two Learn buttons (`class_change_button`). Then the figure glides back, the level
// wakes and the music resumes.
//
// Phases: 0 the glide in (20 frames), 1 the sparks, 2 the rise in rank (at once), 3 the
// glow fades (150 frames), 4 the figure rises to 36% of the view height, 5 the boxes
// (at once), 6 waits for Accept, 7 the choice (at once, 15 frames after Accept), 8 waits
// for a Learn button and Accept, 9 the glide back (40 frames, 15 after Accept).
//
// The offer, the slot it fills and the achievement follow the hero's rank when the
// ceremony begins, not his level: a rank-0 hero who passes from below 8 to 16 or above
// in one gain still rises to rank 1 and learns his slot-two ability.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/colour_ramp.hpp"
#include "frame/text_button.hpp"
#include "ids/progression_kinds.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::hero {

// What the ceremony offers a hero index: the slot (2 or 3) and its two abilities, first
// option first. Nothing for rank 2 or an index outside 0 to 29.
struct ClassChangeOffer {
    int slot = 0;
    std::array<int, 2> abilities{};
    int achievement = 0;  // 19 on reaching the second form, 20 the third
};
std::optional<ClassChangeOffer> class_change_offer(double player);

// Stores the chosen ability (`first`: the first option) in its slot; the slot-two
// ability's cooldown becomes its value 2 at level 1 x 30 frames.
void learn_ability(const ClassChangeOffer& offer, bool first);

// The hue counter (0 to 255) at full value as a colour, the game's make_color_hsv.
gfx::Colour hue_colour(double hue, double saturation = 255, double value = 255);

// How fast a ceremony runs. The endless scene's runs the same phases faster.
struct CeremonyPace {
    int in_frames;        // the glide to the middle
    double glide_in;      // of the way a frame
    double spark_speed;   // pixels a frame toward the middle
    double glow_fade;     // of the glow's alpha a frame
    double pattern_fade;  // of the backdrop pattern's alpha a frame
    int fade_frames;      // until the glow is gone
    double rise;          // pixels a frame up to 36% of the view height
    double glide_back;    // of the way a frame
    int back_frames;      // the glide back
};
inline constexpr CeremonyPace story_pace{20, 0.05, 5, 0.02, 0.1, 150, 8, 0.025, 40};
// The glow falls from 2 by a tenth a frame: below -1 in the 31st frame.
inline constexpr CeremonyPace endless_pace{10, 0.1, 7.5, 0.1, 0.5, 31, 16, 0.05, 20};

class ClassChangeEffect;
class ClassChangeButton;

class ClassChangeCharacter : public Entity, public ButtonTarget {
public:
    static constexpr KindNumber kind_number = kind::class_change_character;
    static constexpr const char* kind_name = "class_change_character";
    static constexpr int music_jingle = 6;
    static constexpr double middle_x = 384;
    static constexpr int spark_count = 18;
    static constexpr int wait_after_accept = 15;
    static constexpr double figure_frame = 21;  // the first frame facing down

    double phase = 0;
    double old_x = 0, old_y = 0;  // the hero's position in the scene
    double goal_lerp = 0;
    double opacity = 2;
    double color = 0;
    double bg_shift = 0, bg_alpha = 1;
    double flash = 1.1;
    std::string class1, class2;
    std::array<double, 2> ability{};
    std::array<std::string, 2> ability_name, ability_desc;
    double music = -1;
    double slot = 0;
    double achievement = 0;
    // The figure in view coordinates (the overlay layer).
    double figure_x = 0, figure_y = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_draw() override;
    void on_draw_overlay() override;

    // Called by a Learn button when pressed: it is chosen and the other is not.
    void choose(int which);
    int chosen() const { return chosen_; }

protected:
    virtual const CeremonyPace& pace() const { return story_pace; }
    // The kinds of its sparks and Learn buttons.
    virtual ClassChangeEffect* make_spark(double x, double y);
    virtual ClassChangeButton* make_button(double x, double y);
    // The glow's copy of the figure where the colour shader is off.
    virtual void draw_plain_copy(SpriteId figure, double alpha) const;

private:
    void run_phase();
    void end_ceremony();
    double view_h() const;
    std::array<bool, 8> backgrounds_visible_{};
    // The particle systems it stilled with the rest of the scene (the Horde's smoke among
    // them), given back when the scene wakes.
    std::vector<gfx::ParticleSystemId> stilled_particles_;
    void wake_particles();
    std::array<Id, 2> buttons_{};
    Id head_, middle_;
    int chosen_ = -1;
    int phase_frames_ = 0;
    ColourRamp ramp_;
};

// A spark that spirals in toward its centre.
class ClassChangeEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::class_change_effect;
    static constexpr const char* kind_name = "class_change_effect";
    double angle = 0, dist = 0, dist_mult = 1, color = 0;
    double dist_step = -0.025;
    void on_step() override;
    // The ceremony it belongs to, and how fast it flies in.
    virtual KindNumber ceremony_kind() const { return kind::class_change_character; }
    virtual double speed() const { return story_pace.spark_speed; }
    void on_draw() override {}
    void on_draw_overlay() override;
};

// The ring that flashes when the first spark arrives.
class ClassChangeShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::class_change_shine;
    static constexpr const char* kind_name = "class_change_shine";
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// One of the two Learn buttons of the choice; `which` is 0 for the first offer.
class ClassChangeButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::class_change_button;
    static constexpr const char* kind_name = "class_change_button";
    double which = 0;
    Id ceremony;  // the story's ceremony or the endless one
    void on_create() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Fills the level-up check's class-change seam; run by the game at boot.
void install_class_change();

}  // namespace pelg::hero

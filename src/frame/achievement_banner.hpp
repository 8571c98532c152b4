#pragma once
// The achievement banner (kind `achievement`): made by `show_achievement`, it grows at
// the bottom of the screen, reveals the achievement's title under a sweeping shine,
// ramps the title's colour from white through yellow and red to a dark red, and fades.
//
// One frame after creation (timer 0) it judges its achievement: an id below 0, or one
// whose cell in `achievement_grid` is already 1, removes the banner at once, without a
// report, a write or a picture. Otherwise it fetches the title, reports and records the
// achievement (ids 0 to 34; 35 is only shown) and lays itself out around the title's
// width w: the grown banner is max(ceil(w / 64) + 1, 4) pieces of 64 pixels, made odd by
// one more, so at least 5.
//
// Its steps, counted from the first: grown at step 20 (0.05 a step), the title revealed
// by step 39 (0.05 a step), the colour ramp in four stages (0.05, 0.025, 0.02, 0.02 a
// step, each stage taking over in the step the previous one ends), the fade from step
// 196 (0.1 a step) and gone at step 205.
#include <string>
#include <vector>

#include "ids/frame_kinds.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

class AchievementBanner : public Entity {
public:
    static constexpr KindNumber kind_number = kind::achievement;
    static constexpr const char* kind_name = "achievement";

    static constexpr int kJudgeTimer = 0;
    static constexpr double kPiece = 64;    // width of one banner piece in pixels
    static constexpr double kCentre = 384;  // the banner's centre x
    // The steps of the banner's life, counted from its first.
    static constexpr int kGrownStep = 20;
    static constexpr int kShineEndStep = 39;
    static constexpr int kFadeStep = 196;
    static constexpr int kLastStep = 205;

    double achievement_id = -4;
    std::string text;
    std::string tmp_text;
    double width_lerp = 0;
    double width_min = 2;
    double width_max = 4;
    double width = 2;
    double pos_min = 1.1;
    double pos_max = 0.9;
    double show_text = 0;
    double text_shine = 0;
    double text_min = 1;
    double text_max = 1;
    double text_lerp = 0;
    gfx::Colour text_blend = gfx::c_white;
    double fade = 0;

    // The title's width in pixels, measured when the banner judged its achievement.
    double title_width() const { return title_width_; }
    // Whether timer 0 has judged the achievement new (it draws from then on).
    bool judged() const { return judged_; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;

    // The layout of a title w pixels wide: the grown width in pieces (odd, at least 5).
    static double grown_width(double w);
    // The x of each piece drawn at the current growth, in drawing order, with its frame
    // (0 left end, 1 middle, 2 right end).
    struct Piece {
        double x;
        int frame;
    };
    std::vector<Piece> pieces() const;
    // The banner's height on the screen for a view height.
    double banner_y(double view_h) const;

private:
    void reveal_step();
    void ramp_step();
    double title_width_ = 0;
    bool judged_ = false;
};

// Colour a mixed toward b by t, channel by channel (a + (b - a) t, to the nearest whole).
gfx::Colour merge_colour(gfx::Colour a, gfx::Colour b, double t);

}  // namespace pelg

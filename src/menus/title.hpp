#pragma once
// The title animation of the main menu: a big crystal (`erinnerung`) flies in along its
// path, the sword (`sturmwind`) falls onto it and sticks, the crystal cracks twice and
// shatters into splinters with a white flash and a shine, and the sword flies off along
// its own path trailing after-images; near the end of that flight the main controller's
// title fades in with its golden glow. The crystal and the sword are placed in the main
// menu scene; the splinters, the shine and the after-images are made on the way. A tap
// ends it all at once (`remove_title_animation`).
//
// The two paths carry a speed factor in percent at each point (100 is the speed the path
// is started with); the crystal's scale and alpha follow it.
#include <vector>

#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

struct TitlePathPoint {
    double x = 0, y = 0;
    double factor = 100;  // speed in percent of the starting speed
};

// A path with speed factors, followed from 0 to 1 in the path's own coordinates.
class TitlePath {
public:
    explicit TitlePath(std::vector<TitlePathPoint> points);
    double length() const { return length_; }
    // The point, the speed factor and the direction of travel (degrees) at a position.
    TitlePathPoint at(double position, double* direction = nullptr) const;
    // The position after one frame at `speed` px per frame (times the factor there),
    // stopping at 1.
    double advance(double position, double speed) const;

private:
    std::vector<TitlePathPoint> points_;
    std::vector<double> cumulative_;
    double length_ = 0;
};

// `pa_big_jewel`, the crystal's flight, and `pa_sword_fly`, the sword's.
const TitlePath& pa_big_jewel();
const TitlePath& pa_sword_fly();

// Where the scene places them.
inline constexpr double sword_start_x = 384;
inline constexpr double sword_start_y = -180;

class Erinnerung : public Entity {
public:
    static constexpr KindNumber kind_number = kind::erinnerung;
    static constexpr const char* kind_name = "erinnerung";

    double path_pos = 0;  // along pa_big_jewel

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class Sturmwind : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sturmwind;
    static constexpr const char* kind_name = "sturmwind";

    double fall = 0;
    double stuck = 0;
    double show_title = 0;
    double flash = 0;
    double path_pos = 0;     // along pa_sword_fly once it flies
    double on_path = 0;      // 1 from the shatter on
    double vspeed_down = 0;  // its falling speed

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

private:
    void shatter();
};

class ErinnerungSplinter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::erinnerung_splinter;
    static constexpr const char* kind_name = "erinnerung_splinter";
    double rot = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class MainShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::main_shine;
    static constexpr const char* kind_name = "main_shine";
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class SturmwindEcho : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sturmwind_echo;
    static constexpr const char* kind_name = "sturmwind_echo";
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// Removes the crystal, the splinters, the sword, the after-images and the shine.
void remove_title_animation();

}  // namespace menus
}  // namespace pelg

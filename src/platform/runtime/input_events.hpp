#pragma once
// Input as the runtime hands it to handlers: touches in view coordinates (finger 0 is
// also the desktop mouse) and keys by their SDL names.
#include <array>
#include <string>

namespace pelg {

inline constexpr int max_fingers = 4;

struct TouchEvent {
    enum class Type { press, move, release };
    Type type = Type::press;
    int finger = 0;
    double x = 0, y = 0;  // view coordinates
};

struct KeyEvent {
    std::string name;  // SDL key name: "F6", "Escape", "AC Back", "K"
    bool pressed = true;
};

struct Finger {
    bool down = false;
    double x = 0, y = 0;
};

using TouchState = std::array<Finger, max_fingers>;

}  // namespace pelg

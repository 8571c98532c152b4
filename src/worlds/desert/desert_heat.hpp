#pragma once
// The desert heat: the hero overheats while the world scrolls. Every frame the heat rises
// by the desert's rise (by difficulty in the level, 1 in the endless run's desert stage),
// is held between its floor and its ceiling (at the ceiling it falls back to the
// dehydration mark), confuses the hero from 1800 on and slows him from 2400 on, and at
// its marks shows its message: thirsty at 600, dizzy at 1200, confused at 1800, and at
// 2400 the dehydration, one point of health and `stat_dehydrated`. Only the oasis's water
// lowers it. The marks are met with the game's real tolerance, so a heat that a sum of
// fractions leaves a hair off a mark still meets it.
#include <string>

namespace pelg::worlds {

inline constexpr double heat_floor = -120;
inline constexpr double heat_ceiling = 2700;
inline constexpr double heat_thirsty = 600;
inline constexpr double heat_dizzy = 1200;
inline constexpr double heat_confused = 1800;
inline constexpr double heat_dehydrated = 2400;
inline constexpr double heat_event_step = 2;  // a mark met pushes the heat past it
inline constexpr double heat_status_frames = 10000;
inline constexpr double heat_slowness = 0.5;

// The heat's rise a scrolling frame: in the desert level 0.25, 0.5, 1 or 2 by difficulty
// (0 for any other value), in the endless run 1.
double heat_rise(double difficulty, bool endless);

// What the frame's heat did: the message key it showed (empty for none).
struct HeatFrame {
    std::string message_key;
    bool dehydrated = false;
};

// One frame of the heat, in its order: rise while `scrolling`, limits, the confusion, the
// slowness, the mark's event and its message. `heat_text` is the message of this frame
// (empty for none).
HeatFrame step_desert_heat(double& heat, std::string& heat_text, bool scrolling, double rise);

}  // namespace pelg::worlds

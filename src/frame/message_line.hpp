#pragma once
// The message line: one bar across the top of the play area that shows short messages
// one after another. It is fed only through `show_line`, which queues lines into its
// twenty slots; the bar is made by the first line and removes itself once it runs out
// of lines.
//
// Timing: the first line shows 120 frames, every later one 90. A line wider than 704
// pixels shows from its start for 60 frames, scrolls one character every 4 frames until
// its end is in view, and holds 45 frames. A line queued as `first` (an ability tip)
// holds until some entity takes it down by setting the bar's timer 0 to 1
// (`skip_shown_line`); the bar then moves on one frame later.
//
// The queue is append-only: slots are filled, never freed, a line the bar already holds
// (shown or waiting) is refused, and the 21st line is dropped.
#include <array>
#include <string>
#include <string_view>

#include "ids/frame_kinds.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// Queues one line for the message line (creating the bar when there is none). White is
// for information, green for a quest solved, red for a quest failed, yellow with `first`
// for an ability tip. A `first` line goes on show at once while the bar is on its first
// slot; once the bar has moved on, it waits for its turn like any other line and then
// holds until taken down (a tip taken down before its turn shows for the usual time).
void show_line(std::string_view text, gfx::Colour colour = gfx::c_white, bool first = false);

// Takes down the line on show: the bar moves to its next slot one frame later (the same
// as setting its timer 0 to 1, which also works). Nothing without a bar. Prefer this: a
// timer 0 set by hand in the very frame the line would end anyway cannot be told from
// the bar's own clock, so a tip still waiting for its turn would keep its hold.
void skip_shown_line();

class MessageLine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::message_line;
    static constexpr const char* kind_name = "message_line";
    static constexpr int slot_count = 20;
    static constexpr double bar_x = 32, bar_y = 160;
    static constexpr int first_frames = 120;    // the first line on show
    static constexpr int line_frames = 90;      // every later line
    static constexpr int held_frames = 100000;  // a tip, until it is taken down
    static constexpr int scroll_wait = 60, scroll_step = 4, scroll_hold = 45;
    static constexpr double wide_line = 704;  // wider lines scroll
    static constexpr double scroll_window = 660;

    std::array<std::string, slot_count> text;  // a slot whose text begins with "/" is free
    std::array<gfx::Colour, slot_count> color;
    // Queued as a tip after the bar had left its first slot: held when its turn comes.
    std::array<bool, slot_count> held{};
    double num = 0;          // the slot on show
    double width = 12;       // cells of 64 pixels
    double text_scroll = 1;  // first character (from 1) of the visible part of a long line
    double text_end = 0;     // characters in the visible part of a long line
    double max_scroll = 0;   // characters still to scroll

    static bool slot_free(const std::string& s) { return !s.empty() && s.front() == '/'; }
    // The slot on show as a whole number, or -1 past the last one.
    int shown() const;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    // Sets timer 0 as the bar's own clock (a skip is a timer 0 the bar did not set).
    void set_clock(int frames);
    void start_long_line(const std::string& line);
    // Whether timer 0 fired on the bar's own clock rather than because someone set it.
    bool on_own_clock() const;
    int clock_frames_ = -1;       // what the bar last set timer 0 to; -1 while stopped
    long long clock_set_at_ = 0;  // the frame it did
    bool skip_asked_ = false;     // skip_shown_line was called
    bool scrolled_ = false;       // the line on show has started its scroll
    friend void show_line(std::string_view, gfx::Colour, bool);
    friend void skip_shown_line();
};

}  // namespace pelg

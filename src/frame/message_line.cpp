/*
 * Shows queued lines one after another in a single bar and removes the bar when the queue runs
 * out. show_line creates the bar or fills a slot in it, and `num` points at the slot on view.
 * Timer 0 moves to the next slot; timer 1 scrolls a line too wide for the bar and then hands back
 * to timer 0. Width is measured while drawing, so it is the draw that starts a scroll. The clock
 * record kept beside timer 0 tells a line that ran its time from one that was skipped.
 */
#include "frame/message_line.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/message_box.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
const bool registered = register_kind<MessageLine, Entity>(
    {.fields = {field("num", &MessageLine::num), field("width", &MessageLine::width),
                field("text_scroll", &MessageLine::text_scroll), field("text_end", &MessageLine::text_end),
                field("max_scroll", &MessageLine::max_scroll)}});

// Where each character (code point) of a UTF-8 text begins, and the text's end.
std::vector<std::size_t> char_starts(const std::string& s) {
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so they start none: "aé" takes three bytes
    // and gives the starts 0 and 1, then the end 3.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Because of this extra entry the character count is size() - 1, also for an empty text.
    starts.push_back(s.size());
    return starts;
}

// Characters `first` (from 0) on, at most `count` of them.
std::string_view chars(const std::string& s, const std::vector<std::size_t>& starts, std::size_t first,
                       std::size_t count) {
    const std::size_t n = starts.size() - 1;
    // Both ends are clamped, so a range past the text gives an empty or shorter part. The result
    // points into `s` and must not outlive it.
    first = std::min(first, n);
    const std::size_t last = std::min(n, first + count);
    return std::string_view(s).substr(starts[first], starts[last] - starts[first]);
}

MessageLine* the_bar() { return static_cast<MessageLine*>(rt().first(MessageLine::kind_number)); }
}  // namespace

int MessageLine::shown() const {
    // The negated test catches NaN as well. Callers must check for -1 before they index a slot.
    if (!(num >= 0) || num >= slot_count) return -1;
    return static_cast<int>(num);
}

void MessageLine::set_clock(int frames) {
    set_timer(0, frames);
    // Records the length and start of the wait beside the timer, so that on_own_clock can later
    // judge who made it fire. A count of zero or less records that no own clock runs.
    clock_frames_ = frames > 0 ? frames : -1;
    clock_set_at_ = has_runtime() ? static_cast<long long>(rt().frame_count()) : 0;
}

bool MessageLine::on_own_clock() const {
    if (skip_asked_ || clock_frames_ < 0) return false;
    // A timer set before a frame's timer phase fires one frame sooner than one set after
    // it, so the bar's own clock fires n - 1 or n frames after it was set.
    const long long elapsed = static_cast<long long>(rt().frame_count()) - clock_set_at_;
    // For a clock of 100 set at frame 500, firing at 599 or later counts as its own; firing at 540
    // means something else shortened the timer.
    return elapsed >= clock_frames_ - 1;
}

void MessageLine::on_create() {
    text.fill("/");
    color.fill(gfx::c_white);
    held.fill(false);
    set_clock(first_frames);
}

void MessageLine::on_timer(int n) {
    if (n == 0) {
        // Must be worked out before the two lines below clear what on_own_clock reads.
        const bool skipped = !on_own_clock();
        skip_asked_ = false;
        clock_frames_ = -1;
        const int was = shown();
        // A skip meant for a tip that has not had its turn yet takes it back: it will
        // show for the usual time instead of holding the bar.
        if (skipped && was >= 0 && !held[static_cast<std::size_t>(was)])
            for (int s = was + 1; s < slot_count; ++s) held[static_cast<std::size_t>(s)] = false;
        // The floor brings a fractional `num` to the next whole slot: 1.5 becomes 2.
        num = std::floor(num) + 1;
        text_scroll = 1;
        text_end = 0;
        max_scroll = 0;
        // With the scroll state cleared and timer 1 stopped, the draw can start a fresh scroll if
        // the new line is also too wide.
        scrolled_ = false;
        set_timer(1, -1);
        const int next = shown();
        // The first free slot ends the queue, as does running past the last slot.
        if (next < 0 || slot_free(text[static_cast<std::size_t>(next)])) {
            destroy();
            return;
        }
        set_clock(held[static_cast<std::size_t>(next)] ? held_frames : line_frames);
    } else if (n == 1) {
        // One character per tick. With 70 characters and a window of 40, max_scroll starts at 30;
        // after 30 ticks characters 30 to 69 show, and the next tick starts the final hold on
        // timer 0.
        if (max_scroll > 0) {
            text_scroll += 1;
            max_scroll -= 1;
            set_timer(1, scroll_step);
        } else {
            set_clock(scroll_hold);
        }
    }
}

void MessageLine::on_step() {
    // The bar gives way while the hero walks under it.
    if (const Entity* hero = rt().first(kind::player)) {
        // Fading out takes 8 steps from full opacity to 0.2, coming back takes 4.
        if (hero->y < 320) image_alpha = std::max(0.2, image_alpha - 0.1);
        else image_alpha = std::min(1.0, image_alpha + 0.2);
    }
}

void MessageLine::start_long_line(const std::string& line) {
    const std::vector<std::size_t> starts = char_starts(line);
    const std::size_t length = starts.size() - 1;
    std::size_t n = 0;
    // Looks for the shortest prefix, from 30 characters up, that is wider than the window. If none
    // is, the whole line counts, up to 499 characters.
    for (std::size_t k = 30; k < 500; ++k) {
        if (gfx::string_width(chars(line, starts, 0, k)) > scroll_window) {
            n = k;
            break;
        }
        if (k >= length) break;  // longer prefixes are the same text
    }
    if (n == 0) n = std::min<std::size_t>(length, 499);
    text_end = static_cast<double>(n);
    max_scroll = std::max(0.0, static_cast<double>(length) - static_cast<double>(n));
    scrolled_ = true;
    set_timer(1, scroll_wait);
    // Timer 0 is stopped so the bar cannot move on in the middle of a scroll; on_timer starts it
    // again after the last character.
    set_timer(0, -1);
    clock_frames_ = -1;
}

void MessageLine::on_draw_overlay() {
    const SpriteId piece = kit_sprite(spr_message_line, 64, 64, 2, 32, 32);
    const int cells = width > 0 ? static_cast<int>(std::min(width, 64.0)) : 0;
    for (int i = 0; i < cells; ++i) {
        const bool end = i == 0 || i == cells - 1;
        // A bar of a single cell keeps its end piece unrotated.
        const double angle = (i != 0 && i == cells - 1) ? 180 : 0;
        gfx::draw_sprite_ext(piece, end ? 0 : 1, bar_x + 64 * i, bar_y, 1, 1, angle, image_blend, image_alpha);
    }

    const int slot = shown();
    if (slot < 0) return;
    const std::string& line = text[static_cast<std::size_t>(slot)];
    const gfx::Colour colour = color[static_cast<std::size_t>(slot)];
    if (gfx::string_width(line) > wide_line) {
        // These conditions let a scroll start once per line: `scrolled_` stays set until the line
        // changes, even after timer 1 has run out.
        if (timer(1) < 0 && text_scroll == 1 && !scrolled_) start_long_line(line);
        const std::vector<std::size_t> starts = char_starts(line);
        // `text_scroll` counts from 1 and chars from 0. `text_end` serves as the number of
        // characters shown, so the window keeps its length while it moves.
        const double from = std::max(0.0, text_scroll - 1);
        const std::string_view part =
            chars(line, starts, static_cast<std::size_t>(from), static_cast<std::size_t>(std::max(0.0, text_end)));
        gfx::draw_text_colour(40, 162, part, colour, image_alpha);
    } else {
        gfx::draw_text_colour(40, 162, line, colour, image_alpha);
    }
}

void show_line(std::string_view line, gfx::Colour colour, bool first) {
    MessageLine* bar = the_bar();
    if (!bar) {
        bar = rt().create<MessageLine>(MessageLine::bar_x, MessageLine::bar_y);
        if (!bar) return;
        // Written after the creation, since on_create fills each slot with "/".
        bar->text[0] = std::string(line);
        bar->color[0] = colour;
        if (first) {
            bar->held[0] = true;
            bar->set_clock(MessageLine::held_frames);
        }
        return;
    }
    // Slots already shown keep their text, so a line that had its turn in this bar is not queued
    // again.
    for (const std::string& s : bar->text)
        if (s == line) return;
    // While slot 0 is on view, an urgent line replaces it at once; later in the queue it waits for
    // a free slot like the others, but with its held mark.
    if (first && bar->shown() == 0) {
        bar->text[0] = std::string(line);
        bar->color[0] = colour;
        bar->held[0] = true;
        bar->set_clock(MessageLine::held_frames);
        // The tip shows from its start, as a new line does.
        bar->text_scroll = 1;
        bar->text_end = 0;
        bar->max_scroll = 0;
        bar->scrolled_ = false;
        bar->set_timer(1, -1);
        return;
    }
    // Taking the lowest free slot keeps the lines in the order they were asked for. If no slot is
    // free, the line is dropped.
    for (std::size_t s = 0; s < bar->text.size(); ++s) {
        if (MessageLine::slot_free(bar->text[s])) {
            bar->text[s] = std::string(line);
            bar->color[s] = colour;
            bar->held[s] = first;
            return;
        }
    }
}

void skip_shown_line() {
    MessageLine* bar = the_bar();
    if (!bar) return;
    // Sets the timer directly and not through set_clock, which would record the one-frame wait as
    // the bar's own clock. The flag marks the skip even if that clock was about to run out anyway.
    bar->set_timer(0, 1);
    bar->skip_asked_ = true;
}

}  // namespace pelg

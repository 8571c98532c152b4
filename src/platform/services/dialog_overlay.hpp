#pragma once
// The desktop build's own device interface, drawn in the window over the game: the open dialog
// (a message with "OK", a question with "Yes" and "No") and the blocking text and number entry.
// Plain shapes and the game's text font on a dimmed backdrop; all positions are view coordinates.
//
// A button acts when a press and the following release both land on it. While a dialog shows it
// takes every touch and key, so the game below gets none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/input_events.hpp"
#include "platform/services/dialogs.hpp"

namespace pelg::services {

struct UiRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct UiButton {
    UiRect rect;
    std::string label;
};

// The shared look of the device screens.
void draw_ui_backdrop(double view_w, double view_h);
void draw_ui_panel(const UiRect& r);
void draw_ui_button(const UiButton& b, bool held);

// Which button a press went down on, so that the release can tell a tap from a slide away.
class UiTapTracker {
public:
    // The index of the button tapped (pressed and released on it), or -1.
    int touch(const TouchEvent& e, const std::vector<UiButton>& buttons);
    void reset() { pressed_ = -1; }
    int held() const { return pressed_; }

private:
    int pressed_ = -1;
};

class DialogOverlay {
public:
    explicit DialogOverlay(Dialogs& dialogs) : dialogs_(dialogs) {}

    // Whether a dialog shows (and so takes the input).
    bool open() { return dialogs_.pending().has_value(); }
    // The buttons of the dialog on screen ("OK", or "Yes" then "No"); none while none shows.
    std::vector<UiButton> buttons(double view_w, double view_h);
    // Finger 0's touches and the keys while a dialog shows: a tap on a button answers it;
    // Return answers "OK" / "Yes", the back key "OK" / "No".
    void touch(const TouchEvent& e, double view_w, double view_h);
    void key(const KeyEvent& e);
    void draw(double view_w, double view_h);

private:
    struct Layout {
        UiRect panel;
        double text_y = 0, text_width = 0;
        std::vector<UiButton> buttons;
    };
    std::optional<Layout> layout(double view_w, double view_h);
    void answer(bool yes);

    Dialogs& dialogs_;
    UiTapTracker taps_;
    int request_ = -1;  // the dialog the tracked press belongs to
};

// The blocking entry of a text or a number: a prompt, a field holding the default, typing, Return
// or "OK" to accept, Escape or "Cancel" to cancel. A number entry accepts only a number.
class TextEntry {
public:
    static constexpr std::size_t kMaxBytes = 256;

    TextEntry(std::string prompt, std::string default_value, bool number);

    // Typed text (UTF-8, as SDL's text input gives it); control characters are left out and the
    // field stops at kMaxBytes.
    void type(std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void erase();
    // Keys by SDL name: "Return" / "Keypad Enter" accept, "Escape" cancels, "Backspace" erases.
    void key(std::string_view name);
    void touch(const TouchEvent& e, double view_w, double view_h);
    void accept();
    void cancel();

    bool done() const { return done_; }
    // The accepted text; none when cancelled or not done.
    std::optional<std::string> result() const { return accepted_ ? std::optional<std::string>(text_) : std::nullopt; }
    const std::string& text() const { return text_; }
    bool acceptable() const;
    std::vector<UiButton> buttons(double view_w, double view_h) const;
    // Draws the entry; `backdrop` dims what is below (once: the panel is opaque, so redrawing
    // it alone over the same picture is exact).
    void draw(double view_w, double view_h, bool backdrop) const;

private:
    UiRect panel(double view_w, double view_h) const;

    std::string prompt_, text_;
    bool number_;
    bool done_ = false, accepted_ = false;
    UiTapTracker taps_;
};

}  // namespace pelg::services

/*
 * Draws modal panels over the game view and turns touches and keys into answers, both for queued
 * dialogs and for a typed text or number entry. Positions are worked out again from the view size
 * on every call, so a touch is tested against the same rectangles that drawing uses for that size.
 * A tap tracker pairs a press with its release, and the button index it gives becomes a dialog
 * answer, or an accept or cancel of the entry. Drawing and measuring change shared colour, alpha,
 * alignment and font settings, so they run under a guard that puts these back.
 */
#include "platform/services/dialog_overlay.hpp"

#include <algorithm>

#include "platform/gfx/draw.hpp"
#include "platform/services/queued_dialogs.hpp"

namespace pelg::services {

namespace {
using gfx::Colour;
using gfx::make_colour_rgb;

constexpr Colour kPanel = make_colour_rgb(36, 40, 52);
constexpr Colour kPanelEdge = make_colour_rgb(190, 196, 210);
constexpr Colour kButton = make_colour_rgb(64, 104, 164);
constexpr Colour kButtonHeld = make_colour_rgb(40, 70, 118);
constexpr Colour kField = make_colour_rgb(250, 250, 250);
constexpr Colour kFieldText = make_colour_rgb(20, 20, 24);
constexpr Colour kRefused = make_colour_rgb(220, 60, 60);

constexpr double kMargin = 32;   // panel to window edge
constexpr double kPadding = 32;  // panel edge to its contents
constexpr double kButtonW = 180, kButtonH = 64, kButtonGap = 40;
constexpr double kFieldH = 56;

// Leaves the drawing state as it found it.
class SavedDrawState {
public:
    // The old font is read in the initialiser list, before the body replaces it. Text is then both
    // measured and drawn in the same font, which keeps the layout true to the picture.
    SavedDrawState()
        : colour_(gfx::draw_get_colour()),
          alpha_(gfx::draw_get_alpha()),
          h_(gfx::draw_get_halign()),
          v_(gfx::draw_get_valign()),
          font_(gfx::draw_get_font()) {
        gfx::draw_set_font(gfx::font_text);
    }
    ~SavedDrawState() {
        gfx::draw_set_colour(colour_);
        gfx::draw_set_alpha(alpha_);
        gfx::draw_set_halign(h_);
        gfx::draw_set_valign(v_);
        gfx::draw_set_font(font_);
    }
    // A copy would restore the state a second time, at the wrong moment.
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    Colour colour_;
    double alpha_;
    gfx::HAlign h_;
    gfx::VAlign v_;
    gfx::FontId font_;
};

// Leaves its colour and alpha set, so callers hold a SavedDrawState around it.
void fill(const UiRect& r, Colour c, double alpha = 1) {
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(alpha);
    gfx::draw_rectangle(r.x1, r.y1, r.x2, r.y2, false);
}

void outline(const UiRect& r, Colour c) {
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(1);
    gfx::draw_rectangle(r.x1, r.y1, r.x2, r.y2, true);
}

// A view 500 wide gives a panel of 436, and one of 800 stops at 560. Below 184 the panel stays at
// 120, so the text width left after padding is still positive.
double panel_width(double view_w) { return std::clamp(view_w - 2 * kMargin, 120.0, 560.0); }

// A row of buttons centred under the panel's middle, with their top at y.
std::vector<UiButton> button_row(double centre_x, double y, std::vector<std::string> labels) {
    const double n = static_cast<double>(labels.size());
    // Gaps lie only between buttons: two take 2 * 180 + 40 = 400, so the row starts 200 left of
    // the centre; a single one starts 90 left.
    double x = centre_x - (n * kButtonW + (n - 1) * kButtonGap) / 2;
    std::vector<UiButton> out;
    for (auto& label : labels) {
        out.push_back(UiButton{UiRect{x, y, x + kButtonW, y + kButtonH}, std::move(label)});
        x += kButtonW + kButtonGap;
    }
    return out;
}

// A held index of -1 matches no button, so none is drawn as held.
void draw_buttons(const std::vector<UiButton>& buttons, int held) {
    for (std::size_t i = 0; i < buttons.size(); ++i) draw_ui_button(buttons[i], static_cast<int>(i) == held);
}
}  // namespace

void draw_ui_backdrop(double view_w, double view_h) {
    SavedDrawState keep;
    fill(UiRect{0, 0, view_w, view_h}, gfx::c_black, 0.6);
}

void draw_ui_panel(const UiRect& r) {
    SavedDrawState keep;
    fill(r, kPanel);
    outline(r, kPanelEdge);
}

void draw_ui_button(const UiButton& b, bool held) {
    SavedDrawState keep;
    fill(b.rect, held ? kButtonHeld : kButton);
    outline(b.rect, gfx::c_white);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text((b.rect.x1 + b.rect.x2) / 2, (b.rect.y1 + b.rect.y2) / 2, b.label);
}

int UiTapTracker::touch(const TouchEvent& e, const std::vector<UiButton>& buttons) {
    // Moves leave the press as it is, so a finger may slide off a button and back and still tap
    // it.
    if (e.finger != 0 || e.type == TouchEvent::Type::move) return -1;
    int hit = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].rect.contains(e.x, e.y)) hit = static_cast<int>(i);
    if (e.type == TouchEvent::Type::press) {
        pressed_ = hit;
        return -1;
    }
    // The release must hit the button that the press hit. Down on 0 and up on 1 gives -1, and so
    // does a press outside the buttons, since hit must be at least 0.
    const int tapped = hit >= 0 && hit == pressed_ ? hit : -1;
    pressed_ = -1;
    return tapped;
}

// ---------------------------------------------------------------- the dialogs

std::optional<DialogOverlay::Layout> DialogOverlay::layout(double view_w, double view_h) {
    auto d = dialogs_.pending();
    if (!d) return std::nullopt;
    SavedDrawState keep;  // measures in the text font
    Layout l;
    const double pw = panel_width(view_w);
    l.text_width = pw - 2 * kPadding;
    const double th = gfx::string_height_ext(d->text, -1, l.text_width);
    // The height is 160 plus the text. With text 40 high in an 800 by 600 view, the panel runs
    // from y 200 to 400, the text starts at 232 and the buttons fill 304 to 368, leaving the last
    // 32 as padding.
    const double ph = kPadding + th + kPadding + kButtonH + kPadding;
    l.panel = UiRect{(view_w - pw) / 2, (view_h - ph) / 2, (view_w + pw) / 2, (view_h + ph) / 2};
    l.text_y = l.panel.y1 + kPadding;
    const double by = l.text_y + th + kPadding;
    if (d->kind == DialogKind::yes_no) l.buttons = button_row(view_w / 2, by, {"Yes", "No"});
    else l.buttons = button_row(view_w / 2, by, {"OK"});
    return l;
}

std::vector<UiButton> DialogOverlay::buttons(double view_w, double view_h) {
    auto l = layout(view_w, view_h);
    return l ? l->buttons : std::vector<UiButton>{};
}

void DialogOverlay::answer(bool yes) {
    // An answer by key can come while a finger is down; clearing the press keeps it from counting
    // for the next dialog.
    taps_.reset();
    dialogs_.answer_pending(yes);
}

void DialogOverlay::touch(const TouchEvent& e, double view_w, double view_h) {
    auto d = dialogs_.pending();
    if (!d) return;
    if (d->request != request_) {  // a press on an earlier dialog does not tap this one
        taps_.reset();
        request_ = d->request;
    }
    const int tapped = taps_.touch(e, buttons(view_w, view_h));
    if (tapped < 0) return;
    // A message has one button and is answered with true; for a question only index 0, "Yes", is
    // true.
    answer(d->kind != DialogKind::yes_no || tapped == 0);
}

void DialogOverlay::key(const KeyEvent& e) {
    if (!e.pressed) return;
    auto d = dialogs_.pending();
    if (!d) return;
    // The back key closes a message like "OK" but answers a question with no.
    if (e.name == "Return" || e.name == "Keypad Enter") answer(true);
    else if (e.name == "AC Back") answer(d->kind != DialogKind::yes_no);
}

void DialogOverlay::draw(double view_w, double view_h) {
    auto d = dialogs_.pending();
    auto l = layout(view_w, view_h);
    if (!d || !l) return;
    draw_ui_backdrop(view_w, view_h);
    draw_ui_panel(l->panel);
    {
        SavedDrawState keep;
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_alpha(1);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_set_valign(gfx::VAlign::top);
        gfx::draw_text_ext(view_w / 2, l->text_y, d->text, -1, l->text_width);
    }
    // request_ changes only on a touch, so a new dialog can be drawn while the tracker still holds
    // a press from the one before. Comparing the ids keeps that press from showing on the new
    // buttons.
    draw_buttons(l->buttons, d->request == request_ ? taps_.held() : -1);
}

// ---------------------------------------------------------------- the blocking entry

TextEntry::TextEntry(std::string prompt, std::string default_value, bool number)
    : prompt_(std::move(prompt)), number_(number) {
    // The default passes through the same filter and size limit as typed text.
    type(default_value);
}

void TextEntry::type(std::string_view utf8) {
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so this test cannot break
        // one apart.
        if (u < 0x20 || u == 0x7F) continue;
        // A character that would not fit whole is left out whole, and the rest with it.
        const std::size_t len = u < 0x80 ? 1 : u < 0xC0 ? 0 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
        // The lead byte checks room for its whole sequence, so the continuation bytes after it fit
        // too; they count as 1 here. With 254 bytes held, a three-byte character would need 257
        // and is refused, while a two-byte one just fits.
        if (text_.size() + std::max<std::size_t>(len, 1) > kMaxBytes) return;
        text_.push_back(c);
    }
}

void TextEntry::erase() {
    while (!text_.empty()) {
        // Continuation bytes have the form 10xxxxxx. For the bytes C3 A9 the loop removes A9, goes
        // on, removes C3 and stops.
        const bool continuation = (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80;
        text_.pop_back();
        if (!continuation) return;
    }
}

// An empty field is fine for text but not for a number, as the parser gives no value for it.
bool TextEntry::acceptable() const { return !number_ || parse_number_answer(text_).has_value(); }

void TextEntry::accept() {
    // A refused number leaves the entry open, so the player can correct it or cancel.
    if (done_ || !acceptable()) return;
    done_ = accepted_ = true;
}

// accepted_ is not set here, which is how result() tells a cancelled entry from an accepted empty
// text.
void TextEntry::cancel() { done_ = true; }

void TextEntry::key(std::string_view name) {
    if (done_) return;
    if (name == "Return" || name == "Keypad Enter") accept();
    else if (name == "Escape") cancel();
    else if (name == "Backspace") erase();
}

UiRect TextEntry::panel(double view_w, double view_h) const {
    SavedDrawState keep;
    const double pw = panel_width(view_w);
    const double th = gfx::string_height_ext(prompt_, -1, pw - 2 * kPadding);
    // The sum is 232 plus the prompt height. The buttons and the field are placed upwards from the
    // bottom edge, so a change to this sum must be matched in buttons() and draw().
    const double ph = kPadding + th + kPadding / 2 + kFieldH + kPadding + kButtonH + kPadding;
    return UiRect{(view_w - pw) / 2, (view_h - ph) / 2, (view_w + pw) / 2, (view_h + ph) / 2};
}

std::vector<UiButton> TextEntry::buttons(double view_w, double view_h) const {
    const UiRect p = panel(view_w, view_h);
    return button_row(view_w / 2, p.y2 - kPadding - kButtonH, {"OK", "Cancel"});
}

void TextEntry::touch(const TouchEvent& e, double view_w, double view_h) {
    if (done_) return;
    const int tapped = taps_.touch(e, buttons(view_w, view_h));
    if (tapped == 0) accept();
    else if (tapped == 1) cancel();
}

void TextEntry::draw(double view_w, double view_h, bool backdrop) const {
    if (backdrop) draw_ui_backdrop(view_w, view_h);
    const UiRect p = panel(view_w, view_h);
    draw_ui_panel(p);
    const auto buttons = this->buttons(view_w, view_h);
    SavedDrawState keep;
    gfx::draw_set_alpha(1);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_text_ext(view_w / 2, p.y1 + kPadding, prompt_, -1, p.x2 - p.x1 - 2 * kPadding);

    // Counting up from the buttons leaves half a padding, 16, between the prompt and the field.
    const double fy2 = buttons.front().rect.y1 - kPadding;
    const UiRect field{p.x1 + kPadding, fy2 - kFieldH, p.x2 - kPadding, fy2};
    fill(field, kField);
    // The edge turns red while a number entry holds text that accept() would refuse.
    outline(field, acceptable() ? kPanelEdge : kRefused);
    // The end of a text too long for the field, with the caret after it.
    std::string shown = text_ + "|";
    // Takes off 12 on each side, matching the left inset at which the text is drawn.
    const double room = field.x2 - field.x1 - 24;
    std::size_t start = 0;
    while (start < shown.size() && gfx::string_width(std::string_view(shown).substr(start)) > room) {
        // Drops one character from the front, then skips its continuation bytes, so the measured
        // and drawn text never starts inside a sequence. The caret at the end stays in view as
        // long as it fits by itself.
        ++start;
        while (start < shown.size() && (static_cast<unsigned char>(shown[start]) & 0xC0) == 0x80) ++start;
    }
    gfx::draw_set_colour(kFieldText);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text(field.x1 + 12, (field.y1 + field.y2) / 2, std::string_view(shown).substr(start));
    draw_buttons(buttons, taps_.held());
}

}  // namespace pelg::services

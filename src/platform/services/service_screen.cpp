/*
 * Keeps the state of one panel, draws it and decides when it closes. `open` fills the title and
 * rows and raises the flag that `touch`, `key` and `draw` check first; `close` lowers it but
 * leaves the title and rows until the next `open` replaces them. Drawing and hit testing both take
 * the button from `close_button`, so `touch` and `draw` need the same view size, or taps would
 * miss the button shown.
 */
#include "platform/services/service_screen.hpp"

#include <algorithm>

#include "platform/gfx/draw.hpp"

namespace pelg::services {

namespace {
constexpr double kMargin = 24, kPadding = 24, kTitleH = 56, kRowH = 30, kButtonW = 200, kButtonH = 64;

UiRect panel_of(double view_w, double view_h) { return UiRect{kMargin, kMargin, view_w - kMargin, view_h - kMargin}; }
}  // namespace

ServiceScreen& service_screen() {
    static ServiceScreen screen;
    return screen;
}

void ServiceScreen::open(std::string title, std::vector<ServiceScreenRow> rows) {
    open_ = true;
    title_ = std::move(title);
    rows_ = std::move(rows);
    taps_.reset();
}

void ServiceScreen::close() {
    open_ = false;
    taps_.reset();
}

UiButton ServiceScreen::close_button(double view_w, double view_h) const {
    const UiRect p = panel_of(view_w, view_h);
    const double x = (view_w - kButtonW) / 2, y = p.y2 - kPadding - kButtonH;
    return UiButton{UiRect{x, y, x + kButtonW, y + kButtonH}, "Close"};
}

void ServiceScreen::touch(const TouchEvent& e, double view_w, double view_h) {
    if (!open_) return;
    if (taps_.touch(e, {close_button(view_w, view_h)}) == 0) close();
}

void ServiceScreen::key(const KeyEvent& e) {
    if (open_ && e.pressed && e.name == "AC Back") close();
}

void ServiceScreen::draw(double view_w, double view_h) const {
    if (!open_) return;
    draw_ui_backdrop(view_w, view_h);
    const UiRect p = panel_of(view_w, view_h);
    draw_ui_panel(p);

    // These settings outlast a draw call, so they are read here and put back below; otherwise
    // later drawing would inherit the white colour and this font.
    const gfx::Colour colour = gfx::draw_get_colour();
    const double alpha = gfx::draw_get_alpha();
    const gfx::HAlign h = gfx::draw_get_halign();
    const gfx::VAlign v = gfx::draw_get_valign();
    const gfx::FontId font = gfx::draw_get_font();
    gfx::draw_set_alpha(1);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_font(gfx::font_text);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text(view_w / 2, p.y1 + kPadding + kTitleH / 2, title_);
    gfx::draw_line(p.x1 + kPadding, p.y1 + kPadding + kTitleH, p.x2 - kPadding, p.y1 + kPadding + kTitleH);

    const double left = p.x1 + kPadding * 2, right = p.x2 - kPadding * 2;
    double y = p.y1 + kPadding + kTitleH + kPadding;
    const double bottom = close_button(view_w, view_h).rect.y1 - kPadding;
    // As many rows as the panel holds, the rest summed up in one line.
    const std::size_t room = static_cast<std::size_t>(std::max(0.0, (bottom - y) / kRowH));
    // When the rows do not all fit, one place goes to the summary line. A view 1024 high gives y =
    // 128 and bottom = 888, so room is 25: 25 rows are all shown, while 30 become 24 and "... and
    // 6 more". With no room at all, only the summary is drawn.
    const std::size_t shown = rows_.size() <= room ? rows_.size() : (room > 0 ? room - 1 : 0);
    if (rows_.empty()) {
        gfx::draw_text(view_w / 2, y + kRowH, "Nothing recorded yet.");
    }
    // `y` is the top of a row and moves on with `i`, so after the loop it marks the free place for
    // the summary line.
    for (std::size_t i = 0; i < shown; ++i, y += kRowH) {
        gfx::draw_set_halign(gfx::HAlign::left);
        gfx::draw_text(left, y + kRowH / 2, rows_[i].name);
        gfx::draw_set_halign(gfx::HAlign::right);
        gfx::draw_text(right, y + kRowH / 2, rows_[i].value);
    }
    if (shown < rows_.size()) {
        gfx::draw_set_halign(gfx::HAlign::left);
        gfx::draw_text(left, y + kRowH / 2, "... and " + std::to_string(rows_.size() - shown) + " more");
    }
    gfx::draw_set_colour(colour);
    gfx::draw_set_alpha(alpha);
    gfx::draw_set_halign(h);
    gfx::draw_set_valign(v);
    gfx::draw_set_font(font);
    draw_ui_button(close_button(view_w, view_h), taps_.held() == 0);
}

}  // namespace pelg::services

#pragma once
// The local game service's own screen, as the desktop stand-in shows it: a title, a list of
// rows (an achievement's identifier and percent, or a leaderboard and its best score) and a
// "Close" button, drawn in the window over the game. A tap on "Close" or the back key ("AC Back")
// closes it; while it is open the game gets no input. Rows beyond what the panel holds are summed
// up in one last line.
#include <string>
#include <vector>

#include "platform/runtime/input_events.hpp"
#include "platform/services/dialog_overlay.hpp"

namespace pelg::services {

struct ServiceScreenRow {
    std::string name, value;
};

class ServiceScreen {
public:
    void open(std::string title, std::vector<ServiceScreenRow> rows);
    void close();
    bool is_open() const { return open_; }
    const std::string& title() const { return title_; }
    const std::vector<ServiceScreenRow>& rows() const { return rows_; }

    UiButton close_button(double view_w, double view_h) const;
    void touch(const TouchEvent& e, double view_w, double view_h);
    void key(const KeyEvent& e);
    void draw(double view_w, double view_h) const;

private:
    bool open_ = false;
    std::string title_;
    std::vector<ServiceScreenRow> rows_;
    UiTapTracker taps_;
};

// The window's one service screen, which the desktop game service opens and the host draws.
ServiceScreen& service_screen();

}  // namespace pelg::services

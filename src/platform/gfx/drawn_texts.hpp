#pragma once
// The texts drawn in a frame, as the player reads them: what each text call showed (its
// text with "#" breaks as line feeds) and the anchor it was drawn at in view coordinates,
// world texts seen through the view. The trace's `--trace-texts` reads it. It keeps
// nothing unless recording is on, so drawing costs no more while nobody asks.
//
// Left out: texts drawn at alpha 0 (or below), empty texts, texts whose box lies wholly
// outside the view, and texts drawn into an off-screen surface (they have no place on the
// screen until the surface itself is drawn).
#include <string>
#include <vector>

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

struct DrawnText {
    std::string text;
    double x = 0, y = 0;   // the anchor, in view coordinates
    bool overlay = false;  // drawn in the overlay layer, else in the world
};

class DrawnTexts {
public:
    void set_recording(bool on);
    bool recording() const { return recording_; }

    // The layer the following text calls draw in: the world seen through a view, or the
    // overlay (view coordinates). The runtime's drawing phase says so as it goes.
    void begin_world(const ViewState& view);
    void begin_overlay(double view_w, double view_h);

    // Keeps a text call if it shows anything (only while recording).
    void record(const TextDraw& t);
    // The texts kept since the last clear, in drawing order.
    const std::vector<DrawnText>& texts() const { return texts_; }
    void clear() { texts_.clear(); }

    // At most this many texts are kept between two clears; later ones are dropped.
    static constexpr std::size_t kLimit = 4096;

private:
    bool recording_ = false;
    bool overlay_ = false;
    ViewState view_;
    double overlay_w_ = 768, overlay_h_ = 1024;
    std::vector<DrawnText> texts_;
};

DrawnTexts& drawn_texts();

}  // namespace pelg::gfx

/*
 * Opens the hidden cracks of a floor one ring at a time: it gathers the cracks of a kind, picks
 * those ready to open, shows them together and then runs their user events on the finished state.
 */
#include "board/crack_cell.hpp"

#include <vector>

#include "board/board_peers.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
bool shown_crack(const Ref<Entity>& r) {
    // An empty reference casts to null and so counts as not shown.
    const auto* c = dynamic_cast<const CrackCell*>(r.get());
    return c && c->shown();
}

bool on_floor_edge(const Entity& e) {
    return real_eq(e.x, 64) || real_eq(e.x, 704) || real_eq(e.y, 320) || real_eq(e.y, 960);
}
}  // namespace

bool CrackCell::beside_shown() const {
    return shown_crack(crack_right) || shown_crack(crack_up) || shown_crack(crack_left) || shown_crack(crack_down);
}

bool spread_cracks(int& shown) { return spread_cracks(board_peers().tower_crack, shown); }

bool spread_cracks(KindNumber kind, int& shown) {
    shown = 0;
    std::vector<CrackCell*> cracks, opening;
    rt().each(kind, [&](Entity& e) {
        if (auto* c = dynamic_cast<CrackCell*>(&e)) cracks.push_back(c);
    });
    for (CrackCell* c : cracks)
        if (!c->shown() && (c->beside_shown() || on_floor_edge(*c))) opening.push_back(c);
    // All of a ring opens at once: the ones collected first do not open their neighbours
    // in the same firing.
    for (CrackCell* c : opening) c->show();
    shown = static_cast<int>(opening.size());
    bool hidden = false;
    for (CrackCell* c : cracks) {
        if (c->alive()) c->event_user(0);
        // alive() is asked again, so a crack that ended in its event is not counted as still
        // hidden.
        if (c->alive() && !c->shown()) hidden = true;
    }
    return hidden && shown > 0;
}

}  // namespace pelg::board

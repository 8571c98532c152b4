/*
 * Turns the numbers of one plan row into entities. `check_plan` walks the lanes of row `progress`
 * and passes each cell other than -1 to `create_planned`, which looks the number up among the
 * registered kinds and either creates the entity or counts the number in the shared `skipped` map.
 */
#include "plans/plan_feed.hpp"

#include <cmath>
#include <iostream>
#include <map>

#include "board/board_globals.hpp"
#include "ids/plans_kinds.hpp"
#include "plans/plan_globals.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::plans {

namespace {

// The keep-free mark: a cell the plan keeps empty. It leaves nothing on the board.
class LevelPlaceholder : public Entity {
public:
    static constexpr KindNumber kind_number = kind::level_placeholder;
    static constexpr const char* kind_name = "level_placeholder";
    void on_create() override { destroy(); }
};
const bool registered = register_kind<LevelPlaceholder, Entity>();

std::map<long long, int>& skipped() {
    static std::map<long long, int> m;
    return m;
}

}  // namespace

Entity* create_planned(double kind, double x, double y) {
    // The cast below runs only for a whole number from 0 to max_kinds - 1, since converting a
    // double outside the target type's range is undefined.
    const bool whole = std::isfinite(kind) && kind >= 0 && kind < max_kinds && kind == std::floor(kind);
    const KindInfo* info = whole ? kinds().find(static_cast<KindNumber>(kind)) : nullptr;
    if (!info || !info->make) {
        // Huge and non-finite numbers are counted under -1, which keeps the casts below in range;
        // 12.5 is counted under 12.
        if (!std::isfinite(kind) || std::fabs(kind) > 1e15) kind = -1;
        int& n = skipped()[static_cast<long long>(kind)];
        if (n++ == 0) std::clog << "plan: no kind " << static_cast<long long>(kind) << " in this build, skipped\n";
        return nullptr;
    }
    return rt().create(info->number, x, y);
}

int skipped_count(double kind) {
    const auto it = skipped().find(static_cast<long long>(kind));
    return it == skipped().end() ? 0 : it->second;
}

void reset_skipped() { skipped().clear(); }

void check_plan(double new_xy) {
    BoardGlobals& g = board_globals();
    const Grid& plan = plan_globals().level_plan;
    // Tested before the cast: in a plan of 30 rows progress 29 still passes, 29.5 does not, and
    // 12.7 reads row 12.
    if (!std::isfinite(g.progress) || g.progress < 0 || g.progress > plan.width() - 1) return;
    const int row = static_cast<int>(g.progress);
    const double dir = g.world_direction;
    const bool sideways = real_eq(dir, 0) || real_eq(dir, 180);
    const bool upright = real_eq(dir, 90) || real_eq(dir, 270);
    if (!sideways && !upright) return;
    for (int lane = 0; lane < plan.height(); ++lane) {
        const Value cell = plan.get(row, lane);
        if (!cell.is_number() || real_eq(cell.number(), -1)) continue;
        // Lane 2 enters at y 448 when the scroll is sideways, and at x 320 when it is upright.
        if (sideways) create_planned(cell.number(), new_xy, 192 + 128.0 * lane);
        else create_planned(cell.number(), 64 + 128.0 * lane, new_xy);
    }
}

}  // namespace pelg::plans

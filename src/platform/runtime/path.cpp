/*
 * Stores polylines by index and finds points along them. `measure` must run after each change of
 * points, as `add` and `set` do, because `point_at` searches the running lengths it leaves. Ids
 * are indexes, so a path keeps its id until the table is cleared.
 */
#include "platform/runtime/path.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/angles.hpp"

namespace pelg {

void PathTable::measure(Entry& e) {
    auto pts = e.def.points;
    // A closed path gets its first point again at the end, so the way back counts in the length;
    // `point_at` adds the same point to keep its indexes in step.
    if (e.def.closed && !pts.empty()) pts.push_back(pts.front());
    e.cumulative.assign(pts.size(), 0.0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        e.cumulative[i] = e.cumulative[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    e.length = e.cumulative.empty() ? 0 : e.cumulative.back();
}

PathId PathTable::add(PathDef def) {
    Entry e;
    e.def = std::move(def);
    measure(e);
    paths_.push_back(std::move(e));
    return static_cast<PathId>(paths_.size()) - 1;
}

void PathTable::set(PathId id, PathDef def) {
    if (!valid(id)) return;
    paths_[id].def = std::move(def);
    measure(paths_[id]);
}

double PathTable::length(PathId id) const { return valid(id) ? paths_[id].length : 0; }

const PathDef& PathTable::def(PathId id) const {
    static const PathDef empty;
    return valid(id) ? paths_[id].def : empty;
}

PathPoint PathTable::point_at(PathId id, double position, double* direction) const {
    if (!valid(id) || paths_[id].def.points.empty()) return {};
    const Entry& e = paths_[id];
    auto pts = e.def.points;
    if (e.def.closed) pts.push_back(pts.front());
    // With a single point or no length, `direction` is left as the caller set it.
    if (pts.size() == 1 || e.length <= 0) return pts.front();
    const double want = std::clamp(position, 0.0, 1.0) * e.length;
    // Finds the segment holding the wanted length. Points (0,0), (10,0), (10,30) have running
    // lengths 0, 10, 40; position 0.5 wants 20, which picks i = 2, t = 1/3 and the point (10,10).
    auto it = std::upper_bound(e.cumulative.begin(), e.cumulative.end(), want);
    std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - e.cumulative.begin()));
    i = std::min(i, pts.size() - 1);
    // Skip zero-length segments so the direction stays meaningful.
    while (i + 1 < pts.size() && e.cumulative[i] - e.cumulative[i - 1] <= 0) ++i;
    const PathPoint& a = pts[i - 1];
    const PathPoint& b = pts[i];
    const double seg = e.cumulative[i] - e.cumulative[i - 1];
    const double t = seg > 0 ? std::clamp((want - e.cumulative[i - 1]) / seg, 0.0, 1.0) : 1.0;
    if (direction) *direction = direction_360(a.x, a.y, b.x, b.y);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

PathTable& paths() {
    static PathTable table;
    return table;
}

}  // namespace pelg

#pragma once
// Numbered polylines that entities follow, at a speed or by setting the position along
// them directly.
#include <vector>

#include "platform/runtime/entity.hpp"

namespace pelg {

struct PathPoint {
    double x = 0, y = 0;
};

struct PathDef {
    std::vector<PathPoint> points;
    bool closed = false;
};

class PathTable {
public:
    PathId add(PathDef def);
    // Replaces a path's points (a path made at run time).
    void set(PathId id, PathDef def);
    bool valid(PathId id) const { return id >= 0 && id < static_cast<int>(paths_.size()); }
    double length(PathId id) const;
    // The point at a position from 0 to 1 along the path, and the direction of travel
    // there in degrees.
    PathPoint point_at(PathId id, double position, double* direction = nullptr) const;
    const PathDef& def(PathId id) const;
    void clear() { paths_.clear(); }

private:
    struct Entry {
        PathDef def;
        std::vector<double> cumulative;  // length up to each point
        double length = 0;
    };
    static void measure(Entry& e);
    std::vector<Entry> paths_;
};

PathTable& paths();

}  // namespace pelg

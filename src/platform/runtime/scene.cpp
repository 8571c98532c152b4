#include "platform/runtime/scene.hpp"

#include <algorithm>

namespace pelg {

bool SceneTable::add(SceneDef def) {
    if (find(def.number)) return false;
    list_.push_back(std::move(def));
    return true;
}

const SceneDef* SceneTable::find(int number) const {
    for (const auto& s : list_)
        if (s.number == number) return &s;
    return nullptr;
}

std::vector<int> SceneTable::numbers() const {
    std::vector<int> out;
    for (const auto& s : list_) out.push_back(s.number);
    std::sort(out.begin(), out.end());
    return out;
}

SceneTable& scenes() {
    static SceneTable table;
    return table;
}

}  // namespace pelg

/*
 * Keeps scenes by number, each put together from one declaration and the parts added to it.
 * Declaring, adding a part and taking parts away all end by rebuilding the entry's combined scene,
 * which is what find hands out. Either side may come first: parts wait in an undeclared entry,
 * which find and numbers pass over until the declaration arrives.
 */
#include "platform/runtime/scene.hpp"

#include <algorithm>

namespace pelg {

bool SceneTable::add(SceneDef def) {
    // The number is read before def is moved from below. The entry may already hold parts; a
    // second declaration is refused and leaves the first as it was.
    Entry& e = list_[def.number];
    if (e.declared) return false;
    e.declared = true;
    e.own = std::move(def);
    assemble(e);
    return true;
}

void SceneTable::add_part(int number, ScenePart part) {
    Entry& e = list_[number];
    e.parts.push_back(std::move(part));
    std::stable_sort(e.parts.begin(), e.parts.end(), [](const ScenePart& a, const ScenePart& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.owner < b.owner;
    });
    assemble(e);
}

void SceneTable::assemble(Entry& e) {
    e.whole = e.own;
    std::vector<std::function<void()>> codes;
    if (e.own.creation_code) codes.push_back(e.own.creation_code);
    for (const ScenePart& p : e.parts) {
        e.whole.layout.insert(e.whole.layout.end(), p.layout.begin(), p.layout.end());
        if (p.creation_code) codes.push_back(p.creation_code);
    }
    if (codes.size() <= 1) {
        e.whole.creation_code = codes.empty() ? std::function<void()>{} : codes.front();
    } else {
        // The closure holds its own copy of the list, so a copied scene's code does not depend on
        // this entry.
        e.whole.creation_code = [codes] {
            for (const auto& c : codes) c();
        };
    }
}

const SceneDef* SceneTable::find(int number) const {
    auto it = list_.find(number);
    // The pointer leads into the table, and a later change to the scene rewrites what it points
    // to.
    return it != list_.end() && it->second.declared ? &it->second.whole : nullptr;
}

std::vector<int> SceneTable::numbers() const {
    std::vector<int> out;
    for (const auto& [n, e] : list_)
        if (e.declared) out.push_back(n);
    return out;
}

std::vector<int> SceneTable::undeclared_with_parts() const {
    std::vector<int> out;
    for (const auto& [n, e] : list_)
        if (!e.declared && !e.parts.empty()) out.push_back(n);
    return out;
}

bool SceneTable::has_content_besides(int number, std::string_view owner) const {
    auto it = list_.find(number);
    if (it == list_.end() || !it->second.declared) return false;
    const Entry& e = it->second;
    if (!e.own.layout.empty() || e.own.creation_code) return true;
    return std::any_of(e.parts.begin(), e.parts.end(),
                       [&](const ScenePart& p) { return p.owner != owner && (!p.layout.empty() || p.creation_code); });
}

void SceneTable::remove_parts(int number, std::string_view owner) {
    auto it = list_.find(number);
    if (it == list_.end()) return;
    Entry& e = it->second;
    // Erasing keeps the remaining parts in sorted order, so no new sort is needed.
    std::erase_if(e.parts, [&](const ScenePart& p) { return p.owner == owner; });
    assemble(e);
}

SceneTable& scenes() {
    static SceneTable table;
    return table;
}

}  // namespace pelg

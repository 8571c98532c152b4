/*
 * Stores picture records in a list whose index is the id, with a map from name to id beside it.
 * The two grow and are cleared together.
 */
#include "platform/runtime/sprites.hpp"

namespace pelg {

SpriteId SpriteTable::add(SpriteInfo info) {
    auto it = by_name_.find(info.name);
    if (it != by_name_.end()) {
        // Replacing in place keeps the id, so ids handed out for a placeholder stay good when the
        // art arrives.
        list_[it->second] = std::move(info);
        return it->second;
    }
    SpriteId id = static_cast<SpriteId>(list_.size());
    // The name is copied into the map before info is moved from.
    by_name_.emplace(info.name, id);
    list_.push_back(std::move(info));
    return id;
}

SpriteId SpriteTable::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? no_sprite : it->second;
}

SpriteId SpriteTable::get(std::string_view name, int width, int height, int frames) {
    SpriteId id = find(name);
    if (id != no_sprite) return id;
    SpriteInfo info;
    info.name = std::string(name);
    info.width = width;
    info.height = height;
    info.frames = frames < 1 ? 1 : frames;
    info.box_right = width;
    info.box_bottom = height;
    info.placeholder = true;
    return add(std::move(info));
}

const SpriteInfo& SpriteTable::info(SpriteId id) const {
    // Unknown ids get this empty record, with one frame and not zero.
    static const SpriteInfo none{"", 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, true};
    return valid(id) ? list_[id] : none;
}

void SpriteTable::clear() {
    list_.clear();
    by_name_.clear();
}

SpriteTable& sprites() {
    static SpriteTable table;
    return table;
}

}  // namespace pelg

#include "foes/enemy_kinds.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "foes/enemy_stats.hpp"
#include "foes/foe_kind.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::foes {

namespace {

// Every world's looks, in number order; filled while the worlds register their foes.
std::vector<FoeLook>& table() {
    static std::vector<FoeLook> looks;
    return looks;
}

// The look for a number no world gives: the slime's picture under no kind's name.
constexpr FoeLook stand_in = {kind::enemy_slime, "enemy_slime", "spr_enemy_slime"};

}  // namespace

bool add_foe_looks(std::span<const FoeLook> looks) {
    std::vector<FoeLook>& all = table();
    for (const FoeLook& l : looks)
        if (std::any_of(all.begin(), all.end(), [&](const FoeLook& have) { return have.number == l.number; }))
            return false;
    all.insert(all.end(), looks.begin(), looks.end());
    std::stable_sort(all.begin(), all.end(), [](const FoeLook& a, const FoeLook& b) { return a.number < b.number; });
    return true;
}

void wear_look(Enemy& e, const FoeLook& look) {
    const bool dark_picture =
        worldmap_globals().newgameplus == 1 && has_dark_row(look.number) && e.sprite_index != no_sprite;
    if (!dark_picture) e.sprite_index = sprites().get(look.picture, foe_w, foe_h, foe_frames);
    // A midboss's dark row names its base creature's dark twin; a midboss drawn as its own
    // creature wears its own dark twin instead.
    else if (is_midboss(look.number))
        e.sprite_index = sprites().get("spr_dark_" + std::string(look.picture).substr(4), foe_w, foe_h, foe_frames);
    e.shadow_y = look.shadow_y;
    e.height = look.height;
    e.image_speed = look.image_speed;
}

std::span<const FoeLook> foe_looks() { return table(); }

const FoeLook& foe_look(KindNumber n) {
    for (const FoeLook& l : table())
        if (l.number == n) return l;
    for (const FoeLook& l : table())
        if (l.number == kind::enemy_slime) return l;
    return stand_in;
}

}  // namespace pelg::foes

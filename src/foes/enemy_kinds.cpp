#include "foes/enemy_kinds.hpp"

#include <utility>

#include "foes/enemy_stats.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::foes {

namespace {

// The size of a foe picture in art pixels: frames 0 and 1 its idle loop, 2 to 4 its blow.
constexpr int foe_w = 32, foe_h = 32, foe_frames = 5;

constexpr FoeLook looks[] = {
    {91, "enemy_slime", "spr_enemy_slime"},
    {92, "enemy_rabbit", "spr_enemy_rabbit"},
    {93, "enemy_bee", "spr_enemy_bee", 16},
    {94, "midboss_slime", "spr_enemy_slime"},
    {109, "enemy_fungus", "spr_enemy_fungus", 8},
    {110, "enemy_snake", "spr_enemy_snake"},
    {111, "enemy_wolf", "spr_enemy_wolf"},
    {112, "enemy_bear", "spr_enemy_bear", 48},
    {113, "midboss_wolf", "spr_enemy_wolf", 16},
    {121, "enemy_bat", "spr_enemy_bat", 0, 32, 0.2},
    {122, "enemy_dwarf", "spr_enemy_dwarf"},
    {123, "enemy_crystal_eater", "spr_enemy_crystal_eater"},
    {124, "enemy_spider", "spr_enemy_spider"},
    {125, "midboss_spider", "spr_enemy_spider"},
    {133, "enemy_toad", "spr_enemy_toad"},
    {134, "enemy_will_o_wisp", "spr_enemy_will_o_wisp"},
    {136, "enemy_moonlight_flower", "spr_enemy_moonlight_flower"},
    {137, "enemy_thorny_vine", "spr_enemy_thorny_vine"},
    {139, "enemy_shadow", "spr_enemy_shadow"},
    {140, "midboss_toad", "spr_enemy_toad"},
    {149, "enemy_horde_imp", "spr_enemy_horde_imp"},
    {150, "enemy_horde_imp_e", "spr_enemy_horde_imp"},
    {152, "enemy_fire_demon", "spr_enemy_fire_demon"},
    {153, "enemy_hellhound", "spr_enemy_hellhound"},
    {154, "midboss_fire_demon", "spr_enemy_fire_demon"},
    {169, "enemy_zombie", "spr_enemy_zombie"},
    {170, "enemy_vampire", "spr_enemy_vampire"},
    {174, "enemy_vampire_bat", "spr_enemy_vampire_bat"},
    {175, "enemy_ghost", "spr_enemy_ghost"},
    {177, "midboss_vampire", "spr_enemy_vampire"},
    {188, "enemy_siren", "spr_enemy_siren"},
    {190, "enemy_lizard", "spr_enemy_lizard"},
    {191, "enemy_mimic", "spr_enemy_mimic"},
    {192, "enemy_swamp_creature", "spr_enemy_swamp_creature"},
    {193, "midboss_siren", "spr_enemy_siren"},
    {202, "enemy_clam", "spr_enemy_clam"},
    {203, "enemy_shark", "spr_enemy_shark"},
    {204, "enemy_pirate_ship", "spr_enemy_pirate_ship"},
    {205, "enemy_squid", "spr_enemy_squid"},
    {206, "enemy_squid_e", "spr_enemy_squid"},
    {207, "midboss_clam", "spr_enemy_clam"},
    {219, "sea_boss_tentacle", "spr_sea_boss_tentacle"},
    {222, "enemy_mirage", "spr_enemy_mirage"},
    {223, "enemy_scorpion", "spr_enemy_scorpion"},
    {224, "enemy_armadillo", "spr_enemy_armadillo"},
    {225, "enemy_sandworm", "spr_enemy_sandworm"},
    {227, "midboss_scorpion", "spr_enemy_scorpion"},
    {239, "enemy_snowman", "spr_enemy_snowman"},
    {240, "enemy_frozen_flame", "spr_enemy_frozen_flame"},
    {241, "enemy_cloud", "spr_enemy_cloud"},
    {242, "enemy_yeti", "spr_enemy_yeti"},
    {243, "midboss_frozen_flame", "spr_enemy_frozen_flame"},
    {254, "enemy_skeleton", "spr_enemy_skeleton"},
    {255, "enemy_manticore", "spr_enemy_manticore"},
    {256, "enemy_statue", "spr_enemy_statue"},
    {257, "enemy_minotaur", "spr_enemy_minotaur"},
    {258, "midboss_statue", "spr_enemy_statue"},
    {280, "enemy_winged_knight", "spr_enemy_winged_knight"},
    {283, "enemy_angel_eye", "spr_enemy_angel_eye"},
    {284, "enemy_demon_eye", "spr_enemy_demon_eye"},
    {286, "enemy_horde_hand", "spr_enemy_horde_hand"},
    {287, "midboss_winged_knight", "spr_enemy_winged_knight"},
    {342, "enemy_horde_demon", "spr_enemy_horde_demon"},
    {346, "enemy_horde_devil", "spr_enemy_horde_devil"},
    {469, "challenge_vampire", "spr_enemy_vampire"},
};

constexpr const FoeLook& look_of(KindNumber n) {
    for (const FoeLook& l : looks)
        if (l.number == n) return l;
    return looks[0];
}

constexpr bool midboss(KindNumber n) {
    for (KindNumber m : midboss_numbers)
        if (m == n) return true;
    return false;
}

// One foe kind of the table: the parent's create, then its looks. In new game plus the
// dark row has given its dark picture already, which it keeps.
template <KindNumber N>
class Foe : public std::conditional_t<midboss(N), Midboss, Enemy> {
public:
    static constexpr KindNumber kind_number = N;
    static constexpr const char* kind_name = look_of(N).name;
    void on_create() override {
        std::conditional_t<midboss(N), Midboss, Enemy>::on_create();
        wear_look(*this, look_of(N));
    }
};

// The foes with a behaviour of their own register their classes in their worlds' folders.
constexpr bool own_class(KindNumber n) {
    for (KindNumber k : own_class_numbers)
        if (k == n) return true;
    return n == Zombie::kind_number;
}

template <std::size_t... I>
bool register_all(std::index_sequence<I...>) {
    bool ok = true;
    ((ok = (own_class(looks[I].number) || register_kind<Foe<looks[I].number>, Enemy>()) && ok), ...);
    return ok;
}

const bool registered = [] {
    bool ok = register_all(std::make_index_sequence<std::size(looks)>{});
    return register_kind<Zombie, Enemy>() && ok;
}();

}  // namespace

void wear_look(Enemy& e, const FoeLook& look) {
    const bool dark_picture =
        worldmap_globals().newgameplus == 1 && has_dark_row(look.number) && e.sprite_index != no_sprite;
    if (!dark_picture) e.sprite_index = sprites().get(look.picture, foe_w, foe_h, foe_frames);
    e.shadow_y = look.shadow_y;
    e.height = look.height;
    e.image_speed = look.image_speed;
}

std::span<const FoeLook> foe_looks() { return looks; }

const FoeLook& foe_look(KindNumber n) { return look_of(n); }

void Zombie::on_create() {
    Enemy::on_create();
    wear_look(*this, look_of(kind_number));
    const bool sick = rng().real() < 0.5;
    sprite_index =
        sprites().get(sick ? "spr_enemy_zombie_sick" : std::string(spr_enemy_zombie), foe_w, foe_h, foe_frames);
    if (worldmap_globals().newgameplus == 1) set_dark_enemy_stats(*this, kind_number);
    else set_enemy_stats(*this, kind_number);
    lost_energy = energy;
}

}  // namespace pelg::foes

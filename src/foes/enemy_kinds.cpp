#include "foes/enemy_kinds.hpp"

#include <utility>

#include "foes/enemy_stats.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprites.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::foes {

namespace {

// The size of a foe picture in art pixels: frames 0 and 1 its idle loop, 2 to 4 its blow.
constexpr int foe_w = 32, foe_h = 32, foe_frames = 5;

constexpr FoeLook looks[] = {
    {kind::enemy_slime, "enemy_slime", "spr_enemy_slime"},
    {kind::enemy_rabbit, "enemy_rabbit", "spr_enemy_rabbit"},
    {kind::enemy_bee, "enemy_bee", "spr_enemy_bee", 16},
    {kind::midboss_slime, "midboss_slime", "spr_enemy_slime"},
    {kind::enemy_fungus, "enemy_fungus", "spr_enemy_fungus", 8},
    {kind::enemy_snake, "enemy_snake", "spr_enemy_snake"},
    {kind::enemy_wolf, "enemy_wolf", "spr_enemy_wolf"},
    {kind::enemy_bear, "enemy_bear", "spr_enemy_bear", 48},
    {kind::midboss_wolf, "midboss_wolf", "spr_enemy_wolf", 16},
    {kind::enemy_bat, "enemy_bat", "spr_enemy_bat", 0, 32, 0.2},
    {kind::enemy_dwarf, "enemy_dwarf", "spr_enemy_dwarf"},
    {kind::enemy_crystal_eater, "enemy_crystal_eater", "spr_enemy_crystal_eater"},
    {kind::enemy_spider, "enemy_spider", "spr_enemy_spider"},
    {kind::midboss_spider, "midboss_spider", "spr_enemy_spider"},
    {kind::enemy_toad, "enemy_toad", "spr_enemy_toad"},
    {kind::enemy_will_o_wisp, "enemy_will_o_wisp", "spr_enemy_will_o_wisp"},
    {kind::enemy_moonlight_flower, "enemy_moonlight_flower", "spr_enemy_moonlight_flower"},
    {kind::enemy_thorny_vine, "enemy_thorny_vine", "spr_enemy_thorny_vine"},
    {kind::enemy_shadow, "enemy_shadow", "spr_enemy_shadow"},
    {kind::midboss_toad, "midboss_toad", "spr_enemy_toad"},
    {kind::enemy_horde_imp, "enemy_horde_imp", "spr_enemy_horde_imp"},
    {kind::enemy_horde_imp_e, "enemy_horde_imp_e", "spr_enemy_horde_imp"},
    {kind::enemy_fire_demon, "enemy_fire_demon", "spr_enemy_fire_demon"},
    {kind::enemy_hellhound, "enemy_hellhound", "spr_enemy_hellhound"},
    {kind::midboss_fire_demon, "midboss_fire_demon", "spr_enemy_fire_demon"},
    {kind::enemy_zombie, "enemy_zombie", "spr_enemy_zombie"},
    {kind::enemy_vampire, "enemy_vampire", "spr_enemy_vampire"},
    {kind::enemy_vampire_bat, "enemy_vampire_bat", "spr_enemy_vampire_bat"},
    {kind::enemy_ghost, "enemy_ghost", "spr_enemy_ghost"},
    {kind::midboss_vampire, "midboss_vampire", "spr_enemy_vampire"},
    {kind::enemy_siren, "enemy_siren", "spr_enemy_siren"},
    {kind::enemy_lizard, "enemy_lizard", "spr_enemy_lizard"},
    {kind::enemy_mimic, "enemy_mimic", "spr_enemy_mimic"},
    {kind::enemy_swamp_creature, "enemy_swamp_creature", "spr_enemy_swamp_creature"},
    {kind::midboss_siren, "midboss_siren", "spr_enemy_siren"},
    {kind::enemy_clam, "enemy_clam", "spr_enemy_clam"},
    {kind::enemy_shark, "enemy_shark", "spr_enemy_shark"},
    {kind::enemy_pirate_ship, "enemy_pirate_ship", "spr_enemy_pirate_ship"},
    {kind::enemy_squid, "enemy_squid", "spr_enemy_squid"},
    {kind::enemy_squid_e, "enemy_squid_e", "spr_enemy_squid"},
    {kind::midboss_clam, "midboss_clam", "spr_enemy_clam"},
    {kind::sea_boss_tentacle, "sea_boss_tentacle", "spr_sea_boss_tentacle"},
    {kind::enemy_mirage, "enemy_mirage", "spr_enemy_mirage"},
    {kind::enemy_scorpion, "enemy_scorpion", "spr_enemy_scorpion"},
    {kind::enemy_armadillo, "enemy_armadillo", "spr_enemy_armadillo"},
    {kind::enemy_sandworm, "enemy_sandworm", "spr_enemy_sandworm"},
    {kind::midboss_scorpion, "midboss_scorpion", "spr_enemy_scorpion"},
    {kind::enemy_snowman, "enemy_snowman", "spr_enemy_snowman"},
    {kind::enemy_frozen_flame, "enemy_frozen_flame", "spr_enemy_frozen_flame"},
    {kind::enemy_cloud, "enemy_cloud", "spr_enemy_cloud"},
    {kind::enemy_yeti, "enemy_yeti", "spr_enemy_yeti"},
    {kind::midboss_frozen_flame, "midboss_frozen_flame", "spr_enemy_frozen_flame"},
    {kind::enemy_skeleton, "enemy_skeleton", "spr_enemy_skeleton"},
    {kind::enemy_manticore, "enemy_manticore", "spr_enemy_manticore"},
    {kind::enemy_statue, "enemy_statue", "spr_enemy_statue"},
    {kind::enemy_minotaur, "enemy_minotaur", "spr_enemy_minotaur"},
    {kind::midboss_statue, "midboss_statue", "spr_enemy_statue"},
    {kind::enemy_winged_knight, "enemy_winged_knight", "spr_enemy_winged_knight"},
    {kind::enemy_angel_eye, "enemy_angel_eye", "spr_enemy_angel_eye"},
    {kind::enemy_demon_eye, "enemy_demon_eye", "spr_enemy_demon_eye"},
    {kind::enemy_horde_hand, "enemy_horde_hand", "spr_enemy_horde_hand"},
    {kind::midboss_winged_knight, "midboss_winged_knight", "spr_enemy_winged_knight"},
    {kind::enemy_horde_demon, "enemy_horde_demon", "spr_enemy_horde_demon"},
    {kind::enemy_horde_devil, "enemy_horde_devil", "spr_enemy_horde_devil"},
    {kind::challenge_vampire, "challenge_vampire", "spr_enemy_vampire"},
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

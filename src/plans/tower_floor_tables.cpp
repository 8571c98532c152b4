// The tower's fourteen hand-made floors and their light grids, as the floor build lays
// them before its random turn and mirror.
#include <array>
#include <string_view>

#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/tower_floors.hpp"

namespace pelg::plans {

namespace {

// One floor drawn as text: one string per row from the top (y 320 to 960), one letter per
// column from the left (x 64 to 704).
//
//   -  nothing                 D  the stairs down         U  the exit, open
//   C  the exit, caged         H  a Horde hand            E  a demon eye
//   W  a winged knight         M  the winged knight midboss
//   T  a chest                 S  the tower's crystal shard
//   B  a button                X  a crack                 R  a mirror
//   G  a tesla coil            O  a tesla ball            P  spikes
using FloorRows = std::array<std::string_view, tower_side>;

constexpr FloorRows floors[tower_floor_count] = {
    {"------", "-H-U--", "----H-", "------", "-D----", "------"},  // 1
    {"------", "-CHPB-", "----P-", "------", "-D--H-", "------"},  // 2
    {"----T-", "--C---", "-D---H", "--H---", "-T--H-", "------"},  // 3
    {"PPPPPP", "PH--TP", "P--D-P", "P-U--P", "PH--TP", "PPPPPP"},  // 4
    {"---X--", "-BT-D-", "XX----", "--R-H-", "-C--B-", "------"},  // 5, a checkpoint
    {"--X---", "-E--C-", "--E---", "D--E--", "----E-", "---X--"},  // 6
    {"-X-X-D", "------", "XEXX-X", "---X-E", "-U-XX-", "TXETXT"},  // 7
    {"BX---T", "--RHC-", "D-----", "--XPXX", "XXX---", "TPW--B"},  // 8
    {"BX-W-B", "-R--R-", "--D--X", "X--C--", "-R--R-", "B-XT-B"},  // 9
    {"--X-HC", "-G--HH", "---P--", "----XX", "-D--O-", "------"},  // 10, a checkpoint
    {"G---EO", "-----E", "---D--", "--C---", "E-----", "OE---G"},  // 11
    {"C-G-OT", "------", "-WXX--", "XXX-H-", "-O---X", "---D--"},  // 12
    {"T-PP-T", "-H--W-", "P--D-P", "P-U--P", "-W--H-", "T-PP-T"},  // 13
    {"SXT---", "PXX-D-", "------", "XXX-XX", "P-M---", "C-X--T"},  // 14, the last
};

// The light grids (# light) of the floors that have light tiles.
constexpr FloorRows eyes_light = {"------", "-#-#--", "--#-#-", "-#-#--", "--#-#-", "------"};
constexpr FloorRows checker_light = {"#-#-#-", "-#-#-#", "#-#-#-", "-#-#-#", "#-#-#-", "-#-#-#"};
constexpr FloorRows knights_light = {"-#--#-", "#-##-#", "-#--#-", "-#--#-", "#-##-#", "-#--#-"};
constexpr FloorRows last_light = {"--####", "----##", "-----#", "-----#", "----##", "--####"};

int plan_number(char letter) {
    switch (letter) {
    case 'D':
        return plan_stairs_down;
    case 'U':
        return plan_stairs_open;
    case 'C':
        return plan_stairs_caged;
    case 'H':
        return kind::enemy_horde_hand;
    case 'E':
        return kind::enemy_demon_eye;
    case 'W':
        return kind::enemy_winged_knight;
    case 'M':
        return kind::midboss_winged_knight;
    case 'T':
        return kind::chest;
    case 'S':
        return kind::erinnerung_shard;
    case 'B':
        return kind::tower_button;
    case 'X':
        return kind::tower_crack;
    case 'R':
        return kind::tower_mirror;
    case 'G':
        return kind::tower_tesla_coil;
    case 'O':
        return kind::tower_tesla_ball;
    case 'P':
        return kind::tower_spikes;
    default:
        return -1;
    }
}

TowerGrid filled(int value) {
    TowerGrid g;
    for (auto& column : g) column.fill(value);
    return g;
}

TowerGrid read_rows(const FloorRows& rows, bool light) {
    TowerGrid g = filled(light ? 0 : -1);
    for (int j = 0; j < tower_side; ++j)
        for (int i = 0; i < tower_side; ++i) {
            const char c = rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = light ? (c == '#' ? 1 : 0) : plan_number(c);
        }
    return g;
}

}  // namespace

TowerGrid tower_floor_plan(int index) {
    if (index < 0 || index >= tower_floor_count) return filled(-1);
    return read_rows(floors[index], false);
}

TowerGrid tower_floor_light(int index) {
    switch (index) {
    case 5:
    case 10:
        return read_rows(eyes_light, true);
    case 6:
        return read_rows(checker_light, true);
    case 12:
        return read_rows(knights_light, true);
    case 13:
        return read_rows(last_light, true);
    default:
        return filled(0);
    }
}

}  // namespace pelg::plans

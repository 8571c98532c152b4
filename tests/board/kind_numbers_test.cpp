// The kind numbers the tables of the board, the tutorial and the start boards name are the
// numbers of the kinds they mean, for every such kind this build has.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "board/board_peers.hpp"
#include "frame/message_box.hpp"
#include "ids/hero_kinds.hpp"
#include "levelflow/tutorial_pacing.hpp"
#include "plans/fixed_layouts.hpp"
#include "plans/start_board.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::board::test {
namespace {

struct Named {
    const char* table;
    // May be no_kind, the mark of a number left unset; such a row is skipped and not counted as
    // checked.
    KindNumber number;
    std::string_view name;
};

// Reads the tables anew on each call and copies their numbers out. A field is covered only while
// it has a row here, so a kind added to a table needs one too. The same kind may stand under
// several tables, as "player" does, since each table holds its own copy of the number.
std::vector<Named> named_kinds() {
    const board::BoardPeers& b = board::board_peers();
    const levelflow::LessonKinds& l = levelflow::lesson_kinds();
    return {
        {"board", b.enemy, "enemy"},
        {"board", b.boss, "boss"},
        {"board", b.hero, "player"},
        {"board", b.ghost, "player_ghost"},
        {"board", b.challenge_hero, "challenge_player"},
        {"board", b.river, "tile_river"},
        {"board", b.bridge, "tile_bridge"},
        {"board", b.whirlpool, "sea_vortex"},
        {"board", b.ice_block, "snowfield_block"},
        {"board", b.ice_sheet, "snowfield_sea"},
        {"board", b.campfire, "snowfield_fire"},
        {"board", b.stairs_down, "tower_stairs_down"},
        {"board", b.stairs_up, "tower_stairs_up"},
        {"board", b.ice_lake, "challenge_lake"},
        {"board", b.level_controller, "controller"},
        {"board", b.tower_crack, "tower_crack"},
        {"lessons", l.chest, "chest"},
        {"lessons", l.chest_dark_locked, "chest_dark_locked"},
        {"lessons", l.chest_dark, "chest_dark"},
        {"lessons", l.enemy, "enemy"},
        {"lessons", l.block_stone, "block_stone"},
        {"lessons", l.block_bush, "block_bush"},
        {"lessons", l.block_water, "block_water"},
        {"start board", plans::start_board_peers().hero, "player"},
        {"start board", plans::start_board_peers().horde, "evil_horde"},
        {"tutorial", plans::tutorial_peers().hero, "player"},
        {"tutorial", plans::tutorial_peers().king, "father_tutorial"},
        {"tutorial", plans::tutorial_peers().block, "tutorial_block_tile"},
        {"widgets", kind::player, "player"},
    };
}

TEST(KindNumbers, EveryNumberInThePeerAndLessonTablesIsTheNumberOfTheKindItMeans) {
    int checked = 0;
    for (const Named& n : named_kinds()) {
        SCOPED_TRACE(testing::Message() << n.table << ": " << n.name);
        // A number left unset finds its kind by name, which cannot disagree.
        if (n.number == no_kind) continue;
        // A name this build does not register gives null here and is passed over without counting.
        if (const KindInfo* by_name = kinds().find(n.name)) {
            // EXPECT rather than ASSERT, so one wrong number does not hide the rows after it.
            EXPECT_EQ(by_name->number, n.number);
            ++checked;
        }
        // Nor may another kind sit on the number.
        if (const KindInfo* by_number = kinds().find(n.number)) {
            // This is the check that still works when the name is not registered: a number that
            // then belongs to some other kind fails here alone.
            EXPECT_EQ(by_number->name, n.name);
        }
    }
    // Since absent kinds are skipped, a build where every lookup came back empty would otherwise
    // pass without comparing anything.
    EXPECT_GE(checked, 3) << "the hero, the controller and the enemy parent at least exist";
}

}  // namespace
}  // namespace pelg::board::test

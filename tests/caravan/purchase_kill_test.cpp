// A paid pack and a kill of the game at any write after the pack's tap: over the restarts that
// follow, the pack is credited to the slot exactly once and its unit consumed. The game that is
// killed is a process of its own (this test program started again on one case), with the desktop
// store keeping its units in the data folder as a phone's store would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/caravan_globals.hpp"
#include "caravan/purchases.hpp"
#include "state/frame_globals.hpp"
#include "frame/save_file.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/services.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/containers.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/temp_folder.hpp"
#include "support/harness.hpp"

namespace pelg::caravan::test {
namespace {

namespace fs = std::filesystem;

Options android_in(const fs::path& dir) {
    Options o;
    o.data_dir = dir;
    o.os = "android";
    return o;
}

// Plays slot 1 on the world map.
bool play_slot_one(pelg::test::Game& game) {
    if (load(1)) frame_globals().savefile = 1;
    frame_globals().savefile = 1;
    return game.goto_from_menu(scene::world_map);
}

double stored_deposit(const fs::path& dir) {
    auto bytes = read_whole_file(dir / "Pelgarune.ini");
    if (!bytes) return -1;
    auto data = Map::read(IniDocument::parse(*bytes).read_string("Save01", "playerdata", ""));
    if (!data) return -1;
    const Value* d = data->find(Value("DEPOSIT"));
    return d && d->is_number() ? d->number() : -1;
}

// The game that is killed: it plays slot 1 with 100 jewels in the bank, taps the 9999 pack and
// dies at the write it is told (a step of a write and which write of that step).
TEST(PurchaseKills, KilledChild) {
    const char* dir = std::getenv("PELG_KILL_DIR");
    const char* at = std::getenv("PELG_KILL_AT");
    if (!dir || !at) GTEST_SKIP() << "run by APackIsCreditedOnceWhereverAKillFalls";
    pelg::test::Game game(android_in(dir));
    caravan_globals().deposit = 100;
    ASSERT_TRUE(play_slot_one(game));
    game.step(5);
    const std::string step = std::string(at).substr(0, std::string(at).find(':'));
    const int nth = std::atoi(std::string(at).substr(std::string(at).find(':') + 1).c_str());
    // The store has the unit once the purchase is asked (its own write is the store's, not the
    // game's); the kills fall in the game's writes after it.
    ASSERT_TRUE(purchases().buy(3));
    int seen = 0;
    write_fault_for_tests() = [step, nth, &seen](std::string_view s) {
        if (s == step && ++seen == nth) ::raise(SIGKILL);
        return 0;
    };
    game.step(120);
    write_fault_for_tests() = nullptr;
}

TEST(PurchaseKills, APackIsCreditedOnceWhereverAKillFalls) {
    if (std::getenv("PELG_KILL_DIR")) GTEST_SKIP();
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    int killed = 0;
    for (const char* step : {"open", "sync", "backup", "rename"}) {
        for (int nth = 1; nth <= 4; ++nth) {
            const std::string at = std::string(step) + ":" + std::to_string(nth);
            SCOPED_TRACE(at);
            pelg::test::TempDir dir;
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::setenv("PELG_KILL_DIR", dir.path().c_str(), 1);
                ::setenv("PELG_KILL_AT", at.c_str(), 1);
                ::execl(self, self, "--gtest_filter=PurchaseKills.KilledChild", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
            else ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed before the kill";
            // Two starts after the kill: the first settles what the kill left, the second finds
            // nothing more to do.
            for (int start = 0; start < 2; ++start) {
                pelg::test::Game game(android_in(dir.path()));
                ASSERT_TRUE(play_slot_one(game));
                game.step(30);
                EXPECT_EQ(caravan_globals().deposit, 100 + 9999) << "start " << start;
                EXPECT_TRUE(platform_services().store->owned_units().empty()) << "start " << start;
                game.step(5);
            }
            EXPECT_EQ(stored_deposit(dir.path()), 100 + 9999);
        }
    }
    EXPECT_GE(killed, 7) << "the kills fell within the writes";
}

}  // namespace
}  // namespace pelg::caravan::test

#include "challenges/jewel_run/jewel_run.hpp"

#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::challenges {

namespace {

// The meadow's sixteen fixed pieces lie in columns 1 to 4 and rows 3 to 6, in the order
// the scene places them (row by row): an outer loop round an inner one. The tiles round
// them roll random pieces, for the swaps that join the loops; the top row, under the
// banner, is plain ground.
const BoardLayout board_layout{{
                                   "######",
                                   "??????",
                                   "??????",
                                   "?r--7?",
                                   "?|r7|?",
                                   "?|LJ|?",
                                   "?L--J?",
                                   "??????",
                               },
                               1,
                               3};

const bool registered = [] {
    bool ok = register_challenge<JewelRun>();
    add_challenge_scene(scene::challenge01, board_layout, JewelRun::kind_number);
    return ok;
}();

}  // namespace

const ChallengeRules& jewel_run_rules() {
    static const ChallengeRules r{.number = 1,
                                  .scene = scene::challenge01,
                                  .title_key = "WM_challenge01",
                                  .description_key = "CH_challenge01desc",
                                  .sheet = 61,
                                  .limit_seconds = {40, 35, 30, 25},
                                  .hero_speed = 4,
                                  .swap_cursor = true,
                                  .spawner = true,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

JewelRun::JewelRun() { rules = &jewel_run_rules(); }

void JewelRun::drop_place(double& x, double& y) {
    const double a = rng().whole(0, 3), b = rng().whole(0, 3);
    const double u = rng().whole(-32, 32), v = rng().whole(-32, 32);
    x = 192 + 128 * a + u;
    y = 448 + 128 * b + v;
}

void JewelRun::spawn() {
    double x = 0, y = 0;
    drop_place(x, y);
    rt().create<ChallengeDropJewel>(x, y);
}

void JewelRun::removals() { remove_all(ChallengeDropJewel::kind_number); }

}  // namespace pelg::challenges

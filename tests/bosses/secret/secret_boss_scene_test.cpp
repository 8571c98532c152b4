// The secret boss's fight from the command line: the README's script, read from the README
// itself, fought to the boss's defeat, the flash, the shiny armor and the level end; and
// scene 33 run for 2,000 frames without a kind the build lacks.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/runtime/options.hpp"
#include "support/temp_dir.hpp"
#include "support/script_runs.hpp"

namespace pelg::bosses::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using pelg::test::first_line_with;
using pelg::test::ScriptRun;

// A run that traces the boss's state and energy, the armour it leaves and the level end.
ScriptRun run(const pelg::test::TempDir& dir, const std::string& script, long long frames) {
    Options o;
    o.no_draw = true;
    o.seed = 5;
    o.frames = frames;
    o.trace_kinds = {"secret_boss", "shiny_armor", "level_end", "boss_flash"};
    o.trace_fields = {TraceField{"secret_boss", {"state", "energy"}}};
    o.trace_globals = {"control", "secret_boss"};
    return pelg::test::run_script(dir, script, std::move(o));
}

TEST(SecretBossScene, TheReadmeScriptFightsTheBossToItsDefeatTheArmorAndTheLevelEnd) {
    const std::string script = pelg::test::readme_script("The secret boss from a script", true);
    ASSERT_THAT(script, HasSubstr("goto 33"));
    ASSERT_THAT(script, HasSubstr("key Space"));
    pelg::test::TempDir dir;
    const ScriptRun r = run(dir, script, 1200);
    ASSERT_EQ(r.code, 0) << r.said;
    ASSERT_EQ(r.trace.size(), 1200u);
    const int bomb = first_line_with(r.trace, R"("energy":1950)");
    const int beaten = first_line_with(r.trace, R"("energy":-)");
    const int flash = first_line_with(r.trace, R"("boss_flash":1)");
    const int armor = first_line_with(r.trace, R"("shiny_armor":1)");
    const int end = first_line_with(r.trace, R"("level_end":1)");
    ASSERT_GE(bomb, 0) << "the bomb beside it blasts it";
    ASSERT_GT(beaten, bomb);
    EXPECT_THAT(r.trace[static_cast<std::size_t>(beaten) + 1], HasSubstr(R"("control":0)"));
    EXPECT_EQ(flash - beaten, 152);
    EXPECT_EQ(armor - beaten, 182);
    EXPECT_THAT(r.trace[static_cast<std::size_t>(armor)], HasSubstr(R"("secret_boss":2)"));
    EXPECT_THAT(r.trace[static_cast<std::size_t>(armor)], HasSubstr(R"("secret_boss":0)")) << "the boss is gone";
    EXPECT_GT(end, armor) << "the armor, put on, ends the level";
}

TEST(SecretBossScene, TheLakeRunsTwoThousandFramesWithEveryKindItNames) {
    pelg::test::TempDir dir;
    const ScriptRun r = run(dir, "60 goto 33\n61 wait-scene 33\n110 tap 384 700\n125 tap 384 700\n", 2000);
    ASSERT_EQ(r.code, 0) << r.said;
    EXPECT_THAT(r.said, Not(HasSubstr("no kind")));
    EXPECT_NE(first_line_with(r.trace, R"("scene":33)"), -1);
}

}  // namespace
}  // namespace pelg::bosses::test

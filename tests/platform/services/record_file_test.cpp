/*
 * Round-trips a record of sections, keys and whole numbers through its text form and compares the
 * full nested map, so a lost entry and an invented one both fail. Hand-written damaged text pins
 * which lines the parser drops, and names holding syntax characters pin what the writer leaves
 * out. The last test covers the size-limited file read, which gives no result rather than a
 * shortened one.
 */
#include "platform/services/record_file.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "frame_clock.hpp"

namespace pelg::services::test {
namespace {

using testing::ScratchFolder;

TEST(RecordFile, TextRoundTripKeepsEverySectionAndValue) {
    RecordFile f;
    f.sections["achievements"]["ACH_FOREST_BOSS"] = 100;
    f.sections["achievements"]["ACH_CAVE_BOSS"] = 40;
    f.sections["leaderboards"]["AM_leaderboard"] = -7;
    // The largest long long: a detour through double or a narrower type would change it.
    f.sections["leaderboards"]["big"] = 9223372036854775807LL;
    EXPECT_EQ(RecordFile::parse(f.to_text()).sections, f.sections);
}

TEST(RecordFile, DamagedLinesAreSkippedAndTheRestIsKept) {
    // A broken header also closes the section before it, so ACH_UNDER_BROKEN must not land in
    // achievements.
    const char* text =
        "; a comment\n"
        "ACH_BEFORE_ANY_SECTION=5\n"
        "[achievements]\r\n"
        "ACH_GOOD=100\r\n"
        "ACH_NOT_A_NUMBER=abc\n"
        "ACH_TRAILING=12x\n"
        "no equals sign\n"
        "bad key!=3\n"
        "  ACH_SPACED  =  7  \n"
        "[broken section\n"
        "ACH_UNDER_BROKEN=1\n"
        "[leaderboards]\n"
        "AM_leaderboard=99999999999999999999999\n"  // out of range
        "AM_ok=42";                                 // no final line break
    auto f = RecordFile::parse(text);
    std::map<std::string, std::map<std::string, long long>> want{
        {"achievements", {{"ACH_GOOD", 100}, {"ACH_SPACED", 7}}},
        {"leaderboards", {{"AM_ok", 42}}},
    };
    EXPECT_EQ(f.sections, want);
}

TEST(RecordFile, NamesThatWouldBreakTheTextAreNeverWritten) {
    RecordFile f;
    f.sections["achievements"]["ACH_OK"] = 1;
    // Written raw, this key would read back as a leaderboards section with a score of 1.
    f.sections["achievements"]["evil\n[leaderboards]\nAM_leaderboard"] = 1;
    f.sections["achievements"]["a=b"] = 2;
    f.sections["bad]section"]["x"] = 3;
    auto back = RecordFile::parse(f.to_text());
    std::map<std::string, std::map<std::string, long long>> want{{"achievements", {{"ACH_OK", 1}}}};
    EXPECT_EQ(back.sections, want);
}

TEST(ReadSmallFile, RefusesWhatIsNotAPlainFileOrIsTooBig) {
    ScratchFolder dir;
    std::ofstream(dir.path() / "f") << "12345";
    // The limit is inclusive: five bytes pass at 5 and fail at 4.
    EXPECT_EQ(read_small_file(dir.path() / "f", 5), "12345");
    EXPECT_FALSE(read_small_file(dir.path() / "f", 4));
    EXPECT_FALSE(read_small_file(dir.path(), 1000));
    EXPECT_FALSE(read_small_file(dir.path() / "missing", 1000));
}

}  // namespace
}  // namespace pelg::services::test

/*
 * Checks the text form of Map, List and Grid: a container is written with write(), read back with
 * the static read() and compared with identical(), in places with the text itself compared too.
 * The values from awkward_values() feed the main round trips, and expect_plain_line() holds their
 * text to characters that an INI document stores without escaping. The later tests cover the
 * limits: the largest grid accepted, and a table of malformed texts that all three readers must
 * refuse by returning no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/storage/awkward_values.hpp"
#include "platform/storage/containers.hpp"
#include "platform/storage/ini.hpp"

namespace pelg::test {
namespace {

using test::awkward_values;

// One line of printable ASCII without the characters the INI document would escape.
void expect_plain_line(const std::string& text) {
    for (char ch : text) {
        // Plain char may be signed, so a byte such as 0xC3 could turn negative; converted, it is
        // 195 both in the range test and in the failure message.
        unsigned char c = static_cast<unsigned char>(ch);
        ASSERT_TRUE(c >= 0x20 && c < 0x7f && ch != '"' && ch != '\\') << "byte " << int(c) << " in " << text;
    }
}

Map awkward_map() {
    Map m;
    int i = 0;
    for (const Value& v : awkward_values()) {
        // For the first value i is 0 here and 1 on the next line, so that value becomes the key of
        // 0 and also the value stored under "v1".
        m.set(v, Value(i++));                      // as a key
        m.set(Value("v" + std::to_string(i)), v);  // as a value
    }
    return m;
}

TEST(TextForm, MapOfAwkwardKeysAndValuesReadsBackIdentical) {
    Map m = awkward_map();
    std::string text = m.write();
    expect_plain_line(text);
    auto back = Map::read(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(identical(*back, m)) << text;
    EXPECT_EQ(back->write(), text);
}

TEST(TextForm, ListOfAwkwardValuesReadsBackIdentical) {
    List l(awkward_values());
    std::string text = l.write();
    expect_plain_line(text);
    auto back = List::read(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(identical(*back, l)) << text;
    // As doubles -0 and 0 compare equal, so only the sign bit shows whether the sign was lost.
    EXPECT_TRUE(std::signbit(back->find_value(1).number()));  // -0 keeps its sign
}

TEST(TextForm, GridOfAwkwardValuesReadsBackIdentical) {
    auto values = awkward_values();
    // The height leaves at least one row unset: 20 values fill rows 0 to 2 of 20 / 7 + 2 = 4 rows,
    // so default cells make the round trip too.
    Grid g(7, static_cast<int>(values.size() / 7 + 2));
    for (std::size_t i = 0; i < values.size(); ++i) g.set(static_cast<int>(i % 7), static_cast<int>(i / 7), values[i]);
    std::string text = g.write();
    expect_plain_line(text);
    auto back = Grid::read(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(identical(*back, g)) << text;
}

TEST(TextForm, RunsOfEqualCellsStayShortAndReadBack) {
    Grid achievements(35, 1);
    achievements.set(10, 0, 1);
    achievements.set(11, 0, 1);
    achievements.set(34, 0, -0.0);  // not the same cell as 0: must not join the run
    std::string text = achievements.write();
    // The cells add up to the width: 10 + 1 + 1 + 22 + 1 = 35. Two equal cells in a row stay
    // written out as 1,1.
    EXPECT_EQ(text, "G(35,1:0*10,1,1,0*22,-0)");
    auto back = Grid::read(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(identical(*back, achievements));

    // With no cells to write, the size in front of the colon must still carry the height.
    Grid empty(0, 4);
    auto empty_back = Grid::read(empty.write());
    ASSERT_TRUE(empty_back);
    EXPECT_EQ(empty_back->width(), 0);
    EXPECT_EQ(empty_back->height(), 4);
}

TEST(TextForm, EmptyContainersReadBackEmpty) {
    EXPECT_TRUE(Map::read(Map().write()).value().empty());
    EXPECT_TRUE(List::read(List().write()).value().empty());
    EXPECT_EQ(Grid::read(Grid().write()).value().width(), 0);
}

TEST(TextForm, EachContainerReadsOnlyItsOwnForm) {
    Map m;
    m.set("a", 1);
    List l;
    l.add(1);
    Grid g(1, 1);
    for (const std::string& text : {m.write(), l.write(), g.write()}) {
        // Each has_value() counts as 0 or 1, so a sum of 1 means that exactly one reader took the
        // text.
        int parsed = Map::read(text).has_value() + List::read(text).has_value() + Grid::read(text).has_value();
        EXPECT_EQ(parsed, 1) << text;
    }
    EXPECT_FALSE(List::read(m.write()));
    EXPECT_FALSE(Map::read(l.write()));
}

TEST(TextForm, SurvivesTheIniDocumentUnchanged) {
    Map m = awkward_map();
    IniDocument doc;
    ASSERT_TRUE(doc.write_string("Save01", "playerdata", m.write()));
    IniDocument back = IniDocument::parse(doc.to_text());
    // Map::read refuses the default "ERROR", so a lost key fails the next assertion and cannot
    // pass for an empty map.
    auto read = Map::read(back.read_string("Save01", "playerdata", "ERROR"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(identical(*read, m));
    // The container text needs no escaping inside the file.
    EXPECT_NE(doc.to_text().find("playerdata=\"" + m.write() + "\""), std::string::npos);
}

TEST(TextForm, LargestGridReadsAndOneCellMoreIsRefused) {
    // The limit is 1024 * 1024 = 1048576 cells. In both refused texts the run matches the stated
    // size (1024 * 1025 = 1049600), so only the size can be the reason.
    auto big = Grid::read("G(1024,1024:7*1048576)");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->get(1023, 1023), Value(7));
    EXPECT_FALSE(Grid::read("G(1024,1025:7*1049600)"));
    EXPECT_FALSE(Grid::read("G(1048577,1:7*1048577)"));
}

struct BadText {
    const char* text;
    const char* why;
};

class BadContainerText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadContainerText, ReadsAsAbsent) {
    std::string text = GetParam().text;
    EXPECT_FALSE(Map::read(text)) << GetParam().why;
    EXPECT_FALSE(List::read(text)) << GetParam().why;
    EXPECT_FALSE(Grid::read(text)) << GetParam().why;
}

// A text belongs here only if all three readers refuse it. G(2,2:0*0,1*4) still adds up to four
// cells, so the run of zero cells alone must make it fail.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContainerText,
    ::testing::Values(
        BadText{"", "empty"}, BadText{"ERROR", "the missing-key marker"}, BadText{"M", "tag only"},
        BadText{"M(", "unclosed map"}, BadText{"M(1)", "key without value"}, BadText{"M(1:)", "empty value"},
        BadText{"M(:1)", "empty key"}, BadText{"M(1:2", "unclosed after a pair"}, BadText{"M(1:2) ", "trailing blank"},
        BadText{" M()", "leading blank"}, BadText{"M(1:2)x", "trailing garbage"}, BadText{"M()M()", "two maps"},
        BadText{"M('a:1)", "unclosed text"}, BadText{"M('%4':1)", "short escape"}, BadText{"M('%zz':1)", "bad escape"},
        BadText{"M(1:2,)", "trailing comma"}, BadText{"M(1 :2)", "blank inside"}, BadText{"m()", "lower-case tag"},
        BadText{"L(,)", "empty entries"}, BadText{"L(1,,2)", "empty entry"}, BadText{"L(1e999)", "number too large"},
        BadText{"L(0x10)", "hexadecimal"}, BadText{"L(+1)", "plus sign"}, BadText{"L(1.5.5)", "two points"},
        BadText{"L('a\nb')", "raw line break"}, BadText{"L('caf\xC3\xA9')", "raw UTF-8"},
        BadText{"L(1:2)", "pair in a list"}, BadText{"L((1))", "nested"}, BadText{"L(1*3)", "run in a list"},
        BadText{"G(2,2:1,2,3)", "too few cells"}, BadText{"G(2,2:1,2,3,4,5)", "too many cells"},
        BadText{"G(2,2:0*5)", "run past the end"}, BadText{"G(2,2:0*0,1*4)", "empty run"},
        BadText{"G(2,2:0*)", "run without count"}, BadText{"G(-1,2:)", "negative width"},
        BadText{"G(2:1,2)", "no height"}, BadText{"G(1,1:)", "no cells"}, BadText{"G(0,0:1)", "cell in an empty grid"},
        BadText{"G(99999999999999999999,1:0)", "huge width"}, BadText{"G(2,2:0*4", "unclosed grid"},
        BadText{"G(1.5,2:0*3)", "fractional width"}, BadText{"\xEF\xBB\xBFL()", "byte-order mark"}));

}  // namespace
}  // namespace pelg::test

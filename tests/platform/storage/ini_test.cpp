/*
 * Tests the INI text format in memory, without files: what the writer produces, what the parser
 * makes of good, damaged and random text, and how reads convert or fall back. The rule behind most
 * of it is the round trip: parsing what to_text wrote must give an identical document. Names that
 * would break this are refused on writing, while damaged input is skipped or kept without stopping
 * the parse. The random input comes from a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/awkward_values.hpp"
#include "platform/storage/ini.hpp"

namespace pelg::test {
namespace {

using namespace std::string_literals;

// Spreads the awkward values over three sections and adds one that ends up empty. The counter has
// already moved on when the section is chosen, so the first value, k0, goes to Save02, then come
// Save03 and Save01; the order expected from section_names rests on this.
IniDocument awkward_document() {
    IniDocument doc;
    int i = 0;
    for (const Value& v : test::awkward_values()) {
        std::string key = "k" + std::to_string(i++);
        EXPECT_TRUE(doc.write("Save0" + std::to_string(1 + i % 3), key, v));
    }
    doc.write_real("Global", "MusicVolume", 0.7);
    doc.write_string("Global", "Language", "de");
    doc.write_real("Empty stays", "x", 1);
    // Deleting the last key leaves the section itself, which must survive writing and reading too.
    doc.delete_key("Empty stays", "x");
    return doc;
}

TEST(IniDocument, EveryAwkwardValueReadsBackToTheLastBit) {
    IniDocument doc = awkward_document();
    std::string text = doc.to_text();
    IniDocument back = IniDocument::parse(text);
    // A plain comparison would not do here: NaN never equals itself, and -0 equals 0 although its
    // sign has to be kept.
    EXPECT_TRUE(identical(back, doc)) << text;
    EXPECT_EQ(back.to_text(), text);
    EXPECT_EQ(back.section_names(), (std::vector<std::string>{"Save02", "Save03", "Save01", "Global", "Empty stays"}));
    EXPECT_TRUE(back.section_exists("Empty stays"));

    // Through the reading functions too, not just the stored values.
    for (const auto& name : doc.section_names()) {
        for (const auto& e : doc.entries(name)) {
            if (e.value.is_text()) {
                EXPECT_EQ(back.read_string(name, e.key, "ERROR"), e.value.text());
            } else {
                // The odd fallback gives a failed read away, as it would then differ from the
                // stored value.
                double d = back.read_real(name, e.key, 12345);
                EXPECT_TRUE(identical(Value(d), e.value)) << e.key;
            }
        }
    }
}

TEST(IniDocument, WrittenFormIsOneEntryALine) {
    IniDocument doc;
    doc.write_string("S", "t", "a\nb\r\"c\"\\\0d"s);
    doc.write_real("S", "n", -0.0);
    doc.write_real("T", "n", 0.1);
    // Each line break inside a value is escaped, which keeps an entry on one line. The zero byte
    // becomes \x00 with exactly two digits, so the d after it is read as a letter and not as a
    // third digit. The sign of -0 is written out.
    EXPECT_EQ(doc.to_text(), "[S]\nt=\"a\\nb\\r\\\"c\\\"\\\\\\x00d\"\nn=-0\n\n[T]\nn=0.1\n");
}

TEST(IniDocument, ReadsGiveTheirKindOrTheFallback) {
    IniDocument doc;
    doc.write_real("S", "five", 5);
    doc.write_real("S", "tenth", 0.1);
    doc.write_string("S", "word", "en");
    doc.write_string("S", "numeric text", " 7 ");
    EXPECT_EQ(doc.read_string("S", "five", "ERROR"), "5");
    EXPECT_EQ(doc.read_string("S", "tenth", "ERROR"), "0.1");
    // A text that is not a number gives the fallback, while " 7 " counts as 7 once its blanks are
    // ignored.
    EXPECT_EQ(doc.read_real("S", "word", 2), 2);
    EXPECT_EQ(doc.read_real("S", "numeric text", 2), 7);
    EXPECT_EQ(doc.read_string("S", "missing", "ERROR"), "ERROR");
    EXPECT_EQ(doc.read_string("Nowhere", "five", "ERROR"), "ERROR");
    EXPECT_EQ(doc.read_real("S", "missing", 1), 1);
    EXPECT_EQ(doc.read_string("s", "five", "ERROR"), "ERROR");  // names are exact
}

TEST(IniDocument, KeepsOrderOfFirstAppearanceAndDeletes) {
    IniDocument doc;
    doc.write_real("B", "y", 1);
    doc.write_real("A", "x", 1);
    doc.write_real("B", "x", 2);
    // Overwriting y changes the value in place; moving it to the end would reorder the player's
    // file.
    doc.write_real("B", "y", 3);  // keeps its place
    EXPECT_EQ(doc.to_text(), "[B]\ny=3\nx=2\n\n[A]\nx=1\n");
    EXPECT_TRUE(doc.delete_section("B"));
    EXPECT_FALSE(doc.delete_section("B"));
    EXPECT_FALSE(doc.key_exists("B", "x"));
    doc.write_real("C", "z", 1);
    EXPECT_TRUE(doc.key_exists("C", "z"));  // indexes still right after the deletion
    EXPECT_TRUE(doc.key_exists("A", "x"));
    EXPECT_TRUE(doc.delete_key("A", "x"));
    EXPECT_FALSE(doc.delete_key("A", "x"));
    EXPECT_TRUE(doc.section_exists("A"));
    // A has lost its only key but keeps its header and its place before C.
    EXPECT_EQ(doc.to_text(), "[A]\n\n[C]\nz=1\n");
}

TEST(IniDocument, RefusesNamesThatWouldNotReadBack) {
    IniDocument doc;
    // Written out, these names would read back as something else: "a=b" would split at the first
    // equals sign, ";c" would become a comment, "[x" a header, and outer blanks would be trimmed
    // away.
    for (const char* key : {"", "a=b", "a\nb", " lead", "trail ", "tab\t", ";c", "#c", "[x"})
        EXPECT_FALSE(doc.write_real("S", key, 1)) << '"' << key << '"';
    for (const char* section : {"a\nb", " lead", "trail\r"})
        EXPECT_FALSE(doc.write_real(section, "k", 1)) << '"' << section << '"';
    EXPECT_TRUE(doc.empty());
    for (const char* key : {"k", "a;b", "a#b", "a[b]", "caf\xC3\xA9", "in ner"})
        EXPECT_TRUE(doc.write_real("S", key, 1));
    // Section names are freer than keys. "a]b" is written as [a]b], so the reader must not end the
    // name at the first bracket.
    for (const char* section : {"", "a]b", "[x]", "a=b"}) EXPECT_TRUE(doc.write_real(section, "k", 1));
    EXPECT_TRUE(identical(IniDocument::parse(doc.to_text()), doc)) << doc.to_text();
}

// What a damaged or hostile file reads as.
struct Expect {
    std::string section, key;
    std::optional<Value> value;  // nothing: the key is absent
};
// One input text with the reads expected from it. The name also becomes part of the test's name,
// and text is a std::string so that it can hold zero bytes.
struct Damaged {
    const char* name;
    std::string text;
    std::vector<Expect> expect;
};

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, ReadsAsTheRulesSay) {
    IniDocument doc = IniDocument::parse(GetParam().text);
    for (const Expect& e : GetParam().expect) {
        auto got = doc.read(e.section, e.key);
        if (!e.value) {
            EXPECT_FALSE(got) << e.section << "/" << e.key;
        } else {
            // Must be an ASSERT, since the next line dereferences the result.
            ASSERT_TRUE(got) << e.section << "/" << e.key;
            EXPECT_TRUE(identical(*got, *e.value)) << e.section << "/" << e.key << " = " << got->text();
        }
    }
    // Whatever was read writes and reads back the same.
    EXPECT_TRUE(identical(IniDocument::parse(doc.to_text()), doc));
}

// Builds filler of n equal bytes for lines megabytes long.
std::string huge(std::size_t n) { return std::string(n, 'x'); }

// The cases settle a few rules. An unclosed quote or a bad escape loses the key, whereas "k="
// gives an empty text. A number must be plain decimal and in range, so 0x10, +1 and 1e999 stay
// texts. A comment needs a line of its own. After a damaged header, keys belong to no section
// until the next good one: in the [T case, b and c are dropped and d lands in V.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        Damaged{"keys before any section are ignored", "a=1\n[S]\nb=2\n", {{"S", "a", {}}, {"S", "b", Value(2)}}},
        Damaged{"truncated key line", "[S]\nk", {{"S", "k", {}}}},
        Damaged{"truncated after the equals sign", "[S]\nk=", {{"S", "k", Value("")}}},
        Damaged{"truncated header", "[S]\na=1\n[T", {{"S", "a", Value(1)}}},
        Damaged{"missing closing quote", "[S]\nk=\"abc\nn=1", {{"S", "k", {}}, {"S", "n", Value(1)}}},
        Damaged{"quote cut in an escape", "[S]\nk=\"abc\\", {{"S", "k", {}}}},
        Damaged{"bad escape", "[S]\nk=\"a\\qb\"\nh=\"\\x4\"", {{"S", "k", {}}, {"S", "h", {}}}},
        Damaged{"text after the closing quote", "[S]\nk=\"a\" ; note\n", {{"S", "k", Value("a")}}},
        Damaged{"bad numbers stay texts",
                "[S]\na=1.2.3\nb=1e999\nc=0x10\nd=+1\ne=12abc",
                {{"S", "a", Value("1.2.3")},
                 {"S", "b", Value("1e999")},
                 {"S", "c", Value("0x10")},
                 {"S", "d", Value("+1")},
                 {"S", "e", Value("12abc")}}},
        Damaged{"legacy unquoted values are trimmed",
                "[S]\n  Language =  en  \nv=1.000000\nz = -0 \n",
                {{"S", "Language", Value("en")}, {"S", "v", Value(1)}, {"S", "z", Value(-0.0)}}},
        Damaged{"junk bytes",
                "\x01\x02\xff\xfe\n[S]\n\x80\x81\x82\n\x7f=\x00\x01\nk=3\n"s,
                {{"S", "k", Value(3)}, {"S", "\x7f", Value("\0\x01"s)}}},
        Damaged{"CRLF and byte-order mark",
                "\xEF\xBB\xBF[S]\r\nk=\"v\"\r\nn=2\r\n",
                {{"S", "k", Value("v")}, {"S", "n", Value(2)}}},
        Damaged{"damaged header keeps its keys out of the last section",
                "[S]\na=1\n[T\nb=2\n[U] ; c\nc=3\n[V]\nd=4",
                {{"S", "a", Value(1)}, {"S", "b", {}}, {"S", "c", {}}, {"T", "b", {}}, {"V", "d", Value(4)}}},
        Damaged{"comments",
                "; top\n[S]\n;k=1\n# j=2\n  ; m=3\nn=4 ; not a comment",
                {{"S", "k", {}}, {"S", "j", {}}, {"S", "m", {}}, {"S", "n", Value("4 ; not a comment")}}},
        Damaged{"line without equals sign", "[S]\njust words\nk=1", {{"S", "just words", {}}, {"S", "k", Value(1)}}},
        Damaged{"empty key", "[S]\n=5\n = 6\n", {{"S", "", {}}}},
        Damaged{"duplicate key keeps the last", "[S]\nk=1\nk=\"two\"\n", {{"S", "k", Value("two")}}},
        Damaged{"section that comes back",
                "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n",
                {{"S", "a", Value(1)}, {"S", "c", Value(3)}, {"T", "b", Value(2)}}},
        Damaged{"blanks around a header", "  [ S ]  \nk=1", {{"S", "k", Value(1)}}},
        Damaged{"huge line",
                "[S]\nk=\"" + huge(3'000'000) + "\"\nn=1\n",
                {{"S", "k", Value(huge(3'000'000))}, {"S", "n", Value(1)}}},
        Damaged{"huge junk line", "[S]\n" + huge(2'000'000) + "\nn=1\n", {{"S", "n", Value(1)}}},
        Damaged{"only a byte-order mark", "\xEF\xBB\xBF", {{"S", "k", {}}}},
        Damaged{"no line end at all", "[S]k=1", {{"S", "k", {}}}}),
    [](const ::testing::TestParamInfo<Damaged>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores here, so blanks and signs become
        // underscores; two names that differ only in those would clash. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(IniDocument, AKeptFirstLineThatStartsWithAByteOrderMarkReadsBackWhole) {
    // The parser takes the first mark off as the file's own, so the junk line still starts with
    // the second. If that line were written first as it stands, the next parse would strip its
    // mark as well.
    const std::string text = "\xEF\xBB\xBF\xEF\xBB\xBFjunk\n[S]\nk=1\n";
    IniDocument doc = IniDocument::parse(text);
    IniDocument back = IniDocument::parse(doc.to_text());
    EXPECT_TRUE(identical(back, doc)) << doc.to_text();
    EXPECT_EQ(back.to_text(), doc.to_text());
    EXPECT_EQ(back.read_real("S", "k", 0), 1);
}

TEST(IniDocument, RandomJunkAlwaysParsesAndReadsBackTheSame) {
    // Mostly characters that mean something to the parser, so short random texts often run into
    // its rules. The two bytes of the accented letter are drawn singly, which also yields broken
    // UTF-8, and the suffix keeps the final zero byte.
    const std::string alphabet = "[]=\"\\\n\r\t ;#ax0.1e-\xC3\xA9\x00"s;
    unsigned state = 7;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        // Lengths run from 0 to 96 and start over; the state carries on between rounds, so an
        // equal length still gives a different text.
        int length = round % 97;
        for (int i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            // The upper bits are used because the low bits of such a generator repeat after a few
            // steps.
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        IniDocument doc = IniDocument::parse(text);
        IniDocument back = IniDocument::parse(doc.to_text());
        // Stops at the first failure and prints both texts, which is enough to turn the input into
        // a case of its own.
        ASSERT_TRUE(identical(back, doc)) << "input: " << text << "\nwritten: " << doc.to_text();
    }
}

}  // namespace
}  // namespace pelg::test

// The asset check: every picture the code names exists in the built atlas with the
// frame count the code uses (a picture without art fails the suite by its name), and
// every art source is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "art/art_support.hpp"
#include "platform/gfx/atlas.hpp"

namespace pelg::art_test {
namespace {

namespace fs = std::filesystem;

// Cross-checks three views of the art: picture names found in the source text, the manifests with
// the files beside them, and the built atlas. scan_pictures collects names into a map of Use
// records, which pictures_named_in fills from the files under one root; read_manifests turns
// manifest lines into entries with the files they read. The tests then compare these sets, mostly
// in both directions, so that neither a missing nor a leftover item goes unnoticed. The scan
// matches text and does not parse C++, so a quoted name inside a comment counts as a use.
struct Use {
    std::string name;
    std::string where;  // file:line of its first use
    int frames = 0;     // the frame count the code declares, 0 when it declares none
    bool stem = false;  // a name's beginning that the code completes ("spr_tile_below_" + world)
};

// The pictures one source text names, in every form the code writes a picture's name:
// a "spr_..." string literal (one ending in _ is the stem of names the code completes), and
// a macro whose body stringifies its argument after "spr_" (#define M(n) ... "spr_" #n),
// one picture for each use M(x). Frame counts come from sprites().get("spr_x", w, h, frames).
// `where` is the file's name in messages.
void scan_pictures(const std::string& text, const std::string& where, std::map<std::string, Use>& uses) {
    // At least one character must follow spr_, so a bare "spr_" is no name. The patterns are
    // static because compiling a regex is slow and this function runs once per source file.
    static const std::regex literal(R"re("(spr_[A-Za-z0-9_]+)")re");
    // Matches only calls whose sizes and frame count are plain digits. With a constant or variable
    // there, the name is still found by the literal pattern, but its frame count stays 0 and is
    // not compared.
    static const std::regex get(
        R"re(sprites\(\)\s*\.\s*get\(\s*"(spr_[A-Za-z0-9_]+)"\s*,\s*[0-9]+\s*,\s*[0-9]+\s*,\s*([0-9]+)\s*\))re");
    // Captures the name, the single parameter and the body of a macro. The body takes in any
    // number of lines ending in a backslash and then one last line.
    static const std::regex naming_macro(
        R"re(#define\s+([A-Za-z_][A-Za-z0-9_]*)\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*\)((?:[^\n]*\\\n)*[^\n]*))re");
    auto line_at = [&](std::ptrdiff_t pos) {
        return 1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n');
    };
    // The first sighting wins; later ones must not overwrite its place. A closing underscore marks
    // the name as a stem.
    auto note = [&](const std::string& name, std::ptrdiff_t pos) {
        if (uses.count(name)) return;
        uses[name] = Use{name, where + ":" + std::to_string(line_at(pos)), 0, name.back() == '_'};
    };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
        note((*it)[1], it->position());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), naming_macro); it != std::sregex_iterator(); ++it) {
        const std::string macro = (*it)[1], param = (*it)[2], body = (*it)[3];
        // The word boundary stops a parameter n from matching #name. The prefix may be just spr_
        // here, since the macro's argument completes it.
        const std::regex stringified("\"(spr_[A-Za-z0-9_]*)\"\\s*#\\s*" + param + "\\b");
        std::smatch prefix;
        if (!std::regex_search(body, prefix, stringified)) continue;
        const std::regex use("\\b" + macro + "\\(\\s*([A-Za-z0-9_]+)\\s*\\)");
        // The search starts behind the definition. Otherwise the macro's own head, PICTURE(name),
        // would count as a use and yield spr_name. Positions found from here are relative to this
        // point, so its offset is added back for the line number.
        const auto after = text.begin() + it->position() + it->length();
        for (auto u = std::sregex_iterator(after, text.end(), use); u != std::sregex_iterator(); ++u)
            note(prefix[1].str() + (*u)[1].str(), (after - text.begin()) + u->position());
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), get); it != std::sregex_iterator(); ++it) {
        // The literal pass has normally entered the name by now. If not, operator[] makes an empty
        // Use, which the next line fills.
        Use& u = uses[(*it)[1]];
        if (u.name.empty()) u = Use{(*it)[1], where + ":" + std::to_string(line_at(it->position())), 0, false};
        int frames = std::stoi((*it)[2]);
        // Keeps the first count found and holds later calls to it. The map is shared by the files
        // of a scan, so 6 frames in one file and 4 in another fails too.
        if (u.frames == 0) u.frames = frames;
        EXPECT_EQ(u.frames, frames) << u.name << " is asked for with " << u.frames << " and with " << frames
                                    << " frames (" << where << ")";
    }
}

// Every picture the code under root names (see scan_pictures).
std::map<std::string, Use> pictures_named_in(const fs::path& root) {
    std::map<std::string, Use> uses;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the first use reported for a name the same on
    // each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) scan_pictures(read_text(file.string()), fs::relative(file, root).string(), uses);
    return uses;
}

// Whether the atlas has the picture a use names: the picture itself, or for a stem at
// least one picture that begins with it.
bool atlas_has(const Atlas& atlas, const Use& use) {
    // A full name must match exactly. A stem needs a strictly longer name, so a picture called
    // just spr_tile_below_ would not satisfy its own stem.
    if (!use.stem) return atlas.find(use.name) != nullptr;
    for (const auto& [name, e] : atlas.sprites)
        if (name.size() > use.name.size() && name.compare(0, use.name.size(), use.name) == 0) return true;
    return false;
}

// Pictures the code names that have no art yet, none of them drawn as a stand-in: the
// loading screen only warms them up. Each must leave this list when its art comes.
const std::set<std::string> awaiting_art = {
    "spr_big_orb",
    "spr_select_prince",
};

struct ManifestEntry {
    std::string name, group, kind;
    std::vector<std::string> sources;  // the files of the group it reads
    std::string where;
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Cuts the line at the first # that starts a comment. With colours set, a # followed by six hex
// digits is kept: "ground #3a8f33 # grass" loses only "# grass". Without it, each # starts a
// comment.
std::string strip_comment(std::string line, bool colours) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The length test comes first, so the iterators of all_of never pass the end of the line.
        bool colour = colours && i + 7 <= line.size() &&
                      std::all_of(line.begin() + static_cast<long>(i) + 1, line.begin() + static_cast<long>(i) + 7,
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (line[i] == '#' && !colour) return line.substr(0, i);
    }
    return line;
}

// The files a recipe reads besides itself: its bases (and what they read in turn) and a
// compose recipe's layers.
std::vector<std::string> recipe_inputs(const fs::path& recipe, int depth = 0) {
    // Names are returned as the recipe writes them and may repeat. A recipe that cannot be opened
    // gives an empty list; its absence shows up where the sources are checked for existence.
    std::vector<std::string> out;
    std::ifstream in(recipe);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> w = words(strip_comment(line, true));
        if (w.size() < 2 || (w[0] != "base" && w[0] != "layer")) continue;
        out.push_back(w[1]);
        // The depth limit ends the recursion when bases form a circle. A recipe naming itself as
        // base is read at depths 0 to 8 and then left.
        if (w[0] == "base" && depth < 8) {
            std::vector<std::string> more = recipe_inputs(recipe.parent_path() / w[1], depth + 1);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

std::vector<ManifestEntry> read_manifests(const fs::path& art) {
    std::vector<ManifestEntry> entries;
    for (const auto& dir : fs::directory_iterator(art)) {
        fs::path manifest = dir.path() / "manifest.txt";
        // A folder without a manifest is passed over here; the test of the sources reports it.
        if (!dir.is_directory() || !fs::exists(manifest)) continue;
        std::ifstream in(manifest);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counts blank and comment lines as well, so that the number in a message is the line
            // in the file.
            ++number;
            std::vector<std::string> w = words(strip_comment(line, false));
            if (w.empty()) continue;
            // The flag may stand anywhere in the line, so it is taken out before fields are read
            // by position.
            w.erase(std::remove(w.begin(), w.end(), "+glow"), w.end());
            ManifestEntry e;
            e.group = dir.path().filename().string();
            e.where = e.group + "/manifest.txt:" + std::to_string(number);
            // Field 0 is the name, 11 the kind and 12 the first source, so 13 is the least a line
            // can have. A short line fails the running test, but the rest is still read.
            if (w.size() < 13) {
                ADD_FAILURE() << e.where << ": too few fields";
                continue;
            }
            e.name = w[0];
            e.kind = w[11];
            // A remap line has the picture in field 12 and the map in field 13. If the map is left
            // out, field 12 is taken, which keeps the index in range.
            if (e.kind == "remap") e.sources = {w[13 < w.size() ? 13 : 12]};  // the map; the picture is another entry
            else e.sources = {w[12]};
            if (e.kind == "tiles" || e.kind == "compose") {
                std::vector<std::string> more = recipe_inputs(dir.path() / w[12]);
                e.sources.insert(e.sources.end(), more.begin(), more.end());
            }
            entries.push_back(e);
        }
    }
    return entries;
}

const fs::path source_root = PELG_SOURCE_DIR;

TEST(ArtAssets, EveryPictureTheCodeNamesIsInTheAtlasWithTheFramesTheCodeUses) {
    const Atlas& atlas = built_atlas();
    ASSERT_FALSE(atlas.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    std::map<std::string, Use> uses = pictures_named_in(source_root / "src");
    // Guards against a scan that has stopped matching: with an empty map the loop below would pass
    // without checking anything.
    ASSERT_GT(uses.size(), 100u) << "the scan of src/ found almost no picture names";
    for (const auto& [name, use] : uses) {
        // The waiting list is enforced both ways: a missing picture must be on it, and a picture
        // that is in the atlas must not.
        const bool awaited = awaiting_art.count(name) > 0;
        if (!atlas_has(atlas, use)) {
            EXPECT_TRUE(awaited) << name << " (" << use.where << ") is named by the code but is not in the atlas"
                                 << (use.frames ? " (" + std::to_string(use.frames) + " frames)" : std::string());
            continue;
        }
        EXPECT_FALSE(awaited) << name << " has art now: take it off the list of pictures awaiting art";
        // Null for a stem unless a picture has exactly that name, so frame counts are compared
        // only for full names.
        const AtlasEntry* e = atlas.find(name);
        if (e && use.frames > 0) {
            EXPECT_EQ(e->frames, use.frames) << name << " (" << use.where << ") has " << e->frames
                                             << " frames in the atlas, but the code uses " << use.frames;
        }
    }
    // Catches entries left on the list after the code stopped using the name.
    for (const std::string& name : awaiting_art)
        EXPECT_TRUE(uses.count(name)) << name << " is awaited, but the code no longer names it";
}

TEST(ArtAssets, TheScanFindsPictureNamesInEveryFormTheCodeWrites) {
    struct Case {
        const char* text;
        std::vector<std::string> names;  // with a trailing _ : a stem
        int frames;                      // of the first name, 0 for none
    };
    const Case cases[] = {
        {R"(sprite_index = sprites().get("spr_chest", 32, 32, 6);)", {"spr_chest"}, 6},
        {R"(const char* pictures[] = {"spr_a", "spr_b"};)", {"spr_a", "spr_b"}, 0},
        {"#define PICTURE(name) \\\n    void F_##name() { s = sprites().get(\"spr_\" #name, 16, 16, 1); }\n"
         "PICTURE(stone_part)\nPICTURE( wood_part )\n",
         {"spr_stone_part", "spr_wood_part"},
         0},
        {R"(p = sprites().get("spr_tile_below_" + std::string(name), 32, 32, 1);)", {"spr_tile_below_"}, 0},
        {R"(// "spr_" alone is no name; neither is spr_bare without quotes)", {}, 0},
    };
    // Each case scans its text into a fresh map, so frame counts and first uses do not carry over.
    for (const Case& c : cases) {
        std::map<std::string, Use> uses;
        scan_pictures(c.text, "fixture.cpp", uses);
        std::vector<std::string> found;
        for (const auto& [name, use] : uses) {
            found.push_back(name);
            EXPECT_EQ(use.stem, name.back() == '_') << name;
        }
        std::vector<std::string> want = c.names;
        // The map gives its names in sorted order, so the wanted names are sorted to match.
        // c.names itself keeps its order because its first name is the one with the frame count.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(found, want) << c.text;
        if (c.frames && !want.empty()) {
            EXPECT_EQ(uses[c.names[0]].frames, c.frames) << c.text;
        }
    }
}

// The first stem needs at least one real picture in the built atlas that begins with
// spr_tile_below_, so removing the last of them breaks this test.
TEST(ArtAssets, AStemIsFoundOnlyByALongerName) {
    const Atlas& atlas = built_atlas();
    ASSERT_FALSE(atlas.pages.empty()) << "no atlas at " << atlas_dir();
    EXPECT_TRUE(atlas_has(atlas, Use{"spr_tile_below_", "", 0, true}));
    EXPECT_FALSE(atlas_has(atlas, Use{"spr_tile_below_nowhere_", "", 0, true}));
    EXPECT_FALSE(atlas_has(atlas, Use{"spr_no_such_picture", "", 0, false}));
}

TEST(ArtAssets, AtlasIndexIsWholeAndMatchesTheManifests) {
    const Atlas& atlas = built_atlas();
    ASSERT_FALSE(atlas.pages.empty()) << "no atlas at " << atlas_dir();
    EXPECT_TRUE(atlas.problems.empty()) << "unreadable index line: " << atlas.problems.front();
    for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
        EXPECT_EQ(atlas.pages[i].width, atlas.page_sizes[i][0]);
        EXPECT_EQ(atlas.pages[i].height, atlas.page_sizes[i][1]);
        EXPECT_LE(atlas.pages[i].width, 2048);
        EXPECT_LE(atlas.pages[i].height, 2048);
    }
    for (const auto& [name, e] : atlas.sprites) {
        // The count declared for the sprite and the number of frame places listed are separate
        // values, and a frame without a place could not be drawn.
        EXPECT_EQ(e.frame_lines, e.frames) << name << ": one frame line per frame";
        EXPECT_GT(e.art_scale, 0) << name;
        EXPECT_LE(e.box_l, e.box_r) << name;
        EXPECT_LE(e.box_t, e.box_b) << name;
        for (auto [page, x, y] : e.frame_at) {
            // The bounds are asserted, not just expected, because page is used as an index right
            // after.
            ASSERT_GE(page, 0) << name;
            ASSERT_LT(page, static_cast<int>(atlas.pages.size())) << name;
            EXPECT_LE(x + e.frame_w, atlas.pages[static_cast<std::size_t>(page)].width) << name;
            EXPECT_LE(y + e.frame_h, atlas.pages[static_cast<std::size_t>(page)].height) << name;
        }
    }
    std::vector<ManifestEntry> entries = read_manifests(source_root / "assets/art");
    // Together with the loop at the end this makes the two sets equal: a manifest entry missing
    // from the atlas fails, and so does an atlas sprite that no manifest declares.
    std::set<std::string> declared;
    for (const ManifestEntry& m : entries) {
        declared.insert(m.name);
        EXPECT_NE(atlas.find(m.name), nullptr)
            << m.where << ": " << m.name << " is not in the built atlas (rebuild it)";
    }
    for (const auto& [name, e] : atlas.sprites) EXPECT_TRUE(declared.count(name)) << name << " has no manifest line";
}

// The tests and the renderer read the index with separate code. Both get the same text here, so a
// format change that only one of them follows shows up as a different count or field.
TEST(ArtAssets, TheRenderersReaderTakesTheBuiltIndexWhole) {
    std::string text = read_text(atlas_dir() + "/atlas.idx");
    ASSERT_FALSE(text.empty()) << "no atlas at " << atlas_dir();
    gfx::AtlasIndex index = gfx::parse_atlas_index(text);
    EXPECT_TRUE(index.errors.empty()) << index.errors.front();
    EXPECT_EQ(index.sprites.size(), built_atlas().sprites.size());
    EXPECT_EQ(index.pages.size(), built_atlas().pages.size());
    for (const gfx::AtlasSprite& s : index.sprites) {
        const AtlasEntry* e = built_atlas().find(s.info.name);
        ASSERT_NE(e, nullptr) << s.info.name;
        EXPECT_EQ(s.info.frames, e->frames) << s.info.name;
        EXPECT_EQ(s.info.art_scale, e->art_scale) << s.info.name;
        for (const gfx::AtlasFrame& f : s.frames) EXPECT_GE(f.page, 0) << s.info.name << ": a frame without a place";
    }
}

TEST(ArtAssets, EverySourceIsUsedAndEveryUsedSourceExists) {
    fs::path art = source_root / "assets/art";
    std::vector<ManifestEntry> entries = read_manifests(art);
    ASSERT_FALSE(entries.empty());
    // Keyed by group because a file name is unique only within its folder; the same name in
    // another group must not count as used.
    std::map<std::string, std::set<std::string>> used;  // group -> files
    for (const ManifestEntry& m : entries) {
        for (const std::string& s : m.sources) {
            used[m.group].insert(s);
            EXPECT_TRUE(fs::exists(art / m.group / s))
                << m.where << ": " << m.name << " reads " << s << ", which is missing";
        }
    }
    // Runs after the map is complete, since a file may be used by any entry of its group.
    // Subfolders within a group are not searched.
    for (const auto& dir : fs::directory_iterator(art)) {
        if (!dir.is_directory()) continue;
        std::string group = dir.path().filename().string();
        EXPECT_TRUE(fs::exists(dir.path() / "manifest.txt")) << group << "/ has no manifest.txt";
        for (const auto& f : fs::directory_iterator(dir.path())) {
            std::string file = f.path().filename().string();
            if (file == "manifest.txt" || !f.is_regular_file()) continue;
            // For a group without entries, operator[] makes an empty set, so each file in that
            // folder is reported as unused.
            EXPECT_TRUE(used[group].count(file)) << group << "/" << file << " is not used by the manifest";
        }
    }
}

}  // namespace
}  // namespace pelg::art_test

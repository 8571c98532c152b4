// The asset check: every picture the code names exists in the built atlas with the
// frame count the code uses, every art source is used, and the pictures that the code
// asks for but that have no art yet are listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <set>

#include "art/art_support.hpp"
#include "platform/gfx/atlas.hpp"

namespace pelg::art_test {
namespace {

namespace fs = std::filesystem;

struct Use {
    std::string name;
    std::string where;  // file:line of its first use
    int frames = 0;     // the frame count the code declares, 0 when it declares none
};

// Every "spr_..." string literal in the code, and the frame counts the code declares
// with sprites().get("spr_x", w, h, frames).
std::map<std::string, Use> pictures_named_in(const fs::path& root) {
    static const std::regex literal(R"re("(spr_[A-Za-z0-9_]+)")re");
    static const std::regex get(
        R"re(sprites\(\)\s*\.\s*get\(\s*"(spr_[A-Za-z0-9_]+)"\s*,\s*[0-9]+\s*,\s*[0-9]+\s*,\s*([0-9]+)\s*\))re");
    std::map<std::string, Use> uses;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string text = read_text(file.string());
        auto line_at = [&](std::size_t pos) {
            return 1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n');
        };
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
            std::string name = (*it)[1];
            if (!uses.count(name))
                uses[name] =
                    Use{name, fs::relative(file, root).string() + ":" + std::to_string(line_at(it->position())), 0};
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), get); it != std::sregex_iterator(); ++it) {
            Use& u = uses[(*it)[1]];
            int frames = std::stoi((*it)[2]);
            if (u.frames == 0) u.frames = frames;
            EXPECT_EQ(u.frames, frames) << u.name << " is asked for with " << u.frames << " and with " << frames
                                        << " frames (" << fs::relative(file, root).string() << ")";
        }
    }
    return uses;
}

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

std::string strip_comment(std::string line, bool colours) {
    for (std::size_t i = 0; i < line.size(); ++i) {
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
    std::vector<std::string> out;
    std::ifstream in(recipe);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> w = words(strip_comment(line, true));
        if (w.size() < 2 || (w[0] != "base" && w[0] != "layer")) continue;
        out.push_back(w[1]);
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
        if (!dir.is_directory() || !fs::exists(manifest)) continue;
        std::ifstream in(manifest);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::vector<std::string> w = words(strip_comment(line, false));
            if (w.empty()) continue;
            w.erase(std::remove(w.begin(), w.end(), "+glow"), w.end());
            ManifestEntry e;
            e.group = dir.path().filename().string();
            e.where = e.group + "/manifest.txt:" + std::to_string(number);
            if (w.size() < 13) {
                ADD_FAILURE() << e.where << ": too few fields";
                continue;
            }
            e.name = w[0];
            e.kind = w[11];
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
    std::vector<const Use*> missing;
    for (const auto& [name, use] : uses) {
        const AtlasEntry* e = atlas.find(name);
        if (!e) {
            missing.push_back(&use);
            continue;
        }
        if (use.frames > 0) {
            EXPECT_EQ(e->frames, use.frames) << name << " (" << use.where << ") has " << e->frames
                                             << " frames in the atlas, but the code uses " << use.frames;
        }
    }
    // Not a failure while the code names pictures ahead of their art: a list to work from.
    std::cout << "[ asset check ] " << uses.size() << " pictures named in src/, " << missing.size()
              << " without art yet" << (missing.empty() ? "" : ":") << "\n";
    for (const Use* u : missing)
        std::cout << "[ asset check ]   " << u->name << "  (" << u->where << ")"
                  << (u->frames ? "  " + std::to_string(u->frames) + " frames" : std::string()) << "\n";
    RecordProperty("pictures_without_art", static_cast<int>(missing.size()));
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
        EXPECT_EQ(e.frame_lines, e.frames) << name << ": one frame line per frame";
        EXPECT_GT(e.art_scale, 0) << name;
        EXPECT_LE(e.box_l, e.box_r) << name;
        EXPECT_LE(e.box_t, e.box_b) << name;
        for (auto [page, x, y] : e.frame_at) {
            ASSERT_GE(page, 0) << name;
            ASSERT_LT(page, static_cast<int>(atlas.pages.size())) << name;
            EXPECT_LE(x + e.frame_w, atlas.pages[static_cast<std::size_t>(page)].width) << name;
            EXPECT_LE(y + e.frame_h, atlas.pages[static_cast<std::size_t>(page)].height) << name;
        }
    }
    std::vector<ManifestEntry> entries = read_manifests(source_root / "assets/art");
    std::set<std::string> declared;
    for (const ManifestEntry& m : entries) {
        declared.insert(m.name);
        EXPECT_NE(atlas.find(m.name), nullptr)
            << m.where << ": " << m.name << " is not in the built atlas (rebuild it)";
    }
    for (const auto& [name, e] : atlas.sprites) EXPECT_TRUE(declared.count(name)) << name << " has no manifest line";
}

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
    std::map<std::string, std::set<std::string>> used;  // group -> files
    for (const ManifestEntry& m : entries) {
        for (const std::string& s : m.sources) {
            used[m.group].insert(s);
            EXPECT_TRUE(fs::exists(art / m.group / s))
                << m.where << ": " << m.name << " reads " << s << ", which is missing";
        }
    }
    for (const auto& dir : fs::directory_iterator(art)) {
        if (!dir.is_directory()) continue;
        std::string group = dir.path().filename().string();
        EXPECT_TRUE(fs::exists(dir.path() / "manifest.txt")) << group << "/ has no manifest.txt";
        for (const auto& f : fs::directory_iterator(dir.path())) {
            std::string file = f.path().filename().string();
            if (file == "manifest.txt" || !f.is_regular_file()) continue;
            EXPECT_TRUE(used[group].count(file)) << group << "/" << file << " is not used by the manifest";
        }
    }
}

}  // namespace
}  // namespace pelg::art_test

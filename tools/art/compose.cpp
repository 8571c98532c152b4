/*
 * Reads compose recipes and builds a strip of frames from their layers, and reads and applies
 * colour maps. load_compose_recipe runs read_compose, which calls itself for each base line, so
 * that one ComposeReader collects the layers, paints and named lists of all the files in reading
 * order. compose_frames then expects a recipe that passed those checks, with one picture per layer
 * in the same order: it indexes picks and offsets by frame without testing their length. Errors
 * travel back as false with a text that names the file.
 */
#include "compose.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "recipe_text.hpp"

namespace pelg::art {

namespace {

// State shared by a recipe and its bases while they are read. Named lists stay after a base has
// ended, so the lines below a base line can use the names it defined.
struct ComposeReader {
    ComposeRecipe& recipe;
    std::map<std::string, std::vector<int>> sequences;
    std::map<std::string, std::vector<std::pair<int, int>>> motions;
    std::vector<std::string> open;  // the recipe files being read, outermost first
};

// The first character must be a letter, which keeps names apart from picks ("3", "-") and offsets
// ("4,-2"). The cast matters because isalpha and isalnum are undefined for negative char values.
bool is_name(const std::string& w) {
    if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0]))) return false;
    for (char ch : w)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

// These words end a list of picks or offsets, so they cannot serve as names of sequences or
// motions.
bool is_keyword(const std::string& w) { return w == "strip" || w == "pick" || w == "offsets" || w == "painted"; }

// Splits "ENTRY*K" into the entry and its count (1 without a star); false when K is
// not a count from 1 to 256.
bool split_repeat(const std::string& word, std::string& entry, int& count) {
    // "7*12" gives the entry "7" and the count 12. The entry itself is not checked here;
    // parse_pick or parse_offset does that next.
    std::size_t star = word.rfind('*');
    count = 1;
    entry = word;
    if (star == std::string::npos) return true;
    entry = word.substr(0, star);
    std::string k = word.substr(star + 1);
    // At most three digits reach atoi, so the number cannot overflow before the range test.
    if (k.empty() || k.size() > 3 || !std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    count = std::atoi(k.c_str());
    return count >= 1 && count <= 256;
}

// One pick: a strip frame (0 and up) or "-" for none.
bool parse_pick(const std::string& entry, int& out) {
    if (entry == "-") {
        out = -1;
        return true;
    }
    // Four digits at most keep atoi within range. Whether the strip has such a frame is tested
    // later, when the layer's line has been read.
    if (entry.empty() || entry.size() > 4 ||
        !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::atoi(entry.c_str());
    return true;
}

// One offset, written X,Y with no space, each part from -1024 to 1024.
bool parse_offset(const std::string& entry, std::pair<int, int>& out) {
    int x, y, used = 0;
    char comma;
    // %n stores how many characters were read and does not count towards the 3. "3,4x" fills all
    // three values but stops after 3 of its 4 characters, so it is refused.
    if (std::sscanf(entry.c_str(), "%d%c%d%n", &x, &comma, &y, &used) != 3 || comma != ',' ||
        used != static_cast<int>(entry.size()))
        return false;
    if (x < -1024 || x > 1024 || y < -1024 || y > 1024) return false;
    out = {x, y};
    return true;
}

// Reads words[i...] up to the next keyword as a list of picks; a lone name is a sequence.
bool parse_picks(const ComposeReader& r, const std::vector<std::string>& w, std::size_t& i, std::vector<int>& out,
                 std::string& why) {
    out.clear();
    // A name stands for the whole list: one word is used up, and whatever follows it is left for
    // the caller to judge.
    if (i < w.size() && is_name(w[i]) && !is_keyword(w[i])) {
        auto it = r.sequences.find(w[i]);
        if (it == r.sequences.end()) {
            why = "no sequence is named \"" + w[i] + "\" (define it with a sequence line first)";
            return false;
        }
        out = it->second;
        ++i;
        return true;
    }
    // Stops at a keyword without passing it, so the layer loop finds it as its next option. With
    // no entries before the keyword the list stays empty and the result is still true; the caller
    // compares the length.
    for (; i < w.size() && !is_keyword(w[i]); ++i) {
        std::string entry;
        int count, pick;
        if (!split_repeat(w[i], entry, count) || !parse_pick(entry, pick)) {
            why = "\"" + w[i] + "\" is not a pick (a strip frame or -, optionally *COUNT)";
            return false;
        }
        // The limit is tested before the list grows: sixteen entries of "0*256" make exactly 4096
        // and pass, one more pick fails.
        if (out.size() + static_cast<std::size_t>(count) > 4096) {
            why = "too many picks";
            return false;
        }
        out.insert(out.end(), static_cast<std::size_t>(count), pick);
    }
    return true;
}

// Works as parse_picks does, with i left at the first word not used, but looks names up among the
// motions. A sequence and a motion may therefore share a name.
bool parse_offsets(const ComposeReader& r, const std::vector<std::string>& w, std::size_t& i,
                   std::vector<std::pair<int, int>>& out, std::string& why) {
    out.clear();
    if (i < w.size() && is_name(w[i]) && !is_keyword(w[i])) {
        auto it = r.motions.find(w[i]);
        if (it == r.motions.end()) {
            why = "no motion is named \"" + w[i] + "\" (define it with a motion line first)";
            return false;
        }
        out = it->second;
        ++i;
        return true;
    }
    for (; i < w.size() && !is_keyword(w[i]); ++i) {
        std::string entry;
        int count;
        std::pair<int, int> offset;
        if (!split_repeat(w[i], entry, count) || !parse_offset(entry, offset)) {
            why = "an offset is written X,Y (optionally X,Y*COUNT)";
            return false;
        }
        if (out.size() + static_cast<std::size_t>(count) > 4096) {
            why = "too many offsets";
            return false;
        }
        out.insert(out.end(), static_cast<std::size_t>(count), offset);
    }
    return true;
}

// Reads one recipe file into the shared reader, its lines taking effect from top to bottom. A
// later frame_size or frames line replaces an earlier one, also one from a base, while layers add
// up. On failure the recipe keeps what was read so far, so callers must drop it.
bool read_compose(ComposeReader& r, const std::string& path, std::string& error) {
    ComposeRecipe& recipe = r.recipe;
    // open holds the chain of files from the outermost recipe to this one's parent, so finding the
    // path in it means a circle. The depth limit also ends circles in which the same file is
    // reached under ever different spellings of its path.
    if (r.open.size() >= 8 || std::find(r.open.begin(), r.open.end(), path) != r.open.end()) {
        error = path + ": recipes name each other as base in a circle";
        return false;
    }
    std::vector<RecipeLine> lines;
    if (!read_recipe(path, lines, error)) return false;
    recipe.files.push_back(path);
    r.open.push_back(path);
    for (const RecipeLine& line : lines) {
        const auto& w = line.words;
        auto bad = [&](const std::string& why) {
            error = path + ":" + std::to_string(line.number) + ": " + why;
            return false;
        };
        std::string why;
        if (w[0] == "frame_size") {
            if (w.size() != 3) return bad("frame_size needs a width and a height");
            recipe.frame_width = std::atoi(w[1].c_str());
            recipe.frame_height = std::atoi(w[2].c_str());
            if (recipe.frame_width < 1 || recipe.frame_width > 2048 || recipe.frame_height < 1 ||
                recipe.frame_height > 2048)
                return bad("a frame is 1 to 2048 pixels wide and high");
        } else if (w[0] == "frames") {
            if (w.size() != 2) return bad("frames needs a count");
            recipe.frames = std::atoi(w[1].c_str());
            if (recipe.frames < 1 || recipe.frames > 256) return bad("frames must be 1 to 256");
        } else if (w[0] == "base") {
            if (w.size() != 2) return bad("base needs one recipe name");
            // The base's name is taken relative to the folder of the file that names it, not to
            // the outermost recipe.
            if (!read_compose(r, folder_of(path) + w[1], error)) return false;
        } else if (w[0] == "sequence" || w[0] == "motion") {
            if (w.size() < 3 || !is_name(w[1]) || is_keyword(w[1]))
                return bad(w[0] + " needs a name (a letter, then letters, digits or _) and its entries");
            std::size_t i = 2;
            // The parser clears the list it is given, so defining a name again replaces its
            // entries. Layers hold copies, so those already read keep the old ones.
            bool ok = w[0] == "sequence" ? parse_picks(r, w, i, r.sequences[w[1]], why)
                                         : parse_offsets(r, w, i, r.motions[w[1]], why);
            if (!ok) return bad(why);
            // The parsers stop at a keyword, or after a single name; a word left over here would
            // otherwise be dropped without notice.
            if (i != w.size()) return bad("\"" + w[i] + "\" cannot stand in a " + w[0]);
        } else if (w[0] == "paint") {
            Rgba from, to;
            if (w.size() != 3 || !parse_hex(w[1], from) || !parse_hex(w[2], to))
                return bad("a paint line is \"paint #from #to\"");
            // emplace does not overwrite, so a second paint for the same colour is an error even
            // when the first came from a base.
            if (!recipe.paint.emplace(rgb_of(from), rgb_of(to)).second) return bad(hex(from) + " is painted twice");
        } else if (w[0] == "layer") {
            // layer FILE [strip N] [pick ...] [offsets ...] [painted], the options in any order
            if (w.size() < 2) return bad("layer needs a file");
            Layer layer;
            layer.file = w[1];
            // A layer from a base keeps the base's folder, so its file can still be found when the
            // outer recipe lives elsewhere.
            layer.folder = folder_of(path);
            bool picked = false, moved = false;
            for (std::size_t i = 2; i < w.size();) {
                // i moves past the keyword first; each branch then moves it past its own values,
                // so the loop needs no step of its own.
                const std::string& key = w[i++];
                if (key == "strip") {
                    if (i >= w.size()) return bad("strip needs a frame count");
                    layer.frames = std::atoi(w[i++].c_str());
                    if (layer.frames < 1 || layer.frames > 4096) return bad("a strip has at least one frame");
                } else if (key == "pick") {
                    if (!parse_picks(r, w, i, layer.picks, why)) return bad(why);
                    picked = true;
                } else if (key == "offsets") {
                    if (!parse_offsets(r, w, i, layer.offsets, why)) return bad(why);
                    moved = true;
                } else if (key == "painted") {
                    layer.painted = true;
                } else {
                    return bad("expected strip, pick, offsets or painted after the layer's file, not \"" + key + "\"");
                }
            }
            // The flag tells "offsets" with nothing after it from no offsets at all. Both leave
            // the list empty, but only the second may mean 0, 0 for every frame.
            if (moved && static_cast<int>(layer.offsets.size()) != recipe.frames)
                return bad("a layer with offsets needs one for each of the " + std::to_string(recipe.frames) +
                           " frames (give frames first)");
            // With frames 4, "pick 0*2 1 -" becomes 0, 0, 1, -1 and passes. The count used is the
            // one read so far, so a frames line has to come before such layers.
            if (picked && static_cast<int>(layer.picks.size()) != recipe.frames)
                return bad("a layer with picks needs one for each of the " + std::to_string(recipe.frames) +
                           " frames (give frames first)");
            // Runs when the whole line has been read, so the strip count is final. The -1 of a
            // left-out frame is below every count and passes.
            for (int p : layer.picks)
                if (p >= layer.frames)
                    return bad("pick " + std::to_string(p) + " is beyond the layer's strip of " +
                               std::to_string(layer.frames) + " (give strip before pick)");
            recipe.layers.push_back(layer);
        } else {
            return bad("unknown line \"" + w[0] + "\"");
        }
    }
    // Only files still being read count as a circle, so two recipes in one chain may each name the
    // same base.
    r.open.pop_back();
    return true;
}

}  // namespace

// Starts from an empty recipe, reads it with its bases, then checks what only the finished whole
// can show: a frame size, at least one layer, and lists that still fit the frame count.
bool load_compose_recipe(const std::string& path, ComposeRecipe& recipe, std::string& error) {
    recipe = ComposeRecipe{};
    ComposeReader reader{recipe, {}, {}, {}};
    if (!read_compose(reader, path, error)) return false;
    if (recipe.frame_width <= 0 || recipe.frame_height <= 0) {
        error = path + ": frame_size is missing";
        return false;
    }
    if (recipe.layers.empty()) {
        error = path + ": no layers";
        return false;
    }
    // A frames line below a layer changes the count that layer was checked against. Without this
    // second look, compose_frames could index past the end of a list.
    for (const Layer& layer : recipe.layers) {
        if ((!layer.picks.empty() && static_cast<int>(layer.picks.size()) != recipe.frames) ||
            (!layer.offsets.empty() && static_cast<int>(layer.offsets.size()) != recipe.frames)) {
            error = path + ": layer " + layer.file + " has picks or offsets for another number of frames than the " +
                    std::to_string(recipe.frames) + " of the set (frames changed after it)";
            return false;
        }
    }
    return true;
}

// Lays the frames side by side: 4 frames of 64 by 32 give a picture of 256 by 32. Only layers that
// have a picture are drawn, should the two lists differ in length.
Image compose_frames(const ComposeRecipe& recipe, const std::vector<Image>& pictures) {
    Image out(recipe.frame_width * recipe.frames, recipe.frame_height);
    // Repainted copies are made once, ahead of the frame loop, and the caller's pictures stay as
    // they are. Slots of layers that are not painted remain empty and are not read.
    std::vector<Image> painted(pictures.size());
    for (std::size_t l = 0; l < recipe.layers.size() && l < pictures.size(); ++l) {
        if (!recipe.layers[l].painted) continue;
        painted[l] = pictures[l];
        apply_colour_map(painted[l], recipe.paint);
    }
    for (int f = 0; f < recipe.frames; ++f) {
        // Each frame is built in an image of its own size, so a part pushed over the edge by its
        // offset cannot reach into the neighbouring frame.
        Image frame(recipe.frame_width, recipe.frame_height);
        for (std::size_t l = 0; l < recipe.layers.size() && l < pictures.size(); ++l) {
            const Layer& layer = recipe.layers[l];
            const Image& pic = layer.painted ? painted[l] : pictures[l];
            // A strip 96 wide with 3 frames has parts of 32, and pick 2 is cut from x 64. The
            // division drops any remainder, so columns left over at the right end are not shown.
            int part_w = pic.width / layer.frames;
            // Without picks the strip repeats: 2 strip frames in a set of 4 show as 0, 1, 0, 1.
            // The count is at least 1, as the recipe reader makes sure, so the remainder is
            // defined.
            int pick = layer.picks.empty() ? f % layer.frames : layer.picks[static_cast<std::size_t>(f)];
            // Leaves out a layer whose pick is -1 in this frame.
            if (pick < 0 || pick >= layer.frames) continue;
            Image part = pic.crop(pick * part_w, 0, part_w, pic.height);
            auto [dx, dy] =
                layer.offsets.empty() ? std::pair<int, int>{0, 0} : layer.offsets[static_cast<std::size_t>(f)];
            // Layers go down in recipe order, so a later one lies over those before it.
            frame.paste(part, dx, dy, true);
        }
        out.paste(frame, f * recipe.frame_width, 0);
    }
    return out;
}

// Empties the map, then adds one colour pair per line. A colour given twice is an error, so the
// order of the lines does not change the result.
bool load_colour_map(const std::string& path, ColourMap& map, std::string& error) {
    map.clear();
    std::vector<RecipeLine> lines;
    if (!read_recipe(path, lines, error)) return false;
    for (const RecipeLine& line : lines) {
        Rgba from, to;
        if (line.words.size() != 2 || !parse_hex(line.words[0], from) || !parse_hex(line.words[1], to)) {
            error = path + ":" + std::to_string(line.number) + ": a map line is \"#from #to\"";
            return false;
        }
        if (!map.emplace(rgb_of(from), rgb_of(to)).second) {
            error = path + ":" + std::to_string(line.number) + ": " + hex(from) + " is mapped twice";
            return false;
        }
    }
    return true;
}

// Each pixel is looked up once, by the colour it had before. A map holding both A to B and B to A
// therefore swaps the two colours rather than merging them.
void apply_colour_map(Image& image, const ColourMap& map) {
    for (Rgba& p : image.pixels) {
        // Fully transparent pixels keep their stored colour, as it cannot be seen.
        if (p.a == 0) continue;
        auto it = map.find(rgb_of(p));
        if (it == map.end()) continue;
        Rgba c = opaque(it->second);
        c.a = p.a;
        p = c;
    }
}

}  // namespace pelg::art

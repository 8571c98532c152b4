/*
 * Reads tile recipes and draws their pictures. load_tile_recipe sets default colours and lets
 * load_into apply the recipe line by line, following base recipes in place. make_tile_sheet then
 * lays the path frames and ground frames side by side, while make_tile_below and make_tile_overlay
 * each draw a single cell. Chance comes from hashes of the recipe's seed with fixed numbers,
 * frames or positions, so the same recipe gives the same picture; changing the order of the random
 * draws changes existing art.
 */
#include "tiles.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "recipe_text.hpp"

namespace pelg::art {

namespace {

// A small generator of our own, so that the art comes out the same on every machine
// (the standard distributions are not the same everywhere).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // This is the SplitMix64 step: the state moves on by an odd constant, and the shifts and
        // multiplications scramble a copy of it. Unsigned overflow is meant to wrap.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // For n of 0 or less it returns 0 without drawing a number, so the sequence does not move on.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: range(4, 7) gives 4, 5, 6 or 7. When hi is below lo the result is
    // lo.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    double real() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

private:
    std::uint64_t state_;
};

// Hashes up to four numbers into one. The different factors make the order of the arguments count,
// and the added offsets keep a zero in b, c or d from cancelling its term.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0, std::uint64_t d = 0) {
    Rng r(a * 0x100000001b3ull ^ (b + 0x51ull) * 0x9e3779b97f4a7c15ull ^ (c + 7) * 0xc2b2ae3d27d4eb4full ^
          (d + 13) * 0x165667b19e3779f9ull);
    r.next();
    return r.next();
}

// Maps the top 53 bits to 0 up to but not including 1, so comparing with "<" picks nothing for a
// share of 0 and everything for a share of 1.
double unit(std::uint64_t h) { return static_cast<double>(h >> 11) / 9007199254740992.0; }

// The remainder of a negative number is negative in C++, hence the second step: with 32 pixels a
// tile, -3 becomes 29.
int wrap(int v) { return ((v % tile_size) + tile_size) % tile_size; }

// A stamp is a small picture in letters: '.' leaves the ground, '1' to '3' are the
// detail's own colours, 'S', 'B', 'L' the ground's shadow, base and light.
using Stamp = std::vector<std::string>;

// The keys are also the detail kinds a recipe may name. All rows of a stamp must be equally long,
// or draw_stamp draws nothing. Adding a stamp to a kind changes which one existing recipes get.
const std::map<std::string, std::vector<Stamp>>& stamps() {
    static const std::map<std::string, std::vector<Stamp>> table = {
        {"tufts", {{"1.1", "212"}, {"1...1", ".1.1.", "2.2.2"}, {".1.", "212"}}},
        {"flowers", {{".1.", "121", ".1."}, {"12"}, {".1...", "121..", ".1.1.", "..121", "...1."}}},
        {"pebbles", {{"12.", "22S", ".SS"}, {"1S"}, {"112", "22S"}}},
        {"leaves", {{"2.", "12"}, {".2", "21", "1."}, {"22", ".1"}}},
        {"crystals", {{".3.", "332", "321", ".1."}, {".3", "32", "21"}, {".3...", "332.3", "32132", ".1.21"}}},
        {"puddles", {{".1111..", "1222211", "1232222", ".122221", "..1111."}, {".111.", "12322", ".1221", "..11."}}},
        {"reeds", {{"2.2", "1.1", "1.1", ".1."}, {"2", "1", "1"}, {".2", "21", "1."}}},
        {"waves", {{".11.", "1..1"}, {"..11", "11.."}, {".2.", "1.1"}}},
        {"ripples", {{"..1111..", "11....11", "2......2"}, {".11111.", "1.....1"}, {"1111", "2222"}}},
        {"drifts", {{"..111..", ".11111.", "1111111", "2222222"}, {".11.", "1111", "2222"}, {".1.", "111", ".22"}}},
        {"bones", {{"1...1", ".111.", "1...1"}, {"1.1", ".1.", "..2"}, {"11", "22"}}},
        {"runes", {{"222", "2.2", "212"}, {"2.2", ".1.", "2.2"}, {"22", "12"}}},
        {"embers", {{".1.", "131", ".1."}, {"3"}, {"2", "1"}}},
        {"rubble", {{"112", "22S"}, {"12", "2S"}, {"1122", "222S"}}},
        {"mushrooms", {{".3.", "322", ".1."}, {"32", ".1"}}},
    };
    return table;
}

Rgba colour_for(char ch, const Detail& d, const TileRecipe& r, bool& skip) {
    skip = false;
    // A recipe may give fewer colours than a stamp uses: a missing first colour becomes the
    // ground's light, any other its shadow.
    auto own = [&](std::size_t i) {
        return i < d.colours.size() ? d.colours[i] : (i == 0 ? r.ground_light : r.ground_shadow);
    };
    switch (ch) {
    case '1':
        return own(0);
    case '2':
        return own(1);
    case '3':
        return own(2);
    case 'S':
        return r.ground_shadow;
    case 'B':
        return r.ground_base;
    case 'L':
        return r.ground_light;
    default:
        skip = true;
        return Rgba{};
    }
}

// Keeps details off the cell's edges, so that any two ground frames fit side by side.
constexpr int detail_margin = 3;

struct Box {
    int x0, y0, x1, y1;  // inclusive
    // Boxes that merely touch count as overlapping, which leaves a free pixel between details: a
    // box ending at 5 collides with one starting at 6, but not with one starting at 7.
    bool overlaps(const Box& o) const { return !(x1 + 1 < o.x0 || o.x1 + 1 < x0 || y1 + 1 < o.y0 || o.y1 + 1 < y0); }
};

// A wandering line (cracks, roots): at most 8 pixels, each one step from the last.
void draw_walk(Image& img, int ox, const Detail& d, const TileRecipe& r, Rng& rng, std::vector<Box>& used) {
    // Tries up to 40 random lines and draws the first that fits. If none does, the detail is left
    // out without an error, so a crowded cell can hold fewer than the recipe's count.
    for (int attempt = 0; attempt < 40; ++attempt) {
        int x = rng.range(detail_margin + 1, tile_size - detail_margin - 2);
        int y = rng.range(detail_margin + 1, tile_size - detail_margin - 2);
        int dx = rng.below(2) ? 1 : -1;
        int length = rng.range(4, 7);
        std::vector<std::pair<int, int>> points{{x, y}};
        for (int i = 1; i < length; ++i) {
            int step = rng.below(3);
            // Each step goes sideways, down or both, with one sideways direction for the whole
            // line, so it never crosses itself or visits a pixel twice.
            if (step == 0) x += dx;
            else if (step == 1) y += 1;
            else {
                x += dx;
                y += 1;
            }
            points.push_back({x, y});
        }
        // Starts inside out, so that the first point sets all four sides.
        Box box{tile_size, tile_size, -1, -1};
        bool fits = true;
        for (auto [px, py] : points) {
            if (px < detail_margin || py < detail_margin || px >= tile_size - detail_margin ||
                py >= tile_size - detail_margin)
                fits = false;
            box.x0 = std::min(box.x0, px);
            box.y0 = std::min(box.y0, py);
            box.x1 = std::max(box.x1, px);
            box.y1 = std::max(box.y1, py);
        }
        // The whole bounding box must be free, not just the pixels of the line.
        for (const Box& b : used)
            if (b.overlaps(box)) fits = false;
        if (!fits) continue;
        used.push_back(box);
        Rgba c = d.colours.empty() ? r.ground_shadow : d.colours[0];
        for (auto [px, py] : points) img.at(ox + px, py) = c;
        if (d.colours.size() > 1) {
            // A lit lip on the upper side of the line.
            auto [px, py] = points[points.size() / 2];
            if (py > 0) img.at(ox + px, py - 1) = d.colours[1];
        }
        return;
    }
}

// Picks one stamp of the kind first, then tries up to 40 places for it; like draw_walk it gives up
// silently when the cell is full.
void draw_stamp(Image& img, int ox, const Detail& d, const TileRecipe& r, Rng& rng, std::vector<Box>& used) {
    auto kind = stamps().find(d.kind);
    if (kind == stamps().end()) return;
    const Stamp& s = kind->second[static_cast<std::size_t>(rng.below(static_cast<int>(kind->second.size())))];
    int h = static_cast<int>(s.size()), w = static_cast<int>(s[0].size());
    for (const std::string& row : s)
        if (static_cast<int>(row.size()) != w) return;
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The last allowed place keeps the far side off the margin as well: a stamp 5 wide starts
        // at 24 at most and ends at 28 of 0 to 31.
        int x = rng.range(detail_margin, tile_size - detail_margin - w);
        int y = rng.range(detail_margin, tile_size - detail_margin - h);
        Box box{x, y, x + w - 1, y + h - 1};
        bool fits = true;
        for (const Box& b : used)
            if (b.overlaps(box)) fits = false;
        if (!fits) continue;
        used.push_back(box);
        for (int sy = 0; sy < h; ++sy) {
            for (int sx = 0; sx < w; ++sx) {
                bool skip;
                Rgba c = colour_for(s[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)], d, r, skip);
                if (!skip) img.at(ox + x + sx, y + sy) = c;
            }
        }
        return;
    }
}

// Paints in layers: base with slab lines and flecks, then bumps, then details on top. The frame
// number picks the column in the sheet and also enters the hashes, so each frame gets its own
// pattern.
void draw_ground(Image& img, int frame, const TileRecipe& r, bool details) {
    int ox = frame * tile_size;
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            // These are the pixel's coordinates in the unshifted pattern. With shift_x = 2, pixel
            // 1 takes its colour from column 31, so flecks pushed out on one side come back on the
            // other.
            int gx = wrap(x - r.shift_x), gy = wrap(y - r.shift_y);
            Rgba c = r.ground_base;
            if (r.floor_tiles > 0) {
                int tx = gx % r.floor_tiles, ty = gy % r.floor_tiles;
                // With slabs of 8, column or row 7 is shadow and 0 is light. Shadow is tested
                // first and wins where the two lines cross.
                if (tx == r.floor_tiles - 1 || ty == r.floor_tiles - 1) c = r.ground_shadow;
                else if (tx == 0 || ty == 0) c = r.ground_light;
            }
            std::uint64_t h = mix(r.seed, static_cast<std::uint64_t>(frame), static_cast<std::uint64_t>(gx),
                                  static_cast<std::uint64_t>(gy));
            // Flecks replace only the base colour, which keeps slab lines whole. The second hash,
            // made from the first, decides light or shadow independently of whether there is a
            // fleck.
            if (c == r.ground_base && unit(h) < r.speckle)
                c = unit(mix(h, 1)) < r.speckle_light ? r.ground_light : r.ground_shadow;
            img.at(ox + x, y) = c;
        }
    }
    // Bumps have their own random stream, apart from the one for details below, so changing their
    // count does not move the details.
    Rng bump_rng(mix(r.seed, 500 + static_cast<std::uint64_t>(frame)));
    for (int i = 0; i < r.bumps; ++i) {
        int x = wrap(bump_rng.range(1, tile_size - 2) + r.shift_x),
            y = wrap(bump_rng.range(1, tile_size - 3) + r.shift_y);
        // A bump is a light pixel over a shadow one. After the shift y can reach 29 + 2 = 31,
        // which leaves no row for the shadow, so that bump is dropped.
        if (y + 1 >= tile_size) continue;
        img.at(ox + x, y) = r.ground_light;
        img.at(ox + x, y + 1) = r.ground_shadow;
    }
    if (!details) return;
    Rng rng(mix(r.seed, 1000 + static_cast<std::uint64_t>(frame)));
    std::vector<Box> used;
    // Details go on a layer of their own so they can be moved as a whole afterwards. It is wide
    // enough for the same ox to work in both images.
    Image layer(tile_size * (frame + 1), tile_size);
    // All details share the random stream and the list of used boxes, so changing the count of one
    // also moves those after it in the recipe.
    for (const Detail& d : r.details) {
        for (int i = 0; i < d.count; ++i) {
            if (d.kind == "cracks" || d.kind == "roots") draw_walk(layer, ox, d, r, rng, used);
            else draw_stamp(layer, ox, d, r, rng, used);
        }
    }
    // The details move with the flecks (never further than the margin).
    for (int y = 0; y < tile_size; ++y)
        for (int x = 0; x < tile_size; ++x) {
            const Rgba& p = layer.at(ox + x, y);
            int tx = x + r.shift_x, ty = y + r.shift_y;
            // Alpha 0 marks layer pixels no detail touched. A stamp pixel lies in 3 to 28 and the
            // shift is at most 2 either way, so it lands in 1 to 30.
            if (p.a && tx >= 0 && ty >= 0 && tx < tile_size && ty < tile_size) img.at(ox + tx, ty) = p;
        }
}

// The frame number doubles as the path kind. Pixels outside the mask are not written, so the sheet
// keeps what it had there.
void draw_path(Image& img, int frame, const TileRecipe& r) {
    int ox = frame * tile_size;
    CellMask mask = path_mask(path_openings(frame));
    // Were pixels beyond the cell not counted as path, an arm would get a line in the edge colour
    // across its open end, and every joint between cells would show.
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= tile_size || y >= tile_size) return true;  // the path runs on into the next cell
        return mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            if (!in(x, y)) continue;
            bool edge = !in(x + 1, y) || !in(x - 1, y) || !in(x, y + 1) || !in(x, y - 1);
            Rgba c = r.path_fill;
            if (edge) {
                c = r.path_edge;
            } else if (r.path_texture == "cobbles") {
                // Stones are 8 wide and 4 high with the joint included, and odd rows are set off
                // by half a stone: joints fall at x = 7, 15 in row 0 and x = 3, 11 in row 1.
                int row = y / 4;
                if (y % 4 == 3 || (x + (row % 2) * 4) % 8 == 7) c = r.path_base;
            } else if (r.path_texture == "speckle") {
                int gx = wrap(x - r.shift_x), gy = wrap(y - r.shift_y);
                // The frame is left out of this hash, so all path kinds carry their flecks at the
                // same places.
                if (unit(mix(r.seed, 77, static_cast<std::uint64_t>(gx), static_cast<std::uint64_t>(gy))) <
                    r.path_speckle)
                    c = r.path_base;
            }
            img.at(ox + x, y) = c;
        }
    }
}

// Appends to out, and on failure leaves there the colours read before the bad word. Starting past
// the last word is fine and adds nothing, which is how a detail without colours is accepted.
bool parse_colours(const std::vector<std::string>& words, std::size_t from, std::vector<Rgba>& out) {
    for (std::size_t i = from; i < words.size(); ++i) {
        Rgba c;
        if (!parse_hex(words[i], c)) return false;
        out.push_back(c);
    }
    return true;
}

// Applies each line to r as it is read, so a later line overrides an earlier one. A base is read
// at the spot where it is named: lines above it can be overridden by the base, lines below it win
// over the base.
bool load_into(const std::string& path, TileRecipe& r, std::string& error, int depth) {
    // The recipe itself is depth 0, so a chain may hold five files. A sixth is refused, whether or
    // not the names really form a circle.
    if (depth > 4) {
        error = path + ": recipes name each other as base in a circle";
        return false;
    }
    std::vector<RecipeLine> lines;
    if (!read_recipe(path, lines, error)) return false;
    // Added only once the file has been read, and before its base files, so a recipe precedes the
    // ones it builds on.
    r.files.push_back(path);
    for (const RecipeLine& line : lines) {
        const auto& w = line.words;
        std::string where = path + ":" + std::to_string(line.number) + ": ";
        auto bad = [&](const std::string& why) {
            error = where + why;
            return false;
        };
        std::vector<Rgba> colours;
        // read_recipe drops lines without words, so w[0] exists.
        const std::string& key = w[0];
        if (key == "base") {
            if (w.size() != 2) return bad("base needs one recipe name");
            // The name is taken relative to the file that mentions it, not to the first recipe:
            // "../base.txt" in "art/cave/a.txt" is "art/cave/../base.txt".
            if (!load_into(folder_of(path) + w[1], r, error, depth + 1)) return false;
        } else if (key == "name") {
            if (w.size() != 2) return bad("name needs one word");
            r.name = w[1];
        } else if (key == "seed") {
            if (w.size() != 2) return bad("seed needs one number");
            r.seed = static_cast<unsigned>(std::strtoul(w[1].c_str(), nullptr, 10));
        } else if (key == "ground") {
            if (!parse_colours(w, 1, colours) || colours.size() != 3)
                return bad("ground needs three colours: shadow base light");
            r.ground_shadow = colours[0];
            r.ground_base = colours[1];
            r.ground_light = colours[2];
        } else if (key == "speckle") {
            if (w.size() < 2 || w.size() > 3) return bad("speckle needs a share and optionally the light share");
            r.speckle = std::atof(w[1].c_str());
            if (w.size() == 3) r.speckle_light = std::atof(w[2].c_str());
        } else if (key == "bumps") {
            if (w.size() != 2) return bad("bumps needs a count");
            r.bumps = std::atoi(w[1].c_str());
            if (r.bumps < 0 || r.bumps > 200) return bad("bumps must be 0 to 200");
        } else if (key == "floor") {
            if (w.size() != 2) return bad("floor needs the slab size");
            r.floor_tiles = std::atoi(w[1].c_str());
            // Slabs must fill the cell evenly so that the pattern carries on across its border: 8
            // fits, 10 would leave 2 pixels over. A size of 0 turns slabs off.
            if (r.floor_tiles < 0 || (r.floor_tiles > 0 && tile_size % r.floor_tiles != 0))
                return bad("the slab size must divide 32");
        } else if (key == "path") {
            if (!parse_colours(w, 1, colours) || colours.size() != 3)
                return bad("path needs three colours: edge base fill");
            r.path_edge = colours[0];
            r.path_base = colours[1];
            r.path_fill = colours[2];
        } else if (key == "path_texture") {
            if (w.size() < 2 || (w[1] != "speckle" && w[1] != "cobbles" && w[1] != "none"))
                return bad("path_texture is speckle, cobbles or none");
            r.path_texture = w[1];
            if (w.size() > 2) r.path_speckle = std::atof(w[2].c_str());
        } else if (key == "variants") {
            if (w.size() != 2) return bad("variants needs a count");
            r.variants = std::atoi(w[1].c_str());
            if (r.variants < 0 || r.variants > 16) return bad("variants must be 0 to 16");
        } else if (key == "detail") {
            if (w.size() < 3) return bad("detail needs a kind and a count");
            Detail d;
            d.kind = w[1];
            d.count = std::atoi(w[2].c_str());
            // Cracks and roots have no stamps; draw_walk makes them, so they are allowed by name.
            if (!stamps().count(d.kind) && d.kind != "cracks" && d.kind != "roots")
                return bad("unknown detail " + d.kind);
            if (!parse_colours(w, 3, d.colours)) return bad("detail colours are #rrggbb");
            // Details add up instead of replacing each other, so those of a base recipe stay.
            r.details.push_back(d);
        } else if (key == "shift") {
            if (w.size() != 3) return bad("shift needs x and y");
            r.shift_x = std::atoi(w[1].c_str());
            r.shift_y = std::atoi(w[2].c_str());
            // Allows -2 to 2, one less than the margin, so that moved stamps still keep clear of
            // the cell's border.
            if (std::abs(r.shift_x) >= detail_margin || std::abs(r.shift_y) >= detail_margin)
                return bad("shift must stay within the detail margin");
        } else if (key == "below") {
            if (!parse_colours(w, 1, colours) || colours.size() != 2) return bad("below needs two colours: dark wall");
            r.below_dark = colours[0];
            r.below_wall = colours[1];
        } else if (key == "junction") {
            if (w.size() < 2 || (w[1] != "blob" && w[1] != "dot" && w[1] != "none"))
                return bad("junction is blob, dot or none");
            r.junction = w[1];
            // Without this the colours of a base recipe's junction would stay in front of the new
            // ones.
            r.junction_colours.clear();
            if (!parse_colours(w, 2, r.junction_colours)) return bad("junction colours are #rrggbb");
            // make_tile_overlay reads entries 0 and 1 without checking, so both must be there for
            // a blob or a dot.
            if (r.junction != "none" && r.junction_colours.size() < 2) return bad("a junction needs two colours");
        } else {
            return bad("unknown line \"" + key + "\"");
        }
    }
    return true;
}

}  // namespace

// The order of the flags is right, up, left, down. Any other kind has every side closed, which
// leaves path_mask with just the rounded middle square.
Openings path_openings(int kind) {
    switch (kind) {
    case 0:
        return {true, false, true, false};  // straight: right, left
    case 1:
        return {true, true, false, false};  // curve: right, up
    case 2:
        return {true, true, false, true};  // tee: right, up, down
    case 3:
        return {true, true, true, true};  // cross
    default:
        return {false, false, false, false};
    }
}

// Starts from the middle square plus one straight arm for each open side, then corrects the four
// corners: rounded off where both neighbouring sides are closed, filled a little where both are
// open, and left square where only one is open.
CellMask path_mask(const Openings& open) {
    constexpr int lo = path_low, hi = path_high;
    constexpr double round_radius = 6;  // the outer side of a bend
    constexpr double fillet = 3;        // the inner corner where two arms meet
    CellMask mask{};
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            bool across_x = x >= lo && x <= hi, across_y = y >= lo && y <= hi;
            bool in = (across_x && across_y) || (open[side_right] && x > hi && across_y) ||
                      (open[side_left] && x < lo && across_y) || (open[side_up] && y < lo && across_x) ||
                      (open[side_down] && y > hi && across_x);
            // Distances are measured from pixel centres, so that all four corners come out as
            // mirror images.
            double px = x + 0.5, py = y + 0.5;
            // Round the corner of the middle square between two closed neighbouring sides.
            struct Corner {
                Side a, b;
                bool right_half, lower_half;
            };
            // Each corner names the two sides that meet there and the half of the cell it lies in.
            static constexpr Corner corners[] = {{side_right, side_up, true, false},
                                                 {side_up, side_left, false, false},
                                                 {side_left, side_down, false, true},
                                                 {side_down, side_right, true, true}};
            for (const Corner& c : corners) {
                // The circle's centre lies 6 pixels inside the square. The + 1 is needed because
                // pixel hi ends at hi + 1, while pixel lo starts at lo.
                double cx = c.right_half ? hi + 1 - round_radius : lo + round_radius;
                double cy = c.lower_half ? hi + 1 - round_radius : lo + round_radius;
                bool zone = (c.right_half ? px > cx : px < cx) && (c.lower_half ? py > cy : py < cy);
                // The outermost pixel is 5.5 by 5.5 from the centre, a distance of 7.8, and is
                // cut; so is its neighbour at 5.5 by 2.5 (6.04), while 5.5 by 1.5 (5.7) stays.
                if (in && across_x && across_y && zone && !open[c.a] && !open[c.b] &&
                    std::hypot(px - cx, py - cy) > round_radius)
                    in = false;
                // Fill the inner corner between two open neighbouring sides.
                double fx = c.right_half ? hi + 1 + fillet : lo - fillet;
                double fy = c.lower_half ? hi + 1 + fillet : lo - fillet;
                bool fillet_zone = (c.right_half ? (x > hi && px < fx) : (x < lo && px > fx)) &&
                                   (c.lower_half ? (y > hi && py < fy) : (y < lo && py > fy));
                // Here the circle's centre lies outside the path, and what is beyond its radius
                // gets filled. The pixel in the inner corner is 2.5 by 2.5 away (3.54) and is
                // filled; the next at 2.5 by 1.5 (2.92) is not, so each corner gains one pixel.
                if (!in && fillet_zone && open[c.a] && open[c.b] && std::hypot(px - fx, py - fy) >= fillet) in = true;
            }
            mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = in;
        }
    }
    return mask;
}

// Resets the recipe first, so nothing from an earlier load remains, and sets colours for lines the
// file leaves out. After a failure the recipe holds whatever was applied before the bad line.
bool load_tile_recipe(const std::string& path, TileRecipe& recipe, std::string& error) {
    recipe = TileRecipe{};
    recipe.ground_shadow = opaque(0x0e0b14);
    recipe.ground_base = opaque(0x2a2433);
    recipe.ground_light = opaque(0x4a4452);
    recipe.path_edge = opaque(0x0e0b14);
    recipe.path_base = opaque(0x726d7a);
    recipe.path_fill = opaque(0xa6a1ab);
    recipe.below_dark = opaque(0x0e0b14);
    recipe.below_wall = opaque(0x2a2433);
    return load_into(path, recipe, error, 0);
}

// Four path kinds and one plain ground come before the variants.
int tile_sheet_frames(const TileRecipe& recipe) { return 5 + recipe.variants; }

Image make_tile_sheet(const TileRecipe& recipe) {
    int frames = tile_sheet_frames(recipe);
    Image sheet(tile_size * frames, tile_size);
    for (int kind = 0; kind < 4; ++kind) draw_path(sheet, kind, recipe);
    // Frame 4 is the ground without details; every frame after it is a variant with them.
    for (int f = 4; f < frames; ++f) draw_ground(sheet, f, recipe, f > 4);
    return sheet;
}

Image make_tile_below(const TileRecipe& r) {
    // The hole a lifted tile leaves: dark, with the cut wall showing along its top.
    Image img(tile_size, tile_size);
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            Rgba c = r.below_dark;
            // The wall fills rows 0 to 2 and about half of row 3, which gives it a ragged lower
            // edge. About 4 in 100 of the remaining pixels are wall-coloured too, as loose specks.
            if (y < 3) c = r.below_wall;
            else if (y == 3 && unit(mix(r.seed, 300, static_cast<std::uint64_t>(x))) < 0.5) c = r.below_wall;
            else if (unit(mix(r.seed, 301, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y))) < 0.04)
                c = r.below_wall;
            img.at(x, y) = c;
        }
    }
    return img;
}

Image make_tile_overlay(const TileRecipe& r) {
    // A motif centred where four cells meet, a quarter in each corner, so that the
    // board's cells read apart without an outline. The middle of the cell stays clear.
    Image img(tile_size, tile_size);
    if (r.junction == "none") return img;
    // Both motifs must stay 4 by 4, since the loop below reads them with fixed offsets.
    static const Stamp blob = {".11.", "1221", "1221", ".11."};
    static const Stamp dot = {"....", ".22.", ".22.", "...."};
    // Anything that is not a blob is drawn as a dot; load_into lets no other names through.
    const Stamp& motif = r.junction == "blob" ? blob : dot;
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            int dx = x < tile_size / 2 ? x : x - tile_size;  // -16 .. 15 around the corner point
            int dy = y < tile_size / 2 ? y : y - tile_size;
            // Brings the four corners together into one motif: columns 30 and 31 become 0 and 1,
            // and columns 0 and 1 become 2 and 3. Repeated cells thus complete the motif where
            // they meet.
            int mx = dx + 2, my = dy + 2;
            if (mx < 0 || my < 0 || mx > 3 || my > 3) continue;
            char ch = motif[static_cast<std::size_t>(my)][static_cast<std::size_t>(mx)];
            // The dot has no '1' in it, so it shows only the second junction colour.
            if (ch == '1') img.at(x, y) = r.junction_colours[0];
            else if (ch == '2') img.at(x, y) = r.junction_colours[1];
        }
    }
    return img;
}

}  // namespace pelg::art

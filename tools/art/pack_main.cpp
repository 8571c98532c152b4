// pelg_art_pack: packs the checked pictures into atlas pages (at most 2048 x 2048) and
// writes the atlas index beside them.
//
//   pelg_art_pack LIST OUT_DIR
//
// LIST holds one picture a line:
//   sprite NAME FRAME_W FRAME_H FRAMES ORIGIN_X ORIGIN_Y BOX_L BOX_T BOX_R BOX_B ART_SCALE PNG
// and, for the pictures the game's first screens draw, one line each:
//   first NAME
// Those go on page 0 by themselves, a small page that start-up decodes at once; the rest
// follow from the next page on.
// OUT_DIR receives page0.png, page1.png, ... and atlas.idx:
//   page N FILE W H
//   sprite NAME FRAME_W FRAME_H FRAMES ORIGIN_X ORIGIN_Y BOX_L BOX_T BOX_R BOX_B ART_SCALE
//   frame NAME INDEX PAGE X Y OPAQUE LEFT TOP RIGHT BOTTOM CELL MASK SOLID
// OPAQUE is 1 when every pixel of the frame is opaque; LEFT TOP RIGHT BOTTOM is the box of
// its pixels that are not wholly transparent (right and bottom exclusive, all 0 for an empty
// frame); MASK says which CELL x CELL squares of the frame (row by row, four to a hex digit,
// the first in the highest bit) hold such a pixel. The game draws and meters only those.
// SOLID lists up to 8 rectangles of wholly opaque pixels, the largest first, as
// LEFT,TOP,RIGHT,BOTTOM joined by ";" ("-" for none): what is drawn under the frame there
// never shows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "image.hpp"

using namespace pelg::art;
namespace fs = std::filesystem;

namespace {

constexpr int page_limit = 2048;
constexpr int border = 1;  // each frame is ringed by a copy of its own edge pixels

struct Sprite {
    std::string name;
    int frame_w = 0, frame_h = 0, frames = 0;
    std::string origin_x, origin_y, box_l, box_t, box_r, box_b, scale;  // written back as given
    std::string png;
    Image image;
};

struct Placement {
    int page = 0, x = 0, y = 0;
};

struct Slot {
    const Sprite* sprite;
    int frame;
};

// What a frame shows: whether it is opaque throughout, and the box of its visible pixels.
struct Coverage {
    bool opaque = true;
    int left = 0, top = 0, right = 0, bottom = 0;
    int cell = 4;
    std::string mask;
    std::string solid = "-";
};

constexpr std::size_t max_solid = 8;

// Rectangles of wholly opaque pixels: runs of them along each row, a run joined to the one
// above when it spans the same columns; the largest few.
std::string solid_rects(const Sprite& s, int frame) {
    struct Run {
        int x0, x1, y0, y1;
    };
    std::vector<Run> open, next, done;
    for (int y = 0; y <= s.frame_h; ++y) {
        next.clear();
        for (int x = 0; y < s.frame_h && x < s.frame_w;) {
            if (s.image.at(frame * s.frame_w + x, y).a != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < s.frame_w && s.image.at(frame * s.frame_w + end, y).a == 255) ++end;
            Run r{x, end, y, y + 1};
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->x0 == x && it->x1 == end) {
                    r.y0 = it->y0;
                    open.erase(it);
                    break;
                }
            next.push_back(r);
            x = end;
        }
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    std::stable_sort(done.begin(), done.end(), [](const Run& a, const Run& b) {
        return (a.x1 - a.x0) * (a.y1 - a.y0) > (b.x1 - b.x0) * (b.y1 - b.y0);
    });
    if (done.size() > max_solid) done.resize(max_solid);
    std::string out;
    for (const Run& r : done) {
        if (!out.empty()) out += ';';
        out +=
            std::to_string(r.x0) + ',' + std::to_string(r.y0) + ',' + std::to_string(r.x1) + ',' + std::to_string(r.y1);
    }
    return out.empty() ? "-" : out;
}

// Squares of 4 pixels, or larger ones so that no frame has more than 16 to a side.
int cell_side(const Sprite& s) {
    const int side = std::max(s.frame_w, s.frame_h);
    return std::max(4, (side + 15) / 16);
}

Coverage coverage(const Sprite& s, int frame) {
    Coverage c;
    int l = s.frame_w, t = s.frame_h, r = 0, b = 0;
    for (int y = 0; y < s.frame_h; ++y)
        for (int x = 0; x < s.frame_w; ++x) {
            const std::uint8_t a = s.image.at(frame * s.frame_w + x, y).a;
            if (a != 255) c.opaque = false;
            if (a == 0) continue;
            l = std::min(l, x);
            t = std::min(t, y);
            r = std::max(r, x + 1);
            b = std::max(b, y + 1);
        }
    if (r > l && b > t) {
        c.left = l;
        c.top = t;
        c.right = r;
        c.bottom = b;
    }
    c.cell = cell_side(s);
    const int cols = (s.frame_w + c.cell - 1) / c.cell, rows = (s.frame_h + c.cell - 1) / c.cell;
    int digit = 0, bits = 0;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            bool seen = false;
            for (int y = cy * c.cell; y < std::min(s.frame_h, (cy + 1) * c.cell) && !seen; ++y)
                for (int x = cx * c.cell; x < std::min(s.frame_w, (cx + 1) * c.cell) && !seen; ++x)
                    seen = s.image.at(frame * s.frame_w + x, y).a != 0;
            digit = digit * 2 + (seen ? 1 : 0);
            if (++bits == 4) {
                c.mask += "0123456789abcdef"[digit];
                digit = bits = 0;
            }
        }
    if (bits > 0) c.mask += "0123456789abcdef"[digit << (4 - bits)];
    c.solid = solid_rects(s, frame);
    return c;
}

bool is_number(const std::string& s) {
    std::istringstream in(s);
    double d;
    in >> d;
    return !in.fail() && in.eof();
}

int power_of_two_at_least(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Copies one frame with its extruded border so that sampling just outside a frame
// picks its own edge colour, never a neighbour's.
void blit_frame(Image& page, const Sprite& s, int frame, int x, int y) {
    for (int fy = -border; fy < s.frame_h + border; ++fy) {
        for (int fx = -border; fx < s.frame_w + border; ++fx) {
            int sx = std::clamp(fx, 0, s.frame_w - 1) + frame * s.frame_w;
            int sy = std::clamp(fy, 0, s.frame_h - 1);
            page.at(x + fx, y + fy) = s.image.at(sx, sy);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelg_art_pack LIST OUT_DIR\n");
        return 2;
    }
    std::string list_path = argv[1];
    fs::path out_dir = argv[2];

    std::ifstream list(list_path);
    if (!list) {
        std::fprintf(stderr, "%s: cannot read the list of pictures\n", list_path.c_str());
        return 1;
    }
    std::vector<Sprite> sprites;
    std::set<std::string> names;
    std::vector<std::pair<std::string, int>> first;  // names of the first page, with their lines
    std::string line;
    int line_number = 0;
    bool failed = false;
    while (std::getline(list, line)) {
        ++line_number;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "%s:%d: %s\n", list_path.c_str(), line_number, why.c_str());
            failed = true;
        };
        if (word == "first") {
            std::string name;
            if (!(in >> name)) fail("a first record needs a picture name");
            else first.push_back({name, line_number});
            continue;
        }
        if (word != "sprite") {
            fail("unknown record \"" + word + "\"");
            continue;
        }
        Sprite s;
        if (!(in >> s.name >> s.frame_w >> s.frame_h >> s.frames >> s.origin_x >> s.origin_y >> s.box_l >> s.box_t >>
              s.box_r >> s.box_b >> s.scale >> s.png)) {
            fail("a sprite record needs 12 fields");
            continue;
        }
        for (const std::string* n : {&s.origin_x, &s.origin_y, &s.box_l, &s.box_t, &s.box_r, &s.box_b, &s.scale})
            if (!is_number(*n)) fail(s.name + ": \"" + *n + "\" is not a number");
        if (s.name.rfind("spr_", 0) != 0) fail(s.name + ": picture names start with spr_");
        if (!names.insert(s.name).second) fail(s.name + ": named twice");
        if (s.frame_w <= 0 || s.frame_h <= 0 || s.frames <= 0) fail(s.name + ": frame size and count must be positive");
        if (s.frame_w + 2 * border > page_limit || s.frame_h + 2 * border > page_limit)
            fail(s.name + ": a frame is larger than an atlas page");
        if (failed) continue;
        std::string error;
        if (!load_png(s.png, s.image, error)) {
            fail(error);
            continue;
        }
        if (s.image.width != s.frame_w * s.frames || s.image.height != s.frame_h) {
            fail(s.name + ": " + s.png + " is " + std::to_string(s.image.width) + " x " +
                 std::to_string(s.image.height) + ", not " + std::to_string(s.frames) + " frames of " +
                 std::to_string(s.frame_w) + " x " + std::to_string(s.frame_h));
            continue;
        }
        sprites.push_back(std::move(s));
    }
    std::set<std::string> first_names;
    for (const auto& [name, at] : first) {
        if (!names.count(name)) {
            std::fprintf(stderr, "%s:%d: first names %s, which is no picture of the list\n", list_path.c_str(), at,
                         name.c_str());
            failed = true;
        }
        first_names.insert(name);
    }
    if (failed) return 1;
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });

    // Shelf packing, the first page's pictures first, then tallest frames first; ties keep the
    // name order, so the output is stable.
    std::vector<Slot> slots;
    for (const Sprite& s : sprites)
        for (int f = 0; f < s.frames; ++f) slots.push_back({&s, f});
    auto on_first = [&](const Slot& a) { return first_names.count(a.sprite->name) > 0; };
    std::stable_sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) {
        if (on_first(a) != on_first(b)) return on_first(a);
        if (a.sprite->frame_h != b.sprite->frame_h) return a.sprite->frame_h > b.sprite->frame_h;
        return a.sprite->frame_w > b.sprite->frame_w;
    });

    std::map<std::pair<std::string, int>, Placement> placed;
    std::vector<std::pair<int, int>> page_used;  // used width and height of each page
    int page = 0, shelf_x = 0, shelf_y = 0, shelf_h = 0;
    page_used.push_back({0, 0});
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        int w = slot.sprite->frame_w + 2 * border, h = slot.sprite->frame_h + 2 * border;
        if (i > 0 && on_first(slots[i - 1]) && !on_first(slot)) {
            // The first page holds its own pictures only.
            ++page;
            page_used.push_back({0, 0});
            shelf_x = shelf_y = shelf_h = 0;
        }
        if (shelf_x + w > page_limit) {
            shelf_y += shelf_h;
            shelf_x = 0;
            shelf_h = 0;
        }
        if (shelf_y + h > page_limit) {
            ++page;
            page_used.push_back({0, 0});
            shelf_x = shelf_y = shelf_h = 0;
        }
        placed[{slot.sprite->name, slot.frame}] = Placement{page, shelf_x + border, shelf_y + border};
        shelf_x += w;
        shelf_h = std::max(shelf_h, h);
        page_used[page].first = std::max(page_used[page].first, shelf_x);
        page_used[page].second = std::max(page_used[page].second, shelf_y + shelf_h);
    }
    if (slots.empty()) page_used[0] = {1, 1};

    std::error_code ec;
    fs::create_directories(out_dir, ec);
    std::vector<Image> pages;
    for (auto [w, h] : page_used) pages.emplace_back(power_of_two_at_least(w), power_of_two_at_least(h));
    for (const Slot& slot : slots) {
        const Placement& p = placed[{slot.sprite->name, slot.frame}];
        blit_frame(pages[p.page], *slot.sprite, slot.frame, p.x, p.y);
    }
    std::ostringstream index;
    index << "# Pelgarune atlas index, made by pelg_art_pack. Sizes, origins and boxes in art pixels.\n";
    index << "# page <page_number> <file_name> <width> <height>\n";
    index << "# sprite <name> <frame_w> <frame_h> <frames> <origin_x> <origin_y> <box_left> <box_top> <box_right> "
             "<box_bottom> <art_scale>\n";
    index << "# frame <name> <frame_index> <page_number> <x> <y> <opaque> <left> <top> <right> <bottom> <cell> <mask> "
             "<solid>\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string file = "page" + std::to_string(i) + ".png";
        std::string error;
        if (!save_png((out_dir / file).string(), pages[i], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        index << "page " << i << ' ' << file << ' ' << pages[i].width << ' ' << pages[i].height << '\n';
    }
    for (const Sprite& s : sprites) {
        index << "sprite " << s.name << ' ' << s.frame_w << ' ' << s.frame_h << ' ' << s.frames << ' ' << s.origin_x
              << ' ' << s.origin_y << ' ' << s.box_l << ' ' << s.box_t << ' ' << s.box_r << ' ' << s.box_b << ' '
              << s.scale << '\n';
        for (int f = 0; f < s.frames; ++f) {
            const Placement& p = placed[{s.name, f}];
            const Coverage c = coverage(s, f);
            index << "frame " << s.name << ' ' << f << ' ' << p.page << ' ' << p.x << ' ' << p.y << ' '
                  << (c.opaque ? 1 : 0) << ' ' << c.left << ' ' << c.top << ' ' << c.right << ' ' << c.bottom << ' '
                  << c.cell << ' ' << c.mask << ' ' << c.solid << '\n';
        }
    }
    // Pages left over from an earlier, larger atlas would only confuse a reader.
    for (const auto& entry : fs::directory_iterator(out_dir, ec)) {
        std::string file = entry.path().filename().string();
        if (file.size() < 9 || file.rfind("page", 0) != 0 || file.substr(file.size() - 4) != ".png") continue;
        std::string digits = file.substr(4, file.size() - 8);
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::stoul(digits) >= pages.size()) fs::remove(entry.path(), ec);
    }
    fs::path idx = out_dir / "atlas.idx";
    fs::path tmp = out_dir / "atlas.idx.tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << index.str();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write the index\n", tmp.string().c_str());
            return 1;
        }
    }
    fs::rename(tmp, idx, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot write the index (%s)\n", idx.string().c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}

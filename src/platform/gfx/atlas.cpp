/*
 * Turns the text of an atlas index into checked pages, sprites and frame places, and keeps the
 * installed result for lookup by sprite id. load_atlas reads the file, passes its text to
 * parse_atlas_index and gives the outcome to Atlas::install, which registers the sprites and
 * stores their frames under the ids it gets back. Page and sprite records are stored as they are
 * read, while frame records wait until the whole text has been seen. One Atlas is shared through
 * atlas(); pointers taken from it hold only until the next install or clear.
 */
#include "platform/gfx/atlas.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/runtime/asset_paths.hpp"
#include "platform/storage/packed_file.hpp"

namespace pelg::gfx {

namespace {

// Bounds the frame count a sprite record may claim, because the frame list is allocated from that
// number before its frame records are matched.
constexpr int max_frames = 4096;

// The fields are views into the caller's text, so they must not outlive it. The result has at
// least one field, even for an empty line, and two spaces in a row give an empty field between
// them, which shifts the count and makes the record fail.
std::vector<std::string_view> split_spaces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // With <= a trailing space still yields a last empty field: "a " gives "a" and "".
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The whole field must be the number: "12px" stops at the p and is refused, as are a leading plus
// sign and a value too big for int. Negative numbers pass, so callers check ranges themselves.
bool to_int(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Same whole-field rule as to_int. from_chars also accepts "inf" and "nan", hence the last test,
// so later comparisons need not think of them.
bool to_real(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A name opened inside the atlas folder: no folder part, and no NUL or other control byte
// (a NUL would end the name the system opens early).
bool plain_file_name(std::string_view s) {
    // The cast matters where char is signed: bytes of a UTF-8 name above 0x7f would be negative
    // there and count as control bytes.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string_view::npos &&
           s.find('\\') == std::string_view::npos;
}

// A frame record whose fields have been read but not yet checked against its sprite and page. It
// owns copies of its strings and keeps its line number, so that an error found in the second pass
// still points at the right line.
struct PendingFrame {
    int line;
    std::string name;
    int index, page, x, y;
    bool known = false;
    int opaque = 0, left = 0, top = 0, right = 0, bottom = 0;
    // 0 means the record had no mask; a mask given with a cell below 1 is refused while reading.
    int cell = 0;
    std::string mask;
    std::string solid;
};

// "l,t,r,b;l,t,r,b", each within a w x h frame; "-" is none. False for anything else.
bool parse_solid(const std::string& text, int w, int h, std::vector<FrameRect>& out) {
    out.clear();
    if (text == "-") return true;
    constexpr std::size_t max_rects = 16;
    std::size_t pos = 0;
    // With <= an empty item after a trailing ";" is looked at too, and fails for want of commas.
    while (pos <= text.size()) {
        std::size_t end = text.find(';', pos);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(pos, end - pos);
        int v[4] = {};
        std::size_t at = 0;
        for (int k = 0; k < 4; ++k) {
            // The fourth number runs to the end of the item, so a fifth one leaves a comma among
            // its digits and is refused by the digit check.
            std::size_t comma = k < 3 ? item.find(',', at) : item.size();
            // An empty number is refused, and five digits at most keep std::stoi from overflowing
            // and throwing.
            if (comma == std::string::npos || comma == at || comma - at > 5) return false;
            for (std::size_t i = at; i < comma; ++i)
                if (item[i] < '0' || item[i] > '9') return false;
            v[k] = std::stoi(item.substr(at, comma - at));
            at = comma + 1;
        }
        // Only digits were let through, so no edge is negative and the upper limits are enough. In
        // a 32 x 32 frame "0,0,32,16" passes, while "0,0,33,16" and the empty "4,0,4,16" fail.
        // Rectangles accepted before a failure stay in out, which is why the caller clears it.
        if (!(v[0] < v[2] && v[1] < v[3] && v[2] <= w && v[3] <= h) || out.size() >= max_rects) return false;
        out.push_back(FrameRect{v[0], v[1], v[2], v[3]});
        pos = end + 1;
    }
    return true;
}

// The squares a mask marks, as few rectangles: runs along each row of squares, a run
// joined to the one above when it spans the same squares; each cut to the frame's box.
// False when the mask does not fit the frame.
bool mask_parts(const std::string& mask, int cell, int w, int h, const FrameRect& box, std::vector<FrameRect>& out) {
    out.clear();
    if (cell < 1 || cell > max_page_side) return false;
    // Rounded up, so a partly filled last square counts: a frame 20 wide with cell 8 has (20 + 7)
    // / 8 = 3 columns, the last only 4 pixels wide.
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    // One digit holds four squares and the last may be partly used: 3 x 3 squares are 9 bits, so
    // (9 + 3) / 4 = 3 digits. Rows are not padded; a digit can span the end of one row and the
    // start of the next.
    if (mask.size() != static_cast<std::size_t>((cols * rows + 3) / 4)) return false;
    // Square number 5 is in digit 5 / 4 = 1, shifted by 3 - 5 % 4 = 2, so a digit of 4 (binary
    // 0100) marks it.
    auto bit = [&](int cx, int cy) {
        const int i = cy * cols + cx;
        const char ch = mask[static_cast<std::size_t>(i / 4)];
        const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
        return d < 0 ? -1 : (d >> (3 - i % 4)) & 1;
    };
    // Checked before the scan, so that bit() meets only valid digits below. Capital letters are
    // refused.
    for (char ch : mask)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    // Counted in squares, not pixels, with x1 and y1 exclusive.
    struct Run {
        int x0, x1, y0, y1;
    };
    // open holds the runs that reach down to the row above, next those of the row being scanned.
    std::vector<Run> open, next;
    // Squares become pixels here, and what sticks out is cut: in the frame 20 wide, a run ending
    // at square 3 would end at pixel 24 and is brought back to 20. A run wholly outside the box
    // leaves nothing and is dropped.
    auto close = [&](const Run& r) {
        FrameRect fr{std::max(r.x0 * cell, box.left), std::max(r.y0 * cell, box.top),
                     std::min(std::min(r.x1 * cell, w), box.right), std::min(std::min(r.y1 * cell, h), box.bottom)};
        if (fr.right > fr.left && fr.bottom > fr.top) out.push_back(fr);
    };
    for (int cy = 0; cy < rows; ++cy) {
        next.clear();
        for (int cx = 0; cx < cols;) {
            if (bit(cx, cy) != 1) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cols && bit(end, cy) == 1) ++end;
            Run r{cx, end, cy, cy + 1};
            // A match hands its top row on to the new run and leaves open, so whatever is still in
            // open after the row has no continuation. Rows 110, 110, 011 give two runs: columns 0
            // to 2 over two rows, then columns 1 to 3 over one. The break is needed because erase
            // invalidates the iterator.
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->x0 == cx && it->x1 == end) {
                    r.y0 = it->y0;
                    open.erase(it);
                    break;
                }
            next.push_back(r);
            cx = end;
        }
        for (const Run& r : open) close(r);
        open.swap(next);
    }
    // Runs that reach the bottom row have no later row to close them.
    for (const Run& r : open) close(r);
    return true;
}

}  // namespace

// A bad record adds an error and is passed over, so the rest of the index still loads. Of two
// pages with one number, or two sprites with one name, the first accepted record stands.
AtlasIndex parse_atlas_index(std::string_view text) {
    AtlasIndex out;
    // Both maps hold positions, not pointers, because the vectors they refer to move their
    // elements as they grow.
    std::unordered_map<std::string, std::size_t> sprite_at;
    std::unordered_map<int, std::size_t> page_at;
    std::vector<PendingFrame> pending;
    auto fail = [&](int line, const std::string& why) {
        out.errors.push_back("line " + std::to_string(line) + ": " + why);
    };

    int line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_no;
        // Lines ending in CR LF are read like plain ones; otherwise the CR would cling to the last
        // field and make its number fail.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto f = split_spaces(line);
        const std::string_view kind = f[0];
        if (kind == "page") {
            AtlasPage p;
            if (f.size() != 5 || !to_int(f[1], p.number) || !to_int(f[3], p.width) || !to_int(f[4], p.height)) {
                fail(line_no, "a page record needs: page <number> <file> <width> <height>");
                continue;
            }
            if (p.number < 0 || !plain_file_name(f[2]) || p.width < 1 || p.height < 1 || p.width > max_page_side ||
                p.height > max_page_side) {
                fail(line_no, "page " + std::string(f[1]) + " has a bad number, file name or size");
                continue;
            }
            if (page_at.count(p.number)) {
                fail(line_no, "page " + std::to_string(p.number) + " is listed twice");
                continue;
            }
            p.file = std::string(f[2]);
            page_at[p.number] = out.pages.size();
            out.pages.push_back(std::move(p));
        } else if (kind == "sprite") {
            SpriteInfo s;
            double v[8];
            // Twelve fields: the kind, the name, three whole numbers and seven reals. The loop
            // below stops at the first real that cannot be read.
            bool ok = f.size() == 12 && !f[1].empty() && to_int(f[2], s.width) && to_int(f[3], s.height) &&
                      to_int(f[4], s.frames);
            for (int i = 0; ok && i < 7; ++i) ok = to_real(f[5 + i], v[i]);
            if (!ok) {
                fail(line_no,
                     "a sprite record needs: sprite <name> <frame_w> <frame_h> <frames> <origin_x> "
                     "<origin_y> <box_left> <box_top> <box_right> <box_bottom> <art_scale>");
                continue;
            }
            if (s.width < 1 || s.height < 1 || s.width > max_page_side || s.height > max_page_side || s.frames < 1 ||
                s.frames > max_frames || !(v[6] > 0)) {
                fail(line_no, "sprite " + std::string(f[1]) + " has a bad size, frame count or art scale");
                continue;
            }
            s.name = std::string(f[1]);
            if (sprite_at.count(s.name)) {
                fail(line_no, "sprite " + s.name + " is listed twice");
                continue;
            }
            s.origin_x = v[0];
            s.origin_y = v[1];
            s.box_left = v[2];
            s.box_top = v[3];
            s.box_right = v[4];
            s.box_bottom = v[5];
            s.art_scale = v[6];
            s.placeholder = false;
            AtlasSprite as;
            // Each frame starts with page -1, which the second pass uses both to spot a place
            // given twice and to report one not given.
            as.frames.assign(static_cast<std::size_t>(s.frames), AtlasFrame{});
            as.info = std::move(s);
            sprite_at[as.info.name] = out.sprites.size();
            out.sprites.push_back(std::move(as));
        } else if (kind == "frame") {
            PendingFrame p{line_no, "", 0, 0, 0, 0};
            // The optional groups come whole or not at all: 6 fields give the place, 11 add the
            // opaque flag and box, 13 the mask and 14 the solid rectangles.
            bool ok = (f.size() == 6 || f.size() == 11 || f.size() == 13 || f.size() == 14) && !f[1].empty() &&
                      to_int(f[2], p.index) && to_int(f[3], p.page) && to_int(f[4], p.x) && to_int(f[5], p.y);
            if (ok && f.size() >= 11) {
                p.known = true;
                ok = to_int(f[6], p.opaque) && to_int(f[7], p.left) && to_int(f[8], p.top) && to_int(f[9], p.right) &&
                     to_int(f[10], p.bottom) && (p.opaque == 0 || p.opaque == 1);
            }
            if (ok && f.size() >= 13) {
                ok = to_int(f[11], p.cell) && p.cell > 0;
                p.mask = std::string(f[12]);
            }
            if (ok && f.size() == 14) p.solid = std::string(f[13]);
            if (!ok) {
                fail(line_no,
                     "a frame record needs: frame <name> <frame_index> <page_number> <x> <y>, then "
                     "optionally <opaque> <left> <top> <right> <bottom>, <cell> <mask> and <solid>");
                continue;
            }
            p.name = std::string(f[1]);
            pending.push_back(std::move(p));
        } else {
            fail(line_no, "unknown record \"" + std::string(kind) + "\"");
        }
    }

    // Frames may come before or after their sprite and page lines.
    for (const PendingFrame& p : pending) {
        auto s = sprite_at.find(p.name);
        if (s == sprite_at.end()) {
            fail(p.line, "frame of unknown sprite " + p.name);
            continue;
        }
        AtlasSprite& as = out.sprites[s->second];
        auto pg = page_at.find(p.page);
        if (pg == page_at.end()) {
            fail(p.line, "frame of " + p.name + " on unknown page " + std::to_string(p.page));
            continue;
        }
        const AtlasPage& page = out.pages[pg->second];
        if (p.index < 0 || p.index >= as.info.frames) {
            fail(p.line, "frame " + std::to_string(p.index) + " of " + p.name + " is out of range");
            continue;
        }
        if (p.x < 0 || p.y < 0 || p.x + as.info.width > page.width || p.y + as.info.height > page.height) {
            fail(p.line, "frame " + std::to_string(p.index) + " of " + p.name + " lies outside its page");
            continue;
        }
        AtlasFrame& fr = as.frames[static_cast<std::size_t>(p.index)];
        // Accepted page numbers are not negative, so a page of 0 or more means an earlier record
        // already placed this frame.
        if (fr.page >= 0) {
            fail(p.line, "frame " + std::to_string(p.index) + " of " + p.name + " is listed twice");
            continue;
        }
        // The place is stored before the box is checked, so a bad box costs only the details; the
        // frame can still be drawn.
        fr = AtlasFrame{p.page, p.x, p.y};
        if (p.known) {
            const int w = as.info.width, h = as.info.height;
            const bool blank = p.left == 0 && p.top == 0 && p.right == 0 && p.bottom == 0;
            // Either all zeros, meaning a blank frame, or a non-empty box inside the frame. A
            // frame called opaque must also have a box that covers it all, since pixels outside
            // the box are wholly transparent.
            const bool box_ok = blank || (p.left >= 0 && p.top >= 0 && p.left < p.right && p.top < p.bottom &&
                                          p.right <= w && p.bottom <= h);
            const bool whole = p.left == 0 && p.top == 0 && p.right == w && p.bottom == h;
            if (!box_ok || (p.opaque == 1 && !whole)) {
                // The place stands; what the frame shows is left to be seen.
                fail(p.line, "frame " + std::to_string(p.index) + " of " + p.name + " has a bad box");
                continue;
            }
            fr.known = true;
            fr.opaque = p.opaque == 1;
            fr.left = p.left;
            fr.top = p.top;
            fr.right = p.right;
            fr.bottom = p.bottom;
            // A bad mask or bad solid list drops just that list; the box and the opaque flag set
            // above remain.
            if (p.cell > 0) {
                if (mask_parts(p.mask, p.cell, w, h, FrameRect{p.left, p.top, p.right, p.bottom}, fr.parts)) {
                    fr.has_parts = true;
                } else {
                    fail(p.line,
                         "frame " + std::to_string(p.index) + " of " + p.name + " has a mask that does not fit");
                    fr.parts.clear();
                }
            }
            if (!p.solid.empty() && !parse_solid(p.solid, w, h, fr.solid)) {
                fail(p.line, "frame " + std::to_string(p.index) + " of " + p.name + " has bad solid rectangles");
                fr.solid.clear();
            }
        }
    }
    // A frame whose only record was refused before it got a place is reported here as well,
    // besides the error for its line.
    for (const AtlasSprite& as : out.sprites)
        for (std::size_t i = 0; i < as.frames.size(); ++i)
            if (as.frames[i].page < 0)
                out.errors.push_back("sprite " + as.info.name + " has no place for frame " + std::to_string(i));
    return out;
}

// The table chooses the ids, so frames_ is indexed by what add returns, not by the order in the
// index. Ids that belong to no sprite of this atlas get an empty list when the vector grows past
// them, and frame() answers nullptr for those.
void Atlas::install(const AtlasIndex& index, const std::string& folder, SpriteTable& table) {
    folder_ = folder;
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    pages_ = index.pages;
    frames_.clear();
    for (const AtlasSprite& as : index.sprites) {
        SpriteId id = table.add(as.info);
        if (id < 0) continue;
        if (static_cast<std::size_t>(id) >= frames_.size()) frames_.resize(static_cast<std::size_t>(id) + 1);
        frames_[static_cast<std::size_t>(id)] = as.frames;
    }
    ++generation_;
}

void Atlas::clear() {
    folder_.clear();
    pages_.clear();
    frames_.clear();
    ++generation_;
}

const AtlasPage* Atlas::page(int number) const {
    for (const AtlasPage& p : pages_)
        if (p.number == number) return &p;
    return nullptr;
}

// Gives nullptr for an unknown id, an index out of range or a frame without a place, so callers
// need one check. The index is not wrapped here; wrap_frame does that.
const AtlasFrame* Atlas::frame(SpriteId id, int index) const {
    if (id < 0 || static_cast<std::size_t>(id) >= frames_.size()) return nullptr;
    const auto& list = frames_[static_cast<std::size_t>(id)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    const AtlasFrame& f = list[static_cast<std::size_t>(index)];
    return f.page < 0 ? nullptr : &f;
}

Atlas& atlas() {
    static Atlas a;
    return a;
}

namespace {
// Far above any index the packer writes (about half a megabyte), so a damaged or hostile
// compressed file cannot inflate without end.
constexpr std::size_t max_index_bytes = 64u << 20;
}  // namespace

// Both failure paths return before install, so the atlas loaded earlier stays in use and warnings
// is left untouched. Skipped records do not count as failure: the call returns true and lists them
// in warnings.
bool load_atlas(const std::string& folder, std::string* error, std::vector<std::string>* warnings) {
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // The installed game ships its index gzip-compressed (a fifth of its size); the build's own
    // is plain text. zlib reads both alike.
    const std::string path = dir + "atlas.idx";
    const PackedRead in = read_packed_file(path, max_index_bytes);
    if (!in.opened) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    if (in.damaged || in.over_limit) {
        if (error) *error = "cannot read " + path + " (damaged, or larger than an index can be)";
        return false;
    }
    const std::string& text = in.bytes;
    AtlasIndex index = parse_atlas_index(text);
    if (warnings) *warnings = index.errors;
    atlas().install(index, dir, sprites());
    return true;
}

std::string atlas_dir() { return pelg::asset_dir() + "atlas/"; }

// With area 0,0,10,10 and a cover 2,2,5,5 the rows are cut at 0, 2, 5 and 10. The first and last
// bands stay whole and the middle one leaves columns 0 to 2 and 5 to 10, four rectangles in all.
std::vector<FrameRect> rects_outside(const FrameRect& area, const std::vector<FrameRect>& cover) {
    std::vector<FrameRect> out;
    if (area.right <= area.left || area.bottom <= area.top) return out;
    // Bands between the rows where a cover starts or ends; in each, the gaps between covers.
    std::vector<int> ys = {area.top, area.bottom};
    for (const FrameRect& c : cover)
        for (int y : {c.top, c.bottom})
            if (y > area.top && y < area.bottom) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int ya = ys[i], yb = ys[i + 1];
        spans.clear();
        // No cover starts or ends inside a band, since each such row is already a cut, so a cover
        // spans the band's full height or misses it.
        for (const FrameRect& c : cover)
            if (c.top <= ya && c.bottom >= yb && c.right > area.left && c.left < area.right)
                spans.emplace_back(std::max(c.left, area.left), std::min(c.right, area.right));
        std::sort(spans.begin(), spans.end());
        int x = area.left;
        auto add = [&](int x0, int x1) {
            if (x1 <= x0) return;
            // Joined to the piece of the band above when it spans the same columns.
            for (FrameRect& r : out)
                if (r.bottom == ya && r.left == x0 && r.right == x1) {
                    r.bottom = yb;
                    return;
                }
            out.push_back(FrameRect{x0, ya, x1, yb});
        };
        for (const auto& [s0, s1] : spans) {
            add(x, s0);
            // x is the right edge of what is covered so far. The max keeps it from moving back
            // when a span lies inside an earlier, wider one.
            x = std::max(x, s1);
        }
        add(x, area.right);
    }
    return out;
}

// Negative frames count back from the end: for 4 frames, -0.5 floors to -1, fmod keeps -1, and
// adding 4 gives 3; 5.7 gives 1. A picture with one frame or none, and a frame that is not finite,
// give 0.
int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    double f = std::floor(frame);
    double m = std::fmod(f, static_cast<double>(frames));
    if (m < 0) m += frames;
    int i = static_cast<int>(m);
    return i < 0 || i >= frames ? 0 : i;
}

// False also covers "not known": an invalid id, a frame without a place, or an index that gave no
// details. A caller may therefore skip what lies beneath only on true.
bool frame_opaque(SpriteId id, double frame) {
    if (!sprites().valid(id)) return false;
    const AtlasFrame* f = atlas().frame(id, wrap_frame(frame, sprites().info(id).frames));
    return f && f->known && f->opaque;
}

}  // namespace pelg::gfx

// Any bytes read as the atlas index: the reader never fails, every page it keeps has a
// plain file name and a size the renderer takes, every frame it places lies on a page it
// kept and inside it, a frame's box and parts lie inside the frame; installed into a
// picture table, every frame is found where the index put it (and none it gave no place).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gfx/atlas.hpp"
#include "platform/runtime/sprites.hpp"

namespace {

// A name that opens a file inside the atlas folder and nowhere else.
bool plain_name(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return !name.empty() && name != "." && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelg::gfx;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const AtlasIndex index = parse_atlas_index(text);
    for (const AtlasPage& p : index.pages) {
        if (!plain_name(p.file)) std::abort();
        if (p.width < 1 || p.height < 1 || p.width > max_page_side || p.height > max_page_side) std::abort();
    }
    auto page = [&](int number) -> const AtlasPage* {
        for (const AtlasPage& p : index.pages)
            if (p.number == number) return &p;
        return nullptr;
    };
    for (const AtlasSprite& s : index.sprites) {
        if (s.info.width < 1 || s.info.height < 1 || s.info.frames < 1) std::abort();
        if (s.frames.size() != static_cast<std::size_t>(s.info.frames)) std::abort();
        for (const AtlasFrame& f : s.frames) {
            if (f.page < 0) continue;
            const AtlasPage* p = page(f.page);
            if (!p || f.x < 0 || f.y < 0 || f.x + s.info.width > p->width || f.y + s.info.height > p->height)
                std::abort();
            if (!f.known) continue;
            if (f.left < 0 || f.top < 0 || f.left > f.right || f.top > f.bottom || f.right > s.info.width ||
                f.bottom > s.info.height)
                std::abort();
            for (const FrameRect& r : f.parts)
                if (r.left < f.left || r.top < f.top || r.right > f.right || r.bottom > f.bottom || r.left >= r.right ||
                    r.top >= r.bottom)
                    std::abort();
        }
    }
    pelg::SpriteTable table;
    Atlas atlas;
    atlas.install(index, "atlas", table);
    for (const AtlasSprite& s : index.sprites) {
        const pelg::SpriteId id = table.find(s.info.name);
        if (!table.valid(id)) std::abort();
        for (int i = 0; i < s.info.frames; ++i) {
            // A frame the index gave no place is not found.
            const AtlasFrame* f = atlas.frame(id, wrap_frame(i, s.info.frames));
            const int page = s.frames[static_cast<std::size_t>(i)].page;
            if (page < 0 ? f != nullptr : !f || f->page != page) std::abort();
        }
        (void)wrap_frame(-1e300, s.info.frames);
        (void)wrap_frame(1e300, s.info.frames);
    }
    return 0;
}

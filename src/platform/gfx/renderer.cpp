#include "platform/gfx/renderer.hpp"

#include <algorithm>

namespace pelg::gfx {

namespace {
NullRenderer null_renderer;
Renderer* current = &null_renderer;

constexpr int max_surface_side = 4096;
}  // namespace

Renderer& renderer() { return *current; }
void set_renderer(Renderer* r) { current = r ? r : &null_renderer; }

SurfaceId Renderer::surface_create(int w, int h) {
    if (w < 1 || h < 1 || w > max_surface_side || h > max_surface_side) return no_surface;
    SurfaceId id = next_surface_++;
    surfaces_[id] = SurfaceRecord{w, h, false};
    return id;
}

void Renderer::surface_free(SurfaceId id) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    // A freed surface stops being a target at once.
    while (std::find(targets_.begin(), targets_.end(), id) != targets_.end()) surface_reset_target();
    surfaces_.erase(it);
    on_surface_gone(id);
}

bool Renderer::surface_exists(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    return s && !s->lost;
}

int Renderer::surface_width(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    return s ? s->w : 0;
}

int Renderer::surface_height(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    return s ? s->h : 0;
}

bool Renderer::surface_set_target(SurfaceId id) {
    if (!surface_exists(id)) return false;
    targets_.push_back(id);
    return true;
}

void Renderer::surface_reset_target() {
    if (!targets_.empty()) targets_.pop_back();
}

void Renderer::lose_all_surfaces() {
    while (!targets_.empty()) surface_reset_target();
    for (auto& [id, s] : surfaces_) {
        if (s.lost) continue;
        s.lost = true;
        on_surface_gone(id);
    }
}

const Renderer::SurfaceRecord* Renderer::surface_record(SurfaceId id) const {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

}  // namespace pelg::gfx

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

namespace {
NullRenderer null_renderer;
Renderer* current = &null_renderer;
}  // namespace

Renderer& renderer() { return *current; }
void set_renderer(Renderer* r) { current = r ? r : &null_renderer; }

}  // namespace pelg::gfx

// The caravan's scene (scene 12): six bands of 768 px side by side (the first belongs to
// no site), the frame's entities, and the merchant's and the trainer's. The money side
// adds its sites' entities as its own part of the scene.
#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_rules.hpp"
#include "ids/caravan_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::caravan {

namespace {

const bool registered = [] {
    ScenePart part;
    part.owner = "caravan";
    auto place = [&part](KindNumber k, double x, double y, std::function<void(Entity&)> code = {}) {
        part.layout.push_back(Placement{k, x, y, 0, std::move(code)});
    };
    place(kind::caravan_controller, band_left(site_merchant), 0, [](Entity&) {
        SceneDef& s = rt().scene_state();
        s.width = band_left(site_jeweler) + site_width;
        s.height = rt().view().h;
        s.colour = 0x1E2A3C;  // the trodden earth under the tents (#3c2a1e)
    });
    place(kind::caravan_merchant_controller, band_left(site_merchant), 0);
    place(kind::caravan_merchant_buy, band_left(site_merchant) + 384, 860);
    place(kind::caravan_trainer_controller, band_left(site_trainer), 0);
    place(kind::caravan_jewels, 0, 0);
    place(kind::caravan_leave, 0, 0);
    place(kind::caravan_help, 0, 0);
    place(kind::caravan_arrow_left, 0, 0);
    place(kind::caravan_arrow_right, 0, 0);
    scenes().add_part(scene::caravan, std::move(part));
    return true;
}();

}  // namespace

}  // namespace pelg::caravan

#pragma once
// A stage for the pickups' tests: the hero stage with a board of crosses (a hero on a
// cross waits at its centre, so he stands still), pickups placed at rest or thrown, and
// the sounds and haptic effects of the frames since the last `clear_logs`.
#include <string>
#include <vector>

#include "state/settings_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "loot/jewels.hpp"
#include "loot/pickups.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"

namespace pelg::loot::test {

// Pickups leave when taken, and their memory goes with the frame: tests hold them by
// reference and ask whether they are still there.
template <class T>
Ref<T> ref_of(T* p) {
    return Ref<T>(p);
}
template <class T>
bool alive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

class LootStage {
public:
    explicit LootStage(int scene = -1) : stage_(1024, scene) {
        settings_globals().haptics = 1;
        clear_logs();
    }

    hero::test::HeroStage& stage() { return stage_; }
    Runtime& rt() { return stage_.rt(); }
    void step(int n = 1) { stage_.step(n); }

    // The hero standing still on a board of crosses, column 2, row 5 (his feet at 320, 576).
    hero::Hero* hero() {
        stage_.lay_all("X");
        hero::Hero* h = stage_.hero_at(2, 5);
        if (h) h->move_speed = 0;
        return h;
    }

    // A pickup (or anything thrown) lying still on the ground.
    template <class T>
    T* at_rest(double x, double y) {
        T* e = rt().create<T>(x, y);
        if (!e) return nullptr;
        e->speed = 0;
        e->height = 0;
        e->z_speed = 0;
        return e;
    }
    // A pickup over the hero's body, whatever its picture's origin.
    template <class T>
    T* on_hero(const hero::Hero& h, double lift = 0) {
        T* e = at_rest<T>(h.x - 4, h.y - 24);
        if (e) e->height = lift;
        return e;
    }

    void clear_logs() {
        mixer().clear_log();
        haptic_mark_ = platform_services().haptics->played().size();
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }
    std::vector<int> haptics() const {
        const auto& all = platform_services().haptics->played();
        std::vector<int> out;
        for (std::size_t i = haptic_mark_; i < all.size(); ++i) out.push_back(all[i].effect);
        return out;
    }

private:
    hero::test::HeroStage stage_;
    std::size_t haptic_mark_ = 0;
};

}  // namespace pelg::loot::test

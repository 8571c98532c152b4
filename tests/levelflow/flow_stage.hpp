#pragma once
// A stage for the level flow's screens: the hero stage (the game booted into the board
// tests' bare scene, a board of crosses, the real hero standing still on it) with the
// level's quests set by hand, and the sounds started since the stage was made.
#include <array>
#include <string>

#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"

namespace pelg::levelflow::test {

struct QuestSetting {
    double type = 1;
    double reward = 10;
    double target = 5;
};

class FlowStage {
public:
    explicit FlowStage(double view_height = 1024) : stage_(view_height) {
        stage_.lay_all("X");
        hero_ = stage_.hero_at(2, 5);
        if (hero_) hero_->move_speed = 0;
        mixer().clear_log();
    }

    hero::test::HeroStage& stage() { return stage_; }
    Runtime& rt() { return stage_.rt(); }
    hero::Hero* hero() { return hero_; }
    void step(int n = 1) { stage_.step(n); }
    // A press anywhere, delivered in the next frame, which this runs; the finger of the
    // press before is lifted in a frame of its own first.
    void tap() {
        if (finger_down_) stage_.release(384, 512);
        stage_.press(384, 512);
        finger_down_ = true;
    }

    void set_quests(const std::array<QuestSetting, 3>& q) {
        LevelFlowGlobals& g = levelflow_globals();
        g.quest_list.clear();
        for (int i = 0; i < 3; ++i) {
            g.quest_list.add(Value("Quest " + std::to_string(i + 1)));
            g.quest_list.add(Value(q[i].reward));
            g.quest_type[i] = q[i].type;
            g.quest_no[i] = q[i].target;
            g.quest_id[i] = 0;
        }
    }

    int sounds(const std::string& name) const {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }

private:
    hero::test::HeroStage stage_;
    hero::Hero* hero_ = nullptr;
    bool finger_down_ = false;
};

}  // namespace pelg::levelflow::test

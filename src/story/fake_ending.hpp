#pragma once
// The fake ending (scene 37, kind `ending_player`): after the Horde's first defeat the
// hero meets his parents. He fades in and looks round, the king and the queen appear, and
// nine lines follow, one per press; lines 4 and 5 judge the shards found (three or fewer,
// four to six, seven or more); at line 8 the Horde's face looms and the ground shakes
// until the hero has walked away. New game plus is set only in the last phase (29), right
// before the change to the world map.
#include <string>

#include "ids/story_kinds.hpp"
#include "story/parents_talk.hpp"

namespace pelg::story {

// The judgement of the shards found: "bad" for at most 3, "normal" for 4 to 6, "good"
// for 7 or more.
std::string shard_judgement(double shards);
// The text key of a line of the fake ending (1 to 9) for the hero's gender and the shards
// found; empty for any other line.
std::string fake_ending_line(int line, bool princess, double shards);

class EndingPlayer : public ParentsTalk {
public:
    static constexpr KindNumber kind_number = kind::ending_player;
    static constexpr const char* kind_name = "ending_player";
    static constexpr int first_line_phase = 7, last_wait_phase = 24, farewell_phase = 25, map_phase = 29;
    static constexpr int horde_line = 8;
    static constexpr int earthquake_haptic = 89;
    static constexpr double earthquake_priority = 0.6;
    static constexpr double fade_in = 0.01;
    static constexpr double walk_up_speed = 2, walk_up_frame = 7.7, walk_up_step = 0.07;

    void on_step() override;
    void on_timer(int n) override;

protected:
    void enter(int phase) override;
    bool waits(int phase) const override;
    int last_smoke_phase() const override { return farewell_phase; }
    bool starts_visible() const override { return false; }
    void walk() override;

private:
    bool walking_up_ = false;
};

}  // namespace pelg::story

#pragma once
// The refusal before the Horde (scene 38, kind `boss_deny_player`): in new game plus, while
// shards are still missing, the Horde's icon brings the hero to his parents instead of the
// fight. The king and the queen appear, four lines follow, one per press, and the hero
// turns and walks back to the world map.
#include <string>

#include "ids/story_kinds.hpp"
#include "story/parents_talk.hpp"

namespace pelg::story {

// The text key of a line of the refusal (1 to 4) for the hero's gender; empty for any
// other line.
std::string boss_refusal_line(int line, bool princess);

class BossDenyPlayer : public ParentsTalk {
public:
    static constexpr KindNumber kind_number = kind::boss_deny_player;
    static constexpr const char* kind_name = "boss_deny_player";
    static constexpr int first_line_phase = 3, last_wait_phase = 10, farewell_phase = 11, map_phase = 15;

protected:
    void enter(int phase) override;
    bool waits(int phase) const override;
    int last_smoke_phase() const override { return farewell_phase; }
    bool starts_visible() const override { return true; }
    void walk() override;
};

}  // namespace pelg::story

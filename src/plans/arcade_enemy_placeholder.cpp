// The endless placeholder, kind `arcade_enemy_placeholder` (519): the plan cell that turns
// into one of the stage's enemies as its row enters. Its column of `plan_enemy` follows
// the hero's level (level mod 3, so a stage moves from the first column to the last as
// the hero levels up), its row is drawn; a kind that is no direct child of the enemy
// parent, or none at all, makes nothing. It removes itself in every case.
#include <cmath>

#include "ids/foes_kinds.hpp"
#include "ids/plans_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::plans {

namespace {

class ArcadeEnemyPlaceholder : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_enemy_placeholder;
    static constexpr const char* kind_name = "arcade_enemy_placeholder";

    void on_create() override {
        const double level = progression_globals().level;
        const int column = std::isfinite(level) ? static_cast<int>(std::fmod(std::fabs(std::floor(level)), 3)) : 0;
        const int row = static_cast<int>(rng().whole(0, 2));
        const Value v = plan_globals().plan_enemy.get(column, row);
        const double k = v.is_number() ? v.number() : -1;
        const bool whole = std::isfinite(k) && k >= 0 && k < max_kinds && k == std::floor(k);
        const KindInfo* info = whole ? kinds().find(static_cast<KindNumber>(k)) : nullptr;
        if (info && info->make && info->parent == kind::enemy) rt().create(info->number, x, y);
        destroy();
    }
};
const bool registered = register_kind<ArcadeEnemyPlaceholder, Entity>();

}  // namespace

}  // namespace pelg::plans

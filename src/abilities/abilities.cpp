#include "abilities/abilities.hpp"

#include "abilities/fireball.hpp"
#include "abilities/icelance.hpp"
#include "abilities/salvation_shine.hpp"
#include "abilities/skill_button.hpp"
#include "board/level_hooks.hpp"
#include "board/board_geometry.hpp"
#include "bosses/boss.hpp"
#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities {

namespace ab = progression;

namespace {

void make_skill_button(double x, double y) { rt().create(SkillButton::kind_number, x, y); }

void tap_ability(foes::Enemy& e, const TouchEvent& t) { tap_enemy(e, t); }

void make_fireballs(hero::Hero& h, foes::Opponent& target, int count, double damage) {
    for (int i = 0; i < count; ++i) {
        auto* f = static_cast<Fireball*>(rt().create(Fireball::kind_number, h.x, h.y));
        if (!f) return;
        f->target = Ref<Entity>(&target);
        f->damage = damage;
        f->height = 64;
        f->z_speed = rng().real_range(1, 6);
    }
}

void make_ice_lance(hero::Hero& h, foes::Opponent& target) {
    if (auto* l = static_cast<Icelance*>(rt().create(Icelance::kind_number, h.x, h.y - 64)))
        l->target = Ref<Entity>(&target);
}

}  // namespace

bool tap_enemy(foes::Enemy& e, const TouchEvent& t) {
    const double ability = progression_globals().ability_slot_two;
    if (ability == static_cast<double>(ab::kFireball) || ability == static_cast<double>(ab::kIceLance))
        return bosses::cast_spell_at(e, t.y);
    if (ability != static_cast<double>(ab::kSalvation)) return false;
    SkillButton* button = skill_button();
    hero::Hero* h = hero::the_hero();
    if (!button || !h || !button->ready_for(ability) || t.y <= board::status_band || e.energy <= 0) return false;
    button->target_acted();
    start_salvation(e, *h, ab::ability_e1(ab::kSalvation));
    audio_play("sfx_salvation_cast");
    return true;
}

void install() {
    fill_slot(board::level_hooks().make_skill_button, &make_skill_button, "level make_skill_button");
    fill_slot(foes::enemy_hooks().tap_ability, &tap_ability, "enemy tap_ability");
    fill_slot(bosses::spell_hooks().fireballs, &make_fireballs, "boss spell fireballs");
    fill_slot(bosses::spell_hooks().ice_lance, &make_ice_lance, "boss spell ice_lance");
}

}  // namespace pelg::abilities

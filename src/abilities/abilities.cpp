#include "abilities/abilities.hpp"

#include "abilities/fireball.hpp"
#include "abilities/icelance.hpp"
#include "abilities/salvation_shine.hpp"
#include "abilities/skill_button.hpp"
#include "board/level_hooks.hpp"
#include "board/board_geometry.hpp"
#include "bosses/boss.hpp"
#include "hero/level_up.hpp"
#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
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

// Persuasion: the foe leaves a share of its experience and turns into a chest, without a
// defeat (no counter, points or drops).
void persuade(foes::Enemy& e, hero::Hero& h) {
    if (h.player_combat != 0 && h.player_enemy.id() == e.id()) h.cancel_fight();
    ProgressionGlobals& pg = progression_globals();
    const double gain = foes::experience_gain(e.level, pg.level, e.experience * ab::ability_e1(ab::kPersuasion) / 100);
    pg.experience += gain;
    if (h.player_enemy.id() == e.id()) {
        h.player_combat = 0;
        h.ability_counter_attack = 0;
    }
    if (gain > 0) foes::show_experience(e.x, e.y, gain);
    hero::check_level_up();
    create_named("enemy_death", e.x, e.y);
    // At sea (the level, its boss's arena, the endless run's sea stage) it is a sea chest
    // from the start: a chest would make its sea chest anew, fixing its tile on its first frame.
    const KindNumber chest = loot::at_sea() ? kind::sea_chest : kind::chest;
    // It stands where the foe stood, on a tile already fixed: no first-frame tile fix.
    if (Entity* c = rt().create(chest, e.x, e.y); c && c->alive()) c->set_timer(0, -1);
    e.destroy();
}

}  // namespace

bool tap_enemy(foes::Enemy& e, const TouchEvent& t) {
    const double ability = progression_globals().ability_slot_two;
    if (ability == static_cast<double>(ab::kFireball) || ability == static_cast<double>(ab::kIceLance))
        return bosses::cast_spell_at(e, t.y);
    if (e.is(kind::secret_boss)) return false;  // the secret boss cannot be talked round or saved
    const bool persuasion = ability == static_cast<double>(ab::kPersuasion);
    if (!persuasion && ability != static_cast<double>(ab::kSalvation)) return false;
    SkillButton* button = skill_button();
    hero::Hero* h = hero::the_hero();
    if (!button || !h || !button->ready_for(ability) || t.y <= board::status_band || e.energy <= 0) return false;
    button->target_acted();
    if (persuasion) {
        persuade(e, *h);
        return true;
    }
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

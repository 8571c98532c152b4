#pragma once
// The small effects of fights and abilities: short-lived pictures that show what happened
// and then remove themselves on time (by a timer, at the end of their animation or when
// they have faded). None of them changes the game's state beyond its own life.
//
//   `hit_effect`            a hit spark; creators may give it a hit picture in its place
//   `miss_text`             the miss label, thrown up and falling back
//   `status_down`           a status arrow, tinted by its creator, sinking as it fades
//   `poison_effect`         a poison bubble rising
//   `smoke_grenade`         the Smoke Bomb's cloud, turning and breathing as it fades
//   `prayer_effect`         Prayer's halo over the hero
//   `orb_death_effect`      the trickster orb's instant kill
//   `purification_emitter`  Purification's fountain of sparkles on the hero
//   `purification_sparkle`  one sparkle of it, of a random hue
//   `enemy_death`           the death burst of a defeated or removed foe
//   `impossible_situation`  the marker of a hero walled in
#include "frame/particle_presets.hpp"
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

class HitEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::hit_effect;
    static constexpr const char* kind_name = "hit_effect";
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class MissText : public Entity {
public:
    static constexpr KindNumber kind_number = kind::miss_text;
    static constexpr const char* kind_name = "miss_text";
    static constexpr int life = 40;
    void on_create() override;
    void on_timer(int n) override;
};

class StatusDown : public Entity {
public:
    static constexpr KindNumber kind_number = kind::status_down;
    static constexpr const char* kind_name = "status_down";
    void on_create() override;
    void on_step() override;
};

class PoisonEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::poison_effect;
    static constexpr const char* kind_name = "poison_effect";
    static constexpr int life = 20;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

class SmokeGrenade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::smoke_grenade;
    static constexpr const char* kind_name = "smoke_grenade";
    double growing = 1;  // 1 while the cloud swells, 0 while it shrinks
    void on_create() override;
    void on_step() override;
};

class PrayerEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::prayer_effect;
    static constexpr const char* kind_name = "prayer_effect";
    double played = 0;  // 1 once the animation has run through
    double lift = 0;    // how far above the hero's feet it stands
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

class OrbDeathEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::orb_death_effect;
    static constexpr const char* kind_name = "orb_death_effect";
    void on_create() override;
    void on_step() override;
};

class PurificationEmitter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::purification_emitter;
    static constexpr const char* kind_name = "purification_emitter";
    static constexpr int life = 30;
    double remaining = life;
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
};

class PurificationSparkle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::purification_sparkle;
    static constexpr const char* kind_name = "purification_sparkle";
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class EnemyDeath : public Entity {
public:
    static constexpr KindNumber kind_number = kind::enemy_death;
    static constexpr const char* kind_name = "enemy_death";
    static constexpr int life = 60;
    ParticleEffect partSys_enemy_death;
    void on_create() override;
    void on_timer(int n) override;
    void on_scene_end() override { partSys_enemy_death.free(); }
    void on_destroy() override { partSys_enemy_death.free(); }
    void on_draw() override {}
};

class ImpossibleSituation : public Entity {
public:
    static constexpr KindNumber kind_number = kind::impossible_situation;
    static constexpr const char* kind_name = "impossible_situation";
    void on_create() override;
    void on_step() override;
};

// A colour of full saturation and value from a hue of 0 to 255.
gfx::Colour hue_colour(double hue);

}  // namespace pelg::abilities

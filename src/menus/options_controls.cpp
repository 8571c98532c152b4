/*
 * Steps the shared settings from an options page's controls and keeps the page's own copy in line.
 * An arrow press finds the host through `master`, reads the direction from the arrow's frame and
 * passes both to its kind's `step_host`, which writes `frame_globals()` and the host, then plays a
 * sound. Volumes and language step from the host's copy, so `fill_options_host` has to run before
 * the first press.
 */
#include "menus/options_controls.hpp"

#include <algorithm>
#include <cmath>

#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::menus {

namespace {
const bool registered = [] {
    register_kind<OptionsButtons, Entity>({});
    const auto fields = KindOptions{.fields = {field("master", &OptionsArrow::master)}};
    register_kind<OptionsArrowDifficulty, OptionsButtons>(fields);
    register_kind<OptionsArrowMusic, OptionsButtons>(fields);
    register_kind<OptionsArrowSound, OptionsButtons>(fields);
    register_kind<OptionsArrowLanguage, OptionsButtons>(fields);
    register_kind<HapticsButton, OptionsButtons>({});
    return true;
}();

// The index is the language position: `language_name_key` and the bound of 4 in both lookups rely
// on this order and length.
constexpr std::string_view language_codes[] = {"en", "de", "es", "fr"};

SpriteId arrow_sprite() { return sprites().get("spr_options_arrow", 24, 24, 2); }
SpriteId haptics_sprite() { return sprites().get("spr_haptics_button", 96, 96, 2); }

void draw_control(const Entity& e, double scale) {
    gfx::draw_sprite_ext(e.sprite_index, e.image_index, e.x - rt().view().x, e.y - rt().view().y, scale, scale, 0,
                         gfx::c_white, 1);
}
}  // namespace

// No arrow changes `harder`, so a page filled at difficulty 4 can go up from 4 to 1 and still step
// back to 4.
void fill_options_host(OptionsHost& host) {
    const FrameGlobals& g = frame_globals();
    host.harder = g.difficulty == 4 ? 1 : 0;
    host.music_vol = g.music_gain;
    host.sound_vol = g.sound_gain;
    host.language_pos = language_position(g.language);
    reload_options_texts(host);
}

void reload_options_texts(OptionsHost& host) {
    const FrameGlobals& g = frame_globals();
    host.language = text_get(language_name_key(g.language));
    host.difficulty = difficulty_name(g.difficulty);
}

// With 0.6 the level is 3, one step down makes it 2, and the result is 0.4. At either end the
// second clamp makes a further step change nothing.
double step_volume(double volume, int dir) {
    // The volume is held to its six levels, so that five steps down from 1 give exactly 0.
    const double level = std::round(std::clamp(volume, 0.0, 1.0) * 5) + (dir < 0 ? -1 : 1);
    return std::clamp(level, 0.0, 5.0) / 5;
}

// Without `harder`, 3 goes up to 1 and 1 goes down to 3; with it the wrap lies between 4 and 1.
int step_difficulty(double difficulty, int dir, bool harder) {
    const int top = harder ? 4 : 3;
    int d = static_cast<int>(std::round(difficulty)) + (dir < 0 ? -1 : 1);
    if (d < 1) d = top;
    if (d > top) d = 1;
    return d;
}

// With 4 languages, 3 goes up to 0 and 0 goes down to 3. A count below 1 returns early, as the
// wrap could otherwise give -1.
int step_language(double position, int dir, int count) {
    if (count < 1) return 0;
    int p = static_cast<int>(std::round(position)) + (dir < 0 ? -1 : 1);
    if (p < 0) p = count - 1;
    if (p > count - 1) p = 0;
    return p;
}

std::string_view language_code(int position) {
    return position >= 0 && position < 4 ? language_codes[position] : language_codes[0];
}

int language_position(std::string_view code) {
    for (int i = 0; i < 4; ++i)
        if (code == language_codes[i]) return i;
    return 0;
}

std::string_view language_name_key(std::string_view code) {
    switch (language_position(code)) {
    case 1:
        return "OP_german";
    case 2:
        return "OP_espanol";
    case 3:
        return "OP_francais";
    default:
        return "OP_english";
    }
}

std::string difficulty_name(double difficulty) {
    const int d = std::clamp(static_cast<int>(std::round(difficulty)), 1, 4);
    return text_get("CS_difficulty0" + std::to_string(d));
}

// The scale set here does not reach the drawing, which passes its own 4 to `draw_control`, so
// change the two together. The animation is stopped because the frame holds the direction.
void OptionsArrow::on_create() {
    sprite_index = arrow_sprite();
    image_speed = 0;
    image_xscale = image_yscale = 4;
}

// If the host is gone, or the entity found is no `OptionsHost`, the cast gives null and the press
// does nothing.
void OptionsArrow::on_pressed(const TouchEvent&) {
    Entity* e = rt().find(Id::from_value(master));
    auto* host = dynamic_cast<OptionsHost*>(e);
    if (!host) return;
    step_host(*e, *host, image_index >= 1 ? 1 : -1);
}

void OptionsArrow::on_draw_overlay() { draw_control(*this, 4); }

void OptionsArrowDifficulty::step_host(Entity&, OptionsHost& host, int dir) {
    FrameGlobals& g = frame_globals();
    g.difficulty = step_difficulty(g.difficulty, dir, host.harder == 1);
    host.difficulty = difficulty_name(g.difficulty);
    audio_play("sfx_menu_shift");
}

void OptionsArrowMusic::step_host(Entity&, OptionsHost& host, int dir) {
    FrameGlobals& g = frame_globals();
    host.music_vol = step_volume(host.music_vol, dir);
    g.music_gain = host.music_vol;
    // The track now playing takes the new gain at once, without a fade.
    if (g.music >= 0) mixer().fade(static_cast<audio::VoiceId>(g.music), g.music_gain, 0);
    audio_play("sfx_menu_shift");
}

void OptionsArrowSound::step_host(Entity&, OptionsHost& host, int dir) {
    FrameGlobals& g = frame_globals();
    host.sound_vol = step_volume(host.sound_vol, dir);
    g.sound_gain = host.sound_vol;
    set_sfx_gain();
    audio_play("sfx_hit");  // a sample at the new volume
}

// The order matters: the code goes into the global, `get_language` runs, and then user event 8
// lets the host reread its texts.
void OptionsArrowLanguage::step_host(Entity& host_entity, OptionsHost& host, int dir) {
    FrameGlobals& g = frame_globals();
    host.language_pos = step_language(host.language_pos, dir, static_cast<int>(g.lang_num));
    g.language = std::string(language_code(static_cast<int>(host.language_pos)));
    get_language();
    host_entity.event_user(8);
    audio_play("sfx_menu_shift");
}

void HapticsButton::on_create() {
    sprite_index = haptics_sprite();
    image_speed = 0;
    image_index = frame_globals().haptics == 1 ? 0 : 1;
}

void HapticsButton::on_pressed(const TouchEvent&) {
    FrameGlobals& g = frame_globals();
    if (g.haptics == 1) {
        g.haptics = 0;
        image_index = 1;
    } else {
        g.haptics = 1;
        image_index = 0;
        play_haptic(1);  // a sample of what is now on
    }
    audio_play("sfx_menu_accept");
}

void HapticsButton::on_draw_overlay() { draw_control(*this, 1); }

// The side doubles as the frame, which `on_pressed` later turns into the direction. In a view 768
// wide the pair stands at 96 and 672.
void create_options_arrows(KindNumber arrow_kind, double row_y, Id host) {
    const View& v = rt().view();
    for (int side = 0; side < 2; ++side) {
        const double sx = side == 0 ? 96 : v.w - 96;
        Entity* e = rt().create(arrow_kind, v.x + sx, v.y + row_y + 132);
        if (!e) continue;
        e->image_index = side;
        if (auto* arrow = dynamic_cast<OptionsArrow*>(e)) arrow->master = host.value();
    }
}

void create_haptics_button() {
    if (platform_services().device->os() != services::Os::android) return;
    const View& v = rt().view();
    rt().create<HapticsButton>(v.x + 56, v.y + 56);
}

// `master` is not checked, so the controls of every host go, not just the caller's.
void remove_options_controls() {
    rt().each(kind::options_buttons, [](Entity& e) { e.destroy(); });
}

}  // namespace pelg::menus

/*
 * Runs the title and the menus behind it as one entity whose phase number decides what is drawn
 * and how input is read: 0 is the title, 1 the menu, 2 the slot screen, 3 the options and 4 the
 * privacy page. The first press builds the menu, choose opens a page or another scene by the
 * caption it is given, and go_back returns from a page to a freshly built menu. Settings are
 * written on the way out of the options. A save file opened for the slot screen stays open until
 * the scene ends.
 */
#include "menus/main_menu.hpp"

#include <cmath>

#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/quests.hpp"
#include "menus/corner_buttons.hpp"
#include "menus/menus.hpp"
#include "menus/title.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/ini_file.hpp"

namespace pelg::menus {

namespace {
const bool registered = register_kind<MainController, Entity>(
    {.fields = {field("phase", &MainController::phase), field<MainController, double>("page", &MainController::page),
                field("shader_alpha", &MainController::shader_alpha), field("text_inc", &MainController::text_inc),
                field("text_alpha", &MainController::text_alpha), field("text_music", &MainController::text_music),
                field("text_sound", &MainController::text_sound),
                field("text_language", &MainController::text_language),
                field<MainController, double>("music_vol", &MainController::music_vol),
                field<MainController, double>("sound_vol", &MainController::sound_vol),
                field<MainController, double>("language_pos", &MainController::language_pos),
                field<MainController, std::string>("language", &MainController::language),
                field<MainController, std::string>("button_text", &MainController::button_text)}});

constexpr double pi = 3.14159265358979323846;
// The arrows made in choose and the panels in draw_options_page both read these fractions, which
// keeps them in line.
constexpr double option_rows[3] = {0.22, 0.44, 0.66};

// The privacy page: one English text in every language.
constexpr const char* privacy_text =
    "\r\nPrivacy Policy of Pelgarune\r\n"
    "\r\nPelgarune Studio\r\ncontact@pelgarune.example\r\n"
    "\r\nGeneral\r\n"
    "Pelgarune is a video game for mobile devices. It is played on the touch screen only; it uses neither the "
    "camera nor the location or motion sensors.\r\n"
    "\r\nGame services\r\n"
    "Only achievement and leaderboard data are sent to the platform's game services. The platform may ask you to "
    "log in when the game starts. The game keeps and uses none of the log-in data.\r\n"
    "\r\nTwitter\r\n"
    "On the main screen and on the endless mode's result screen, this button shares a picture of the game through "
    "the Twitter app. You may change the text or cancel. The game handles no account data; you must be logged in "
    "to the Twitter app.\r\n"
    "\r\nFacebook\r\n"
    "On the main screen and on the endless mode's result screen, this button shares a picture of the game through "
    "the Facebook app. You may change the text or cancel. The game handles no account data; you must be logged in "
    "to the Facebook app.";

double view_h() { return rt().view().h; }
bool android() { return platform_services().device->os() == services::Os::android; }

// Three black copies are laid down 4 to the right, 4 below and both, and the white text goes last
// so that it lies on top.
void shadowed(double x, double y, const std::string& text, double alpha = 1) {
    gfx::draw_text_colour(x + 4, y, text, gfx::c_black, alpha);
    gfx::draw_text_colour(x, y + 4, text, gfx::c_black, alpha);
    gfx::draw_text_colour(x + 4, y + 4, text, gfx::c_black, alpha);
    gfx::draw_text_colour(x, y, text, gfx::c_white, alpha);
}

void draw_back_icon() {
    gfx::draw_sprite_ext(sprites().get("spr_back_icon", 24, 24, 1), 0, 712, 56, 4, 4, 0, gfx::c_white, 1);
}
}  // namespace

// A target without a name of its own is shown under the name the platform gave.
std::string share_target_text(int target, const std::string& platform_name) {
    const std::string_view name = services::share_target_name(target);
    return name.empty() ? platform_name : std::string(name);
}

// Writes the four values from the frame globals into the global section between one open and one
// close. The result is whatever ini_close reports.
bool write_menu_settings() {
    const FrameGlobals& g = frame_globals();
    ini_open(save_file_path());
    IniDocument& doc = ini_document();
    doc.write_real(kGlobalSection, "MusicVolume", g.music_gain);
    doc.write_real(kGlobalSection, "SoundVolume", g.sound_gain);
    doc.write_string(kGlobalSection, "Language", g.language);
    doc.write_real(kGlobalSection, "Haptics", g.haptics);
    return ini_close();
}

void MainController::on_create() {
    sprite_index = sprites().get("spr_title", 160, 40, 1);
    image_speed = 0;
    image_alpha = 0;
    x = 384;
    y = title_y * view_h();
    levelflow::set_back_stats();
    // The load comes before the gain, the captions and the option values are taken; moved below
    // them, they would be taken from the state before it.
    load_global_only();
    set_sfx_gain();
    // Silences what the previous scene left sounding before the timers below start this scene's
    // own sounds.
    mixer().stop_all();
    // On an undisturbed title the swoosh comes at 1, the shatter at 150 and the music at 160. A
    // press can cut this short in on_screen_pressed.
    set_timer(0, 1);
    set_timer(1, 150);
    set_timer(2, 160);
    shader_color_setup(ramp_, gfx::make_colour_rgb(255, 240, 69), gfx::make_colour_rgb(255, 251, 208));
    shader_alpha = text_alpha = text_inc = phase = page = 0;
    text_music = text_get("OP_music");
    text_sound = text_get("OP_sound");
    text_language = text_get("OP_language");
    fill_options_host(*this);
}

void MainController::on_timer(int n) {
    switch (n) {
    case 0:
        audio_play("sfx_main_swoosh");
        break;
    case 1:
        audio_play("sfx_main_shatter");
        break;
    case 2:
        // The last argument is true once the menu has been opened, so music brought forward by a
        // press is started differently from music that follows the full title.
        audio_play_music_new(0, true, phase != 0);
        break;
    default:
        break;
    }
}

void MainController::on_step() {
    // The glow over the title fades by 0.01 a step once the title is fully opaque, so from 1 it
    // takes 100 steps; the lower limit keeps it from going negative.
    if (real_ge(image_alpha, 1)) shader_alpha = std::max(0.0, shader_alpha - 0.01);
    services::Share& share = *platform_services().share;
    // A share that finished without being completed brings no message.
    if (share.finished() && share.completed())
        platform_services().dialogs->show_message("Share completed successfully with " +
                                                  share_target_text(share.target(), share.target_name()) + ".");
}

void MainController::on_screen_pressed(const TouchEvent& t) {
    if (phase == 0) {
        remove_title_animation();
        build_menu();
        image_alpha = 1;
        // More than 1 left means the music has not started yet: both title sounds are cancelled
        // and the music is brought forward to the next tick. Otherwise the timer is left alone,
        // because setting it again would start the music a second time.
        if (timer(2) > 1) {
            set_timer(0, -1);
            set_timer(1, -1);
            set_timer(2, 1);
        }
        phase = 1;
        return;
    }
    // Phase 1 has no back square; its buttons lead onward.
    if ((phase == 2 || phase == 3 || phase == 4) && in_back_square(t.x, t.y)) go_back();
}

// Each page clears away what it put up: the slot screen its slots, the options their controls,
// after which the settings are saved. The privacy page is just drawn and leaves nothing to remove.
// choose destroyed the menu's buttons, so they are built again here.
void MainController::go_back() {
    if (phase == 2) {
        remove_slot_screen();
    } else if (phase == 3) {
        remove_options_controls();
        write_menu_settings();
    }
    build_menu();
    phase = 1;
}

void MainController::on_key(const KeyEvent& k) {
    if (!k.pressed || !android()) return;
    if (k.name != "AC Back" && k.name != "Escape") return;
    if (phase == 0 || phase == 1) {
        // A negative number means that no question is open, so pressing the key repeatedly does
        // not stack up dialogs.
        if (quit_request_ < 0) quit_request_ = platform_services().dialogs->ask_yes_no("Do you want to quit the game?");
    } else if (phase == 2 || phase == 3) {
        go_back();
    }
}

void MainController::on_service_reply(const ServiceReply& r) {
    // Answers to other dialogs are told apart by the request number and ignored.
    if (r.service != "dialog" || r.type != "answer" || r.request != quit_request_) return;
    // Cleared for yes and no alike, so that after a no the question can be asked again.
    quit_request_ = -1;
    if (r.get("yes").number() == 1 && menu_hooks().game_end) menu_hooks().game_end();
}

// Event 9 builds the menu, 10 acts on the caption held in button_text, and 8 reads the captions
// again after a change of language.
void MainController::on_user(int n) {
    if (n == 9) build_menu();
    if (n == 10) choose(button_text);
    if (n == 8) {
        text_music = text_get("OP_music");
        text_sound = text_get("OP_sound");
        text_language = text_get("OP_language");
        reload_options_texts(*this);
    }
}

void MainController::build_menu() {
    const bool endless = endless_globals().arcade_unlocked == 1;
    struct Row {
        const char* key;
        double height;
    };
    // With the arcade unlocked the rows stand at 0.40, 0.52 and 0.64. Without it the arcade row is
    // skipped and the options move up to 0.52, leaving no gap.
    const Row rows[] = {{"MM_story", 0.40}, {"MM_arcade", 0.52}, {"MM_options", endless ? 0.64 : 0.52}};
    for (const Row& r : rows) {
        if (!endless && std::string_view(r.key) == "MM_arcade") continue;
        auto* b = rt().create<TextButton>(144, r.height * view_h());
        b->width = 5;
        b->text = text_get(r.key);
        b->action = 2;
        // The button carries this controller's id as its parameter, and on_user takes the chosen
        // caption from button_text.
        b->action_param = id().value();
    }
    show_corner_buttons(true);
}

// Entries are recognised by their translated caption, so the text passed in must come from the
// same keys in the current language. If two captions were equal, the earlier branch would win.
void MainController::choose(const std::string& caption) {
    if (caption == text_get("MM_story")) {
        audio_play("sfx_menu_accept");
        // Opened once and then held: a second visit to the slot screen finds the flag set and does
        // not open it again. on_scene_end closes it.
        if (!file_open_ && save_file_exists()) {
            ini_open(save_file_path());
            file_open_ = true;
        }
        phase = 2;
        open_slot_screen(*this);
    } else if (caption == text_get("MM_arcade")) {
        audio_play("sfx_menu_accept");
        endless_globals().arcade_loaded = 0;
        reset_data();
        load_new_room(arcade_run_saved() ? scene::arcade_resume : scene::arcade_character_select);
    } else if (caption == text_get("MM_options")) {
        phase = 3;
        const Id me = id();
        create_options_arrows(kind::options_arrow_music, option_rows[0] * view_h(), me);
        create_options_arrows(kind::options_arrow_sound, option_rows[1] * view_h(), me);
        create_options_arrows(kind::options_arrow_language, option_rows[2] * view_h(), me);
        create_haptics_button();
        audio_play("sfx_menu_accept");
        play_haptic(1);
    }
    // Every text button is destroyed, not just the one chosen; go_back builds new ones.
    rt().each(kind::text_button, [](Entity& e) { e.destroy(); });
    show_corner_buttons(false);
}

void MainController::show_corner_buttons(bool shown) { set_corner_buttons_shown(shown); }

void MainController::on_scene_end() {
    if (file_open_) {
        file_open_ = false;
        ini_close();
    }
}

void MainController::on_draw() {
    // The scene's backdrop: the menu pages' stone, darkened under the title and the cards.
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_backdrop", 32, 32, 1), 0, 0, 0, 1, 1, gfx::c_white, 0.35);
    // The title belongs to phases 0 and 1; the other pages are drawn without it.
    if (phase != 0 && phase != 1) return;
    draw_self();
    if (shader_alpha > 0) shader_draw_ramp(*this, ramp_, shader_alpha, shader_alpha);
    if (phase == 0 && real_ge(image_alpha, 1)) {
        // text_inc climbs from 0 to 2 in 40 draws and starts over. The opacity is sin(pi * t / 2)
        // * t held to 1: about 0.35 at 0.5, full from 1 to past 1.5, then about 0.56 at 1.8, so
        // the prompt swells slowly and drops quickly.
        text_inc += 0.05;
        if (real_ge(text_inc, 2)) text_inc -= 2;
        text_alpha = std::min(1.0, std::sin(pi * text_inc / 2) * text_inc);
        // The alignment found here is put back after the prompt, so later drawing is not affected.
        const gfx::HAlign ha = gfx::draw_get_halign();
        gfx::draw_set_halign(gfx::HAlign::center);
        const std::string prompt = text_get("MM_touch");
        gfx::draw_text_colour(388, 0.6 * view_h() + 4, prompt, gfx::c_black, std::max(0.0, text_alpha));
        gfx::draw_text_colour(384, 0.6 * view_h(), prompt, gfx::c_white, std::max(0.0, text_alpha));
        gfx::draw_set_halign(ha);
    }
}

void MainController::on_draw_overlay() {
    if (phase == 2) draw_back_icon();
    if (phase == 3) draw_options_page();
    if (phase == 4) draw_privacy_page();
}

void MainController::draw_options_page() {
    const View& v = rt().view();
    // Drawn at full opacity, unlike the backdrop in on_draw, so the page hides what lies beneath.
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_backdrop", 32, 32, 1), 0, 0, 0, 1, 1, gfx::c_white, 1);
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_pattern", 16, 16, 1), 0, 0, 0, 10, 10, gfx::c_white, 0.6);
    draw_back_icon();
    const gfx::HAlign ha = gfx::draw_get_halign();
    const gfx::VAlign va = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    const std::string* labels[3] = {&text_music, &text_sound, &text_language};
    const SpriteId panel = sprites().get("spr_options_bg", 160, 64, 1);
    for (int r = 0; r < 3; ++r) {
        const double row = option_rows[r] * v.h;
        gfx::draw_sprite_ext(panel, 0, v.w / 2, row, 4, 4, 0, gfx::c_white, 1);
        shadowed(384, row + 32, *labels[r]);
        if (r < 2) {
            const double vol = r == 0 ? music_vol : sound_vol;
            for (int i = 0; i < 5; ++i) {
                // Lamp i is lit when the volume is above 0.2 * i. At 0.6 the first three are lit
                // and the fourth, whose limit is 0.6, stays dark; at 0 none is lit.
                const bool on = real_gt(vol, 0.2 * i);
                gfx::draw_sprite_ext(sprites().get(on ? "spr_options_sound_on" : "spr_options_sound_off", 16, 16, 5), i,
                                     224 + 64.0 * i, row + 124, 4, 4, 0, gfx::c_white, 1);
            }
        } else {
            gfx::draw_sprite_ext(sprites().get("spr_options_window", 104, 20, 1), 0, v.w / 2, row + 132, 4, 4, 0,
                                 gfx::c_white, 1);
            gfx::draw_text_ext_colour(384, row + 128, language, -1, 384, gfx::c_white, 1);
        }
    }
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(va);
}

void MainController::draw_privacy_page() {
    draw_back_icon();
    const gfx::HAlign ha = gfx::draw_get_halign();
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
    // Leaves a margin of 30 on both sides of text that starts at x 30; a scene 768 wide wraps at
    // 708.
    const double wrap = rt().scene_state().width - 60;
    const double dx[] = {2, 0, -2, 0}, dy[] = {0, 2, 0, -2};
    // Four white copies shifted by 2 form an outline, and the black text must follow them to stay
    // readable.
    for (int i = 0; i < 4; ++i)
        gfx::draw_text_ext_colour(30 + dx[i], 20 + dy[i], privacy_text, -1, wrap, gfx::c_white, 1);
    gfx::draw_text_ext_colour(30, 20, privacy_text, -1, wrap, gfx::c_black, 1);
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(gfx::VAlign::middle);
}

}  // namespace pelg::menus

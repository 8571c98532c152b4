/*
 * Places and draws the main menu's corner buttons and carries out their presses. All of them start
 * hidden, and the one `visible` flag governs both drawing and pressing, so
 * set_corner_buttons_shown switches both together. A share press renders the title into an
 * off-screen surface, saves it as a PNG and hands its path, with text and link on a phone, to the
 * platform's share service. The privacy press moves the main controller to another phase and
 * clears the menu's buttons away.
 */
#include "menus/corner_buttons.hpp"

#include <optional>
#include <string>

#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "menus/main_menu.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/surface_png.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"

namespace pelg::menus {

namespace {
// The flag exists only so that its initialiser runs during static initialisation and registers the
// four kinds.
const bool registered = [] {
    register_kind<GameCenterButton, Entity>({});
    register_kind<TwitterButton, Entity>({});
    register_kind<FacebookButton, Entity>({});
    register_kind<PrivacyButton, Entity>({});
    return true;
}();

services::Os os() { return platform_services().device->os(); }
bool fade_running() { return fade_exists(); }

// Writes the title picture's first frame to the data folder, whole or not at all and never
// through a link at its name; whether it was written. A failed write is reported and leaves
// the file that was there.
bool write_share_picture() {
    const std::filesystem::path path = share_picture_path();
    // Without a data folder there is nowhere to write, so no surface is made.
    if (path.empty()) return false;
    const SpriteId title = sprites().get("spr_title", 160, 40, 1);
    const SpriteInfo& info = sprites().info(title);
    const double scale = info.art_scale;
    const int w = static_cast<int>(info.width * scale), h = static_cast<int>(info.height * scale);
    // Leaves a border of 32 on every side: art of 160 by 40 at a scale of 4 would give a surface
    // of 704 by 224.
    const gfx::SurfaceId s = gfx::surface_create(w + 64, h + 64);
    if (!gfx::surface_exists(s)) return false;
    if (gfx::surface_set_target(s)) {
        gfx::draw_clear(gfx::make_colour_rgb(14, 11, 20));
        // A sprite is placed by its origin, so the scaled origin is added to bring the picture's
        // top left corner to 32, 32.
        gfx::draw_sprite_ext(title, 0, 32 + info.origin_x * scale, 32 + info.origin_y * scale, 1, 1, 0, gfx::c_white,
                             1);
        // A surface lost while drawing has taken the target back already.
        if (gfx::surface_exists(s)) gfx::surface_reset_target();
    }
    const std::optional<std::string> png = gfx::surface_png(s);
    // Freed before the PNG is checked, so a failed encoding does not leak the surface.
    gfx::surface_free(s);
    if (!png) return false;
    if (const WriteResult written = write_file_atomically(path, *png); !written) {
        storage_report("could not write " + path.string() + ": " + written.error);
        return false;
    }
    return true;
}
}  // namespace

std::filesystem::path share_picture_path() {
    const std::filesystem::path dir = data_dir();
    return dir.empty() ? std::filesystem::path() : dir / std::string(kSharePictureName);
}

// The height is left to timer 0, which sets y from the view. picture() is virtual, so each button
// picks its own frame here.
void CornerButton::on_create() {
    sprite_index = sprites().get("spr_menu_corner_buttons", 16, 16, 5);
    image_index = picture();
    image_speed = 0;
    image_xscale = image_yscale = 4;
    visible = false;
    set_timer(0, 1);
}

void CornerButton::on_timer(int n) {
    // In a view 1024 high this gives 921.6, or 942.08 for the privacy button with its share of
    // 0.92.
    if (n == 0) y = height_share() * rt().view().h;
}

void CornerButton::on_draw_overlay() {
    if (!visible) return;
    // The overlay is drawn relative to the view, so the view's corner is taken off the room
    // position.
    gfx::draw_sprite_ext(sprite_index, image_index, x - rt().view().x, y - rt().view().y, 4, 4, 0, gfx::c_white, 1);
}

double GameCenterButton::picture() const { return os() == services::Os::android ? 1 : 0; }

void GameCenterButton::on_pressed(const TouchEvent&) {
    if (!visible || fade_running()) return;
    auto& gs = *platform_services().game_services;
    gs.log_in();
    // Asked straight after log_in: if the login has not gone through by then, this press opens no
    // leaderboard.
    if (gs.logged_in()) gs.show_leaderboard();
    audio_play("sfx_menu_accept");
    play_haptic(1);
}

int TwitterButton::target() const { return services::kShareTwitter; }
int FacebookButton::target() const { return services::kShareFacebook; }

void ShareButton::on_pressed(const TouchEvent&) {
    if (!visible || fade_running()) return;
    auto& share = *platform_services().share;
    // Written before the share begins, so that the file is in place when its path is attached.
    write_share_picture();
    share.begin();
    share.attach_picture(share_picture_path().string());
    const bool twitter = target() == services::kShareTwitter;
    const services::Os o = os();
    // On a desktop only the picture is attached. On a phone Twitter gets the link inside the text,
    // while Facebook gets it as a separate attachment.
    if (o != services::Os::desktop) {
        const bool android = o == services::Os::android;
        const std::string place = android ? "Google Play." : "the AppStore.";
        const std::string link(android ? kAndroidStoreLink : kIosStoreLink);
        if (twitter) {
            share.attach_text("Check out the new puzzle-rpg @Pelgarune, now available on " + place + " " + link);
        } else {
            share.attach_text("Check out the new puzzle-rpg Pelgarune, now available on " + place);
            share.attach_link(link);
        }
    }
    share.set_target(target());
    if (!share.launch())
        platform_services().dialogs->show_message(
            twitter ? "Please log in with Twitter on your device to use this feature."
                    : "Please log in with Facebook on your device to use this feature.");
    audio_play("sfx_menu_accept");
    play_haptic(1);
}

// Hiding the corner buttons includes this one, so a second press stops at the visible test. The
// cast relies on the main_controller kind being a MainController.
void PrivacyButton::on_pressed(const TouchEvent&) {
    if (!visible) return;
    if (auto* m = static_cast<MainController*>(rt().first(kind::main_controller))) m->phase = 4;
    set_corner_buttons_shown(false);
    rt().each(kind::text_button, [](Entity& e) { e.destroy(); });
    play_haptic(1);
}

void set_corner_buttons_shown(bool shown) {
    for (KindNumber k : {kind::game_center, kind::twitter, kind::facebook, kind::privacy_policy})
        rt().each(k, [&](Entity& e) { e.visible = shown; });
}

}  // namespace pelg::menus

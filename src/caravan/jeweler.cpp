/*
 * Draws the jeweler's panel, offers four packs and a video, and plays the show for a credit. The
 * buttons only pass requests to the purchase side; no code here adds to the pocket or the deposit.
 * `show_credit` throws a burst of jewels, sends up a safe if the pocket holds anything, and then
 * reports the changed funds. Jewels and safe depend on each other: a jewel does not fade while a
 * safe exists, and a safe fades only after it finds no jewel left.
 */
#include "caravan/jeweler.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "caravan/caravan_frame.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/payment.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/services/services.hpp"

namespace pelg::caravan {
namespace {

const bool registered =
    register_kind<JewelryController, Entity>(
        {.fields = {field("pos_x", &JewelryController::pos_x), field("width", &JewelryController::width),
                    field("height", &JewelryController::height), field("top", &JewelryController::top)}}) &&
    register_kind<JewelryButton, Entity>() &&
    register_kind<JewelryVideoad, Entity>({.fields = {field("counter", &JewelryVideoad::counter)}}) &&
    register_kind<IapJewel, Entity>(
        {.fields = {field("height", &IapJewel::height), field("z_speed", &IapJewel::z_speed)}}) &&
    register_kind<JewelrySafe, Entity>({.fields = {field("pull", &JewelrySafe::pull)}});

constexpr int kSetUpTimer = 0;
constexpr int kLockFrames = 30;
constexpr int kCheckPeriod = 60;
constexpr double kVideoRow = 0.66;
constexpr double kJewelGravity = 0.5;
constexpr double kJewelFriction = 0.2;
constexpr double kSafeReach = 48;
// A jewel still flying when a safe's pull begins can swing past it; after this many frames of
// pull the safe takes it wherever it is, so that every safe empties the site and fades.
constexpr int kLongestPull = 150;

enum class Look { own, first, second, third };

SpriteId look_sprite(Look look) {
    switch (look) {
    case Look::own:
        return sprites().get("spr_caravan_iap_jewel", 8, 8, 4);
    case Look::first:
        return sprites().get("spr_caravan_iap_gem1", 8, 8, 3);
    case Look::second:
        return sprites().get("spr_caravan_iap_gem2", 8, 8, 3);
    case Look::third:
        return sprites().get("spr_caravan_iap_gem3", 8, 8, 3);
    }
    return no_sprite;
}

Look pack_look(int pack) {
    // Two of the three equally likely rolls give a pack its main look and the third a neighbouring
    // one. Pack 0 ignores the roll and always uses the own look.
    const bool two_in_three = rng().whole(0, 2) < 2;
    switch (pack) {
    case 1:
        return two_in_three ? Look::first : Look::second;
    case 2:
        return two_in_three ? Look::second : Look::first;
    case 3:
        return two_in_three ? Look::third : Look::second;
    default:
        return Look::own;
    }
}

// Scatters the jewels around the middle of the 768 px wide view, at `row` as a share of its
// height: row 0.66 on a view 1000 high with a spread of 24 gives y from 636 to 684. A negative
// `pack` stands for the video and uses the own look throughout.
void burst(int count, double row, int spread_x, int spread_y, int pack) {
    const View& v = rt().view();
    for (int i = 0; i < count; ++i) {
        const double x = v.x + 384 + static_cast<double>(rng().whole(-spread_x, spread_x));
        const double y = row * v.h + static_cast<double>(rng().whole(-spread_y, spread_y));
        auto* j = rt().create<IapJewel>(x, y);
        j->sprite_index = look_sprite(pack < 0 ? Look::own : pack_look(pack));
        // The looks differ in their number of frames, so the range is asked from the sprite; the
        // minimum of 1 keeps the range valid if it reports none.
        const int frames = std::max(1, sprites().info(j->sprite_index).frames);
        j->image_index = static_cast<double>(rng().whole(0, frames - 1));
    }
}

void message(std::string_view text) { platform_services().dialogs->show_message(text); }

// The site's pieces in the caravan scene; the frame places the others. The scene gives the
// second, third and fourth pack button the frames 1, 2 and 3 as it makes them.
const bool placed = [] {
    ScenePart part;
    part.owner = "caravan jeweler";
    part.layout = {Placement{JewelryController::kind_number, jeweler_site_x, 0, 0, {}}};
    // All four buttons start at the same spot and move to their own rows when their set-up timers
    // fire. The frame set here is what tells them apart.
    for (int pack = 0; pack < 4; ++pack)
        part.layout.push_back(Placement{JewelryButton::kind_number, jeweler_site_x + 384, 0, 0,
                                        [pack](Entity& e) { e.image_index = pack; }});
    part.layout.push_back(Placement{JewelryVideoad::kind_number, jeweler_site_x + 384, 0, 0, {}});
    scenes().add_part(scene::caravan, std::move(part));
    return true;
}();
}  // namespace

// The region matters only for English and French: "en" with "GB" gets the uk set, and "fr" gets
// the eu set except with "CA". A listed language such as "de" gets the eu set in any region, and
// whatever is left falls to the plain set.
std::string_view pack_picture_set(std::string_view language, std::string_view region) {
    static constexpr std::array<std::string_view, 13> euro{"de", "es", "pt", "it", "pl", "cs", "fi",
                                                           "el", "lv", "sl", "sk", "lt", "nl"};
    if (language == "en" && region == "GB") return "spr_caravan_jewelry_buttons_uk";
    if (std::find(euro.begin(), euro.end(), language) != euro.end()) return "spr_caravan_jewelry_buttons_eu";
    if (language == "fr" && region != "CA") return "spr_caravan_jewelry_buttons_eu";
    return "spr_caravan_jewelry_buttons";
}

void show_credit(const Credit& credit) {
    // A credit can arrive while no scene with a jeweler is running. Then nothing is shown, and
    // `funds_changed` is not called from here either.
    if (!has_runtime() || !rt().first(JewelryController::kind_number)) return;
    // A pack number of 0 or more is used directly as the row of the pack table, so it must be a
    // valid one; a negative number means the video.
    if (credit.pack >= 0) {
        const JewelPack& p = jewel_pack_rows()[static_cast<std::size_t>(credit.pack)];
        burst(p.flying, p.row, 256, 32, credit.pack);
    } else {
        burst(video_row_flying, kVideoRow, 224, 24, -1);
        // The video's credit starts the button's lock afresh, so taps are ignored for another 30
        // frames.
        rt().each(JewelryVideoad::kind_number, [](Entity& e) { e.set_timer(JewelryVideoad::kLockTimer, kLockFrames); });
    }
    const CaravanGlobals& g = caravan_globals();
    // The safe starts 128 px below the view's lower edge, out of sight, and comes only for a
    // pocket that is not empty.
    if (g.jewels > 0) rt().create<JewelrySafe>(jeweler_site_x + 384, rt().view().h + 128);
    funds_changed(counter_goal(), g.jewels <= 0);
}

// ---- the controller

void JewelryController::on_create() {
    pos_x = x;
    set_timer(kSetUpTimer, 2);
}

void JewelryController::on_timer(int n) {
    if (n != kSetUpTimer) return;
    const double h = rt().view().h;
    // Fits the panel to whole 64 px cells. On a view 1000 high the first row is floor(156 / 64) =
    // 2, so `top`, the centre of the first cells, is 160, and the height is ceil(724 / 64) - 2 =
    // 10 cells. The panel then spans y 128 to 768.
    const double first_row = std::floor((0.22 * h - 64) / 64);
    top = 64 * first_row + 32;
    height = std::ceil((0.66 * h + 64) / 64) - first_row;
}

void JewelryController::on_draw() {
    draw_site_banner(pos_x, text_get("CA_jeweler"));
    // The jeweler stands at the left of the panel, beside her wares.
    draw_keeper(2, pos_x + 80, 0.55 * rt().view().h);
    // The height stays 0 until the set-up timer has fired, so no panel is drawn before its place
    // is known.
    if (height > 0) {
        const SpriteId cell = kit_sprite("spr_message_box", 64, 64, 3, 32, 32);
        const int across = static_cast<int>(width), down = static_cast<int>(height);
        constexpr int corner = 0, edge = 1, fill = 2;
        for (int col = 0; col < across; ++col) {
            for (int row = 0; row < down; ++row) {
                // The cells turned as the message box turns them.
                int frame = fill;
                double angle = 90;
                // One corner and one edge picture serve all sides by turning. Corners clockwise
                // from the top left use 0, 270, 180 and 90 degrees; the left, top, right and
                // bottom edges use the same four in that order.
                if (col == 0) {
                    frame = (row == 0 || row == down - 1) ? corner : edge;
                    angle = (row != 0 && row == down - 1) ? 90 : 0;
                } else if (col == across - 1) {
                    frame = (row == 0 || row == down - 1) ? corner : edge;
                    angle = row == 0 ? 270 : 180;
                } else if (row == 0) {
                    frame = edge;
                    angle = 270;
                } else if (row == down - 1) {
                    frame = edge;
                    angle = 90;
                }
                gfx::draw_sprite_ext(cell, frame, pos_x + 128 + 32 + 64 * col, top + 64 * row, 1, 1, angle,
                                     gfx::c_white, 1);
            }
        }
    }
}

// ---- the pack buttons

void JewelryButton::on_create() {
    const auto& device = *platform_services().device;
    sprite_index = sprites().get(pack_picture_set(device.language(), device.region()), 96, 24, 4);
    // The frame is also the number of the pack for sale, so a running animation would change what
    // the button sells.
    image_speed = 0;
    mask = Mask{Mask::Shape::rectangle, -192, -48, 192, 48, 0};
    set_timer(kSetUpTimer, 2);
}

void JewelryButton::on_timer(int n) {
    if (n != kSetUpTimer) return;
    // The pack is read here and not in `on_create`, because the scene's own code assigns the
    // frame.
    const int p = std::clamp(pack(), 0, 3);
    y = jewel_pack_rows()[static_cast<std::size_t>(p)].row * rt().view().h;
}

void JewelryButton::on_pressed(const TouchEvent&) {
    // The store's own dialog takes over; the input lock is not asked.
    if (!purchases().buy(std::clamp(pack(), 0, 3))) message("Store is not available.");
    audio_play("sfx_menu_accept");
    play_haptic(1);
}

// ---- the video button

void JewelryVideoad::on_create() {
    const services::Os os = platform_services().device->os();
    // On other systems the button removes itself before it has a picture, a touch area or a timer.
    if (os != services::Os::android && os != services::Os::desktop) {
        destroy();
        return;
    }
    sprite_index = sprites().get("spr_caravan_jewelry_video", 96, 24, 1);
    image_speed = 0;
    mask = Mask{Mask::Shape::rectangle, -192, -48, 192, 48, 0};
    counter = kCheckPeriod;
    set_timer(kSetUpTimer, 2);
}

void JewelryVideoad::on_timer(int n) {
    if (n == kSetUpTimer) y = kVideoRow * rt().view().h;
}

void JewelryVideoad::on_step() {
    // The connection is asked for once in 60 steps rather than at every one; until the first check
    // the button counts as online.
    if (--counter <= 0) {
        counter = kCheckPeriod;
        offline = !platform_services().device->network_connected();
    }
}

// Affects the look only. A dimmed button still takes taps, and the press asks for the connection
// again, so it can succeed before the next periodic check.
bool JewelryVideoad::dimmed() const { return offline || settings_globals().videoads >= video_limit; }

void JewelryVideoad::on_pressed(const TouchEvent&) {
    // A tap without a connection leaves before the lock is set, so the player can try again at
    // once. Any answer from `ask_video`, the limit included, locks the button for 30 frames.
    if (locked()) return;
    if (!platform_services().device->network_connected()) {
        message("No internet connection!");
        return;
    }
    // The listener refuses a second video while one is under way; the button's lock only
    // keeps a quick second tap from asking at all.
    if (purchases().ask_video() == VideoAsk::limit_reached) message("Complete the next level to see more videos.");
    set_timer(kLockTimer, kLockFrames);
    audio_play("sfx_menu_accept");
    play_haptic(1);
}

void JewelryVideoad::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, gfx::c_white, dimmed() ? 0.6 : 1);
}

// ---- the flying jewels

void IapJewel::on_create() {
    image_speed = 0;
    direction = rng().real(360);
    speed = rng().real_range(4, 7);
    // Friction has to bring the slide to a full stop, since a jewel counts as resting only at
    // speed 0.
    friction = kJewelFriction;
    z_speed = rng().real_range(4, 8);
}

void IapJewel::on_step() {
    // Height is kept apart from the position on the ground. A throw at 6 climbs 6, 5.5, 5 and so
    // on to a peak of 39 px, and is back at 0 in the 25th step with a fall speed of 6.5; if it
    // still slides, it bounces up at 3.25.
    height += z_speed;
    z_speed -= kJewelGravity;
    if (height <= 0) {
        // It bounces while it still slides, as a level pickup does, and lies down once it
        // has stopped: a bounce of its own fall alone would go on for ever.
        height = 0;
        z_speed = speed > 0 && z_speed < -1.5 ? -z_speed * 0.5 : 0;
    }
    // Gravity gives a lying jewel -0.5 at each step and the landing branch sets it back to 0, so
    // these exact comparisons hold.
    const bool resting = speed == 0 && height == 0 && z_speed == 0;
    if (resting && rt().count(JewelrySafe::kind_number) == 0) {
        image_alpha -= 0.1;
        // Ten steps of 0.1 from 1 leave a tiny rounding remainder instead of 0, hence the small
        // threshold.
        if (image_alpha <= 0.00001) destroy();
    }
}

void IapJewel::on_draw() {
    // The jewel grows with its height, to 1.195 times its size at 39 px, while the shadow stays on
    // the ground at full size.
    const double scale = 1 + 0.005 * height;
    gfx::draw_sprite_ext(sprites().get("spr_caravan_iap_shadow", 8, 4, 1), 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, scale, scale, 0, gfx::c_white, image_alpha);
}

// ---- the safe

void JewelrySafe::on_create() {
    sprite_index = sprites().get("spr_caravan_jewelry_safe", 32, 32, 1);
    image_speed = 0;
    set_timer(kRiseTimer, 60);
}

void JewelrySafe::on_timer(int n) {
    if (n == kRiseTimer) pull = 1;
}

void JewelrySafe::on_step() {
    if (pull == 0) {
        // The safe waits for the first half of its 60 frames and then climbs 10 px a step, about
        // 290 px in all, which brings it from 128 px below the lower edge to roughly 162 above it.
        // The pull begins when the timer fires.
        if (timer(kRiseTimer) > 0 && timer(kRiseTimer) < 30) y -= 10;
        return;
    }
    bool any = false;
    rt().each(IapJewel::kind_number, [&](Entity& e) {
        auto& j = static_cast<IapJewel&>(e);
        // Set for a jewel swallowed in this pass too, so the safe starts to fade at the next step
        // at the earliest.
        any = true;
        // A jewel near the ground is thrown up again, so it keeps hopping towards the safe instead
        // of lying down.
        if (j.height <= 3) j.z_speed = 6;
        const double dx = x - j.x, dy = y - j.y, d = std::hypot(dx, dy);
        // The reach test also protects the division below, as a jewel exactly on the safe has a
        // distance of 0. The frame count rises only for jewels out of reach.
        if (d <= kSafeReach || ++j.pulled > kLongestPull) {
            j.destroy();
            return;
        }
        // Without friction the pull adds up from step to step. A jewel 300 px left of the safe and
        // 400 px above it is 500 px away and gains 0.36 across and 0.48 down at each step.
        j.friction = 0;
        j.set_motion(j.hspeed() + 0.6 * dx / d, j.vspeed() + 0.6 * dy / d);
    });
    if (!any) {
        image_alpha -= 0.1;
        if (image_alpha <= 0.00001) destroy();
    }
}

}  // namespace pelg::caravan

/*
 * Draws the outcome of an endless run as a picture, stores it and offers it to a share service.
 * Both buttons go through ResultCardButton::tap, which gathers the figures, has result_card_png
 * render them off screen, writes the PNG to the data directory and names that file to the share
 * service. The hero's figures are copied when the button is created, while gender, biome and run
 * totals are read at the tap. A failure to make or write the picture does not stop the share.
 */
#include "menus/arcade_results.hpp"

#include <cmath>
#include <cstdio>

#include "board/scene_facts.hpp"
#include "endless/arcade_tables.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/corner_buttons.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/surface_png.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/services.hpp"
#include "platform/services/share.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"
#include "progression/hero_index.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::menus {

namespace {

// Both kinds carry the same fields, all members of their common base, so one lambda builds the
// options afresh for each. The member is class_ because `class` is a keyword; the registered name
// has no underscore.
const bool registered = [] {
    auto fields = [] {
        return KindOptions{
            .fields = {
                field("level", &ResultCardButton::level), field("points", &ResultCardButton::points),
                field("class", &ResultCardButton::class_), field("player_attack", &ResultCardButton::player_attack),
                field("weapon_attack", &ResultCardButton::weapon_attack),
                field("max_energy", &ResultCardButton::max_energy),
                field("armor_strength", &ResultCardButton::armor_strength),
                field("end_class", &ResultCardButton::end_class), field("playtime", &ResultCardButton::playtime)}};
    };
    register_kind<TwitterResults, Entity>(fields());
    register_kind<FacebookResults, Entity>(fields());
    return true;
}();

constexpr gfx::Colour light_grey = 12632256;  // each channel 192
constexpr int surface_tries = 3;

// Centres of the card's 128-pixel cells: columns 0 to 5 lie at 64 to 704, rows 0 to 3 at 0 to 384.
double cell_x(long long i) { return 64 + 128 * static_cast<double>(i); }
double cell_y(long long j) { return 128 * static_cast<double>(j); }

// A colour halfway between two.
gfx::Colour half_mix(gfx::Colour a, gfx::Colour b) {
    return gfx::make_colour_rgb((gfx::colour_get_red(a) + gfx::colour_get_red(b)) / 2,
                                (gfx::colour_get_green(a) + gfx::colour_get_green(b)) / 2,
                                (gfx::colour_get_blue(a) + gfx::colour_get_blue(b)) / 2);
}

// The card's own dice for its tiles and creatures: seeded from one throw of the game's
// generator for each card, drawn or not, so that drawing a card never moves the game's dice.
Random& card_dice() {
    // One generator lives for the whole program. result_card_png seeds it before each attempt; a
    // direct call of draw_result_card goes on from wherever the last card left it.
    static Random dice;
    return dice;
}

struct Spot {
    double x, y;
};
// The braces fix the order of the throws, x before y. As arguments of an ordinary call they could
// be evaluated in either order, and one seed could then give different cards.
Spot free_spot() {
    return {static_cast<double>(card_dice().whole(32, 736)), static_cast<double>(card_dice().whole(64, 384))};
}
// Both bounds of whole() can come up, so this reaches all 24 cells and puts the decoration at the
// same point as a tile. Two throws may pick the same cell.
Spot tile_spot() { return {cell_x(card_dice().whole(0, 5)), cell_y(card_dice().whole(0, 3))}; }
double mirror() { return card_dice().whole(0, 1) == 0 ? 1 : -1; }

// A creature above its small shadow, raised by `height`.
void creature(SpriteId s, double frame, Spot at, double height, double xscale, double yscale, gfx::Colour tint) {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, at.x, at.y, 1, 1, 0, light_grey, 1);
    gfx::draw_sprite_ext(s, frame, at.x, at.y - height, xscale, yscale, 0, tint, 1);
}

void plain(SpriteId s, double frame, Spot at) { gfx::draw_sprite_ext(s, frame, at.x, at.y, 1, 1, 0, light_grey, 1); }

void layer(SpriteId s, double alpha) { gfx::draw_sprite_tiled_ext(s, 0, 0, 0, 1, 1, light_grey, alpha); }

void decorations(int biome) {
    using namespace scene;
    switch (biome) {
    case level_meadow: {
        const SpriteId b = sprites().get("spr_butterfly", 9, 8, 2);
        for (int k = 0; k < 3; ++k) {
            // The throws go into named values first, which fixes their order and leaves a single
            // throw in the call below.
            const double frame = static_cast<double>(card_dice().whole(0, 1));
            const double height = static_cast<double>(card_dice().whole(12, 64));
            const double xs = mirror();
            const gfx::Colour tint =
                half_mix(light_grey, card_dice().choose({gfx::c_red, gfx::c_yellow, gfx::make_colour_rgb(0, 255, 255),
                                                         gfx::c_fuchsia, gfx::c_lime}));
            creature(b, frame, free_spot(), height, xs, 1, tint);
        }
        break;
    }
    case level_forest: {
        const SpriteId kinds[3] = {sprites().get("spr_forest_squirrel", 16, 16, 2),
                                   sprites().get("spr_forest_ferret", 16, 16, 2),
                                   sprites().get("spr_forest_bird", 16, 16, 2)};
        for (int k = 0; k < 2; ++k) {
            const SpriteId s = kinds[card_dice().whole(0, 2)];
            const double frame = static_cast<double>(card_dice().whole(0, 1));
            const double height = static_cast<double>(card_dice().whole(4, 24));
            creature(s, frame, free_spot(), height, mirror(), 1, light_grey);
        }
        break;
    }
    case level_cave:
        for (int k = 0; k < 5; ++k)
            plain(sprites().get("spr_sparkle", 7, 7, 3), static_cast<double>(card_dice().whole(0, 2)), free_spot());
        break;
    case level_dark_forest:
        for (int k = 0; k < 4; ++k)
            plain(sprites().get("spr_forest_firefly", 5, 5, 2), static_cast<double>(card_dice().whole(0, 2)),
                  free_spot());
        break;
    case level_ruins:
        for (int k = 0; k < 2; ++k)
            plain(sprites().get("spr_ruins_fire", 32, 32, 6), static_cast<double>(card_dice().whole(0, 5)),
                  tile_spot());
        break;
    case level_graveyard:
        for (int k = 0; k < 6; ++k)
            plain(sprites().get("spr_graveyard_rain_splash", 8, 6, 4), static_cast<double>(card_dice().whole(0, 1)),
                  free_spot());
        layer(sprites().get("spr_graveyard_rain", 64, 64, 1), 0.7);
        break;
    case level_swamp: {
        const SpriteId fly = sprites().get("spr_swamp_dragonfly", 10, 5, 2);
        for (int k = 0; k < 3; ++k) {
            const double frame = static_cast<double>(card_dice().whole(0, 1));
            const double height = static_cast<double>(card_dice().whole(12, 64));
            const double xs = mirror(), ys = mirror();
            creature(fly, frame, free_spot(), height, xs, ys, light_grey);
        }
        const SpriteId mist = sprites().get("spr_swamp_mist", 24, 12, 3);
        // The mist comes after the dragonflies and so lies over them. It is drawn directly because
        // plain() has neither mirroring nor transparency.
        for (int k = 0; k < 2; ++k) {
            const double frame = static_cast<double>(card_dice().whole(0, 2));
            const double xs = mirror();
            const double alpha = card_dice().real_range(0.3, 0.8);
            const Spot at = free_spot();
            gfx::draw_sprite_ext(mist, frame, at.x, at.y, xs, 1, 0, light_grey, alpha);
        }
        break;
    }
    case level_sea:
        for (int k = 0; k < 2; ++k)
            plain(sprites().get("spr_sea_seagull", 16, 12, 3), static_cast<double>(card_dice().whole(0, 2)),
                  free_spot());
        break;
    case level_desert:
        plain(sprites().get("spr_desert_bush", 24, 24, 1), 0, free_spot());
        break;
    case level_snowfield:
        layer(sprites().get("spr_snow_light", 64, 64, 1), 0.5);
        break;
    case level_temple:
        for (int k = 0; k < 2; ++k)
            plain(sprites().get("spr_temple_bones", 32, 16, 3), static_cast<double>(card_dice().whole(0, 1)),
                  tile_spot());
        break;
    case level_tower:
        for (int k = 0; k < 2; ++k)
            plain(sprites().get("spr_tower_spikes", 32, 32, 3), static_cast<double>(card_dice().whole(0, 2)),
                  tile_spot());
        break;
    default:  // the Horde: none
        break;
    }
}

// A figure as the card prints it: whole, without separators.
std::string whole_text(double v) {
    // NaN, infinities, zero and negative figures all print as "0". floor comes first because
    // "%.0f" alone rounds: 1999.9 must print as 1999, not 2000. Text longer than 31 characters is
    // cut to fit the buffer.
    char out[32];
    std::snprintf(out, sizeof out, "%.0f", std::isfinite(v) && v > 0 ? std::floor(v) : 0.0);
    return out;
}

void outlined(double x, double y, const std::string& text) {
    constexpr double steps[4][2] = {{4, 0}, {0, -4}, {-4, 0}, {0, 4}};
    // The black copies go down first, 4 pixels to each side, so that the white text ends on top
    // and stays readable over any ground.
    for (const auto& s : steps) gfx::draw_text_colour(x + s[0], y + s[1], text, gfx::c_black, 1);
    gfx::draw_text_colour(x, y, text, gfx::c_white, 1);
}

}  // namespace

// Returned by reference so that a test can assign it; empty, it is skipped. It is called after
// drawing and before the pixels are read, where a test can inspect the surface or take it away.
std::function<void(int surface)>& result_card_drawn_for_tests() {
    static std::function<void(int)> hook;
    return hook;
}

void draw_result_card(const RunCard& card, const ResultCardRun& run) {
    const endless::ArcadeBiome* row = endless::arcade_biome(run.biome);
    // A biome without a row in the table falls back to the meadow for both its decorations and its
    // tile sheet, so the two still match.
    const int biome = row ? row->biome : scene::level_meadow;
    const SpriteId sheet = board::tile_sheet_sprite(row ? row->sheet : board::meadow_sheet);
    gfx::texture_set_interpolation(false);
    // 1. The ground, the sea's with its shimmer over it.
    gfx::draw_sprite_tiled_ext(sheet, 4, 0, 64, 1, 1, light_grey, 1);
    if (biome == scene::level_sea) {
        gfx::draw_set_blend_mode(gfx::Blend::additive);
        gfx::draw_sprite_tiled_ext(sprites().get("spr_sea_shimmer", 32, 32, 1), 0, 0, 64, 1, 1, light_grey, 1);
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    // 2. Five cells in six carry a random tile: straight, curve, tee, cross weighed 3, 3, 2, 1.
    for (long long j = 0; j < 4; ++j) {
        for (long long i = 0; i < 6; ++i) {
            if (card_dice().whole(0, 5) == 5) continue;
            // Nine equal throws give the weights: 0 to 2 straight, 3 to 5 curve, 6 and 7 tee, 8
            // cross. A cell left empty uses one throw and a filled one three, so changing this
            // shifts everything drawn after it.
            const long long w = card_dice().whole(0, 8);
            const double piece = w < 3 ? 0 : w < 6 ? 1 : w < 8 ? 2 : 3;
            const double turn = 90 * static_cast<double>(card_dice().whole(0, 3));
            gfx::draw_sprite_ext(sheet, piece, cell_x(i), cell_y(j), 1, 1, turn, light_grey, 1);
        }
    }
    // 3. The meadows' overlay, for every biome; 4. every pixel opaque.
    gfx::draw_sprite_tiled_ext(sprites().get("spr_tile_overlay_meadow", 32, 32, 1), 0, 0, 64, 1, 1, light_grey, 1);
    // The surface starts transparent, and translucent sprites can leave its alpha below 1, which
    // the PNG would keep. In this mode the rectangle settles the alpha and leaves the colours; in
    // the normal mode it would paint the card black. Blend mode and colour are put back at once
    // because the later drawing relies on them.
    gfx::draw_set_blend_mode(gfx::Blend::alpha_one);
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_rectangle(0, 0, result_card_width, result_card_height, false);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    gfx::draw_set_colour(gfx::c_white);
    // 5. The biome's decorations.
    decorations(biome);
    // 6. to 9. The hero's card and the run totals.
    draw_run_card(card, RunCardStyle{64, 166, true, 0});
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_set_halign(gfx::HAlign::left);
    outlined(100, 268, text_get("LV_enemieskilled"));
    outlined(100, 308, text_get("LV_tilesswapped"));
    outlined(100, 348, text_get("AM_level"));
    // Figures end at 668, as far from the right edge of the six 128-pixel columns (768) as the
    // labels begin from the left.
    gfx::draw_set_halign(gfx::HAlign::right);
    outlined(668, 268, whole_text(run.arcade_enemy));
    outlined(668, 308, whole_text(run.arcade_tile));
    outlined(668, 348, whole_text(run.arcade_level));
    gfx::draw_set_halign(gfx::HAlign::left);
}

std::optional<std::string> result_card_png(const RunCard& card, const ResultCardRun& run) {
    // Thrown once, outside the loop, so the game's generator moves by the same amount however many
    // attempts are needed.
    const std::uint64_t seed = rng().next_u64();
    for (int attempt = 0; attempt < surface_tries; ++attempt) {
        card_dice().seed_with(seed);  // a card drawn again is the same card
        const gfx::SurfaceId s = gfx::surface_create(result_card_width, result_card_height);
        // A surface that cannot be created ends the work at once; the further tries are for one
        // that was created and then lost.
        if (!gfx::surface_exists(s)) return std::nullopt;
        if (gfx::surface_set_target(s)) {
            gfx::draw_clear_alpha(gfx::c_black, 0);
            draw_result_card(card, run);
            // A surface lost while drawing has taken the target back already.
            if (gfx::surface_exists(s)) gfx::surface_reset_target();
        }
        if (auto& hook = result_card_drawn_for_tests()) hook(s);
        std::optional<std::string> png = gfx::surface_png(s);
        // Freed before the result is looked at, so neither success nor another attempt leaves a
        // surface behind.
        gfx::surface_free(s);
        if (png) return png;
        // Lost (the context went away and came back): a new surface, drawn again.
    }
    return std::nullopt;
}

std::string result_boast(double points) {
    return "I've scored " + whole_text(points) + " points in @Pelgarune! Can you beat that?";
}

// ---- the buttons

void ResultCardButton::on_create() {
    // The hero's figures are copied here so that the card shows the values from when the button
    // appeared, even if the globals change before the tap.
    const ProgressionGlobals& g = progression_globals();
    level = g.level;
    points = endless_globals().points;
    class_ = progression::class_name(g.player, text_lookup());
    player_attack = g.player_attack;
    weapon_attack = g.weapon_attack;
    max_energy = g.max_energy;
    armor_strength = g.armor_strength;
    end_class = g.player;
    gender = real_eq(g.gender, 1) ? 1 : 0;
    playtime = 0;
    sprite_index = sprites().get("spr_menu_corner_buttons", 16, 16, 5);
    image_index = picture();
    image_speed = 0;
    image_xscale = image_yscale = 4;
    set_timer(0, 1);
}

void ResultCardButton::on_timer(int n) {
    if (n == 0) y = 0.9 * rt().view().h;
}

void ResultCardButton::on_draw_overlay() {
    if (!visible) return;
    // Takes the view's corner off the position, so the button keeps its place on the screen when
    // the view is moved: x 500 with the view at 100 draws at 400.
    gfx::draw_sprite_ext(sprite_index, image_index, x - rt().view().x, y - rt().view().y, 4, 4, 0, gfx::c_white, 1);
}

RunCard ResultCardButton::run_card() const {
    RunCard c;
    c.gender = gender;
    c.class_name = class_;
    c.level = level;
    c.points = points;
    c.playtime = playtime;
    c.player_attack = player_attack;
    c.weapon_attack = weapon_attack;
    c.max_energy = max_energy;
    c.armor_strength = armor_strength;
    c.end_class = end_class;
    return c;
}

// The guards are here and not in tap(), so code that calls tap() directly shares even while the
// button is hidden or a scene change is fading.
void ResultCardButton::on_pressed(const TouchEvent&) {
    if (!visible || fade_exists()) return;
    tap();
}

void ResultCardButton::tap() {
    // The gender is read at the tap, as the biome and the totals are.
    gender = real_eq(progression_globals().gender, 1) ? 1 : 0;
    const EndlessGlobals& e = endless_globals();
    // Filled by position: biome, enemies, tiles, level. current_room holds the biome the set-up
    // screen stored there, which draw_result_card looks up in its table.
    const ResultCardRun run{frame_globals().current_room, e.arcade_enemy, e.arcade_tile, e.arcade_level};
    // 1. and 2. The picture, written whole or not at all, never through a link at its name.
    const std::filesystem::path path = data_path(kResultCardName);
    // Without a picture or a data path nothing is written, and a failed write is just logged; in
    // both cases the share below still goes ahead.
    if (std::optional<std::string> png = result_card_png(run_card(), run); png && !path.empty()) {
        if (const WriteResult w = write_file_atomically(path, *png); !w)
            storage_report("could not write " + path.string() + ": " + w.error);
    }
    // 3. The share.
    services::Services& sv = platform_services();
    const bool twitter = target() == services::kShareTwitter;
    // The share service may be absent; then this whole block is skipped. Otherwise the attachments
    // are made after begin() and before launch().
    if (services::Share* share = sv.share.get()) {
        share->begin();
        share->attach_picture(kResultCardName);
        // With no device service the platform counts as desktop, where the picture goes out
        // without text or link.
        const services::Os os = sv.device ? sv.device->os() : services::Os::desktop;
        if (os != services::Os::desktop) {
            const std::string link(os == services::Os::android ? kAndroidStoreLink : kIosStoreLink);
            const std::string boast = result_boast(e.points);
            // Twitter gets the store link inside its text, Facebook as an attachment of its own.
            if (twitter) {
                share->attach_text(boast + " " + link);
            } else {
                share->attach_text(boast);
                share->attach_link(link);
            }
        }
        share->set_target(target());
        if (!share->launch() && sv.dialogs)
            sv.dialogs->show_message(twitter ? "Please log in with Twitter on your device to use this feature."
                                             : "Please log in with Facebook on your device to use this feature.");
    }
    // 4.
    audio_play("sfx_menu_accept");
    // Sound and haptic answer the tap whatever became of the picture and the share.
    play_haptic(1);
}

// tap() tests this value against kShareTwitter alone: a further button with another target would
// get the separate link and the Facebook message.
int TwitterResults::target() const { return services::kShareTwitter; }
int FacebookResults::target() const { return services::kShareFacebook; }

}  // namespace pelg::menus

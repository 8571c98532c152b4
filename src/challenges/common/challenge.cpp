/*
 * Carries a challenge through its phases: intro, running and over. Creation sets the limit and a
 * short timer that opens the intro windows; the begin button leads to start(), which sets the
 * clock, and the clock running out leads to end(), which judges, clears the board, pays and offers
 * the way on. A concrete challenge supplies a rules table and overrides the hooks called along the
 * way. Without rules the events do nothing, and the running clock also decides whether the banner
 * is drawn.
 */
#include "challenges/common/challenge.hpp"

#include <algorithm>
#include <cmath>

#include "board/cursor.hpp"
#include "board/tile.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/message_box.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::challenges {

// Shared by the kinds built on this one, which can copy the list and append their own fields.
std::vector<FieldAccess> challenge_fields() {
    return {field("phase", &Challenge::phase),
            field("points", &Challenge::points),
            field("time_limit", &Challenge::time_limit),
            field("energy", &Challenge::energy),
            field("max_energy", &Challenge::max_energy),
            field("reward_paid", &Challenge::reward_paid),
            field("reward_banked", &Challenge::reward_banked),
            field<Challenge, std::string>("button_text", &Challenge::button_text)};
}

namespace {

const bool registered = register_kind<Challenge, Entity>({.fields = challenge_fields()});

constexpr gfx::Colour score_green = 65280;

SpriteId digits() { return sprites().get("spr_digits", 8, 8, 15); }
constexpr double separator_frame = 14;
// The places of the banner's digits are their top left corners; the digit picture stands on
// its centre, half a glyph (16 pixels) in from there.
constexpr double glyph_half = 16;

double view_h() { return rt().view().h; }

MessageBox* box(double x, double y, double w, double h, const std::string& text, double halign, double valign) {
    auto* b = rt().create<MessageBox>(x, y);
    if (!b) return nullptr;
    b->width = w;
    b->height = h;
    b->text = text;
    b->text_halign = halign;
    b->text_valign = valign;
    return b;
}

TextButton* button(double y, std::string_view key, double action, double param) {
    auto* b = rt().create<TextButton>(240, y);
    if (!b) return nullptr;
    b->width = 3;
    b->text = text_get(key);
    b->action = action;
    b->action_param = param;
    // Lets the button act while the challenge holds ordinary input off, as it does in the intro
    // and after the end.
    b->top_layer = 1;
    return b;
}

std::string whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

}  // namespace

Challenge* the_challenge() { return has_runtime() ? static_cast<Challenge*>(rt().first(kind::challenge)) : nullptr; }

// Does nothing when no challenge is present, so callers need not check.
void add_points(double worth) {
    if (Challenge* c = the_challenge()) c->points += worth;
}

void Challenge::remove_all(KindNumber k) {
    rt().each(k, [](Entity& e) { e.destroy(); });
}

double Challenge::limit_for(double difficulty) const {
    if (!rules) return 0;
    int d = static_cast<int>(difficulty);
    // An unknown difficulty counts as 2. With limits of 20, 25, 30 and 40 seconds, difficulty 3
    // gives 900 frames and difficulty 0 gives 750.
    if (d < 1 || d > 4) d = 2;
    return rules->limit_seconds[static_cast<std::size_t>(d - 1)] * 30;
}

// Thirty frames make a second, and the remainder is scaled to hundredths: 100 frames are 3 seconds
// and 10 frames, shown as "03:33". The largest remainder, 29, gives 97, so the second part never
// needs a third digit.
std::string Challenge::clock_text(int frames_left) {
    frames_left = std::max(0, frames_left);
    std::string seconds = std::to_string(frames_left / 30);
    if (seconds.size() < 2) seconds.insert(0, 1, '0');
    std::string hundredths = std::to_string(static_cast<int>(std::lround((frames_left % 30) * 3.3333)));
    if (hundredths.size() < 2) hundredths.insert(0, 1, '0');
    return seconds + ":" + hundredths;
}

gfx::Colour Challenge::clock_colour(int frames_left) { return frames_left > red_from ? gfx::c_white : gfx::c_red; }

// Fills the pocket up to its cap and sends the rest to the bank; paid and banked always add up to
// the reward. With the pocket 30 below the cap, a reward of 70 pays 30 and banks 40. A pocket
// already 10 over the cap gives paid -10 and banked 80, which brings it back to the cap.
Challenge::Credit Challenge::credit(double pocket, double reward) {
    Credit c;
    c.banked = std::max(0.0, pocket + reward - pocket_cap);
    c.paid = reward - c.banked;
    c.pocket = pocket + c.paid;
    return c;
}

void Challenge::take_sheet() const {
    if (!rules) return;
    rt().each(board::Tile::kind_number, [&](Entity& e) { static_cast<board::Tile&>(e).sheet = rules->sheet; });
}

// --- creation ---

void Challenge::on_create() {
    visible = true;
    // Behind everything, so that the windows, the buttons and the purse of the overlay lie
    // over what the challenge draws there (its clock, its score, In the Dark's darkness).
    depth = 1000000;
    if (!rules) return;  // the parent kind alone does nothing
    // 1.
    set_timer(timer_intro, 2);
    phase = phase_intro;
    points = 0;
    // 2.
    take_sheet();
    // 3.
    audio_play_music_new(music_play, true);
    // 4.
    input_globals().control = 0;
    // 5.
    if (worldmap_globals().newgameplus == 1) frame_globals().current_room = rules->scene;
    // 6.
    time_limit = limit_for(settings_globals().difficulty);
}

void Challenge::on_timer(int n) {
    if (!rules) return;
    if (n == timer_intro) intro();
    if (n == timer_spawn && phase == phase_running) {
        // The default gap is set before spawn() runs, so an override of spawn() can still replace
        // it with its own.
        next_spawn();
        spawn();
    }
    if (n == timer_clock) end();
}

void Challenge::on_user(int n) {
    // The phase test makes a second press harmless: once running, the challenge cannot be started
    // again.
    if (n == 10 && rules && phase == phase_intro) start();
}

void Challenge::on_step() {
    if (!rules) return;
    // The intro holds input off (the scene's fade gives it back when it clears); only the
    // top-layer begin button acts.
    if (phase == phase_intro) input_globals().control = 0;
    if (phase == phase_running) own_step();
}

// Spawns come faster as time runs out: a tenth of the frames left, but at least 30. With 750 left
// the gap is 75; from 300 down it stays at 30.
double Challenge::spawn_gap() const { return std::max(30.0, std::round(timer(timer_clock) / 10.0)); }

void Challenge::next_spawn() { set_timer(timer_spawn, spawn_gap()); }

void Challenge::intro() {
    before_intro();
    box(224, 0.15 * view_h(), 6, 2, text_get(rules->title_key), 1, rules->title_valign);
    const std::string desc = text_get(rules->description_key);
    box(96, 0.32 * view_h(), 10, 8,
        rules->fixed_limit ? desc : convert_string(desc, Value(std::floor(time_limit / 30))), 0, 0);
    button(0.87 * view_h(), "CH_challengebegin", 2, id().value());
    // Applied again, so that tiles that came after on_create also get the challenge's sheet.
    take_sheet();
    own_intro();
}

void Challenge::start() {
    // 1.
    remove_all(MessageBox::kind_number);
    // 2.
    if (rules->swap_cursor) rt().create(board::Cursor::kind_number, -128, -128);
    // 3.
    set_timer(timer_clock, time_limit);
    // 4.
    if (rules->spawner) set_timer(timer_spawn, first_spawn);
    // 5.
    if (ChallengePlayer* p = the_challenge_player()) p->move_speed = rules->hero_speed;
    // 6.
    own_start();
    // 7.
    phase = phase_running;
    // Given back only after the phase has changed, since on_step switches input off on every step
    // of the intro.
    input_globals().control = 1;
}

void Challenge::end() {
    // 1.
    input_globals().control = 0;
    phase = phase_over;
    // 2.
    audio_play("sfx_minigame_end", 0.5);
    // 3.
    if (ChallengePlayer* p = the_challenge_player()) p->move_speed = 0;
    // 4.
    const bool win = won();
    removals();
    if (rules->swap_cursor) remove_all(board::Cursor::kind_number);
    own_end();
    // A challenge without the end window leaves here: no prize is paid and no number is added to
    // the list by the code below.
    if (!shows_end_window()) {
        set_timer(timer_spawn, -1);
        return;
    }
    // 5.
    box(224, 0.2 * view_h(), 6, 2, text_get(win ? "CH_challengewin" : "CH_challengelose"), 1, 1);
    if (win) {
        const double prize = reward();
        CaravanGlobals& money = caravan_globals();
        // 6.1
        if (auto* purse = rt().create<ChallengePurse>(rt().scene_state().width / 2 - 64, 0.4 * view_h())) {
            // The purse must receive the balance from before the payment, together with the whole
            // prize, so it is filled before credit() changes the money.
            purse->jewels = money.jewels;
            purse->points = prize;
        }
        // 6.2
        box(96, 0.55 * view_h(), 10, 4, text_get(rules->result_key) + " " + whole(result_number()), 0, 0);
        // 6.3
        button(0.85 * view_h(), "CH_challengebutton01", 1, scene::world_map);
        // 6.4
        const Credit c = credit(money.jewels, prize);
        // From here `points` holds the share that reached the pocket and no longer the score, so
        // the result text has to be built earlier.
        points = c.paid;
        reward_paid = c.paid;
        reward_banked = c.banked;
        money.jewels = c.pocket;
        money.deposit += c.banked;
        // 6.5 (the eleven numbered challenges only)
        if (rules->number >= 1) worldmap_globals().challenge_list.add(Value(static_cast<double>(rules->number)));
        own_win();
        // 6.6
        audio_play_music_new(music_win, false);
    } else {
        // 7.
        button(0.4 * view_h(), "CH_challengebutton02", 0, -1);
        button(0.55 * view_h(), "CH_challengebutton01", 1, scene::world_map);
        audio_play_music_new(music_lose, false);
    }
    // 8.
    set_timer(timer_spawn, -1);
}

// --- the banner ---

void Challenge::on_draw_overlay() {
    if (!rules) return;
    own_overlay();
    // The clock is below 1 before start() and after the end, so the banner shows only while the
    // challenge runs; own_overlay() is drawn in every phase, beneath it.
    if (timer(timer_clock) < 1) return;
    draw_clock();
    if (rules->display == Display::points) draw_points();
    else if (rules->display == Display::hearts) draw_hearts();
}

void Challenge::draw_clock() const {
    const double half = rt().scene_state().width / 2;
    const double drop = rules->clock_drop;
    const SpriteId line = sprites().get("spr_message_line", 16, 16, 2);
    gfx::draw_sprite(line, 0, half - 64, 104 + drop);
    gfx::draw_sprite(line, 1, half, 104 + drop);
    // The right end of the line is the left end's picture turned by 180 degrees.
    gfx::draw_sprite_ext(line, 0, half + 64, 104 + drop, 1, 1, 180, gfx::c_white, 1);
    const int left = timer(timer_clock);
    const std::string text = clock_text(left);
    const gfx::Colour tint = clock_colour(left);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double frame = text[i] == ':' ? separator_frame : text[i] - '0';
        // Five glyphs of 32 pixels take 160, so starting 80 left of the middle centres the text.
        gfx::draw_sprite_ext(digits(), frame, half - 80 + 32.0 * static_cast<double>(i) + glyph_half,
                             88 + drop + glyph_half, 1, 1, 0, tint, 1);
    }
}

void Challenge::draw_points() const {
    const double w = rt().scene_state().width;
    const std::string text = whole(std::max(0.0, points));
    const double last = 0.95 * w - 64;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The last digit keeps its place beside the jewel and the number grows to the left: for
        // "120" the 1 stands 64 pixels left of the 0.
        const double x = last - 32.0 * static_cast<double>(text.size() - 1 - i);
        gfx::draw_sprite_ext(digits(), text[i] - '0', x + glyph_half, 96 + glyph_half, 1, 1, 0, score_green, 1);
    }
    gfx::draw_sprite(sprites().get("spr_big_jewel", 16, 16, 8), 0, 0.95 * w, 128);
}

void Challenge::draw_hearts() const {
    const double w = rt().scene_state().width;
    const SpriteId heart = sprites().get(rules->heart_picture, 10, 10, 1);
    const int shown = static_cast<int>(hearts_shown());
    // The row's left edge comes from max_energy, not from the hearts left, so a lost heart
    // vanishes at the right and the others stay. With three on a width of 768 they stand at 648,
    // 688 and 728.
    for (int i = 0; i < shown; ++i) gfx::draw_sprite(heart, 0, w - 40 * max_energy + 40.0 * i, 96);
}

}  // namespace pelg::challenges

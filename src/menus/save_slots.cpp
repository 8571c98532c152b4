/*
 * Builds the save-slot screen and carries its presses through to loading, starting or deleting a
 * game. open_slot_screen stores the controller's id, from which the current page is looked up
 * again whenever it is needed, so it has to run before any other page is shown. Cards are created
 * first and read their slot a frame later, each then making its own button. The frame number of a
 * button is also its mode: slot buttons and the delete button change each other's frames, and a
 * press acts on the frame it finds. A page turn or a deletion removes cards and makes new ones
 * instead of updating them.
 */
#include "menus/save_slots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/frame_globals.hpp"
#include "frame/options_save.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::menus {

namespace {
// Runs during static initialisation, so the kinds are registered without a call from elsewhere.
const bool registered = [] {
    // The first three members are inherited from SaveCard, so a pointer to them has SaveCard as
    // its class; the template arguments are spelled out to make it SavefileCard.
    register_kind<SavefileCard, Entity>(
        {.fields = {field<SavefileCard, double>("save_num", &SavefileCard::save_num),
                    field<SavefileCard, double>("player", &SavefileCard::player),
                    field<SavefileCard, double>("playtime", &SavefileCard::playtime),
                    field("save_name", &SavefileCard::save_name), field("player_id", &SavefileCard::player_id)}});
    register_kind<SavefileButton, Entity>(
        {.fields = {field("save", &SavefileButton::save), field("delete", &SavefileButton::delete_),
                    field("delete_alpha", &SavefileButton::delete_alpha)}});
    register_kind<SavefileDeleteButton, Entity>({.fields = {field("delete_file", &SavefileDeleteButton::delete_file)}});
    register_kind<SavefilePrevious, Entity>({});
    register_kind<SavefileNext, Entity>({});
    return true;
}();

constexpr double pi = 3.14159265358979323846;
const gfx::Colour light_aqua = gfx::make_colour_rgb(128, 255, 255);
const gfx::Colour no_file_red = gfx::make_colour_rgb(242, 122, 94);

// Kept as an id and not as a pointer, so each use looks the entity up afresh.
Id pager_id;  // the entity whose `page` the screen shows

// A cast across to the SlotPager side of the entity; it gives null when the entity is gone or is
// no SlotPager, and callers must check for that.
SlotPager* pager() { return dynamic_cast<SlotPager*>(rt().find(pager_id)); }
bool input_on() { return frame_globals().control == 1; }
double view_h() { return rt().view().h; }

SpriteId card_sprite() { return sprites().get("spr_savefile_card", 192, 56, 1); }
SpriteId button_sprite() { return sprites().get("spr_savefile_button", 24, 24, 4); }
SpriteId delete_sprite() { return sprites().get("spr_savefile_delete", 48, 16, 3); }
SpriteId arrow_sprite() { return sprites().get("spr_savefile_arrow", 16, 16, 2); }

// The cast relies on the kind number belonging to this class alone. Null while no delete button
// exists.
SavefileDeleteButton* delete_button() {
    return static_cast<SavefileDeleteButton*>(rt().first(kind::savefile_delete_button));
}

// Text with a black shadow 4 px right and down.
void shadowed_text(double x, double y, const std::string& text, gfx::Colour colour, double alpha = 1) {
    // The shadow goes first so that the text covers it.
    gfx::draw_text_colour(x + 4, y + 4, text, gfx::c_black, alpha);
    gfx::draw_text_colour(x, y, text, colour, alpha);
}

// A figure in the card's digit pictures, each digit 20 px right of the one before.
void draw_digits(double x, double y, const std::string& digits) {
    const SpriteId s = sprites().get("spr_save_digits", 6, 8, 14);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        // In ASCII the colon follows 9 and would come out as frame 10, so it is sent to its own
        // frame 13. Other characters are skipped below but still take up their 20 px.
        const int frame = c == ':' ? 13 : c - '0';
        if (frame < 0 || frame > 13) continue;
        gfx::draw_sprite(s, frame, x + 20.0 * static_cast<double>(i), y);
    }
}

// The slot number is set only after create returns, so on_create can't read the slot yet; that is
// why the card waits for its timer. With a view 1000 high the rows start at 150, 400 and 650.
SavefileCard* make_card(int row, int slot) {
    auto* card = rt().create<SavefileCard>(0, card_rows[row] * view_h());
    card->save_num = slot;
    return card;
}

// Every slot button in one mode turns to another; the picks are cleared.
void turn_buttons(double from, double to) {
    // Only buttons in the `from` frame change, so turning 0 to 2 leaves the new-game buttons of
    // empty slots as they are. The picks are cleared on every button, whatever its frame.
    rt().each<SavefileButton>([&](SavefileButton& b) {
        if (b.image_index == from) b.image_index = to;
        b.delete_ = 0;
        b.delete_alpha = 0;
    });
}

// The buttons are entities of their own and have to be removed beside the cards.
void remove_cards() {
    rt().each(kind::savefile, [](Entity& e) { e.destroy(); });
    rt().each(kind::savefile_button, [](Entity& e) { e.destroy(); });
}
}  // namespace

std::string play_time_text(double playtime) {
    // A negative or non-finite time counts as 0. 270000 frames are 9000 seconds, so 2 hours and
    // 150 % 60 = 30 minutes: 02:30.
    const double t = std::isfinite(playtime) ? std::max(0.0, playtime) : 0;
    const long long hours = static_cast<long long>(std::floor(t / 30 / 3600));
    const long long minutes = static_cast<long long>(std::floor(t / 30 / 60)) % 60;
    char out[32];
    // The card has two hour digits: a hundred hours or more show 99:59.
    if (hours > 99) return "99:59";
    std::snprintf(out, sizeof out, "%02lld:%02lld", hours, minutes);
    return out;
}

int card_money(double jewels, double deposit) {
    const double m = jewels + deposit;
    if (!std::isfinite(m) || m <= 0) return 0;
    // The cap is applied before the cast, which keeps the value within int: 60000 + 50000 gives
    // 99999.
    return static_cast<int>(std::min(std::floor(m), 99999.0));
}

CardHearts card_hearts(double max_health) {
    // Rounded down and clamped before the cast. A maximum of 7.9 becomes 7: three full hearts and
    // a half one.
    const double t = std::isfinite(max_health) ? std::clamp(std::floor(max_health), 0.0, 32.0) : 0;
    const int total = static_cast<int>(t);
    return {total / 2, total % 2 == 1};
}

int portrait_frame(double player) {
    const int h = std::clamp(static_cast<int>(std::isfinite(player) ? player : 0), 0, 29);
    const int line = h / 6, gender = (h % 6) / 3, rank = h % 3;
    return 15 * gender + 3 * line + rank;
}

// A longer number is not cut: 7 in two places gives 07, but 123 stays 123. Callers cap the value
// first; a negative one reads as zero.
std::string padded(int value, int places) {
    std::string s = std::to_string(std::max(0, value));
    if (static_cast<int>(s.size()) < places) s.insert(0, static_cast<std::size_t>(places) - s.size(), '0');
    return s;
}

// The fixed 0 makes two digits for slots 1 to 9.
std::string slot_title(int slot) { return text_get("MM_savefile") + " 0" + std::to_string(slot); }

// A dir of 0 counts as forward. From page 2 forward gives 3, which wraps to 0; from page 0 back
// gives -1, which wraps to 2.
int turn_page(int page, int dir) {
    int p = page + (dir < 0 ? -1 : 1);
    if (p < 0) p = 2;
    if (p > 2) p = 0;
    return p;
}

// ---- the card

void SavefileCard::on_create() {
    sprite_index = card_sprite();
    image_speed = 0;
    // Hidden until the slot is read, so that no blank card shows for a frame.
    visible = false;
    set_timer(0, 1);
}

void SavefileCard::on_timer(int n) {
    if (n == 0) come_alive();
}

// Reached from the timer or directly after a deletion. The flag lets only the first call through;
// a second would make another button for the same slot.
void SavefileCard::come_alive() {
    if (alive_yet_) return;
    alive_yet_ = true;
    set_timer(0, -1);
    // Fills the SaveCard part of this card. A player of -1 afterwards marks an empty slot, which
    // decides the button's frame here and what on_draw shows.
    get_savefile(save_num, *this);
    auto* b = rt().create<SavefileButton>(660, y + 132);
    b->save = save_num;
    b->image_index = player == -1 ? 1 : 0;
    // The id is kept so that a deletion can remove this button along with the card.
    button = b->id().value();
    save_name = slot_title(static_cast<int>(save_num));
    if (player != -1) player_id = portrait_frame(player);
    visible = true;
}

void SavefileCard::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 4, 4, 0, gfx::c_white, 1);
    // Alignment is shared drawing state, so the values found here are put back at the end.
    const gfx::HAlign ha = gfx::draw_get_halign();
    const gfx::VAlign va = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    shadowed_text(x + 32, y + 30, save_name, light_aqua);
    if (player == -1) {
        gfx::draw_set_halign(gfx::HAlign::center);
        shadowed_text(x + 384, y + 120, text_get("MM_nosave"), no_file_red);
    } else {
        gfx::draw_sprite_ext(sprites().get("spr_savefile_player", 24, 24, 30), player_id, x + 28, y + 56, 4, 4, 0,
                             gfx::c_white, 1);
        const CardHearts hearts = card_hearts(max_energy + armor_strength);
        const SpriteId heart = sprites().get("spr_savefile_heart", 8, 8, 2);
        // The full hearts come first and the half one last, eight to a row. With 19 points there
        // are nine full ones; the ninth (i = 8) starts the second row and the half one stands
        // right of it.
        for (int i = 0; i < hearts.full + (hearts.half ? 1 : 0); ++i)
            gfx::draw_sprite(heart, i < hearts.full ? 0 : 1, x + 152 + 36.0 * (i % 8), y + 76 + 36.0 * (i / 8));
        const std::string label = text_get("MM_playtime");
        shadowed_text(x + 136, y + 176, label, gfx::c_white);
        // The digits start 28 px after the measured label, so a longer translation pushes them
        // along instead of running under them.
        draw_digits(x + 136 + gfx::string_width(label) + 28, y + 176, play_time_text(playtime));
        const SpriteId icons = sprites().get("spr_savefile_icons", 8, 8, 4);
        gfx::draw_sprite(icons, 0, x + 456, y + 76);
        // Capped at 99 to fit two digits. The health figure below is capped likewise, while the
        // hearts stop at 32: a maximum of 40 draws 16 hearts beside the figure 40.
        draw_digits(x + 492, y + 76, padded(static_cast<int>(std::min(99.0, player_attack + weapon_attack)), 2));
        gfx::draw_sprite(icons, 1, x + 544, y + 76);
        draw_digits(x + 580, y + 76, padded(static_cast<int>(std::min(99.0, max_energy + armor_strength)), 2));
        gfx::draw_sprite(icons, 3, x + 456, y + 128);
        draw_digits(x + 492, y + 128, padded(static_cast<int>(std::min(99.0, crystals)), 2));
        gfx::draw_sprite(icons, 2, x + 456, y + 180);
        draw_digits(x + 492, y + 180, padded(card_money(jewels, deposit), 5));
    }
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(va);
}

// ---- the slot button

void SavefileButton::on_create() {
    sprite_index = button_sprite();
    image_speed = 0;
    image_xscale = image_yscale = 4;
}

void SavefileButton::on_step() {
    // Drives the highlight's pulse in on_draw. The reset to 0 makes each new pick start at the
    // same point of the pulse.
    if (delete_ == 1) delete_alpha += 0.2;
    else delete_alpha = 0;
}

void SavefileButton::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    FrameGlobals& g = frame_globals();
    switch (static_cast<int>(image_index)) {
    case 0:
        // When the load fails, nothing further happens: the current slot, the sound and the room
        // stay as they were.
        if (!load(save)) return;
        g.savefile = save;
        audio_play("sfx_menu_accept");
        play_haptic(1);
        load_new_room(scene::world_map);
        break;
    case 1:
        g.savefile = save;
        reset_data();
        mark_adventure_in_play(save);
        audio_play("sfx_quest_complete");
        play_haptic(89);
        load_new_room(scene::character_select);
        break;
    case 2: {
        // Read before the loop, which clears the pick on this button too; afterwards a second
        // press could not be told from a first.
        const bool was_picked = delete_ == 1;
        rt().each<SavefileButton>([&](SavefileButton& b) {
            b.delete_ = 0;
            b.delete_alpha = 0;
        });
        SavefileDeleteButton* d = delete_button();
        if (was_picked) {
            if (d) {
                // Back to delete mode with nothing picked. Frame 2 and delete_file are set and
                // cleared together, since the delete button acts on both.
                d->image_index = 1;
                d->delete_file = -1;
            }
        } else {
            delete_ = 1;
            if (d) {
                d->image_index = 2;
                d->delete_file = save;
            }
        }
        audio_play("sfx_menu_shift");
        play_haptic(26);
        break;
    }
    default:
        break;
    }
}

void SavefileButton::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, gfx::c_white, 1);
    if (delete_ == 1) {
        // Swings between 0.5 and 1.5 and is cut at 1, so the highlight stays solid for half of the
        // pulse and dips to half strength in the other. At 0.2 a step one pulse takes 10 steps.
        const double a = (2 + std::sin(pi * delete_alpha)) / 2;
        gfx::draw_sprite_ext(sprite_index, 3, x, y, 4, 4, 0, gfx::c_white, std::min(1.0, a));
    }
    const char* key = image_index == 0 ? "MM_loadgame" : image_index == 1 ? "MM_newgame" : "MM_deletefile";
    const gfx::HAlign ha = gfx::draw_get_halign();
    const gfx::VAlign va = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    std::string caption = text_get(key);
    // A # in the text stands for a line break.
    std::replace(caption.begin(), caption.end(), '#', '\n');
    gfx::draw_text_colour(x + 3, y + 3, caption, gfx::c_black, 1);
    gfx::draw_text_colour(x, y, caption, gfx::c_white, 1);
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(va);
}

// ---- the delete button

void SavefileDeleteButton::on_create() {
    sprite_index = delete_sprite();
    image_speed = 0;
    image_xscale = image_yscale = 4;
}

// The frame is the state: 0 enters delete mode, 1 leaves it, and 2 deletes the picked slot and
// returns to 0.
void SavefileDeleteButton::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    switch (static_cast<int>(image_index)) {
    case 0:
        turn_buttons(0, 2);
        image_index = 1;
        audio_play("sfx_menu_accept");
        play_haptic(26);
        break;
    case 1:
        turn_buttons(2, 0);
        image_index = 0;
        audio_play("sfx_menu_back");
        play_haptic(11);
        break;
    case 2: {
        const double slot = delete_file;
        // Written as a negated condition so that a NaN fails as well. Anything but a whole slot
        // number in range ends delete mode without deleting.
        if (!(slot >= 1 && slot <= kSaveSlotCount && slot == std::floor(slot))) {
            turn_buttons(2, 0);
            image_index = 0;
            delete_file = -1;
            break;
        }
        audio_play("sfx_menu_deny");
        // The slot has to be gone before the new card is made, because come_alive reads it again
        // at once.
        delete_save(slot);
        turn_buttons(2, 0);
        // Slot 8 gives row 7 % 3 = 1, and slot_of on page 2 leads back to 3 * 2 + 1 + 1 = 8.
        int row = (static_cast<int>(slot) - 1) % 3;
        rt().each<SavefileCard>([&](SavefileCard& c) {
            if (c.save_num != slot) return;
            if (Entity* b = rt().find(Id::from_value(c.button))) b->destroy();
            c.destroy();
        });
        const SlotPager* p = pager();
        SavefileCard* card = make_card(row, slot_of(p ? static_cast<int>(p->page) : 0, row));
        // Called directly so the new card does not wait out its timer hidden.
        card->come_alive();
        image_index = 0;
        delete_file = -1;
        play_haptic(75);
        break;
    }
    default:
        break;
    }
}

void SavefileDeleteButton::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, gfx::c_white, 1);
    const gfx::HAlign ha = gfx::draw_get_halign();
    const gfx::VAlign va = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    const std::string caption = text_get(image_index == 2 ? "MM_confirm" : "MM_deletegame");
    // Dimmed while delete mode waits for a pick, when a press would only cancel.
    const double alpha = image_index == 1 ? 0.7 : 1;
    shadowed_text(x, y, caption, gfx::c_white, alpha);
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(va);
}

// ---- the page arrows

void SavefilePageArrow::on_create() {
    sprite_index = arrow_sprite();
    image_speed = 0;
    image_xscale = image_yscale = 4;
    // dir() is pure virtual here, so it can be asked in on_create but not in this class's
    // constructor.
    image_index = dir() < 0 ? 0 : 1;
}

void SavefilePageArrow::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    audio_play("sfx_menu_shift");
    remove_cards();
    // The new page's buttons start in load or new-game mode, so the delete button has to go back
    // to idle to match them.
    if (SavefileDeleteButton* d = delete_button()) {
        d->image_index = 0;
        d->delete_file = -1;
    }
    // The page must change before create_slot_page, which reads it from the pager.
    if (SlotPager* p = pager()) p->page = turn_page(static_cast<int>(p->page), dir());
    create_slot_page();
    play_haptic(26);
}

void SavefilePageArrow::on_draw() { gfx::draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, gfx::c_white, 1); }

// ---- the screen

void open_slot_screen(Entity& controller) {
    // Set first, because pager() and create_slot_page find the page through it.
    pager_id = controller.id();
    if (SlotPager* p = pager()) p->page = 0;
    create_slot_page();
    const double h = view_h();
    rt().create<SavefileDeleteButton>(384, 0.93 * h);
    rt().create<SavefilePrevious>(96, 0.93 * h);
    rt().create<SavefileNext>(rt().scene_state().width - 96, 0.93 * h);
}

void create_slot_page() {
    const SlotPager* p = pager();
    // Without a pager page 0 is shown; a page out of range is clamped. Page 2 gives slots 7, 8 and
    // 9.
    const int page = p ? std::clamp(static_cast<int>(p->page), 0, 2) : 0;
    for (int row = 0; row < 3; ++row) make_card(row, slot_of(page, row));
}

void remove_slot_screen() {
    remove_cards();
    rt().each(kind::savefile_delete_button, [](Entity& e) { e.destroy(); });
    rt().each(kind::savefile_previous, [](Entity& e) { e.destroy(); });
    rt().each(kind::savefile_next, [](Entity& e) { e.destroy(); });
}

}  // namespace pelg::menus

#pragma once
// The save-slot screen, the main menu's second page: the nine adventure slots of the
// save file on three pages of three cards. Each card (`savefile`) sums its slot up and
// makes its slot button (`savefile_button`: load, new game, or in delete mode the pick of
// the slot to delete); the delete button (`savefile_delete_button`) carries delete mode,
// and the page arrows (`savefile_previous`, `savefile_next`) turn the pages, which ends
// delete mode and deletes nothing.
//
// The main controller keeps the save file open while the screen shows; the cards read
// their slots, the load reads and the confirmed deletion removes one slot's section from
// that one open document, which reaches storage at once.
#include <string>

#include "frame/save_file.hpp"
#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// ---- what a card shows
// The play time in frames (30 a second) as hh:mm.
std::string play_time_text(double playtime);
// The money a card shows: jewels and deposit, at most 99999.
int card_money(double jewels, double deposit);
// The hearts of a maximum health: one per 2 points, the last a half one when the total is
// odd. Two rows of 8 hold the most the card can show, so a total above 32 shows 32.
struct CardHearts {
    int full = 0;
    bool half = false;
};
CardHearts card_hearts(double max_health);
// The portrait frame of a hero index (6 x class line + 3 x gender + rank): 15 x gender +
// 3 x class line + rank.
int portrait_frame(double player);
// A number in digit pictures: the digits of `value` padded with zeros to `places`.
std::string padded(int value, int places);
// "SAVE FILE 03" for slot 3 in English.
std::string slot_title(int slot);

// ---- the pages
// The page shown after a turn (dir -1 previous, +1 next), wrapping within 0 to 2.
int turn_page(int page, int dir);
// The slot shown in a row (0 to 2) of a page.
inline int slot_of(int page, int row) { return 3 * page + row + 1; }
// The card tops as fractions of the view height.
inline constexpr double card_rows[3] = {0.15, 0.40, 0.65};

// The controller whose `page` the screen shows: the main controller, or a stand-in.
struct SlotPager {
    virtual ~SlotPager() = default;
    double page = 0;
};

// A slot card: the summary of its slot, drawn in the world layer at scale 4 with its top
// left corner at its position.
class SavefileCard : public Entity, public SaveCard {
public:
    static constexpr KindNumber kind_number = kind::savefile;
    static constexpr const char* kind_name = "savefile";

    std::string save_name;
    double player_id = 0;
    double button = -1;  // its slot button's id

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    // Reads the slot, makes the button and shows itself (one frame after its creation,
    // or at once for a card made after a deletion).
    void come_alive();

private:
    bool alive_yet_ = false;
};

// A slot button: frame 0 load, 1 new game, 2 delete mode; frame 3 is the highlight that
// pulses over a slot picked for deletion.
class SavefileButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::savefile_button;
    static constexpr const char* kind_name = "savefile_button";

    double save = 0;
    double delete_ = 0;  // 1 while picked for deletion ("delete" in traces)
    double delete_alpha = 0;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
};

// The delete button: frame 0 idle, 1 delete mode with nothing picked, 2 a slot picked.
class SavefileDeleteButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::savefile_delete_button;
    static constexpr const char* kind_name = "savefile_delete_button";

    double delete_file = -1;

    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;
};

// A page arrow.
class SavefilePageArrow : public Entity {
public:
    void on_create() override;
    void on_pressed(const TouchEvent&) override;
    void on_draw() override;

protected:
    virtual int dir() const = 0;
};

class SavefilePrevious : public SavefilePageArrow {
public:
    static constexpr KindNumber kind_number = kind::savefile_previous;
    static constexpr const char* kind_name = "savefile_previous";

protected:
    int dir() const override { return -1; }
};

class SavefileNext : public SavefilePageArrow {
public:
    static constexpr KindNumber kind_number = kind::savefile_next;
    static constexpr const char* kind_name = "savefile_next";

protected:
    int dir() const override { return 1; }
};

// Opens the screen for `pager`: page 0's cards, the delete button and the page arrows.
void open_slot_screen(Entity& pager);
// Makes the three cards of the pager's page.
void create_slot_page();
// Removes the cards, their buttons, the delete button and the arrows.
void remove_slot_screen();

}  // namespace menus
}  // namespace pelg

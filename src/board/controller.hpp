#pragma once
// The level controller: one lives in every level scene. It sets the level up when the
// scene starts, with the life of its world beside the board (board/scene_life.hpp), and
// once a frame in its end step carries the board along the flow with the catch-up bonus,
// brings the line that left at the trailing edge back at the leading edge with new
// pieces, feeds the level plan, turns the scroll where a level asks and last judges the
// quests; its step counts the level's time (`stat_level_time`) while input is on.
//
// Others halt the world by setting `world_speed` to 0 and restart it with any value above
// 0 (the end step of the same frame replaces it by the level speed); `static_speed` 1
// turns the bonus off; timer 0 is the screen shake's length. Anything that walks toward
// a point on the board adds `scroll_step()` along the flow to its start and goal points
// while `world_speed` is above 0.
#include <memory>

#include "board/scene_life.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class Controller : public Entity {
public:
    static const KindNumber kind_number;  // kind::controller, given in the .cpp
    static constexpr const char* kind_name = "controller";

    double world_speed = 0;   // 0 halted; above 0 running at the level speed
    double static_speed = 0;  // 1: no catch-up bonus
    double speed_bonus = 0;   // the catch-up bonus, pixels per frame
    double new_world_direction = 270;
    double new_xy = -1;  // where along the flow the last recycled line went
    double tile_moved = 0;
    double quest1_solved = 0, quest2_solved = 0, quest3_solved = 0;
    double bg_pos = 0;
    // 1 from a tower floor's first crack spread while cracks are still hidden; the
    // floor's input hold reads it (it never lifts another hold, such as a fade's).
    double cracks_spreading = 0;

    Controller();
    ~Controller() override;

    void on_create() override;
    // Notes whether input was on as the frame began (the level clock reads it).
    void on_begin_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_scene_end() override;
    void on_destroy() override;
    // The world's life: the shake, the world's ambience, the level clock.
    void on_step() override;
    // The world's drawing over the board, and its overlays.
    void on_draw() override;
    void on_draw_overlay() override;
    // The desktop test build's developer keys: W asks for the worn weapon's number, T moves
    // a tower floor up (or builds it again while the floor fades), K empties the hero's health,
    // Home ends the level.
    void on_key(const KeyEvent& k) override;

    // The movement of the board in the last end step (base speed plus bonus), 0 while halted.
    double last_scroll() const { return last_scroll_; }
    // The movement the end step of this frame will give the board as things stand: while
    // `world_speed` is above 0, the plan's speed at the progress made (none on a board that
    // follows the hero) plus `speed_bonus`; 0 while halted. `world_speed` itself is only the
    // switch and the last speed taken, so what moves with the board reads this.
    double scroll_to_come() const;

    // The world's life beside the board (board/scene_life.hpp), made with the controller
    // from the scene's ambience; nothing in a scene without one.
    SceneLife* life() const { return life_.get(); }
    template <class T>
    T* life() const {
        return dynamic_cast<T*>(life_.get());
    }

private:
    double last_scroll_ = 0;
    bool input_at_frame_start_ = false;
    std::unique_ptr<SceneLife> life_;
};

class Walker;

// Draws the world's layer under the board (`SceneLife::draw_before`, then `draw_under`) at
// `under_board_depth`, ahead of every tile, and tells the drawing that the status band will
// cover the view's top;
// the controller makes one in its create handler.
class LifeUnderlay : public Entity {
public:
    static const KindNumber kind_number;  // kind::life_underlay, given in the .cpp
    static constexpr const char* kind_name = "life_underlay";
    void on_create() override;
    void on_draw() override;
};

// The screen shake of one frame: a random tilt of the view in [-1, 1) degrees while the
// controller's timer 0 runs.
void shake_view(const Controller& c);
// The level clock: `stat_level_time` grows by one on every frame with input on, from the
// frame's start (when its touches are taken) to the controller's step. A frame in which a
// fade's end gives input back, or in which a hold takes it away again, is not one of play.
void count_level_time(bool input_at_frame_start);

// The pieces of the end step, for the tests and for the parts of the game that reuse them.
// Whether the hero lies dead (shows his tombstone).
bool hero_lies_down(const Walker& hero);
// The catch-up bonus after one frame: `bonus` before it, the flow, the hero's position,
// the view height, the scene and the sum of the two base speeds.
double catch_up_bonus(double bonus, double direction, double x, double y, double view_height, int scene,
                      double base_sum);
// Brings the line that has left at the trailing edge back at the leading edge with new
// pieces; sets `tile_moved` and `new_xy`. Whether a line was recycled.
bool recycle_line(Controller& c);

// The controller of the running scene, if any.
Controller* controller();

// Asks for a scroll turn: to the given direction, or without one a quarter turn either
// way at random. The turn waits for the board's next alignment.
void change_world_direction();
void change_world_direction(double direction);

}  // namespace pelg::board

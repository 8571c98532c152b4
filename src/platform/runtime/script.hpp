#pragma once
// The automation script: one action per line, `FRAME ACTION ARGS`, `#` starts a comment.
//   tap X Y                press in FRAME, release in FRAME+1 (finger 0)
//   press F X Y | move F X Y | release F X Y     finger F (0..3)
//   drag X1 Y1 X2 Y2 N     press in FRAME, N frames of moves, release in FRAME+N+1
//   key NAME               SDL key name ("F6", "Escape", "AC Back", "K"): down in FRAME, up in FRAME+1
//   text WORDS...          the answer to the next text or number dialog
//   answer yes|no          the answer to the next yes-or-no dialog
//   set GLOBAL VALUE       writes a global
//   goto SCENE             a scene change request, made as the game makes one
//   lose-surfaces          every off-screen surface is lost
//   screenshot FILE        the frame, as drawn, to a PNG file
//   quit                   ends the program (exit code 0) after this frame
//   create KIND X Y [FIELD=VALUE ...]   in FRAME's input phase, one KIND (a name or a
//                          number) at (X, Y) in the scene, its create handler run, then
//                          the fields written (a number, or a text: FIELD="two words")
//   destroy KIND           destroys every live KIND (and its children) in FRAME
//   wait-scene SCENE       the following lines count their frames from the first frame
//                          (from FRAME on) that SCENE runs with no scene change under way
// Input of frame F is delivered in frame F's input phase, in view coordinates.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/input_events.hpp"

namespace pelg {

struct ScriptAction {
    enum class Type {
        touch,
        key,
        text,
        answer,
        set,
        go_to,
        lose_surfaces,
        screenshot,
        quit,
        create,
        destroy,
        wait_scene
    };
    long long frame = 0;
    Type type = Type::touch;
    TouchEvent touch;  // for touch
    KeyEvent key;      // for key
    std::string name;  // global name (set), file (screenshot)
    std::string text;  // value (set), words (text), "yes"/"no" (answer)
    int scene = 0;     // goto, wait-scene
    int line = 0;      // where it was written
    // create: the kind in `name`, the place, and the fields to write (name, value as written).
    double x = 0, y = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    // 0: FRAME counts from the run's frame 0; n: from the frame the n-th wait-scene of the
    // script was satisfied in (wait-scene lines count in the wait before them).
    int after_wait = 0;
};

struct Script {
    // Sorted by frame; actions of one frame keep the order they were written in.
    std::vector<ScriptAction> actions;
    // The wait-scene lines in the order written; action n-1 of this list is wait n.
    std::vector<ScriptAction> waits;
    // The actions of a frame of the run (those counted from frame 0).
    std::vector<const ScriptAction*> at(long long frame) const;
    // The lines counted from wait n, as frames of the run now that it was satisfied in
    // `frame` (frames beyond the clock's reach are left out: they never come).
    std::vector<ScriptAction> lines_after_wait(int n, long long frame) const;
};

// Parses a script; on a bad line returns nothing and says which line and why in `error`.
std::optional<Script> parse_script(const std::string& text, std::string& error);

class Runtime;

// The script's create and destroy, as the host runs them in the input phase. A kind or a
// field this build does not have, or a value a field cannot take, is a line on standard
// error naming it; the run goes on (a create still makes its entity and writes the
// other fields).
void script_create(Runtime& rt, const ScriptAction& a);
void script_destroy(Runtime& rt, const ScriptAction& a);

// Pieces of the reader for these lines: a finite number; the FIELD=VALUE words of a create
// line (a value in double quotes may hold spaces), false for anything else; whether a
// wait-scene names a scene of this build.
bool script_finite(const std::string& word, double& out);
bool script_field_writes(const std::string& text, std::vector<std::pair<std::string, std::string>>& out);
bool script_scene_exists(int scene);

}  // namespace pelg

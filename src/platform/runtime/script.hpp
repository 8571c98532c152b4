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
// Input of frame F is delivered in frame F's input phase, in view coordinates.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/input_events.hpp"

namespace pelg {

struct ScriptAction {
    enum class Type { touch, key, text, answer, set, go_to, lose_surfaces, screenshot, quit };
    long long frame = 0;
    Type type = Type::touch;
    TouchEvent touch;  // for touch
    KeyEvent key;      // for key
    std::string name;  // global name (set), file (screenshot)
    std::string text;  // value (set), words (text), "yes"/"no" (answer)
    int scene = 0;     // goto
    int line = 0;      // where it was written
};

struct Script {
    // Sorted by frame; actions of one frame keep the order they were written in.
    std::vector<ScriptAction> actions;
    // The actions of a frame.
    std::vector<const ScriptAction*> at(long long frame) const;
};

// Parses a script; on a bad line returns nothing and says which line and why in `error`.
std::optional<Script> parse_script(const std::string& text, std::string& error);

}  // namespace pelg

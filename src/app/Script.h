#pragma once
// Timed input for tests and demos, one step a line:
//   at S tap NAME | at S press KEY | at S release KEY | at S touch X Y | at S expect-scene NAME | at S quit
//   at S key KEY | at S pad BUTTON | at S expect-focus NAME
// S is seconds of real (virtual, when headless) time; X and Y are 0..1 of the screen. `key` and
// `pad` press a key or a gamepad button (South or A, East or B, DPadUp, ...) for one frame, as a
// player driving the menus without a pointer would; `expect-focus` checks which widget holds
// the keyboard and gamepad focus. Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stuntway::app {

struct ScriptStep {
    enum class Kind { Tap, Press, Release, Touch, ExpectScene, Quit, Key, Pad, ExpectFocus };
    double at = 0.0;
    std::string atText;  // as written, for messages
    Kind kind = Kind::Quit;
    std::string argument;  // object, key, gamepad button or scene name
    float x = 0.0f;
    float y = 0.0f;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;  // sorted by time, stable for equal times
    std::string error;              // "line N: ..." when the script is malformed
};

ScriptParse ParseScript(std::string_view text);

}  // namespace stuntway::app

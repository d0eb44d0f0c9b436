#pragma once
// Timed input for tests and demos, one step a line:
//   at S tap NAME | at S press KEY | at S release KEY | at S touch X Y | at S expect-scene NAME
//   | at S wait-scene NAME [within T] | at S quit | at S key KEY | at S pad BUTTON
//   | at S expect-focus NAME | at S screenshot PATH
// S is seconds of real (virtual, when headless) time; X and Y are 0..1 of the screen. `key` and
// `pad` press a key or a gamepad button (South or A, East or B, DPadUp, ...) for one frame, as a
// player driving the menus without a pointer would; `expect-focus` checks which widget holds
// the keyboard and gamepad focus; `screenshot` writes the frame last drawn to PATH as a PNG
// (it needs a window). Blank lines and lines starting with '#' are skipped.
// A wait-scene holds the script until NAME is the active scene (T seconds at most, 30 by
// default; then it fails like a missed expectation), and the times of the steps after it count
// from the frame in which the scene came, so a script needs no margins around loads. Every step
// written before a wait runs before it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stuntway::app {

struct ScriptStep {
    enum class Kind { Tap, Press, Release, Touch, ExpectScene, WaitScene, Quit, Key, Pad, ExpectFocus, Screenshot };
    static constexpr double kDefaultWaitSeconds = 30.0;
    double at = 0.0;  // seconds from the start, or from the end of the last wait before it
    int section = 0;  // how many waits are written before this step
    std::string atText;  // as written, for messages
    Kind kind = Kind::Quit;
    std::string argument;  // object, key, gamepad button, scene name or file path
    float x = 0.0f;
    float y = 0.0f;
    double within = kDefaultWaitSeconds;  // for WaitScene
};

struct ScriptParse {
    std::vector<ScriptStep> steps;  // sorted by section and time, stable for equal times
    std::string error;              // "line N: ..." when the script is malformed
};

ScriptParse ParseScript(std::string_view text);

}  // namespace stuntway::app

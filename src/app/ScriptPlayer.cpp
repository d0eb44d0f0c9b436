/*
 * Plays the sorted steps into the engine each time devices are polled. A poll first lets go of
 * what the one before pressed, then runs every step that is due, until a wait, a requested quit or
 * the end of the list stops it. A WaitScene step leaves a pointer in waitingFor_; Waiting watches
 * for the scene and then moves sectionStart_, from which the next times count. A failed step
 * prints its reason and asks the engine to quit with status 2. OnAttach has to come before the
 * first poll, as everything goes through engine_.
 */
#include "app/ScriptPlayer.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::app {

namespace {
constexpr int kScriptPointerId = 90;

// %g drops needless zeros, so a limit of 30.0 reads "30" in the message and 2.5 reads "2.5".
std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}
}  // namespace

void ScriptPlayer::OnPollDevices() {
    Input& input = engine_->GetInput();
    if (touchHeld_) {
        // A scripted touch is a tap: the finger lifts in the frame after it went down.
        for (const auto& p : input.Pointers()) {
            // Lifts the finger at the position Input holds for it; the id tells the script's
            // pointer from the others.
            if (p.id == kScriptPointerId) input.FeedPointer(kScriptPointerId, p.position, false);
        }
        touchHeld_ = false;
    }
    // Releases come before this poll's steps: the other way round, a key pressed below would be
    // let go in the same poll.
    for (Key key : keysDown_) input.FeedKey(key, false);
    keysDown_.clear();
    for (GamepadButton button : padDown_) input.FeedGamepadButton(button, false);
    padDown_.clear();
    const double now = engine_->GetClock().RealTime();
    // Waiting comes first because it may move sectionStart_, which the due test reads: with a
    // scene seen at 4.2 s, "at 1" is due at 5.2 s. The 1e-9 keeps rounding from putting a step off
    // by a frame.
    while (!Waiting(now) && next_ < steps_.size() && sectionStart_ + steps_[next_].at <= now + 1e-9 &&
           !engine_->QuitRequested()) {
        Run(steps_[next_++]);
    }
}

bool ScriptPlayer::Waiting(double now) {
    if (!waitingFor_) return false;
    const std::string& found = engine_->Scenes().ActiveScene().Name();
    // A load under way may be bringing the same scene again: the wait ends once it has come.
    if (found == waitingFor_->argument && !engine_->Scenes().IsLoading()) {
        waitingFor_ = nullptr;
        sectionStart_ = now;
        return false;
    }
    if (now > waitStart_ + waitingFor_->within + 1e-9) {
        const ScriptStep& step = *waitingFor_;
        waitingFor_ = nullptr;
        Fail("script: waited for scene " + step.argument + " from " + step.atText + " s for " +
             FormatSeconds(step.within) + " s, found " + found);
    }
    // Also reached after a timeout, so that no further step runs in the poll that failed.
    return true;
}

void ScriptPlayer::Run(const ScriptStep& step) {
    Input& input = engine_->GetInput();
    switch (step.kind) {
        case ScriptStep::Kind::Press:
            input.FeedKey(KeyFromName(step.argument), true);
            break;
        case ScriptStep::Kind::Release:
            input.FeedKey(KeyFromName(step.argument), false);
            break;
        case ScriptStep::Kind::Key: {
            const Key key = KeyFromName(step.argument);
            input.FeedKey(key, true);
            keysDown_.push_back(key);
            break;
        }
        case ScriptStep::Kind::Pad: {
            // ParseScript let no unknown button through, so the lookup has a value.
            const GamepadButton button = *GamepadButtonFromName(step.argument);
            // A scripted gamepad is a connected one.
            input.SetGamepadConnected(true);
            input.FeedGamepadButton(button, true);
            padDown_.push_back(button);
            break;
        }
        case ScriptStep::Kind::ExpectFocus: {
            const std::string found = focus_ ? focus_() : std::string();
            if (found != step.argument) {
                Fail("script: expected the focus on " + step.argument + " at " + step.atText + " s, found " +
                     (found.empty() ? std::string("none") : found));
            }
            break;
        }
        case ScriptStep::Kind::Screenshot:
            // A player built without the screenshot hook fails the step too.
            if (!screenshot_ || !screenshot_(step.argument)) {
                Fail("script: screenshot " + step.argument + " at " + step.atText + " s: no picture written");
            }
            break;
        case ScriptStep::Kind::Touch: {
            const Screen& screen = engine_->GetScreen();
            input.FeedPointer(kScriptPointerId, {step.x * screen.Width(), step.y * screen.Height()}, true);
            touchHeld_ = true;
            break;
        }
        case ScriptStep::Kind::Tap: {
            SceneObject* target = SceneObject::Find(step.argument);
            if (!target) {
                Fail("script: tap " + step.argument + " at " + step.atText + " s: no active object of that name");
            } else if (!tap_ || !tap_(*target)) {
                Fail("script: tap " + step.argument + " at " + step.atText + " s: it cannot be tapped");
            }
            break;
        }
        case ScriptStep::Kind::ExpectScene: {
            const std::string& found = engine_->Scenes().ActiveScene().Name();
            if (found != step.argument) {
                Fail("script: expected scene " + step.argument + " at " + step.atText + " s, found " + found);
            }
            break;
        }
        case ScriptStep::Kind::WaitScene:
            // Points into steps_, which stays unchanged after construction, so the pointer holds
            // as long as the wait.
            waitingFor_ = &step;
            waitStart_ = engine_->GetClock().RealTime();
            break;
        case ScriptStep::Kind::Quit:
            engine_->RequestQuit(0);
            break;
    }
}

// Returns to its caller, and the quit request then ends the loop in OnPollDevices. The flush gets
// the line out at once, even into a pipe.
void ScriptPlayer::Fail(const std::string& message) {
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    engine_->RequestQuit(2);
}

}  // namespace stuntway::app

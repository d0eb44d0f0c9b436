/*
 * Turns script text into steps in the order they are to run, or into a message about the first
 * malformed line. ParseScript takes the text a line at a time, checks its words through Number,
 * RestOfLine and the key and button names of Input, and tags each step with the count of waits
 * written above it. A last sort by that tag and then by time lets ScriptPlayer walk the steps with
 * one index.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/Input.h"

namespace stuntway::app {

namespace {
// The whole word must be the number: "1.5s" stops at the s and is refused, and so are "-1" and an
// empty word.
std::optional<double> Number(const std::string& word) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars reads "nan" and "inf" too; a step at a time no clock reaches would hold back every
    // step after it, and a touch at no place has no pixel.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

std::string RestOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    rest = rest.substr(first);
    // Drops the "\r" of a file with Windows line ends too. If nothing but "\r" is left, npos + 1
    // wraps to 0 and the whole text is erased.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
}
}  // namespace

// Stops at the first bad line. The steps read before it stay in the result, unsorted, so a caller
// has to look at `error` before using them.
ScriptParse ParseScript(std::string_view text) {
    ScriptParse result;
    int section = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string at, when, verb;
        if (!(in >> at) || at.starts_with('#')) continue;
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(number) + ": " + why;
            return result;
        };
        if (at != "at" || !(in >> when >> verb)) return fail("expected 'at S ACTION ...'");
        auto seconds = Number(when);
        if (!seconds) return fail("'" + when + "' is not a time in seconds");
        ScriptStep step;
        step.at = *seconds;
        step.atText = when;
        step.section = section;
        if (verb == "tap" || verb == "expect-scene") {
            step.kind = verb == "tap" ? ScriptStep::Kind::Tap : ScriptStep::Kind::ExpectScene;
            step.argument = RestOfLine(in);
            if (step.argument.empty()) return fail(verb + " needs a name");
        } else if (verb == "wait-scene") {
            step.kind = ScriptStep::Kind::WaitScene;
            step.argument = RestOfLine(in);
            // The last " within " counts, so a scene name may hold that word itself. In "Garage
            // within 5" it is found at 6, and 6 + 8, its length, is where "5" starts.
            const auto within = step.argument.rfind(" within ");
            if (within != std::string::npos) {
                auto limit = Number(step.argument.substr(within + 8));
                if (!limit || *limit <= 0.0) return fail("wait-scene needs 'within T' with T a positive number of seconds");
                step.within = *limit;
                step.argument.erase(within);
            }
            if (step.argument.empty()) return fail("wait-scene needs a name");
            // The wait keeps the section it was written in, set above; the lines after it belong
            // to the next one.
            ++section;
        } else if (verb == "press" || verb == "release") {
            step.kind = verb == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Release;
            step.argument = RestOfLine(in);
            if (KeyFromName(step.argument) == Key::Unknown) return fail("unknown key '" + step.argument + "'");
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            step.argument = RestOfLine(in);
            if (KeyFromName(step.argument) == Key::Unknown) return fail("unknown key '" + step.argument + "'");
        } else if (verb == "pad") {
            step.kind = ScriptStep::Kind::Pad;
            step.argument = RestOfLine(in);
            // Refusing unknown buttons here is what lets ScriptPlayer::Run dereference the same
            // lookup unchecked.
            if (!GamepadButtonFromName(step.argument))
                return fail("unknown gamepad button '" + step.argument + "'");
        } else if (verb == "expect-focus") {
            step.kind = ScriptStep::Kind::ExpectFocus;
            step.argument = RestOfLine(in);
            if (step.argument.empty()) return fail("expect-focus needs a name");
        } else if (verb == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            step.argument = RestOfLine(in);
            if (step.argument.empty()) return fail("screenshot needs a file path");
        } else if (verb == "touch") {
            std::string xs, ys;
            in >> xs >> ys;
            // A missing coordinate is an empty word, which Number refuses, as it does a negative
            // one; that leaves the upper bound to test.
            auto x = Number(xs), y = Number(ys);
            if (!x || !y || *x > 1.0 || *y > 1.0) return fail("touch needs X and Y between 0 and 1");
            step.kind = ScriptStep::Kind::Touch;
            step.x = static_cast<float>(*x);
            step.y = static_cast<float>(*y);
        } else if (verb == "quit") {
            step.kind = ScriptStep::Kind::Quit;
        } else {
            return fail("unknown action '" + verb + "'");
        }
        result.steps.push_back(std::move(step));
    }
    // Written as "at 5 tap A", "at 2 wait-scene B", "at 1 tap C", the steps run A, B, C: A and B
    // are in section 0 with the wait last, C is in section 1. By time alone, C would run before
    // the scene it was written for.
    std::stable_sort(result.steps.begin(), result.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) {
                         const bool aWaits = a.kind == ScriptStep::Kind::WaitScene;
                         const bool bWaits = b.kind == ScriptStep::Kind::WaitScene;
                         if (a.section != b.section) return a.section < b.section;
                         if (aWaits != bWaits) return bWaits;  // a wait closes its section
                         return a.at < b.at;
                     });
    return result;
}

}  // namespace stuntway::app

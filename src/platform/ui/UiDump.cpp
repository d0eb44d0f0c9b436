/*
 * Builds the interface part of a dump line from an object's text and its pressable state.
 */
#include "platform/ui/UiDump.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/Text.h"

namespace stuntway {

namespace {
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // The escapes keep the result on one line with clear ends: a"b becomes "a\"b".
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}
}  // namespace

std::string UiDumpSuffix(const SceneObject& object) {
    std::string suffix;
    if (const auto* text = object.GetComponent<Text>()) suffix = Quoted(text->text);
    if (const auto* pressable = object.GetComponent<Pressable>(); pressable && !pressable->IsInteractable()) {
        // Empty text still yields a pair of quotes, so the space is left out only when there is no
        // Text component.
        suffix += suffix.empty() ? "(off)" : " (off)";
    }
    return suffix;
}

}  // namespace stuntway

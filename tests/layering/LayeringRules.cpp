/*
 * Decides which folder of the source tree may include which, and reports the quoted includes that
 * break that order. ParseLayers turns the library list into a map from each folder to the folders
 * below it. CheckIncludes then reduces the including file and each include to folders through
 * FolderOf, and asks Layers about the pair. Reach is worked out in full while parsing, so a check
 * is a plain lookup.
 */
#include "LayeringRules.h"

#include <functional>
#include <regex>
#include <sstream>

namespace stuntway::layering {

bool Layers::MayInclude(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    const auto it = reach_.find(from);
    return it != reach_.end() && it->second.contains(to);
}

Layers ParseLayers(std::string_view text) {
    std::map<std::string, std::string> folderOf;                 // target -> folder
    std::map<std::string, std::vector<std::string>> dependsOn;  // folder -> targets
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string target, folder;
        if (!(words >> target >> folder)) continue;
        folderOf[target] = folder;
        // Makes the entry even when no dependency follows, so the line "stuntway_core core" still
        // makes core a known folder, with nothing below it.
        auto& deps = dependsOn[folder];
        for (std::string dep; words >> dep;) deps.push_back(dep);
    }
    Layers layers;
    // The reach of a folder is everything its dependencies reach, found depth first; the build
    // itself refuses cycles, so none is met here.
    std::function<const std::set<std::string>&(const std::string&)> reach = [&](const std::string& folder)
        -> const std::set<std::string>& {
        if (auto it = layers.reach_.find(folder); it != layers.reach_.end()) return it->second;
        std::set<std::string> below;
        for (const auto& target : dependsOn[folder]) {
            const auto dep = folderOf.find(target);
            // A dependency that no line lists as a target has no folder here, so it adds nothing
            // to the reach.
            if (dep == folderOf.end()) continue;
            below.insert(dep->second);
            const auto& further = reach(dep->second);
            below.insert(further.begin(), further.end());
        }
        // Stored for the next caller too. References to other entries stay valid, as inserting
        // into a std::map moves no element.
        return layers.reach_[folder] = std::move(below);
    };
    for (const auto& [folder, deps] : dependsOn) reach(folder);
    return layers;
}

std::string FolderOf(std::string_view path) {
    const auto first = path.find('/');
    if (first == std::string_view::npos) return "";
    if (path.substr(0, first) != "platform") return std::string(path.substr(0, first));
    // Under platform each subfolder counts as its own layer: "platform/render/Mesh.h" gives
    // "platform/render", while "platform/Mesh.h" has no second slash and gives "".
    const auto second = path.find('/', first + 1);
    return second == std::string_view::npos ? "" : std::string(path.substr(0, second));
}

std::string Violation::Describe() const {
    return "src/" + file + ":" + std::to_string(line) + ": includes \"" + include + "\", " + message;
}

std::vector<Violation> CheckIncludes(const Layers& layers, const std::string& file, std::string_view text) {
    // Anchored to the start of the line, so an include behind "//" is not matched.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::string from = FolderOf(file);
    std::vector<Violation> found;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string include = match[1];
        const std::string to = FolderOf(include);
        if (to.empty() || !layers.Knows(to)) continue;  // a library's header or a file beside this one
        if (!layers.Knows(from)) {
            found.push_back({file, number, include, "but " + from + " is no library the build lists"});
        } else if (!layers.MayInclude(from, to)) {
            found.push_back({file, number, include, "but " + from + " may not include " + to});
        }
    }
    return found;
}

}  // namespace stuntway::layering

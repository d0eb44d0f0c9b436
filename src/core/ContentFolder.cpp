/*
 * Finds the content folder by testing candidates in a fixed order and noting why each one was
 * rejected. FindContentFolder works purely from the ContentSearch it is given;
 * ProgramContentSearch fills one in for the running program. ContentFolder and CheckContentFolder
 * each repeat that search, so they agree only while the environment and the files stay the same.
 */
#include "core/ContentFolder.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace stuntway::game {

namespace {

constexpr const char* kMarkerFile = "progress.json";

/// Empty when `folder` holds content, else why not.
std::string WhyNotContent(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return "missing";
    if (!std::filesystem::is_directory(folder, error)) return "not a folder";
    const auto marker = folder / kMarkerFile;
    if (!std::filesystem::is_regular_file(marker, error)) return std::string("has no ") + kMarkerFile;
    // Opening the file tests that it can be read, which its being a regular file does not show.
    if (!std::ifstream(marker)) return std::string("cannot read ") + kMarkerFile;
    return {};
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    // Both paths are resolved first, so links and ".." do not mislead the comparison.
    // /b/out/bin/game relative to /b/out is bin/game, which is inside; relative to /b/lib it is
    // ../out/bin/game, which is not.
    const auto relative = std::filesystem::weakly_canonical(path, error).lexically_relative(
        std::filesystem::weakly_canonical(folder, error));
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string ContentLookup::Problem() const {
    std::string line = "no game content found; looked in: ";
    for (std::size_t i = 0; i < looked.size(); ++i) line += (i ? "; " : "") + looked[i];
    return line;
}

ContentLookup FindContentFolder(const ContentSearch& search) {
    ContentLookup lookup;
    auto consider = [&lookup](const std::filesystem::path& folder, const std::string& label) {
        const std::string why = WhyNotContent(folder);
        if (why.empty()) {
            lookup.folder = folder;
            return true;
        }
        lookup.looked.push_back(label + folder.string() + " (" + why + ")");
        return false;
    };
    if (!search.executable.empty()) {
        // Normalising folds the "..", so the folder reads plainly in the message.
        const auto installed = (search.executable.parent_path() / STUNTWAY_INSTALLED_CONTENT_RELATIVE).lexically_normal();
        if (consider(installed, "")) return lookup;
    }
    if (auto overridden = search.environment("STUNTWAY_CONTENT_DIR"); overridden && !overridden->empty()) {
        // The result is not needed: found or not, the search ends here. A variable set to an empty
        // string counts as not set.
        consider(*overridden, "$STUNTWAY_CONTENT_DIR=");
        return lookup;
    }
    lookup.looked.push_back("$STUNTWAY_CONTENT_DIR (not set)");
    if (!search.sourceTree.empty() && Inside(search.executable, search.buildTree)) {
        consider(search.sourceTree / "data", "");
    }
    return lookup;
}

ContentSearch ProgramContentSearch() {
    std::error_code error;
    // On Linux this link names the running binary. If it cannot be read the path is empty, and the
    // installed location is skipped.
    return ContentSearch{
        .executable = std::filesystem::read_symlink("/proc/self/exe", error),
        .sourceTree = STUNTWAY_SOURCE_TREE,
        .buildTree = STUNTWAY_BUILD_TREE,
    };
}

std::filesystem::path ContentFolder() { return FindContentFolder(ProgramContentSearch()).folder; }

bool CheckContentFolder(const char* program) {
    const ContentLookup lookup = FindContentFolder(ProgramContentSearch());
    if (!lookup.Found()) std::fprintf(stderr, "%s: %s\n", program, lookup.Problem().c_str());
    return lookup.Found();
}

}  // namespace stuntway::game

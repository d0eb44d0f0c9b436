#pragma once
// Where the shipped content (levels, cars, tables: data/ of the source tree, share/stuntway/ of
// an installed game) is read from. Programs check it once at start and refuse to run without it:
// a game without its content would play empty tracks until "time over".
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/Environment.h"

namespace stuntway::game {

struct ContentSearch {
    /// The running program; its install neighbour `../share/stuntway` is looked at first.
    std::filesystem::path executable;
    EnvironmentLookup environment = ProcessEnvironment;
    /// The build's source tree, consulted only by programs that run from the build tree
    /// (`buildTree`), never by an installed copy.
    std::filesystem::path sourceTree;
    std::filesystem::path buildTree;
};

/// The search a program of this build makes: its own executable, the process environment and
/// the source and build trees known at build time.
ContentSearch ProgramContentSearch();

struct ContentLookup {
    std::filesystem::path folder;  ///< empty when nothing was found
    /// Every place looked at, in order, with why it was passed over ("missing", "has no progress.json").
    std::vector<std::string> looked;

    bool Found() const { return !folder.empty(); }
    /// "no game content found; looked in: A (missing); B (...)": one line for the player.
    std::string Problem() const;
};

/// Next to the executable first, then `$STUNTWAY_CONTENT_DIR`, then the source tree. A folder
/// counts when its progress.json can be read. A `$STUNTWAY_CONTENT_DIR` that is set but does not
/// count ends the search: the player asked for that folder, not for a fallback.
ContentLookup FindContentFolder(const ContentSearch& search);

/// The folder `FindContentFolder(ProgramContentSearch())` finds; empty when nothing is found
/// (programs check that at start). Looked up on each call: a test may point
/// `$STUNTWAY_CONTENT_DIR` at a copy for a while.
std::filesystem::path ContentFolder();

/// A program's start-up check: true when content is found, else false after printing
/// "<program>: no game content found; looked in: ..." on standard error.
[[nodiscard]] bool CheckContentFolder(const char* program);

}  // namespace stuntway::game

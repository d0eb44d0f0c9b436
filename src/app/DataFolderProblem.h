#pragma once
// The start-up checks of the folders a run writes to, so a run that could not keep its results
// refuses to start instead of reporting success at the end.
#include <filesystem>
#include <string>

namespace stuntway::app {

/// Empty when `folder` exists (it is created, with its parents, when missing) and a new file can
/// be written in it; else why not, e.g. "cannot be created: Not a directory".
std::string DataFolderProblem(const std::filesystem::path& folder);

/// Empty when a file can be created at `file`: its folder exists and is writable; else why not.
std::string OutputFileProblem(const std::filesystem::path& file);

}  // namespace stuntway::app

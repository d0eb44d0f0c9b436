#pragma once
// A write killed half-way leaves its temporary file ("<file>.tmp-XXXXXX") beside the file it was
// to replace. Nothing ever reads one; the next start removes them.
#include <filesystem>

namespace stuntway {

/// Removes the temporary files left in `dataFolder` and in its folders one level down (the
/// ghosts, the promotion pictures). Only regular files with the temporary names are touched;
/// links are not followed. Returns how many went. Call it only while holding the folder's lock:
/// another running game's temporary file is a write in progress.
int RemoveLeftTemporaries(const std::filesystem::path& dataFolder);

}  // namespace stuntway

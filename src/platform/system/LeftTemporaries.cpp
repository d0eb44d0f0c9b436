/*
 * Sweeps a folder and its direct subfolders for files whose names fit the temporary pattern,
 * deletes them and logs the count. Errors are not reported; they only cut the sweep or the count
 * short.
 */
#include "platform/system/LeftTemporaries.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
namespace fs = std::filesystem;

// mkstemp's names: ".tmp-" and six letters or digits after the name of the file being written.
bool IsTemporaryName(const std::string& name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kRandom = 6;
    // At least one character must precede the mark: "save.tmp-Ab12Cd" has 15, which puts the mark
    // at 4, while a bare ".tmp-Ab12Cd" has 11 and is refused.
    if (name.size() <= kMark.size() + kRandom) return false;
    const std::size_t mark = name.size() - kRandom - kMark.size();
    return name.compare(mark, kMark.size(), kMark) == 0 &&
           std::all_of(name.end() - kRandom, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

int RemoveIn(const fs::path& folder, bool descend) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // Looks at the entry itself, not a link's target, so a link matches neither branch below.
        const fs::file_type type = it->symlink_status(ignored).type();
        if (type == fs::file_type::directory && descend) {
            removed += RemoveIn(it->path(), false);
        } else if (type == fs::file_type::regular && IsTemporaryName(it->path().filename().string()) &&
                   fs::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}
}  // namespace

int RemoveLeftTemporaries(const fs::path& dataFolder) {
    const int removed = RemoveIn(dataFolder, true);
    if (removed > 0) Log().info("[data-folder] removed {} temporary files left by an interrupted write", removed);
    return removed;
}

}  // namespace stuntway

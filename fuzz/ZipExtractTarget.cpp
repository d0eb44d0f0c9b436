#include "ZipExtractTarget.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/system/ZipInstaller.h"

namespace stuntway::fuzz {

namespace fs = std::filesystem;

namespace {

// Small caps keep each run fast; the checks are the same whatever the caps.
constexpr ZipLimits kLimits{.maxEntries = 64, .maxEntryBytes = 1u << 20, .maxTotalBytes = 4u << 20};

// One private folder per process, removed again when the process ends.
class ScratchRoot {
public:
    ScratchRoot() {
        std::string pattern = (fs::temp_directory_path() / "stuntway-fuzz-zip-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void Require(bool condition) {
    if (!condition) std::abort();
}

// Everything below the scratch root, links included, must be the destination or inside it.
void CheckTree(const fs::path& root, const fs::path& destination, bool installed) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; it != end; it.increment(error)) {
        Require(!error);
        Require(!it->is_symlink());
        fs::path relative = it->path().lexically_relative(destination);
        Require(installed && !relative.empty() && *relative.begin() != "..");
    }
}

}  // namespace

int ExtractZip(const std::uint8_t* data, std::size_t size) {
    static const ScratchRoot scratch;
    const fs::path& root = scratch.Path();
    fs::path destination = root / "dest";
    auto result = ZipInstaller(kLimits).InstallBytes({data, size}, destination);
    CheckTree(root, destination, result.Ok());
    if (result.Ok()) {
        for (const auto& file : result.files) Require(fs::is_regular_file(destination / file));
    }
    std::error_code ignored;
    fs::remove_all(destination, ignored);
    return 0;
}

}  // namespace stuntway::fuzz

#pragma once
// A copy of the shipped content folder that a test may damage, used by the game (through
// STUNTWAY_CONTENT_DIR) while the copy lives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "support/TempDir.h"
#include "support/TestData.h"

namespace stuntway::testing {

class ContentCopy {
public:
    ContentCopy() {
        if (const char* before = std::getenv("STUNTWAY_CONTENT_DIR")) previous_ = before;
        std::filesystem::copy(SourceDir() / "data", dir_.path(), std::filesystem::copy_options::recursive);
        setenv("STUNTWAY_CONTENT_DIR", dir_.path().c_str(), 1);
    }
    ~ContentCopy() {
        if (previous_) {
            setenv("STUNTWAY_CONTENT_DIR", previous_->c_str(), 1);
        } else {
            unsetenv("STUNTWAY_CONTENT_DIR");
        }
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::filesystem::path Path(std::string_view relative) const { return dir_.path() / relative; }
    void Write(std::string_view relative, std::string_view text) const {
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << text;
    }

private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

}  // namespace stuntway::testing

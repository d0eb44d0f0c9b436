#pragma once
#include <string>
#include <vector>

#include "platform/system/UrlOpener.h"

namespace stuntway {

/// Headless runs: remembers the addresses it was asked to open instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& Opened() const { return opened_; }

protected:
    bool Launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace stuntway

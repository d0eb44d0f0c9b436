#pragma once
// The running engine's way to open web pages (privacy policy, store pages). Headless engines
// only record the addresses; windowed ones hand them to the desktop's opener. The app or a
// test may install another opener.
#include <memory>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/system/UrlOpener.h"

namespace stuntway::game {

class WebPages : public EngineSystem {
public:
    static WebPages& Of(Engine& engine);
    void Install(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    UrlOpener& Opener() { return *opener_; }
    /// Opens `url` in the browser; addresses that are not plain http(s) are refused and logged.
    bool Open(std::string_view url) { return opener_->Open(url); }

private:
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace stuntway::game

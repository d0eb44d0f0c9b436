#pragma once
// The outside-services pieces as one engine system, so game code reaches them through the
// running engine: `SystemServices::Current().Http().Get(...)`.
#include <memory>

#include "platform/engine/EngineSystem.h"
#include "platform/system/AndroidBridge.h"
#include "platform/system/App.h"
#include "platform/system/DataFolder.h"
#include "platform/system/Files.h"
#include "platform/system/HttpClient.h"
#include "platform/system/ImageDecoder.h"
#include "platform/system/Rumble.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WallClock.h"
#include "platform/system/ZipInstaller.h"

namespace stuntway {

/// The implementations a platform supplies; each is owned by the services once handed over.
/// Every pointer but `rumble` (which backs a desktop bridge) and `clock` must be set.
struct SystemParts {
    DataFolder dataFolder{""};
    std::unique_ptr<App> app;
    std::unique_ptr<Files> files;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<Rumble> rumble;
    std::unique_ptr<AndroidBridge> bridge;
    /// Left empty: the machine's local clock.
    std::unique_ptr<WallClock> clock;
    ZipLimits zipLimits;
    ImageLimits imageLimits;
};

class SystemServices final : public EngineSystem {
public:
    explicit SystemServices(SystemParts parts);
    /// Stops HTTP transfers first: their callbacks may refer to the other services.
    ~SystemServices() override;

    /// The services of the running engine; calling it without them is a bug.
    static SystemServices& Current();

    const DataFolder& Data() const { return parts_.dataFolder; }
    App& GetApp() { return *parts_.app; }
    Files& GetFiles() { return *parts_.files; }
    HttpClient& Http() { return *parts_.http; }
    UrlOpener& Urls() { return *parts_.urls; }
    AndroidBridge& Bridge() { return *parts_.bridge; }
    const WallClock& Clock() const { return *parts_.clock; }
    const ZipInstaller& Zip() const { return zip_; }
    const ImageDecoder& Images() const { return images_; }

private:
    SystemParts parts_;
    ZipInstaller zip_;
    ImageDecoder images_;
};

}  // namespace stuntway

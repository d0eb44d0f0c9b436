#pragma once
// Keeps the cross-promotion bundle: a zip of pictures named after the package identifiers of
// the maker's other games, downloaded from the content host under this game's own package
// identifier and unpacked into "Beacon Plugin/" of the data folder. One long-lived instance per
// run; a failed download is tried again after a pause for as long as it lives. The transfer and
// the unpacking run off the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/system/Files.h"
#include "platform/system/HttpClient.h"
#include "platform/system/ImageDecoder.h"
#include "platform/system/ZipInstaller.h"

namespace stuntway::game {

class UpdateManager;

class BeaconPluginInitializer : public Component {
public:
    static constexpr std::string_view kFolderName = "Beacon Plugin";

    static inline Ref<BeaconPluginInitializer> instance;
    /// Raised when a new bundle has been unpacked, so a promotion button already on screen can
    /// show it.
    static inline Event<> BundleInstalled;

    /// Where bundles are served from; the bundle's name follows it ("https://host/promo/").
    std::string contentHost;
    std::string downloadDirectoryPath;
    std::string fileToDownLoadPath;
    std::string downloadedFilePath;
    bool loadInSequence = false;
    float timeToRecheckInSecondsIfDownloadFails = 60.0f;
    bool downloadedSuccessfully = false;

    void OnCreate() override;
    void OnActivate() override;

    void InitiaLizeDirectories();
    Routine DownloadAndSaveZip(float loadTime);
    /// Downloads the bundle again; the pictures there stay until a new bundle has unpacked.
    void DeleteAndRedownload();
    const std::string& BundleId() const { return bundleID; }

private:
    struct Installed {
        std::string error;
    };
    /// One download: the response, then the outcome of unpacking it. Shared with the HTTP
    /// callback and the worker, which may finish after this component is gone.
    struct Transfer {
        std::optional<HttpResponse> response;
        std::optional<Installed> installed;
    };
    /// Unpacks `bundle` beside the folder, checks that its pictures decode, writes them in
    /// place, keeps the archive and only then removes the old pictures it does not have. Runs
    /// on the worker: the services outlive it.
    static Installed Install(Files& files, const ZipInstaller& zip, const ImageDecoder& images,
                             const std::vector<std::uint8_t>& bundle, const std::string& folder,
                             const std::string& archive);
    void StartTransfer();
    /// Hands the downloaded bundle to the worker; `installed` is filled on the main thread.
    void StartInstall();

    Ref<UpdateManager> updateManager;
    std::string bundleID;
    std::shared_ptr<Transfer> transfer_;
    RoutineHandle download_;
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace stuntway::game

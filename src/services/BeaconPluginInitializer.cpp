/*
 * Downloads the picture bundle and installs it, with one instance in charge. Activation downloads
 * only when the archive is absent and otherwise leaves the decision to the update manager. A
 * routine on the main thread drives each attempt: it polls a shared Transfer that the HTTP
 * callback and then the worker's continuation fill in, and any error schedules another attempt.
 * Install writes the archive after the pictures, so an archive on disk means that its pictures
 * were written first.
 */
#include "services/BeaconPluginInitializer.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/SceneObject.h"
#include "platform/system/SystemServices.h"
#include "services/PromotionPictures.h"
#include "services/UpdateManager.h"

namespace stuntway::game {

namespace {

namespace fs = std::filesystem;

// Null when the engine has no such system. Callers that dereference it unchecked rely on a
// non-empty bundleID, which OnCreate can obtain only from this system.
SystemServices* Services() { return Engine::Current().GetSystem<SystemServices>(); }

}  // namespace

void BeaconPluginInitializer::OnCreate() {
    SystemServices* services = Services();
    bundleID = services ? std::string(services->GetApp().PackageIdentifier()) : std::string();
    if (bundleID.empty()) {
        Log().error("Please provice bundle id");
        return;
    }
    if (!IsPackageIdentifier(bundleID)) {
        // It names a file and an address: anything but an identifier could point elsewhere.
        Log().error("[promotion] '{}' is not a package identifier; no bundle is downloaded", bundleID);
        // With the identifier empty DeleteAndRedownload does nothing, and returning before the
        // instance is claimed makes OnActivate stop as well.
        bundleID.clear();
        return;
    }
    updateManager = Object().GetComponent<UpdateManager>();
    if (instance && instance.Get() != this) {
        Destroy(Object());
        return;
    }
    instance = Self<BeaconPluginInitializer>();
    work_ = std::make_unique<BackgroundWork>(MainThreadQueue::Main());
    InitiaLizeDirectories();
    Object().MarkPersistent();
}

void BeaconPluginInitializer::OnActivate() {
    if (instance.Get() != this) return;  // a later copy, destroyed at the end of the frame
    // Rebuilds the paths, so a contentHost assigned after OnCreate is used by the download below.
    InitiaLizeDirectories();
    if (bundleID.empty()) return;
    if (Services()->GetFiles().Exists(downloadedFilePath)) {
        if (updateManager) updateManager->CheckForDayUpdate();
    } else {
        download_ = StartRoutine(DownloadAndSaveZip(0.0f));
    }
}

void BeaconPluginInitializer::InitiaLizeDirectories() {
    SystemServices* services = Services();
    if (!services) return;
    const fs::path folder = services->Data() / std::string(kFolderName);
    if (!services->GetFiles().CreateFolder(folder)) Log().error("[promotion] cannot create {}", folder.string());
    downloadDirectoryPath = folder.string() + "/";
    fileToDownLoadPath = contentHost + bundleID + ".zip";
    downloadedFilePath = downloadDirectoryPath + bundleID + ".zip";
}

Routine BeaconPluginInitializer::DownloadAndSaveZip(float loadTime) {
    // The waits capture nothing but `this`: GCC 12 destroys the temporaries of an awaited
    // expression twice, so a lambda holding a shared pointer there would free it early.
    co_await Seconds(loadTime);
    StartTransfer();
    // The response arrives through a callback, so the routine looks for it on each resume instead
    // of blocking the main thread.
    co_await Until([this] { return transfer_->response.has_value(); });
    std::string error = transfer_->response->Ok() ? std::string() : transfer_->response->error;
    if (error.empty()) {
        StartInstall();
        co_await Until([this] { return transfer_->installed.has_value(); });
        error = transfer_->installed->error;
    }
    if (!error.empty()) {
        Log().error("[promotion] {}: {}", fileToDownLoadPath, error);
        // The retry is a new routine that begins with the pause, 60 s by default. Storing its
        // handle in download_ keeps IsRunning true during that pause, which is what
        // DeleteAndRedownload checks.
        download_ = StartRoutine(DownloadAndSaveZip(timeToRecheckInSecondsIfDownloadFails));
        co_return;
    }
    downloadedSuccessfully = true;
    BundleInstalled.Raise();
}

void BeaconPluginInitializer::StartTransfer() {
    // A fresh object for each attempt: with the old one, the waits would see the previous response
    // and outcome and end at once. A late callback still writes to the object it captured.
    transfer_ = std::make_shared<Transfer>();
    Services()->Http().Get(fileToDownLoadPath, [transfer = transfer_](HttpResponse got) {
        transfer->response = std::move(got);
    });
}

void BeaconPluginInitializer::StartInstall() {
    SystemServices& services = *Services();
    // Captures copies of the paths and references to the services, but not this, so the component
    // may be destroyed while the worker runs. The returned continuation stores the outcome on the
    // main thread, where the routine polls it.
    work_->Run([transfer = transfer_, &files = services.GetFiles(), &zip = services.Zip(), &images = services.Images(),
                folder = downloadDirectoryPath, archive = downloadedFilePath]() -> BackgroundWork::Continuation {
        Installed result = Install(files, zip, images, transfer->response->body, folder, archive);
        return [transfer, result = std::move(result)] { transfer->installed = result; };
    });
}

void BeaconPluginInitializer::DeleteAndRedownload() {
    // A download already under way (or waiting to retry) fetches the new bundle anyway.
    if (bundleID.empty() || download_.IsRunning()) return;
    download_ = StartRoutine(DownloadAndSaveZip(0.0f));
}

BeaconPluginInitializer::Installed BeaconPluginInitializer::Install(Files& files, const ZipInstaller& zip,
                                                                    const ImageDecoder& images,
                                                                    const std::vector<std::uint8_t>& bundle,
                                                                    const std::string& folder,
                                                                    const std::string& archive) {
    const fs::path target(folder);
    // The folder path ends in a slash, so parent_path only strips that slash and staging lies
    // inside the folder, as "Beacon Plugin/Beacon Plugin incoming".
    const fs::path staging = target.parent_path() / (std::string(kFolderName) + " incoming");
    // Leftovers of an interrupted run must go first, or they would mix with the new entries.
    if (!files.DeleteFolder(staging)) return {"cannot clear " + staging.string()};
    // A refused bundle changes nothing: the installer stages it and checks every entry first.
    ZipInstallResult unpacked = zip.InstallBytes(bundle, staging);
    if (!unpacked.Ok()) {
        (void)files.DeleteFolder(staging);
        return {"bundle refused: " + unpacked.error};
    }
    std::vector<std::string> pictures;
    for (const std::string& name : unpacked.files) {
        // Entries with other names are neither decoded nor copied; they vanish with the staging
        // folder.
        if (IsPromotionPictureName(name)) pictures.push_back(name);
    }
    // Every new picture decodes before anything in the working bundle changes.
    for (const std::string& name : pictures) {
        auto bytes = files.Read(staging / name);
        if (!bytes || !images.Decode(*bytes).IsValid()) {
            (void)files.DeleteFolder(staging);
            return {"bundle refused: its picture " + name + " does not decode"};
        }
    }
    // The new pictures are in place before an old one goes: a full disk half-way leaves
    // pictures that show, never an empty folder.
    std::string error;
    for (const std::string& name : pictures) {
        auto bytes = files.Read(staging / name);
        if (!bytes || !files.WriteAtomically(target / name, *bytes)) {
            error = "cannot keep " + name;
            // Pictures already copied stay, and the error skips both the archive and the clean-up,
            // so every old picture not overwritten remains too.
            break;
        }
    }
    // Written after the pictures because OnActivate takes its presence as the sign that no first
    // download is needed.
    if (error.empty() && !files.WriteAtomically(archive, bundle)) error = "cannot keep the bundle";
    if (error.empty()) {
        for (const std::string& old : files.ListFiles(target)) {
            // Removes only pictures the new bundle lacks: with A and B on disk and B and C in the
            // bundle, A goes. The name test spares the archive and other files.
            if (IsPromotionPictureName(old) && std::ranges::find(pictures, old) == pictures.end()) {
                (void)files.DeleteFile(target / old);
            }
        }
    }
    (void)files.DeleteFolder(staging);
    // An empty error means success and lets the routine raise BundleInstalled.
    return {error};
}

}  // namespace stuntway::game

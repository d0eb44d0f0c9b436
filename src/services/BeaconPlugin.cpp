/*
 * Picks one of the unpacked pictures when the menu opens, decodes it away from the main thread and
 * reveals the button half a second later. OnCreate has to run first, since it makes the worker and
 * hides the button. A load then passes from InitializeImages through GetFileNames, LoadImage and
 * LoadTexture to ShowButton. OpenURL reads the same index and name list, so a click follows the
 * latest pick.
 */
#include "services/BeaconPlugin.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/SystemServices.h"
#include "services/BeaconPluginInitializer.h"
#include "services/PromotionPictures.h"

namespace stuntway::game {

namespace {

constexpr double kShowDelaySeconds = 0.5;

SystemServices* Services() { return Engine::Current().GetSystem<SystemServices>(); }

}  // namespace

void BeaconPlugin::OnCreate() {
    if (adImage) adButton = adImage->Object().Parent();
    if (adButton) adButton->SetActive(false);
    work_ = std::make_unique<BackgroundWork>(MainThreadQueue::Main());
    // Seeded by the date, so a run is a function of its inputs and the pick still varies.
    if (SystemServices* services = Services()) {
        // Dividing by the ticks of 86,400 seconds leaves a day number, so runs on the same day
        // draw the same sequence.
        draw_.seed(static_cast<std::uint32_t>(services->Clock().Now() / (kTicksPerSecond * 86'400)));
    }
}

void BeaconPlugin::OnActivate() {
    installed_ = BeaconPluginInitializer::BundleInstalled.Subscribe([this] {
        // Once a picture has loaded, a newly unpacked bundle does not replace it; the next
        // activation lists the folder again.
        if (!filesLoadedAndReady) InitializeImages();
    });
    const BeaconPluginInitializer* bundle = BeaconPluginInitializer::instance.Get();
    SystemServices* services = Services();
    if (bundle && services &&
        (bundle->downloadedSuccessfully || services->GetFiles().Exists(bundle->downloadedFilePath))) {
        InitializeImages();
    } else {
        // The subscription above stays in force, so a bundle that lands later still starts a load.
        Log().error("Beacon Plugin Not Initialized");
    }
}

void BeaconPlugin::OnDeactivate() {
    installed_.Release();
    HideAdButton();
}

void BeaconPlugin::InitializeImages() {
    GetFileNames();
    // Leaves the stored position alone, and keeps the range below from becoming 0 to -1.
    if (fileNames.empty()) return;
    const int count = static_cast<int>(fileNames.size());
    if (BeaconPluginInitializer::instance && BeaconPluginInitializer::instance->loadInSequence) {
        // With three pictures, a stored 1 gives 2, and a stored 2 gives 3, which wraps to 0. A
        // bundle that has shrunk wraps the same way.
        random = StoredSettings::Main().GetInt(kSequenceKey, 0) + 1;
        if (random >= count || random < 0) random = 0;
    } else {
        random = std::uniform_int_distribution<int>(0, count - 1)(draw_);
    }
    // Stored before the load, so a picture that fails to decode is still passed over at the next
    // turn.
    StoredSettings::Main().SetInt(kSequenceKey, random);
    LoadImage();
}

void BeaconPlugin::GetFileNames() {
    // Built afresh on every activation: appending again each time would list every picture
    // once per visit.
    fileNames.clear();
    const BeaconPluginInitializer* bundle = BeaconPluginInitializer::instance.Get();
    SystemServices* services = Services();
    if (!bundle || !services) return;
    for (std::string& name : services->GetFiles().ListFiles(bundle->downloadDirectoryPath)) {
        // The archive lies in the same folder; its .zip name fails this check.
        if (IsPromotionPictureName(name)) fileNames.push_back(std::move(name));
    }
}

void BeaconPlugin::LoadImage() {
    if (fileNames.empty() || !BeaconPluginInitializer::instance) return;
    const std::string path = BeaconPluginInitializer::instance->downloadDirectoryPath + "/" + fileNames[random];
    // If loads 4 and 5 overlap, loads_ is 5 when 4 ends, so 4 is dropped whichever finishes first.
    const std::uint64_t load = ++loads_;
    LoadTexture(path, [this, load, path](std::shared_ptr<Texture> texture) {
        if (load != loads_ || !IsActiveAndEnabled()) return;
        if (!texture) {
            // An empty frame on the menu helps no one: the button stays hidden.
            Log().warn("[promotion] {} does not decode; the promotion button stays hidden", path);
            // Must come before the flag is cleared: HideAdButton does nothing while
            // filesLoadedAndReady is false.
            HideAdButton();
            filesLoadedAndReady = false;
            return;
        }
        if (adImage) adImage->texture = std::move(texture);
        filesLoadedAndReady = true;
        StartRoutine(ShowButton());
    });
}

void BeaconPlugin::LoadTexture(std::string path, std::function<void(std::shared_ptr<Texture>)> done) {
    SystemServices* services = Services();
    if (!services) return;
    work_->Run([&files = services->GetFiles(), &images = services->Images(), path = std::move(path),
                done = std::move(done)]() -> BackgroundWork::Continuation {
        DecodedImage picture;
        if (auto bytes = files.Read(path)) picture = images.Decode(*bytes);
        // Only reading and decoding happen on the worker; the texture is made in this
        // continuation, on the main thread.
        return [picture = std::move(picture), done] {
            if (!picture.IsValid()) return done(nullptr);
            done(Texture::FromPixels(static_cast<int>(picture.width), static_cast<int>(picture.height),
                                     picture.rgba, {}, "promotion"));
        };
    });
}

Routine BeaconPlugin::ShowButton() {
    co_await RealSeconds(kShowDelaySeconds);
    ShowAdButton();
}

void BeaconPlugin::ShowAdButton() {
    // Tested again after the wait, because a later load may have failed meanwhile and cleared the
    // flag.
    if (filesLoadedAndReady && adButton) adButton->SetActive(true);
}

void BeaconPlugin::HideAdButton() {
    if (filesLoadedAndReady && adButton) adButton->SetActive(false);
}

bool BeaconPlugin::Shown() const {
    return adButton && adButton->ActiveInHierarchy();
}

void BeaconPlugin::OpenURL() {
    // The index can outlive its list: a rescan that finds no pictures empties fileNames but leaves
    // random as it was.
    if (random < 0 || random >= static_cast<int>(fileNames.size())) return;
    if (SystemServices* services = Services()) {
        services->Urls().Open(appDetailsAddress + PromotedIdentifier(fileNames[random]));
    }
}

}  // namespace stuntway::game

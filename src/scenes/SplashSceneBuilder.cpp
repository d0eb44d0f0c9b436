/*
 * Builds the start-up scene: first the services, each on an object of its own, then a camera and
 * one canvas holding the backdrop, the splash and the consent question. The order matters, because
 * some services must exist before the consent question runs its first frame. SplashScreen and
 * UserConsent find parts of their layout by child position, so the order in which children are
 * made is part of the contract. Sounds are synthesised here only when the builder was told to.
 */
#include "scenes/SplashSceneBuilder.h"

#include "core/GameAssets.h"
#include "core/PreloadScene.h"
#include "core/SplashScreen.h"
#include "core/UserConsent.h"
#include "platform/audio/Synthesiser.h"
#include "platform/render/Camera.h"
#include "scenes/FillOverTime.h"
#include "scenes/PromotionButton.h"
#include "scenes/UiKit.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/FireBaseInitialization.h"
#include "services/GameAddresses.h"
#include "services/PluginsInitialization.h"
#include "services/SoundSynthesis.h"
#include "services/SynthesisedSounds.h"

namespace stuntway::game {

namespace {

using ui::Place;

void BuildBackdrop(SceneObject& canvas) {
    const ColorTheme& theme = ui::Theme();
    SceneObject& backdrop = ui::MakeFill("Backdrop", canvas);
    ui::AddImage(backdrop, glm::vec4(0.06f, 0.08f, 0.13f, 1.0f));
    // A road running into the distance under the title: three lanes of dashes.
    SceneObject& road = ui::MakeRect("Road", backdrop, {.anchor = {0.5f, 1.0f}, .size = {1920.0f, 300.0f}});
    ui::AddImage(road, glm::vec4(0.12f, 0.13f, 0.17f, 1.0f));
    for (int i = 0; i < 8; ++i) {
        // Eight dashes 240 apart run from -840 to 840. Each is 120 wide, so the row spans -900 to
        // 900 and stays inside the road's 1920.
        const float x = -840.0f + 240.0f * static_cast<float>(i);
        ui::AddImage(ui::MakeRect("Dash", road,
                                  {.anchor = {0.5f, 0.5f}, .size = {120.0f, 14.0f}, .offset = {x, 0.0f}}),
                     glm::vec4(glm::vec3(theme.accent), 0.8f));
    }
    ui::AddImage(ui::MakeRect("Glow", backdrop, {.anchor = {0.5f, 0.36f}, .size = {1300.0f, 700.0f}}),
                 glm::vec4(glm::vec3(theme.glow), 0.45f), sprite_names::kGlow);
    ui::MakeText("Title", backdrop, {.anchor = {0.5f, 0.34f}, .size = {1600.0f, 200.0f}}, "STUNTWAY", 180,
                 theme.text, TextAlign::Center, true);
    ui::MakeText("Tagline", backdrop, {.anchor = {0.5f, 0.47f}, .size = {1400.0f, 70.0f}},
                 "Stunt tracks in three eras", 48, theme.textDim);
    for (int i = 0; i < 3; ++i) {
        // Offsets of -90, 0 and 90 centre the three stars; at 64 wide they stand 26 apart.
        const float x = -90.0f + 90.0f * static_cast<float>(i);
        ui::AddImage(ui::MakeRect("Star", backdrop,
                                  {.anchor = {0.5f, 0.22f}, .size = {64.0f, 64.0f}, .offset = {x, 0.0f}}),
                     theme.accent, sprite_names::kStar);
    }
}

void BuildSplash(SceneObject& canvas) {
    SceneObject& splash = ui::MakeFill("Splash", canvas);
    // The loading visual must be the splash's first child.
    SceneObject& visual = ui::MakeFill("Loading Visual", splash);
    ui::MakeText("Caption", visual, {.anchor = {0.5f, 0.66f}, .size = {800.0f, 60.0f}}, "Loading", 40,
                 ui::Theme().textDim);
    Image& bar =
        ui::MakeProgressBar("Progress Bar", visual, {.anchor = {0.5f, 0.73f}, .size = {900.0f, 36.0f}}, 0.0f);
    // The bar takes its time from the splash's own constant, so changing the wait before the menu
    // changes the bar with it.
    bar.Object().AddComponent<FillOverTime>().seconds = SplashScreen::kSecondsToMenu;
    // The visual starts hidden, and is so before the SplashScreen component is added.
    visual.SetActive(false);
    splash.AddComponent<SplashScreen>();
}

void BuildConsent(SceneObject& canvas) {
    const ColorTheme& theme = ui::Theme();
    SceneObject& root = ui::MakeFill("User Consent", canvas);
    auto& consent = root.AddComponent<UserConsent>();
    consent.privacyPolicyUrl = std::string(addresses::kPrivacyPolicy);
    // The three buttons below hold the component by this Ref and do nothing if it has gone.
    Ref<UserConsent> self = &consent;

    // The consent panel must be the component's first child.
    SceneObject& panel = ui::MakeFill("Consent Panel", root);
    // Nearly opaque and as large as the screen, so the splash behind is dimmed while the question
    // stands.
    ui::AddImage(panel, glm::vec4(0.02f, 0.03f, 0.05f, 0.88f));
    SceneObject& box = ui::MakeRect("Question", panel, {.anchor = {0.5f, 0.5f}, .size = {1200.0f, 640.0f}});
    ui::AddImage(box, glm::vec4(1.0f), sprite_names::kPanel);
    ui::MakeText("Heading", box, {.anchor = {0.5f, 0.0f}, .size = {1000.0f, 110.0f}, .offset = {0.0f, 40.0f}},
                 "Your privacy", 64, theme.text, TextAlign::Center, true);
    ui::MakeText("Body", box, {.anchor = {0.5f, 0.0f}, .size = {1000.0f, 180.0f}, .offset = {0.0f, 160.0f}},
                 "Stuntway can record which levels you start, finish and fail, so that we can tune the "
                 "tracks. Nothing else is recorded. Do you agree?",
                 38, theme.textDim);
    // ACCEPT and DECLINE sit 210 to either side of the middle; at 380 wide each, that leaves 40
    // between them.
    ui::MakeButton("Accept", box,
                   {.anchor = {0.5f, 1.0f}, .size = {380.0f, 110.0f}, .offset = {-210.0f, -170.0f}}, "ACCEPT",
                   [self] {
                       if (self) self->Ok();
                   });
    ui::MakeButton(
        "Decline", box, {.anchor = {0.5f, 1.0f}, .size = {380.0f, 110.0f}, .offset = {210.0f, -170.0f}},
        "DECLINE",
        [self] {
            if (self) self->No();
        },
        ui::ButtonStyle::Quiet);
    ui::MakeButton(
        "Privacy Policy", box, {.anchor = {0.5f, 1.0f}, .size = {420.0f, 70.0f}, .offset = {0.0f, -50.0f}},
        "Privacy policy",
        [self] {
            if (self) self->PrivacyPolicy();
        },
        ui::ButtonStyle::Quiet);

    // Made after the consent panel, which has to stay child 0. It has a bar of its own, apart from
    // the splash's.
    SceneObject& dialog = ui::MakeFill("Loading Dialog", root);
    ui::MakeText("Caption", dialog, {.anchor = {0.5f, 0.66f}, .size = {800.0f, 60.0f}}, "Loading", 40,
                 theme.textDim);
    // The component drives this bar and dialog through the two fields set here; nothing else in
    // this function links them.
    consent.loadingImage = &ui::MakeProgressBar("Progress Bar", dialog,
                                                {.anchor = {0.5f, 0.73f}, .size = {900.0f, 36.0f}}, 0.0f);
    consent.loadingDialog = &dialog;
}

// `synthesise` is true when the sounds have not been made yet in this run. The audio player is
// given the same sound assets that the synthesis is told to fill, so it can be created before they
// are ready.
void BuildServices(const GameAssets& assets, bool synthesise) {
    // The progress loader comes first so that its first frame reads the save before anything else.
    SceneObject::Create("Progress Loader").AddComponent<PreloadScene>();
    SceneObject& audio = SceneObject::Create("Audio Manager");
    audio.AddComponent<AudioManager>().soundClips = assets.Sounds();
    // On the long-lived audio player's object: the sounds arrive even if the scene has gone.
    if (synthesise) audio.AddComponent<SoundSynthesis>().Start(assets.Sounds(), assets.StuntSoundClips());
    SceneObject& plugins = SceneObject::Create("Plugins");
    plugins.AddComponent<PluginsInitialization>();
    plugins.AddComponent<FireBaseInitialization>();
    // Before the consent question, whose first frame hides the medium rectangle it requests.
    SceneObject::Create("Ads Manager").AddComponent<AdsManager>();
    MakePromotionDownloader();
}

}  // namespace

// Gives a working audio player to a run that skips the start-up scene. Where BuildServices leaves
// the sounds to a SoundSynthesis component, this builds every clip before it returns, so the
// caller waits for them. The results are written into the existing asset objects, so whoever
// already holds those sees the sounds too.
void MakeAudioPlayerWithoutStartUp(Engine& engine) {
    GameAssets& assets = GameAssets::Of(engine);
    const auto clips = Synthesiser().BuildAll();
    *assets.Sounds() = SoundAssetsFrom(clips);
    *assets.StuntSoundClips() = StuntSoundsFrom(clips);
    // Declared before the object so that it covers both making the player and giving it its clips;
    // it ends with the function.
    ConstructionBatch batch;
    SceneObject::Create("Audio Manager").AddComponent<AudioManager>().soundClips = assets.Sounds();
}

// There is nothing to load beforehand, so the step reports itself complete at once.
void SplashSceneBuilder::Prepare(LoadProgress& progress) { progress.Report(1.0f); }

void SplashSceneBuilder::Build(Scene&) {
    GameAssets& assets = GameAssets::Of(Engine::Current());
    // Comes before the canvas, because the adverts manager has to exist before the consent
    // question does.
    BuildServices(assets, synthesise_);
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.SetClear(CameraClear::Color);
    // The same colour as the backdrop, so any part of the screen the canvas does not cover looks
    // no different.
    camera.SetClearColor(glm::vec4(0.06f, 0.08f, 0.13f, 1.0f));
    SceneObject& canvas = ui::MakeCanvas("Canvas", 0);
    BuildBackdrop(canvas);
    BuildSplash(canvas);
    // Built last, as the later sibling of the backdrop and the splash that it covers.
    BuildConsent(canvas);
}

}  // namespace stuntway::game

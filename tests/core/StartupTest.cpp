/*
 * Runs the start-up scene with its splash, consent question and progress loader, and checks what
 * is shown, what is remembered and when the menu comes. A Launch stands for one start of the game
 * on a data folder; two launches on the same folder stand for two runs, where the settings written
 * by the first decide what the second shows. Within a run the answer is held in a static flag,
 * which each Launch clears. The five-second waits are checked from both sides, at 4.9 and 5.1
 * seconds.
 */
#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/LoadScene.h"
#include "core/PreloadScene.h"
#include "core/SplashScreen.h"
#include "core/TestPrefabs.h"
#include "core/UserConsent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"
#include "support/ScriptedAdNetwork.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

// The start-up components as the start-up scene arranges them: a splash whose first child is
// its loading visual, the progress loader, and a consent question whose first child is its panel.
struct StartupScene {
    Ref<SplashScreen> splash;
    Ref<UserConsent> consent;
};

// A screen that asks for the top banner every frame, as a page with a banner of its own would.
class BannerAsker : public Component {
public:
    // Looks the controller up each frame and does nothing while there is none, so the asker may
    // run before the controller has set itself up.
    void OnFrame() override {
        if (asking)
            if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
    }
    bool asking = true;
};

// Where the advertising controller, with a banner asker, stands among the start-up components.
enum class Adverts { None, BeforeConsent, AfterConsent };

class Launch {
public:
    explicit Launch(const std::filesystem::path& dataDir, bool withConsent = true, Adverts adverts = Adverts::None)
        : engine_({.dataDir = dataDir}) {
        // A static outlives the engine, so it is cleared here as it would be in a new process;
        // otherwise consent from an earlier launch would carry over.
        PluginsInitialization::isConsent = false;
        if (adverts != Adverts::None) {
            // The network and the services are added before the scene is loaded, so they are in
            // place when the advertising controller starts.
            network_ = &engine_.AddSystem<testing::ScriptedAdNetwork>();
            testing::AddReachabilityServices(engine_, dataDir, true);
        }
        test::RegisterCorePrefabs(engine_, GameAssets::Of(engine_).Progress());
        // The order of registration is the build position: the splash scene is 0, which is loaded
        // below, and the menu is 1, which the timed loader goes to.
        engine_.Scenes().Register("SplashScreen",
                                  [this, withConsent, adverts](Scene&) { Build(withConsent, adverts); });
        engine_.Scenes().Register("MainMenu", [](Scene&) { SceneObject::Create("Menu"); });
        engine_.Scenes().LoadScene(0);
        // The scene is built at the end of the first frame and starts in the second.
        engine_.RunFrames(2);
    }

    Engine& engine() { return engine_; }
    // Only for a launch made with adverts; otherwise the pointer is null.
    testing::ScriptedAdNetwork& network() { return *network_; }
    SplashScreen& splash() { return *scene_.splash; }
    // Only for a launch built with the question; otherwise the reference is never set.
    UserConsent& consent() { return *scene_.consent; }
    std::string ActiveScene() { return engine_.Scenes().ActiveScene().Name(); }
    bool ReachMenu() {
        // Headless loads land on fixed frames: 20 s covers the splash's wait.
        return engine_.RunUntil([this] { return ActiveScene() == "MainMenu"; }, 1200);
    }

private:
    static void MakeAdverts() {
        SceneObject& ads = SceneObject::Create("Ads Manager");
        ads.AddComponent<AdsManager>();
        ads.AddComponent<BannerAsker>();
    }

    // Components run in the order they are made here, hence the two places for the adverts. The
    // order of children counts too: tests reach the panel as child 0, so it is made before the
    // dialog. Without consent the method returns early, so adverts after consent need the question
    // as well.
    void Build(bool withConsent, Adverts adverts) {
        if (adverts == Adverts::BeforeConsent) MakeAdverts();
        SceneObject& splash = SceneObject::Create("Splash");
        SceneObject::Create("Loading Visual", &splash).SetActive(false);
        scene_.splash = &splash.AddComponent<SplashScreen>();
        SceneObject::Create("Progress Loader").AddComponent<PreloadScene>();
        if (!withConsent) return;
        SceneObject& consent = SceneObject::Create("User Consent");
        SceneObject::Create("Consent Panel", &consent);
        SceneObject& dialog = SceneObject::Create("Loading Dialog", &consent);
        auto& component = consent.AddComponent<UserConsent>();
        // The links can be set after AddComponent because the components do not start until the
        // next frame.
        component.loadingDialog = &dialog;
        component.loadingImage = &SceneObject::Create("Bar", &dialog).AddComponent<Image>();
        component.privacyPolicyUrl = "https://stuntway.example/privacy";
        scene_.consent = &component;
        if (adverts == Adverts::AfterConsent) MakeAdverts();
    }

    Engine engine_;
    testing::ScriptedAdNetwork* network_ = nullptr;
    StartupScene scene_;
};

// Both tests are needed: after an answer the object stays active for its loading dialog and only
// the panel is hidden.
bool QuestionShown(UserConsent& c) {
    return c.Object().ActiveInHierarchy() && c.Object().Child(0)->ActiveSelf();
}

TEST(StartupTest, AcceptingOnceSkipsTheQuestionOnTheNextLaunch) {
    testing::TempDir dir;
    {
        Launch first(dir.path());
        EXPECT_TRUE(QuestionShown(first.consent()));
        EXPECT_FALSE(first.consent().loadingDialog->ActiveSelf());
        EXPECT_FALSE(first.splash().Object().Child(0)->ActiveSelf());
        first.consent().Ok();
        EXPECT_TRUE(PluginsInitialization::isConsent);
        EXPECT_FALSE(first.consent().Object().Child(0)->ActiveSelf());
        EXPECT_TRUE(first.consent().loadingDialog->ActiveSelf());
        EXPECT_TRUE(first.ReachMenu());
        EXPECT_EQ(first.engine().Settings().GetInt("UserConsent"), 1);
    }
    // The constructor has cleared the static flag, so the question can only be skipped because of
    // the saved setting.
    Launch second(dir.path());
    EXPECT_FALSE(second.consent().Object().Child(0)->ActiveSelf());
    EXPECT_TRUE(second.splash().Object().Child(0)->ActiveSelf());
    EXPECT_TRUE(second.ReachMenu());
}

// The consent question shows no advert, whether the advertising controller and the page that
// asks for its banner run before the question's component in a frame or after it.
TEST(StartupTest, NoBannerShowsWhileTheQuestionWaitsWhateverOrderTheComponentsRunIn) {
    for (const Adverts order : {Adverts::BeforeConsent, Adverts::AfterConsent}) {
        SCOPED_TRACE(order == Adverts::BeforeConsent ? "adverts first" : "consent first");
        testing::TempDir dir;
        // Static as well, but Launch does not clear it, so each pass sets it before the launch and
        // clears it at the end.
        PluginsInitialization::isPluginInitialized = true;
        Launch first(dir.path(), true, order);
        first.network().FillAll();
        first.engine().RunFrames(1);
        const testing::ScriptedBanner* top = first.network().Banner(AdPosition::Top);
        const testing::ScriptedBanner* box = first.network().Banner(AdPosition::BottomLeft);
        ASSERT_TRUE(top && box);
        // A banner that never loaded would be hidden anyway, so the checks below mean something
        // only once both have loaded.
        ASSERT_TRUE(top->loaded && box->loaded) << "both banners loaded while the question shows";
        EXPECT_GT(top->shows, 0) << "and the top one was asked for";
        EXPECT_FALSE(top->Visible());
        EXPECT_FALSE(box->Visible());
        // Stops the requests before the answer, so the top banner can only come back because of
        // the answer itself. The other banner was not asked for and stays hidden.
        SceneObject::Find("Ads Manager")->GetComponent<BannerAsker>()->asking = false;
        first.consent().Ok();
        first.engine().RunFrames(1);
        EXPECT_TRUE(top->Visible()) << "once answered, the banner comes back";
        EXPECT_FALSE(box->Visible());
        PluginsInitialization::isPluginInitialized = false;
    }
}

// A first start has no settings file and no saved progress yet: that is no fault to report.
TEST(StartupTest, AFirstStartOnAnEmptyFolderReachesTheMenuLoggingNoProblem) {
    testing::TempDir dir;
    // Starts before the launch, so the lines logged while the engine and scene are set up count
    // too.
    LogCapture log;
    Launch first(dir.path());
    first.consent().Ok();
    ASSERT_TRUE(first.ReachMenu());
    for (const CapturedLine& line : log.Lines()) EXPECT_LT(line.level, spdlog::level::warn) << line.text;
}

TEST(StartupTest, DecliningGoesOnButAsksAgainNextTime) {
    testing::TempDir dir;
    {
        Launch first(dir.path());
        first.consent().No();
        EXPECT_TRUE(PluginsInitialization::isConsent);
        EXPECT_TRUE(first.ReachMenu());
        // Declining sets the flag for this run but stores no key, and the missing key is what
        // makes the next launch ask again.
        EXPECT_FALSE(first.engine().Settings().HasKey("UserConsent"));
    }
    Launch second(dir.path());
    EXPECT_TRUE(QuestionShown(second.consent()));
    EXPECT_FALSE(PluginsInitialization::isConsent);
}

TEST(StartupTest, TheSplashGoesToTheMenuFiveSecondsAfterItsFirstFrame) {
    testing::TempDir dir;
    {
        Engine engine({.dataDir = dir.path()});
        // Stands for an earlier run in which the player accepted. The launch below has no
        // question, so only this setting can start the splash.
        engine.Settings().SetInt("UserConsent", 1);
        engine.RunFrame();
    }
    Launch launch(dir.path(), /*withConsent=*/false);
    EXPECT_TRUE(launch.splash().Object().Child(0)->ActiveSelf());
    launch.engine().RunFor(4.9);
    EXPECT_EQ(launch.ActiveScene(), "SplashScreen");
    launch.engine().RunFor(0.2);
    EXPECT_EQ(launch.ActiveScene(), "MainMenu");
}

TEST(StartupTest, WithoutConsentTheSplashWaits) {
    testing::TempDir dir;
    Launch launch(dir.path(), /*withConsent=*/false);
    // Well past the five seconds, to show that the wait has not begun. It starts at EnableLoading,
    // so the menu comes 5.1 seconds after that call and not at once.
    launch.engine().RunFor(8.0);
    EXPECT_EQ(launch.ActiveScene(), "SplashScreen");
    EXPECT_FALSE(launch.splash().Object().Child(0)->ActiveSelf());
    launch.splash().EnableLoading();
    launch.engine().RunFor(5.1);
    EXPECT_EQ(launch.ActiveScene(), "MainMenu");
}

TEST(StartupTest, ThePrivacyPageOpensTheSetAddress) {
    testing::TempDir dir;
    Launch launch(dir.path());
    SystemParts parts = MakeDesktopSystem(launch.engine().Queue(), {.dataDir = dir.path(), .headless = true});
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Ownership passes to the parts and then to the engine, so a plain pointer is kept to read
    // what was opened; it is good while the engine lives.
    RecordingUrlOpener* recorded = opener.get();
    parts.urls = std::move(opener);
    launch.engine().AddSystem<SystemServices>(std::move(parts));
    launch.consent().PrivacyPolicy();
    EXPECT_EQ(recorded->Opened(), std::vector<std::string>{"https://stuntway.example/privacy"});
    EXPECT_EQ(launch.ActiveScene(), "SplashScreen");
}

TEST(StartupTest, TheTimedLoaderGoesToBuildPositionOneAfterFiveSeconds) {
    testing::TempDir dir;
    // No consent is saved, so the splash stays where it is and only the timed loader can change
    // the scene.
    Launch launch(dir.path(), /*withConsent=*/false);
    auto& loader = SceneObject::Create("Timed Loader").AddComponent<LoadScene>();
    loader.LoadNextScene();
    launch.engine().RunFor(4.9);
    EXPECT_EQ(launch.ActiveScene(), "SplashScreen");
    launch.engine().RunFor(0.2);
    EXPECT_EQ(launch.ActiveScene(), "MainMenu");
}

TEST(StartupTest, TheProgressLoaderReadsTheSavedProgressOnItsFirstFrame) {
    testing::TempDir dir;
    Launch launch(dir.path(), /*withConsent=*/false);
    // The scene's own progress loader ran during the launch and found no key, so a second loader
    // is added to read this text.
    launch.engine().Settings().SetString("SAVED_DATA_PREF", R"({"walletAmount":321})");
    SceneObject::Create("Progress Loader").AddComponent<PreloadScene>();
    // Adding the component reads nothing yet; the wallet becomes 321 only in the frame run below.
    EXPECT_EQ(GameAssets::Of(launch.engine()).Progress()->playerWallet, 0);
    launch.engine().RunFrames(1);
    EXPECT_EQ(GameAssets::Of(launch.engine()).Progress()->playerWallet, 321);
}

}  // namespace
}  // namespace stuntway::game

/*
 * Runs the desktop services inside a headless engine and checks them through the same access point
 * that game code uses. The fixture gives each test its own data folder and chooses whether the
 * network is available. HTTP tests talk to a local server on another thread, and their completions
 * arrive on the main thread when a frame runs, so a test must run a frame before it looks at a
 * result.
 */
#include <atomic>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "BackgroundServer.h"
#include "TestArchives.h"
#include "TestImages.h"
#include "platform/engine/Engine.h"
#include "platform/system/CurlHttpClient.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SystemServices.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The desktop services inside a headless engine, offline (or online, whatever the machine
// has) and with addresses recorded.
class SystemServicesTest : public ::testing::Test {
protected:
    explicit SystemServicesTest(bool online = false) {
        // Offline and online are set as opposites, so no test depends on the machine's real
        // connection.
        services_ = &engine_.AddSystem<SystemServices>(MakeDesktopSystem(
            engine_.Queue(), {.dataDir = data_.path(), .offline = !online, .online = online, .headless = true}));
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlives the
    // services that work in it.
    testing::TempDir data_;
    Engine engine_;
    // Refers to the system added to the engine; the fixture does not delete it.
    SystemServices* services_ = nullptr;
};

TEST_F(SystemServicesTest, TheRunningEngineHandsOutTheDesktopParts) {
    SystemServices& services = SystemServices::Current();
    EXPECT_EQ(&services, services_);
    EXPECT_EQ(services.Data().Root(), data_.path());
    EXPECT_EQ(services.GetApp().PackageIdentifier(), "org.stuntway.game");
    EXPECT_EQ(services.GetApp().Reachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(services.Urls().Open("https://example.org/privacy"));
    // The pointer form of the cast gives null for another kind of opener, which the next check
    // reports before anything is dereferenced.
    auto* recorder = dynamic_cast<RecordingUrlOpener*>(&services.Urls());
    ASSERT_NE(recorder, nullptr);
    EXPECT_THAT(recorder->Opened(), ElementsAre("https://example.org/privacy"));
    services.GetApp().Quit();
    // Quitting merely raises a request on the engine; the process goes on.
    EXPECT_TRUE(engine_.QuitRequested());
}

// The whole path of a downloaded picture bundle: GET, save, unpack, list, decode.
class OnlineSystemServicesTest : public SystemServicesTest {
protected:
    // TEST_F default-constructs its fixture, so the online variant needs a class of its own to
    // pass the flag.
    OnlineSystemServicesTest() : SystemServicesTest(true) {}
};

TEST_F(SystemServicesTest, AnOfflineRunSendsNoRequestAndEachGetFailsInTheNextFrame) {
    // Atomic because the handler counts on the server's thread while the test reads on its own.
    std::atomic<int> requests{0};
    httplib::Server server;
    server.Get(".*", [&requests](const auto&, auto& res) {
        ++requests;
        res.set_content("x", "text/plain");
    });
    // A server really is listening, so a request that slipped out would be answered and counted.
    // The optional lets the test stop it at a chosen point.
    std::optional<testing::BackgroundServer> running(server);
    std::optional<HttpResponse> got;
    SystemServices::Current().Http().Get(running->Url("/bundle.zip"), [&](HttpResponse response) { got = response; });
    EXPECT_FALSE(got) << "completions come on the main thread, in a later frame";
    engine_.RunFrame();
    running.reset();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->Ok());
    EXPECT_NE(got->error.find("offline"), std::string::npos) << got->error;
    EXPECT_EQ(requests.load(), 0);
}

TEST_F(OnlineSystemServicesTest, ABundleTravelsFromServerToDecodedPicture) {
    std::vector<std::uint8_t> picture = testing::EncodePng(2, 2, std::vector<std::uint8_t>(16, 200));
    // The handler captures this by reference, so it has to outlive the running server.
    auto bundle = testing::MakeArchive(
        {{"org.other.game.png", std::string(picture.begin(), picture.end())}, {"readme.txt", "hi"}});
    httplib::Server server;
    server.Get("/org.stuntway.game.zip", [&bundle](const auto&, auto& res) {
        res.set_content(std::string(bundle.begin(), bundle.end()), "application/zip");
    });
    std::optional<testing::BackgroundServer> running(server);

    SystemServices& services = SystemServices::Current();
    fs::path folder = services.Data() / "Beacon Plugin";
    ASSERT_TRUE(services.GetFiles().CreateFolder(folder));
    // An ASSERT inside the callback leaves only the callback. The flag then stays false, and the
    // check after the frame stops the test.
    bool installed = false;
    services.Http().Get(running->Url("/org.stuntway.game.zip"), [&](HttpResponse response) {
        ASSERT_TRUE(response.Ok()) << response.error;
        fs::path saved = folder / "org.stuntway.game.zip";
        ASSERT_TRUE(services.GetFiles().WriteAtomically(saved, response.body));
        // The archive is unpacked into the folder it lies in, which is why it shows up again in
        // the listing below.
        installed = services.Zip().InstallFile(saved, folder).Ok();
    });
    // The order counts: first the transfer has to finish, then a frame has to run its completion.
    // With a frame alone the reply might not have arrived yet. The reference cast throws if the
    // client is of another type.
    dynamic_cast<CurlHttpClient&>(services.Http()).WaitUntilIdle();
    engine_.RunFrame();
    running.reset();

    ASSERT_TRUE(installed);
    EXPECT_THAT(services.GetFiles().ListFiles(folder),
                ElementsAre("org.other.game.png", "org.stuntway.game.zip", "readme.txt"));
    auto bytes = services.GetFiles().Read(folder / "org.other.game.png");
    ASSERT_TRUE(bytes);
    DecodedImage image = services.Images().Decode(*bytes);
    EXPECT_EQ(image.width, 2u);
    // 2 x 2 pixels of 4 bytes.
    EXPECT_EQ(image.rgba.size(), 16u);
}

}  // namespace
}  // namespace stuntway

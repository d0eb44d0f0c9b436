// The promotion button of the main menu in the whole program, fed by a local content host.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <optional>

#include "BackgroundServer.h"
#include "TestArchives.h"
#include "TestImages.h"
#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

// The tests run an HTTP server inside the test process, point the program at it with
// --promotion-host, and look at the dumped tree, the log and the requests counted. The server must
// be running before Run, because its Url supplies the flag, and it is stopped before the results
// are checked. Package identifiers are tested without a server.
class PromotionProgramTest : public testing::ProgramFixture {
protected:
    static bool Has(const testing::ProgramResult& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }
};

TEST_F(PromotionProgramTest, TheMainMenuShowsTheButtonWithAPictureFromTheContentHost) {
    // The 64 bytes are 4 x 4 pixels of four bytes each, all 180.
    const auto picture = testing::EncodePng(4, 4, std::vector<std::uint8_t>(64, 180));
    const auto bundle = testing::MakeArchive({{"org.maker.racer.png", std::string(picture.begin(), picture.end())}});
    httplib::Server server;
    // The handler holds bundle by reference, so bundle must outlive the serving.
    server.Get("/promo/org.stuntway.game.zip", [&bundle](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(bundle.begin(), bundle.end()), "application/zip");
    });
    std::optional<testing::BackgroundServer> running(server);
    const auto result = Run({"--headless", "--dump-tree", "--promotion-host", running->Url("/promo/"), "--script",
                             WriteScript("at 1 tap Accept\nat 1 wait-scene MainMenu\nat 1.5 quit\n")});
    running.reset();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Leading spaces are part of the text: two before Promotion and four before Picture, since the
    // picture hangs below the button.
    EXPECT_TRUE(Has(result, "  Promotion [RectTransform, Image, Button, BtnScaleEffect]")) << result.output;
    EXPECT_TRUE(Has(result, "    Picture [RectTransform, RawImage]"));
}

TEST_F(PromotionProgramTest, AnOfflineRunAsksTheContentHostForNothing) {
    // The handler counts on a server thread while the test reads the value, hence the atomic.
    std::atomic<int> requests{0};
    httplib::Server server;
    // The pattern matches every path, so a GET for something other than the bundle counts too.
    server.Get(".*", [&requests](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = 404;
    });
    std::optional<testing::BackgroundServer> running(server);
    const auto result = Run({"--headless", "--offline", "--promotion-host", running->Url("/promo/"), "--script",
                             WriteScript("at 1 tap Accept\nat 1 wait-scene MainMenu\nat 70 quit\n")});
    running.reset();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(requests.load(), 0) << result.output;
    // Either text may appear alone; only both in one output fail the check.
    EXPECT_FALSE(Has(result, "[promotion]") && Has(result, "[error]")) << result.output;
}

TEST_F(PromotionProgramTest, APackageIdentifierThatIsNotOneIsRefusedWithStatusTwo) {
    // The first two hold slashes and parent steps, and the last has no dot.
    for (const char* id : {"../../evil", "org.stuntway.game/../x", "game"}) {
        const auto result = Run({"--headless", "--frames", "1", "--package-id", id});
        EXPECT_EQ(result.exitCode, 2) << id;
        EXPECT_TRUE(Has(result, "not a package identifier")) << result.output;
    }
}

}  // namespace
}  // namespace stuntway

// The cross-promotion bundle against a server on the loopback: download, unpack, schedule, and
// the promotion button with its store page.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include "BackgroundServer.h"
#include "TestArchives.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"
#include "services/BeaconPlugin.h"
#include "services/PromotionPictures.h"
#include "services/BeaconPluginInitializer.h"
#include "services/UpdateManager.h"
#include "support/EngineFixture.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

// The promoted game's identifier is appended straight to this, so it has to end at the equals
// sign.
constexpr const char* kStore = "https://store.example/details?id=";
// Seconds between a failed download and the next try. BadHostTest subtracts 1.5 from it, so it has
// to stay above that.
constexpr float kRecheck = 5.0f;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A picture whose width tells which one is on screen.
std::string Picture(std::uint32_t width) {
    // Two rows of four-byte pixels: Picture(2) encodes 2 * 2 * 4 = 16 bytes, all 200.
    return Text(testing::EncodePng(width, 2, std::vector<std::uint8_t>(width * 2 * 4, 200)));
}

// Only the first two entries should be kept: the text file has the wrong extension and the last
// picture lies in a subfolder. The kept ones are 2 and 8 pixels wide, so the width on screen says
// which was chosen.
std::vector<std::uint8_t> GoodBundle() {
    const std::uint8_t red[3] = {220, 30, 30};
    return testing::MakeArchive({{"org.maker.racer.png", Picture(2)},
                                 {"com.maker.flyer.jpg", Text(testing::EncodeJpeg(8, 8, red))},
                                 {"readme.txt", "not a picture"},
                                 {"extra/org.maker.hidden.png", Picture(3)}});
}

// Drop breaks the connection early, Drip stays under the client's speed floor, and Endless runs
// past its size limit, so each ends a download for a different reason.
enum class Serve { Bundle, NotFound, Drop, Drip, Endless };

// The content host: serves this game's bundle, or misbehaves as told.
class ContentHost {
public:
    // The route is registered before the server starts, so the first request already finds it.
    ContentHost() {
        server_.Get("/promo/org.stuntway.game.zip", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the answer is chosen, so a request that ends in a failed download
            // counts too.
            ++requests;
            // Covers the choice of answer and the copy of the bundle. The streaming callbacks
            // below run after this handler has returned, without this lock, so they must not read
            // serve_ or bundle_.
            std::lock_guard lock(mutex_);
            switch (serve_) {
                case Serve::Bundle:
                    res.set_content(Text(bundle_), "application/zip");
                    break;
                case Serve::NotFound:
                    res.status = 404;
                    break;
                case Serve::Drop:
                    // Announces a body and hangs up after part of it.
                    res.set_content_provider(1000, "application/zip", [](std::size_t, std::size_t, auto& sink) {
                        // Two of the 1000 announced bytes go out; returning false then cancels the
                        // transfer.
                        sink.write("PK", 2);
                        return false;
                    });
                    break;
                case Serve::Drip:
                    // One byte a second, far below the 100 bytes per second the client insists on.
                    res.set_chunked_content_provider("application/zip", [this](std::size_t, auto& sink) {
                        if (stopping_ || !sink.write("d", 1)) return false;
                        std::unique_lock wait(dripMutex_);
                        // wait_for returns the predicate's value: false after a quiet second,
                        // which keeps the stream going, and true on shutdown, which ends it.
                        // Waiting on the condition instead of sleeping lets the destructor cut the
                        // pause short.
                        return !stop_.wait_for(wait, 1s, [this] { return stopping_.load(); });
                    });
                    break;
                case Serve::Endless:
                    res.set_chunked_content_provider("application/zip", [this](std::size_t, auto& sink) {
                        // Sixteen blocks of 64 KiB make exactly the 1 MiB the client accepts, so
                        // the seventeenth goes over.
                        std::string block(std::size_t{64} << 10, 'z');
                        return !stopping_ && sink.write(block.data(), block.size());
                    });
                    break;
            }
        });
        running_.emplace(server_);
    }
    // Ends the streams that would otherwise keep a server thread busy during shutdown. The flag is
    // set under dripMutex_ so that a drip which has just tested it, but is not yet waiting, cannot
    // miss the notification.
    ~ContentHost() {
        {
            std::lock_guard lock(dripMutex_);
            stopping_ = true;
        }
        stop_.notify_all();
    }

    // Takes effect from the next request. Leaving out the bundle empties the stored one, which
    // matters only for Serve::Bundle, so that mode needs its bundle passed along.
    void Set(Serve serve, std::vector<std::uint8_t> bundle = {}) {
        std::lock_guard lock(mutex_);
        serve_ = serve;
        bundle_ = std::move(bundle);
    }
    std::string Url(const std::string& path) const { return running_->Url(path); }

    // Atomic because the server's threads count while the test reads.
    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    std::mutex mutex_;
    Serve serve_ = Serve::Bundle;
    std::vector<std::uint8_t> bundle_ = GoodBundle();
    std::mutex dripMutex_;
    std::condition_variable stop_;
    std::atomic<bool> stopping_{false};
    // Declared last so that it is destroyed first, while the server, the mutexes and the condition
    // its handlers use still exist.
    std::optional<testing::BackgroundServer> running_;
};

// Joins the content host, a temporary data folder and an engine with a hand-set clock. The
// downloader and the menu are started separately, so a test can first change what is served or put
// files on disk.
class CrossPromotionTest : public testing::EngineFixture {
protected:
    CrossPromotionTest() {
        // A file beside the data folder that no bundle may touch. The digest HostileBundleTest
        // takes of the whole root covers it.
        fs::create_directories(root.path() / "outside");
        testing::WriteFile(root.path() / "outside" / "keep.txt", "untouched");
        // The limits are tight so that a misbehaving host fails within about a second or two of
        // real time. The body limit of 1 << 20 is the 1048576 in the endless host's expected
        // error, so the two change together.
        SystemParts parts = MakeDesktopSystem(
            engine().Queue(), {.dataDir = data, .offline = true, .headless = true,
                               .http = {.totalTimeout = 1500ms, .connectTimeout = 1000ms,
                                        .lowSpeedBytesPerSecond = 100, .lowSpeedTime = 1s,
                                        .maxBodyBytes = std::size_t{1} << 20}});
        // Noon on 14 March 2026; the 14 is the day the first test expects in weeklyUpdate. The
        // plain pointer is taken before ownership moves into the services, and is valid only as
        // long as they keep the clock.
        auto owned = std::make_unique<testing::ManualClock>(TicksAt({2026, 3, 14}, 12 * 3600));
        clock = owned.get();
        parts.clock = std::move(owned);
        services = &engine().AddSystem<SystemServices>(std::move(parts));
        ui = &engine().AddSystem<UiSystem>();
    }
    // The instance is static, so it is cleared here to keep one test's downloader from reaching
    // the next.
    ~CrossPromotionTest() override { BeaconPluginInitializer::instance = {}; }

    BeaconPluginInitializer& StartDownloader() {
        SceneObject& object = Make("Beacon Plugin");
        // The object stays inactive until its fields and the listener are in place, so the
        // downloader is activated with the loopback address and not its default one.
        object.SetActive(false);
        auto& schedule = object.AddComponent<UpdateManager>();
        auto& downloader = object.AddComponent<BeaconPluginInitializer>();
        downloader.contentHost = host.Url("/promo/");
        downloader.timeToRecheckInSecondsIfDownloadFails = kRecheck;
        // Links the two components: when the schedule finds a download due, it makes the
        // downloader fetch the bundle again.
        schedule.redownload.AddPersistentListener([&downloader] { downloader.DeleteAndRedownload(); });
        object.SetActive(true);
        return downloader;
    }

    // A menu with the promotion button on a canvas, hidden until shown.
    BeaconPlugin& MakeMenu() {
        SceneObject& canvas = Make("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        menu = &Make("Menu", &canvas);
        menu->AddComponent<RectTransform>().Stretch();
        // Switched off before the plugin is added, so the test decides when the showing, and with
        // it the button's delay, begins.
        menu->SetActive(false);
        auto& plugin = menu->AddComponent<BeaconPlugin>();
        plugin.appDetailsAddress = kStore;
        SceneObject& button = Make("Promotion", menu);
        button.AddComponent<RectTransform>().PinTo({0.5f, 0.5f}, {200.0f, 200.0f});
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClick.AddPersistentListener([&plugin] { plugin.OpenURL(); });
        SceneObject& picture = Make("Picture", &button);
        picture.AddComponent<RectTransform>().Stretch();
        plugin.adImage = &picture.AddComponent<RawImage>();
        return plugin;
    }

    bool WaitFor(const std::function<bool()>& done) { return RunUntil(done, 2'000'000); }
    // Compared with ElementsAre, so the order of the names counts as well.
    std::vector<std::string> Folder() const { return services->GetFiles().ListFiles(data / "Beacon Plugin"); }
    const std::vector<std::string>& Opened() const {
        // The cast is to a reference, so any other kind of opener throws std::bad_cast instead of
        // giving an empty list.
        return dynamic_cast<RecordingUrlOpener&>(services->Urls()).Opened();
    }
    // Gives 0 while there is no texture, a width none of the test pictures has.
    int ShownWidth(const BeaconPlugin& plugin) const {
        return plugin.adImage->texture ? plugin.adImage->texture->Width() : 0;
    }

    ContentHost host;
    testing::TempDir root;
    // Built from root, so it has to be declared after it.
    fs::path data = root.path() / "data";
    // This pointer and the ones below do not own what they point to; the engine's systems and
    // scene do.
    testing::ManualClock* clock = nullptr;
    SystemServices* services = nullptr;
    UiSystem* ui = nullptr;
    SceneObject* menu = nullptr;
};

TEST_F(CrossPromotionTest, AGoodBundleShowsOneOfItsPicturesWhoseTapOpensThatGamesStorePage) {
    BeaconPluginInitializer& downloader = StartDownloader();
    ASSERT_TRUE(WaitFor([&] { return downloader.downloadedSuccessfully; }));
    EXPECT_THAT(Folder(), ElementsAre("com.maker.flyer.jpg", "org.maker.racer.png", "org.stuntway.game.zip"))
        << "only pictures named after package identifiers are kept";
    // The downloader was activated with an empty folder, so nothing is scheduled yet. Switching it
    // off and on at the end of the test is what writes the counters.
    EXPECT_FALSE(StoredSettings::Main().HasKey("DailyCounter")) << "not before an activation finds the bundle";

    BeaconPlugin& plugin = MakeMenu();
    menu->SetActive(true);
    // The checks sit on either side of the delay: 0.4 seconds is too early, and 0.15 more makes
    // 0.55, just past it.
    RunFor(0.4);
    EXPECT_FALSE(plugin.Shown()) << "the button waits half a second";
    // The picture is decoded by the frame after the activation; half a second later it shows.
    RunFor(0.15);
    ASSERT_TRUE(plugin.Shown());
    // Either picture may be chosen, so the expected store page follows from the width: 2 is the
    // racer, 8 the flyer.
    const int width = ShownWidth(plugin);
    ASSERT_TRUE(width == 2 || width == 8) << width;
    ASSERT_TRUE(ui->TapObject(*SceneObject::Find("Promotion")));
    RunFrames(1);
    EXPECT_THAT(Opened(), ElementsAre(std::string(kStore) + (width == 2 ? "org.maker.racer" : "com.maker.flyer")));

    menu->SetActive(false);
    EXPECT_FALSE(plugin.Shown());
    menu->SetActive(true);
    // A list that was added to instead of rebuilt would hold four names by now.
    EXPECT_EQ(plugin.FileNames().size(), 2u) << "listed afresh on each showing";

    // This activation finds the bundle on disk, so the schedule makes its first check: the counter
    // starts at 0 and the clock's day, 14, is remembered without a download.
    downloader.Object().SetActive(false);
    downloader.Object().SetActive(true);
    EXPECT_EQ(StoredSettings::Main().GetInt("DailyCounter", -1), 0);
    EXPECT_EQ(StoredSettings::Main().GetInt("weeklyUpdate", -1), 14);
    EXPECT_EQ(host.requests, 1) << "a bundle on disk is not fetched again before it is due";
}

// One way for the host to fail, with a text its error must contain. Where no particular reason is
// expected, that text is just the archive's name.
struct BadHost {
    const char* label;
    Serve serve;
    const char* error;
    bool retried;  // whether the test waits for the retry (the slow ones take real seconds)
};

class BadHostTest : public CrossPromotionTest, public ::testing::WithParamInterface<BadHost> {};

TEST_P(BadHostTest, ShowsNothingAndTriesAgainAfterThePause) {
    // Set before the downloader starts, because its first request goes out without further
    // prompting. The log capture is likewise in place before anything can fail.
    host.Set(GetParam().serve);
    LogCapture log;
    BeaconPluginInitializer& downloader = StartDownloader();
    ASSERT_TRUE(WaitFor([&] { return log.Contains("[promotion]", spdlog::level::err); }));
    EXPECT_TRUE(log.Contains(GetParam().error, spdlog::level::err));
    EXPECT_FALSE(downloader.downloadedSuccessfully);
    // A partly received archive must not stay behind, since a bundle on disk counts as downloaded.
    EXPECT_THAT(Folder(), ::testing::IsEmpty());
    BeaconPlugin& plugin = MakeMenu();
    menu->SetActive(true);
    // Well past the button's half second, so a hidden button here is not merely a late one.
    RunFor(1.0);
    EXPECT_FALSE(plugin.Shown());
    EXPECT_TRUE(log.Contains("Beacon Plugin Not Initialized", spdlog::level::err));
    if (!GetParam().retried) return;
    // With the second already run this makes 1.0 + 3.5 = 4.5 seconds since the failure, still
    // inside the pause of 5, so the count must not have moved. The wait below then crosses it.
    RunFor(kRecheck - 1.5);
    EXPECT_EQ(host.requests, 1);
    EXPECT_TRUE(WaitFor([&] { return host.requests == 2; }));
}

const BadHost kBadHosts[] = {
    {"not_found", Serve::NotFound, "HTTP status 404", true},
    {"dropped_connection", Serve::Drop, "org.stuntway.game.zip", true},
    {"slow_drip", Serve::Drip, "org.stuntway.game.zip", false},
    {"endless_body", Serve::Endless, "larger than 1048576 bytes", false},
};
// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadHostTest, ::testing::ValuesIn(kBadHosts),
                         [](const auto& info) { return std::string(info.param.label); });

// An archive that must be refused as a whole. An entry may carry a file mode as its third value,
// which is how the link is made.
struct HostileBundle {
    const char* label;
    std::vector<testing::ArchiveEntry> entries;
};

class HostileBundleTest : public CrossPromotionTest, public ::testing::WithParamInterface<HostileBundle> {};

TEST_P(HostileBundleTest, IsRefusedAndLeavesEveryFileAsItWas) {
    BeaconPluginInitializer& downloader = StartDownloader();
    ASSERT_TRUE(WaitFor([&] { return downloader.downloadedSuccessfully; }));
    // Taken once the good bundle is unpacked, so it covers the pictures, the archive and the file
    // outside the data folder.
    const std::string before = testing::TreeDigest(root.path());
    host.Set(Serve::Bundle, testing::MakeArchive(GetParam().entries));
    // Begun after the first download, so a refusal found in it belongs to the second bundle.
    LogCapture log;
    downloader.DeleteAndRedownload();
    ASSERT_TRUE(WaitFor([&] { return log.Contains("bundle refused", spdlog::level::err); }));
    // Despite the name DeleteAndRedownload, the old files have to survive a refused bundle:
    // nothing may be removed or replaced until the new one has passed.
    EXPECT_EQ(testing::TreeDigest(root.path()), before);
    EXPECT_THAT(Folder(), ElementsAre("com.maker.flyer.jpg", "org.maker.racer.png", "org.stuntway.game.zip"));
}

// Two rows put an entry with an acceptable name before the bad one, so a check made while
// unpacking would already have written something. The link points two levels up from the picture
// folder, at the fixture's own keep.txt, and the bomb unpacks to 8 MiB.
const HostileBundle kHostileBundles[] = {
    {"traversal", {{"org.maker.racer.png", "x"}, {"../outside/keep.txt", "overwritten"}}},
    {"absolute_path", {{"/tmp/org.maker.evil.png", "x"}}},
    {"link_out", {{"org.maker.link.png", "../../outside/keep.txt", S_IFLNK | 0777}}},
    {"bomb", {{"org.maker.bomb.png", std::string(std::size_t{8} << 20, '\0')}}},
    {"picture_that_does_not_decode", {{"org.maker.racer.png", Picture(2)}, {"org.maker.new.png", "\x89PNG not really"}}},
};
INSTANTIATE_TEST_SUITE_P(Table, HostileBundleTest, ::testing::ValuesIn(kHostileBundles),
                         [](const auto& info) { return std::string(info.param.label); });

// In turn, with two pictures: the one after the stored index, the last one wrapping to the first.
struct InTurnCase {
    const char* label;
    int stored;
    int shownWidth;
    int storedAfter;
};

class InTurnTest : public CrossPromotionTest, public ::testing::WithParamInterface<InTurnCase> {};

TEST_P(InTurnTest, ShowsThePictureAfterTheStoredOneAndStoresItsIndex) {
    fs::create_directories(data / "Beacon Plugin");
    // The archive's presence alone marks the bundle as downloaded, hence no requests at the end.
    // What is shown comes from the loose pictures, whose widths differ from those inside the
    // archive.
    testing::WriteFile(data / "Beacon Plugin" / "org.stuntway.game.zip", Text(GoodBundle()));
    // By name the flyer is index 0, 5 wide, and the racer index 1, 7 wide. A stored 0 moves on to
    // 1 and shows width 7; a stored 1 runs off the end, back to 0 and width 5.
    testing::WriteFile(data / "Beacon Plugin" / "com.maker.flyer.png", Picture(5));
    testing::WriteFile(data / "Beacon Plugin" / "org.maker.racer.png", Picture(7));
    StoredSettings::Main().SetInt("adImageLoadSequence", GetParam().stored);
    // Set after the downloader's activation but before the menu's, which is when a picture is
    // picked.
    StartDownloader().loadInSequence = true;
    BeaconPlugin& plugin = MakeMenu();
    menu->SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return plugin.Shown(); }));
    EXPECT_EQ(ShownWidth(plugin), GetParam().shownWidth);
    EXPECT_EQ(StoredSettings::Main().GetInt("adImageLoadSequence"), GetParam().storedAfter);
    EXPECT_EQ(host.requests, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InTurnTest,
                         ::testing::Values(InTurnCase{"FirstToSecond", 0, 7, 1}, InTurnCase{"LastWrapsToFirst", 1, 5, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CrossPromotionTest, APictureThatDoesNotDecodeLeavesTheButtonHidden) {
    fs::create_directories(data / "Beacon Plugin");
    testing::WriteFile(data / "Beacon Plugin" / "org.stuntway.game.zip", Text(GoodBundle()));
    // The name passes the filter, so the failure can only come from decoding the contents.
    testing::WriteFile(data / "Beacon Plugin" / "org.maker.broken.png", "\x89PNG not really");
    LogCapture log;
    StartDownloader();
    BeaconPlugin& plugin = MakeMenu();
    menu->SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return log.Contains("does not decode"); }));
    // Runs past the half-second delay, after which a decoded picture would have been shown.
    RunFor(1.0);
    EXPECT_FALSE(plugin.Shown());
}

// The schedule of re-downloads, on the local calendar.
struct Schedule {
    const char* label;
    // Without a value neither weeklyUpdate nor DailyCounter is stored, as before the very first
    // check.
    std::optional<int> weeklyUpdate;
    // Without a value only the day of the month is known, and the schedule has to work out which
    // month it belongs to.
    std::optional<CalendarDate> lastDownload;
    CalendarDate today;
    int downloads;
    int weeklyUpdateAfter;
};

class ScheduleTest : public CrossPromotionTest, public ::testing::WithParamInterface<Schedule> {};

TEST_P(ScheduleTest, DownloadsAgainAWeekAfterTheLastDownload) {
    const Schedule& s = GetParam();
    StoredSettings& settings = StoredSettings::Main();
    if (s.weeklyUpdate) {
        // The counter runs from 0 to 6, so starting at 6 shows the wrap: one download gives (6 +
        // 1) % 7 = 0, none leaves 6.
        settings.SetInt("DailyCounter", 6);
        settings.SetInt("weeklyUpdate", *s.weeklyUpdate);
    }
    // Stored as a whole number of days: ticks divided by the ticks in 86,400 seconds.
    if (s.lastDownload) settings.SetInt("LastBundleDownloadDay", static_cast<int>(TicksAt(*s.lastDownload) / (kTicksPerSecond * 86'400)));
    clock->Set(TicksAt(s.today, 10 * 3600));
    auto& schedule = Make("Schedule").AddComponent<UpdateManager>();
    int downloads = 0;
    schedule.redownload.AddPersistentListener([&downloads] { ++downloads; });
    schedule.CheckForDayUpdate();
    EXPECT_EQ(downloads, s.downloads);
    EXPECT_EQ(settings.GetInt("weeklyUpdate", -1), s.weeklyUpdateAfter);
    EXPECT_EQ(settings.GetInt("DailyCounter", -1), s.weeklyUpdate ? (6 + s.downloads) % 7 : 0);
}

// Seven days is the threshold, tried from both sides: 26 April to 3 May is seven days and
// downloads, to 2 May is six and does not. A download stores today's day of the month, so that row
// ends with 3, while the other keeps 26.
const Schedule kSchedules[] = {
    {"first_check_only_remembers", std::nullopt, std::nullopt, {2026, 3, 14}, 0, 14},
    {"stored_day_3_on_the_10th", 3, std::nullopt, {2026, 3, 10}, 1, 10},
    {"stored_day_3_on_the_9th", 3, std::nullopt, {2026, 3, 9}, 0, 3},
    {"stored_day_26_into_the_next_month", 26, {{2026, 4, 26}}, {2026, 5, 3}, 1, 3},
    {"stored_day_26_six_days_on", 26, {{2026, 4, 26}}, {2026, 5, 2}, 0, 26},
    {"month_end_then_a_week", 31, {{2026, 1, 31}}, {2026, 2, 7}, 1, 7},
    {"month_end_reset_in_a_31_day_month", 31, {{2026, 3, 31}}, {2026, 5, 31}, 1, 31},
    {"old_file_from_last_month", 27, std::nullopt, {2026, 4, 3}, 1, 3},
    {"clock_set_back_waits_a_week_from_today", 20, {{2026, 9, 20}}, {2026, 3, 14}, 0, 20},
    {"old_file_with_a_day_no_month_has_downloads_now", 40, std::nullopt, {2026, 3, 14}, 1, 14},
    {"old_file_february_end_reads_as_the_end_of_january", 28, std::nullopt, {2026, 2, 5}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, ScheduleTest, ::testing::ValuesIn(kSchedules),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PromotionPicturesTest, OnlyPackageIdentifiersWithAPictureExtensionCount) {
    struct Name {
        const char* name;
        bool picture;
        const char* promoted;
    };
    // The two functions are checked apart because PromotedIdentifier only cuts off a known
    // extension and does not judge the rest: "../org.maker.png" still yields "../org.maker". A
    // non-empty identifier therefore does not mean the name was accepted. Refused names include an
    // upper-case extension, a single part, an empty part and a part that starts with a digit.
    const Name names[] = {
        {"org.maker.racer.png", true, "org.maker.racer"},
        {"com.maker.flyer.jpg", true, "com.maker.flyer"},
        {"org.maker.racer.PNG", false, ""},
        {"org.maker.racer.jpeg", false, ""},
        {"racer.png", false, "racer"},
        {"../org.maker.png", false, "../org.maker"},
        {"org..maker.png", false, "org..maker"},
        {"org.9maker.png", false, "org.9maker"},
        {"readme.txt", false, ""},
    };
    for (const Name& n : names) {
        EXPECT_EQ(IsPromotionPictureName(n.name), n.picture) << n.name;
        EXPECT_EQ(PromotedIdentifier(n.name), n.promoted) << n.name;
    }
}

}  // namespace
}  // namespace stuntway::game

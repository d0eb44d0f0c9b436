/*
 * Installs zip archives built in memory into a folder inside a temporary tree and checks what ends
 * up on disk. The plain tests read the installed files back; the tests for refusals compare a
 * digest of the whole tree before and after, which also exposes writes beside the destination. Bad
 * archives sit in a table that pairs a builder with the expected error text and optional limits,
 * and one parameterised test runs them all. That test also requires an empty file list and a
 * warning in the log.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestArchives.h"
#include "TestFiles.h"
#include "platform/engine/Log.h"
#include "platform/system/ZipInstaller.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveEntry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::MakeArchive;
using ::testing::UnorderedElementsAre;

// Bytes that deflate cannot shrink, so size checks are reached before ratio checks.
std::string Noise(std::size_t size) {
    std::string text(size, '\0');
    // A fixed seed gives the same bytes on every run, so archive sizes do not vary.
    std::uint32_t state = 12345;
    for (auto& c : text) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of this kind of generator repeat after very
        // few steps.
        c = static_cast<char>(state >> 24);
    }
    return text;
}

// The game's layout: a data folder holding the pictures folder, plus a neighbour that no
// archive may reach.
class ZipInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(destination_);
        fs::create_directories(root_.path() / "outside");
        // The old picture shows whether an install disturbs existing files, and `keep.txt` gives
        // the digest something to notice outside the destination.
        testing::WriteFile(destination_ / "org.old.game.png", "old picture");
        testing::WriteFile(root_.path() / "outside" / "keep.txt", "keep");
    }

    ZipInstallResult Install(const std::vector<std::uint8_t>& archive, ZipLimits limits = {}) {
        return ZipInstaller(limits).InstallBytes(archive, destination_);
    }

    testing::TempDir root_;
    fs::path destination_ = root_.path() / "data" / "Beacon Plugin";
};

TEST_F(ZipInstallerTest, InstallsFilesAndFoldersBesideWhatIsThere) {
    auto archive = MakeArchive({{"org.one.game.png", "one"},
                                {"org.two.game.jpg", "two", std::nullopt, true},
                                {"extra/", ""},
                                {"extra/deep/notes.txt", "notes"}});
    auto result = Install(archive);
    ASSERT_TRUE(result.Ok()) << result.error;
    // Only files are reported: the entry `extra/` creates a folder but is not listed. The order is
    // left open.
    EXPECT_THAT(result.files,
                UnorderedElementsAre("org.one.game.png", "org.two.game.jpg", "extra/deep/notes.txt"));
    EXPECT_EQ(testing::ReadText(destination_ / "org.one.game.png"), "one");
    EXPECT_EQ(testing::ReadText(destination_ / "org.two.game.jpg"), "two");
    EXPECT_EQ(testing::ReadText(destination_ / "extra" / "deep" / "notes.txt"), "notes");
    EXPECT_EQ(testing::ReadText(destination_ / "org.old.game.png"), "old picture");
    // The staging folder is gone again.
    std::vector<std::string> besideDestination;
    // Looks at the parent folder because staging happens next to the destination, not inside it.
    for (const auto& entry : fs::directory_iterator(root_.path() / "data")) {
        besideDestination.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(besideDestination, ElementsAre("Beacon Plugin"));
}

TEST_F(ZipInstallerTest, ClearsStagingLeftByAKilledRun) {
    // The name follows the staging pattern: a dot, the destination's name, then `.staging-` and a
    // suffix. The next install into the same destination has to remove it, contents included.
    auto stale = root_.path() / "data" / ".Beacon Plugin.staging-AbC123";
    fs::create_directories(stale / "half");
    testing::WriteFile(stale / "half" / "written.png", "half");
    auto result = Install(MakeArchive({{"a.png", "a"}}));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(ZipInstallerTest, ReplacesFilesOfTheSameName) {
    auto result = Install(MakeArchive({{"org.old.game.png", "new picture"}}));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(testing::ReadText(destination_ / "org.old.game.png"), "new picture");
}

TEST_F(ZipInstallerTest, UnpacksAnArchiveLyingInsideTheDestination) {
    auto bundle = destination_ / "org.stuntway.game.zip";
    testing::WriteFile(bundle, MakeArchive({{"org.one.game.png", "one"}}));
    // The trailing slash gives a path whose `filename()` is empty, yet the files must land in the
    // same folder. The archive itself has to survive the install.
    auto result = ZipInstaller().InstallFile(bundle, destination_.string() + "/");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(testing::ReadText(destination_ / "org.one.game.png"), "one");
    EXPECT_TRUE(fs::exists(bundle));
}

TEST_F(ZipInstallerTest, CreatesAMissingDestination) {
    // Removes only the destination made by `SetUp`; its parent folder still exists.
    fs::remove_all(destination_);
    auto result = Install(MakeArchive({{"a.png", "a"}}));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(testing::ReadText(destination_ / "a.png"), "a");
}

TEST_F(ZipInstallerTest, AnythingInTheWayStopsTheInstallBeforeItStarts) {
    // A folder occupies the name of the second file. As `a.png` comes first and has no obstacle,
    // an unchanged digest shows that conflicts are found before anything is put in place.
    fs::create_directories(destination_ / "b.png");
    std::string before = testing::TreeDigest(root_.path());
    auto result = Install(MakeArchive({{"a.png", "a"}, {"b.png", "b"}}));
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, HasSubstr("in the way"));
    EXPECT_EQ(testing::TreeDigest(root_.path()), before);
}

TEST_F(ZipInstallerTest, RefusesADestinationThatIsALink) {
    fs::remove_all(destination_);
    // Following the link would put `a.png` into the neighbouring folder, which the digest covers.
    fs::create_directory_symlink(root_.path() / "outside", destination_);
    std::string before = testing::TreeDigest(root_.path());
    auto result = Install(MakeArchive({{"a.png", "a"}}));
    EXPECT_THAT(result.error, HasSubstr("not a folder"));
    EXPECT_EQ(testing::TreeDigest(root_.path()), before);
}

// `make` is a function so that each archive is built when its test runs rather than during static
// initialisation. `expected` need only be part of the error, and rows without limits use the
// defaults.
struct HostileArchive {
    const char* label;
    std::function<std::vector<std::uint8_t>()> make;
    const char* expected;
    ZipLimits limits = {};
};

std::vector<std::uint8_t> Truncated() {
    auto archive = MakeArchive({{"a.png", Noise(2000)}});
    // The record that ends a zip takes 22 bytes without a comment, so cutting 30 removes it
    // entirely and the archive has no directory to start from.
    archive.resize(archive.size() - 30);
    return archive;
}

std::vector<std::uint8_t> BadChecksum() {
    auto archive = MakeArchive({{"a.png", "a picture that is stored", std::nullopt, true}});
    // Offset 3 is the "i" of "picture", and flipping 0x20 turns it into "I". The length stays
    // right, so only the checksum can reveal the change.
    archive[testing::DataOffset(archive, "a.png") + 3] ^= 0x20;
    return archive;
}

std::vector<std::uint8_t> Duplicate() {
    auto archive = MakeArchive({{"a.png", "first"}, {"b.png", "second"}});
    // Both entries start with different names, and the second then takes the first one's name,
    // giving two entries called `a.png`.
    testing::RenameEntry(archive, "b.png", "a.png");
    return archive;
}

std::vector<std::uint8_t> StatesTooLittle() {
    auto archive = MakeArchive({{"a.png", Noise(200000)}});
    // The entry claims 100 bytes but unpacks to 200000, so trusting the stated size would let it
    // past a size limit.
    testing::SetStatedSize(archive, "a.png", 100);
    return archive;
}

std::vector<std::uint8_t> StatesTooMuch() {
    auto archive = MakeArchive({{"a.png", Noise(1000)}});
    // The opposite case: 5000 bytes are stated and only 1000 exist.
    testing::SetStatedSize(archive, "a.png", 5000);
    return archive;
}

std::vector<std::uint8_t> ManyEntries(int count) {
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({"p" + std::to_string(i) + ".png", "x"});
    return MakeArchive(entries);
}

// The label doubles as the test's name, so it must be unique and use only letters, digits and
// underscores.
const HostileArchive kHostile[] = {
    {"parent",
     [] {
         return MakeArchive({{"../evil.txt", "x"}});
     },
     "relative path component"},
    {"deep_parent",
     [] {
         // From the destination this climbs out of `a`, then to `data`, then to the root, and ends
         // in `outside`, where the digest would see the file.
         return MakeArchive({{"a/../../../outside/evil.txt", "x"}});
     },
     "relative path component"},
    {"absolute",
     [] {
         // This target lies outside the temporary tree, which is why the test checks for it
         // separately.
         return MakeArchive({{"/tmp/stuntway-evil.txt", "x"}});
     },
     "absolute path"},
    {"back_slash",
     [] {
         return MakeArchive({{"..\\..\\outside\\evil.txt", "x"}});
     },
     "back-slash"},
    {"drive",
     [] {
         return MakeArchive({{"C:/evil.txt", "x"}});
     },
     "colon"},
    {"control_character",
     [] {
         // The expected text also fixes how the name is reported: the newline appears as `\x0a`,
         // so it cannot break the log line.
         return MakeArchive({{"bad\nname.png", "x"}});
     },
     "'bad\\x0aname.png': control character"},
    {"empty_component",
     [] {
         return MakeArchive({{"a//b.png", "x"}});
     },
     "empty path component"},
    {"link_and_write_through",
     [] {
         // The link leads two levels up to `outside`, and the second entry would then be written
         // through it.
         return MakeArchive(
             {{"link", "../../outside", S_IFLNK | 0777}, {"link/evil.txt", "written through the link"}});
     },
     "symbolic link"},
    {"absolute_link",
     [] {
         return MakeArchive({{"pic.png", "/etc/passwd", S_IFLNK | 0777}});
     },
     "symbolic link"},
    {"special_file",
     [] {
         return MakeArchive({{"pipe", "", S_IFIFO | 0644}});
     },
     "special file"},
    {"duplicate", Duplicate, "already exists"},
    {"duplicate_by_case",
     [] {
         // Refused on every file system, since the two names would collide wherever case is
         // ignored.
         return MakeArchive({{"Pic.png", "1"}, {"pic.png", "2"}});
     },
     "duplicate entry"},
    {"file_and_folder",
     [] {
         return MakeArchive({{"pics", "x"}, {"pics/a.png", "y"}});
     },
     "both a file and a folder"},
    {"too_many_entries", [] { return ManyEntries(5); }, "more than 4", {.maxEntries = 4}},
    {"bomb",
     [] {
         // 8 MiB of zeros deflates to a few kilobytes, so the density check applies even under the
         // default limits.
         return MakeArchive({{"bomb.png", std::string(8u << 20, '\0')}});
     },
     "compressed too densely"},
    {"entry_too_large",
     [] {
         return MakeArchive({{"a.png", Noise(200)}});
     },
     "too large",
     {.maxEntryBytes = 100}},
    {"total_too_large",
     [] {
         // Each entry fits the limit of 1000 alone, but the first two already add up to 1200, so
         // the sum must be tracked across entries.
         return MakeArchive({{"a.png", Noise(600)}, {"b.png", Noise(600)}, {"c.png", Noise(600)}});
     },
     "unpacks too large",
     {.maxTotalBytes = 1000}},
    {"states_too_little", StatesTooLittle, "larger than it states"},
    {"states_too_much", StatesTooMuch, "inconsistent"},
    {"truncated", Truncated, "not a readable zip archive"},
    {"bad_checksum", BadChecksum, "CRC"},
    {"garbage", [] { return std::vector<std::uint8_t>(500, 0x50); }, "not a readable zip archive"},
    {"empty", [] { return std::vector<std::uint8_t>(); }, "not a readable zip archive"},
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const HostileArchive& hostile, std::ostream* out) {
    *out << hostile.label;
}

// Adds only the parameter interface, because the base fixture already derives from `Test` and
// `TestWithParam` would bring in a second one.
class HostileArchiveTest : public ZipInstallerTest, public ::testing::WithParamInterface<HostileArchive> {};

TEST_P(HostileArchiveTest, IsRefusedAndChangesNothing) {
    const HostileArchive& hostile = GetParam();
    auto archive = hostile.make();
    // Taken after `SetUp` and before the install, so any leftover staging folder or partly written
    // file would change it.
    std::string before = testing::TreeDigest(root_.path());
    LogCapture log;
    auto result = Install(archive, hostile.limits);
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, HasSubstr(hostile.expected));
    EXPECT_TRUE(result.files.empty());
    EXPECT_TRUE(log.Contains("[zip]", spdlog::level::warn));
    EXPECT_EQ(testing::TreeDigest(root_.path()), before);
    EXPECT_FALSE(fs::exists("/tmp/stuntway-evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileArchiveTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace stuntway

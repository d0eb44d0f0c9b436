/*
 * Tests LocalFiles against a real temporary folder: atomic writes, size-limited reads, sorted
 * listings, and creating and deleting folders. ListFiles doubles as a probe in the write tests,
 * since a leftover temporary file would show up as an extra name. Helpers from TestFiles.h set up
 * or read content without going through the class under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/engine/Log.h"
#include "platform/system/LocalFiles.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The span borrows the text, so the text must outlive it; the callers use it within a single call.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// GoogleTest builds a new fixture for each test, so no test sees files left by another.
class LocalFilesTest : public ::testing::Test {
protected:
    testing::TempDir folder_;
    LocalFiles files_;
};

TEST_F(LocalFilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    auto path = folder_.path() / "settings.json";
    ASSERT_TRUE(files_.WriteAtomically(path, Bytes("first")));
    ASSERT_TRUE(files_.WriteAtomically(path, Bytes("second")));
    auto read = files_.Read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), "second");
    EXPECT_THAT(files_.ListFiles(folder_.path()), ElementsAre("settings.json"));
}

TEST_F(LocalFilesTest, AFailedWriteKeepsTheOldContent) {
    auto path = folder_.path() / "settings.json";
    ASSERT_TRUE(files_.WriteAtomically(path, Bytes("kept")));
    // A folder in the way of the rename: the write fails after its temporary file is written.
    auto blocked = folder_.path() / "blocked";
    // The subfolder keeps the obstacle from being empty, so a plain remove could not clear it away
    // either.
    fs::create_directories(blocked / "inside");
    LogCapture log;
    EXPECT_FALSE(files_.WriteAtomically(blocked, Bytes("lost")));
    EXPECT_TRUE(log.Contains("[files]", spdlog::level::err));
    EXPECT_EQ(testing::ReadText(path), "kept");
    // The blocked folder is not listed because it is no regular file; a single name therefore
    // shows that the failed write removed its temporary.
    EXPECT_THAT(files_.ListFiles(folder_.path()), ElementsAre("settings.json"));
    // The parent folder does not exist, and the write must fail instead of creating it.
    EXPECT_FALSE(files_.WriteAtomically(folder_.path() / "missing" / "x", Bytes("x")));
}

TEST_F(LocalFilesTest, ReadRefusesMissingAndOversizedFiles) {
    testing::WriteFile(folder_.path() / "big", std::string(100, 'x'));
    EXPECT_FALSE(files_.Read(folder_.path() / "missing"));
    // The limit is inclusive: the 100-byte file is refused at 99 and read at 100.
    EXPECT_FALSE(files_.Read(folder_.path() / "big", 99));
    EXPECT_EQ(files_.Read(folder_.path() / "big", 100)->size(), 100u);
    // A folder exists at this path but cannot be read as a file.
    EXPECT_FALSE(files_.Read(folder_.path()));
}

TEST_F(LocalFilesTest, ListsOnlyRegularFilesDirectlyInTheFolderSorted) {
    testing::WriteFile(folder_.path() / "b.png", "b");
    testing::WriteFile(folder_.path() / "a.jpg", "a");
    fs::create_directory(folder_.path() / "sub");
    testing::WriteFile(folder_.path() / "sub" / "c.png", "c");
    // The link points at a regular file, so a listing that followed links would include it.
    fs::create_symlink(folder_.path() / "a.jpg", folder_.path() / "link.png");
    EXPECT_THAT(files_.ListFiles(folder_.path()), ElementsAre("a.jpg", "b.png"));
    EXPECT_TRUE(files_.ListFiles(folder_.path() / "missing").empty());
}

TEST_F(LocalFilesTest, CreatesAndDeletesFoldersWithTheirContent) {
    auto nested = folder_.path() / "Beacon Plugin" / "deep";
    ASSERT_TRUE(files_.CreateFolder(nested));
    EXPECT_TRUE(files_.Exists(nested));
    testing::WriteFile(nested / "x.png", "x");
    ASSERT_TRUE(files_.DeleteFolder(folder_.path() / "Beacon Plugin"));
    EXPECT_FALSE(files_.Exists(folder_.path() / "Beacon Plugin"));
    // Deleting a folder that is not there succeeds, since the wanted state already holds.
    EXPECT_TRUE(files_.DeleteFolder(folder_.path() / "never-was"));
    testing::WriteFile(folder_.path() / "f", "f");
    // A regular file already has this name, so no folder can be made there.
    EXPECT_FALSE(files_.CreateFolder(folder_.path() / "f"));
    ASSERT_TRUE(files_.DeleteFile(folder_.path() / "f"));
    EXPECT_FALSE(files_.Exists(folder_.path() / "f"));
}

}  // namespace
}  // namespace stuntway

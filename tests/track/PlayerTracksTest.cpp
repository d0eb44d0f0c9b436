/*
 * Checks the store of a player's own tracks: what is saved comes back the same, and bad names,
 * files and links are refused. A PlayerTracks is built on a data folder and keeps its tracks as
 * NAME.json in a "tracks" folder below it. Its calls report through a result with an ok flag and a
 * message, which the tests read for the reason. Temporary folders stand for the player's data, for
 * places outside it and for a second player, so nothing carries over between tests.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "track/LevelFileWriter.h"
#include "track/PlayerTracks.h"
#include "track/TrackDocument.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the text byte for byte. The unnamed stream closes at the end of the statement,
// so the file is complete when the caller goes on.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ValidTrackText() {
    return WriteLevelFile(NewTrack("Shared"));
}

TEST(PlayerTracks, SavesLoadsListsAndExportsTheSameTrack) {
    testing::TempDir data;
    PlayerTracks tracks(data.path());
    TrackDocument doc(NewTrack("Round trip"));
    // The extra curve and the ice look make the level differ from a fresh NewTrack, so a store
    // that dropped either would fail the comparison below.
    ASSERT_TRUE(doc.Insert(1, SegmentKind::Curve));
    ASSERT_TRUE(doc.SetLook({.palette = Palette::Ice}));
    ASSERT_TRUE(tracks.Save("round_trip", doc.Level()).ok);
    ASSERT_TRUE(tracks.Save("another", NewTrack("Another")).ok);
    // The list is sorted by name, not by time of saving: "another" was saved second and comes
    // first. Names are given without the .json ending.
    EXPECT_EQ(tracks.List(), (std::vector<std::string>{"another", "round_trip"}));
    EXPECT_TRUE(fs::is_regular_file(data.path() / "tracks" / "round_trip.json"));

    const TrackFileResult loaded = tracks.Load("round_trip");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(*loaded.level, doc.Level());

    testing::TempDir elsewhere;
    const fs::path shared = elsewhere.path() / "round_trip.json";
    const TrackFileResult exported = tracks.Export("round_trip", shared);
    ASSERT_TRUE(exported.ok);
    EXPECT_EQ(exported.message, "exported round_trip to " + shared.string());
    testing::TempDir otherPlayer;
    PlayerTracks theirs(otherPlayer.path());
    const TrackFileResult imported = theirs.Import(shared);
    ASSERT_TRUE(imported.ok) << imported.message;
    // The name comes from the file, round_trip.json, and not from the title inside it, "Round
    // trip".
    EXPECT_EQ(imported.name, "round_trip");
    EXPECT_EQ(*theirs.Load("round_trip").level, doc.Level());
    // A second import of the same file takes a free name beside the first.
    const TrackFileResult again = theirs.Import(shared);
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(again.name, "round_trip-2");
}

// One bad import. The file's name matters as much as its text, because Import takes the track's
// name from it.
struct HostileFile {
    const char* what;
    std::string fileName;
    std::string text;
    const char* expected;  ///< part of the message the player reads
};

TEST(PlayerTracks, HostileImportsAreRefusedWithAClearMessageAndWriteNothing) {
    const std::string valid = ValidTrackText();
    const std::vector<HostileFile> cases = {
        {"too big", "big.json", std::string(300 * 1024, ' ') + valid, "bytes"},
        {"not JSON", "broken.json", "{\"name\": ", "not valid JSON"},
        {"unknown member", "extra.json", valid.substr(0, valid.rfind('}')) + ", \"script\": 1}", "unknown member \"script\""},
        {"value out of range", "range.json", R"({"time": 60, "reward": 0, "segments": [{"kind": "straight", "length": 9999}, {"kind": "finish"}]})", "outside 2..400"},
        {"wrong type", "type.json", R"({"time": "soon", "reward": 0, "segments": [{"kind": "finish"}]})", "\"time\" must be a number"},
        {"unknown kind", "kind.json", R"({"time": 60, "reward": 0, "segments": [{"kind": "teleport"}, {"kind": "finish"}]})", "unknown kind"},
        {"too many segments", "many.json", [] {
             std::string text = R"({"time": 60, "reward": 0, "segments": [)";
             for (int i = 0; i < 300; ++i) text += R"({"kind": "straight", "length": 10},)";
             return text + R"({"kind": "finish"}]})";
         }(), "more than the 256"},
        {"control characters in the name", "name.json", R"({"name": "a\u0007b", "time": 60, "reward": 0, "segments": [{"kind": "finish"}]})", "printable"},
        {"name too long", "long.json", R"({"name": ")" + std::string(200, 'n') + R"(", "time": 60, "reward": 0, "segments": [{"kind": "finish"}]})", "printable"},
        {"unsafe file name", "..json", valid, "NAME.json"},
        {"file name with a space", "my track.json", valid, "NAME.json"},
        {"not a .json file", "track.txt", valid, "NAME.json"},
    };
    for (const HostileFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh folders for each case, so a file written by one cannot be blamed on the next.
        testing::TempDir outside;
        testing::TempDir data;
        const fs::path file = outside.path() / c.fileName;
        WriteFile(file, c.text);
        PlayerTracks tracks(data.path());
        const TrackFileResult result = tracks.Import(file);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.expected), std::string::npos) << result.message;
        EXPECT_TRUE(tracks.List().empty());
        // Not even the folder may appear: the file has to be checked before anything is created.
        EXPECT_FALSE(fs::exists(tracks.Folder()));
    }
}

TEST(PlayerTracks, NothingIsReadOrWrittenOutsideTheTracksFolder) {
    testing::TempDir data;
    testing::TempDir outside;
    PlayerTracks tracks(data.path());
    // Save and Load must both check the name, as either could otherwise reach another path. The
    // first name would climb out of the folder and the second would go down into a subfolder; a
    // leading dash or dot is refused as well.
    for (const char* name : {"../escape", "a/b", "", "-rf", ".hidden", std::string(41, 'a').c_str()}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(tracks.Save(name, NewTrack("x")).ok);
        EXPECT_FALSE(tracks.Load(name).ok);
    }
    // This is where "../escape" would have landed, one level above the tracks folder.
    EXPECT_FALSE(fs::exists(data.path() / "escape.json"));
    // A link in the folder to a file elsewhere is not a track.
    ASSERT_TRUE(tracks.Save("real", NewTrack("Real")).ok);
    // The target is a valid track, so being reached through a link is the one thing that can
    // refuse it.
    WriteFile(outside.path() / "secret.json", ValidTrackText());
    // The link can be made because saving "real" has already created the folder.
    fs::create_symlink(outside.path() / "secret.json", tracks.Folder() / "linked.json");
    EXPECT_EQ(tracks.List(), std::vector<std::string>{"real"});
    const TrackFileResult linked = tracks.Load("linked");
    EXPECT_FALSE(linked.ok);
    EXPECT_NE(linked.message.find("link"), std::string::npos) << linked.message;
}

TEST(PlayerTracks, SafeNamesComeFromTitles) {
    // A run of other characters becomes a single underscore, and none is left at the ends: the
    // space turns into "_" and the "!" disappears.
    EXPECT_EQ(TrackNameFrom("Harbour Loop!"), "Harbour_Loop");
    EXPECT_EQ(TrackNameFrom("../../etc/passwd"), "etc_passwd");
    // Nothing usable is left of this title, so a fixed name stands in for an empty one.
    EXPECT_EQ(TrackNameFrom("???"), "track");
    EXPECT_EQ(TrackNameFrom(std::string(100, 'x')).size(), kMaxTrackNameLength);
    // The title starts with a dash, which the store refuses in a name, so the result has to lose
    // it.
    EXPECT_TRUE(IsSafeTrackName(TrackNameFrom("-- weird -- name --")));
}

}  // namespace
}  // namespace stuntway::game

/*
 * Checks which web addresses are accepted and what happens when one is opened. The same list of
 * bad addresses goes first to the address check alone and then to the opener that starts a
 * process, so both must refuse it. For the process tests, a shell script in a temporary folder
 * plays the opener and leaves its arguments and a run marker in two files. The tests wait for the
 * started openers before they read those files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"
#include "platform/engine/Log.h"
#include "platform/system/ProcessUrlOpener.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/WebAddress.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Covers other schemes, leading dashes that a command could read as options, white space, shell
// characters, malformed hosts and ports, and bad or control-character escapes. An entry added here
// is tested against both the check and the process opener.
constexpr const char* kHostile[] = {
    "",
    "https://",
    "https:///path",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "data:text/html,hi",
    "ftp://example.org/",
    "market://details?id=org.other.game",
    "-https://example.org/",
    "--help",
    " https://example.org/",
    "https://example.org/ --new-window",
    "https://example.org/\nhttps://evil.example/",
    "https://example.org/\r",
    "https://example.org/\t",
    "https://example.org/;rm -rf ~",
    "https://example.org/$(touch /tmp/pwned)",
    "https://example.org/`id`",
    "https://example.org/|id",
    "https://example.org/'quoted'",
    "https://example.org/\"quoted\"",
    "https://example.org/<script>",
    "https://example.org/back\\slash",
    "https://good.example@evil.example/",
    "https://-flag.example/",
    "https://example.org:99999999/",
    "https://example.org:/",
    "https://exa_mple.org/",
    "https://example.org/%0aX-Injected:1",
    "https://example.org/%00",
    "https://example.org/%zz",
    "https://example.org/%4",
    "https://example.org/\xc3\xa9",
};

// Shows what must stay allowed: either web scheme in any case, a port, a query, a fragment and a
// harmless escape such as %20. The first entry also serves as the ordinary address in the opener
// tests.
constexpr const char* kGood[] = {
    "https://play.google.com/store/apps/details?id=org.other.game",
    "http://example.org",
    "HTTPS://Example.org/Privacy#top",
    "https://example.org:8443/a/b?x=1&y=2+3,4~5_6-7.8%20",
};

TEST(WebAddressTest, RefusesHostileAddresses) {
    for (const char* url : kHostile) EXPECT_FALSE(WebAddressProblem(url).empty()) << url;
}

TEST(WebAddressTest, AcceptsPlainWebAddresses) {
    for (const char* url : kGood) EXPECT_EQ(WebAddressProblem(url), "") << url;
}

TEST(WebAddressTest, RefusesOverlongAddresses) {
    // 20 characters plus 3000 letters give 3020, with nothing but the length to object to.
    EXPECT_FALSE(WebAddressProblem("https://example.org/" + std::string(3000, 'a')).empty());
}

TEST(RecordingUrlOpenerTest, RecordsCheckedAddressesOnly) {
    RecordingUrlOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_TRUE(log.Contains("[url] refused", spdlog::level::warn));
    EXPECT_TRUE(opener.Open(kGood[0]));
    // The refused address must leave no trace in the list, so only the second call shows up.
    EXPECT_THAT(opener.Opened(), ElementsAre(kGood[0]));
}

// A stand-in opener on PATH that writes each argument it receives on a line of its own.
class ProcessUrlOpenerTest : public ::testing::Test {
protected:
    ProcessUrlOpenerTest() {
        fs::create_directory(bin_);
        // The script appends, so repeated runs would add lines. It writes "run" even when it gets
        // no arguments, which keeps the number of starts apart from what was passed.
        testing::WriteFile(bin_ / "fake-open",
                           "#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                               log_.string() +
                               "'\n"
                               "echo run >> '" +
                               runs_.string() + "'\n");
        // The file needs its execute bit, or a search of PATH could not start it.
        fs::permissions(bin_ / "fake-open", fs::perms::owner_all);
    }

    UrlOpenerSettings Settings() {
        // The missing first folder makes the search go on to a later entry. The lambda copies the
        // string because it outlives this call.
        std::string path = "/nonexistent:" + bin_.string() + ":/usr/bin:/bin";
        return {.command = "fake-open",
                .environment = [path](const char* name) -> std::optional<std::string> {
                    if (std::string_view(name) == "PATH") return path;
                    return std::nullopt;
                }};
    }

    std::vector<std::string> Lines(const fs::path& file) {
        std::vector<std::string> lines;
        // A file that was never written counts as no lines. Text after the last newline is
        // dropped.
        std::string text = fs::exists(file) ? testing::ReadText(file) : "";
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    // Must stay the first member, since the paths below are initialised from it.
    testing::TempDir folder_;
    fs::path bin_ = folder_.path() / "bin";
    fs::path log_ = folder_.path() / "argv.txt";
    fs::path runs_ = folder_.path() / "runs.txt";
};

TEST_F(ProcessUrlOpenerTest, RunsTheOpenerWithTheAddressAsItsOneArgument) {
    ProcessUrlOpener opener(Settings());
    // A shell would split this at the ampersand, so one identical line in the log shows that the
    // address was passed as a single argument.
    const std::string url = "https://example.org/details?id=org.other.game&from=a+b";
    EXPECT_TRUE(opener.Open(url));
    opener.WaitForOpeners();
    EXPECT_THAT(Lines(runs_), ElementsAre("run"));
    EXPECT_THAT(Lines(log_), ElementsAre(url));
}

TEST_F(ProcessUrlOpenerTest, HostileAddressesStartNothing) {
    ProcessUrlOpener opener(Settings());
    for (const char* url : kHostile) EXPECT_FALSE(opener.Open(url)) << url;
    opener.WaitForOpeners();
    // Waiting first gives a wrongly started script time to leave its marker. The second path is
    // what the `touch` address would create if a shell expanded it.
    EXPECT_FALSE(fs::exists(runs_));
    EXPECT_FALSE(fs::exists("/tmp/pwned"));
}

TEST_F(ProcessUrlOpenerTest, AMissingOpenerIsReportedNotRun) {
    auto settings = Settings();
    settings.command = "no-such-opener";
    ProcessUrlOpener opener(settings);
    LogCapture log;
    EXPECT_FALSE(opener.Open(kGood[0]));
    EXPECT_TRUE(log.Contains("not found", spdlog::level::warn));
}

TEST_F(ProcessUrlOpenerTest, TheCurrentFolderIsNotSearched) {
    auto settings = Settings();
    // A lone colon holds two empty PATH entries, which by convention mean the current folder. The
    // script lies in that folder, so a search there would find it.
    settings.environment = [](const char*) -> std::optional<std::string> { return ":"; };
    auto previous = fs::current_path();
    fs::current_path(bin_);
    ProcessUrlOpener opener(settings);
    EXPECT_FALSE(opener.Open(kGood[0]));
    // The working folder belongs to the whole process, so it is restored before later tests run
    // and before the temporary folder goes away.
    fs::current_path(previous);
}

}  // namespace
}  // namespace stuntway

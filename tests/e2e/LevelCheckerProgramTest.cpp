// The level checker tells the truth about broken content: a level file that does not read is
// reported as such and not played, a broken car list fails the check naming the car, and --json
// prints nothing but JSON lines.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ContentCopy.h"
#include "support/RunProgram.h"

namespace stuntway {
namespace {

struct BrokenContent {
    const char* name;
    const char* file;     // under the content folder
    const char* text;     // what it is overwritten with, or
    const char* from;     // a piece of its text replaced by `text`
    const char* level;    // the level checked
    std::vector<std::string> fragments;  // in the report, text and JSON alike
};

class LevelCheckerTest : public ::testing::TestWithParam<BrokenContent> {
protected:
    testing::ProgramResult Check(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"STUNTWAY_CONTENT_DIR=" + content_.Path("").string(), STUNTWAY_LEVELS_PROGRAM,
                                      "--level", GetParam().level};
        args.insert(args.end(), extra.begin(), extra.end());
        return testing::RunProgram("/usr/bin/env", args);
    }
    void SetUp() override {
        std::string text = GetParam().text;
        if (GetParam().from) {
            std::ifstream in(content_.Path(GetParam().file));
            std::stringstream shipped;
            shipped << in.rdbuf();
            std::string whole = shipped.str();
            const auto at = whole.find(GetParam().from);
            ASSERT_NE(at, std::string::npos) << GetParam().from;
            text = whole.replace(at, std::string_view(GetParam().from).size(), text);
        }
        content_.Write(GetParam().file, text);
    }

    testing::ContentCopy content_;
};

TEST_P(LevelCheckerTest, BrokenContentFailsTheCheckAndIsNamedInTextAndInJsonLines) {
    const auto text = Check({});
    EXPECT_EQ(text.exitCode, 1) << text.output;
    for (const std::string& fragment : GetParam().fragments) {
        EXPECT_NE(text.output.find(fragment), std::string::npos) << fragment << "\n" << text.output;
    }
    EXPECT_NE(text.output.find("0 passed, 1 failed"), std::string::npos) << text.output;
    EXPECT_EQ(text.output.find("time over"), std::string::npos) << "a level that is not played has no time\n"
                                                                 << text.output;

    const auto json = Check({"--json"});
    EXPECT_EQ(json.exitCode, 1) << json.output;
    std::istringstream lines(json.output);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(object.is_discarded()) << "not a JSON line: " << line << "\n" << json.output;
        objects.push_back(object);
    }
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.back(), (nlohmann::json{{"passed", 0}, {"failed", 1}}));
    for (const std::string& fragment : GetParam().fragments) {
        EXPECT_NE(json.output.find(fragment), std::string::npos) << fragment << "\n" << json.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, LevelCheckerTest,
    ::testing::Values(
        BrokenContent{"LevelNotJson", "levels/present/01.json", "{", nullptr, "present:1", {"present/01.json"}},
        BrokenContent{"CarsNotJson", "cars.json", "[", nullptr, "present:0", {"cars.json: not a JSON object"}},
        BrokenContent{"CarWithAnUnknownBody", "cars.json", R"("body": "zeppelin")", R"("body": "pickup")",
                      "present:0", {"cars.json: car 0 (Rust Bucket): ", "zeppelin"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway

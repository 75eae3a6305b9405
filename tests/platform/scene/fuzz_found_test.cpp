// Inputs the scene fuzzer (tests/fuzz) found to crash the loader; each must give problems only.
#include "platform/core/core.h"
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FoundInput {
    std::string text;
    std::string problem;  // the one line it gives
};

class SceneFuzzFound : public ::testing::TestWithParam<FoundInput> {};

TEST_P(SceneFuzzFound, GivesOneProblemLine) {
    std::vector<std::string> problems;
    auto file = krimble::SceneFile::FromText("t.json", GetParam().text, problems);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{GetParam().problem});
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SceneFuzzFound,
    ::testing::Values(
        // A number too large for a double is nlohmann's out_of_range, not a parse_error.
        FoundInput{"11E111111-", "t.json: /: : not valid JSON ([json.exception.out_of_range.406] number overflow "
                                 "parsing '11E111111')"},
        FoundInput{R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                   "t.json: /: : not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"}));

}  // namespace

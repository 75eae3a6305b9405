// Inputs the replay fuzzer (tests/fuzz) found: the reader must refuse them with the line.
#include "platform/runner/replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A coordinate no float holds used to be read as infinity (an undefined conversion), and the
// replay it gave could not be written back.
TEST(ReplayFuzzFound, NumbersNoFloatHoldsAreRefused) {
    const std::string header = "{\"replay\": 1, \"seed\": 7, \"scene\": \"office\", \"fps\": 60}\n";
    for (const char* position : {"[541.5, 9.5e103]", "[-1e39, 0]"}) {
        krimble::Replay replay;
        std::string error;
        const std::string text = header + R"({"frame": 2, "event": {"kind": "POINTER_UP", "position": )" +
                                 position + "}}\n";
        EXPECT_FALSE(krimble::ParseReplay(text, replay, error)) << position;
        EXPECT_EQ(error.rfind("line 2: event: position: ", 0), 0u) << error;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    }
    krimble::Replay replay;
    std::string error;
    EXPECT_TRUE(krimble::ParseReplay(header + R"({"frame": 2, "event": {"kind": "SCROLL", "scroll": 3.4e38}})" "\n",
                                     replay, error)) << error;
}

}  // namespace

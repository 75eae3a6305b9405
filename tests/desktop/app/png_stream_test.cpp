// The screenshot's PNG written a row at a time: what is read back is what was written, and a
// file that cannot be finished whole is not left behind.

#include "png_stream.h"

#include "platform/core/log.h"
#include "platform/render/texture_2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

class PngStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("krimble_png_stream_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// Every byte differs from its neighbours and from the row above, so that each of the five
// filters wins somewhere and a wrong prediction shows.
std::vector<std::uint8_t> Picture(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Smooth stretches (which the predicting filters take) between noisy ones.
        px[i] = (i / 256) % 2 ? static_cast<std::uint8_t>(seed >> 16) : static_cast<std::uint8_t>(i * 3 + i / 97);
    }
    return px;
}

TEST_F(PngStreamTest, WhatIsReadBackIsWhatWasWrittenRowByRow) {
    // Wide enough that the compressed rows fill several chunks, with an odd width.
    for (const auto& [w, h] : {std::pair{37, 5}, std::pair{301, 211}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::vector<std::uint8_t> px = Picture(w, h);
        PngStream png;
        ASSERT_TRUE(png.Open(File("rows.png"), w, h)) << png.error();
        for (int y = 0; y < h; ++y) ASSERT_TRUE(png.Row(&px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4]));
        ASSERT_TRUE(png.Finish()) << png.error();
        EXPECT_TRUE(png.error().empty());
        const std::unique_ptr<Texture2D> back = Texture2D::Load(File("rows.png"));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width(), w);
        ASSERT_EQ(back->height(), h);
        // The file's first row is the top; a Texture2D keeps the bottom row first.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
                ASSERT_EQ(back->GetPixel32(x, h - 1 - y), (Color32{p[0], p[1], p[2], p[3]})) << "at " << x << ", " << y;
            }
    }
}

TEST_F(PngStreamTest, AFileThatCannotBeFinishedWholeIsNotLeftBehind) {
    const std::vector<std::uint8_t> px = Picture(8, 4);
    {
        PngStream png;
        EXPECT_FALSE(png.Open(File("empty.png"), 0, 4));
        EXPECT_NE(png.error().find("size"), std::string::npos) << png.error();
        EXPECT_FALSE(png.Row(px.data())) << "nothing is open";
        EXPECT_FALSE(png.Finish());
    }
    {
        PngStream png;
        EXPECT_FALSE(png.Open(File("no/such/folder/x.png"), 8, 4));
        EXPECT_FALSE(png.error().empty());
    }
    {
        PngStream png;
        ASSERT_TRUE(png.Open(File("short.png"), 8, 4));
        for (int y = 0; y < 3; ++y) ASSERT_TRUE(png.Row(px.data()));
        EXPECT_FALSE(png.Finish()) << "a row is missing";
        EXPECT_NE(png.error().find("3 of the image's 4 rows"), std::string::npos) << png.error();
    }
    {
        PngStream png;
        ASSERT_TRUE(png.Open(File("long.png"), 8, 4));
        for (int y = 0; y < 4; ++y) ASSERT_TRUE(png.Row(px.data()));
        EXPECT_FALSE(png.Row(px.data())) << "past the last row";
        EXPECT_FALSE(png.Finish());
    }
    {
        PngStream png;
        ASSERT_TRUE(png.Open(File("dropped.png"), 8, 4));
        ASSERT_TRUE(png.Row(px.data()));
    }  // destroyed unfinished
    for (const char* name : {"empty.png", "short.png", "long.png", "dropped.png"})
        EXPECT_FALSE(fs::exists(dir / name)) << name;
}

}  // namespace
}  // namespace krimble::test

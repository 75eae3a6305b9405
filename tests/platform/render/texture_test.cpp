// Textures: pixels, PNG files (bottom row first in memory), render textures read back.

#include "render_fixture.h"

#include "platform/render/render_texture.h"
#include "platform/render/texture_2d.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace krimble::test {
namespace {

// Pins down how pixels pass between memory, PNG files and render textures. Memory keeps the bottom
// row first and files the top row first, so loading and saving both turn the rows over. The tests
// use no engine; those that count log lines clear the capture themselves, since the log is shared.
TEST(Texture2DTest, PixelsAreClampedOnReadAndIgnoredOutsideOnWrite) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    t.SetPixel(2, 1, {1, 0.5f, 0, 1});
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(t.GetPixel32(9, 9), (Color32{255, 128, 0, 255})) << "clamped to the corner";
    // x 3 is one past the last column. In an array kept row by row, an unchecked write there would
    // land on (0, 1), which the search for white would find.
    t.SetPixel(3, 0, Color::White());
    t.SetPixel(-1, 0, Color::White());
    for (const Color32& p : t.pixels()) EXPECT_NE(p, (Color32{255, 255, 255, 255}));
    const auto v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
}

TEST(Texture2DTest, FilesStoreTheTopRowFirst) {
    const auto path = (std::filesystem::temp_directory_path() / "krimble_rows.png").string();
    // Top row red, bottom row blue, as a file holds them.
    const unsigned char rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // Written with the image library and not SavePng, so that Load's turning of the rows is tested
    // alone; a save and load that both forgot it would still agree. The last argument is the row
    // length, 2 pixels of 4 bytes.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rows, 8), 0);
    auto t = Texture2D::Load(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 255, 255})) << "(0, 0) is the bottom-left";
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));

    ASSERT_TRUE(t->SavePng(path));
    auto again = Texture2D::Load(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixels(), t->pixels());
    std::filesystem::remove(path);
}

TEST(Texture2DTest, AnImageSavedAndReadBackIsTheSameEveryRow) {
    // Rows unlike each other and their neighbours, so that the writer's filters, which look at the
    // row above, are put to work in the order the file keeps.
    const auto path = (std::filesystem::temp_directory_path() / "krimble_pattern.png").string();
    Texture2D t(7, 5);
    // Red wraps round in the top-right corner: 6 * 37 + 4 * 11 is 266, stored as 10. Alpha runs
    // from 128 to 182, so the round trip also covers pixels that are partly clear.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            t.SetPixel32(x, y, {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(y * 53),
                                static_cast<std::uint8_t>(255 - x * y * 7), static_cast<std::uint8_t>(128 + x * 9)});
    ASSERT_TRUE(t.SavePng(path));
    auto again = Texture2D::Load(path);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->width(), 7);
    ASSERT_EQ(again->height(), 5);
    EXPECT_EQ(again->pixels(), t.pixels());
    EXPECT_EQ(again->GetPixel32(6, 4), t.GetPixel32(6, 4)) << "the top-right stays the top-right";
    std::filesystem::remove(path);
}

TEST(Texture2DTest, APictureFromAFileDecodesWhenAskedAndCanLetItsPixelsGo) {
    Log::SetEcho(false);
    Log::ClearCapture();
    const auto path = (std::filesystem::temp_directory_path() / "krimble_lazy.png").string();
    const unsigned char rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rows, 8), 0);
    auto t = Texture2D::Load(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2) << "the size is known before the pixels are decoded";
    EXPECT_FALSE(t->unpacked());
    // This first read decodes the picture, and ReleasePixels then has something to let go.
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    const auto version = t->version();
    EXPECT_TRUE(t->ReleasePixels());
    EXPECT_FALSE(t->unpacked());
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 255, 255})) << "decoded again from the file's bytes";
    EXPECT_EQ(t->version(), version) << "letting go and decoding again is no change";
    // Changed pixels are the texture's own: they stay.
    t->SetPixel32(0, 0, {1, 2, 3, 4});
    // False means the pixels were kept: the file's bytes no longer match them, so decoding again
    // would undo the change.
    EXPECT_FALSE(t->ReleasePixels());
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{1, 2, 3, 4}));
    Texture2D made(2, 2);
    EXPECT_FALSE(made.ReleasePixels()) << "a texture made in memory has nothing to decode again from";
    // One that need not keep its pixels lets them go, and reads clear afterwards (never stale,
    // never out of bounds); written again, it holds the new pixels until let go once more.
    Texture2D shown(3, 2);
    // This permits dropping pixels that cannot be decoded again, which was refused for the texture
    // above.
    shown.keepPixels = false;
    shown.Fill(Color::Red());
    EXPECT_TRUE(shown.ReleasePixels());
    EXPECT_FALSE(shown.unpacked());
    EXPECT_EQ(shown.GetPixel32(2, 1), (Color32{0, 0, 0, 0}));
    // The list still has 3 x 2 entries after the release, so callers may index it by the texture's
    // size.
    EXPECT_EQ(shown.pixels().size(), 6u);
    shown.SetPixel32(1, 1, {9, 8, 7, 6});
    EXPECT_EQ(shown.GetPixel32(1, 1), (Color32{9, 8, 7, 6}));
    EXPECT_TRUE(shown.ReleasePixels());

    // A file whose header reads but whose pixels do not: one line when first decoded, clear.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes. Cutting at 40 keeps the size
    // readable and leaves none of the pixel data.
    auto cut = Texture2D::Decode(bytes.substr(0, 40), "cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(Log::Captured().empty());
    // The first read tries to decode and logs the failure. The second finds clear pixels without
    // trying again, hence the single line.
    EXPECT_EQ(cut->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cut->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].text.find("texture cut.png: not a readable image"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(Texture2DTest, BadFilesAreOneErrorLine) {
    Log::SetEcho(false);
    Log::ClearCapture();
    EXPECT_EQ(Texture2D::Load("/nonexistent/face.png"), nullptr);
    const std::uint8_t junk[] = {1, 2, 3, 4};
    Texture2D t(1, 1);
    // Junk bytes are refused by the return value alone: the texture keeps its size, and the one
    // line logged belongs to the missing file.
    EXPECT_FALSE(t.LoadImage(junk, sizeof junk));
    EXPECT_EQ(t.width(), 1);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].text.find("/nonexistent/face.png"), std::string::npos);
}

TEST(RenderTextureTest, HeadlessReadBackIsBlankAtTheRightSize) {
    RenderTexture rt(64, 32);
    rt.name = "suspectView";
    // With no readback function set, the picture still takes the render texture's size and name,
    // and its pixels are clear.
    auto img = rt.ToTexture2D();
    EXPECT_EQ(img->width(), 64);
    EXPECT_EQ(img->height(), 32);
    EXPECT_EQ(img->name, "suspectView");
    for (const Color32& p : img->pixels()) EXPECT_EQ(p, (Color32{0, 0, 0, 0}));

    // The function only fills the picture it is given, so the growth from 1 x 1 to 8 x 8 is the
    // work of ReadPixels, done before the fill, as the green far corner shows.
    RenderTexture::SetReadback([](const RenderTexture&, Texture2D& into) {
        into.Fill(Color::Green());
        return true;
    });
    rt.SetSize(8, 8);
    Texture2D into(1, 1);
    rt.ReadPixels(into);
    // The function is set for all render textures, so it is taken away before it can reach other
    // tests.
    RenderTexture::SetReadback(nullptr);
    EXPECT_EQ(into.width(), 8);
    EXPECT_EQ(into.GetPixel32(7, 7), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace krimble::test

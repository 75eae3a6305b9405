// answer-pictures [ASSET_ROOT]: draws every answer picture on its card and writes
// <ASSET_ROOT>/textures/<name>.png (default root: $KRIMBLE_ASSETS, else the source tree's assets).

#include "answer_pictures.h"

#include "platform/render/assets.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace krimble;
    using namespace krimble::pictures;
    // An argument takes precedence over the default root.
    const std::string root = argc > 1 ? argv[1] : Assets::Root();
    constexpr int kSize = 256;
    int failed = 0;
    for (const Picture& picture : AnswerPictures()) {
        // Each picture needs a fresh canvas, because Fill blends over whatever is already there.
        PictureCanvas canvas(kSize);
        // Spans 0.04 to 0.96, which leaves a transparent margin outside the rounded corners.
        const Shape card = Box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.08f);
        canvas.Fill(card, Hex(0xFFF6E5));
        canvas.Outline(card, 0.016f, Hex(0x8A7F70));
        picture.draw(canvas);
        const std::filesystem::path file = std::filesystem::path(root) / "textures" / (std::string(picture.name) + ".png");
        // With an error code the call doesn't throw; a folder that can't be made shows up when
        // SavePng fails.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (canvas.texture().SavePng(file.string())) std::printf("%s\n", file.string().c_str());
        else ++failed;
    }
    // One failed save doesn't stop the others, but it makes the exit code 1.
    return failed == 0 ? 0 : 1;
}

// Checks a screenshot of the desktop game: its size, that it is not blank, and that colours
// expected on screen cover enough of it.
//
//   screenshot_check FILE [--size WxH] [--color RRGGBB:FRACTION]...
//
// Exit code 0 when every check holds; each failed check prints one line.

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The bound is inclusive and applies to each channel separately: an expected 200 accepts 186 to
// 214.
constexpr int kTolerance = 14;  // per channel: blending and dithering move colours a little

// Keeps the argument as typed in text, so that a failure line can quote it.
struct Expected {
    int r, g, b;
    double fraction;
    std::string text;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE [--size WxH] [--color RRGGBB:FRACTION]...\n");
        return 2;
    }
    // Zero means that no size was asked for; the size comparison runs only when wantW is non-zero.
    int wantW = 0, wantH = 0;
    std::vector<Expected> colours;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &wantW, &wantH);
        } else if (std::strcmp(argv[i], "--color") == 0 && i + 1 < argc) {
            Expected e{};
            e.text = argv[++i];
            unsigned rgb = 0;
            // Both parts must convert, or the argument is refused. "FF8000:0.25" gives rgb
            // 0xFF8000, split below into 255, 128 and 0, with fraction 0.25.
            if (std::sscanf(e.text.c_str(), "%6x:%lf", &rgb, &e.fraction) != 2) {
                std::fprintf(stderr, "bad --color '%s'\n", e.text.c_str());
                return 2;
            }
            e.r = static_cast<int>(rgb >> 16 & 255);
            e.g = static_cast<int>(rgb >> 8 & 255);
            e.b = static_cast<int>(rgb & 255);
            colours.push_back(e);
        } else {
            std::fprintf(stderr, "unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    int w = 0, h = 0, n = 0;
    // The final 3 makes the loader deliver three bytes per pixel whatever the file holds, which
    // the i * 3 indexing below relies on.
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "%s: cannot read the image\n", argv[1]);
        return 1;
    }
    int failures = 0;
    if (wantW && (w != wantW || h != wantH)) {
        std::printf("size: %d x %d, expected %d x %d\n", w, h, wantW, wantH);
        ++failures;
    }
    const long count = static_cast<long>(w) * h;
    std::set<int> distinct;
    double sum = 0, sumSq = 0;
    std::vector<long> hits(colours.size(), 0);
    for (long i = 0; i < count; ++i) {
        const int r = px[i * 3], g = px[i * 3 + 1], b = px[i * 3 + 2];
        // Keeps the top four bits of each channel, so near shades count as one colour: (200, 100,
        // 50) becomes 0xC63.
        distinct.insert((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
        const double lum = 0.299 * r + 0.587 * g + 0.114 * b;
        sum += lum;
        sumSq += lum * lum;
        for (std::size_t c = 0; c < colours.size(); ++c)
            if (std::abs(r - colours[c].r) <= kTolerance && std::abs(g - colours[c].g) <= kTolerance &&
                std::abs(b - colours[c].b) <= kTolerance)
                ++hits[c];
    }
    stbi_image_free(px);
    const double mean = sum / static_cast<double>(count);
    // Variance is the mean of the squares less the square of the mean. On a flat image rounding
    // can push it just below zero, and max keeps sqrt from returning NaN.
    const double deviation = std::sqrt(std::max(0.0, sumSq / static_cast<double>(count) - mean * mean));
    // Either sign is enough to call the image blank: too few coarse colours, or too little spread
    // in brightness.
    if (distinct.size() < 24 || deviation < 10.0) {
        std::printf("blank: %zu distinct colours, luminance deviation %.1f\n", distinct.size(), deviation);
        ++failures;
    }
    for (std::size_t c = 0; c < colours.size(); ++c) {
        const double got = static_cast<double>(hits[c]) / static_cast<double>(count);
        // One pixel may count for several colours, so the fractions need not add up to 1.
        if (got < colours[c].fraction) {
            std::printf("colour %s: covers %.3f of the image\n", colours[c].text.c_str(), got);
            ++failures;
        }
    }
    if (failures == 0)
        std::printf("%s: %d x %d, %zu distinct colours, deviation %.1f: ok\n", argv[1], w, h, distinct.size(), deviation);
    return failures == 0 ? 0 : 1;
}

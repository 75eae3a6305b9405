/*
 * Times three kinds of frame in alternating blocks and prints medians, 95th percentiles and memory
 * figures to standard output. One frame is drawn before any sampling and closes the start-up
 * marks. After that each frame goes through one timing wrapper, which appends a wall and a CPU
 * sample to its kind's list, while the scene frames also time their tick and drawing calls from
 * inside. Sorting and arithmetic wait until the loop is over, so they cost the measured frames
 * nothing.
 */
#include "frame_bench.h"

#include "ad_overlay.h"
#include "frame_drawer.h"
#include "gl_window.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace krimble {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kBlock = 20;

// CPU time of all the process's threads together, so a frame drawn by several rasteriser threads
// can show more CPU than wall time.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the calling thread alone, which leaves out what driver threads do meanwhile.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Samples {
    const char* name;
    std::vector<double> wall, cpu;
};

// Takes a copy because it sorts, leaving the caller's samples in order. It picks the nearest rank
// without interpolating: with 20 samples, q 0.95 gives 0.95 * 19 + 0.5 = 18.55, so index 18, the
// second largest; q 0.5 gives index 10, the upper of the middle two.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void Measure(Samples& s, const std::function<void()>& frame) {
    const double w0 = WallSeconds(), c0 = CpuSeconds();
    frame();
    glFinish();
    s.wall.push_back(WallSeconds() - w0);
    s.cpu.push_back(CpuSeconds() - c0);
}

}  // namespace

// The start is kept in raw counter ticks and is divided by the frequency here to match
// WallSeconds. The name is stored as a pointer, so it must outlive the marks, as a string literal
// does.
void StartupMarks::Mark(const char* name) {
    marks.emplace_back(name, WallSeconds() - startCounter / static_cast<double>(SDL_GetPerformanceFrequency()));
}

int RunFrameBench(Engine& engine, GlWindow& window, FrameDrawer& drawer, const AdOverlay& ads, double seconds,
                  StartupMarks startup) {
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    const Surface surface{width, height, width, height};
    const auto dt = static_cast<float>(kStep);

    // Drawn outside Measure, so work done only for the first frame stays out of the samples.
    engine.Tick(kStep);
    drawer.Draw(engine, ads, surface, dt);
    glFinish();
    window.Swap();
    startup.Mark("first frame presented");
    // At once, so that a script timing the start from outside sees the moment (scripts/budgets.sh).
    std::printf("krimble --bench: first frame presented\n");
    std::fflush(stdout);

    Samples scene{"scene", {}, {}}, empty{"empty", {}, {}}, ui{"ui", {}, {}};
    std::vector<double> tick, submit, submitThread;
    // At least one full block, so no list of samples is empty: 0.1 seconds asks for about 6 frames
    // and gets 20.
    const int frames = std::max(kBlock, static_cast<int>(seconds / kStep));
    for (int done = 0; done < frames; done += kBlock) {
        SDL_Event e;
        // Events are taken and dropped between blocks, so input neither reaches the game nor adds
        // to a timed frame.
        while (SDL_PollEvent(&e)) {
        }
        for (int i = 0; i < kBlock; ++i)
            Measure(scene, [&] {
                const double t0 = WallSeconds();
                engine.Tick(kStep);
                // One reading ends the tick and starts the submission. The swap and glFinish fall
                // outside both parts but inside the frame's total.
                const double t1 = WallSeconds(), c1 = ThreadCpuSeconds();
                drawer.Draw(engine, ads, surface, dt);
                tick.push_back(t1 - t0);
                submit.push_back(WallSeconds() - t1);
                submitThread.push_back(ThreadCpuSeconds() - c1);
                window.Swap();
            });
        for (int i = 0; i < kBlock; ++i)
            Measure(empty, [&] {
                // Baseline frames do not tick the engine, so game time moves on only in the scene
                // blocks.
                drawer.DrawBaseline(engine, false, surface, dt);
                window.Swap();
            });
        for (int i = 0; i < kBlock; ++i)
            Measure(ui, [&] {
                drawer.DrawBaseline(engine, true, surface, dt);
                window.Swap();
            });
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto& st = drawer.renderer().stats();
    std::printf("krimble --bench: scene '%s', %d x %d, %d frames of each kind\n", engine.activeScene().c_str(), width,
                height, frames);
    std::printf("  last scene frame: %d camera(s), %d mesh draws, %d batched draws (%d quads)\n", st.cameras,
                st.meshDraws, st.batchDraws, st.batchQuads);
    for (const Samples* s : {&scene, &empty, &ui})
        std::printf("  %-6s wall median %7.3f ms  p95 %7.3f ms   cpu median %7.3f ms  p95 %7.3f ms\n", s->name,
                    Percentile(s->wall, 0.5) * 1e3, Percentile(s->wall, 0.95) * 1e3, Percentile(s->cpu, 0.5) * 1e3,
                    Percentile(s->cpu, 0.95) * 1e3);
    // A difference of two medians, not a median of differences, since the frames are not paired.
    std::printf("  scene - empty: wall %.3f ms, cpu %.3f ms\n",
                (Percentile(scene.wall, 0.5) - Percentile(empty.wall, 0.5)) * 1e3,
                (Percentile(scene.cpu, 0.5) - Percentile(empty.cpu, 0.5)) * 1e3);
    std::printf("  scene frame parts (medians): engine tick %.3f ms; drawing calls %.3f ms wall, %.3f ms of main-thread CPU\n",
                Percentile(tick, 0.5) * 1e3, Percentile(submit, 0.5) * 1e3, Percentile(submitThread, 0.5) * 1e3);
    std::printf("  cold start:");
    for (const auto& [name, at] : startup.marks) std::printf(" %s %.1f ms;", name, at * 1e3);
    std::printf("\n");
    // Linux gives ru_maxrss in KiB, hence one division for MiB; it is the peak since the process
    // started, loading included.
    std::printf("  peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    // What the models and pictures shown so far hold in GL (the software rasteriser keeps these
    // in the process's memory); the shadow map is the renderer's own, a 16-bit depth texture.
    const gl::GpuTextures::Bytes held = drawer.renderer().textures().bytes();
    const double mb = 1e-6;
    // Widened to size_t before multiplying, at two bytes a texel: a side of 1024 would make
    // 2097152 bytes, printed as 2.1 MB.
    const std::size_t shadow = std::size_t{gl::GlRenderer::kShadowMapSize} * gl::GlRenderer::kShadowMapSize * 2;
    std::printf("  models and textures in GL at the end: meshes %.1f MB, textures %.1f MB, together %.1f MB; "
                "render targets %.1f MB, shadow map %.1f MB\n",
                static_cast<double>(drawer.renderer().meshBytes()) * mb, static_cast<double>(held.textures) * mb,
                static_cast<double>(drawer.renderer().meshBytes() + held.textures) * mb,
                static_cast<double>(held.targets) * mb, static_cast<double>(shadow) * mb);
    return 0;
}

}  // namespace krimble

#pragma once
// `krimble --bench SECONDS`: what a frame of the current scene costs against a baseline frame
// in the same run and window. Needs a GL context, hence a mode of the app rather than a
// Google Benchmark executable.
//
// Frames of three kinds are interleaved in blocks (so that clocks, caches and the driver are
// shared alike): "scene" (engine tick + cameras + UI + overlay + swap), "empty" (clear + an
// empty 2D layer + swap) and "ui" (clear + the UI canvases + swap). Each frame ends with
// glFinish so that the driver's work (llvmpipe's too, which runs on the CPU) is counted in the
// frame that caused it. Prints the median and 95th percentile of the wall time and the process
// CPU time of each kind, the scene frame's engine tick and GL submission on their own, the
// start-up steps up to the first presented frame, and the peak resident memory.

#include <vector>

namespace krimble {

class AdOverlay;
class Engine;
class FrameDrawer;
class GlWindow;

/// Seconds since process start at each start-up step, in order, with its name.
struct StartupMarks {
    std::vector<std::pair<const char*, double>> marks;
    double startCounter = 0;  // SDL's performance counter at process start
    void Mark(const char* name);
};

/// Returns the exit code.
int RunFrameBench(Engine& engine, GlWindow& window, FrameDrawer& drawer, const AdOverlay& ads, double seconds,
                  StartupMarks startup);

}  // namespace krimble

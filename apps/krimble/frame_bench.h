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
// CPU time of each kind, the time from process start to the first presented frame, and the
// peak resident memory.

namespace krimble {

class AdOverlay;
class Engine;
class FrameDrawer;
class GlWindow;

/// Returns the exit code. `startCounter` is SDL's performance counter at process start.
int RunFrameBench(Engine& engine, GlWindow& window, FrameDrawer& drawer, const AdOverlay& ads, double seconds,
                  double startCounter);

}  // namespace krimble

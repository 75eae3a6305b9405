#pragma once
// Sanitizer builds only: keeps the GL driver libraries mapped after SDL lets go of them, so that
// the leak report at exit can name the driver that leaked (Mesa's own leaks are suppressed by
// library name for the desktop tests). Does nothing in other builds.

namespace krimble {

/// Marks every loaded GL driver library (Mesa, its LLVM, GLVND, D-Bus) as never unloaded. Call
/// once the window's context exists, before it is destroyed.
void PinDriverLibrariesForLeakReports();

}  // namespace krimble

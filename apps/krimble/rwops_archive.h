#pragma once
// A packed archive read through SDL_RWops: on a phone SDL finds a relative path among the
// package's assets (the build puts assets.pak there), on the desktop it opens the file. Both the
// desktop's --assets-pack and the phone's start read the pack this way.

#include "platform/pack/archive_bytes.h"

#include <memory>
#include <string>

namespace krimble {

/// The archive at `path`; null with `error` set when SDL cannot open it or tell its size. A path
/// that names something on disk other than a regular file (a folder, a FIFO) is refused before
/// it is opened.
std::unique_ptr<ArchiveBytes> OpenRwopsArchive(const std::string& path, std::string& error);

}  // namespace krimble

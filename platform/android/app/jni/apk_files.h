#pragma once
// The phone's file source: whole-file reads through SDL_RWops, which on Android finds a relative
// path among the APK's assets and opens an absolute path (the app's own folder) as a file.

#include "platform/core/files.h"

namespace krimble {

class ApkFiles final : public FileSource {
public:
    /// Refuses, before reading, anything larger than `maxBytes`, as the desktop's source does;
    /// an APK holds only regular files, so "not found" is the one other answer for assets.
    FileRead Read(const std::string& path, std::size_t maxBytes) override;
};

}  // namespace krimble

#pragma once
// The assets from one packed archive: a zip whose entries are the assets folder's files by their
// paths inside it ("scenes/office.json"), as the build packs it (assets.pak).
//
// The archive stands in for the assets folder at a root path of its own (the pack's path, as the
// apps use it): "ROOT/scenes/office.json" reads the entry "scenes/office.json", so every asset
// name, include and limit of the game works unchanged. Paths outside the root (the store, the
// settings, a script, a system font) go to the fallback source. An entry is read whole within
// the caller's limit, which its recorded size is checked against before anything is inflated;
// an entry that inflates to more than it declares, or fails its checksum, is refused.

#include "platform/core/files.h"
#include "platform/pack/archive_bytes.h"

#include <cstddef>
#include <memory>
#include <string>

namespace krimble {

class PackFiles final : public FileSource {
public:
    /// Opens the zip in `bytes` for the root path `root`; null with `error` set (one line naming
    /// `root`) when it is no zip, is damaged, or holds a name that is not a plain relative path
    /// or that appears twice. A null `fallback` reads the file system.
    static std::unique_ptr<PackFiles> Open(std::unique_ptr<ArchiveBytes> bytes, std::string root,
                                           std::unique_ptr<FileSource> fallback, std::string& error);
    ~PackFiles() override;

    /// An entry when `path` lies under the root (a folder of the archive is FOLDER, a name it
    /// lacks NOT_FOUND); the fallback's answer otherwise. Safe to call from several threads.
    FileRead Read(const std::string& path, std::size_t maxBytes) override;

    const std::string& root() const;
    /// How many files the archive holds.
    std::size_t fileCount() const;

private:
    struct State;
    explicit PackFiles(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

/// Opens the archive in `bytes` (named `packPath`) and makes it the process's file source, the
/// file system behind it for everything else; false with `error` set, leaving the source as it
/// was. The caller then takes `packPath` as the assets root (--assets-pack FILE is --assets FILE).
bool UseAssetsPack(std::unique_ptr<ArchiveBytes> bytes, const std::string& packPath, std::string& error);

}  // namespace krimble

#pragma once
// Whole-file reads and the game's two folders.
//
// Everything the game reads whole (scenes, materials, textures, fonts, settings, scripts,
// replays) goes through ReadFile, so that a build which carries its assets in a package (the
// phone's) swaps one FileSource and nothing else. Only regular files are read, and never more
// than the caller's limit: a folder, a FIFO, a device or a dangling link is refused before a byte
// is read, so a hostile path can neither block the game nor feed it endless bytes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace krimble {

/// Why a file was not read.
enum class FileProblem {
    NONE,
    NOT_FOUND,    // nothing at that path
    FOLDER,       // a folder
    NOT_REGULAR,  // a FIFO, device, socket or dangling symbolic link
    TOO_LARGE,    // over the caller's limit
    UNREADABLE,   // the system refused (permissions, I/O error)
};

struct FileRead {
    std::string path;
    std::string bytes;  // the whole file when ok()
    FileProblem problem = FileProblem::NONE;
    std::string what;  // why it was not read, e.g. "is a folder"; empty when ok()

    bool ok() const { return problem == FileProblem::NONE; }
    /// One line naming the file and the reason: "settings.json: is a FIFO, not a regular file".
    std::string error() const { return path + ": " + what; }
};

/// Where whole files come from.
class FileSource {
public:
    virtual ~FileSource() = default;
    /// The whole regular file at `path` when it holds at most `maxBytes` bytes.
    virtual FileRead Read(const std::string& path, std::size_t maxBytes) = 0;
};

/// The process's file source: the file system unless SetFileSource replaced it.
FileSource& Files();
/// A source over the file system, for a source that serves some paths itself and hands the rest
/// on (the packed assets).
std::unique_ptr<FileSource> MakeDiskFiles();
/// Why a read over `maxBytes` was refused, as every source says it: "larger than the limit of 64 MiB".
std::string TooLargeText(std::size_t maxBytes);
/// Replaces the file source (null restores the file system).
void SetFileSource(std::unique_ptr<FileSource> source);
/// Files().Read(path, maxBytes).
FileRead ReadFile(const std::string& path, std::size_t maxBytes);

/// The folder that holds scenes, materials, textures and fonts. Until SetAssetsRoot, the
/// ResolveAssetsRoot choice with no option given.
std::string AssetsRoot();
void SetAssetsRoot(std::string root);

/// The assets root for a run, the first that applies of: `explicitRoot` (--assets), the
/// KRIMBLE_ASSETS variable, the parent of the folder of an explicitly named scene (a scene file
/// lives in ROOT/scenes/), share/krimble/assets beside the folder of the executable (an
/// installed game), then the source tree's assets folder recorded when the build was configured.
std::string ResolveAssetsRoot(const std::string& explicitRoot = {}, const std::string& scenePath = {});

/// Whether `path` lies inside `folder` (or is it), once both are absolute with their symbolic
/// links resolved as far as they exist: a `..` that climbs out, an absolute path elsewhere or a
/// link that points out is outside. Paths that do not exist are compared as written.
bool IsInsideFolder(const std::string& folder, const std::string& path);

/// Whether `name` is a relative path that never climbs above its start ("walls/oak" and
/// "a/../b" do; "../x", "/x", "a/../../x" and names with a NUL byte do not): an asset name the
/// scene gives, to be looked up under the assets root.
bool IsConfinedName(std::string_view name);

/// The user's data folder for the game (progress store, settings, analytics):
/// $XDG_DATA_HOME/krimble when that is an absolute path, else ~/.local/share/krimble, else
/// "krimble" relative to the working folder. Pure: nothing is created.
std::string UserDataFolder();

}  // namespace krimble

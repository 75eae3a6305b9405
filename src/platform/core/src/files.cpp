/*
 * Reads whole files under a size limit and works out which folders the program uses. ReadFile goes
 * through one replaceable source, by default the disk reader, which takes regular files only and
 * reports a refusal as a problem code and a phrase in the result. The assets folder is resolved
 * when first asked for and then kept. Two further checks tell whether a path or a name stays
 * within a folder.
 */
#include "platform/core/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KRIMBLE_SOURCE_ASSETS
#define KRIMBLE_SOURCE_ASSETS "assets"
#endif
#ifndef KRIMBLE_INSTALLED_ASSETS
#define KRIMBLE_INSTALLED_ASSETS "../share/krimble/assets"
#endif

namespace krimble {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode)) return "is a character device, not a regular file";
    if (S_ISBLK(mode)) return "is a block device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string SizeText(std::size_t bytes) {
    // A larger unit is used only where it divides evenly: 2048 gives "2 KiB", 1536 stays "1536
    // bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead Refused(FileRead r, FileProblem problem, std::string what) {
    r.problem = problem;
    r.what = std::move(what);
    // Drops what was read so far, so a refused read carries no partial content; the path stays.
    r.bytes.clear();
    return r;
}

FileRead NotRegular(FileRead r, mode_t mode) {
    return Refused(std::move(r), S_ISDIR(mode) ? FileProblem::FOLDER : FileProblem::NOT_REGULAR, KindOf(mode));
}

// Takes the error as a value because the lstat below may overwrite errno.
FileRead FromErrno(FileRead r, int err, const std::string& path) {
    if (err == ENOENT) {
        // A link whose target is gone is a damaged install or a planted link, not an absent file.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Refused(std::move(r), FileProblem::NOT_REGULAR, "is a symbolic link to a missing file");
        return Refused(std::move(r), FileProblem::NOT_FOUND, "no such file");
    }
    // Some part before the last is not a folder, as in "a.txt/b", so the file cannot exist.
    if (err == ENOTDIR) return Refused(std::move(r), FileProblem::NOT_FOUND, "no such file");
    return Refused(std::move(r), FileProblem::UNREADABLE, std::string("cannot be read (") + std::strerror(err) + ")");
}

class DiskFiles : public FileSource {
public:
    FileRead Read(const std::string& path, std::size_t maxBytes) override {
        FileRead r;
        r.path = path;
        // Asked before opening: opening some devices has effects of its own.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return FromErrno(std::move(r), errno, path);
        if (!S_ISREG(st.st_mode)) return NotRegular(std::move(r), st.st_mode);
        // Non-blocking, so that a FIFO put in the file's place after the check cannot hold the
        // open; the descriptor is checked again below.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return FromErrno(std::move(r), errno, path);
        // Closes the descriptor on each of the returns below.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        if (::fstat(fd, &st) != 0) return FromErrno(std::move(r), errno, path);
        if (!S_ISREG(st.st_mode)) return NotRegular(std::move(r), st.st_mode);
        // Moves the result away, so the caller has to return at once.
        const auto tooLarge = [&] {
            return Refused(std::move(r), FileProblem::TOO_LARGE, TooLargeText(maxBytes));
        };
        // Spares reading a file already known to be too large. The size is only a first hint, and
        // the loop below keeps to the limit by itself.
        if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
        r.bytes.reserve(static_cast<std::size_t>(st.st_size));
        // The file may grow while it is read: read up to one byte past the limit to tell.
        char buffer[1 << 16];
        for (;;) {
            const std::size_t room = maxBytes - std::min(maxBytes, r.bytes.size());
            // Asks for one byte more than fits. With a limit of 100 and 100 bytes read, room is 0
            // and want is 1: end of file accepts the content, one more byte refuses it.
            const std::size_t want = room >= sizeof buffer ? sizeof buffer : room + 1;
            const ssize_t n = ::read(fd, buffer, want);
            if (n < 0) {
                // A signal interrupted the call before any data came; the read is simply repeated.
                if (errno == EINTR) continue;
                return FromErrno(std::move(r), errno, path);
            }
            if (n == 0) break;
            if (static_cast<std::size_t>(n) > room) return tooLarge();
            r.bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return r;
    }
};

struct Seam {
    std::unique_ptr<FileSource> source = std::make_unique<DiskFiles>();
    std::string assetsRoot;
    // Separate from the string, so that a root set to an empty one counts as set.
    bool assetsRootSet = false;
};

Seam& S() {
    // Built on first use, so code that runs during static initialisation can already read files.
    static Seam s;
    return s;
}

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as no folder.
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

FileSource& Files() { return *S().source; }

std::unique_ptr<FileSource> MakeDiskFiles() { return std::make_unique<DiskFiles>(); }

std::string TooLargeText(std::size_t maxBytes) { return "larger than the limit of " + SizeText(maxBytes); }

void SetFileSource(std::unique_ptr<FileSource> source) {
    // Null brings the disk reader back. The former source is destroyed here, so a reference
    // obtained from Files() must not be kept across this call.
    S().source = source ? std::move(source) : std::make_unique<DiskFiles>();
}

FileRead ReadFile(const std::string& path, std::size_t maxBytes) { return Files().Read(path, maxBytes); }

std::string AssetsRoot() {
    // Calling SetAssetsRoot beforehand skips the search altogether.
    if (!S().assetsRootSet) SetAssetsRoot(ResolveAssetsRoot());
    return S().assetsRoot;
}

void SetAssetsRoot(std::string root) {
    S().assetsRoot = std::move(root);
    S().assetsRootSet = true;
}

std::string ResolveAssetsRoot(const std::string& explicitRoot, const std::string& scenePath) {
    namespace fs = std::filesystem;
    // The first source that answers wins: the explicit root, the environment, the scene's
    // location, the installed folder, then the source folder.
    if (!explicitRoot.empty()) return explicitRoot;
    if (const char* env = std::getenv("KRIMBLE_ASSETS"); env && *env) return env;
    if (!scenePath.empty()) {
        fs::path folder = fs::path(scenePath).parent_path();
        if (folder.empty()) folder = ".";
        // The root is the parent of the scene's folder: "game/scenes/a.json" normalises to "game/"
        // and loses its slash below, while a bare "a.json" gives "..". The size test keeps "/"
        // whole.
        std::string root = (folder / "..").lexically_normal().string();
        if (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / KRIMBLE_INSTALLED_ASSETS).lexically_normal();
        // Accepted only if it holds a scenes folder; otherwise the program is taken to run from
        // its build.
        if (IsFolder(installed / "scenes")) return installed.string();
    }
    return KRIMBLE_SOURCE_ASSETS;
}

namespace {

std::filesystem::path Resolved(const std::string& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path abs = fs::absolute(p.empty() ? fs::path(".") : fs::path(p), ec);
    if (ec) abs = fs::path(p);
    // Follows links in the part of the path that exists and normalises the rest as text, so the
    // target need not exist yet.
    fs::path real = fs::weakly_canonical(abs, ec);
    return (ec ? abs : real).lexically_normal();
}

}  // namespace

bool IsInsideFolder(const std::string& folder, const std::string& path) {
    const std::filesystem::path root = Resolved(folder);
    const std::filesystem::path target = Resolved(path);
    auto r = root.begin(), t = target.begin();
    // Compares part by part, so "/data/ab" is not inside "/data/a" although the text begins alike.
    // The folder itself counts as inside.
    for (; r != root.end(); ++r, ++t) {
        if (r->empty()) continue;  // the empty last part of a folder written with a trailing '/'
        if (t == target.end() || *r != *t) return false;
    }
    return true;
}

// Judges the text alone and does not look at the disk. The depth may not drop below zero at any
// point: "a/../b" goes 1, 0, 1 and passes, "a/../../b" reaches -1 and fails.
bool IsConfinedName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string UserDataFolder() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data != nullptr && data[0] == '/') base = data;
    else if (home != nullptr && home[0] != '\0') base = fs::path(home) / ".local" / "share";
    // With neither variable usable, base is empty and the result is the relative path "krimble".
    return (base / "krimble").string();
}

}  // namespace krimble

/*
 * Serves asset reads out of a zip through libzip. Open wraps the ArchiveBytes in a ZipReader, lets
 * libzip read the zip directory through it, and indexes every entry by path; Read then compares
 * normalized paths with the root and either extracts an entry or asks the fallback. State owns all
 * of this, and a mutex covers libzip's use after opening. UseAssetsPack installs the result as the
 * process's file source.
 */
#include "platform/pack/pack_files.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>

namespace krimble {
namespace pack_detail {

// libzip reads the archive through this: a seekable read source over ArchiveBytes.
struct ZipReader {
    // Borrowed; State owns the bytes and keeps them as long as the reader.
    ArchiveBytes* bytes = nullptr;
    // Offset of the next read, moved by OPEN, READ and SEEK.
    std::uint64_t position = 0;
    zip_error_t error{};

    ZipReader() { zip_error_init(&error); }
    ~ZipReader() { zip_error_fini(&error); }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // libzip passes back the ZipReader as self and a command to carry out. A failure stores its
    // cause in error and returns -1, and libzip then fetches the cause with ZIP_SOURCE_ERROR.
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& r = *static_cast<ZipReader*>(self);
        const std::uint64_t size = r.bytes->Size();
        switch (command) {
            case ZIP_SOURCE_OPEN:
                r.position = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                // Clips the read to what is left; the inner min keeps the subtraction from
                // wrapping. With size 100 and position 90, a request for 32 gives 10, and at
                // position 100 it gives 0, which means end of data.
                const std::uint64_t n = std::min<std::uint64_t>(length, size - std::min(size, r.position));
                if (n > 0 && !r.bytes->ReadAt(r.position, data, static_cast<std::size_t>(n))) {
                    zip_error_set(&r.error, ZIP_ER_READ, EIO);
                    return -1;
                }
                r.position += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:
                return 0;
            case ZIP_SOURCE_STAT: {
                // Yields null, with error set, when libzip's buffer is too small for the struct.
                auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &r.error);
                if (!st) return -1;
                zip_stat_init(st);
                st->size = size;
                st->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&r.error, data, length);
            case ZIP_SOURCE_FREE:
                return 0;  // the pack owns this reader
            case ZIP_SOURCE_SEEK: {
                // Works out the target from libzip's offset and origin, and refuses one outside 0
                // to size.
                const zip_int64_t to = zip_source_seek_compute_offset(r.position, size, data, length, &r.error);
                if (to < 0) return -1;
                r.position = static_cast<std::uint64_t>(to);
                return 0;
            }
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(r.position);
            case ZIP_SOURCE_SUPPORTS:
                // SEEK and TELL tell libzip that the source is seekable, which it needs to find
                // the directory at the end of a zip. A command handled above must be listed here
                // as well; -1 ends the list.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                      ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&r.error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

}  // namespace pack_detail

namespace {

// A path as a comparable text: absolute, `.` and `..` folded, no trailing '/'. Nothing on disk is
// asked, since nothing under the pack's root exists there.
std::string Normal(const std::string& path) {
    std::error_code ec;
    // An empty path means the current folder. With /app as working directory, "x/../assets.pak/"
    // becomes "/app/assets.pak".
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(path.empty() ? "." : path), ec);
    if (ec) p = path;
    // lexically_normal keeps a trailing '/', so the loop below strips it, but leaves a lone "/"
    // whole.
    std::string text = p.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The text belongs to the error, so it is copied out before zip_error_fini releases it.
std::string ZipErrorText(zip_error_t& error) { return zip_error_strerror(&error); }

}  // namespace

// Lives behind a unique_ptr and must stay at one address, because libzip holds a pointer to
// reader.
struct PackFiles::State {
    std::unique_ptr<ArchiveBytes> bytes;
    pack_detail::ZipReader reader;
    zip_t* archive = nullptr;
    std::string root;        // as given, for errors and root()
    std::string normalRoot;  // as compared
    std::unique_ptr<FileSource> fallback;
    // Entry path to its index in the zip. Filled by Index during Open and not changed afterwards.
    std::unordered_map<std::string, zip_uint64_t> files;
    // Folders with an entry of their own and those implied by the files' paths.
    std::set<std::string, std::less<>> folders;
    // libzip's archive is not to be read from two threads at once.
    std::mutex lock;

    ~State() {
        // Runs before the members are destroyed, so reader and bytes are still there if libzip
        // calls back while closing.
        if (archive) zip_discard(archive);
    }

    // Indexes the entries; false with `error` set on a name the pack cannot hold.
    bool Index(std::string& error) {
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            // The comma operator sets error first and then returns false; the refusals below do
            // the same.
            if (!raw) return error = root + ": entry " + std::to_string(i) + " has no name", false;
            std::string name(raw);
            // A trailing '/' marks a folder entry. It is stripped so that "scenes/" is stored as
            // "scenes", the form Read looks up.
            const bool folder = !name.empty() && name.back() == '/';
            while (!name.empty() && name.back() == '/') name.pop_back();
            // A name must equal its normalized form: "scenes//a.json" and "./a.json" are refused.
            const std::string normal =
                name.empty() ? std::string() : std::filesystem::path(name).lexically_normal().generic_string();
            // Only plain relative paths: a name that climbs out or is absolute could never be asked
            // for, and one written two ways would be two files of one name.
            if (name.empty() || !IsConfinedName(name) || normal != name)
                return error = root + ": entry '" + std::string(raw) + "' is not a plain path inside the pack", false;
            if (folder) {
                // A folder listed twice, or already implied by a file, does no harm in a set; a
                // second file of one name is refused below.
                folders.insert(name);
            } else if (!files.emplace(name, static_cast<zip_uint64_t>(i)).second) {
                return error = root + ": entry '" + name + "' appears twice", false;
            }
            // Adds every parent folder, since a zip need not list them: "a/b/c.json" adds "a" and
            // "a/b".
            for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
                folders.insert(name.substr(0, slash));
        }
        // Checked after the loop because the clashing entries may come in either order.
        for (const std::string& f : folders)
            if (files.count(f)) return error = root + ": '" + f + "' is both a file and a folder", false;
        // libzip takes an empty file for an empty archive; either way nothing could be served.
        if (files.empty()) return error = root + ": holds no files", false;
        return true;
    }

    // Takes r with its path filled in and returns it with either the whole entry in bytes or a
    // problem and no bytes.
    FileRead ReadEntry(FileRead r, const std::string& entry, std::size_t maxBytes) {
        // Moves r out, so each use must return at once. Clearing bytes keeps a partly read entry
        // from reaching the caller.
        const auto refuse = [&r](FileProblem problem, std::string what) {
            r.problem = problem;
            r.what = std::move(what);
            r.bytes.clear();
            return std::move(r);
        };
        const auto it = files.find(entry);
        if (it == files.end()) {
            // An empty entry is the pack's root itself.
            if (entry.empty() || folders.count(entry)) return refuse(FileProblem::FOLDER, "is a folder");
            return refuse(FileProblem::NOT_FOUND, "no such file");
        }
        // Held until return, over stat, open, read and close. The lookups above need no lock, as
        // the index is fixed once Open succeeds.
        std::lock_guard<std::mutex> hold(lock);
        zip_stat_t st;
        if (zip_stat_index(archive, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return refuse(FileProblem::UNREADABLE, std::string("cannot be read from the pack (") + zip_strerror(archive) + ")");
        // Tested before the buffer is allocated, so a huge recorded size costs no memory.
        if (st.size > maxBytes) return refuse(FileProblem::TOO_LARGE, TooLargeText(maxBytes));
        zip_file_t* file = zip_fopen_index(archive, it->second, 0);
        if (!file)
            return refuse(FileProblem::UNREADABLE, std::string("cannot be read from the pack (") + zip_strerror(archive) + ")");
        const auto size = static_cast<std::size_t>(st.size);
        r.bytes.resize(size + 1);
        // One byte more than declared is asked for, so that an entry that inflates past its
        // recorded size is told from a whole one.
        std::size_t done = 0;
        zip_int64_t n = 0;
        // zip_fread may return less than asked. Reading on until it returns 0 also reaches the
        // entry's end, where libzip compares the checksum and reports a mismatch as a negative
        // count.
        while (done < r.bytes.size() && (n = zip_fread(file, r.bytes.data() + done, r.bytes.size() - done)) > 0)
            done += static_cast<std::size_t>(n);
        // Taken before zip_fclose, which frees the handle that holds the text.
        const std::string why = n < 0 ? zip_file_strerror(file) : std::string();
        zip_fclose(file);
        if (n < 0) return refuse(FileProblem::UNREADABLE, "is damaged in the pack (" + why + ")");
        // For a recorded size of 100, a short entry stops at 60, say, and one that is too long
        // fills all 101 bytes.
        if (done != size) return refuse(FileProblem::UNREADABLE, "is damaged in the pack (not the size it records)");
        r.bytes.resize(size);
        return r;
    }
};

PackFiles::PackFiles(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because the unique_ptr needs the complete State to delete it.
PackFiles::~PackFiles() = default;

std::unique_ptr<PackFiles> PackFiles::Open(std::unique_ptr<ArchiveBytes> bytes, std::string root,
                                           std::unique_ptr<FileSource> fallback, std::string& error) {
    if (!bytes) return error = root + ": no archive", nullptr;
    auto s = std::make_unique<State>();
    s->bytes = std::move(bytes);
    // Must be set before the source is created, since Callback asks bytes for its size on every
    // command.
    s->reader.bytes = s->bytes.get();
    s->root = std::move(root);
    // A relative root is resolved against the working directory once, here, while Read resolves a
    // relative path at each call.
    s->normalRoot = Normal(s->root);
    s->fallback = fallback ? std::move(fallback) : MakeDiskFiles();
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source = zip_source_function_create(&pack_detail::ZipReader::Callback, &s->reader, &zerror);
    // No ZIP_CHECKCONS: it takes the data descriptors that streaming zip writers (the build's
    // among them) put after each entry for inconsistencies. Each entry's size and checksum are
    // checked as it is read instead.
    if (source) s->archive = zip_open_from_source(source, ZIP_RDONLY, &zerror);
    if (!s->archive) {
        error = s->root + ": not a readable pack (" + ZipErrorText(zerror) + ")";
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        if (source) zip_source_free(source);
        zip_error_fini(&zerror);
        return nullptr;
    }
    zip_error_fini(&zerror);
    // Dropping s here also closes the archive, through State's destructor.
    if (!s->Index(error)) return nullptr;
    return std::unique_ptr<PackFiles>(new PackFiles(std::move(s)));
}

FileRead PackFiles::Read(const std::string& path, std::size_t maxBytes) {
    const std::string normal = Normal(path);
    const std::string& root = s_->normalRoot;
    // The '/' test stops a sibling with the same beginning: for root "/app/assets.pak",
    // "/app/assets.pak2/a.json" goes to the fallback.
    const bool under =
        normal.size() > root.size() && normal.compare(0, root.size(), root) == 0 && normal[root.size()] == '/';
    if (normal != root && !under) return s_->fallback->Read(path, maxBytes);
    FileRead r;
    r.path = path;
    // "/app/assets.pak/scenes/office.json" gives "scenes/office.json"; the root itself gives an
    // empty entry, answered as a folder.
    const std::string entry = under ? normal.substr(root.size() + 1) : std::string();
    return s_->ReadEntry(std::move(r), entry, maxBytes);
}

const std::string& PackFiles::root() const { return s_->root; }

std::size_t PackFiles::fileCount() const { return s_->files.size(); }

bool UseAssetsPack(std::unique_ptr<ArchiveBytes> bytes, const std::string& packPath, std::string& error) {
    // Opened completely before SetFileSource, so a failure leaves the current source in place.
    auto pack = PackFiles::Open(std::move(bytes), packPath, nullptr, error);
    if (!pack) return false;
    SetFileSource(std::move(pack));
    return true;
}

}  // namespace krimble

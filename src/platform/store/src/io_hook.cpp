/*
 * Numbers the store's writes so that a chosen one can kill the process or a chosen range can fail
 * as on a full disk, and appends committed states to a trace file. InstallFromEnvironment reads
 * the settings once and, if a limit is set, registers a SQLite VFS that forwards to the previous
 * default. Its write, truncate and sync methods first pass through BeforeWrite, which other store
 * code also calls for its own file operations, so one counter covers both. SQLite picks the VFS
 * when a connection opens, and the settings are read without a lock, so installation has to finish
 * first.
 */
#include "io_hook.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

namespace krimble::store::io {
namespace {

// Atomic because several threads may write at once; it moves only while a limit is set.
std::atomic<long long> writes{0};
// 0 means never: write numbers start at 1, so none can match it.
long long killAt = 0;
long long fullFrom = 0, fullTo = 0;  // 0: never full
int traceFd = -1;

// A file of the counting layer: its own header, then the real file of the layer below.
struct CountedFile {
    // Must stay the first member: SQLite passes a pointer to this header, and Real casts it back
    // to the whole struct.
    sqlite3_file base;
    // Points just past this struct, into the block SQLite allocated for the file, so it is never
    // freed on its own.
    sqlite3_file* real;
};

sqlite3_vfs* lower = nullptr;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Refused before the layer below sees it, so not even part of the data reaches the file.
    if (!BeforeWrite()) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // The answer is ignored: a truncate takes a number and can be the kill point, but is never
    // refused.
    BeforeWrite();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    BeforeWrite();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

const sqlite3_io_methods kMethods = {
    3,         Close,      Read,      Write,    Truncate,   Sync,    FileSize,   Lock,
    Unlock,    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
    ShmUnmap,  Fetch,      Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(f);
    // The lower layer's file object starts right behind ours; szOsFile reserves the room for both.
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    // The lower layer gets its own VFS pointer, not ours, since its methods may rely on their own
    // fields.
    const int rc = lower->xOpen(lower, name, counted->real, flags, outFlags);
    // The layer below leaves pMethods null when it could not open; SQLite then calls no method.
    counted->base.pMethods = counted->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

// Deletes skip BeforeWrite, so they take no number and cannot be the kill point.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return lower->xDelete(lower, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return lower->xAccess(lower, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return lower->xFullPathname(lower, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return lower->xDlOpen(lower, name); }
void DlError(sqlite3_vfs*, int n, char* out) { lower->xDlError(lower, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* name))(void) { return lower->xDlSym(lower, handle, name); }
void DlClose(sqlite3_vfs*, void* handle) { lower->xDlClose(lower, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return lower->xRandomness(lower, n, out); }
int Sleep(sqlite3_vfs*, int us) { return lower->xSleep(lower, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return lower->xCurrentTime(lower, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return lower->xGetLastError(lower, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return lower->xCurrentTimeInt64(lower, out); }

// Static, because SQLite keeps the pointer after registration.
sqlite3_vfs counting{};

void InstallCountingLayer() {
    // A null name asks for the default VFS. This has to come before registration, or the layer
    // would find itself and forward to itself forever.
    lower = sqlite3_vfs_find(nullptr);
    // Version 2 is what adds xCurrentTimeInt64; without it nothing is registered and the default
    // stays in place.
    if (lower == nullptr || lower->iVersion < 2) return;
    counting.iVersion = 2;
    // If CountedFile takes 16 bytes and the lower layer asks for 120, SQLite allocates 136 for
    // each file.
    counting.szOsFile = static_cast<int>(sizeof(CountedFile)) + lower->szOsFile;
    counting.mxPathname = lower->mxPathname;
    counting.zName = "krimble-counting";
    counting.xOpen = Open;
    counting.xDelete = Delete;
    counting.xAccess = Access;
    counting.xFullPathname = FullPathname;
    counting.xDlOpen = DlOpen;
    counting.xDlError = DlError;
    counting.xDlSym = DlSym;
    counting.xDlClose = DlClose;
    counting.xRandomness = Randomness;
    counting.xSleep = Sleep;
    counting.xCurrentTime = CurrentTime;
    counting.xGetLastError = GetLastError;
    counting.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, which OpenDatabase gets by passing a null VFS name.
    sqlite3_vfs_register(&counting, 1);
}

}  // namespace

void InstallFromEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const char* n = std::getenv("KRIMBLE_STORE_KILL_AT"); n != nullptr && *n != '\0') {
            char* end = nullptr;
            const long long at = std::strtoll(n, &end, 10);
            // The whole text must be a positive number: "12" sets 12, while "12x", "0" and "-3"
            // leave the kill off.
            if (end != n && *end == '\0' && at > 0) killAt = at;
        }
        if (const char* range = std::getenv("KRIMBLE_STORE_FULL"); range != nullptr && *range != '\0') {
            char* end = nullptr;
            const long long from = std::strtoll(range, &end, 10);
            if (end != range && *end == '-' && from > 0) {
                const char* rest = end + 1;
                const long long to = *rest == '\0' ? std::numeric_limits<long long>::max() : std::strtoll(rest, &end, 10);
                // "5-9" gives 5 to 9 and "5-" gives 5 to the largest number; "5", "9-5" and "5-9x"
                // are ignored. For "5-" `end` still points at the dash, so `rest` is tested first.
                if ((*rest == '\0' || *end == '\0') && to >= from) {
                    fullFrom = from;
                    fullTo = to;
                }
            }
        }
        if (const char* file = std::getenv("KRIMBLE_STORE_TRACE"); file != nullptr && *file != '\0')
            traceFd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        // Tracing alone needs no layer, as Trace is called directly with the state.
        if (killAt > 0 || fullFrom > 0) InstallCountingLayer();
    });
}

// With the range 3 to 5, write 2 gives true, writes 3, 4 and 5 give false, and write 6 gives true
// again.
bool BeforeWrite() {
    if (killAt == 0 && fullFrom == 0) return true;
    // fetch_add returns the old count, so the first write is number 1 and no two threads share a
    // number. Relaxed order is enough because the counter guards no other data.
    const long long n = writes.fetch_add(1, std::memory_order_relaxed) + 1;
    // SIGKILL cannot be caught, so no destructor or exit handler tidies up, much as in a real
    // crash.
    if (n == killAt) ::raise(SIGKILL);
    return fullFrom == 0 || n < fullFrom || n > fullTo;
}

bool Tracing() { return traceFd >= 0; }

void Trace(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
    if (traceFd < 0) return;
    std::string line;
    for (const auto& [key, value] : entries) {
        if (!line.empty()) line += ' ';
        line += key + '=' + std::to_string(value);
    }
    // An empty state still leaves a line, a bare newline, so the commit shows in the trace.
    line += '\n';
    // The line goes out in one call on an append descriptor; a failed write is ignored so that
    // tracing cannot disturb the store.
    [[maybe_unused]] const ssize_t n = ::write(traceFd, line.data(), line.size());
}

}  // namespace krimble::store::io

#pragma once
// A test seam over the store's writes, off unless the environment asks for it:
//
//   KRIMBLE_STORE_KILL_AT=N   the process kills itself with SIGKILL just before its N-th write,
//                             truncate or sync of a store file (the database, its log, the
//                             backup, the lock), counted over all threads from 1;
//   KRIMBLE_STORE_FULL=N-M    writes N to M (N- : from N on) fail as on a full disk, and the
//                             ones after succeed again, as when space comes back;
//   KRIMBLE_STORE_TRACE=FILE  after each commit, one line with the whole committed state
//                             ("key=value" pairs sorted by key, separated by spaces) is
//                             appended to FILE, and one with the state as opened.
//
// Together they let a test kill a run at every write it makes and compare what the next start
// finds with what the run had committed. SQLite's own writes are counted by a thin file layer
// installed in front of the default one.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace krimble::store::io {

/// Reads the environment and installs the counting layer, once per process; nothing when
/// neither variable is set. Must run before the first connection is opened.
void InstallFromEnvironment();
/// Called before each write or sync of a store file; false when a write is to fail as on a full
/// disk (syncs and renames go ahead whatever it says).
bool BeforeWrite();
/// Whether commits are traced.
bool Tracing();
/// Appends one trace line for `entries` (sorted by key).
void Trace(const std::vector<std::pair<std::string, std::int32_t>>& entries);

}  // namespace krimble::store::io

#pragma once
// Finds damage in a write-ahead log before SQLite opens it.
//
// SQLite replays a log up to its first frame whose checksum fails and silently drops the rest,
// because after a power loss the unsynced tail is expected to be torn. A bad frame that is
// followed by frames that still check out is not a torn tail: bytes changed in the middle, and
// committed transactions after them would vanish without a word.

#include <string>

namespace krimble::store {

/// Empty when the log at `walPath` is absent, empty, intact or only torn at its end; otherwise
/// why it is damaged. Cost: reads the whole log (at most a few MB).
std::string FindWalDamage(const std::string& walPath);

}  // namespace krimble::store

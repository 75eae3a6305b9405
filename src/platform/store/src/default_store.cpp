#include "platform/store/key_value_store.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace krimble {

KeyValueStore& KeyValueStore::Default() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::OpenDefault(std::string path) {
    KeyValueStore& current = Default();
    // Closed first: opening may move a damaged file aside, which must not be open elsewhere.
    current = KeyValueStore();
    current = KeyValueStore(std::move(path));
}

void KeyValueStore::SetDefault(KeyValueStore store) { Default() = std::move(store); }

std::string KeyValueStore::DefaultPath() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else if (home != nullptr && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "krimble" / "progress.db").string();
}

}  // namespace krimble

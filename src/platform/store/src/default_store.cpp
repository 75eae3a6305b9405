#include "platform/store/key_value_store.h"

#include "platform/core/files.h"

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
    return (std::filesystem::path(UserDataFolder()) / "progress.db").string();
}

}  // namespace krimble

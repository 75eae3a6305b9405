#include "platform/store/key_value_store.h"

#include "platform/core/log.h"
#include "store_impl.h"

#include <utility>

namespace krimble {

KeyValueStore::KeyValueStore(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->Open();
}

KeyValueStore::~KeyValueStore() {
    if (impl_) impl_->CloseFile();
}

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept : impl_(std::move(other.impl_)) {}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        if (impl_) impl_->CloseFile();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

std::int32_t KeyValueStore::Get(std::string_view key, std::int32_t fallback) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? fallback : it->second;
}

bool KeyValueStore::Has(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void KeyValueStore::Set(std::string_view key, std::int32_t value) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    if (s.upsert) s.Run(s.upsert.get(), key, &value);
    if (it != s.values.end()) {
        it->second = value;
    } else {
        s.values.emplace(key, value);
    }
}

void KeyValueStore::Delete(std::string_view key) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    if (s.remove) s.Run(s.remove.get(), key, nullptr);
    s.values.erase(it);
}

const std::string& KeyValueStore::Path() const { return impl_->path; }

bool KeyValueStore::WritesToFile() const { return impl_->db != nullptr && !impl_->InMemory(); }

std::string KeyValueStore::BackupPath(std::string_view path) { return std::string(path) + ".bak"; }

void KeyValueStore::Impl::Run(sqlite3_stmt* statement, std::string_view key, const std::int32_t* value) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value != nullptr) sqlite3_bind_int(statement, 2, *value);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) WriteFailed(rc);
}

void KeyValueStore::Impl::WriteFailed(int rc) {
    // Later writes are not retried: a file that missed one write no longer matches memory, and
    // half of a session's progress on disk is worse than the last complete state.
    const std::string why = store::ErrorText(db.get(), rc);
    if (store::IsDamage(rc)) {
        Log::Error("Store file {} is damaged ({}); progress is kept in memory only", path, why);
    } else {
        Log::Warning("Store file {} cannot be written ({}); progress is kept in memory only", path, why);
    }
    CloseFile();
}

void KeyValueStore::Impl::CloseFile() {
    upsert.reset();
    remove.reset();
    db.reset();
}

}  // namespace krimble

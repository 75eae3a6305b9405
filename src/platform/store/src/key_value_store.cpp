/*
 * Keeps integer values in memory and writes changed keys through to a SQLite file. Reads use the
 * map alone; Set and Delete change it, mark the key dirty and call Flush, which does nothing while
 * a batch is open or the database is closed. Flush clears `dirty` only after success, so refused
 * changes go out with a later one. Checkpoints and backups are requested from a worker, after a
 * flush so that they cover the latest writes. No lock guards the map or `dirty`, so calls on one
 * store must not overlap.
 */
#include "platform/store/key_value_store.h"

#include "io_hook.h"
#include "platform/core/log.h"
#include "store_impl.h"

#include <algorithm>
#include <utility>

namespace krimble {
namespace {

// Never destroyed, for the same reason as the lock registry: the default store outlives statics.
std::function<void(const std::string&)>& ProblemListener() {
    static auto* listener = new std::function<void(const std::string&)>;
    return *listener;
}

// The reset makes the statement ready for its next run, even after a failure. Flush reads the
// error code from the connection afterwards.
bool Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->Open();
}

KeyValueStore::~KeyValueStore() {
    if (!impl_) return;
    // A batch left open by mistake still reaches the file.
    impl_->batchDepth = 0;
    // Has to come before CloseFile, since Flush does nothing once the database handle is null.
    impl_->Flush();
    impl_->CloseFile();
    impl_->DrainReports();
}

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept : impl_(std::move(other.impl_)) {}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        // The old state moves into a local whose destructor flushes and closes it at the end of
        // this block, after the new state is in place.
        KeyValueStore closing(std::move(*this));
        impl_ = std::move(other.impl_);
    }
    return *this;
}

// Batches nest: two open ones make the depth 2, and only the end of the outer one brings it to 0
// and writes. The store must outlive the batch.
KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) { ++store_.impl_->batchDepth; }

KeyValueStore::Batch::~Batch() {
    Impl& s = *store_.impl_;
    if (s.batchDepth > 0 && --s.batchDepth == 0) s.Flush();
}

std::int32_t KeyValueStore::Get(std::string_view key, std::int32_t fallback) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? fallback : it->second;
}

bool KeyValueStore::Has(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void KeyValueStore::Set(std::string_view key, std::int32_t value) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    // Setting the value already held returns before Flush, so it does not retry writes refused
    // earlier either.
    if (it != s.values.end() && it->second == value) return;
    if (it != s.values.end()) {
        it->second = value;
    } else {
        s.values.emplace(key, value);
    }
    // Looking up by view first avoids building a string for a key that is already waiting.
    if (!s.dirty.contains(key)) s.dirty.emplace(key);
    s.Flush();
}

void KeyValueStore::Delete(std::string_view key) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    // The key is now in `dirty` but not in `values`, which is how WriteKey knows to delete its
    // row.
    if (!s.dirty.contains(key)) s.dirty.emplace(key);
    s.Flush();
}

std::vector<std::pair<std::string, std::int32_t>> KeyValueStore::Entries() const {
    std::vector<std::pair<std::string, std::int32_t>> entries(impl_->values.begin(), impl_->values.end());
    // The hash map has no order; keys are unique, so the sort is by key alone.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool KeyValueStore::OnSceneLoad() {
    Impl& s = *impl_;
    s.DrainReports();
    if (!s.db && s.reopenable) s.Reopen();
    s.Flush();
    if (!s.db || s.InMemory()) return false;
    s.StartWorker();
    // Only asks for the work: true here means requested, and WaitForDurability tells how it ended.
    s.worker->Request(store::kCheckpoint | store::kBackup);
    return true;
}

bool KeyValueStore::WaitForDurability() {
    Impl& s = *impl_;
    // False when no worker was ever started, as there is nothing to wait for.
    const bool ok = s.worker && s.worker->Wait();
    s.DrainReports();
    return ok;
}

bool KeyValueStore::MakeDurable() { return OnSceneLoad() && WaitForDurability(); }

bool KeyValueStore::Checkpoint() {
    Impl& s = *impl_;
    s.Flush();
    if (!s.db || s.InMemory()) return false;
    s.StartWorker();
    s.worker->Request(store::kCheckpoint | store::kThorough);
    return WaitForDurability();
}

bool KeyValueStore::BackupNow() {
    Impl& s = *impl_;
    s.Flush();
    if (!s.db || s.InMemory()) return false;
    s.StartWorker();
    s.worker->Request(store::kBackup);
    return WaitForDurability();
}

const std::string& KeyValueStore::Path() const { return impl_->path; }

bool KeyValueStore::WritesToFile() const { return impl_->db != nullptr && !impl_->InMemory() && !impl_->writeFailing; }

const std::string& KeyValueStore::SaveProblem() const { return impl_->problem; }

bool KeyValueStore::InUseElsewhere() const { return impl_->inUse; }

void KeyValueStore::OnSaveProblemChanged(std::function<void(const std::string&)> listener) {
    ProblemListener() = std::move(listener);
}

std::string KeyValueStore::BackupPath(std::string_view path) { return std::string(path) + ".bak"; }

// Everything waiting goes out as one transaction: the writes of a batch together, and with them
// any refused earlier, so that the file moves from one whole state to a later whole state.
void KeyValueStore::Impl::Flush() {
    if (dirty.empty() || batchDepth > 0 || !db) return;
    bool ok = true;
    int rc = SQLITE_OK;
    // A lone statement is its own transaction in SQLite, so one key needs no BEGIN and COMMIT.
    if (dirty.size() == 1) {
        rc = WriteKey(*dirty.begin());
        ok = rc == SQLITE_DONE;
    } else {
        ok = Step(begin.get());
        rc = ok ? SQLITE_DONE : sqlite3_errcode(db.get());
        // With three keys waiting, a failure on the second skips the third and the commit; after
        // the rollback all three are still dirty.
        for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
            rc = WriteKey(*it);
            ok = rc == SQLITE_DONE;
        }
        if (ok) {
            ok = Step(commit.get());
            if (!ok) rc = sqlite3_errcode(db.get());
        }
        // A failed commit may leave the transaction open; what it held stays in `dirty`.
        if (!ok && sqlite3_get_autocommit(db.get()) == 0) Step(rollback.get());
    }
    if (!ok) {
        WriteFailed(rc);
        return;
    }
    dirty.clear();
    // Traced only after success, when `values` and the file agree.
    TraceState();
    if (writeFailing) {
        writeFailing = false;
        Log::Info("Store file {} takes writes again; the progress kept in memory is saved", path);
        SetProblem({});
    }
}

int KeyValueStore::Impl::WriteKey(const std::string& key) {
    const auto it = values.find(key);
    sqlite3_stmt* statement = it != values.end() ? upsert.get() : remove.get();
    // SQLITE_STATIC means SQLite does not copy the key, so it must live through the step; clearing
    // the bindings below drops the pointer.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values.end()) sqlite3_bind_int(statement, 2, it->second);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

void KeyValueStore::Impl::WriteFailed(int rc) {
    // Taken first, because CloseFile below destroys the connection that holds the message.
    const std::string why = store::ErrorText(db.get(), rc);
    if (store::IsDamage(rc)) {
        // A file found damaged while in use is not written again in this session: the next start
        // sets it aside and restores the backup.
        const std::string line =
            fmt::format("Store file {} is damaged ({}); progress is kept in memory only", path, why);
        Log::Error("{}", line);
        CloseFile();
        writeFailing = false;
        SetProblem(line);
        return;
    }
    // One warning for each run of failures; Flush resets the flag at the next success.
    if (writeFailing) return;
    writeFailing = true;
    const std::string line = fmt::format(
        "Store file {} cannot be written ({}); progress is kept in memory and saved once the file takes it", path, why);
    Log::Warning("{}", line);
    SetProblem(line);
}

void KeyValueStore::Impl::TraceState() const {
    if (!store::io::Tracing() || InMemory()) return;
    std::vector<std::pair<std::string, std::int32_t>> entries(values.begin(), values.end());
    std::sort(entries.begin(), entries.end());
    store::io::Trace(entries);
}

void KeyValueStore::Impl::SetProblem(std::string text) {
    if (InMemory() || text == problem) return;
    problem = std::move(text);
    // `problem` is already updated, so a listener that calls SaveProblem sees the new text. It
    // runs on the calling thread, inside the write that caused it.
    if (const auto& listener = ProblemListener()) listener(problem);
}

void KeyValueStore::Impl::StartWorker() {
    if (!worker) worker = std::make_unique<store::DurabilityWorker>(path);
}

void KeyValueStore::Impl::DrainReports() {
    if (!worker) return;
    // The worker's messages are logged here, on the thread that uses the store.
    for (const LogLine& line : worker->TakeReports()) Log::Write(line.level, line.text);
}

void KeyValueStore::Impl::CloseFile() {
    if (worker) {
        // Pending work finishes and its reports are collected before the worker goes, as they
        // would be lost with it.
        worker->Wait();
        DrainReports();
        worker.reset();
    }
    // Statements go before the connection: sqlite3_close_v2 keeps a connection alive until its
    // last statement is finalized.
    upsert.reset();
    remove.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
    db.reset();
}

}  // namespace krimble

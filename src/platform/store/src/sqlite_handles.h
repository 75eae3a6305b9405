#pragma once
// Owning handles and small helpers over the SQLite C interface, for the store's files only.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace krimble::store {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

/// Whether a result code says the file's content is damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
bool IsDamage(int rc);

/// SQLite's message for `rc`, from `db` when it has one.
std::string ErrorText(sqlite3* db, int rc);

struct QueryResult {
    int rc = SQLITE_OK;
    std::string text;  ///< first column of the first row, or the error message
};
/// Runs `sql` to its end. Cost: one statement preparation and run.
QueryResult Query(sqlite3* db, const char* sql);

/// Opens `path` with `flags`; the handle is closed again when opening fails.
Database OpenDatabase(const std::string& path, int flags, int& rc, std::string& error);

/// Prepares a statement that lives as long as the store.
Statement PrepareKept(sqlite3* db, const char* sql, int& rc);

/// A "file:" URI for `path` with `options` ("?mode=ro"), for read-only opens.
std::string ReadOnlyUri(const std::string& path, const char* options);

/// Syncs a folder, which is what makes a rename in it durable.
void SyncFolder(const std::string& folder);

}  // namespace krimble::store

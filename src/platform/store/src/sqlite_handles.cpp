/*
 * Wraps SQLite calls in owning handles, so that early returns release what was opened, and turns
 * failures into a result code and a message. The folder sync alone reports nothing back.
 */
#include "sqlite_handles.h"

#include "io_hook.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace krimble::store {

bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    // A connection describes only its latest error, so its message is used only when the codes
    // match.
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

QueryResult Query(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    QueryResult result;
    result.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (result.rc != SQLITE_OK) {
        result.text = ErrorText(db, result.rc);
        return result;
    }
    bool first = true;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // Later rows are stepped through but not read; a NULL in the first leaves the text empty.
        if (first && sqlite3_column_count(raw) > 0) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            if (text != nullptr) result.text = reinterpret_cast<const char*>(text);
        }
        first = false;
    }
    if (rc != SQLITE_DONE) {
        result.rc = rc;
        result.text = ErrorText(db, rc);
    }
    return result;
}

Database OpenDatabase(const std::string& path, int flags, int& rc, std::string& error) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must be closed too.
    Database db(raw);
    if (rc != SQLITE_OK) {
        error = ErrorText(raw, rc);
        db.reset();
    }
    return db;
}

Statement PrepareKept(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

std::string ReadOnlyUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (char c : path) {
        // These characters have a meaning in a URI: "a?b" becomes "a%3Fb", or SQLite would read
        // "b" as options.
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + options;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Counted as a sync, which goes ahead whatever the answer.
    io::BeforeWrite();
    ::fsync(fd);
    ::close(fd);
}

}  // namespace krimble::store

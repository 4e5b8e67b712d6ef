#include "engine/storage/store_file.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/storage/hex.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

FileState stateOf(int rc) {
    return isDamage(rc) ? FileState::damaged : FileState::unavailable;
}

// Runs a statement that answers with one text row (a PRAGMA); the text goes to `answer`.
int queryOne(sqlite3* db, const char* sql, std::string* answer) {
    Statement st(db, sql);
    if (!st.valid()) return sqlite3_errcode(db);
    int rc = st.step();
    if (rc == SQLITE_ROW) {
        if (answer) *answer = st.text(0);
        rc = st.step();  // a damaged file may report more than one problem: drain them all
        while (rc == SQLITE_ROW) {
            if (answer) *answer = "not ok";
            rc = st.step();
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An entries table, where there is one, must be exactly what the store writes, or the file is
// someone else's.
bool schemaMatches(sqlite3* db) {
    Statement st(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries') ORDER BY cid");
    if (!st.valid()) return false;
    struct Column {
        const char* name;
        bool notNull;
        int pk;
    };
    static constexpr Column expected[] = {{"key", false, 1}, {"value", true, 0}, {"digest", true, 0}};
    int i = 0;
    while (st.step() == SQLITE_ROW) {
        if (i >= 3) return false;
        const Column& c = expected[i++];
        if (st.text(0) != c.name || st.text(1) != "TEXT") return false;
        if (c.notNull && sqlite3_column_int(st.get(), 2) == 0) return false;
        if (sqlite3_column_int(st.get(), 3) != c.pk) return false;
    }
    return i == 0 || i == 3;  // none yet, or ours
}

// The checks both kinds of opening make before anything is written.
FileState check(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 200);
    // Only reads until the file has proved healthy, so that a damaged one is kept aside unchanged:
    // closing would otherwise checkpoint its journal into it and delete the journal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string answer;
    // The whole check, indexes included: a key index that no longer matches its rows passes the quick
    // check, and a write through it then replaces another key's row or adds a second row for its own.
    // The store is a few pages; the difference costs microseconds.
    const int rc = queryOne(db, "PRAGMA integrity_check", &answer);
    if (rc != SQLITE_OK) return stateOf(rc);
    return answer == "ok" && schemaMatches(db) ? FileState::ok : FileState::damaged;
}

FileState prepare(sqlite3* db) {
    // SQLite falls back to reading a file it may not write (its permission bits say so). Such a
    // connection would fail every write while looking open, and the journal files a read makes
    // would take the file's read-only bits and keep every later connection from writing.
    if (sqlite3_db_readonly(db, "main") == 1) return FileState::unavailable;
    if (const FileState state = check(db); state != FileState::ok) return state;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // journal_mode is kept in the file; synchronous is not, so both are set on every open.
    int rc = queryOne(db, "PRAGMA journal_mode=WAL", nullptr);
    if (rc != SQLITE_OK) return stateOf(rc);
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return stateOf(rc);
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS entries("
                      "key TEXT PRIMARY KEY, value TEXT NOT NULL, digest TEXT NOT NULL)",
                      nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? FileState::ok : stateOf(rc);
}

// A folder, a device or a pipe at the store's path can never become the store.
bool nothingOrRegularFile(const std::string& path) {
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    // A status that cannot be read is SQLite's to report, as out of reach.
    return type == fs::file_type::not_found || type == fs::file_type::regular || type == fs::file_type::none;
}

// Whether a journal beside the file may hold saves that are not yet in the file itself, or (a
// rollback journal, should the file ever be kept in that mode) pages it must get back.
bool journalMayHoldSaves(const std::string& path) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        const auto size = fs::file_size(path + suffix, ec);
        if (!ec ? size > 0 : fs::exists(path + suffix, ec) || ec) return true;
    }
    return false;
}

// The file as a read-only URI that needs no -shm companion: SQLite then takes the file as it is and
// ignores any journal, which is why this is only used when the journal is empty or absent.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += '%';
            appendHex(uri, static_cast<unsigned char>(c), HexCase::Upper);
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

OpenedFile finish(sqlite3* db, FileState state) {
    if (state != FileState::ok) {
        closeUntouched(db);  // before anything renames the file
        db = nullptr;
    }
    return {state, db};
}

bool anyExists(const std::string& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec) || ec;
}

}  // namespace

bool isDamage(int sqliteResult) {
    const int primary = sqliteResult & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void closeUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

std::string Statement::text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

OpenedFile openStoreFile(const std::string& path) {
    if (!nothingOrRegularFile(path)) return {FileState::damaged, nullptr};
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    FileState state = rc == SQLITE_OK ? prepare(db) : stateOf(rc);
    std::error_code ec;
    if (state == FileState::unavailable && !fs::exists(path, ec) && !ec) state = FileState::missing;
    return finish(db, state);
}

OpenedFile openStoreFileReadOnly(const std::string& path) {
    sqlite3* db = nullptr;
    // Taken as it is, the file needs no -shm companion, which a read-only or full folder may not let
    // SQLite make or grow; only a journal that may hold saves must be read through one.
    const bool journal = journalMayHoldSaves(path);
    const std::string name = journal ? path : immutableUri(path);
    const int rc =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (journal ? 0 : SQLITE_OPEN_URI), nullptr);
    return finish(db, rc == SQLITE_OK ? check(db) : stateOf(rc));
}

bool entriesTableMissing(sqlite3* db) {
    Statement st(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'");
    return st.valid() && st.step() == SQLITE_ROW && sqlite3_column_int(st.get(), 0) == 0;
}

std::string moveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; anyExists(target); ++n) {
        if (n > 1000) return {};
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    // A journal left beside a fresh database would be replayed into it: it must go as well.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            // Put the database back beside its journal rather than leave the journal orphaned.
            fs::rename(target, path, ec);
            if (std::string(suffix) == "-shm") fs::rename(target + "-wal", path + "-wal", ec);
            return {};
        }
    }
    return target;
}

}  // namespace engine::storage

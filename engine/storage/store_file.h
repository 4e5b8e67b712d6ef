// The store's SQLite file: opening it with the journal settings the store relies on, telling a
// damaged file from one that is merely out of reach, reading one that cannot be written, and keeping
// a damaged file aside.
#pragma once
#include <sqlite3.h>

#include <string>

namespace engine::storage {

enum class FileState {
    ok,           // open, checked, the entries table in place
    damaged,      // not a database, failed its check, holds a foreign entries table, or no file at all
    unavailable,  // could not be opened for another reason (locked, no permission, I/O): left alone
    missing,      // nothing at the path, and no file could be made there (read-only or full folder)
};

struct OpenedFile {
    FileState state = FileState::unavailable;
    sqlite3* db = nullptr;  // owned by the caller when state is ok, else null
};

// Opens (or creates) the file: WAL journal, synchronous=FULL, integrity check, entries table. Anything
// but a regular file at the path (a folder, say) counts as damaged.
OpenedFile openStoreFile(const std::string& path);
// Opens an existing file only to read it, for a folder that takes no writes (read-only, or full):
// integrity check and schema as above, nothing written, no journal made. The entries table may be absent.
OpenedFile openStoreFileReadOnly(const std::string& path);
bool entriesTableMissing(sqlite3* db);  // true only when the schema was read and has no entries table
bool isDamage(int sqliteResult);        // whether an error code says the file itself is broken
void closeUntouched(sqlite3* db);       // closes without checkpointing the journal into the file
// Renames the file and its -wal/-shm companions to "<path>.corrupt-<unix time>[-n]"; returns the
// new name of the database file, or empty when the file could not be moved (then nothing may be
// created in its place).
std::string moveAside(const std::string& path);

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql);  // valid() tells whether it prepared
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return sqlite3_step(stmt_); }  // SQLITE_ROW, SQLITE_DONE or an error
    std::string text(int column) const;         // column as bytes (embedded NULs kept)

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine::storage

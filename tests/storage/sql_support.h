// Direct access to a store's file from a test, the way a tamperer or a broken disk would see it.
#pragma once
#include <sqlite3.h>

#include <string>

namespace kz_test {

// Runs SQL on the file through a connection of its own; the last row's first column, if any.
inline std::string sql(const std::string& path, const std::string& statement) {
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, statement.c_str(),
            [](void* out, int columns, char** values, char**) {
                if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &last, nullptr);
    }
    sqlite3_close(db);
    return last;
}

}  // namespace kz_test

// Another station's lock on a database file, held by a process of its own
// for as long as the test that started it wants. The test writes one
// command a line and reads the answer line:
//
//   database_lock_holder FILE
//
//   write     takes the write lock (BEGIN IMMEDIATE, as a station's writing
//             transaction): others still read            -> "write"
//   readers   takes the lock that keeps readers out too (BEGIN EXCLUSIVE,
//             as while a station commits a large write)   -> "readers"
//   release   gives the lock back (ROLLBACK)              -> "released"
//
// A command that takes a lock gives back the one held first. The end of the
// input gives the lock back and ends the process. An answer "failed: ..."
// says why a command did not work (exit code 1 when the file did not open).
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void answer(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

bool run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    answer(std::string("failed: ") + (error ? error : "?") + " (" + sql + ")");
    sqlite3_free(error);
    return false;
}

void release(sqlite3* db)
{
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("database_lock_holder FILE\n", stderr);
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer(std::string("failed: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    // The program's own stations write within their busy time; the lock is
    // taken once they are done.
    sqlite3_busy_timeout(db, 30000);
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        const std::string command(line);
        if (command == "write") {
            release(db);
            if (run(db, "BEGIN IMMEDIATE"))
                answer("write");
        } else if (command == "readers") {
            release(db);
            if (run(db, "BEGIN EXCLUSIVE"))
                answer("readers");
        } else if (command == "release") {
            release(db);
            answer("released");
        } else if (!command.empty()) {
            answer("failed: unknown command " + command);
        }
    }
    release(db);
    sqlite3_close(db);
    return 0;
}

// Another station's lock on a database file, held by a process of its own
// for as long as the test that started it wants, or at most as long as it
// says. The test writes one command a line and reads the answer line:
//
//   database_lock_holder FILE
//
//   write [MS]    takes the write lock (BEGIN IMMEDIATE, as a station's
//                 writing transaction): others still read      -> "write"
//   readers [MS]  takes the lock that keeps readers out too (BEGIN
//                 EXCLUSIVE, as while a station commits a large write)
//                                                              -> "readers"
//   for MS        keeps the lock held MS more                  -> "for"
//   release       gives the lock back (ROLLBACK)               -> "released"
//
// With MS the holder gives the lock back by itself once it has held it MS
// milliseconds (counted again by "for"), so that a station that waits for
// the file without end gets it then, and the test that waits on that
// station goes on to its assertions. A lock given back so is told at the
// next command: "for" and "release" answer "expired" instead.
//
// A command that takes a lock gives back the one held first. The end of the
// input gives the lock back and ends the process. An answer "failed: ..."
// says why a command did not work (exit code 1 when the file did not open).
#include <sqlite3.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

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

// The lock held, and until when (no bound: none).
struct Held {
    bool bounded = false;
    Clock::time_point until;
    bool expired = false;   // given back at its bound, not told yet

    void boundTo(const std::string& ms)
    {
        bounded = !ms.empty();
        if (bounded)
            until = Clock::now() + std::chrono::milliseconds(std::atol(ms.c_str()));
    }
};

// The line's command and its number ("" none).
void split(const std::string& line, std::string& command, std::string& number)
{
    const std::size_t blank = line.find(' ');
    command = line.substr(0, blank);
    number = blank == std::string::npos ? std::string() : line.substr(blank + 1);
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
    Held held;
    std::string pending;
    for (;;) {
        // Wait for a line, or for the bound of the lock held.
        int wait = -1;
        if (held.bounded) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(held.until - Clock::now());
            wait = int(std::max<long long>(0, left.count()));
        }
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = pending.find('\n') != std::string::npos ? 1 : ::poll(&in, 1, wait);
        if (ready == 0) {
            release(db);
            held.bounded = false;
            held.expired = true;
            continue;
        }
        if (pending.find('\n') == std::string::npos) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break;
            pending.append(buffer, std::size_t(got));
            continue;
        }
        const std::size_t end = pending.find('\n');
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string command, number;
        split(line, command, number);
        if (command == "write" || command == "readers") {
            release(db);
            held = Held();
            if (run(db, command == "write" ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE")) {
                held.boundTo(number);
                answer(command);
            }
        } else if (command == "for") {
            if (held.expired)
                answer("expired");
            else if (sqlite3_get_autocommit(db))
                answer("failed: no lock held");
            else {
                held.boundTo(number);
                answer("for");
            }
        } else if (command == "release") {
            release(db);
            answer(held.expired ? "expired" : "released");
            held = Held();
        } else if (!command.empty()) {
            answer("failed: unknown command " + command);
        }
    }
    release(db);
    sqlite3_close(db);
    return 0;
}

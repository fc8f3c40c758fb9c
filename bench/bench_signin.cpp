// The sign-in's check of the station file (brivexSchema().upgrade on a file
// that lacks nothing: what the login runs before it reads its users), with
// the file-lock calls it makes counted (tests/support/FileLockProbe.h).
//
// Counters:
//   lock_calls       the check's file-lock calls (each one a round trip to
//                    the file server on a network drive)
//   bare_lock_calls  those of one bare read of the same file: SQLite's own
//                    run of "select count(*) from sqlite_master" on the
//                    connection's handle, in its own transaction
//   check_us         the check's median time
//   bare_us          the bare read's median time; time_ratio is the check's
//                    median over it
// The argument is a lag in microseconds added to every lock call, standing
// in for a network drive (0: the local disk).
#include "BenchSupport.h"

#include "app/BrivexSchema.h"
#include "support/FileLockProbe.h"

#include <QApplication>

namespace {

sqlite3* handleOf(Database& db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

// One bare read in its own transaction: its lock calls and its time (µs).
std::pair<quint64, double> bareRead(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select count(*) from sqlite_master", -1, &st, nullptr);
    const quint64 before = FileLockProbe::calls();
    const auto start = std::chrono::steady_clock::now();
    sqlite3_step(st);
    sqlite3_reset(st);
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const quint64 made = FileLockProbe::calls() - before;
    sqlite3_finalize(st);
    return {made, micros};
}

void BM_SignInCheck(benchmark::State& state)
{
    if (!FileLockProbe::install()) {
        state.SkipWithError("the engine's unix file layer was not found");
        return;
    }
    BenchStation station;
    sqlite3* h = handleOf(station.db);
    if (!h) {
        state.SkipWithError("no engine handle");
        return;
    }
    if (!brivexSchema().missing(station.db).isEmpty()) {
        state.SkipWithError("a new station's file lacks something");
        return;
    }
    FileLockProbe::setLag(std::chrono::microseconds(state.range(0)));
    quint64 calls = 0;
    std::vector<double> checks;
    std::vector<double> bare;
    quint64 bareCalls = 0;
    for (auto _ : state) {
        const quint64 before = FileLockProbe::calls();
        const auto start = std::chrono::steady_clock::now();
        const QStringList added = brivexSchema().upgrade(station.db);
        checks.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        calls += FileLockProbe::calls() - before;
        benchmark::DoNotOptimize(added);
        state.PauseTiming();
        const auto [c, micros] = bareRead(h);
        bareCalls = c;
        bare.push_back(micros);
        state.ResumeTiming();
    }
    FileLockProbe::setLag(std::chrono::microseconds(0));
    std::sort(checks.begin(), checks.end());
    std::sort(bare.begin(), bare.end());
    state.counters["lock_calls"] = double(calls) / double(state.iterations());
    state.counters["bare_lock_calls"] = double(bareCalls);
    if (!checks.empty() && !bare.empty()) {
        const double median = checks[checks.size() / 2];
        const double bareMedian = bare[bare.size() / 2];
        state.counters["check_us"] = median;
        state.counters["bare_us"] = bareMedian;
        state.counters["time_ratio"] = median / std::max(1e-9, bareMedian);
    }
}
BENCHMARK(BM_SignInCheck)->ArgName("lag_us")->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::offscreenUnlessSet();
    QApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}

// FTP transfer throughput on loopback against a real server (pyftpdlib, as
// in the tests): the client's upload and download of one file, each next to
// curl doing the same transfer to the same server, and their ratio (goal: at
// least 0.9). Each round is a whole session: connect, log in, transfer, quit.
// The uploads run against two servers: one that reads as fast as it can, and
// one that reads slower than the client writes (32 MB/s, in bursts and
// pauses), where the client's socket fills up again and again. Each in
// passive and active mode (curl with --ftp-port).
//
//   build/bench/bench_ftp
//   build/bench/bench_ftp --benchmark_filter=Upload

#include "BenchSupport.h"

#include "exchange/net/FtpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kBenchFtpFileSize = 64ll << 20;
constexpr int kBenchFtpSlowReadRate = 32 << 20;

// The file to move, written once.
struct BenchFtpFile {
    QTemporaryDir dir;
    BenchFtpFile()
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + (i >> 11));
        for (qint64 done = 0; done < kBenchFtpFileSize; done += block.size())
            f.write(block);
        f.close();
    }
    QString path() const { return dir.path() + "/local.bin"; }
};

BenchFtpFile& benchFtpFile()
{
    static BenchFtpFile file;
    return file;
}

// A server in a temporary folder; ReadRate 0 reads as fast as it can.
struct BenchFtpServer {
    QTemporaryDir dir;
    QProcess proc;
    quint16 port = 0;

    explicit BenchFtpServer(int ReadRate)
    {
        QDir(dir.path()).mkpath("home");
        const QString script = QStringLiteral(BRIVEX_FTP_TEST_SERVER);
        QStringList args{script, "--user", "user:secret:elradfmwMT:" + home()};
        if (ReadRate > 0)
            args << "--read-rate" << QString::number(ReadRate);
        proc.start("/usr/bin/python3", args);
        proc.waitForStarted(10000);
        while (!proc.canReadLine() && proc.waitForReadyRead(10000)) {
        }
        port = quint16(proc.readLine().trimmed().toUInt());
        // The server's copy for the downloads.
        QFile::copy(benchFtpFile().path(), home() + "/source.bin");
    }
    ~BenchFtpServer()
    {
        proc.kill();
        proc.waitForFinished(5000);
    }
    QString home() const { return dir.path() + "/home"; }
    QString local() const { return benchFtpFile().path(); }
    QString url(const QString& name) const { return QString("ftp://user:secret@127.0.0.1:%1/%2").arg(port).arg(name); }
};

BenchFtpServer& benchFtpServer(bool SlowReader)
{
    static BenchFtpServer fast(0);
    static BenchFtpServer slow(kBenchFtpSlowReadRate);
    return SlowReader ? slow : fast;
}

struct BenchFtpCase {
    bool upload;
    bool slowReader;
    bool passive;
};

double benchFtpClientRound(const BenchFtpCase& Case)
{
    BenchFtpServer& s = benchFtpServer(Case.slowReader);
    TFtpClient c;
    c.HostName = "127.0.0.1";
    c.Port = QString::number(s.port);
    c.UserName = "user";
    c.PassWord = "secret";
    c.Passive = Case.passive;
    c.Timeout = 60;
    c.HostFileName = Case.upload ? "ours.bin" : "source.bin";
    c.LocalFileName = Case.upload ? s.local() : s.dir.path() + "/ours-down.bin";
    QElapsedTimer t;
    t.start();
    const bool ok = c.Synchronize([&] {
        if (Case.upload)
            c.TransmitAsync();
        else
            c.ReceiveAsync();
    });
    const double seconds = t.nsecsElapsed() / 1e9;
    const bool complete = !Case.upload || QFileInfo(s.home() + "/ours.bin").size() == kBenchFtpFileSize;
    return ok && complete ? seconds : -1;
}

double benchFtpCurlRound(const BenchFtpCase& Case)
{
    BenchFtpServer& s = benchFtpServer(Case.slowReader);
    QProcess curl;
    QStringList args{"-s", "-S"};
    if (!Case.passive)
        args << "--ftp-port" << "127.0.0.1";
    if (Case.upload)
        args << "-T" << s.local() << s.url("curl.bin");
    else
        args << "-o" << s.dir.path() + "/curl-down.bin" << s.url("source.bin");
    QElapsedTimer t;
    t.start();
    curl.start("curl", args);
    curl.waitForFinished(120000);
    const double seconds = t.nsecsElapsed() / 1e9;
    return curl.exitCode() == 0 ? seconds : -1;
}

void benchFtpCompare(benchmark::State& state, const BenchFtpCase& Case)
{
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double a = benchFtpClientRound(Case);
        const double b = benchFtpCurlRound(Case);
        if (a < 0 || b < 0) {
            state.SkipWithError(a < 0 ? "the client's transfer failed" : "curl's transfer failed");
            return;
        }
        ours += a;
        theirs += b;
        state.SetIterationTime(a);
    }
    const double n = double(state.iterations());
    state.SetBytesProcessed(int64_t(kBenchFtpFileSize) * state.iterations());
    state.counters["ours_MBps"] = kBenchFtpFileSize / (ours / n) / 1e6;
    state.counters["curl_MBps"] = kBenchFtpFileSize / (theirs / n) / 1e6;
    state.counters["ratio"] = theirs / ours;
}

// Argument: 1 passive, 0 active.
void BM_FtpUploadVsCurl(benchmark::State& state) { benchFtpCompare(state, {true, false, state.range(0) != 0}); }
void BM_FtpUploadToSlowReaderVsCurl(benchmark::State& state)
{
    benchFtpCompare(state, {true, true, state.range(0) != 0});
}
void BM_FtpDownloadVsCurl(benchmark::State& state) { benchFtpCompare(state, {false, false, state.range(0) != 0}); }

BENCHMARK(BM_FtpUploadVsCurl)->ArgName("passive")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FtpUploadToSlowReaderVsCurl)->ArgName("passive")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FtpDownloadVsCurl)->ArgName("passive")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}

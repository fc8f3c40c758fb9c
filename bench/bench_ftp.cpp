// FTP transfer throughput on loopback against a real server (pyftpdlib, as
// in the tests): the client's upload and download of one file, each next to
// curl doing the same transfer to the same server, and their ratio (goal: at
// least 0.9). Each round is a whole session: connect, log in, transfer, quit.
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

// The server in a temporary folder, and the file to move.
struct BenchFtpServer {
    QTemporaryDir dir;
    QProcess proc;
    quint16 port = 0;

    BenchFtpServer()
    {
        QDir(dir.path()).mkpath("home");
        const QString script = QStringLiteral(BRIVEX_FTP_TEST_SERVER);
        proc.start("/usr/bin/python3", {script, "--user", "user:secret:elradfmwMT:" + home()});
        proc.waitForStarted(10000);
        while (!proc.canReadLine() && proc.waitForReadyRead(10000)) {
        }
        port = quint16(proc.readLine().trimmed().toUInt());
        QFile f(local());
        f.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + (i >> 11));
        for (qint64 done = 0; done < kBenchFtpFileSize; done += block.size())
            f.write(block);
        f.close();
        // The server's copy for the downloads.
        QFile::copy(local(), home() + "/source.bin");
    }
    ~BenchFtpServer()
    {
        proc.kill();
        proc.waitForFinished(5000);
    }
    QString home() const { return dir.path() + "/home"; }
    QString local() const { return dir.path() + "/local.bin"; }
    QString url(const QString& name) const { return QString("ftp://user:secret@127.0.0.1:%1/%2").arg(port).arg(name); }
};

BenchFtpServer& benchFtpServer()
{
    static BenchFtpServer server;
    return server;
}

double benchFtpClientRound(bool upload)
{
    BenchFtpServer& s = benchFtpServer();
    TFtpClient c;
    c.HostName = "127.0.0.1";
    c.Port = QString::number(s.port);
    c.UserName = "user";
    c.PassWord = "secret";
    c.Passive = true;
    c.Timeout = 60;
    c.HostFileName = upload ? "ours.bin" : "source.bin";
    c.LocalFileName = upload ? s.local() : s.dir.path() + "/ours-down.bin";
    QElapsedTimer t;
    t.start();
    const bool ok = c.Synchronize([&] {
        if (upload)
            c.TransmitAsync();
        else
            c.ReceiveAsync();
    });
    const double seconds = t.nsecsElapsed() / 1e9;
    return ok ? seconds : -1;
}

double benchFtpCurlRound(bool upload)
{
    BenchFtpServer& s = benchFtpServer();
    QProcess curl;
    QStringList args{"-s", "-S"};
    if (upload)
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

void benchFtpCompare(benchmark::State& state, bool upload)
{
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double a = benchFtpClientRound(upload);
        const double b = benchFtpCurlRound(upload);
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

void BM_FtpUploadVsCurl(benchmark::State& state) { benchFtpCompare(state, true); }
void BM_FtpDownloadVsCurl(benchmark::State& state) { benchFtpCompare(state, false); }

BENCHMARK(BM_FtpUploadVsCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FtpDownloadVsCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}

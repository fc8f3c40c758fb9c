#pragma once
// Another station's lock on a station's database file, held by a process of
// its own (tests/helpers/DatabaseLockHolder.cpp) for as long as the test
// wants it: the lock of a writing transaction, which lets others read, or
// the one that keeps readers out too (as while a station commits a large
// write).
//
//   AnotherStationsLock other(db.hostPath());
//   ASSERT_TRUE(other.hold(AnotherStationsLock::Write));
//   ...
//   ASSERT_TRUE(other.release());
//
// Each call returns once the process has done it (a guard keeps a test from
// hanging, never a measure).

#include <QProcess>
#include <QString>

class AnotherStationsLock {
public:
    enum Kind { Write, KeepsReadersOut };

    explicit AnotherStationsLock(const QString& hostFile)
    {
        m_process.start(BRIVEX_LOCK_HOLDER, {hostFile});
        m_process.waitForStarted(kGuardMs);
    }
    ~AnotherStationsLock()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kGuardMs))
            m_process.kill();
    }
    AnotherStationsLock(const AnotherStationsLock&) = delete;
    AnotherStationsLock& operator=(const AnotherStationsLock&) = delete;

    bool hold(Kind kind) { return command(kind == Write ? "write" : "readers"); }
    bool release() { return command("release"); }
    // The process's last answer (its failure, when a call returned false).
    QString lastAnswer() const { return m_answer; }

private:
    static constexpr int kGuardMs = 30000;
    bool command(const QString& what)
    {
        const QString expected = what == "release" ? "released" : what;
        m_process.write((what + "\n").toUtf8());
        m_process.waitForBytesWritten(kGuardMs);
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kGuardMs)) {
                m_answer = "no answer: " + m_process.errorString();
                return false;
            }
        m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
        return m_answer == expected;
    }

    QProcess m_process;
    QString m_answer;
};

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
// A lock held with a bound is given back by the other station itself once
// it has held it that long: a step that should give up while the file is
// held, and waits for it without end instead, gets the file then and fails
// the test's assertions, not its time limit. Whether the step gave up
// first is told by the lock still being held when it returned (holdOn(),
// release()).
//
//   ASSERT_TRUE(other.hold(AnotherStationsLock::Write, 20000));
//   ... a step that gives up while the file is held ...
//   ASSERT_TRUE(other.holdOn(20000)) << "the step returned while the file was held";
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

    // Takes the lock; `boundMs` (0: none) gives it back after so long.
    bool hold(Kind kind, int boundMs = 0)
    {
        const QString what = kind == Write ? "write" : "readers";
        return command(boundMs > 0 ? what + " " + QString::number(boundMs) : what, what);
    }
    // Keeps the lock held `boundMs` more: false when it was given back at
    // its bound already (lastAnswer() "expired").
    bool holdOn(int boundMs) { return command("for " + QString::number(boundMs), "for"); }
    // Gives the lock back: false when it was given back at its bound
    // already (lastAnswer() "expired").
    bool release() { return command("release", "released"); }
    // The process's last answer (its failure, when a call returned false).
    QString lastAnswer() const { return m_answer; }

private:
    static constexpr int kGuardMs = 30000;
    bool command(const QString& what, const QString& expected)
    {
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

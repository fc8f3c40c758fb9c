// A ring computer's operator at his match screen while the main database
// cannot take his results: another station holds its file (a process of its
// own holds the lock of a writing transaction, or the one that keeps readers
// out too), or the file is there but read-only, on a full disk, damaged or
// no database at all.
//
// - His decision is stored on the ring at once (the bout and the waiting
//   list hold it before he is told anything); the copy gives up while the
//   other station still holds the file, and he reads why once; his screen
//   takes his next bout meanwhile. Once the file is free, "Bağlantı" or his
//   next decision takes every waiting result there.
// - The match screen's activation and "Bağlantı" under the lock try the
//   file, give up while it is held and say why with how many results wait
//   (the activation once, "Bağlantı" at every press); the results go once
//   the file is free.
// - A read-only file, a full disk, a damaged file and a file that is no
//   database are each told as they are at the decision, at "Bağlantı" and
//   at "Ana Sistemdeki Sonucu Al" (which only reads the main database, so a
//   file that can be read gives its question); the results wait and go once
//   the file is mended.
//
// Nothing here measures time: a copy that gave up is shown by the lock
// still being held when its message is read and when the step returns.
// The other station holds the lock until the step under it returns or
// 20 s pass, whichever comes first (far beyond the copy's bound: three
// tries of 300 ms): a copy without its bound (tries without end, or each
// waiting the database's own busy time) gets the file once the other
// station gives it back, and the test fails there, never at the suite's
// time limit. The lock is held by database_lock_holder
// (app/AnotherStationsLock.h); a full disk and modes that hold for root too
// come from support/FileFaultProbe.h.
#include "RingStationsFixture.h"

#include "app/AnotherStationsLock.h"
#include "support/FileFaultProbe.h"
#include "support/OnXDisplay.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <memory>

// The fixture's stations live in an unnamed namespace; this file's names in
// one of their own within it.
namespace {
namespace MainDatabaseLockAndFaultsTestLocal {

const QString kWaits =
    QStringLiteral(" Müsabaka Sonucu Bekletiliyor, Ana Sisteme Aktarılabildiğinde Aktarılacaktır ...!");
const QString kHeldByAnother =
    QStringLiteral("Ana Sistem Veritabanı Şu Anda Başka Bir Bilgisayarın Kullanımında.") + kWaits;

// The two computers of RingStationsFixture.h with the ring's operator at his
// own windows, and what the operator read as he read it: whether another
// station held the main database's file at that moment, and what the ring's
// database held then.
class RingAndMainFile : public OfficeCorrectsARing {
protected:
    void SetUp() override
    {
        OfficeCorrectsARing::SetUp();
        if (HasFatalFailure())
            return;
        mainFile = db.hostPath();
        mainFolder = QFileInfo(mainFile).absolutePath();
        recorder = Messages::hook();
        Messages::setHook([this](const UiRequest& r) {
            if (watching)
                told.push_back({r.text, anotherStationHoldsMain(), winnerOnTheRing(1),
                                MainDatabaseCopy::pendingKeys(ring)});
            return recorder(r);
        });
    }

    void TearDown() override
    {
        if (recorder)
            Messages::setHook(recorder);
        other.reset();
        OfficeCorrectsARing::TearDown();
    }

    // The ring's operator signed in at his main window; the ring's database
    // open beside it for the test's reads.
    void atTheRing()
    {
        ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
        ring.open(RegistryValues::dbq());
    }

    // At his match screen: the class listed, the bout opened by a double
    // click and decided on the scoreboard (0 blue, 1 red), which closes.
    void decideAtTheRing(int key, int side, const QString& decision)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int row = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(row, 0) << "bout " << key << " is not listed";
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row, "Ad1"));
        ASSERT_TRUE(Skor->isVisible()) << "bout " << key << " did not open";
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(side, decision));
    }

    void pressBaglanti() { ASSERT_TRUE(Reach::press(KuraList->BitBtn15)); }

    // Another station takes the main database's lock and keeps it until the
    // next step returns (stillHeld(), release()) or kHeldAtMost pass.
    static constexpr int kHeldAtMost = 20000;
    void hold(AnotherStationsLock::Kind kind)
    {
        other = std::make_unique<AnotherStationsLock>(mainFile);
        ASSERT_TRUE(other->hold(kind, kHeldAtMost)) << other->lastAnswer().toStdString();
        ASSERT_TRUE(anotherStationHoldsMain());
    }
    // The step under the lock returned while the other station still held
    // the file: it keeps it for the next step.
    void stillHeld()
    {
        ASSERT_TRUE(other->holdOn(kHeldAtMost))
            << "the other station gave the file back at its bound before the step returned ("
            << other->lastAnswer().toStdString() << ")";
    }
    void release()
    {
        ASSERT_TRUE(other->release()) << "the other station gave the file back at its bound before the step returned ("
                                      << other->lastAnswer().toStdString() << ")";
    }

    // Whether another station holds the main database's file now: a write
    // cannot start on it without waiting.
    bool anotherStationHoldsMain() const
    {
        Database probe;
        probe.setBusyTimeout(0);
        try {
            probe.open(mainFile);
            probe.begin();
            probe.rollback();
            return false;
        } catch (const DbError& e) {
            return e.kind() == DbError::Kind::Busy;
        }
    }

    QString winnerOnTheRing(int key)
    {
        return ring.isOpen() ? ring.scalar("select Galip from C_KURA where Kura_Key = :k", {{"k", key}}).toString()
                             : QString();
    }

    // The main database holds the ring's decisions of both semi-finals (the
    // first for ALİ by KO, the second for KEMAL on points) and their
    // winners in the final.
    void expectBothSemiFinalsInMain()
    {
        EXPECT_EQ(row(db, 1).str("Galip"), "11");
        EXPECT_EQ(row(db, 1).str("Karar"), "KO");
        EXPECT_EQ(row(db, 2).str("Galip"), "14");
        EXPECT_EQ(row(db, 2).str("Karar"), "Points");
        EXPECT_EQ(row(db, 4).str("Ad1"), kAli);
        EXPECT_EQ(row(db, 4).str("Ad2"), kKemal);
    }

    struct Told {
        QString text;
        bool mainHeld;          // another station held the main file then
        QString ringWinner;     // the ring's winner of the first semi-final then
        QStringList waiting;    // the ring's waiting list then
    };
    bool watching = false;
    std::vector<Told> told;

    QString mainFile;
    QString mainFolder;
    UiHook recorder;
    std::unique_ptr<AnotherStationsLock> other;
};

QString lockName(AnotherStationsLock::Kind kind)
{
    return kind == AnotherStationsLock::Write ? "WriteLock" : "LockThatKeepsReadersOut";
}

// --- The ring's decisions while another station holds the main database ----------------

enum class Then { Baglanti, TheFinalsDecision };

struct DecisionCase {
    AnotherStationsLock::Kind lock;
    Then then;
};

class RingDecidesWhileMainIsLocked : public RingAndMainFile, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(RingDecidesWhileMainIsLocked, TheDecisionIsStoredAtOnceToldOnceAndGoesWhenTheFileIsFree)
{
    const DecisionCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheRing());
    ASSERT_NO_FATAL_FAILURE(hold(c.lock));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        watching = true;
        ASSERT_NO_FATAL_FAILURE(decideAtTheRing(1, 0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{kHeldByAnother});
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].mainHeld) << "the copy gave up while the other station held the file";
        EXPECT_EQ(told[0].ringWinner, "11") << "the decision was stored on the ring before the copy";
        EXPECT_EQ(told[0].waiting, (QStringList{"1", "4"}));
        EXPECT_TRUE(anotherStationHoldsMain()) << "the decision returned while the file is still held";
        ASSERT_NO_FATAL_FAILURE(stillHeld());
        EXPECT_EQ(row(ring, 1).str("Karar"), "KO");
        EXPECT_EQ(row(ring, 4).str("Ad1"), kAli);

        // The match screen takes the next bout while the file is held: it
        // opens and is decided, told once again.
        ui().clear();
        told.clear();
        ASSERT_NO_FATAL_FAILURE(decideAtTheRing(2, 1, "Points"));
        EXPECT_EQ(ui().texts(), QStringList{kHeldByAnother});
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].mainHeld);
        EXPECT_EQ(told[0].waiting, (QStringList{"1", "4", "2"}));
        EXPECT_EQ(row(ring, 4).str("Ad2"), kKemal);
        watching = false;

        // Both decisions returned while the other station held the file.
        ASSERT_NO_FATAL_FAILURE(release());
        ui().clear();
        if (c.then == Then::Baglanti) {
            ASSERT_NO_FATAL_FAILURE(pressBaglanti());
            EXPECT_EQ(ui().texts(), QStringList{sentText(3)});
        } else {
            ASSERT_NO_FATAL_FAILURE(decideAtTheRing(4, 0, "KO"));
            EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        }
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    });
    expectBothSemiFinalsInMain();
    EXPECT_EQ(row(db, 4).str("Galip"), c.then == Then::TheFinalsDecision ? "11" : "");
    expectSameBoutsBut(0);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, RingDecidesWhileMainIsLocked,
    ::testing::Values(DecisionCase{AnotherStationsLock::Write, Then::Baglanti},
                      DecisionCase{AnotherStationsLock::Write, Then::TheFinalsDecision},
                      DecisionCase{AnotherStationsLock::KeepsReadersOut, Then::Baglanti},
                      DecisionCase{AnotherStationsLock::KeepsReadersOut, Then::TheFinalsDecision}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) {
        return (lockName(info.param.lock) + (info.param.then == Then::Baglanti ? "ThenBaglanti" : "ThenTheFinal"))
            .toStdString();
    });

// --- The same on a real display ----------------------------------------------------------
// Under a window manager the match screen comes back as the active window
// when the scoreboard closes, and its activation runs again: the operator
// still reads why his result waits once.

const char* const kOnXChild = "BRIVEX_RING_LOCK_ON_X";

class RingDecidesWhileMainIsLockedOnX : public RingAndMainFile {};

TEST_F(RingDecidesWhileMainIsLockedOnX, TheOperatorReadsWhyOnceAsHisMatchScreenComesBack)
{
    if (!OnX::isChildRun(kOnXChild))
        GTEST_SKIP() << "runs on the display RingDecidesWhileMainIsLockedOnARealDisplay starts";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NO_FATAL_FAILURE(atTheRing());
    ASSERT_NO_FATAL_FAILURE(hold(AnotherStationsLock::KeepsReadersOut));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideAtTheRing(1, 0, "KO"));
        EXPECT_TRUE(OnX::waitFor([] {
            return OnX::activeWindow() == OnX::idOf(KuraList) &&
                   QGuiApplication::focusWindow() == KuraList->windowHandle();
        })) << "the match screen is the active window again";
        EXPECT_EQ(ui().texts(), QStringList{kHeldByAnother});
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));
        EXPECT_TRUE(anotherStationHoldsMain());
        ASSERT_NO_FATAL_FAILURE(release());
    });
}

TEST(RingDecidesWhileMainIsLockedOnARealDisplay, TheOperatorReadsWhyOnceAsHisMatchScreenComesBack)
{
    if (OnX::isChildRun(kOnXChild))
        GTEST_SKIP() << "already on the display";
    OnX::DisplayServer server;
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    const OnX::ChildRun run =
        OnX::runTest(server, kOnXChild, "RingDecidesWhileMainIsLockedOnX.TheOperatorReadsWhyOnceAsHisMatchScreenComesBack");
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
    server.stop();
}

// --- The match screen's activation and "Bağlantı" under the lock -----------------------

enum class SentBy { TheActivation, Baglanti };

struct ActivationCase {
    AnotherStationsLock::Kind lock;
    SentBy sentBy;
};

class MatchScreenWhileMainIsLocked : public RingAndMainFile, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(MatchScreenWhileMainIsLocked, TheActivationAndBaglantiTellWhyTheResultsWaitAndSendThemWhenTheFileIsFree)
{
    const ActivationCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheRing());
    ASSERT_NO_FATAL_FAILURE(hold(c.lock));
    MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(decideAtTheRing(1, 0, "KO")); });
    ASSERT_NO_FATAL_FAILURE(stillHeld());
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));

    // Shown again while the file is held: the activation tries it, gives up
    // while it is held and says why; so does "Bağlantı", at every press.
    // The file is there, held: nothing says the connection is missing.
    const QString why = kHeldByAnother + "\nAna Sistem Veritabanına Aktarılmayı Bekleyen 2 Müsabaka Bulunmaktadır ...!";
    ui().clear();
    watching = true;
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(ui().texts(), QStringList{why});
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].mainHeld) << "the activation gave up while the other station held the file";
        ASSERT_NO_FATAL_FAILURE(stillHeld());
        for (int press = 0; press < 2; ++press) {
            ui().clear();
            told.clear();
            ASSERT_NO_FATAL_FAILURE(pressBaglanti());
            EXPECT_EQ(ui().texts(), QStringList{why});
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].mainHeld) << "\"Bağlantı\" gave up while the other station held the file";
            ASSERT_NO_FATAL_FAILURE(stillHeld());
        }
        // The screen answers meanwhile: the class lists the ring's decision.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int semi = MainWindowSteps::rowOf(KuraList->DBGrid1, 1);
        ASSERT_GE(semi, 0);
        EXPECT_EQ(KuraList->DBGrid1->record(semi).str("Salon"), kAli);
    });
    watching = false;
    EXPECT_TRUE(anotherStationHoldsMain());
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));

    // Shown once more under the lock: told once over the activations.
    ui().clear();
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(stillHeld());
        if (c.sentBy == SentBy::Baglanti) {
            ASSERT_NO_FATAL_FAILURE(release());
            ASSERT_NO_FATAL_FAILURE(pressBaglanti());
            EXPECT_EQ(ui().texts(), QStringList{sentText(2)});
        }
    });
    if (c.sentBy == SentBy::TheActivation) {
        ASSERT_NO_FATAL_FAILURE(release());
        MainWindowSteps::onMatchScreen(
            [&] { EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString(); });
    }
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, 1).str("Galip"), "11");
    EXPECT_EQ(row(db, 1).str("Karar"), "KO");
    EXPECT_EQ(row(db, 4).str("Ad1"), kAli);
    expectSameBoutsBut(0);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, MatchScreenWhileMainIsLocked,
    ::testing::Values(ActivationCase{AnotherStationsLock::Write, SentBy::TheActivation},
                      ActivationCase{AnotherStationsLock::Write, SentBy::Baglanti},
                      ActivationCase{AnotherStationsLock::KeepsReadersOut, SentBy::TheActivation},
                      ActivationCase{AnotherStationsLock::KeepsReadersOut, SentBy::Baglanti}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) {
        return (lockName(info.param.lock) +
                (info.param.sentBy == SentBy::Baglanti ? "SentByBaglanti" : "SentByTheActivation"))
            .toStdString();
    });

// --- A main file that is there but cannot be used --------------------------------------

struct FaultCase {
    const char* name;
    DbError::Kind kind;
    QString fault;          // what the operator reads of the file
    bool readable;          // "Ana Sistemdeki Sonucu Al" reads it
};

class RingAndAFaultyMainFile : public RingAndMainFile, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        RingAndMainFile::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FileFaultProbe::install()) << "the engine's unix file layer was not found";
        QFile file(mainFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
        fileModes = QFile::permissions(mainFile);
        folderModes = QFile::permissions(mainFolder);
    }
    void TearDown() override
    {
        mend();
        RingAndMainFile::TearDown();
    }

    void spoil(DbError::Kind kind)
    {
        spoiled = true;
        switch (kind) {
        case DbError::Kind::ReadOnly:
            // The file and its folder read-only, for root too.
            ASSERT_TRUE(QFile::setPermissions(mainFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            ASSERT_TRUE(QFile::setPermissions(mainFolder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            FileFaultProbe::set(mainFolder, FileFaultProbe::Fault::ModesKept);
            break;
        case DbError::Kind::DiskFull:
            FileFaultProbe::set(mainFolder, FileFaultProbe::Fault::DiskFull);
            break;
        case DbError::Kind::Damaged:
            // Cut in half, as a copy broken off would leave it.
            ASSERT_TRUE(writeWhole(whole.left(whole.size() / 2)));
            break;
        case DbError::Kind::NotADatabase:
            ASSERT_TRUE(writeWhole(QByteArray("Bu dosya bir veritabanı değil, bir not.\n").repeated(100)));
            break;
        default:
            FAIL() << "no such fault";
        }
    }

    void mend()
    {
        if (!spoiled)
            return;
        spoiled = false;
        FileFaultProbe::clear();
        QFile::setPermissions(mainFolder, folderModes);
        QFile::setPermissions(mainFile, fileModes);
        QFile file(mainFile);
        if (file.open(QIODevice::ReadOnly) && file.readAll() != whole) {
            file.close();
            EXPECT_TRUE(writeWhole(whole));
        }
    }

    bool writeWhole(const QByteArray& bytes)
    {
        QFile file(mainFile);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    bool spoiled = false;
    QByteArray whole;
    QFile::Permissions fileModes;
    QFile::Permissions folderModes;
};

TEST_P(RingAndAFaultyMainFile, IsToldAsItIsAtTheDecisionBaglantiAndTakingMainsResultAndTheResultsGoOnceMended)
{
    const FaultCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheRing());
    ASSERT_NO_FATAL_FAILURE(spoil(c.kind));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideAtTheRing(1, 0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{c.fault + kWaits});
        EXPECT_EQ(row(ring, 1).str("Galip"), "11");
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));

        ui().clear();
        ASSERT_NO_FATAL_FAILURE(pressBaglanti());
        EXPECT_EQ(ui().texts(), QStringList{c.fault + kWaits +
                                            "\nAna Sistem Veritabanına Aktarılmayı Bekleyen 2 Müsabaka Bulunmaktadır ...!"});

        // "Ana Sistemdeki Sonucu Al" only reads the main database: a file
        // that can be read asks the question ("Hayır" here), one that
        // cannot says why.
        ui().clear();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, 1), "Hakem",
                                     "Ana Sistemdeki Sonucu Al"));
        const QString semi = kBranch + "/ YARI FİNAL 1.MAÇ";
        const QString final = kBranch + "/ FİNAL";
        EXPECT_EQ(ui().texts(),
                  QStringList{c.readable ? "Bu Ringdeki " + semi +
                                               " Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                                               "Değiştirilecektir:\n" +
                                               semi + "\n" + final +
                                               "\n\nAna Sisteme Aktarılmamış Şu Sonuçlar Silinecektir:\n" + semi +
                                               "\n" + final + "\n\nEminmisiniz...?"
                                         : c.fault + " Ana Sistemdeki Sonuç Alınamadı ...!"});
        EXPECT_EQ(row(ring, 1).str("Galip"), "11");
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));

        // The file mended, "Bağlantı" takes the results there.
        mend();
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(pressBaglanti());
        EXPECT_EQ(ui().texts(), QStringList{sentText(2)});
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    });
    EXPECT_EQ(row(db, 1).str("Galip"), "11");
    EXPECT_EQ(row(db, 1).str("Karar"), "KO");
    EXPECT_EQ(row(db, 4).str("Ad1"), kAli);
    expectSameBoutsBut(0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RingAndAFaultyMainFile,
    ::testing::Values(
        FaultCase{"ReadOnly", DbError::Kind::ReadOnly,
                  "Ana Sistem Veritabanı Dosyasına Yazılamıyor (Dosya ya da Klasörü Salt Okunur).", true},
        FaultCase{"DiskFull", DbError::Kind::DiskFull, "Ana Sistem Bilgisayarının Diskinde Yer Kalmadı.", true},
        FaultCase{"Damaged", DbError::Kind::Damaged, "Ana Sistem Veritabanı Dosyası Bozuk.", false},
        FaultCase{"NotADatabase", DbError::Kind::NotADatabase,
                  "Ana Sistemdeki Dosya Bir Veritabanı Değil (Boş ya da Başka Türde Bir Dosya).", false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace MainDatabaseLockAndFaultsTestLocal
} // namespace


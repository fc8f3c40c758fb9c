// The office's ring plan of a bout stays until the bout is fought, whoever
// resets it: the office on the main database, a ring working on the main
// computer's file through M: ("use-database") and a ring on a database of
// its own (DrawnDayFixture.h: the semi-finals ALİ (11) / HASAN (12) and
// OĞUZHAN (13) / KEMAL (14), the third-place row and the final, drawn at the
// office). The office makes the plan as its operator does (" KURA " /
// "  Maçların Ringlere Dağıtılması" for 06.03.2026 over two rings: the
// first semi-final "1001" and the final "1002" on ring 1, the second
// semi-final "2001" on ring 2, from 09:00 on); each computer decides and
// resets ("Sıfırla") a planned bout through its own windows; the bout keeps
// its plan at the computer that reset it and in the main database, and the
// office's list of ring 1 lists it afterwards.
//
// A planned bout opens on the scoreboard where the plan puts it: its ring
// and match are given, and its row keeps the plan's day, ring and code,
// also when the bout is fought after midnight.
#include "DrawnDayFixture.h"

#include "app/kit/Session.h"

#include <QRadioButton>

namespace {
namespace RingPlanThroughResetsLocal {

using namespace DrawnDay;

const QString kRing1 = QStringLiteral("06.03.2026 / RİNG-1");
const QString kRing2 = QStringLiteral("06.03.2026 / RİNG-2");

// A bout's plan: day and ring, ring and match code, start time.
const QStringList kSemiFinal1Plan{kRing1, "1001", "09:00"};
const QStringList kSemiFinal2Plan{kRing2, "2001", "09:00"};
const QStringList kFinalPlan{kRing1, "1002", "09:10"};

class RingPlanThroughResets : public DrawnDayTest {
protected:
    // The office's plan of the day; the scoreboards' clocks on the day.
    void SetUp() override
    {
        DrawnDayTest::SetUp();
        if (HasFatalFailure())
            return;
        time->setToday(kCompetitionDay);
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        ASSERT_NO_FATAL_FAILURE(distributeOverTwoRings());
        ASSERT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);
        ASSERT_EQ(planOf(db, kSemiFinal2), kSemiFinal2Plan);
        ASSERT_EQ(planOf(db, kFinal), kFinalPlan);
        ui().clear();
    }

    QStringList planOf(Database& on, int key)
    {
        const Record r = row(on, key);
        return {r.str("Tar_Saat"), r.str("Skor"), r.str("StartTime")};
    }

    // The ring computer's station works on the main computer's file.
    void ringOnTheMainFile()
    {
        const QString made = ringTool({"use-database", kMainOnM});
        ASSERT_TRUE(made.contains("DBQ               : " + kMainOnM)) << made.toStdString();
    }

    // The ring receives its database after the office's plan: the day's
    // bouts as the main database holds them, and its bout counter.
    void ringReceivesThePlannedDay()
    {
        const int counter = Counters::current(db, "sayi2");
        const Records planned = bouts(db);
        onTheRingsFile([&](Database& own) {
            Transaction tx(own);
            own.exec("delete * from C_KURA");
            for (const Record& r : planned)
                own.insert("C_KURA", r.toMap());
            Counters::set(own, "sayi2", counter);
            tx.commit();
        });
    }

    // At the match screen of this computer, the class listed: the bout's
    // popup "Sıfırla", its question answered "Evet".
    void resetOnTheList(int key)
    {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(key, "Sıfırla"));
    }

    // The office's ring list, from its main window (a ring's match screen
    // has none): the match screen's "Ringler", the ring chosen; the bouts
    // it lists, by key.
    QList<int> officeRingListed(const QString& ring)
    {
        QList<int> keys;
        atTheOffice();
        MainWindowSteps::onMatchScreen([&] {
            ASSERT_TRUE(Reach::press(KuraList->RadioButton2));
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox3, ring)) << ring.toStdString() << " is not listed";
            ASSERT_EQ(KuraList->Edit6->text(), ring);
            for (int r = 0; r < KuraList->DBGrid1->rowCount(); ++r)
                keys << KuraList->DBGrid1->record(r).toInt("Kura_Key");
            ASSERT_TRUE(Reach::press(KuraList->RadioButton1));
        });
        return keys;
    }

    // The first semi-final undecided again where `on` holds it, and the
    // final waiting for its winner.
    void expectSemiFinal1Undecided(Database& on)
    {
        const Record semi = row(on, kSemiFinal1);
        EXPECT_EQ(semi.str("Galip"), "");
        EXPECT_EQ(semi.str("Salon"), "");
        EXPECT_EQ(semi.str("Karar"), "");
        EXPECT_EQ(row(on, kFinal).str("Ad1"), kSemiFinal1Label);
    }
};

// --- Every reset leaves the plan -----------------------------------------------------

TEST_F(RingPlanThroughResets, TheOfficesResetKeepsThePlanAndTheRingListsTheBout)
{
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    ASSERT_EQ(row(db, kFinal).str("Ad1"), kAli);
    EXPECT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);

    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    expectSemiFinal1Undecided(db);
    EXPECT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);
    EXPECT_EQ(planOf(db, kFinal), kFinalPlan);
    EXPECT_EQ(officeRingListed(kRing1), (QList<int>{kSemiFinal1, kFinal}));
}

TEST_F(RingPlanThroughResets, ARingOnTheMainFileKeepsThePlanThroughItsResetAndItsNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(ringOnTheMainFile());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    ASSERT_EQ(session().db.hostPath(), db.hostPath()) << "the ring works on the main computer's file";
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
        ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
        ASSERT_NO_FATAL_FAILURE(resetOnTheList(kSemiFinal1));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        expectSemiFinal1Undecided(db);
        EXPECT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);

        // The next opening at the ring takes the plan's ring and match.
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 1, "Points"));
    });
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "12");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
    EXPECT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);
    EXPECT_EQ(officeRingListed(kRing1), (QList<int>{kSemiFinal1, kFinal}));
}

TEST_F(RingPlanThroughResets, ARingOnItsOwnDatabaseKeepsThePlanThroughItsResetThereAndInTheMainDatabase)
{
    ASSERT_NO_FATAL_FAILURE(ringReceivesThePlannedDay());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    openRing();
    ASSERT_NE(ring.hostPath(), db.hostPath());
    ASSERT_EQ(planOf(ring, kSemiFinal1), kSemiFinal1Plan);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
        ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "11") << "the decision reached the main database";
        ASSERT_NO_FATAL_FAILURE(resetOnTheList(kSemiFinal1));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
        expectSemiFinal1Undecided(ring);
        EXPECT_EQ(planOf(ring, kSemiFinal1), kSemiFinal1Plan);

        // The next opening at the ring takes the plan's ring and match.
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 1, "Points"));
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(planOf(ring, kSemiFinal1), kSemiFinal1Plan);
    });
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "12");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
    EXPECT_EQ(planOf(db, kSemiFinal1), kSemiFinal1Plan);
    EXPECT_EQ(officeRingListed(kRing1), (QList<int>{kSemiFinal1, kFinal}));
}

// --- The opening -----------------------------------------------------------------------

// The second semi-final, planned on ring 2, fought at a ring after
// midnight, opened from the class's list: the settings dialog gives the
// plan's ring and match, the scoreboard shows them and the bout stays on
// the day's ring 2 at the ring and in the main database.
TEST_F(RingPlanThroughResets, APlannedBoutOpensWhereThePlanPutsItAfterMidnightToo)
{
    ASSERT_NO_FATAL_FAILURE(ringReceivesThePlannedDay());
    time->setToday(kCompetitionDay.addDays(1));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    openRing();
    QStringList given;
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal2);
        ASSERT_GE(at, 0);
        modals().expect("TSkorb_giris", [&](QDialog*) {
            given = {Skorb_giris->Edit10->text(), Skorb_giris->Edit9->text()};
            EXPECT_TRUE(Skorb_giris->Edit10->isReadOnly());
            EXPECT_TRUE(Skorb_giris->Edit9->isReadOnly());
            for (auto [field, name] : {std::pair{Skorb_giris->Edit8, "ORTA HAKEM"},
                                       std::pair{Skorb_giris->Edit1, "ALİ"}, std::pair{Skorb_giris->Edit2, "VELİ"},
                                       std::pair{Skorb_giris->Edit3, "CEM"}}) {
                field->clear();
                ASSERT_TRUE(Reach::type(field, QString::fromUtf8(name)));
            }
            ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn4));
        });
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, at, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardOnItsDisplay());
        EXPECT_EQ(Skor->Sira->text(), "Ring/Match: 2/001");
        EXPECT_EQ(planOf(ring, kSemiFinal2), kSemiFinal2Plan) << "the opening writes no ring of its own";
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
    });
    EXPECT_EQ(given, (QStringList{"2", "001"}));
    EXPECT_EQ(row(ring, kSemiFinal2).str("Hakem"), "ORTA HAKEM");
    EXPECT_EQ(planOf(ring, kSemiFinal2), kSemiFinal2Plan);
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty()) << ui().texts().join(" | ").toStdString();
    const Record semi = row(db, kSemiFinal2);
    EXPECT_EQ(semi.str("Galip"), "13");
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(planOf(db, kSemiFinal2), kSemiFinal2Plan);
    EXPECT_EQ(officeRingListed(kRing2), QList<int>{kSemiFinal2});
}

} // namespace RingPlanThroughResetsLocal
} // namespace

// Ordinary corrections at one computer strand no result fought at the other:
// the office on the main database and a ring computer on a database of its
// own (DrawnDayFixture.h: the semi-finals ALİ (11) / HASAN (12) and
// OĞUZHAN (13) / KEMAL (14), the third-place row and the final, drawn at the
// office and given to the ring), each walked through its own windows.
//
// - A name the office corrects ("Düzelt") is the same athlete: his back
//   number. The ring's result goes, and the main database keeps the name as
//   corrected, also where the ring's winner moves on.
// - The ring deletes a semi-final the main database still holds: the
//   deletion waits, told, and nothing else does: the other semi-final and
//   its side of the final go. Once the office fought the deleted bout, "Ana
//   Sistemdeki Sonucu Al" on the final brings it back from the main
//   database.
// - A bout entered by hand that the office moves into another class
//   ("Düzelt") is found there by its athletes, by the copy and by "Ana
//   Sistemdeki Sonucu Al".
// - An athlete's region and club go with him through the ring's exchange: a
//   correction made at the office's weigh-in stays his.
// - The office's ring plan of a bout survives the ring's decision, its
//   reset and its taking of the main database's result.
#include "DrawnDayFixture.h"

#include "competition/WeighCorrection.h"

namespace {
namespace CorrectionsStrandNoResultLocal {

using namespace DrawnDay;

// ALİ's name as the office corrects it, as long as the draw's.
const QString kAliCorrected = QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞLULARI");

// The class the office moves its bout entered by hand into.
const QString kMovedClass = QStringLiteral("63 KG ERKEK GENÇLER");

// ALİ's region and club as the office's weigh-in corrects them.
const QString kNewRegion = QStringLiteral("KONYA");
const QString kNewClub = QStringLiteral("KONYA SELÇUKLU YENİ YILDIZLAR SPOR KULÜB");

class CorrectionsStrandNoResult : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name : {kAliCorrected, kTarik, kUmut, kNewClub})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }
};

// --- An athlete is his back number ---------------------------------------------------

TEST_F(CorrectionsStrandNoResult, ANameCorrectedAtTheOfficeKeepsNoResultBack)
{
    // The office corrects ALİ's name on the first semi-final: weight, class
    // and back number unchanged.
    ASSERT_NO_FATAL_FAILURE(officeCorrects(kSemiFinal1, kBranch, [](TKura_Kayit* d) {
        d->Edit3->clear();
        ASSERT_TRUE(Reach::type(d->Edit3, kAliCorrected));
        ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, "ANKARA"));
        ASSERT_TRUE(Reach::choose(d->DBLookupComboBox2, "İZMİR"));
    }));
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAliCorrected + " / " + kHasan);
    ASSERT_EQ(row(db, kSemiFinal1).toInt("Sira1"), 11);

    // The ring, still with the draw's spelling, decides the semi-final for
    // ALİ: nothing waits, nobody is told, and the main database keeps his
    // name as corrected, in the final too.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, kSemiFinal1).str("Salon"), kAli) << "the ring keeps its own spelling";
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(semi.str("Galip"), "11");
    EXPECT_EQ(semi.str("Salon"), kAliCorrected);
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(semi.str("Ad1"), kAliCorrected);
    const Record final = row(db, kFinal);
    EXPECT_EQ(final.str("Ad1"), kAliCorrected);
    EXPECT_EQ(final.toInt("Sira1"), 11);
    EXPECT_EQ(final.toInt("Tur_Key1"), kSemiFinal1);
}

TEST_F(CorrectionsStrandNoResult, ABoutWhoseCornersTheRingTurnedGoesWithTheWinnerWhoWonIt)
{
    // The office decides the first semi-final for HASAN (12).
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "Points"));
    ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "12");

    // The ring, which holds it undecided, turns its corners (HASAN red, ALİ
    // blue) and decides it for HASAN as the office did: nothing waits, and
    // the main database keeps its corners.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal1, "Ad2"));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "Points"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal1)), kHasan + " / " + kAli);
    ASSERT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);

    // The office resets it to be fought again; the ring fights it again,
    // for ALİ (11), its blue side.
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sıfırla"));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 1, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    ASSERT_EQ(row(ring, kSemiFinal1).str("Galip"), "11");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    // ALİ won it in the main database too, which takes the corners it was
    // fought in (its points and cards are by corner), and he goes into the
    // final.
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(athletesOf(semi), kHasan + " / " + kAli);
    EXPECT_EQ(semi.str("Puan2"), row(ring, kSemiFinal1).str("Puan2"));
    EXPECT_EQ(semi.str("Galip"), "11");
    EXPECT_EQ(semi.str("Salon"), kAli);
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kAli);
    EXPECT_EQ(row(db, kFinal).toInt("Sira1"), 11);
}

// --- A ring's deletion holds nothing else back ---------------------------------------

TEST_F(CorrectionsStrandNoResult, ARingsDeletionHoldsBackNoResultThatDoesNotDependOnIt)
{
    // The ring deletes the undecided first semi-final, then decides the
    // second for OĞUZHAN.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(ui().texts(), QStringList{kDeleted});
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 0, "KO"));
        // The deletion waits, told once; "Bağlantı" tells it again.
        EXPECT_EQ(ui().texts(), QStringList{sideEmptiedText(kSemiFinal1Label, kFinalLabel)});
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), QStringList{sideEmptiedText(kSemiFinal1Label, kFinalLabel)});
    });
    openRing();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(kFinal)});
    // The second semi-final and its side of the final reached the main
    // database; its first semi-final and the final's side for it stand.
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "13");
    EXPECT_EQ(row(db, kSemiFinal2).str("Karar"), "KO");
    EXPECT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kOguzhan);
    EXPECT_EQ(row(db, kFinal).toInt("Tur_Key2"), kSemiFinal2);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);

    // The first semi-final is fought at the office, for HASAN.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "Points"));
    ASSERT_EQ(athletesOf(row(db, kFinal)), kHasan + " / " + kOguzhan);

    // The ring takes the main database's result of the final: the first
    // semi-final comes back as the main database holds it, the deletion
    // leaves the list, and the two computers hold the class alike.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(takeTheMainResult(kFinal), QStringList{alignQuestion(boutName(kFinalLabel),
                                                                       {boutName(kFinalLabel),
                                                                        boutName(kSemiFinal1Label)},
                                                                       {boutName(kFinalLabel)})});
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, kSemiFinal1).str("Galip"), "12");
    EXPECT_EQ(classRows(ring, kBranch), classRows(db, kBranch));
}

// --- A bout moved into another class is found there ----------------------------------

TEST_F(CorrectionsStrandNoResult, ABoutTheOfficeMovedIntoAnotherClassIsFoundThere)
{
    // The office enters a bout by hand; the ring receives it with its
    // database.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        MainWindowSteps::expectBoutEntry("57", kTarik, kUmut);
        modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
    });
    const int key = db.scalar("select Kura_Key from C_KURA where Ad1 = :n", {{"n", kTarik}}).toInt();
    ASSERT_GT(key, kFinal);
    const Record entered = row(db, key);
    const Records handClass = db.select("select * from C_BRANS where Durum = :d", {{"d", kHandClass}});
    onTheRingsFile([&](Database& own) {
        own.insert("C_KURA", entered.toMap());
        for (const Record& c : handClass)
            own.insert("C_BRANS", c.toMap());
        Counters::set(own, "sayi2", Counters::current(db, "sayi2"));
    });

    // The office moves it into another class.
    ASSERT_NO_FATAL_FAILURE(officeCorrects(key, kHandClass, [](TKura_Kayit* d) {
        d->Edit9->clear();
        ASSERT_TRUE(Reach::type(d->Edit9, "63"));
    }));
    ASSERT_EQ(row(db, key).str("Brans"), kMovedClass);

    // The ring decides it in the class it knows: the result goes into the
    // main database's bout in its new class.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(key, 1, "Points", kHandClass));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record moved = row(db, key);
    EXPECT_EQ(moved.str("Brans"), kMovedClass);
    EXPECT_EQ(moved.str("Galip"), entered.str("Sira2"));
    EXPECT_EQ(moved.str("Salon"), kUmut);
    EXPECT_EQ(moved.str("Karar"), "Points");

    // The office resets it; the ring takes the main database's result: the
    // bout in its new class, undecided.
    ASSERT_NO_FATAL_FAILURE(officeResets(key, kMovedClass));
    ASSERT_TRUE(row(db, key).str("Galip").isEmpty());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(takeTheMainResult(key, kHandClass),
                  QStringList{alignQuestion(boutName(kHandLabel, kHandClass), {boutName(kHandLabel, kMovedClass)})});
    });
    openRing();
    EXPECT_EQ(row(ring, key).str("Brans"), kMovedClass);
    EXPECT_TRUE(row(ring, key).str("Galip").isEmpty());
}

// --- An athlete's region and club go with him ----------------------------------------

TEST_F(CorrectionsStrandNoResult, AnExchangeOnTheRingTakesEachAthletesOwnCorrection)
{
    // The office's weigh-in corrects ALİ (11): another region and club, as
    // its "Bilgi Düzeltme" saves them (the weigh-in rows, the bouts he was
    // seated in, his person record).
    db.insert("C_UYELIKTURU", {{"Durum_Key", 970}, {"Durum", kNewRegion}});
    const int ali = db.scalar("select Musteri_Key from C_LISTE where Sira = 11").toInt();
    ASSERT_GT(ali, 0);
    ASSERT_EQ(WeighCorrection::saveList(db, {11, ali, kNewRegion, kNewClub, QString(), false},
                                        {"ADMIN", kCompetitionDay}),
              1);
    ASSERT_EQ(row(db, kSemiFinal1).str("Bolge1"), kNewRegion);
    ASSERT_EQ(row(db, kSemiFinal1).str("Klup1"), kNewClub);
    const Record kemal = row(db, kSemiFinal2);

    // The ring, which knows nothing of it, exchanges ALİ (the first
    // semi-final's blue side) with KEMAL (the second's red side), and
    // decides the first semi-final for KEMAL.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal2, "Ad2"));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());

    // Each athlete sits where the ring put him, with his own region and
    // club as the main database holds them.
    const Record first = row(db, kSemiFinal1);
    EXPECT_EQ(first.str("Ad1"), kKemal);
    EXPECT_EQ(first.toInt("Sira1"), 14);
    EXPECT_EQ(first.str("Bolge1"), kemal.str("Bolge2"));
    EXPECT_EQ(first.str("Klup1"), kemal.str("Klup2"));
    EXPECT_EQ(first.str("Galip"), "14");
    const Record second = row(db, kSemiFinal2);
    EXPECT_EQ(second.str("Ad2"), kAli);
    EXPECT_EQ(second.toInt("Sira2"), 11);
    EXPECT_EQ(second.str("Bolge2"), kNewRegion);
    EXPECT_EQ(second.str("Klup2"), kNewClub);
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kKemal);
}

// --- The office's ring plan stays --------------------------------------------------

TEST_F(CorrectionsStrandNoResult, TheOfficesRingPlanSurvivesARingsDecisionResetAndTakingTheMainResult)
{
    // " KURA " / "  Maçların Ringlere Dağıtılması": the day's bouts over two
    // rings; the final on ring 1.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ASSERT_NO_FATAL_FAILURE(distributeOverTwoRings());
    const Record planned = row(db, kSemiFinal1);
    ASSERT_EQ(planned.str("Tar_Saat"), "06.03.2026 / RİNG-1");
    const QStringList plan{planned.str("Tar_Saat"), planned.str("Skor"), planned.str("StartTime")};
    auto planOf = [this](int key) {
        const Record r = row(db, key);
        return QStringList{r.str("Tar_Saat"), r.str("Skor"), r.str("StartTime")};
    };

    // Ring 1, on the competition day, opens the first semi-final where the
    // plan puts it, decides it and resets it.
    time->setToday(kCompetitionDay);
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_EQ(row(ring, kSemiFinal1).str("Tar_Saat"), plan[0]) << "the ring's own ring is the plan's";
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    EXPECT_EQ(planOf(kSemiFinal1), plan);
    ringMatch->current = kSemiFinal1;
    modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
    live->SkorboardSfrla1Click();
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_TRUE(row(db, kSemiFinal1).str("Galip").isEmpty());
    EXPECT_EQ(planOf(kSemiFinal1), plan) << "the reset leaves the plan";

    // The office decides it; the ring takes the main database's result,
    // then the office resets it and the ring decides it again in its own
    // ring and match.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "Points"));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(takeTheMainResult(kSemiFinal1).size(), 1) << "the question alone";
    });
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    const QStringList planAfter = planOf(kSemiFinal1);
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    EXPECT_EQ(planOf(kSemiFinal1), planAfter);
    EXPECT_EQ(planAfter[2], plan[2]) << "the start time is the plan's";
}

} // namespace CorrectionsStrandNoResultLocal
} // namespace

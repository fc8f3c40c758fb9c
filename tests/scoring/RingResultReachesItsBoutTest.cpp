// A ring's result goes only into the bout the ring received, and never
// without a word: the office and a ring computer, each on a database of its
// own (RingStationsFixture.h), one weight class drawn at the office
// (KuraDraw with a seeded source) and given to the ring with its database.
//
// - What the office writes around a bout without deciding it (its ring plan
//   of the day, an opening on its scoreboard left undecided) keeps no result
//   of the ring back: the result goes, nobody is told, and the main database
//   keeps its own ring, match, day and officials. Nor does the office's own
//   decision of the bout when the ring sends the same one.
// - A bout the main database holds under the same key with other athletes
//   (the class drawn again after "Önceki Müsabakaların Silinmesi", the
//   office's exchange of two athletes) takes nothing of the ring's result:
//   it waits on the ring's list, and its operator reads what the main
//   database holds. A bout the ring entered by hand goes to the main
//   database as a bout of its own, also where the office entered another
//   one under the same key.
// - A bout the main database does not hold waits too, told; "Ana
//   Sistemdeki Sonucu Al" says there is nothing to take. A bout deleted on
//   the ring while its result waits is named before the question, and
//   "Bağlantı" counts only the bouts the main database took.
// - A result waiting in a station file of an earlier version (nothing noted
//   of what the two computers last agreed on) overwrites no result the
//   office entered meanwhile.
#include "DrawnDayFixture.h"

#include "scoring/RingDag.h"

// The fixture's stations live in an unnamed namespace; this file's names in
// one of their own within it.
namespace {
namespace RingResultReachesItsBoutLocal {

using namespace DrawnDay;

// The draw of the day gives the semi-finals ALİ (11) against HASAN (12) and
// OĞUZHAN (13) against KEMAL (14); the class drawn again at the office
// pairs them otherwise under the same keys.

// Athletes of the ring's bouts entered by hand.
const QString kVedat = QStringLiteral("VEDAT ŞEHMUS DİYARBAKIRLIOĞLU GÖKÇEADALI");
const QString kYavuz = QStringLiteral("YAVUZ SELİM AKDENİZLİOĞLU KARADENİZLİLER");
const QString kHandClassWeight = QStringLiteral("57");
constexpr int kHandBout = 5;   // the next key after the draw's

QString alignNotThereText(const QString& label)
{
    return "Ana Sistemde " + boutName(label) +
           " Müsabakası Bulunamadı; Alınacak Sonuç Yok. Lütfen Ana Bilgisayarla Görüşünüz; Sonuç Ana Sistemde "
           "İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!";
}
QString waitsOnDeleteText(const QStringList& labels)
{
    QString text;
    for (const QString& label : labels)
        text += boutName(label) + " Müsabaka Sonucu Ana Sisteme Aktarılmayı Bekliyor\n";
    return text + "Silinen Müsabakaların Sonuçları Ana Sisteme Aktarılmayacaktır ...!";
}
const QString kUnreachable = QStringLiteral("Ana Sistem Veritabanına Ulaşılamadı. Müsabaka Sonucu Bekletiliyor, Ana "
                                            "Sisteme Bağlantı Sağlandığında Aktarılacaktır ...!");

class RingResultReachesItsBout : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name : {kTarik, kUmut, kVedat, kYavuz})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }

    // The bout settings dialog of the office's operator: his own officials,
    // ring and match typed, "Devam".
    static void officeBoutSettings()
    {
        modals().expect("TSkorb_giris", [](QDialog*) {
            for (auto [field, text] :
                 {std::pair{Skorb_giris->Edit8, "SELAHATTİN KARAOSMANOĞLU"}, std::pair{Skorb_giris->Edit1, "MERAL"},
                  std::pair{Skorb_giris->Edit2, "NEVZAT"}, std::pair{Skorb_giris->Edit3, "SEVGİ"},
                  std::pair{Skorb_giris->Edit10, "3"}, std::pair{Skorb_giris->Edit9, "012"}}) {
                field->clear();
                ASSERT_TRUE(Reach::type(field, QString::fromUtf8(text)));
            }
            ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn4));
        });
    }

    // At the office's match screen, the class listed: the bout opened on the
    // scoreboard by a double click with the office's own settings.
    void officeOpens(int key)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(at, 0) << "bout " << key << " is not listed";
        officeBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, at, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardOnItsDisplay());
    }

    // "Sporcu Kayıt" at the match screen: the weight, gender and category,
    // the two athletes and their regions, "Kaydet"; then `opening` scripts
    // the settings dialog of the scoreboard the saved bout opens.
    static void enterBoutByHand(const QString& blue, const QString& red, const std::function<void()>& opening)
    {
        MainWindowSteps::expectBoutEntry(kHandClassWeight, blue, red);
        opening();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
    }

    // The ring decides the second semi-final for OĞUZHAN while its drive
    // M: stands for a folder that is not there: the semi-final and the
    // final wait on its list.
    void semiFinal2DecidedWhileTheMainComputerIsAway()
    {
        startRingScoring();
        mainAway();
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 0, "KO"));
        ASSERT_EQ(ui().texts(), QStringList{kUnreachable});
        ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"2", "4"}));
        ui().clear();
    }
};

// --- What the office writes around a bout keeps no result back -----------------------

TEST_F(RingResultReachesItsBout, TheOfficesRingPlanKeepsNoResultBack)
{
    // The ring has its database; then the office spreads the day's bouts
    // over two rings: " KURA " / "  Maçların Ringlere Dağıtılması".
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(distributeOverTwoRings());
    ASSERT_EQ(ui().texts(), QStringList{"Seçilen Branşların 3 Müsabakası 2 Ringe Dağıtılmıştır ...!"});
    const Record planned = row(db, kSemiFinal2);
    ASSERT_EQ(planned.str("Skor"), "2001");
    ASSERT_EQ(planned.str("Tar_Saat"), "06.03.2026 / RİNG-2");
    ASSERT_EQ(planned.str("StartTime"), "09:00");
    ASSERT_EQ(row(db, kFinal).str("Skor"), "1002");

    // The ring opens the second semi-final where its settings dialog puts
    // it (its own ring and match: its bouts have none) and decides it.
    startRingScoring();
    ui().clear();
    ringMatch->current = kSemiFinal2;
    QString proposed;
    modals().expect("TSkorb_giris", [&proposed](QDialog*) {
        proposed = Skorb_giris->Edit10->text() + "/" + Skorb_giris->Edit9->text();
        for (auto [field, name] : {std::pair{Skorb_giris->Edit8, "ORTA HAKEM"}, std::pair{Skorb_giris->Edit1, "ALİ"},
                                   std::pair{Skorb_giris->Edit2, "VELİ"}, std::pair{Skorb_giris->Edit3, "CEM"}}) {
            field->clear();
            ASSERT_TRUE(Reach::type(field, QString::fromUtf8(name)));
        }
        ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn4));
    });
    live->MsabakayEkranaYkle1Click();
    ASSERT_TRUE(live->boutOpen());
    decide(0, "KO");
    Skor->closeUnasked();
    EXPECT_EQ(proposed, "1/001");
    EXPECT_EQ(row(ring, kSemiFinal2).str("Skor"), "1001");

    // The result is in the main database, nobody was told anything, and the
    // plan stands.
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record semi = row(db, kSemiFinal2);
    EXPECT_EQ(semi.str("Galip"), "13");
    EXPECT_EQ(semi.str("Salon"), kOguzhan);
    EXPECT_EQ(semi.str("Karar"), "KO");
    EXPECT_EQ(semi.str("Skor"), "2001");
    EXPECT_EQ(semi.str("Tar_Saat"), "06.03.2026 / RİNG-2");
    EXPECT_EQ(semi.str("StartTime"), "09:00");
    const Record final = row(db, kFinal);
    EXPECT_EQ(final.str("Ad2"), kOguzhan);
    EXPECT_EQ(final.toInt("Sira2"), 13);
    EXPECT_EQ(final.str("Skor"), "1002");
    EXPECT_EQ(final.str("Tar_Saat"), "06.03.2026 / RİNG-1");
    EXPECT_EQ(final.str("StartTime"), "09:10");
}

TEST_F(RingResultReachesItsBout, AnOpeningAtTheOfficeKeepsNoResultBack)
{
    // The office opens the first semi-final with its own officials, ring
    // and match, and leaves it undecided (Esc, "Evet").
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(officeOpens(kSemiFinal1));
        answerForm5(true);
        MainWindowSteps::scoreboardKey(Qt::Key_Escape);
        ASSERT_FALSE(Skor->isVisible());
    });
    EXPECT_EQ(questions, QStringList{"Skorboard şu an aktif. Çıkmak istediğinizden emin misiniz...?"});
    const Record opened = row(db, kSemiFinal1);
    ASSERT_EQ(opened.str("Skor"), "3012");
    ASSERT_EQ(opened.str("Hakem"), "SELAHATTİN KARAOSMANOĞLU");
    ASSERT_EQ(opened.str("Galip"), "");

    // The ring decides it for HASAN: the result goes, told nothing.
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 1, "Points"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Salon"), kHasan);
    EXPECT_EQ(semi.str("Karar"), "Points");
    // The office's place and officials stay.
    EXPECT_EQ(semi.str("Skor"), "3012");
    EXPECT_EQ(semi.str("Hakem"), "SELAHATTİN KARAOSMANOĞLU");
    EXPECT_EQ(semi.str("H1"), "MERAL");
    EXPECT_EQ(row(ring, kSemiFinal1).str("Hakem"), "ORTA HAKEM") << "the ring's own officials";
    const Record final = row(db, kFinal);
    EXPECT_EQ(final.str("Ad1"), kHasan);
    EXPECT_EQ(final.toInt("Sira1"), 12);
}

TEST_F(RingResultReachesItsBout, TheOfficesOwnSameDecisionStandsAndNobodyIsTold)
{
    // The office opens the second semi-final with its own settings and
    // decides it for OĞUZHAN by KO.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(officeOpens(kSemiFinal2));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
    });
    ASSERT_EQ(row(db, kSemiFinal2).str("Galip"), "13");
    ASSERT_EQ(row(db, kSemiFinal2).str("Skor"), "3012");
    ASSERT_EQ(row(db, kFinal).str("Ad2"), kOguzhan);
    const Records mainBefore = bouts(db);

    // The ring decides it the same way, in its own ring.
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 0, "KO"));
    EXPECT_NE(row(ring, kSemiFinal2).str("Skor"), row(db, kSemiFinal2).str("Skor"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    // The main database keeps what the office wrote, its place included.
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));
}

// --- Another bout under the same key takes nothing of the ring's result --------------

TEST_F(RingResultReachesItsBout, AClassDrawnAgainAfterThePreviousBoutsWereClearedTakesNothingOfTheRing)
{
    // At the office: " Önceki Müsabakaların Silinmesi " (the bout counter
    // starts again), then the class drawn again at the match screen.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(clearPreviousBouts());
    EXPECT_EQ(questions, QStringList{"TÜM MÜSABAKA LİSTELERİ SİLİNECEKTİR. EMİN MİSİNİZ ...?"});
    EXPECT_EQ(ui().texts(), QStringList{"Önceki Müsabaka Listeleri Silme İşlemi Tamamlandı ...!"});
    KuraList->setRandomSource(&redraw);
    MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(MainWindowSteps::drawOnTheMatchScreen(kBranch)); });
    // Under the same keys, the semi-finals pair the four otherwise.
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kKemal);
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kHasan);
    ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);
    const Records mainBefore = bouts(db);

    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    EXPECT_EQ(ui().texts(), QStringList{otherAthletesText(kSemiFinal1Label, kAli + " / " + kKemal)});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kSemiFinal1Label);
}

TEST_F(RingResultReachesItsBout, BoutsEnteredByHandAtBothComputersUnderOneKeyBothReachTheMainDatabase)
{
    // The office enters a bout by hand and leaves its scoreboard unopened.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(enterBoutByHand(kTarik, kUmut, [] {
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        }));
        EXPECT_FALSE(Skor->isVisible());
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
    });
    const QStringList officesBout = rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}}));
    // Its key is the one the ring's next bout entered by hand takes: the
    // two computers' counters stood alike since the ring got its database.
    const Record office = row(db, kHandBout);
    ASSERT_EQ(office.str("Brans"), kHandClass);
    ASSERT_EQ(athletesOf(office), kTarik + " / " + kUmut);
    const int counter = Counters::current(db, "sayi2");

    // The ring enters its own bout by hand, fights and decides it: the
    // main database takes it as a bout of its own, under its next key and
    // back numbers, and nobody is told anything.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(enterBoutByHand(kVedat, kYavuz, MainWindowSteps::acceptBoutSettings));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, kHandBout).str("Salon"), kVedat);
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}})), officesBout);
    const int added = counter + 1;
    const Record ringsBout = row(db, added);
    EXPECT_EQ(ringsBout.str("Brans"), kHandClass);
    EXPECT_EQ(athletesOf(ringsBout), kVedat + " / " + kYavuz);
    EXPECT_EQ(ringsBout.toInt("Sira1"), added + 1);
    EXPECT_EQ(ringsBout.toInt("Sira2"), added + 2);
    EXPECT_EQ(ringsBout.str("Galip"), QString::number(added + 1));
    EXPECT_EQ(ringsBout.str("Salon"), kVedat);
    EXPECT_EQ(ringsBout.str("Karar"), "KO");
    EXPECT_EQ(Counters::current(db, "sayi2"), added + 2) << "the office's next bout takes keys of its own";

    // The ring resets it and decides it for YAVUZ: the change goes into the
    // main database's bout of it, none is added.
    startRingScoring();
    ui().clear();
    ringMatch->current = kHandBout;
    modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
    live->SkorboardSfrla1Click();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kHandBout, 1, "Points"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, added).str("Galip"), QString::number(added + 2));
    EXPECT_EQ(row(db, added).str("Salon"), kYavuz);
    EXPECT_EQ(row(db, added).str("Karar"), "Points");
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", kHandClass}}).toInt(), 2);
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}})), officesBout);

    // The office resets the ring's bout; the ring takes the main database's
    // result of it (its own bout, not the office's under the same key) and
    // decides it once more: that goes into the same bout again.
    ASSERT_NO_FATAL_FAILURE(officeResets(added, kHandClass));
    ASSERT_TRUE(row(db, added).str("Galip").isEmpty());
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kHandClass));
        ui().clear();
        ui().answerYes();
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kHandBout), "Hakem",
                                     "Ana Sistemdeki Sonucu Al"));
        EXPECT_EQ(ui().texts(), QStringList{alignQuestion(boutName(kHandLabel, kHandClass),
                                                          {boutName(kHandLabel, kHandClass)})});
    });
    openRing();
    EXPECT_TRUE(row(ring, kHandBout).str("Galip").isEmpty());
    EXPECT_EQ(athletesOf(row(ring, kHandBout)), kVedat + " / " + kYavuz);
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kHandBout, 0, "RSC"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, added).str("Galip"), QString::number(added + 1));
    EXPECT_EQ(row(db, added).str("Karar"), "RSC");
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", kHandClass}}).toInt(), 2);
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}})), officesBout);
}

TEST_F(RingResultReachesItsBout, AHandEnteredRingBoutTheMainDatabaseLacksIsAddedThere)
{
    const int counter = Counters::current(db, "sayi2");
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(enterBoutByHand(kVedat, kYavuz, MainWindowSteps::acceptBoutSettings));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
        // "Bağlantı" has nothing more to send.
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, kHandBout).str("Salon"), kVedat);
    const Record added = row(db, counter + 1);
    EXPECT_EQ(athletesOf(added), kVedat + " / " + kYavuz);
    EXPECT_EQ(added.str("Brans"), kHandClass);
    EXPECT_EQ(added.str("Salon"), kVedat);
    EXPECT_EQ(added.str("Karar"), "KO");
}

TEST_F(RingResultReachesItsBout, TwoBoutsEnteredByHandWithTheSameAthletesAreTwoBouts)
{
    // Both computers enter TARIK / UMUT of the same class by hand, under
    // one key; the ring decides its own.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        MainWindowSteps::expectBoutEntry(kHandClassWeight, kTarik, kUmut);
        modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
    });
    const QStringList officesBout = rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}}));
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        MainWindowSteps::expectBoutEntry(kHandClassWeight, kTarik, kUmut);
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(1, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    // The office's bout as it was; the ring's beside it.
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", kHandBout}})), officesBout);
    const Records both = db.select("select * from C_KURA where Ad1 = :n order by Kura_Key", {{"n", kTarik}});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].str("Salon"), kUmut);
    EXPECT_EQ(both[1].str("Galip"), both[1].str("Sira2"));
    EXPECT_EQ(both[1].str("Karar"), "KO");
}

TEST_F(RingResultReachesItsBout, TheOfficesExchangeKeepsTheRingsEvenOutOfTheBout)
{
    // At the office, with the special code typed: "Seç" on ALİ, "Değiştir"
    // on OĞUZHAN.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(Reach::type(KuraList->Edit5, kSpecialCode));
        ASSERT_TRUE(
            Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1), "Ad1", "Seç"));
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal2), "Ad1",
                                     "Değiştir"));
    });
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kOguzhan + " / " + kHasan);
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kAli + " / " + kKemal);
    const Records mainBefore = bouts(db);

    // The ring, still with ALİ and HASAN, decides the semi-final "EVEN".
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 2, "Points"));
    ASSERT_EQ(row(ring, kSemiFinal1).str("Karar"), "EVEN");
    EXPECT_EQ(ui().texts(), QStringList{otherAthletesText(kSemiFinal1Label, kOguzhan + " / " + kHasan)});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"1"});
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));
    EXPECT_EQ(row(db, kSemiFinal1).str("Karar"), "");
}

// --- A result the office reset goes ----------------------------------------------------

TEST_F(RingResultReachesItsBout, ADecisionKeptBackForTheOfficesResultGoesOnceTheOfficeResetsTheBout)
{
    // The office decides the first semi-final for ALİ by KO; the ring,
    // unaware, for ALİ by points: it waits, told.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_EQ(row(db, kFinal).str("Ad1"), kAli);
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "Points"));
    EXPECT_EQ(ui().texts(), QStringList{changedThereText(kSemiFinal1Label, "Galip " + kAli + " (KO)")});
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(kSemiFinal1)});

    // The office resets it (the final's side waits for it again); the
    // ring's result goes, and its winner takes the final's side again.
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    ASSERT_EQ(row(db, kFinal).str("Ad1"), kSemiFinal1Label);
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    ui().clear();
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    EXPECT_EQ(row(db, kSemiFinal1).str("Karar"), "Points");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kAli);
    EXPECT_EQ(row(db, kFinal).toInt("Tur_Key1"), kSemiFinal1);
}

TEST_F(RingResultReachesItsBout, ARingsNewDecisionGoesWithItsCardsIntoABoutTheOfficeReset)
{
    // The ring's decision reaches the main database; the office resets it
    // and decides it otherwise; the ring, away, resets it and decides it for
    // HASAN; the office resets it once more.
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "Points"));
    startRingScoring();
    mainAway();
    ringMatch->current = kSemiFinal1;
    modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
    live->SkorboardSfrla1Click();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 1, "RSC"));
    const Record fought = row(ring, kSemiFinal1);
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    mainBack();

    // The bout the ring fought goes whole: its winner, decision and cards.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {});
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Karar"), "RSC");
    for (const char* c : {"Puan1", "Puan2", "H1M", "H2M", "H3M", "H1K", "H2K", "H3K", "R1"})
        EXPECT_EQ(semi.str(c), fought.str(c)) << c;
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
}

// --- Nothing is dropped unsaid ----------------------------------------------------------

TEST_F(RingResultReachesItsBout, AfterKuraSilAndANewDrawTheRingsBoutWaitsAndThereIsNoResultToTake)
{
    // At the office: "Kura Sil" on the class, and the class drawn again
    // (new keys).
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    KuraList->setRandomSource(&redraw);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        MainWindowSteps::givePassword("1234");
        answerForm5(true);
        ASSERT_TRUE(Reach::press(KuraList->BitBtn6));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::drawOnTheMatchScreen(kBranch));
    });
    // The class has new keys: the main database holds none of the ring's.
    for (int key : {kSemiFinal1, kSemiFinal2, 3, kFinal})
        ASSERT_FALSE(db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}).has_value()) << key;
    ASSERT_EQ(db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", kBranch}}).toInt(), 4);
    const Records mainBefore = bouts(db);

    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    EXPECT_EQ(ui().texts(), QStringList{notThereText(kSemiFinal1Label)});
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));

    // "Ana Sistemdeki Sonucu Al" at the ring: there is nothing to take.
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Ana Sistemdeki Sonucu Al"));
        EXPECT_EQ(ui().texts(), QStringList{alignNotThereText(kSemiFinal1Label)});
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "4"}));
    EXPECT_EQ(row(ring, kSemiFinal1).str("Galip"), "11");
}

TEST_F(RingResultReachesItsBout, ABoutDeletedOnTheRingWhileItsResultWaitsIsNamedBeforeTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(semiFinal2DecidedWhileTheMainComputerIsAway());

    // "Sil" of the bout popup on the ring's second semi-final.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(ui().texts(), QStringList{waitingText(2)});
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal2, "Sil"));
        EXPECT_EQ(readBeforeQuestion, QStringList{waitsOnDeleteText({kSemiFinal2Label})});
        EXPECT_EQ(questions, QStringList{kOguzhan + " / " + kKemal + "\nMüsabakası Silinecektir. Eminmisiniz ...?"});
        EXPECT_EQ(ui().texts(), (QStringList{waitsOnDeleteText({kSemiFinal2Label}), "Müsabaka Silindi ...!"}));
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"}) << "the deleted bout left the list";

        // The main computer is back; the bout list again, "Bağlantı": the
        // deleted bout is not among those it says were sent.
        mainBack();
        ui().clear();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_FALSE(ui().texts().contains(sentText(2))) << ui().texts().join(" | ");
    });
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "");
    EXPECT_EQ(row(db, kSemiFinal2).str("Karar"), "");
}

// The ring's deletion of a bout whose result waits withdraws that result
// from the bout after it on the ring ("Sil" leaves the final's side empty).
// The main database, where the bout it followed is still to be fought, keeps
// its final waiting for the semi-final's winner: the empty side stays on the
// ring, and the office's decision of the semi-final seats its winner there.
TEST_F(RingResultReachesItsBout, ABoutDeletedOnTheRingLeavesTheMainDatabasesNextBoutWaitingForIt)
{
    ASSERT_NO_FATAL_FAILURE(semiFinal2DecidedWhileTheMainComputerIsAway());
    const Records mainBefore = bouts(db);
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal2, "Sil"));
        mainBack();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        // The final waits, and its operator reads why.
        EXPECT_EQ(ui().texts(), QStringList{sideEmptiedText(kSemiFinal2Label, kFinalLabel)});
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));
    EXPECT_EQ(row(db, kFinal).str("Ad2"), kSemiFinal2Label);

    // The office decides the semi-final: its winner takes the final's side.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 1, "Points"));
    EXPECT_EQ(row(db, kFinal).str("Ad2"), kKemal);
    EXPECT_EQ(row(db, kFinal).toInt("Sira2"), 14);
}

TEST_F(RingResultReachesItsBout, AFinalDeletedOnTheRingWhileItsResultWaitsIsNotCountedAsSent)
{
    // Both semi-finals reach the main database; the final is decided while
    // the main computer is away.
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 0, "KO"));
    ASSERT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    ASSERT_EQ(athletesOf(row(db, kFinal)), kAli + " / " + kOguzhan);
    mainAway();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kFinal, 1, "Points"));
    ASSERT_EQ(ui().texts(), QStringList{kUnreachable});
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(ui().texts(), QStringList{waitingText(1)});
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kFinal, "Sil"));
        EXPECT_EQ(readBeforeQuestion, QStringList{waitsOnDeleteText({kFinalLabel})});
        EXPECT_EQ(ui().texts(), (QStringList{waitsOnDeleteText({kFinalLabel}), "Müsabaka Silindi ...!"}));

        // The main computer is back: "Bağlantı" has nothing to send.
        mainBack();
        ui().clear();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(db, kFinal).str("Galip"), "");
    EXPECT_EQ(row(db, kFinal).str("Karar"), "");
}

TEST_F(RingResultReachesItsBout, ClearingTheRingsBoutsWhileAResultWaitsNamesItFirst)
{
    ASSERT_NO_FATAL_FAILURE(semiFinal2DecidedWhileTheMainComputerIsAway());

    // " Önceki Müsabakaların Silinmesi " at the ring's main window.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(clearPreviousBouts());
    const QString warning = waitsOnDeleteText({kSemiFinal2Label, kFinalLabel});
    EXPECT_EQ(readBeforeQuestion, QStringList{warning});
    EXPECT_EQ(questions, QStringList{"TÜM MÜSABAKA LİSTELERİ SİLİNECEKTİR. EMİN MİSİNİZ ...?"});
    EXPECT_EQ(ui().texts(), (QStringList{warning, "Önceki Müsabaka Listeleri Silme İşlemi Tamamlandı ...!"}));
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());

    // The main computer back: the match screen and "Bağlantı" send nothing.
    mainBack();
    ui().clear();
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "");
}

TEST_F(RingResultReachesItsBout, AFinalTheOfficeDeletedWaitsToldAndBaglantiCountsTheSemiFinalAlone)
{
    ASSERT_NO_FATAL_FAILURE(semiFinal2DecidedWhileTheMainComputerIsAway());

    // The office deletes the final ("Sil" of the bout popup).
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kFinal, "Sil"));
    });
    ASSERT_FALSE(db.first("select * from C_KURA where Kura_Key = :k", {{"k", kFinal}}).has_value());

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(ui().texts(), QStringList{waitingText(2)});
        // The main computer is back; the bout list again, "Bağlantı".
        mainBack();
        ui().clear();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), (QStringList{notThereText(kFinalLabel), sentText(1)}));
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "13");
    EXPECT_EQ(row(db, kSemiFinal2).str("Karar"), "KO");
}

// --- A station file of an earlier version -----------------------------------------------

TEST_F(RingResultReachesItsBout, AResultWaitingInAnEarlierStationFileOverwritesNoResultOfTheOffice)
{
    // The ring decides the second semi-final for OĞUZHAN while the main
    // computer is away; its file notes nothing of what the two last agreed
    // on, as a file of an earlier version.
    ASSERT_NO_FATAL_FAILURE(semiFinal2DecidedWhileTheMainComputerIsAway());
    ring.exec("delete * from C_KURA_ESAS");

    // The office decides it for KEMAL.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 1, "Points"));
    ASSERT_EQ(row(db, kSemiFinal2).str("Galip"), "14");
    ASSERT_EQ(row(db, kFinal).str("Ad2"), kKemal);
    const Records mainBefore = bouts(db);

    // The main computer back, the ring's match screen copies what waits.
    mainBack();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(ui().texts(), QStringList{changedThereText(kSemiFinal2Label, "Galip " + kKemal + " (Points)")});
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"2", "4"}));
    EXPECT_EQ(rowTexts(bouts(db)), rowTexts(mainBefore));
}

} // namespace RingResultReachesItsBoutLocal
} // namespace

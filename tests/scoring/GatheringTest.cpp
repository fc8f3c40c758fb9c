// The office gathers the results of a ring's backup ("Bilgilerin
// Yedeklenmesi" at the ring, then "Sonuçlarının Toplanması" at the office),
// on the day of DrawnDayFixture.h: the office on the main database, the ring
// on its own with the main one as drive M:.
//
// - A bout that breaks nothing is taken, whatever else the copy holds: a
//   semi-final the office deleted keeps only itself out; a semi-final the
//   office reset is taken from a copy without the final, its winner moved
//   on into the final here.
// - Every decided bout of the copy is counted as taken, held here alike or
//   left out with its true cause, a final won against the bye of a deleted
//   semi-final included.
// - A bout entered by hand is the main database's bout of its identity,
//   wherever the main database keeps it and whatever names it gives its
//   athletes there; its winner takes the main database's back number. A
//   bout entered by hand the main database never held is not there, though
//   another one holds its key.
#include "DrawnDayFixture.h"

#include "app/GatherPlan.h"

#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"
#include "competition/MatchState.h"

namespace {
namespace GatheringLocal {

using namespace DrawnDay;

// Athletes of the ring's bouts entered by hand, and a name of one of them
// as the office corrects it.
const QString kZeki = QStringLiteral("ZEKİ NECDET KARAMUSTAFAOĞLU İNCESULULARI");
const QString kYusuf = QStringLiteral("YUSUF KENAN AKBABAOĞLU SARIKAMIŞLILARDAN");
const QString kYusufCorrected = QStringLiteral("YUSUF KENAN AKBABAOĞLU SARIKAMİŞLİLARDAN");
// Athletes of the bouts entered by hand the gathering's rules are shown on.
const QString kKaan = QStringLiteral("KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARIM");
const QString kLevent = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞLILA");
const QString kLeventCorrected = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞOĞLU");

class Gathering : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name : {kZeki, kYusuf, kYusufCorrected, kTarik, kUmut})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }

    // "Sil" of the first semi-final at the office's match screen, answered
    // "Evet": the final's side that waited for it gets a bye.
    void officeDeletesTheFirstSemiFinal()
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        MainWindowSteps::onMatchScreen([&] {
            ui().clear();
            answerForm5(true);
            ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
            EXPECT_EQ(ui().texts(), QStringList{kDeleted});
        });
        ASSERT_EQ(athletesOf(row(db, kFinal)), Bye::Name + " / " + kSemiFinal2Label);
    }

    // "Sporcu Kayıt" at the match screen: the bout saved in the 57 kg class,
    // its scoreboard's settings accepted or left ("İptal").
    static void enterByHand(const QString& blue, const QString& red, bool open)
    {
        MainWindowSteps::expectBoutEntry("57", blue, red);
        if (open)
            MainWindowSteps::acceptBoutSettings();
        else
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
    }
};

// The ring decides both semi-finals with the main computer away and backs
// its database up; the office deletes the undecided first one. The second
// semi-final is taken with OĞUZHAN into the final's side that waited for
// it; only the first is left out: it is no longer here.
TEST_F(Gathering, ASemiFinalDeletedHereKeepsOnlyItselfOut)
{
    ASSERT_NO_FATAL_FAILURE(ringDecidesAlone({{kSemiFinal1, 0, "KO"}, {kSemiFinal2, 0, "KO"}}));
    const QString copy = ringBackup();
    ASSERT_NO_FATAL_FAILURE(officeDeletesTheFirstSemiFinal());

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(1, 1), leftOutText({{kNotHere, {boutName(kSemiFinal1Label)}}}));
    const Record semi2 = row(db, kSemiFinal2);
    EXPECT_EQ(semi2.str("Galip"), "13");
    EXPECT_EQ(semi2.str("Salon"), kOguzhan);
    EXPECT_EQ(semi2.str("Karar"), "KO");
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), Bye::Name + " / " + kOguzhan);
    EXPECT_TRUE(final.isNull("Sira1"));
    EXPECT_EQ(final.toInt("Sira2"), 13);
    EXPECT_EQ(final.toInt("Tur_Key2"), kSemiFinal2);
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// The ring, away from the main computer, deletes the final and decides the
// second semi-final for OĞUZHAN; then it backs its database up. The office
// decided that semi-final for KEMAL and reset it. The copy holds no final,
// yet its semi-final breaks nothing: it is taken, and OĞUZHAN goes on into
// the final's side that waits for him here, as a decision moves him on.
TEST_F(Gathering, AResultTheOfficeResetGoesOnIntoTheFinalTheCopyLacks)
{
    mainAway();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kFinal, "Sil"));
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 0, "KO"));
    });
    openRing();
    ASSERT_FALSE(ring.first("select Kura_Key from C_KURA where Kura_Key = :k", {{"k", kFinal}}).has_value());
    ASSERT_EQ(row(ring, kSemiFinal2).str("Galip"), "13");
    const QString copy = ringBackup();
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 1, "Points"));
    ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kKemal);
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal2));
    ASSERT_EQ(row(db, kSemiFinal2).str("Galip"), "");
    ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(1, 0), QString());
    const Record semi2 = row(db, kSemiFinal2);
    EXPECT_EQ(semi2.str("Galip"), "13");
    EXPECT_EQ(semi2.str("Salon"), kOguzhan);
    EXPECT_EQ(semi2.str("Karar"), "KO");
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), kSemiFinal1Label + " / " + kOguzhan);
    EXPECT_EQ(final.toInt("Sira2"), 13);
    EXPECT_EQ(final.toInt("Tur_Key2"), kSemiFinal2);
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// The ring, away from the main computer, deletes the first semi-final,
// decides the second for OĞUZHAN and types "WO" into the final against the
// bye; then it backs its database up.
class AFinalWonAgainstABye : public Gathering {
protected:
    void ringWinsTheFinalByWalkOver()
    {
        mainAway();
        ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
        MainWindowSteps::onMatchScreen([&] {
            answerForm5(true);
            ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
            ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 0, "KO"));
        });
        MainWindowSteps::onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
            ASSERT_NO_FATAL_FAILURE(typeWalkOverForTheFinal());
        });
        openRing();
        const Record final = row(ring, kFinal);
        ASSERT_EQ(athletesOf(final), Bye::Name + " / " + kOguzhan);
        ASSERT_EQ(final.str("Galip"), "13");
        ASSERT_EQ(final.str("Karar"), "WO");
        copy = ringBackup();
    }

    QString copy;
};

// The office deleted the first semi-final too and decided the second alike:
// the final's walk-over is taken, and counted so.
TEST_F(AFinalWonAgainstABye, IsCountedAsTaken)
{
    ASSERT_NO_FATAL_FAILURE(ringWinsTheFinalByWalkOver());
    ASSERT_NO_FATAL_FAILURE(officeDeletesTheFirstSemiFinal());
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(1, 0, 1), QString());
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), Bye::Name + " / " + kOguzhan);
    EXPECT_EQ(final.str("Galip"), "13");
    EXPECT_EQ(final.str("Salon"), kOguzhan);
    EXPECT_EQ(final.str("Karar"), "WO");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// The office cleared the bouts and drew the class again: the final's
// walk-over is left out, named with its cause beside the second semi-final.
TEST_F(AFinalWonAgainstABye, IsNamedWhenLeftOutAfterANewDraw)
{
    ASSERT_NO_FATAL_FAILURE(ringWinsTheFinalByWalkOver());
    ASSERT_NO_FATAL_FAILURE(officeDrawsAgain());
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kHasan);
    ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);
    const QStringList before = rowTexts(bouts(db));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(0, 2),
                   leftOutText({{kOtherAthletesHere, {boutName(kSemiFinal2Label) + "\n    Bu Sistemde: " + kOguzhan +
                                                      " / " + kHasan}},
                                {kBreaksTheBracket, {boutName(kFinalLabel)}}}));
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// Bouts entered by hand at both computers under crossed keys. The office
// enters TARIK / UMUT (key 5). The ring enters ZEKİ / YUSUF under the same
// key and decides it: the main database adds it under a key and back
// numbers of its own (8; 9 and 10), where the office resets it and corrects
// YUSUF's name. Away from the main computer, the ring enters TARIK / UMUT
// too (its key 8) and decides it; then it backs its database up.
TEST_F(Gathering, ARingsBoutsEnteredByHandAreFoundByTheirIdentity)
{
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(enterByHand(kTarik, kUmut, false)); });
    const int officesKey = db.scalar("select Kura_Key from C_KURA where Ad1 = :n", {{"n", kTarik}}).toInt();
    ASSERT_EQ(officesKey, kFinal + 1);
    const QStringList officesBout = rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", officesKey}}));

    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(enterByHand(kZeki, kYusuf, true));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
    });
    const int added = db.scalar("select Kura_Key from C_KURA where Ad1 = :n", {{"n", kZeki}}).toInt();
    ASSERT_EQ(added, officesKey + 3);
    ASSERT_EQ(row(db, added).str("Galip"), QString::number(added + 1));
    ASSERT_NO_FATAL_FAILURE(officeResets(added, kHandClass));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kHandClass));
        modals().expect("TKura_Kayit", [&](QDialog*) {
            Kura_Kayit->Edit5->clear();
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit5, kYusufCorrected));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox1, "ANKARA"));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox2, "İZMİR"));
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
        });
        modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, added), "Tur_Mac",
                                     "Düzelt"));
    });
    ASSERT_EQ(athletesOf(row(db, added)), kZeki + " / " + kYusufCorrected);
    ASSERT_TRUE(row(db, added).str("Galip").isEmpty());

    mainAway();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(enterByHand(kTarik, kUmut, true));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(1, "Points"));
    });
    openRing();
    ASSERT_EQ(athletesOf(row(ring, officesKey)), kZeki + " / " + kYusuf);
    ASSERT_EQ(athletesOf(row(ring, added)), kTarik + " / " + kUmut);
    const QString copy = ringBackup();

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(1, 1), leftOutText({{kNotHere, {boutName(kHandLabel, kHandClass)}}}));
    // ZEKİ's win in the main database's bout of it, by its numbers there,
    // with the name the office corrected.
    const Record zeki = row(db, added);
    EXPECT_EQ(athletesOf(zeki), kZeki + " / " + kYusufCorrected);
    EXPECT_EQ(zeki.toInt("Sira1"), added + 1);
    EXPECT_EQ(zeki.toInt("Sira2"), added + 2);
    EXPECT_EQ(zeki.str("Galip"), QString::number(added + 1));
    EXPECT_EQ(zeki.str("Salon"), kZeki);
    EXPECT_EQ(zeki.str("Karar"), "KO");
    EXPECT_EQ(zeki.str("Brans"), kHandClass);
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", officesKey}})), officesBout);
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", kHandClass}}).toInt(), 2);
}

// The gathering's plan for one bout of a copy, against this station's
// bout `here` under `hereKey` (the columns this station's table has: its
// row's).
GatherPlan::Plan planOfOneBout(const QVariantMap& copied, int hereKey, const QVariantMap& here)
{
    GatherPlan::Input in;
    in.copy = {copied};
    in.here = {{hereKey, here}};
    for (auto it = here.constBegin(); it != here.constEnd(); ++it)
        in.columns.insert(it.key().toLower(), it.key());
    return GatherPlan::plan(in);
}

// A bout entered by hand, decided alike at both stations, whose first
// athlete's name the office corrected after the ring took the bout with the
// main database's back numbers (or kept its own numbering of it): the same
// bout with the same result, already here, whatever key the ring holds it
// under.
TEST(GatheringRules, ABoutEnteredByHandWithANameCorrectedHereIsHeldWithTheSameResult)
{
    const QString id = QStringLiteral("5b93e4ec-a176-4213-8533-765fa216cb4b");
    const QString cevdet = QStringLiteral("CEVDET ORHAN TAŞKÖPRÜLÜOĞLU ŞEBİNKARAHİS");
    for (const QString& name : {kLevent, kLeventCorrected, cevdet})
        ASSERT_EQ(name.size(), 40) << name.toStdString();
    auto bout = [&](int key, const QString& blue, const QString& blueNumber, const QString& redNumber) {
        return QVariantMap{{"Kura_Key", key},       {"Kimlik", id},       {"Brans", kHandClass},
                           {"Cinsiyet", "ERKEK"},   {"Tur", "Final"},     {"Sira", "1"},
                           {"Ad1", blue},           {"Sira1", blueNumber}, {"Tur_Key1", ""},
                           {"Ad2", cevdet},         {"Sira2", redNumber}, {"Tur_Key2", ""},
                           {"Galip", redNumber},    {"Karar", "Points"},  {"Salon", cevdet}};
    };
    // The main database holds it under 12: LEVENT with its own number 13,
    // CEVDET with 11, exchanged in from another bout.
    const QVariantMap here = bout(12, kLeventCorrected, "13", "11");
    const struct {
        const char* ring;
        QVariantMap copied;
    } cases[] = {
        {"the main database's numbers", bout(20, kLevent, "13", "11")},
        {"its own numbers", bout(20, kLevent, "21", "11")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ring);
        const GatherPlan::Plan p = planOfOneBout(c.copied, 12, here);
        EXPECT_TRUE(p.writes.isEmpty());
        ASSERT_EQ(p.verdicts.size(), 1);
        EXPECT_EQ(p.verdicts[0].kind, GatherPlan::Verdict::AlreadyHere) << p.verdicts[0].bout.cause;
    }
}

// A bout entered by hand whose two athletes the office exchanged in from
// another bout entered by hand (their numbers are that bout's, not this
// one's), the ring received with the main database's key and numbers, and
// whose red athlete's name the office corrected since: the same athletes
// where the copy holds the bout under this station's key with its numbers
// (already here when decided alike, taken when undecided here). Under
// another key the numbers may be the copy's station's own, and the name
// tells another athlete.
TEST(GatheringRules, ABoutEnteredByHandWithAthletesExchangedInIsFoundByItsNumbersUnderThisStationsKey)
{
    const QString id = QStringLiteral("461d8417-76c3-462d-9294-d43cf1d9a3ab");
    for (const QString& name : {kKaan, kLevent})
        ASSERT_EQ(name.size(), 40) << name.toStdString();
    auto bout = [&](int key, const QString& red, bool decided) {
        return QVariantMap{{"Kura_Key", key},
                           {"Kimlik", id},
                           {"Brans", kHandClass},
                           {"Cinsiyet", "ERKEK"},
                           {"Tur", "Final"},
                           {"Sira", "1"},
                           {"Ad1", kKaan},
                           {"Sira1", "39"},
                           {"Tur_Key1", ""},
                           {"Ad2", red},
                           {"Sira2", "40"},
                           {"Tur_Key2", ""},
                           {"Galip", decided ? "39" : ""},
                           {"Karar", decided ? "KO" : ""},
                           {"Salon", decided ? kKaan : QString()},
                           {"Puan1", decided ? 3 : 0}};
    };
    const struct {
        const char* copy;
        QVariantMap copied;
        bool decidedHere;
        GatherPlan::Verdict::Kind kind;
        LeftOutBout::Cause cause;
    } cases[] = {
        {"under this station's key, decided alike here", bout(35, kLevent, true), true,
         GatherPlan::Verdict::AlreadyHere, LeftOutBout::BreaksBracket},
        {"under this station's key, undecided here", bout(35, kLevent, true), false, GatherPlan::Verdict::Taken,
         LeftOutBout::BreaksBracket},
        {"under another key", bout(47, kLevent, true), false, GatherPlan::Verdict::LeftOut,
         LeftOutBout::OtherAthletes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        const QVariantMap here = bout(35, kLeventCorrected, c.decidedHere);
        const GatherPlan::Plan p = planOfOneBout(c.copied, 35, here);
        ASSERT_EQ(p.verdicts.size(), 1);
        EXPECT_EQ(p.verdicts[0].kind, c.kind) << p.verdicts[0].bout.cause;
        if (c.kind == GatherPlan::Verdict::LeftOut) {
            EXPECT_EQ(p.verdicts[0].bout.cause, c.cause);
        }
        if (c.kind == GatherPlan::Verdict::Taken) {
            // The result, with the name the office corrected kept.
            ASSERT_TRUE(p.writes.contains(35));
            const QVariantMap& w = p.writes[35];
            EXPECT_EQ(w.value("Galip").toString(), "39");
            EXPECT_EQ(w.value("Karar").toString(), "KO");
            EXPECT_EQ(w.value("Ad2").toString(), kLeventCorrected);
        } else {
            EXPECT_TRUE(p.writes.isEmpty());
        }
    }
}

// A bout entered by hand the ring took from the main database with its
// numbers (16, main's counter's for its key 15, and 14, an athlete the
// office exchanged in, whose name it corrected since), the ring's own key
// 12 making 14 look like one of the ring's counter's: the copy holds this
// station's numbering, so both athletes are the same ones and its result is
// taken.
TEST(GatheringRules, ABoutEnteredByHandTheRingTookWithThisStationsNumbersIsTheSameAthletesUnderItsOwnKey)
{
    const QString id = QStringLiteral("9b2e51c7-0a4d-4f86-b3e1-6c8d2f7a5e94");
    const QString kaanCorrected = QStringLiteral("KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARİM");
    auto bout = [&](int key, const QString& red, bool decided) {
        return QVariantMap{{"Kura_Key", key},   {"Kimlik", id},       {"Brans", kHandClass},
                           {"Cinsiyet", "ERKEK"}, {"Tur", "Final"},    {"Sira", "1"},
                           {"Ad1", kKaan},         {"Sira1", "16"},     {"Tur_Key1", ""},
                           {"Ad2", red},          {"Sira2", "14"},     {"Tur_Key2", ""},
                           {"Galip", decided ? "14" : ""}, {"Karar", decided ? "Disq" : ""},
                           {"Salon", decided ? red : QString()}, {"Puan2", decided ? 3 : 0}};
    };
    const QVariantMap here = bout(15, kaanCorrected, false);
    const GatherPlan::Plan p = planOfOneBout(bout(12, kKaan, true), 15, here);

    ASSERT_EQ(p.verdicts.size(), 1);
    EXPECT_EQ(p.verdicts[0].kind, GatherPlan::Verdict::Taken) << p.verdicts[0].bout.cause;
    ASSERT_TRUE(p.writes.contains(15));
    EXPECT_EQ(p.writes[15].value("Galip").toString(), "14");
    EXPECT_EQ(p.writes[15].value("Karar").toString(), "Disq");
    EXPECT_EQ(p.writes[15].value("Ad2").toString(), kaanCorrected);
}

} // namespace GatheringLocal
} // namespace

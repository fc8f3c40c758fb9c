// A result goes only to the athletes who fought it, whatever either computer
// corrected, numbered or restored: the office on the main database and a ring
// computer on a database of its own (DrawnDayFixture.h: the semi-finals ALİ
// (11) / HASAN (12) and OĞUZHAN (13) / KEMAL (14), the third-place row and
// the final, drawn at the office and given to the ring), each walked through
// its own windows.
//
// - Athletes without a back number (a list the weigh-in did not make: the
//   draw seats them with 0) are their names: an exchange or another athlete
//   typed in at the office keeps the ring's result for the athletes it was
//   fought by back, told with the athletes the main database holds; the
//   ring's own exchange reaches the main database; a semi-final whose final
//   is decided takes no other winner, at the office's scoreboard nor from a
//   ring's copy.
// - A bout the main computer changed nothing of since the two last agreed
//   on it takes the ring's new decision, though it kept cards of its own for
//   the result the two decided alike; one it took back and the ring fought
//   again goes with its winner into his next bout, though that bout waits
//   for a cause of its own.
// - A bout entered by hand ("Sporcu Kayıt") is its identity: a name
//   corrected at the office keeps nothing back, the office's exchange of two
//   such bouts keeps the ring's result back and lets the ring take the main
//   database's; a ring restored from a copy of its file, or stopped after
//   the main database stored its bout, never adds the bout twice; a bout
//   waiting in a station file of an earlier version reaches the main
//   database; the bout's winner is named as his own bout names him, never
//   after a drawn athlete the bout counter's number belongs to; a ring whose
//   bout took a number of the main database's counter enters its next bout
//   under that number too, and each result goes to its own winners.
// - Points go with the athlete who scored them, whichever corner each
//   computer seats him in.
// - A ring's own bout reaches the main database with its class, so the office
//   can correct it.
#include "DrawnDayFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
namespace WhoFoughtLocal {

using namespace DrawnDay;

// Athletes of the bouts entered by hand.
const QString kZeki = QStringLiteral("ZEKİ MÜRSEL KARAPINARLIOĞLU ÇAYKARALILAR");
const QString kYusuf = QStringLiteral("YUSUF KENAN DEMİRBİLEKOĞLU SARIKAMIŞLILA");
const QString kYusufCorrected = QStringLiteral("YUSUF KENAN DEMİRBİLEKOĞLU SARIKAMIŞOĞLU");
const QString kKaan = QStringLiteral("KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARIM");
const QString kLevent = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞLILA");
const QString kLeventCorrected = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞOĞLU");
// The athlete the office types over OĞUZHAN.
const QString kRecep = QStringLiteral("RECEP TAYFUN KOCABIYIKOĞLU ÇANAKKALELİLE");
// The drawn athletes of the class the bouts are entered in by hand.
const QString kAhmet = QStringLiteral("AHMET NECDET YÜCEDAĞLIOĞLU KIRKLARELİLİL");
const QString kBekir = QStringLiteral("BEKİR SITKI KÖROĞLUOĞULLARI DİVRİĞİLİLER");

const QString kHandWeight = QStringLiteral("57");

class WhoFought : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name :
             {kZeki, kYusuf, kYusufCorrected, kKaan, kLevent, kLeventCorrected, kRecep, kAhmet, kBekir})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }

    // The ring enters KAAN / LEVENT ("Sporcu Kayıt") and decides it for
    // KAAN by KO: the main database takes it as a bout of its own, once.
    // `key` is the ring's key of the bout.
    void ringEntersAndDecidesItsOwnBout(int& key)
    {
        runAs(Computer::Ring);
        key = entersByHand(kKaan, kLevent);
        ASSERT_GT(key, 0);
        EXPECT_EQ(ringDecidesOnTheList(key, 0, "KO", kHandClass), QStringList());
        ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    }

    // "Sporcu Kayıt" at the match screen of the computer the process runs
    // as: a bout of the 57 KG class; the scoreboard's settings that follow
    // left with "İptal". Returns the key the bout was saved under.
    int entersByHand(const QString& blue, const QString& red)
    {
        int key = 0;
        MainWindowSteps::onMatchScreen([&] {
            ui().clear();
            MainWindowSteps::expectBoutEntry(kHandWeight, blue, red);
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
            ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
            EXPECT_EQ(ui().texts(), QStringList{kSaved});
            key = Kura_Kayit->FSavedBoutKey;
        });
        return key;
    }

    // The ring decides a bout on its match screen (0 blue, 1 red); returns
    // what its operator read.
    QStringList ringDecidesOnTheList(int key, int side, const QString& decision,
                                     const QString& weightClass = kBranch)
    {
        QStringList read;
        runAs(Computer::Ring);
        MainWindowSteps::onMatchScreen([&] {
            ui().clear();
            ASSERT_NO_FATAL_FAILURE(decideOnTheList(key, side, decision, weightClass));
            read = ui().texts();
        });
        return read;
    }

    // The ring's match screen opened (it sends what waits, saying nothing
    // when all of it goes) and "Bağlantı"; returns what its operator read.
    QStringList ringLinks()
    {
        QStringList read;
        ui().clear();
        runAs(Computer::Ring);
        MainWindowSteps::onMatchScreen([&] { read = ui().texts() + baglanti(); });
        return read;
    }

    // The ring receives the main database as it stands (its operator copies
    // the main computer's file): its bouts, classes and bout counter; nothing
    // waits, nothing is noted.
    void ringGetsTheMainDatabase()
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        ring.close();
        const Records mainBouts = bouts(db);
        const Records classes = db.select("select * from C_BRANS");
        const int counter = Counters::current(db, "sayi2");
        onTheRingsFile([&](Database& own) {
            Transaction tx(own);
            for (const char* table : {"C_KURA", "C_BEKLEYEN", "C_KURA_ESAS", "C_AKTARILAN", "C_BRANS"})
                own.exec(QStringLiteral("delete * from %1").arg(table));
            for (const Record& r : mainBouts)
                own.insert("C_KURA", r.toMap());
            for (const Record& r : classes)
                own.insert("C_BRANS", r.toMap());
            Counters::set(own, "sayi2", counter);
            tx.commit();
        });
    }

    // A copy of the ring's database file, kept and put back as its operator
    // would (the ring's program stopped meanwhile).
    void keepACopyOfTheRingsFile()
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        ring.close();
        const QString copy = ringHome.path() + "/Fdr-kopya.mdb";
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(m_ringFile, copy));
    }
    void restoreTheRingsFile()
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        ring.close();
        ASSERT_TRUE(QFile::remove(m_ringFile));
        ASSERT_TRUE(QFile::copy(ringHome.path() + "/Fdr-kopya.mdb", m_ringFile));
    }

    // The main database's bouts of the athletes' pair, in either corner.
    int mainBoutsOf(const QString& a, const QString& b)
    {
        return db
            .scalar("select count(*) from C_KURA where (Ad1 = :a and Ad2 = :b) or (Ad1 = :b and Ad2 = :a)",
                    {{"a", a}, {"b", b}})
            .toInt();
    }
    Record mainBoutOf(const QString& blue)
    {
        const auto r = db.first("select * from C_KURA where Ad1 = :a order by Kura_Key", {{"a", blue}});
        EXPECT_TRUE(r.has_value()) << "no bout of " << blue.toStdString();
        return r.value_or(Record());
    }

    // The office opens the first semi-final on its scoreboard, scores it
    // (ALİ blue 3, HASAN red 1 and a foul, as the judges' hand boxes give
    // them) and leaves it undecided; `scored` is its row then.
    void scoreTheFirstSemiFinalAtTheOffice(Record& scored)
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        MainWindowSteps::onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
            MainWindowSteps::acceptBoutSettings();
            ASSERT_TRUE(Reach::doubleClickCell(
                KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1), "Ad1"));
            ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardOnItsDisplay());
            LiveScoring& live = KuraList->live();
            for (auto [judge, blue] :
                 {std::pair{1, true}, std::pair{2, true}, std::pair{3, true}, std::pair{1, false}}) {
                live.select(judge);
                blue ? live.SpeedButton9Click() : live.SpeedButton11Click();
            }
            ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardKey(Qt::Key_K));
            modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
            ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardKey(Qt::Key_Escape));
            ASSERT_FALSE(Skor->isVisible());
        });
        scored = row(db, kSemiFinal1);
        ASSERT_EQ(athletesOf(scored), kAli + " / " + kHasan);
        ASSERT_EQ(scored.str("Galip"), "");
    }
    // Each figure the office keeps by corner, blue's then red's.
    inline static const QList<std::pair<QString, QString>> kFiguresByCorner = {
        {"Puan1", "Puan2"}, {"H1M", "H1K"}, {"H2M", "H2K"}, {"H3M", "H3K"},
        {"C1M", "C1K"},     {"C2M", "C2K"}, {"C3M", "C3K"}};

    // The exchange at a match screen listing `weightClass`: "Seç" on a side,
    // "Değiştir" on another.
    static void exchange(int pickedKey, const QString& pickedSide, int otherKey, const QString& otherSide,
                         const QString& weightClass)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        if (KuraList->Edit5->text() != kSpecialCode) {
            KuraList->Edit5->clear();
            ASSERT_TRUE(Reach::type(KuraList->Edit5, kSpecialCode));
        }
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, pickedKey),
                                     pickedSide, "Seç"));
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, otherKey),
                                     otherSide, "Değiştir"));
    }
};

// The same day, the class weighed in without back numbers: the draw seats
// every athlete with 0.
class WithoutBackNumbers : public WhoFought {
protected:
    void beforeTheDraw() override { db.exec("update C_LISTE set Sira = null"); }

    void SetUp() override
    {
        WhoFought::SetUp();
        if (HasFatalFailure())
            return;
        for (int key : {kSemiFinal1, kSemiFinal2})
            for (const char* side : {"Sira1", "Sira2"})
                ASSERT_EQ(row(db, key).str(side), "0");
    }
};

// --- Athletes without a back number are their names ----------------------------------

TEST_F(WithoutBackNumbers, AnExchangeAtTheOfficeKeepsTheRingsResultBackForTheAthletesItWasFoughtBy)
{
    // The office exchanges ALİ (first semi-final, blue) with OĞUZHAN (second
    // semi-final, blue).
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal2, "Ad1", kBranch));
    });
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kOguzhan + " / " + kHasan);
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kAli + " / " + kKemal);

    // The ring, which knows nothing of it, decides the first semi-final for
    // ALİ: his result waits, told with the athletes the main database holds.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"),
              QStringList{otherAthletesText(kSemiFinal1Label, kOguzhan + " / " + kHasan)});
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).contains(QString::number(kSemiFinal1)));
    const Record semi = row(db, kSemiFinal1);
    EXPECT_TRUE(semi.str("Galip").isEmpty());
    EXPECT_TRUE(semi.str("Karar").isEmpty());
    EXPECT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);

    // The ring takes the main database's result: the class as the office
    // holds it, nothing waits.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] { EXPECT_EQ(takeTheMainResult(kSemiFinal1).size(), 1); });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(classRows(ring, kBranch), classRows(db, kBranch));
}

TEST_F(WithoutBackNumbers, AnExchangeAtTheRingReachesTheMainDatabase)
{
    // The ring exchanges ALİ and OĞUZHAN; "Bağlantı".
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal2, "Ad1", kBranch));
        ui().clear();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn15));
        EXPECT_EQ(ui().texts(), QStringList{sentText(2)});
    });
    openRing();
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal1)), kOguzhan + " / " + kHasan);
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(athletesOf(row(db, kSemiFinal1)), kOguzhan + " / " + kHasan);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal2)), kAli + " / " + kKemal);
}

TEST_F(WithoutBackNumbers, AnotherAthleteTypedInAtTheOfficeKeepsTheRingsResultBack)
{
    // The office types another athlete over OĞUZHAN (the back number 0
    // stays).
    ASSERT_NO_FATAL_FAILURE(officeCorrects(kSemiFinal2, kBranch, [](TKura_Kayit* d) {
        d->Edit3->clear();
        ASSERT_TRUE(Reach::type(d->Edit3, kRecep));
        ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, "ANKARA"));
        ASSERT_TRUE(Reach::choose(d->DBLookupComboBox2, "İZMİR"));
    }));
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kRecep + " / " + kKemal);
    ASSERT_EQ(row(db, kSemiFinal2).str("Sira1"), "0");

    // The ring decides it for KEMAL, who fought OĞUZHAN: it waits, told.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal2, 1, "KO"),
              QStringList{otherAthletesText(kSemiFinal2Label, kRecep + " / " + kKemal)});
    EXPECT_TRUE(row(db, kSemiFinal2).str("Galip").isEmpty());
    EXPECT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);
}

TEST_F(WithoutBackNumbers, AnotherWinnerOfASemiFinalWhoseFinalIsDecidedIsRefusedAtTheOffice)
{
    // The office decides both semi-finals and the final: ALİ wins it.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kFinal, 0, "KO"));
    ASSERT_EQ(row(db, kFinal).str("Salon"), kAli);
    const QStringList before = rowTexts(bouts(db));

    // The first semi-final opened again and decided for HASAN: refused as
    // for any athlete whose next bout is decided; nothing changes.
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 1, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{kFinalLabel + " maçı sonuçlanmış: önce o maçı sıfırlayınız ...!"});
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
    EXPECT_EQ(row(db, kSemiFinal1).str("Salon"), kAli);
}

TEST_F(WithoutBackNumbers, ARingsNewWinnerOfASemiFinalWhoseFinalTheOfficeDecidedWaits)
{
    // The ring decides the first semi-final for ALİ: the main database takes
    // it. The office decides the second one and the final: ALİ wins it.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"), QStringList());
    ASSERT_EQ(row(db, kSemiFinal1).str("Salon"), kAli);
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kFinal, 0, "KO"));
    const QStringList before = rowTexts(bouts(db));

    // The ring, which holds its final undecided, resets the semi-final (its
    // winner leaves the ring's final) and decides it for HASAN: both wait,
    // told of the final the office decided, as in a class with back
    // numbers; the main database's semi-final and final still hold the
    // athlete who won the semi-final there.
    const QStringList told{changedThereText(kFinalLabel, "Galip " + kAli + " (KO)")};
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sıfırla"));
        EXPECT_EQ(ui().texts(), told);
    });
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 1, "KO"), told);
    openRing();
    EXPECT_EQ(row(ring, kSemiFinal1).str("Salon"), kHasan);
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{QString::number(kSemiFinal1), QString::number(kFinal)}));
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

TEST_F(WithoutBackNumbers, TheRingsResultOfABoutTheOfficeDecidedAlikeAfterANameCorrectionIsTheSameResult)
{
    // The office misspells ALİ in the first semi-final ("Düzelt"), decides
    // the bout for him under that spelling, then corrects his name back:
    // the bout keeps the name he won under, as does the final he went on to.
    const QString misspelt = QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞLULARI");
    ASSERT_EQ(misspelt.size(), 40);
    auto officeNames = [&](const QString& name) {
        ASSERT_NO_FATAL_FAILURE(officeCorrects(kSemiFinal1, kBranch, [&](TKura_Kayit* d) {
            d->Edit3->clear();
            ASSERT_TRUE(Reach::type(d->Edit3, name));
            // The drawn class's regions are not in the lists yet.
            ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, "ANKARA"));
            ASSERT_TRUE(Reach::choose(d->DBLookupComboBox2, "İZMİR"));
        }));
    };
    ASSERT_NO_FATAL_FAILURE(officeNames(misspelt));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeNames(kAli));
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);
    ASSERT_EQ(row(db, kSemiFinal1).str("Salon"), misspelt);
    const QStringList before = rowTexts(bouts(db));

    // The ring, which never saw the misspelling, decides the bout for ALİ
    // by KO: the main database's own result. Nobody is told, nothing waits,
    // the main database keeps its bouts as they are.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"), QStringList());
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// --- A decision made again where the main computer changed nothing since ------------

TEST_F(WhoFought, TheRingsNewDecisionGoesWhereTheOfficeKeptItsOwnCardsOfTheSameResult)
{
    // At a match screen: the bout opened on the scoreboard, the first judge
    // gives the side (0 blue, 1 red) a point, the bout decided for it.
    auto decideWithAPoint = [](int key, int side, const QString& decision) {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, at, "Ad1"));
        KuraList->live().select(1);
        side == 0 ? KuraList->live().SpeedButton9Click() : KuraList->live().SpeedButton11Click();
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(side, decision));
    };

    // The office decides the first semi-final for ALİ, the judge having
    // given him a point; the ring decides it for ALİ as well, no judge
    // giving any: the main database keeps its own cards and records of the
    // same result.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(decideWithAPoint(kSemiFinal1, 0, "KO")); });
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"), QStringList());
    openRing();
    ASSERT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_NE(row(db, kSemiFinal1).str("R1"), row(ring, kSemiFinal1).str("R1"));

    // With the main computer away, the ring resets it and decides it for
    // HASAN, the judge giving him a point. The office changed nothing of it
    // since the two agreed on ALİ's win: at "Bağlantı" the new decision
    // goes, with the ring's cards and records, and HASAN into the final.
    runAs(Computer::Ring);
    mainAway();
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sıfırla"));
        ASSERT_NO_FATAL_FAILURE(decideWithAPoint(kSemiFinal1, 1, "Points"));
    });
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(semi.str("Galip"), "12");
    EXPECT_EQ(semi.str("Salon"), kHasan);
    EXPECT_EQ(semi.str("Karar"), "Points");
    EXPECT_EQ(semi.str("R1"), row(ring, kSemiFinal1).str("R1"));
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
}

TEST_F(WhoFought, ASemiFinalDecidedAgainAfterTheOfficeTookItBackGoesThoughItsFinalWaits)
{
    // The ring decides the second semi-final for OĞUZHAN: the main database
    // takes it, the two agree on OĞUZHAN in the final.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal2, 0, "KO"), QStringList());
    ASSERT_EQ(row(db, kFinal).str("Ad2"), kOguzhan);

    // The ring deletes the undecided first semi-final, which the main
    // database holds: at "Bağlantı" the final waits, told so.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(ui().texts(), QStringList{kDeleted});
    });
    EXPECT_EQ(ringLinks(), QStringList{sideEmptiedText(kSemiFinal1Label, kFinalLabel)});

    // The office takes the second semi-final back to be fought again;
    // the ring resets it too.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal2, "Sıfırla"));
    });
    ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal2, "Sıfırla"));
    });

    // The bout is fought again at the ring, OĞUZHAN winning as before. The
    // main database changed nothing of it since it took it back: the
    // decision goes and OĞUZHAN into the final, whose side for the deleted
    // semi-final alone waits; "Bağlantı" tells that cause and no other.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal2, 0, "Points"), QStringList());
    EXPECT_EQ(ringLinks(), QStringList{sideEmptiedText(kSemiFinal1Label, kFinalLabel)});
    openRing();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(kFinal)});
    const Record semi = row(db, kSemiFinal2);
    EXPECT_EQ(semi.str("Galip"), "13");
    EXPECT_EQ(semi.str("Salon"), kOguzhan);
    EXPECT_EQ(semi.str("Karar"), "Points");
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), kSemiFinal1Label + " / " + kOguzhan);
    EXPECT_EQ(final.toInt("Tur_Key2"), kSemiFinal2);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);
    EXPECT_EQ(faultsOf(db), QStringList());
}

// --- A bout entered by hand is its identity ------------------------------------------

TEST_F(WhoFought, ANameCorrectedAtTheOfficeOnABoutEnteredByHandKeepsNothingBack)
{
    // The office enters ZEKİ / YUSUF; the ring receives the main database.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const int key = entersByHand(kZeki, kYusuf);
    ASSERT_GT(key, kFinal);
    ASSERT_NO_FATAL_FAILURE(ringGetsTheMainDatabase());

    // The office corrects YUSUF's name.
    ASSERT_NO_FATAL_FAILURE(officeCorrects(key, kHandClass, [](TKura_Kayit* d) {
        d->Edit5->clear();
        ASSERT_TRUE(Reach::type(d->Edit5, kYusufCorrected));
    }));
    ASSERT_EQ(athletesOf(row(db, key)), kZeki + " / " + kYusufCorrected);

    // The ring decides the bout for ZEKİ: it goes, nobody is told, and the
    // main database keeps the corrected name.
    EXPECT_EQ(ringDecidesOnTheList(key, 0, "KO", kHandClass), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record bout = row(db, key);
    EXPECT_EQ(athletesOf(bout), kZeki + " / " + kYusufCorrected);
    EXPECT_EQ(bout.str("Galip"), bout.str("Sira1"));
    EXPECT_EQ(bout.str("Salon"), kZeki);
    EXPECT_EQ(bout.str("Karar"), "KO");
}

TEST_F(WhoFought, TheRingsOwnBoutDecidedAgainAfterANameCorrectionGoes)
{
    // The ring enters KAAN / LEVENT and decides it for KAAN: the main
    // database takes it as a bout of its own.
    int key = 0;
    ASSERT_NO_FATAL_FAILURE(ringEntersAndDecidesItsOwnBout(key));
    const int mainKey = mainBoutOf(kKaan).toInt("Kura_Key");

    // The office corrects LEVENT's name there.
    ASSERT_NO_FATAL_FAILURE(officeCorrects(mainKey, kHandClass, [](TKura_Kayit* d) {
        d->Edit5->clear();
        ASSERT_TRUE(Reach::type(d->Edit5, kLeventCorrected));
    }));

    // The ring resets the bout and decides it for LEVENT: the main database
    // holds LEVENT's win under his corrected name, once.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(key, "Sıfırla", kHandClass));
    });
    EXPECT_EQ(ringDecidesOnTheList(key, 1, "Points", kHandClass), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(mainBoutsOf(kKaan, kLeventCorrected), 1);
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 0);
    const Record bout = row(db, mainKey);
    EXPECT_EQ(bout.str("Galip"), bout.str("Sira2"));
    EXPECT_EQ(bout.str("Salon"), kLeventCorrected);
    EXPECT_EQ(bout.str("Karar"), "Points");
}

TEST_F(WhoFought, AnExchangeOfTwoBoutsEnteredByHandAtTheOfficeKeepsTheResultBackAndLetsTheRingTakeMains)
{
    // The office enters ZEKİ / YUSUF and KAAN / LEVENT; the ring receives
    // the main database; the office exchanges YUSUF and LEVENT.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const int first = entersByHand(kZeki, kYusuf);
    const int second = entersByHand(kKaan, kLevent);
    ASSERT_NO_FATAL_FAILURE(ringGetsTheMainDatabase());
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(exchange(first, "Ad2", second, "Ad2", kHandClass));
    });
    ASSERT_EQ(athletesOf(row(db, first)), kZeki + " / " + kLevent);

    // The ring decides the first bout for ZEKİ, who fought YUSUF: it waits,
    // told with the athletes the main database holds.
    EXPECT_EQ(ringDecidesOnTheList(first, 0, "KO", kHandClass),
              QStringList{otherAthletesText(kHandLabel, kZeki + " / " + kLevent, kHandClass)});
    EXPECT_TRUE(row(db, first).str("Galip").isEmpty());

    // "Ana Sistemdeki Sonucu Al": the bout and the other bout of the
    // exchange, as the main database holds them.
    const QString bout = boutName(kHandLabel, kHandClass);
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen(
        [&] { EXPECT_EQ(takeTheMainResult(first, kHandClass), QStringList{alignQuestion(bout, {bout, bout}, {bout})}); });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(athletesOf(row(ring, first)), kZeki + " / " + kLevent);
    EXPECT_EQ(athletesOf(row(ring, second)), kKaan + " / " + kYusuf);
    EXPECT_TRUE(row(ring, first).str("Galip").isEmpty());
}

TEST_F(WhoFought, TheRingsNextBoutEnteredByHandAfterItTookANumberOfTheMainDatabaseIsSavedAndGoesToItsWinners)
{
    // The ring enters KAAN / LEVENT, which the main database takes under the
    // same key and numbers; the office enters ZEKİ / YUSUF, numbered by its
    // counter, and exchanges YUSUF and LEVENT.
    runAs(Computer::Ring);
    const int own = entersByHand(kKaan, kLevent);
    ASSERT_GT(own, 0);
    EXPECT_EQ(ringLinks(), QStringList());
    ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    const int mainOwn = mainBoutOf(kKaan).toInt("Kura_Key");
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const int office = entersByHand(kZeki, kYusuf);
    MainWindowSteps::onMatchScreen(
        [&] { ASSERT_NO_FATAL_FAILURE(exchange(office, "Ad2", mainOwn, "Ad2", kHandClass)); });
    ASSERT_EQ(athletesOf(row(db, mainOwn)), kKaan + " / " + kYusuf);

    // The ring takes the main database's bout: YUSUF with the number the
    // office's counter gave him.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] { EXPECT_FALSE(takeTheMainResult(own, kHandClass).isEmpty()); });
    openRing();
    ASSERT_EQ(athletesOf(row(ring, own)), kKaan + " / " + kYusuf);
    const QString yusuf = row(ring, own).str("Sira2");

    // Its next bout entered by hand, AHMET / BEKİR, is saved, though the
    // ring's own counter gives BEKİR YUSUF's number; decided for AHMET and
    // reset, it reaches the main database.
    const int next = entersByHand(kAhmet, kBekir);
    ASSERT_GT(next, own);
    ASSERT_EQ(row(ring, next).str("Sira2"), yusuf);
    EXPECT_EQ(ringDecidesOnTheList(next, 0, "KO", kHandClass), QStringList());
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(next, "Sıfırla", kHandClass));
    });
    ASSERT_EQ(mainBoutsOf(kAhmet, kBekir), 1);
    ASSERT_TRUE(mainBoutOf(kAhmet).str("Galip").isEmpty());

    // While the main computer is away the ring decides KAAN / YUSUF for
    // YUSUF and AHMET / BEKİR for BEKİR; one copy takes both, each to the
    // athlete who won it.
    mainAway();
    ringDecidesOnTheList(own, 1, "KO", kHandClass);
    ringDecidesOnTheList(next, 1, "Points", kHandClass);
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record first = row(db, mainOwn);
    EXPECT_EQ(first.str("Galip"), first.str("Sira2"));
    EXPECT_EQ(first.str("Salon"), kYusuf);
    const Record second = mainBoutOf(kAhmet);
    EXPECT_EQ(second.str("Galip"), second.str("Sira2"));
    EXPECT_EQ(second.str("Salon"), kBekir);
    EXPECT_EQ(second.str("Karar"), "Points");
    EXPECT_EQ(faultsOf(db), QStringList());
}

TEST_F(WhoFought, ARingRestoredFromACopyOfItsFileAddsItsBoutOnce)
{
    // The ring enters KAAN / LEVENT; a copy of its file is kept; it decides
    // the bout for KAAN, which the main database takes.
    runAs(Computer::Ring);
    const int key = entersByHand(kKaan, kLevent);
    ASSERT_NO_FATAL_FAILURE(keepACopyOfTheRingsFile());
    EXPECT_EQ(ringDecidesOnTheList(key, 0, "KO", kHandClass), QStringList());
    ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 1);

    // The ring's file is put back from the copy; the bout is decided again
    // for LEVENT: it waits, told of KAAN's win the main database holds.
    ASSERT_NO_FATAL_FAILURE(restoreTheRingsFile());
    EXPECT_EQ(ringDecidesOnTheList(key, 1, "KO", kHandClass),
              QStringList{changedThereText(kHandLabel, "Galip " + kKaan + " (KO)", kHandClass)});
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    EXPECT_EQ(mainBoutOf(kKaan).str("Salon"), kKaan);

    // Its operator takes the main database's result.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] { EXPECT_EQ(takeTheMainResult(key, kHandClass).size(), 1); });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(row(ring, key).str("Salon"), kKaan);
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 1);
}

TEST_F(WhoFought, ARestoredRingsBoutTheOfficeDeletedAfterTheRingLearntItHeldItWaits)
{
    // The ring enters KAAN / LEVENT; a copy of its file is kept; it decides
    // the bout for KAAN, which the main database takes. The ring's file is
    // put back from the copy and the bout decided for LEVENT: it waits,
    // told of KAAN's win the main database holds.
    runAs(Computer::Ring);
    const int key = entersByHand(kKaan, kLevent);
    ASSERT_NO_FATAL_FAILURE(keepACopyOfTheRingsFile());
    EXPECT_EQ(ringDecidesOnTheList(key, 0, "KO", kHandClass), QStringList());
    ASSERT_NO_FATAL_FAILURE(restoreTheRingsFile());
    EXPECT_EQ(ringDecidesOnTheList(key, 1, "KO", kHandClass),
              QStringList{changedThereText(kHandLabel, "Galip " + kKaan + " (KO)", kHandClass)});

    // The office deletes the bout ("Sil").
    const int mainKey = mainBoutOf(kKaan).toInt("Kura_Key");
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(mainKey, "Sil", kHandClass));
        EXPECT_EQ(ui().texts(), QStringList{kDeleted});
    });
    ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 0);

    // The ring's "Bağlantı": the bout the main database held and deleted
    // waits, told so, as for a ring that never lost its notes; it is not
    // added again.
    EXPECT_EQ(ringLinks(), QStringList{notThereText(kHandLabel, kHandClass)});
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 0);
    openRing();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(key)});
}

TEST_F(WhoFought, AFinalOpenedAtTheRingIsNotComparedWithAnotherBoutUnderItsSemiFinalsKeyThere)
{
    // The ring decides the semi-finals for ALİ and OĞUZHAN: the main
    // database takes them, the two seat ALİ and OĞUZHAN in the final.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"), QStringList());
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal2, 0, "KO"), QStringList());
    ASSERT_EQ(athletesOf(row(db, kFinal)), kAli + " / " + kOguzhan);

    // At the office: " Önceki Müsabakaların Silinmesi " (the bout counter
    // starts again), then a bout entered by hand: it takes the first
    // semi-final's key there.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ASSERT_NO_FATAL_FAILURE(clearPreviousBouts());
    ASSERT_EQ(entersByHand(kZeki, kYusuf), kSemiFinal1);

    // The ring opens its final: its operator is not told that ALİ is no
    // longer in the bout the main database holds under that key, which is
    // another bout; the copy tells what waits when it sends the final.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(
            Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kFinal), "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList());
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardOnItsDisplay());
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::scoreboardKey(Qt::Key_Escape));
        ASSERT_FALSE(Skor->isVisible());
    });
}

TEST_F(WhoFought, ARingStoppedAfterTheMainDatabaseStoredItsBoutAddsItOnce)
{
    // The office enters ZEKİ / YUSUF, so its bout counter runs ahead of the
    // ring's; the ring enters KAAN / LEVENT under the same key and decides
    // it for KAAN while the main computer is away: the decision waits.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const int office = entersByHand(kZeki, kYusuf);
    runAs(Computer::Ring);
    const int key = entersByHand(kKaan, kLevent);
    ASSERT_EQ(key, office);
    mainAway();
    ringDecidesOnTheList(key, 0, "KO", kHandClass);
    openRing();
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(key)});

    // The ring's file as it stood when the main database stored the bout and
    // the ring stopped before it noted so.
    ASSERT_NO_FATAL_FAILURE(keepACopyOfTheRingsFile());
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    ASSERT_NO_FATAL_FAILURE(restoreTheRingsFile());
    openRing();
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(key)});

    // The ring's next copy finds the bout the main database holds: nothing
    // added, nothing waits, nobody told.
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 1);

    // Reset and decided again for LEVENT: still the one bout, LEVENT's.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(key, "Sıfırla", kHandClass));
    });
    EXPECT_EQ(ringDecidesOnTheList(key, 1, "KO", kHandClass), QStringList());
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    EXPECT_EQ(mainBoutOf(kKaan).str("Salon"), kLevent);
}

TEST_F(WhoFought, ABoutEnteredByHandWaitingInAStationFileOfAnEarlierVersionReachesTheMainDatabase)
{
    // The ring enters KAAN / LEVENT and decides it while the main computer
    // is away; its file as an earlier version kept it: no identity, the bout
    // noted as received from the main database at its opening.
    runAs(Computer::Ring);
    const int key = entersByHand(kKaan, kLevent);
    mainAway();
    ringDecidesOnTheList(key, 0, "KO", kHandClass);
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    openRing();
    ring.exec("update C_KURA set Kimlik = null where Kura_Key = :k", {{"k", key}});
    const QString received = QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(row(ring, key).toMap())).toJson(QJsonDocument::Compact));
    ring.exec("update C_KURA_ESAS set Ring = :r, Ana = :r where Kura_Key = :k", {{"r", received}, {"k", key}});
    ring.close();

    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_EQ(mainBoutsOf(kKaan, kLevent), 1);
    EXPECT_EQ(mainBoutOf(kKaan).str("Salon"), kKaan);
    EXPECT_EQ(mainBoutOf(kKaan).str("Karar"), "KO");
}

TEST_F(WhoFought, TheWinnerOfABoutEnteredByHandIsNamedAfterHisOwnBout)
{
    // The office weighs AHMET and BEKİR in for the 57 KG class and draws
    // it: one bout, which takes the next key of the bout counter. The next
    // bout entered by hand takes the three keys after it, its athletes the
    // two numbers after its key: AHMET's and BEKİR's back numbers.
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const int next = Counters::current(db, "sayi2") + 2;
    int listKey = 950;
    for (const auto& [name, number] : {std::pair{kAhmet, next + 1}, std::pair{kBekir, next + 2}}) {
        const int person = 2000000 + ++listKey;
        db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", name}});
        db.insert("C_LISTE", {{"Liste_Key", listKey}, {"Brans", kHandClass}, {"Cinsiyet", kMen}, {"Ad", name},
                              {"Sira", number}, {"Onay", 1}, {"Puan", 0}, {"Musteri_Key", person},
                              {"Tarih", kCompetitionDay}});
    }
    SeededRandom random(kDrawSeed);
    KuraDraw draw(db, *state, random);
    draw.today = [] { return kCompetitionDay; };
    ASSERT_TRUE(draw.KuraCek(kHandClass, kMen)) << ui().texts().join(" | ");
    ui().clear();
    const Records drawn = db.select("select * from C_KURA where Brans = :b", {{"b", kHandClass}});
    ASSERT_EQ(drawn.size(), 1);
    ASSERT_EQ(Counters::current(db, "sayi2") + 2, next + 1) << "the draw took one key";

    // The office enters ZEKİ / YUSUF in the class: the same numbers.
    const int key = entersByHand(kZeki, kYusuf);
    const Record entered = row(db, key);
    ASSERT_EQ(entered.toInt("Sira1"), next + 1);
    ASSERT_NO_FATAL_FAILURE(ringGetsTheMainDatabase());

    // The ring decides the bout for ZEKİ: the main database names ZEKİ,
    // and the drawn bout stands as it was.
    EXPECT_EQ(ringDecidesOnTheList(key, 0, "KO", kHandClass), QStringList());
    const Record bout = row(db, key);
    EXPECT_EQ(bout.str("Galip"), entered.str("Sira1"));
    EXPECT_EQ(bout.str("Salon"), kZeki);
    EXPECT_EQ(rowTexts(db.select("select * from C_KURA where Kura_Key = :k", {{"k", drawn.first().toInt("Kura_Key")}})),
              rowTexts(drawn));
}

// --- Points go with their athlete ----------------------------------------------------

TEST_F(WhoFought, CornersTurnedAtTheRingLeaveEachAthleteHisOwnPoints)
{
    // The office decides the first semi-final for ALİ.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    const Record office = row(db, kSemiFinal1);
    ASSERT_EQ(office.str("Galip"), "11");
    ASSERT_NE(office.str("Puan1"), office.str("Puan2"));

    // The ring, which holds it undecided, turns its corners (HASAN blue, ALİ
    // red) and decides it for ALİ as the office did.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal1, "Ad2", kBranch));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 1, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    });
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record here = row(ring, kSemiFinal1);
    ASSERT_EQ(athletesOf(here), kHasan + " / " + kAli);

    // The main database keeps its corners, each athlete with his own points:
    // ALİ's (blue there) as the ring scored them for him.
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(athletesOf(semi), kAli + " / " + kHasan);
    EXPECT_EQ(semi.str("Galip"), "11");
    EXPECT_EQ(semi.str("Puan1"), here.str("Puan2"));
    EXPECT_EQ(semi.str("Puan2"), here.str("Puan1"));
    EXPECT_NE(semi.str("Puan1"), semi.str("Puan2"));
}

TEST_F(WhoFought, TheRingsResetAndTurnedCornersOfABoutTheTwoAgreedOnGo)
{
    // The ring decides the first semi-final for ALİ: the main database takes
    // it, the two agree on it.
    EXPECT_EQ(ringDecidesOnTheList(kSemiFinal1, 0, "KO"), QStringList());
    openRing();
    ASSERT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "11");
    ASSERT_NE(row(db, kSemiFinal1).str("Puan1"), "0");

    // With the main computer away, the ring resets it and turns its corners
    // (HASAN blue, ALİ red). The office changed nothing of it: at
    // "Bağlantı" both go, nothing is told, and the main database holds the
    // bout undecided, as the ring seats it, with nobody's points.
    runAs(Computer::Ring);
    mainAway();
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sıfırla"));
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal1, "Ad2", kBranch));
    });
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(athletesOf(semi), kHasan + " / " + kAli);
    EXPECT_EQ(semi.str("Galip"), "");
    EXPECT_EQ(semi.str("Karar"), "");
    EXPECT_EQ(semi.str("Puan1"), "0");
    EXPECT_EQ(semi.str("Puan2"), "0");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kSemiFinal1Label);
}

TEST_F(WhoFought, CornersTurnedAtTheRingTakeTheOfficesLivePointsAlongWithTheirAthletes)
{
    // The office opens the first semi-final on its scoreboard, scores it
    // (ALİ blue 3, HASAN red 1 and a foul) and leaves it undecided.
    Record scored;
    ASSERT_NO_FATAL_FAILURE(scoreTheFirstSemiFinalAtTheOffice(scored));
    const QList<std::pair<QString, QString>>& byCorner = kFiguresByCorner;
    int differ = 0;
    for (const auto& [blue, red] : byCorner)
        differ += scored.str(blue) != scored.str(red) ? 1 : 0;
    ASSERT_NE(scored.str("Puan1"), scored.str("Puan2"));
    ASSERT_GE(differ, 4);

    // The ring, the main computer away, turns its corners (HASAN blue, ALİ
    // red), scoring nothing; "Bağlantı" sends it, nothing told.
    runAs(Computer::Ring);
    mainAway();
    MainWindowSteps::onMatchScreen(
        [&] { ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal1, "Ad2", kBranch)); });
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal1)), kHasan + " / " + kAli);

    // The main database seats them as the ring does, undecided, each with
    // the points, judges' cards and penalties the office gave him.
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(athletesOf(semi), kHasan + " / " + kAli);
    EXPECT_EQ(semi.str("Galip"), "");
    for (const auto& [blue, red] : byCorner) {
        EXPECT_EQ(semi.str(blue), scored.str(red)) << blue.toStdString() << ": HASAN's";
        EXPECT_EQ(semi.str(red), scored.str(blue)) << red.toStdString() << ": ALİ's";
    }
}

TEST_F(WhoFought, AnAthleteTheRingMovesIntoTheOtherCornerTakesTheOfficesLivePointsAlongAndHisNewOpponentNone)
{
    // The office opens the first semi-final on its scoreboard, scores it
    // (ALİ blue 3, HASAN red 1 and a foul) and leaves it undecided.
    Record scored;
    ASSERT_NO_FATAL_FAILURE(scoreTheFirstSemiFinalAtTheOffice(scored));
    const QList<std::pair<QString, QString>>& byCorner = kFiguresByCorner;
    // HASAN holds figures of his own, ALİ others.
    int hasans = 0;
    int differ = 0;
    for (const auto& [blue, red] : byCorner) {
        hasans += scored.str(red) != "0" ? 1 : 0;
        differ += scored.str(blue) != scored.str(red) ? 1 : 0;
    }
    ASSERT_GE(hasans, 1);
    ASSERT_GE(differ, 4);

    // The ring, the main computer away, turns the semi-final's corners
    // (HASAN blue, ALİ red), then exchanges ALİ with OĞUZHAN of the second
    // semi-final, scoring nothing; "Bağlantı" sends both, nothing told.
    runAs(Computer::Ring);
    mainAway();
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad1", kSemiFinal1, "Ad2", kBranch));
        ASSERT_NO_FATAL_FAILURE(exchange(kSemiFinal1, "Ad2", kSemiFinal2, "Ad1", kBranch));
    });
    mainBack();
    EXPECT_EQ(ringLinks(), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    const Record here = row(ring, kSemiFinal1);
    ASSERT_EQ(athletesOf(here), kHasan + " / " + kOguzhan);
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal2)), kAli + " / " + kKemal);

    // The main database seats them as the ring does: HASAN blue with the
    // points, cards and penalties the office gave him, OĞUZHAN red with
    // none (ALİ's are his own, in a bout he no longer fights).
    const Record semi = row(db, kSemiFinal1);
    EXPECT_EQ(athletesOf(semi), kHasan + " / " + kOguzhan);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal2)), kAli + " / " + kKemal);
    EXPECT_EQ(semi.str("Galip"), "");
    for (const auto& [blue, red] : byCorner) {
        EXPECT_EQ(semi.str(blue), scored.str(red)) << blue.toStdString() << ": HASAN's";
        EXPECT_EQ(semi.str(red), here.str(red)) << red.toStdString() << ": OĞUZHAN's";
    }
}

TEST_F(WhoFought, TheRingsOwnBoutDecidedAgainAfterTheOfficeTurnedItsCornersGoesToItsWinner)
{
    // The ring enters KAAN / LEVENT and decides it for KAAN: the main
    // database takes it as a bout of its own.
    int key = 0;
    ASSERT_NO_FATAL_FAILURE(ringEntersAndDecidesItsOwnBout(key));
    const int mainKey = mainBoutOf(kKaan).toInt("Kura_Key");

    // The office resets it and turns its corners (LEVENT blue, KAAN red).
    ASSERT_NO_FATAL_FAILURE(officeResets(mainKey, kHandClass));
    MainWindowSteps::onMatchScreen(
        [&] { ASSERT_NO_FATAL_FAILURE(exchange(mainKey, "Ad1", mainKey, "Ad2", kHandClass)); });
    ASSERT_EQ(athletesOf(row(db, mainKey)), kLevent + " / " + kKaan);

    // The ring, which holds KAAN blue, resets the bout (the two agree on it
    // undecided, each with its own corners) and decides it for KAAN again
    // by points: the main database holds KAAN's win, on his own side there,
    // nobody is told, and nothing waits.
    runAs(Computer::Ring);
    MainWindowSteps::onMatchScreen([&] {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_NO_FATAL_FAILURE(boutPopup(key, "Sıfırla", kHandClass));
    });
    EXPECT_EQ(ringDecidesOnTheList(key, 0, "Points", kHandClass), QStringList());
    openRing();
    EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    ASSERT_EQ(athletesOf(row(ring, key)), kKaan + " / " + kLevent);
    const Record bout = row(db, mainKey);
    const int kaanSide = bout.str("Ad1") == kKaan ? 1 : 2;
    ASSERT_EQ(bout.str(kaanSide == 1 ? "Ad2" : "Ad1"), kLevent);
    EXPECT_EQ(bout.str("Galip"), bout.str(kaanSide == 1 ? "Sira1" : "Sira2"));
    EXPECT_EQ(bout.str("Salon"), kKaan);
    EXPECT_EQ(bout.str("Karar"), "Points");
    EXPECT_EQ(mainBoutsOf(kKaan, kLevent), 1);
}

// --- What the office needs to correct a ring's bout ----------------------------------

TEST_F(WhoFought, TheRingsOwnBoutReachesTheMainDatabaseWithItsClass)
{
    // The ring enters KAAN / LEVENT in a class the main database has no row
    // for, and decides it.
    ASSERT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", kHandClass}}).toInt(), 0);
    int key = 0;
    ASSERT_NO_FATAL_FAILURE(ringEntersAndDecidesItsOwnBout(key));
    EXPECT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", kHandClass}}).toInt(), 1);

    // The office corrects LEVENT's name: saved.
    ASSERT_NO_FATAL_FAILURE(officeCorrects(mainBoutOf(kKaan).toInt("Kura_Key"), kHandClass, [](TKura_Kayit* d) {
        d->Edit5->clear();
        ASSERT_TRUE(Reach::type(d->Edit5, kLeventCorrected));
    }));
    EXPECT_EQ(mainBoutsOf(kKaan, kLeventCorrected), 1);
}

} // namespace WhoFoughtLocal
} // namespace

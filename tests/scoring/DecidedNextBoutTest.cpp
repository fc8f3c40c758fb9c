// A winner who has won his next bout stays the winner of the bout before it:
// every command that would take him back or put another athlete in his
// place (the bout popup's "Sıfırla", a decision renewed on the scoreboard as
// "EVEN" or for the other side, the winner popup) is refused with a message
// that names the next bout, and nothing is stored; on a ring scoring on its
// own database nothing goes on the waiting list for the main database either.
// Once the next bout is reset the same commands work as before.
//
// Walked from the main window: eight athletes with names of a federation's
// length in a weight class, drawn into quarter-finals, semi-finals and the
// final; the bouts decided on the scoreboard.
#include "ReachFixture.h"

#include "app/BrivexSchema.h"
#include "app/kit/DbConventions.h"
#include "competition/MatchState.h"
#include "competition/KurSec.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "scoring/Aktar1S.h"
#include "scoring/KuraDraw.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace DecidedNextBout {

const QString kClass = QStringLiteral("60 KİLO ERKEK BÜYÜKLER");
const QString kMainOnM = QStringLiteral("M:\\QVX_PROG\\Fdr.mdb");
const QString kSemiDecided = QStringLiteral("YARI FİNAL 1.MAÇ maçı sonuçlanmış: önce o maçı sıfırlayınız ...!");
constexpr int kActivity = 41;

struct Entrant {
    QString name, region;
};
// Two athletes of each of four regions, every name forty letters long.
const QList<Entrant> kEntrants = {{"ALİ MUSTAFA KEMAL KARABACAKOĞLU ÇAVUŞLAR", "ANKARA"},
                                  {"OĞUZHAN ABDULKADİR SÖĞÜTLÜOĞLU KARAKAYAL", "İZMİR"},
                                  {"HÜSEYİN CAHİT ÖZTÜRKMEN DEMİRCİOĞLU EŞEN", "BURSA"},
                                  {"İSMAİL HAKKI GÜNDOĞDU KIRKPINAROĞLU ACAR", "KONYA"},
                                  {"ŞEVKET ÇAĞRI KÜÇÜKBAYRAKTAR İNCEOĞULLARI", "ANKARA"},
                                  {"YUSUF ZİYA BÜYÜKKARAGÖZ ALTINTOPRAKÇILAR", "İZMİR"},
                                  {"ABDÜLHAMİT EMRE GÖKTÜRKOĞLU YAVUZSELİMLİ", "BURSA"},
                                  {"NECMETTİN ERBAKAN ÜNALDI KAYAOĞLU TOPRAK", "KONYA"}};

// The columns that make a bout's outcome and its place in the bracket.
const QStringList kOutcome = {"Ad1",      "Ad2",    "Sira1", "Sira2",   "Tur_Key1", "Tur_Key2", "Galip",
                              "Salon",    "Karar",  "Puan1", "Puan2",   "Derece1",  "Derece2"};

enum class Command { Reset, Even, OtherSide, PopupOtherSide, PopupRemove };

class DecidedNextBoutTest : public ReachTest {
protected:
    explicit DecidedNextBoutTest(StationKind kind) : ReachTest(kind) {}

    void TearDown() override
    {
        main.close();
        ReachTest::TearDown();
    }

    // The class, its approved weigh-in list with a person record behind
    // every athlete (7-digit register numbers), and the competition.
    void enterClassAndList()
    {
        for (const Entrant& e : kEntrants)
            ASSERT_EQ(e.name.size(), 40) << e.name.toStdString();
        Transaction tx(db);
        db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", kClass}, {"Kilo", 60.0},
                              {"AltKilo", 57.01}, {"UstKilo", 60.0}, {"E_B", "E"}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", kActivity}, {"Adi", "TÜRKİYE KİCK BOKS ŞAMPİYONASI"},
                                {"Yer", "ANKARA"}, {"Tarih1", kCompetitionDay}, {"Tarih2", kCompetitionDay}});
        for (const Entrant& e : kEntrants) {
            const int key = Counters::next(db, "sayi1");
            const int person = 2000000 + key;
            db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", e.name}});
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", kClass}, {"Onay", 1}, {"Ad", e.name},
                                  {"Sira", 1000000 + Counters::next(db, "sayi3")}, {"Musteri_Key", person},
                                  {"Bolge", e.region}, {"Klup", e.region + " SPOR KULÜBÜ"},
                                  {"Takim", e.region + " SPOR KULÜBÜ"}, {"Cinsiyet", kMen},
                                  {"TartilanKilo", 59.4}, {"Puan", 1}, {"Tarih", kCompetitionDay}});
        }
        tx.commit();
    }

    // The office's draw: "Kura Çek" on the match screen, one round a bout.
    void drawOnTheMatchScreen()
    {
        onMatchScreen([&] {
            ASSERT_NO_FATAL_FAILURE(ReachTest::drawOnTheMatchScreen(kClass));
        });
        ASSERT_EQ(boutCount(), 8) << "four quarter-finals, two semi-finals, the third-place row and the final";
    }

    // A ring scoring on a database of its own, drive M: mapped to the main
    // computer's folder: both databases hold the bracket the office drew
    // (the draw the match screen's "Kura Çek" runs).
    void makeRingOnItsOwnDatabase()
    {
        ASSERT_TRUE(mainDir.isValid());
        DriveMap::mapDrive('M', mainDir.path(), true);
        RegistryValues::setDbq("C:\\CO\\QVX_PROG\\Fdr.mdb");
        KuraDraw draw(db, *KuraList, random);
        ASSERT_TRUE(draw.KuraCek(kClass, kMen));
        ASSERT_EQ(boutCount(), 8);
        const QString file = DriveMap::toHost(kMainOnM);
        QDir().mkpath(QFileInfo(file).path());
        main.open(file, false);
        brivexSchema().create(main);
        for (const Record& r : db.select("select * from C_KURA order by Kura_Key"))
            main.insert("C_KURA", r.toMap());
        ui().clear();
    }

    int boutCount() const
    {
        return db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", kClass}}).toInt();
    }
    int boutKey(const QString& round, int number) const
    {
        return db
            .scalar("select Kura_Key from C_KURA where Brans = :b and Tur = :t and Sira = :s",
                    {{"b", kClass}, {"t", round}, {"s", QString::number(number)}})
            .toInt();
    }
    static Record bout(Database& on, int key)
    {
        return on.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}).value_or(Record());
    }
    static QStringList outcome(Database& on, int key)
    {
        const Record r = bout(on, key);
        QStringList values;
        for (const QString& c : kOutcome)
            values << c + "=" + r.str(c);
        return values;
    }

    // The bout's row in the list of the class shown.
    static int row(int key)
    {
        const int r = rowOf(KuraList->DBGrid1, key);
        EXPECT_GE(r, 0) << "bout " << key << " is not listed";
        return r;
    }

    // The bout opened on the scoreboard by a double click, fought and
    // decided for blue on points.
    static void decideForBlueOnTheBoard(int key)
    {
        acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row(key), "Ad1"));
        ASSERT_NO_FATAL_FAILURE(decideForBlue());
    }

    // A decided bout opened on the scoreboard again, ended with "X" and the
    // winner list's item chosen (1 red, 2 "EVEN"), "OK"; then the scoreboard
    // is closed.
    static void renewDecision(int key, int item)
    {
        acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row(key), "Ad1"));
        ASSERT_NO_FATAL_FAILURE(scoreboardOnItsDisplay());
        scoreboardKey(Qt::Key_X);
        ASSERT_TRUE(Reach::choose(Skor->ComboBox1, Skor->ComboBox1->itemText(item)));
        ASSERT_TRUE(Reach::choose(Skor->ComboBox2, "Points"));
        ASSERT_TRUE(Reach::press(Skor->BitBtn1));
        scoreboardKey(Qt::Key_Escape);
        ASSERT_FALSE(Skor->isVisible());
    }

    // "Sıfırla" of the bout popup; when it asks, answered "Evet".
    void resetOnTheList(int key, bool asks)
    {
        if (asks)
            answerNext(true);
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row(key), "Hakem", "Sıfırla"));
    }

    // One of the commands that take back or change the winner of `key`.
    // The winner popup opens away from the scoring configuration only, as
    // the match screen's own tests open it.
    void run(Command c, int key, bool asks)
    {
        const Record b = bout(db, key);
        switch (c) {
        case Command::Reset:
            ASSERT_NO_FATAL_FAILURE(resetOnTheList(key, asks));
            break;
        case Command::Even:
            ASSERT_NO_FATAL_FAILURE(renewDecision(key, 2));
            break;
        case Command::OtherSide:
            ASSERT_NO_FATAL_FAILURE(renewDecision(key, 1));
            break;
        case Command::PopupOtherSide:
        case Command::PopupRemove: {
            KuraList->FScoringStation = 0;
            const QString item = c == Command::PopupRemove ? QStringLiteral("Galibi Sil") : b.str("Ad2");
            const bool chosen = Reach::gridPopup(KuraList->DBGrid1, row(key), "Salon", item);
            KuraList->FScoringStation = 1;
            ASSERT_TRUE(chosen);
            break;
        }
        }
    }

    // Every winner of a bout sits in it, and every side filled by
    // advancement holds the winner of the bout it names.
    QStringList contradictions(Database& on)
    {
        QStringList found;
        for (const Record& b : on.select("select * from C_KURA where Brans = :b order by Kura_Key", {{"b", kClass}})) {
            // The third-place row nobody fights holds "-" on both sides.
            if (b.str("Tur").startsWith(Rounds::ThirdPlacePrefix))
                continue;
            const QString label = b.str("Tur") + " " + b.str("Sira");
            const QString winner = b.str("Galip").trimmed();
            if (!winner.isEmpty() && winner != b.str("Sira1") && winner != b.str("Sira2"))
                found << label + " is won by " + winner + " who is not in it";
            for (int side = 1; side <= 2; ++side) {
                const QString n = QString::number(side);
                if (b.isNull("Tur_Key" + n))
                    continue;
                if (bout(on, b.toInt("Tur_Key" + n)).str("Galip").trimmed() != b.str("Sira" + n))
                    found << label + " side " + n + " holds " + b.str("Sira" + n) + " whom its bout did not send";
            }
        }
        return found;
    }

    QTemporaryDir mainDir;
    Database main;
};

// --- The commands, refused and then working --------------------------------------

struct Case {
    const char* name;
    StationKind station;
    Command command;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class WinnerWithADecidedNextBout : public DecidedNextBoutTest, public ::testing::WithParamInterface<Case> {
protected:
    WinnerWithADecidedNextBout() : DecidedNextBoutTest(GetParam().station) {}
    bool onRing() const { return GetParam().station == StationKind::Scoring; }
};

TEST_P(WinnerWithADecidedNextBout, StaysUntilTheNextBoutIsReset)
{
    const Command command = GetParam().command;
    ASSERT_NO_FATAL_FAILURE(enterClassAndList());
    if (onRing()) {
        ASSERT_NO_FATAL_FAILURE(makeRingOnItsOwnDatabase());
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    } else {
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
        ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen());
    }
    const int quarter1 = boutKey(Rounds::QuarterFinal, 1);
    const int quarter2 = boutKey(Rounds::QuarterFinal, 2);
    const int semi = boutKey(Rounds::SemiFinal, 1);
    const int final = boutKey(Rounds::Final, 1);
    ASSERT_TRUE(quarter1 && quarter2 && semi && final);

    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        // The first quarter-final's blue athlete wins it and then his
        // semi-final.
        ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(quarter1));
        ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(quarter2));
        ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(semi));
        const Record q = bout(db, quarter1);
        const QString winner = q.str("Ad1");
        ASSERT_EQ(bout(db, semi).str("Ad1"), winner);
        ASSERT_EQ(bout(db, semi).str("Salon"), winner);
        ASSERT_EQ(bout(db, final).str("Ad1"), winner);
        if (onRing()) {
            ASSERT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
            ASSERT_NO_FATAL_FAILURE(expectSameBouts(db, main));
        }
        const QStringList quarterBefore = outcome(db, quarter1);
        const QStringList semiBefore = outcome(db, semi);
        const QStringList finalBefore = outcome(db, final);
        const Records mainBefore = onRing() ? main.select("select * from C_KURA order by Kura_Key") : Records();

        // Refused: the message names the semi-final, and nothing is stored.
        ui().clear();
        questions.clear();
        ASSERT_NO_FATAL_FAILURE(run(command, quarter1, false));
        EXPECT_EQ(ui().texts(), QStringList{kSemiDecided});
        EXPECT_TRUE(questions.isEmpty()) << "refused before anything is asked";
        EXPECT_EQ(outcome(db, quarter1), quarterBefore);
        EXPECT_EQ(outcome(db, semi), semiBefore);
        EXPECT_EQ(outcome(db, final), finalBefore);
        EXPECT_EQ(contradictions(db), QStringList());
        EXPECT_EQ(KuraList->DBGrid1->record(row(quarter1)).str("Salon"), winner) << "the list shows it as stored";
        if (onRing()) {
            EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty()) << "nothing waits for the main database";
            EXPECT_EQ(rowTexts(main.select("select * from C_KURA order by Kura_Key")), rowTexts(mainBefore));
        }

        // The semi-final reset first: its winner leaves the final.
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(resetOnTheList(semi, true));
        EXPECT_EQ(ui().texts(), QStringList());
        EXPECT_EQ(bout(db, semi).str("Galip"), "");
        EXPECT_EQ(bout(db, final).str("Ad1"), "YARI FİNAL 1.MAÇ");

        // Now the command works.
        ASSERT_NO_FATAL_FAILURE(run(command, quarter1, true));
        EXPECT_EQ(ui().texts(), QStringList());
        const Record quarter = bout(db, quarter1);
        const Record next = bout(db, semi);
        switch (command) {
        case Command::Reset:
        case Command::Even:
        case Command::PopupRemove:
            EXPECT_EQ(quarter.str("Galip"), "");
            EXPECT_EQ(quarter.str("Salon"), "");
            EXPECT_EQ(next.str("Ad1"), "ÇEYREK FİNAL 1.MAÇ");
            EXPECT_TRUE(next.isNull("Sira1"));
            EXPECT_TRUE(next.isNull("Tur_Key1"));
            break;
        case Command::OtherSide:
        case Command::PopupOtherSide:
            EXPECT_EQ(quarter.str("Galip"), q.str("Sira2"));
            EXPECT_EQ(quarter.str("Salon"), q.str("Ad2"));
            EXPECT_EQ(next.str("Ad1"), q.str("Ad2"));
            EXPECT_EQ(next.str("Sira1"), q.str("Sira2"));
            EXPECT_EQ(next.toInt("Tur_Key1"), quarter1);
            break;
        }
        if (command == Command::Even) {
            EXPECT_EQ(quarter.str("Karar"), "EVEN");
        } else if (command == Command::Reset) {
            EXPECT_EQ(quarter.str("Karar"), "");
        }
        EXPECT_EQ(next.str("Ad2"), bout(db, quarter2).str("Ad1")) << "the other side stays";
        EXPECT_EQ(contradictions(db), QStringList());
        if (onRing()) {
            EXPECT_TRUE(MainDatabaseCopy::pendingKeys(db).isEmpty());
            expectSameBouts(db, main);
            EXPECT_EQ(contradictions(main), QStringList());
        }
    });
}

// The winner popup is the office's (the scoring configuration never opens
// it), so the ring's table holds the scoreboard's commands and the reset.
INSTANTIATE_TEST_SUITE_P(
    Commands, WinnerWithADecidedNextBout,
    ::testing::Values(Case{"OfficeReset", StationKind::Office, Command::Reset},
                      Case{"OfficeEven", StationKind::Office, Command::Even},
                      Case{"OfficeOtherSide", StationKind::Office, Command::OtherSide},
                      Case{"OfficePopupOtherSide", StationKind::Office, Command::PopupOtherSide},
                      Case{"OfficePopupRemove", StationKind::Office, Command::PopupRemove},
                      Case{"RingReset", StationKind::Scoring, Command::Reset},
                      Case{"RingEven", StationKind::Scoring, Command::Even},
                      Case{"RingOtherSide", StationKind::Scoring, Command::OtherSide}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// --- The results posting after the refused commands ------------------------------

class PostingAfterRefusedCommands : public DecidedNextBoutTest {
protected:
    PostingAfterRefusedCommands() : DecidedNextBoutTest(StationKind::Office) {}
};

TEST_F(PostingAfterRefusedCommands, CreditsNoAthleteAPlaceForABoutHeIsNotIn)
{
    ASSERT_NO_FATAL_FAILURE(enterClassAndList());
    ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen());
    const int quarter1 = boutKey(Rounds::QuarterFinal, 1);
    const int final = boutKey(Rounds::Final, 1);

    // The whole bracket decided for blue; then every command that would
    // take the first quarter-final's winner back, refused.
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        for (int n = 1; n <= 4; ++n)
            ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(boutKey(Rounds::QuarterFinal, n)));
        for (int n = 1; n <= 2; ++n)
            ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(boutKey(Rounds::SemiFinal, n)));
        ASSERT_NO_FATAL_FAILURE(decideForBlueOnTheBoard(final));
        ui().clear();
        for (Command c : {Command::Reset, Command::Even, Command::OtherSide, Command::PopupOtherSide,
                          Command::PopupRemove})
            ASSERT_NO_FATAL_FAILURE(run(c, quarter1, false));
        EXPECT_EQ(ui().texts(), QStringList(5, kSemiDecided));
    });
    EXPECT_EQ(contradictions(db), QStringList());
    const Record champion = bout(db, final);
    EXPECT_EQ(champion.str("Ad1"), bout(db, quarter1).str("Ad1")) << "blue won every bout";

    // " TARTI " / "Turnuva Bilgilerinin Sporcu Sicillerine İşlenmesi".
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(MainWindowSteps::postResults(kActivity));
    EXPECT_EQ(ui().texts(), QStringList{TAktar1S::postedText(8, 0)});

    // The places credited: the final's two and the semi-finals' losers, each
    // to an athlete who came to that bout through the bracket.
    const std::map<int, int> expected{{champion.toInt("Sira1"), 1},
                                      {champion.toInt("Sira2"), 2},
                                      {bout(db, boutKey(Rounds::SemiFinal, 1)).toInt("Sira2"), 3},
                                      {bout(db, boutKey(Rounds::SemiFinal, 2)).toInt("Sira2"), 3}};
    EXPECT_EQ(MainWindowSteps::creditedPlaces(db, kActivity), expected);
    EXPECT_EQ(MainWindowSteps::placesWithoutTheirBout(
                  db, kActivity, final, {boutKey(Rounds::SemiFinal, 1), boutKey(Rounds::SemiFinal, 2)}),
              QStringList());
}

} // namespace DecidedNextBout

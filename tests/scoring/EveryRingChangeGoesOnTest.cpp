// Every change a ring computer on a database of its own makes to a bout
// reaches the main database: on the ring's waiting list from the moment it
// is stored, and copied there with the ring's next copy (at once for a
// decision). The office and the ring of DrawnDayFixture.h (the semi-finals
// ALİ (11) / HASAN (12) and OĞUZHAN (13) / KEMAL (14), the third-place row
// and the final), each at its own windows.
//
// - The final against the bye of a semi-final the office deleted is decided
//   at the ring by "WO" typed into its "Karar" cell (the scoreboard opens no
//   bout against a bye): it reaches the main database as a decision on the
//   scoreboard does, at once, or, while the main computer is away, waits on
//   the list and goes with "Bağlantı".
// - Every command of the ring's match screen that writes its bouts leaves
//   each bout it changed on the waiting list or, copied, in the main
//   database as the ring holds it.
#include "DrawnDayFixture.h"

#include "app/kit/DbGrid.h"
#include "competition/KuraKayit.h"
#include "competition/BracketRules.h"
#include "scoring/SkorbGiris.h"

namespace {
namespace EveryRingChangeGoesOnLocal {

using namespace DrawnDay;

const QString kBye = QStringLiteral("Tur Atlar");
const QString kUnreachable = QStringLiteral("Ana Sistem Veritabanına Ulaşılamadı. Müsabaka Sonucu Bekletiliyor, Ana "
                                            "Sisteme Bağlantı Sağlandığında Aktarılacaktır ...!");

class EveryRingChange : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name : {kAli, kHasan, kOguzhan, kKemal, kTarik, kUmut})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }

    // The ring receives the main computer's bouts again, as they stand.
    void ringReceivesMainsBouts()
    {
        const Records now = bouts(db);
        const int counter = Counters::current(db, "sayi2");
        onTheRingsFile([&](Database& own) {
            Transaction tx(own);
            own.exec("delete * from C_KURA");
            for (const Record& r : now)
                own.insert("C_KURA", r.toMap());
            Counters::set(own, "sayi2", counter);
            tx.commit();
        });
    }

    // A value typed into a cell of the bout list and stored, as when the
    // operator leaves the row.
    static void typeIntoCell(int key, const QString& field, const QString& text)
    {
        TDBGrid* grid = KuraList->DBGrid1;
        ASSERT_TRUE(Reach::clickCell(grid, MainWindowSteps::rowOf(grid, key), field));
        // The first key opens the cell's editor, the rest go into it.
        typeInto(grid, text.left(1));
        QWidget* editor = grid->cellEditor();
        ASSERT_NE(editor, nullptr) << field.toStdString() << " takes no typing";
        typeInto(editor, text.mid(1));
        ASSERT_TRUE(grid->postTyped());
    }

    // "Bağlantı" at the ring's match screen (shown again for the class, as
    // the list's choice checks the link); what its operator read.
    static QStringList baglantiForTheClass()
    {
        if (!Reach::choose(KuraList->DBLookupComboBox1, kBranch))
            return {"no class"};
        return baglanti();
    }
};

// --- The final against a bye, decided by a typed "WO" ----------------------------

enum class Main { There, Away };

class AWalkOverTypedAtTheRing : public EveryRingChange, public ::testing::WithParamInterface<Main> {};

// The office deletes the undecided first semi-final ("Sil"): the final's
// side that waited for it gets the bye. The ring receives the main
// computer's file and decides the second semi-final for OĞUZHAN on its
// scoreboard (copied). The final, against the bye, is decided by "WO" typed
// into its "Karar" cell: the main database holds OĞUZHAN as its winner, at
// once, or once the main computer is back and "Bağlantı" is pressed.
TEST_P(AWalkOverTypedAtTheRing, ReachesTheMainDatabaseAsTheScoreboardsDecisionDoes)
{
    const Main main = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
    });
    ASSERT_EQ(athletesOf(row(db, kFinal)), kBye + " / " + kSemiFinal2Label);
    ringReceivesMainsBouts();

    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 0, "KO"));
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        ASSERT_EQ(athletesOf(row(db, kFinal)), kBye + " / " + kOguzhan) << "the semi-final was copied";

        if (main == Main::Away)
            mainAway();
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(typeIntoCell(kFinal, "Karar", "WO"));
        if (main == Main::There) {
            EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        } else {
            EXPECT_EQ(ui().texts(), QStringList{kUnreachable});
            openRing();
            EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{QString::number(kFinal)});
            EXPECT_EQ(row(db, kFinal).str("Galip"), "") << "the main computer is away";
            mainBack();
            EXPECT_EQ(baglantiForTheClass(), QStringList{sentText(1)});
        }
        // Nothing waits, nothing more is said.
        EXPECT_EQ(baglantiForTheClass(), QStringList());
    });
    openRing();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList());
    const Record final = row(db, kFinal);
    EXPECT_EQ(final.str("Galip"), "13");
    EXPECT_EQ(final.str("Salon"), kOguzhan);
    EXPECT_EQ(final.str("Karar"), "WO");
    EXPECT_EQ(row(ring, kFinal).str("Galip"), "13");
    ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
}

INSTANTIATE_TEST_SUITE_P(Main, AWalkOverTypedAtTheRing, ::testing::Values(Main::There, Main::Away),
                         [](const auto& info) { return info.param == Main::There ? "MainThere" : "MainAway"; });

// --- Every command that writes the ring's bouts ------------------------------------

// The commands of the ring's match screen, each on the first semi-final
// (the class listed first).
enum class Step {
    None,
    ScoreboardDecision,   // opened by a double click, won by ALİ by KO
    Reset,                // the bout popup's "Sıfırla", answered "Evet"
    TypedPoints,          // "7" typed into blue's "Puan"
    TypedClock,           // "00:01:30" typed into "Kalan Süre"
    TypedDecision,        // "EVEN" typed into "Karar"
    WinnerChosen,         // the winner popup: ALİ
    WinnerTakenAway,      // the winner popup: "Galibi Sil"
    Deleted,              // "Sil", answered "Evet": the final's side gets the bye
    Exchanged,            // ALİ exchanged with KEMAL ("Seç", "Değiştir")
    EnteredByHand,        // "Sporcu Kayıt": TARIK against UMUT
    Corrected,            // "Düzelt": three rounds, the athletes' regions
    MarkedAbsent          // "Müs. KATILMADI" on HASAN
};

struct RingCommand {
    const char* name;
    Step before;    // what the command needs done first
    Step command;
};

void PrintTo(const RingCommand& c, std::ostream* os)
{
    *os << c.name;
}

class EveryRingCommand : public EveryRingChange, public ::testing::WithParamInterface<RingCommand> {
protected:
    static void onTheFirstSemiFinal(const QString& field, const QString& item)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ASSERT_TRUE(
            Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1), field, item));
    }
    // The winner popup, opened as at a station that is no scoring station.
    static void winnerPopup(const QString& item)
    {
        KuraList->FScoringStation = 0;
        onTheFirstSemiFinal("Salon", item);
        KuraList->FScoringStation = 1;
    }
    // The scoreboard's settings, which open after a bout is saved, left.
    static void settingsLeft()
    {
        modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
    }
    static void yes()
    {
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
    }

    void take(Step step)
    {
        switch (step) {
        case Step::None:
            return;
        case Step::ScoreboardDecision:
            ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
            return;
        case Step::Reset:
            yes();
            ASSERT_NO_FATAL_FAILURE(onTheFirstSemiFinal("Hakem", "Sıfırla"));
            return;
        case Step::TypedPoints:
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
            ASSERT_NO_FATAL_FAILURE(typeIntoCell(kSemiFinal1, "Puan1", "7"));
            return;
        case Step::TypedClock:
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
            ASSERT_NO_FATAL_FAILURE(typeIntoCell(kSemiFinal1, "n_time", "00:01:30"));
            return;
        case Step::TypedDecision:
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
            ASSERT_NO_FATAL_FAILURE(typeIntoCell(kSemiFinal1, "Karar", "EVEN"));
            return;
        case Step::WinnerChosen:
            ASSERT_NO_FATAL_FAILURE(winnerPopup(kAli));
            return;
        case Step::WinnerTakenAway:
            ASSERT_NO_FATAL_FAILURE(winnerPopup("Galibi Sil"));
            return;
        case Step::Deleted:
            yes();
            ASSERT_NO_FATAL_FAILURE(onTheFirstSemiFinal("Hakem", "Sil"));
            return;
        case Step::Exchanged:
            ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
            ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal2, "Ad2"));
            return;
        case Step::EnteredByHand:
            MainWindowSteps::expectBoutEntry("57", kTarik, kUmut);
            settingsLeft();
            ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
            return;
        case Step::Corrected:
            modals().expect("TKura_Kayit", [](QDialog*) {
                TKura_Kayit* d = Kura_Kayit;
                ASSERT_TRUE(Reach::usable(d->MaskEdit1));
                QTest::mouseDClick(d->MaskEdit1, Qt::LeftButton, Qt::NoModifier, {4, d->MaskEdit1->height() / 2});
                ASSERT_TRUE(Reach::type(d->MaskEdit1, "3"));
                // The draw's athletes came without regions: each picked.
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, "ANKARA"));
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox2, "İZMİR"));
                ASSERT_TRUE(Reach::press(d->BitBtn1));
            });
            settingsLeft();
            ASSERT_NO_FATAL_FAILURE(onTheFirstSemiFinal("Hakem", "Düzelt"));
            return;
        case Step::MarkedAbsent:
            ASSERT_NO_FATAL_FAILURE(onTheFirstSemiFinal("Ad2", "Müs. KATILMADI"));
            return;
        }
    }

    // The bouts the ring holds otherwise than `before` (added ones too)
    // that neither wait on its list nor are held by the main database with
    // what changed, each with the columns; and how many changed.
    QStringList leftOnTheRing(const Records& before, int* changed)
    {
        QHash<int, Record> was;
        for (const Record& r : before)
            was.insert(r.toInt("Kura_Key"), r);
        const QStringList waiting = MainDatabaseCopy::pendingKeys(ring);
        QStringList left;
        *changed = 0;
        for (const Record& now : bouts(ring)) {
            const int key = now.toInt("Kura_Key");
            QStringList columns;
            for (const QString& f : now.fieldNames())
                if (!was.contains(key) || was.value(key).value(f) != now.value(f))
                    columns << f;
            if (columns.isEmpty())
                continue;
            ++*changed;
            if (waiting.contains(QString::number(key)))
                continue;
            const auto there = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
            QStringList differ;
            for (const QString& f : columns)
                if (!there || there->value(f) != now.value(f))
                    differ << f;
            if (!differ.isEmpty())
                left << QString::number(key) + ": " + differ.join(",");
        }
        return left;
    }
};

// Each command at the ring's windows, the main computer there: every bout
// it changed waits on the ring's list, or the main database holds what
// changed as the ring does.
TEST_P(EveryRingCommand, LeavesEachChangeWaitingOrInTheMainDatabase)
{
    const RingCommand& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(take(c.before));
        openRing();
        const Records before = bouts(ring);
        ASSERT_NO_FATAL_FAILURE(take(c.command));
        EXPECT_FALSE(Skor->isVisible());
        int changed = 0;
        EXPECT_EQ(leftOnTheRing(before, &changed), QStringList());
        EXPECT_GT(changed, 0) << "the command changed no bout; read: " << ui().texts().join(" | ").toStdString();
    });
    EXPECT_TRUE(BracketRules::faults(BracketRules::classBouts(db, kBranch, kMen)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryRingCommand,
    ::testing::Values(RingCommand{"ScoreboardDecision", Step::None, Step::ScoreboardDecision},
                      RingCommand{"ScoreboardReset", Step::ScoreboardDecision, Step::Reset},
                      RingCommand{"TypedPoints", Step::None, Step::TypedPoints},
                      RingCommand{"TypedClock", Step::None, Step::TypedClock},
                      RingCommand{"TypedDecision", Step::None, Step::TypedDecision},
                      RingCommand{"WinnerPopup", Step::None, Step::WinnerChosen},
                      RingCommand{"WinnerTakenAway", Step::WinnerChosen, Step::WinnerTakenAway},
                      RingCommand{"Sil", Step::None, Step::Deleted},
                      RingCommand{"Degistir", Step::None, Step::Exchanged},
                      RingCommand{"SporcuKayit", Step::None, Step::EnteredByHand},
                      RingCommand{"Duzelt", Step::None, Step::Corrected},
                      RingCommand{"Katilmadi", Step::None, Step::MarkedAbsent}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace EveryRingChangeGoesOnLocal
} // namespace

// Every command that writes a class's bouts leaves its bracket whole, at
// the office on the main database and at a ring computer on its own
// database with the main one as drive M: (RingStationsFixture.h). One class
// of four is drawn at the office (KuraDraw with a seeded source) and given
// to the ring with its database: the semi-finals ALİ (11) against HASAN (12)
// and OĞUZHAN (13) against KEMAL (14), the third-place row and the final.
//
// - What a ring deletes, exchanges or resets reaches the main database only
//   where the main database's bracket stays whole: a final there never
//   loses the winner of a semi-final it holds as decided, never waits for
//   nothing, and never puts one athlete against himself.
// - A bout decided "EVEN" is not exchanged, a bout whose winner's next bout
//   is decided is not deleted, a drawn bout is not moved into another class.
// - The gathering of results from a station copy takes a bout only into the
//   same bout, over nothing this station decided, and only where the
//   brackets stay whole; the bouts it leaves out for them are named.
// - "Ana Sistemdeki Sonucu Al" asks again when the main database changed
//   while its question was open.
// - Each writer reads what it changes again inside its write: another
//   station's change made while the operator was answering a question, a
//   dialog, or between typing and storing stops the write with its text,
//   and no row changes.
#include "DrawnDayFixture.h"

#include "app/dialogs/SifreCheck.h"
#include "app/kit/DbGrid.h"
#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"
#include "scoring/Advancement.h"
#include "scoring/DrawUpkeep.h"

#include <QFile>
#include <QMenu>

// The fixture's stations live in an unnamed namespace; this file's names in
// one of their own within it.
namespace {
namespace EveryWriterKeepsTheBracketLocal {

using namespace DrawnDay;

// A user of the stations without the administrator's rights.
const QString kClerk = QStringLiteral("MASA");
const QString kClerkPassword = QStringLiteral("77");

// --- What the operators read ----------------------------------------------------

QString refusedText(const QString& label)
{
    return boutName(label) +
           " Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu Değişiklik Kura Çizelgesini Bozacağından "
           "Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip Tekrar Deneyiniz ...!";
}
QString nextBoutDecidedText(const QString& label)
{
    return label + " maçı sonuçlanmış: önce o maçı sıfırlayınız ...!";
}
QString movedOutOfBracketText(const QString& label)
{
    return boutName(label) +
           " Müsabakası Kura Çizelgesine Bağlı Olduğundan Başka Bir Kategoriye Alınamaz. Kategori Değişecekse "
           "Kura Listesini Silip Yeniden Kura Çekiniz ...!";
}
const QString kAlignChanged = QStringLiteral(
    "Soru Ekrandayken Ana Sistemdeki Sonuçlar Değişmiş. Alınacak Müsabakalar Yeniden Sorulacaktır ...!");
const QString kDecidedBoutNotYours = QStringLiteral("Karara bağlanmış müsabakayı silme yetkiniz bulunmamaktadır...!");
const QString kNoAthletesYet = QStringLiteral("Yarışacak Sporcular Belli Olmadığından Skorboard Açılamıyor ...!");
const QString kAgainstTheBye = QStringLiteral(
    "Rakibi 'Tur Atlar' Olan Müsabaka Skorboard'da Açılmaz. Bu Müsabaka, Müsabaka Listesinde 'Karar' Hücresine "
    "'WO' Gibi Bir Karar Yazılarak Sonuçlandırılır ...!");
// What a side that waited for a deleted bout holds.
const QString kBye = QStringLiteral("Tur Atlar");
QString drawnText()
{
    return kBranch + " BRANŞINDA KURA ÇEKİMİ YAPILMIŞTIR. YENİDEN KURA ÇEKİMİ YAPMAK İÇİN ÖNCEKİ KURALARI SİLMENİZ "
                     "GEREKMEKTEDİR ...!";
}
QString deleteQuestion(const QString& blue, const QString& red)
{
    return blue + " / " + red + "\nMüsabakası Silinecektir. Eminmisiniz ...?";
}

// Runs `change` once, at the first question whose text starts with
// `startsWith`, before the question is answered as the test queued it.
class AtTheQuestion {
public:
    AtTheQuestion(const QString& startsWith, std::function<void()> change)
        : m_previous(Messages::hook())
    {
        Messages::setHook([this, startsWith, change](const UiRequest& r) {
            if (r.kind == UiRequest::Question && !m_done && r.text.startsWith(startsWith)) {
                m_done = true;
                change();
            }
            return m_previous(r);
        });
    }
    ~AtTheQuestion() { Messages::setHook(m_previous); }
    bool done() const { return m_done; }

private:
    UiHook m_previous;
    bool m_done = false;
};

class EveryWriterKeepsTheBracket : public DrawnDayTest {
protected:
    void SetUp() override
    {
        DrawnDayTest::SetUp();
        if (HasFatalFailure())
            return;
        // A clerk at both computers.
        db.insert("C_SIFRE", {{"Key_No", 7}, {"Tip", "User"}, {"Ad", kClerk}, {"Sifre", kClerkPassword}, {"R/F", "YOK"}});
        onTheRingsFile([](Database& own) {
            own.insert("C_SIFRE",
                       {{"Key_No", 7}, {"Tip", "User"}, {"Ad", kClerk}, {"Sifre", kClerkPassword}, {"R/F", "YOK"}});
        });
    }

    void TearDown() override
    {
        if (m_seat.isOpen())
            m_seat.close();
        DrawnDayTest::TearDown();
    }

    // As runAs, with `user` signed in; the screens made anew.
    void signInAt(Computer station, const QString& user, const QString& password)
    {
        if (Skor && Skor->isVisible())
            Skor->closeUnasked();
        live.reset();
        Reach::putAway(Main);
        Screens::destroyAll();
        station == Computer::Office ? beMain() : beRing();
        Screens::createAll();
        if (station == Computer::Office)
            StationKinds::write(StationKind::Office);
        KuraList->live().setTimeSource(time);
        m_running = station;
        MainWindowSteps::signIn(user, password);
    }

    // The items a right click on a cell of the bout list offers.
    static QStringList popupItems(int key, const QString& field)
    {
        TDBGrid* grid = KuraList->DBGrid1;
        const int at = MainWindowSteps::rowOf(grid, key);
        const int column = grid->columnOf(field);
        if (at < 0 || column < 0)
            return {"no cell " + QString::number(key) + "/" + field};
        const QPoint p = grid->visualRect(grid->model()->index(at, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, p);
        QContextMenuEvent request(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
        QApplication::sendEvent(grid->viewport(), &request);
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!open)
            return {};
        const QStringList items = Reach::visibleItems(open);
        open->hide();
        return items;
    }

    // Another office computer on the main database (a connection of its
    // own): its winner popup.
    Database& seat()
    {
        if (!m_seat.isOpen())
            m_seat.open(db.hostPath());
        return m_seat;
    }
    void seatChoosesWinner(int key, int side)
    {
        MatchState s;
        s.FRestrictedUser = 0;
        EXPECT_TRUE(Advancement(seat(), s).chooseWinner(key, side)) << "the other computer's choice of " << key;
    }

    Database m_seat;
};

// --- A ring's deletion, exchange and reset in the main database ------------------------

// The ring's clerk deletes the undecided first semi-final; then the ring
// decides the second. The main database, where the first is still to be
// fought, keeps its final waiting for it: the final's side, a bye on the
// ring, waits on the ring's list, and the ring's operator is told; the
// second semi-final and its side of the final go.
TEST_F(EveryWriterKeepsTheBracket, ARingsClerkDeletesASemiFinalAndTheMainFinalStillWaitsForIt)
{
    const QStringList mainBefore = rowTexts(bouts(db));
    ASSERT_NO_FATAL_FAILURE(signInAt(Computer::Ring, kClerk, kClerkPassword));
    ASSERT_EQ(KuraList->FRestrictedUser, 1);
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(questions, QStringList{deleteQuestion(kAli, kHasan)});
        EXPECT_EQ(ui().texts(), QStringList{kDeleted});
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{sideEmptiedText(kSemiFinal1Label, kFinalLabel)});
    });
    openRing();
    EXPECT_FALSE(ring.first("select * from C_KURA where Kura_Key = :k", {{"k", kSemiFinal1}}).has_value());
    EXPECT_EQ(athletesOf(row(ring, kFinal)), kBye + " / " + kOguzhan);
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "13");
    EXPECT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kOguzhan);
    EXPECT_TRUE(row(db, kSemiFinal1).str("Galip").isEmpty());
    EXPECT_EQ(rowTexts(bouts(db)).first(), mainBefore.first());

    // The office decides the first semi-final: its winner takes the final.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "Points"));
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
    EXPECT_EQ(row(db, kFinal).toInt("Sira1"), 12);
    EXPECT_EQ(row(db, kFinal).toInt("Tur_Key1"), kSemiFinal1);
    EXPECT_EQ(faultsOf(db), QStringList());
}

// Both semi-finals decided on the ring and copied; the administrator at the
// ring deletes the first and resets the second. The main database's final
// keeps the winner of every semi-final it holds as decided: the reset goes,
// the deletion's emptied side waits.
TEST_F(EveryWriterKeepsTheBracket, TheMainFinalKeepsTheWinnerOfEverySemiFinalTheMainDatabaseHoldsDecided)
{
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 0, "KO"));
    ASSERT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    ASSERT_EQ(athletesOf(row(db, kFinal)), kAli + " / " + kOguzhan);
    const QStringList mainBefore = rowTexts(bouts(db));

    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    QStringList read;
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        read << ui().texts();
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal2, "Sıfırla"));
        read << ui().texts();
    });
    EXPECT_EQ(read, (QStringList{kDeleted, sideEmptiedText(kSemiFinal1Label, kFinalLabel)}));
    openRing();
    EXPECT_EQ(athletesOf(row(ring, kFinal)), kBye + " / " + kSemiFinal2Label);
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{"4"});
    EXPECT_EQ(rowTexts(bouts(db)).first(), mainBefore.first());
    EXPECT_TRUE(row(db, kSemiFinal2).str("Galip").isEmpty());
    EXPECT_EQ(athletesOf(row(db, kFinal)), kAli + " / " + kSemiFinal2Label);
    for (const Record& b : bouts(db)) {
        for (const char* side : {"1", "2"}) {
            const QString n(side);
            if (b.isNull("Tur_Key" + n))
                continue;
            EXPECT_EQ(row(db, b.toInt("Tur_Key" + n)).str("Galip"), b.str("Sira" + n))
                << "bout " << b.toInt("Kura_Key") << " side " << side;
        }
    }
    for (int semi : {kSemiFinal1, kSemiFinal2}) {
        const Record s = row(db, semi);
        if (!s.str("Galip").isEmpty()) {
            EXPECT_EQ(row(db, kFinal).str(semi == kSemiFinal1 ? "Sira1" : "Sira2"), s.str("Galip")) << semi;
        }
    }
    EXPECT_EQ(faultsOf(db), QStringList());
}

// "Sil" of the first semi-final while the final is decided, at the office
// on the main database and at the ring on its own: the winner of the
// semi-final fought the final, so nothing is deleted, and the operator is
// told before he is asked (as "Sıfırla" tells him), not after his "Evet".
struct DecidedFinalCase {
    const char* name;
    bool atTheRing;
};

void PrintTo(const DecidedFinalCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeletionUnderADecidedFinal : public EveryWriterKeepsTheBracket,
                                   public ::testing::WithParamInterface<DecidedFinalCase> {};

TEST_P(DeletionUnderADecidedFinal, IsRefusedBeforeItsQuestionAndNothingIsDeleted)
{
    if (GetParam().atTheRing) {
        // Decided at the ring, copied into the main database.
        startRingScoring();
        ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
        ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 1, "Points"));
        ASSERT_NO_FATAL_FAILURE(ringDecides(kFinal, 0, "KO"));
        ASSERT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
        ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    } else {
        ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
        ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 1, "Points"));
        ASSERT_NO_FATAL_FAILURE(officeDecides(kFinal, 0, "KO"));
    }
    Database& here = GetParam().atTheRing ? (openRing(), ring) : db;
    ASSERT_EQ(row(here, kFinal).str("Galip"), "11");
    const QStringList before = rowTexts(bouts(here));
    const QStringList mainBefore = rowTexts(bouts(db));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        const QStringList seen = modals().seen();
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(modals().seen(), seen) << "no question";
        EXPECT_EQ(ui().texts(), QStringList{nextBoutDecidedText(kFinalLabel)});
        EXPECT_EQ(ui().requests.value(0).kind, UiRequest::Error);
        EXPECT_GE(MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1), 0) << "the bout is listed still";
    });
    EXPECT_EQ(rowTexts(bouts(here)), before);
    EXPECT_EQ(rowTexts(bouts(db)), mainBefore);
    if (GetParam().atTheRing) {
        EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{}) << "nothing waits for the main database";
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, DeletionUnderADecidedFinal,
                         ::testing::Values(DecidedFinalCase{"AtTheOffice", false}, DecidedFinalCase{"AtTheRing", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ring exchanges ALİ of the first semi-final with OĞUZHAN of the second
// and decides the first for OĞUZHAN: the main database gets both bouts of
// the exchange or neither, and never OĞUZHAN in both semi-finals.
TEST_F(EveryWriterKeepsTheBracket, ARingsExchangeReachesTheMainDatabaseWholeOrNotAtAll)
{
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal2, "Ad1"));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal1, 0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{}) << ui().texts().join(" | ");
    });
    openRing();
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal1)), kOguzhan + " / " + kHasan);
    ASSERT_EQ(athletesOf(row(ring, kSemiFinal2)), kAli + " / " + kKemal);
    ASSERT_EQ(row(ring, kSemiFinal1).str("Galip"), "13");
    // The decision took the exchange along: both bouts in one copy.
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), QStringList{});
    EXPECT_EQ(athletesOf(row(db, kSemiFinal1)), kOguzhan + " / " + kHasan);
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "13");
    EXPECT_EQ(athletesOf(row(db, kSemiFinal2)), kAli + " / " + kKemal);
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kOguzhan);
    EXPECT_EQ(faultsOf(db), QStringList());

    // The office decides the second semi-final for its blue athlete.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "Points"));
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), kOguzhan + " / " + kAli);
    EXPECT_EQ(final.str("Sira1") + "/" + final.str("Sira2"), "13/11");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// --- A bout decided "EVEN" keeps its athletes ---------------------------------------

struct EvenCase {
    const char* name;
    bool atTheRing;
};
void PrintTo(const EvenCase& c, std::ostream* os)
{
    *os << c.name;
}

class EvenBoutExchange : public EveryWriterKeepsTheBracket, public ::testing::WithParamInterface<EvenCase> {};

TEST_P(EvenBoutExchange, IsNotOfferedAndAPickMadeBeforeTheDecisionIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(runAs(GetParam().atTheRing ? Computer::Ring : Computer::Office));
    Database& here = GetParam().atTheRing ? (openRing(), ring) : db;
    Records before;
    MainWindowSteps::onMatchScreen([&] {
        // OĞUZHAN picked; the second semi-final decided "EVEN" after it.
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal2, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(decideOnTheList(kSemiFinal2, 2, "Points"));
        ASSERT_EQ(row(here, kSemiFinal2).str("Karar"), "EVEN");
        before = bouts(here);
        // Its sides offer no exchange.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        EXPECT_FALSE(popupItems(kSemiFinal2, "Ad1").contains("Seç"));
        EXPECT_FALSE(popupItems(kSemiFinal2, "Ad2").contains("Seç"));
        EXPECT_TRUE(popupItems(kSemiFinal1, "Ad1").contains("Değiştir"));
        // The pick made before is refused at "Değiştir".
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal1, "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{boutName(kSemiFinal2Label) + " Müsabakası Bu Arada Karara Bağlanmış: Karar "
                                            "EVEN. Sporcular Değiştirilmedi; Lütfen Sporcuyu Yeniden Seçiniz ...!"});
    });
    EXPECT_EQ(rowTexts(bouts(here)), rowTexts(before));
    EXPECT_EQ(athletesOf(row(here, kSemiFinal2)), kOguzhan + " / " + kKemal);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kKemal);
}

INSTANTIATE_TEST_SUITE_P(Stations, EvenBoutExchange,
                         ::testing::Values(EvenCase{"AtTheOffice", false}, EvenCase{"AtTheRing", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The gathering of results from a station copy ------------------------------------

// The copy holds the first semi-final won by ALİ, the second by OĞUZHAN and
// the final by ALİ; the main database holds the second won by KEMAL. The
// first semi-final is taken with ALİ seated in the final's waiting side; the
// final's result is not (its other side holds KEMAL here), and is named.
TEST_F(EveryWriterKeepsTheBracket, TheGatheringTakesOnlyWhatKeepsTheBracketWhole)
{
    ASSERT_NO_FATAL_FAILURE(
        ringDecidesAlone({{kSemiFinal1, 0, "KO"}, {kSemiFinal2, 0, "KO"}, {kFinal, 0, "KO"}}));
    const QString copy = ringCopy();
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 1, "Points"));
    ASSERT_EQ(row(db, kFinal).str("Ad2"), kKemal);

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(1, 2),
                   leftOutText({{kDecidedHere, {boutName(kSemiFinal2Label) + "\n    Bu Sistemde: Galip " + kKemal +
                                                " (Points)"}},
                                {kBreaksTheBracket, {boutName(kFinalLabel)}}}));
    const Record semi1 = row(db, kSemiFinal1);
    EXPECT_EQ(semi1.str("Galip"), "11");
    EXPECT_EQ(semi1.str("Karar"), "KO");
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "14");
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), kAli + " / " + kKemal);
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// The copy holds both semi-finals decided (ALİ, OĞUZHAN) and the final
// waiting for its bout; another office computer names KEMAL the second
// semi-final's winner while the gathering's question is open. The first
// semi-final and ALİ's side of the final are taken, nothing of the second.
TEST_F(EveryWriterKeepsTheBracket, TheGatheringReadsTheBoutsInsideItsWrite)
{
    ASSERT_NO_FATAL_FAILURE(ringDecidesAlone({{kSemiFinal1, 0, "KO"}, {kSemiFinal2, 0, "KO"}}));
    const QString copy = ringCopy();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy, [&] { seatChoosesWinner(kSemiFinal2, 2); }));
    expectGathered(gatheredText(1, 1),
                   leftOutText({{kDecidedHere, {boutName(kSemiFinal2Label) + "\n    Bu Sistemde: Galip " + kKemal}}}));
    const Record semi1 = row(db, kSemiFinal1);
    EXPECT_EQ(semi1.str("Galip"), "11");
    EXPECT_EQ(semi1.str("Karar"), "KO");
    EXPECT_EQ(row(db, kSemiFinal2).str("Galip"), "14");
    EXPECT_EQ(row(db, kSemiFinal2).str("Karar"), "");
    const Record final = row(db, kFinal);
    EXPECT_EQ(athletesOf(final), kAli + " / " + kKemal);
    EXPECT_EQ(final.str("Sira1") + "/" + final.str("Sira2"), "11/14");
    EXPECT_EQ(final.str("Galip"), "");
    EXPECT_EQ(faultsOf(db), QStringList());
}

// The office chose HASAN as the first semi-final's winner in the winner
// popup (no decision text); the copy holds it won by ALİ "KO".
TEST_F(EveryWriterKeepsTheBracket, TheGatheringOverwritesNoWinnerChosenHere)
{
    ASSERT_NO_FATAL_FAILURE(ringDecidesAlone({{kSemiFinal1, 0, "KO"}}));
    const QString copy = ringCopy();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        KuraList->FScoringStation = 0;
        const bool chosen = Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1),
                                             "Salon", kHasan);
        KuraList->FScoringStation = 1;
        ASSERT_TRUE(chosen);
    });
    ASSERT_EQ(row(db, kSemiFinal1).str("Galip"), "12");
    ASSERT_EQ(row(db, kSemiFinal1).str("Karar"), "");
    const QStringList before = rowTexts(bouts(db));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(0, 1),
                   leftOutText({{kDecidedHere, {boutName(kSemiFinal1Label) + "\n    Bu Sistemde: Galip " + kHasan}}}));
    EXPECT_EQ(rowTexts(bouts(db)), before);
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
}

// The ring decided the whole class alone; after "Önceki Müsabakaların
// Silinmesi" and a new draw at the office, its copy replaces nothing of the
// new bouts under the same keys, and one box says why for each: the
// semi-finals are held here with other athletes, the final's result would
// seat ALİ out of a semi-final undecided here.
TEST_F(EveryWriterKeepsTheBracket, AnOlderCopyReplacesNothingOfANewDraw)
{
    ASSERT_NO_FATAL_FAILURE(
        ringDecidesAlone({{kSemiFinal1, 0, "KO"}, {kSemiFinal2, 0, "Points"}, {kFinal, 0, "KO"}}));
    const QString copy = ringCopy();
    ASSERT_NO_FATAL_FAILURE(officeDrawsAgain());
    ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kKemal);
    ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kHasan);
    const QStringList before = rowTexts(bouts(db));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(0, 3),
                   leftOutText({{kOtherAthletesHere,
                                 {boutName(kSemiFinal1Label) + "\n    Bu Sistemde: " + kAli + " / " + kKemal,
                                  boutName(kSemiFinal2Label) + "\n    Bu Sistemde: " + kOguzhan + " / " + kHasan}},
                                {kBreaksTheBracket, {boutName(kFinalLabel)}}}));
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// KEMAL's weigh-in withdrawn, the office draws the class of three again:
// a preliminary bout and the final. The semi-finals of the ring's older
// copy are no bouts here; its final is held here with other athletes.
TEST_F(EveryWriterKeepsTheBracket, AnOlderCopyOfAClassDrawnAgainSmallerNamesTheBoutsNoLongerHere)
{
    ASSERT_NO_FATAL_FAILURE(
        ringDecidesAlone({{kSemiFinal1, 0, "KO"}, {kSemiFinal2, 0, "Points"}, {kFinal, 1, "KO"}}));
    const QString copy = ringCopy();
    ASSERT_NO_FATAL_FAILURE(officeDrawsAgain([this] { db.update("C_LISTE", {{"Onay", 0}}, "Sira = 14"); }));
    ASSERT_EQ(row(db, 1).str("Tur"), "ÖN ELEME");
    const Record final = row(db, 2);
    ASSERT_EQ(final.str("Tur"), kFinalLabel);
    ASSERT_EQ(athletesOf(final), kOguzhan + " / ÖN ELEME 1.MAÇ");
    const QStringList before = rowTexts(bouts(db));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(gatherFrom(copy));
    expectGathered(gatheredText(0, 3),
                   leftOutText({{kNotHere, {boutName(kSemiFinal1Label), boutName(kSemiFinal2Label)}},
                                {kOtherAthletesHere,
                                 {boutName(kFinalLabel) + "\n    Bu Sistemde: " + kOguzhan + " / ÖN ELEME 1.MAÇ"}}}));
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// --- A final against the bye of a deleted semi-final ----------------------------------------

// OĞUZHAN chosen in the final's winner popup (opened as at a station that
// is no scoring station).
void chooseTheFinalsWinner()
{
    KuraList->FScoringStation = 0;
    const bool chosen =
        Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kFinal), "Salon", kOguzhan);
    KuraList->FScoringStation = 1;
    ASSERT_TRUE(chosen);
}

struct ByeFinalCase {
    const char* name;
    void (*decide)();
    const char* decision;   // the final's Karar afterwards
};

void PrintTo(const ByeFinalCase& c, std::ostream* os)
{
    *os << c.name;
}

class AFinalAgainstTheByeOfADeletedSemiFinal : public EveryWriterKeepsTheBracket,
                                               public ::testing::WithParamInterface<ByeFinalCase> {};

// The office deletes the undecided first semi-final ("Sil"): the final's
// side that waited for it gets a bye, as the draw writes one. OĞUZHAN wins
// the second semi-final on the board; the scoreboard opens no bout against a
// bye (its box says such a bout is decided in its "Karar" cell), and he is
// given the final as a bye's opponent is: the champion.
TEST_P(AFinalAgainstTheByeOfADeletedSemiFinal, IsWonByTheOtherFinalist)
{
    const ByeFinalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(ui().texts(), QStringList{kDeleted});
    });
    const Record waiting = row(db, kFinal);
    EXPECT_EQ(athletesOf(waiting), kBye + " / " + kSemiFinal2Label);
    EXPECT_EQ(waiting.str("Bolge1"), "Pass");
    EXPECT_EQ(waiting.str("Klup1"), "");
    EXPECT_EQ(waiting.str("Tip1"), "AD");
    EXPECT_TRUE(waiting.isNull("Sira1"));
    EXPECT_TRUE(waiting.isNull("Tur_Key1"));

    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    ASSERT_EQ(athletesOf(row(db, kFinal)), kBye + " / " + kOguzhan);
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        ui().clear();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kFinal), "Ad1"));
        EXPECT_EQ(ui().texts(), QStringList{kAgainstTheBye}) << "the box says how the bout is decided";
        EXPECT_FALSE(Skor->isVisible());
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(c.decide());
        EXPECT_EQ(ui().texts(), QStringList());
    });
    const Record final = row(db, kFinal);
    EXPECT_EQ(final.str("Galip"), "13");
    EXPECT_EQ(final.str("Salon"), kOguzhan);
    EXPECT_EQ(final.str("Karar"), QString::fromUtf8(c.decision));
    EXPECT_EQ(faultsOf(db), QStringList());
    // OĞUZHAN first, no second from the bye, KEMAL third; the athletes of
    // the deleted semi-final fifth.
    std::map<int, int> places;
    for (const Placings::Placing& p : Placings::ranking(db, {QString(), true}))
        if (p.brans == kBranch)
            places[p.backNumber] = p.place;
    EXPECT_EQ(places, (std::map<int, int>{{11, 5}, {12, 5}, {13, 1}, {14, 3}}));
}

INSTANTIATE_TEST_SUITE_P(Deciders, AFinalAgainstTheByeOfADeletedSemiFinal,
                         ::testing::Values(ByeFinalCase{"WalkOverTyped", typeWalkOverForTheFinal, "WO"},
                                           ByeFinalCase{"WinnerPopup", chooseTheFinalsWinner, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// "WO" typed for the final against the bye before the second semi-final is
// decided: the operator's own change breaks a rule, and he reads which; no
// other computer is blamed and nothing is stored.
TEST_F(EveryWriterKeepsTheBracket, ADecisionTypedAgainstAByeAloneNamesTheRuleItBreaks)
{
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        answerForm5(true);
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        before = rowTexts(bouts(db));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(typeWalkOverForTheFinal());
        EXPECT_EQ(ui().texts(), QStringList{boutName(kFinalLabel) +
                                            " Müsabakası İki Sporcusu Belli Olmadan Karara Bağlanamaz. Bu Değişiklik "
                                            "Kura Çizelgesini Bozacağından Kaydedilmedi ...!"});
        KuraList->DBGrid1->cancel();
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// --- A drawn bout stays in its class ----------------------------------------------------

TEST_F(EveryWriterKeepsTheBracket, ADrawnSemiFinalIsNotMovedIntoAnotherClass)
{
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    const QStringList before = rowTexts(bouts(db));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        modals().expect("TKura_Kayit", [&](QDialog*) {
            Kura_Kayit->Edit9->clear();
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit9, "63"));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox1, "ANKARA"));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox2, "İZMİR"));
            ui().clear();
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
            EXPECT_EQ(ui().texts(), QStringList{movedOutOfBracketText(kSemiFinal1Label)});
            EXPECT_TRUE(Kura_Kayit->isVisible());
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn2));
        });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1),
                                     "Tur_Mac", "Düzelt"));
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);

    // The ring decides the bout: its winner goes into the final of its class.
    startRingScoring();
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 1, "KO"));
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    EXPECT_EQ(row(db, kSemiFinal1).str("Galip"), "12");
    EXPECT_EQ(row(db, kFinal).str("Ad1"), kHasan);
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Brans <> :b", {{"b", kBranch}}).toInt(), 0);
    EXPECT_EQ(faultsOf(db), QStringList());
}

// --- A correction stopped by the one rule it breaks ------------------------------------------

// Two more classes of the day: 67 KG holds one bout, 63 KG one or none.
// "Düzelt" of the 67 KG bout with 63 typed for its weight moves it into the
// 63 KG class, where it would break one rule of the bracket: nothing is
// stored, not even the 63 KG class the correction would have defined.
const QString kClass63 = QStringLiteral("63 KG ERKEK BÜYÜKLER");
const QString kClass67 = QStringLiteral("67 KG ERKEK BÜYÜKLER");
const QString kSelim = QStringLiteral("SELİM TARIK KARAKOÇOĞLU DEMİRTAŞOĞULLARI");
const QString kTarik = QStringLiteral("TARIK SELİM ÇOLAKOĞULLU KARABAĞLIOĞULLAR");
constexpr int kBoutOf63 = 61;
constexpr int kBoutOf67 = 62;

struct S {
    QString name;
    QVariant number;
    QString region;
};

struct OneRuleCase {
    const char* name;
    std::optional<std::pair<S, S>> of63;   // the 63 KG final, when it has one
    std::pair<S, S> of67;                  // the 67 KG final
    QString wrong;                         // what the refusal says is wrong
};

void PrintTo(const OneRuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ACorrectionBreakingOneRule : public EveryWriterKeepsTheBracket,
                                   public ::testing::WithParamInterface<OneRuleCase> {
protected:
    // A final of the class as the draw writes it: a side seated ("AD") with
    // its back number, or one waiting for a bout's winner.
    void addFinal(int key, const QString& weightClass, const std::pair<S, S>& sides)
    {
        QVariantMap r = row(db, kSemiFinal1).toMap();
        r.insert("Kura_Key", key);
        r.insert("Brans", weightClass);
        r.insert("Tur", kFinalLabel);
        r.insert("Sira", "1");
        int n = 0;
        for (const S& side : {sides.first, sides.second}) {
            const QString i = QString::number(++n);
            r.insert("Ad" + i, side.name);
            r.insert("Sira" + i, side.number);
            r.insert("Bolge" + i, side.region);
            r.insert("Klup" + i, QString());
            r.insert("Tip" + i, side.number.isNull() ? QVariant() : QVariant("AD"));
            r.insert("Tur_Key" + i, QVariant());
        }
        db.insert("C_KURA", r);
    }
};

TEST_P(ACorrectionBreakingOneRule, IsRefusedByItAndStoresNothing)
{
    const OneRuleCase& c = GetParam();
    db.insert("C_BRANS", {{"Durum_Key", 967}, {"Durum", kClass67}, {"Kilo", 67.0}, {"AltKilo", 63.01},
                          {"UstKilo", 67.0}, {"E_B", "E"}});
    if (c.of63) {
        db.insert("C_BRANS", {{"Durum_Key", 963}, {"Durum", kClass63}, {"Kilo", 63.0}, {"AltKilo", 60.01},
                              {"UstKilo", 63.0}, {"E_B", "E"}});
        addFinal(kBoutOf63, kClass63, *c.of63);
    }
    addFinal(kBoutOf67, kClass67, c.of67);
    const QStringList before = rowTexts(bouts(db));
    const QStringList classes = rowTexts(db.select("select * from C_BRANS order by Durum_Key"));

    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass67));
        modals().expect("TKura_Kayit", [&](QDialog*) {
            ASSERT_EQ(Kura_Kayit->Edit9->text(), "67");
            Kura_Kayit->Edit9->clear();
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit9, "63"));
            ui().clear();
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
            EXPECT_EQ(ui().texts(), QStringList{kClass63 + "/ FİNAL Müsabakası " + c.wrong +
                                                " Bu Değişiklik Kura Çizelgesini Bozacağından Kaydedilmedi ...!"});
            EXPECT_TRUE(Kura_Kayit->isVisible());
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn2));
        });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kBoutOf67),
                                     "Tur_Mac", "Düzelt"));
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
    EXPECT_EQ(rowTexts(db.select("select * from C_BRANS order by Durum_Key")), classes);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ACorrectionBreakingOneRule,
    ::testing::Values(
        // ALİ weighed in for 63 KG and 67 KG both, with his one back number:
        // he would sit twice in the final of 63 KG.
        OneRuleCase{"AthleteTwice",
                    std::pair<S, S>{{kAli, 11, "ANKARA"}, {kSelim, 21, "İZMİR"}},
                    {{kAli, 11, "ANKARA"}, {kTarik, 22, "İZMİR"}},
                    "Aynı Turdaki FİNAL Müsabakasında da Bulunan " + kAli + " Sporcusunu Tutamaz."},
        // An earlier version deleted the 67 KG semi-finals and left the
        // final waiting for them: the 63 KG class holds no such bouts.
        OneRuleCase{"SideFollowsNothing",
                    std::nullopt,
                    {{kSemiFinal1Label, QVariant(), ""}, {kSemiFinal2Label, QVariant(), ""}},
                    "Bir Tarafında Bu Kategoride Bulunmayan Bir Müsabakayı Bekliyor."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- "Ana Sistemdeki Sonucu Al" while the main computer changes the bouts ----------------

TEST_F(EveryWriterKeepsTheBracket, TakingTheMainResultAsksAgainWhenTheMainDatabaseChangedMeanwhile)
{
    startRingScoring();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal2, 1, "Points"));
    ASSERT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ");
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "KO"));
    ASSERT_EQ(athletesOf(row(db, kFinal)), kHasan + " / " + kKemal);

    // At the ring: "Ana Sistemdeki Sonucu Al" on the first semi-final; while
    // its question is open another office computer takes KEMAL's win of the
    // second back ("Galibi Sil").
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    QStringList read;
    QStringList opening;
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        ui().answerYes();
        ui().answerYes();
        AtTheQuestion meanwhile("Bu Ringdeki", [&] {
            MatchState s;
            s.FRestrictedUser = 0;
            Advancement(seat(), s).removeWinner(kSemiFinal2, nullptr);
        });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Ana Sistemdeki Sonucu Al"));
        EXPECT_TRUE(meanwhile.done());
        read = ui().texts();
        // The final waits for the second semi-final: it does not open.
        ui().clear();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kFinal), "Ad1"));
        opening = ui().texts();
        EXPECT_FALSE(Skor->isVisible());
    });
    EXPECT_EQ(opening, QStringList{kNoAthletesYet});
    ASSERT_EQ(row(db, kSemiFinal2).str("Galip"), "");
    const QString semi1 = boutName(kSemiFinal1Label);
    EXPECT_EQ(read, (QStringList{alignQuestion(semi1, {semi1, boutName(kFinalLabel)}), kAlignChanged,
                                 alignQuestion(semi1, {semi1, boutName(kFinalLabel), boutName(kSemiFinal2Label)})}));
    openRing();
    EXPECT_EQ(faultsOf(ring), QStringList());
    EXPECT_EQ(row(ring, kSemiFinal1).str("Galip"), "12");
    EXPECT_EQ(row(ring, kSemiFinal2).str("Galip"), "");
    EXPECT_EQ(athletesOf(row(ring, kFinal)), kHasan + " / " + kSemiFinal2Label);
}

// --- Another station's change between the operator's reading and the write ---------------

// A decision typed into the bout list for the final; before it is stored,
// another office computer takes ALİ's win of the first semi-final back.
TEST_F(EveryWriterKeepsTheBracket, ADecisionTypedIntoTheListIsRefusedWhenTheFinalLostAnAthleteMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        TDBGrid* grid = KuraList->DBGrid1;
        ASSERT_TRUE(Reach::clickCell(grid, MainWindowSteps::rowOf(grid, kFinal), "Karar"));
        ASSERT_TRUE(grid->setFieldValue("Karar", "KO"));
        MatchState s;
        s.FRestrictedUser = 0;
        Advancement(seat(), s).removeWinner(kSemiFinal1, nullptr);
        ASSERT_EQ(row(db, kFinal).str("Ad1"), kSemiFinal1Label);
        before = rowTexts(bouts(db));
        ui().clear();
        EXPECT_FALSE(grid->post());
        EXPECT_EQ(ui().texts(), QStringList{refusedText(kFinalLabel)});
        grid->cancel();
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// "Sıfırla" or "Sil" of the first semi-final; while its question is open
// another office computer decides the final (for ALİ, or for OĞUZHAN). The
// reset takes the winner back inside its write and the rules refuse it; the
// deletion reads again that the winner's next bout is decided.
struct QuestionOpenCase {
    const char* name;
    const char* item;
    int finalWinner;                        // 1 blue, 2 red
    QString (*refusal)(const QString&);     // of the final's label
};

class WhileTheQuestionIsOpen : public EveryWriterKeepsTheBracket,
                               public ::testing::WithParamInterface<QuestionOpenCase> {};

TEST_P(WhileTheQuestionIsOpen, AnotherComputerDecidesTheNextBoutAndNothingIsWritten)
{
    const QuestionOpenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true, [&] {
            seatChoosesWinner(kFinal, c.finalWinner);
            before = rowTexts(bouts(db));
        });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, QString::fromUtf8(c.item)));
        EXPECT_EQ(ui().texts(), QStringList{c.refusal(kFinalLabel)});
    });
    ASSERT_FALSE(row(db, kFinal).str("Galip").isEmpty());
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WhileTheQuestionIsOpen,
    ::testing::Values(QuestionOpenCase{"Reset", "Sıfırla", 1, refusedText},
                      QuestionOpenCase{"Deletion", "Sil", 2, nextBoutDecidedText}),
    [](const auto& info) { return std::string(info.param.name); });

// The clerk's "Galibi Sil" on the first semi-final; while the administrator
// password is asked for, another office computer names ALİ the final's
// winner.
TEST_F(EveryWriterKeepsTheBracket, AWinnerTakenBackIsRefusedWhenHisNextBoutWasDecidedWhileThePasswordWasAsked)
{
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(signInAt(Computer::Office, kClerk, kClerkPassword));
    ASSERT_EQ(KuraList->FRestrictedUser, 1);
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        modals().expect("TSifreCheck", [&](QDialog*) {
            seatChoosesWinner(kFinal, 1);
            before = rowTexts(bouts(db));
            ASSERT_TRUE(Reach::type(SifreCheck->Edit1, "1234"));
            ASSERT_TRUE(Reach::press(SifreCheck->BitBtn1));
        });
        ui().clear();
        KuraList->FScoringStation = 0;
        const bool chosen = Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1),
                                             "Salon", "Galibi Sil");
        KuraList->FScoringStation = 1;
        ASSERT_TRUE(chosen);
        EXPECT_EQ(ui().texts(), QStringList{refusedText(kFinalLabel)});
    });
    ASSERT_EQ(row(db, kFinal).str("Galip"), "11");
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// The winner popup read before another office computer decided the final:
// HASAN chosen for the first semi-final instead of ALİ is refused.
TEST_F(EveryWriterKeepsTheBracket, AnotherWinnerChosenIsRefusedWhenTheNextBoutWasDecidedSinceTheListWasRead)
{
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        seatChoosesWinner(kFinal, 2);
        before = rowTexts(bouts(db));
        ui().clear();
        KuraList->FScoringStation = 0;
        const bool chosen = Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, kSemiFinal1),
                                             "Salon", kHasan);
        KuraList->FScoringStation = 1;
        ASSERT_TRUE(chosen);
        EXPECT_EQ(ui().texts(), QStringList{nextBoutDecidedText(kFinalLabel)});
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// The clerk's "Sil" of the undecided first semi-final; while its question is
// open another office computer names its winner. A clerk deletes no decided
// bout: his right is read again inside the deletion's write.
TEST_F(EveryWriterKeepsTheBracket, AClerksDeletionIsRefusedWhenTheBoutWasDecidedWhileItsQuestionWasOpen)
{
    ASSERT_NO_FATAL_FAILURE(signInAt(Computer::Office, kClerk, kClerkPassword));
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        answerForm5(true, [&] {
            seatChoosesWinner(kSemiFinal1, 1);
            before = rowTexts(bouts(db));
        });
        ASSERT_NO_FATAL_FAILURE(boutPopup(kSemiFinal1, "Sil"));
        EXPECT_EQ(ui().texts(), QStringList{kDecidedBoutNotYours});
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

// "Seç" on ALİ (the first semi-final's blue side); another office computer
// changes a bout before "Değiştir" on a side of the second semi-final,
// whose row the list still shows as it was: the refusal names the bout
// and what changed in it, and nothing is written.
struct ExchangeChangeCase {
    const char* name;
    const char* side;                                   // "Değiştir" on the second semi-final's Ad1 or Ad2
    void (*meanwhile)(Database& other);                 // the other computer's change
    QString (*refusal)();
};

QString pickAgain(const QString& changes)
{
    return changes + " Sporcular Değiştirilmedi; Lütfen Sporcuyu Yeniden Seçiniz ...!";
}

void PrintTo(const ExchangeChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExchangeAfterAChangeElsewhere : public EveryWriterKeepsTheBracket,
                                      public ::testing::WithParamInterface<ExchangeChangeCase> {};

TEST_P(ExchangeAfterAChangeElsewhere, IsRefusedNamingTheBoutAndWhatChanged)
{
    const ExchangeChangeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(atTheOffice());
    QStringList before;
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
        c.meanwhile(seat());
        before = rowTexts(bouts(db));
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal2, c.side));
        EXPECT_EQ(ui().texts(), QStringList{c.refusal()});
        EXPECT_EQ(KuraList->Sec1->text(), "Seç") << "the pick is dropped";
    });
    EXPECT_EQ(rowTexts(bouts(db)), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ExchangeAfterAChangeElsewhere,
    ::testing::Values(
        // KEMAL named the winner of the second semi-final.
        ExchangeChangeCase{"TheBoutPointedAtDecided", "Ad1",
                           [](Database& other) {
                               MatchState s;
                               s.FRestrictedUser = 0;
                               ASSERT_TRUE(Advancement(other, s).chooseWinner(kSemiFinal2, 2));
                           },
                           [] {
                               return pickAgain(boutName(kSemiFinal2Label) +
                                                " Müsabakası Bu Arada Karara Bağlanmış: Galip " + kKemal + ".");
                           }},
        // HASAN named the winner of the first, ALİ's bout.
        ExchangeChangeCase{"ThePickedBoutDecided", "Ad2",
                           [](Database& other) {
                               MatchState s;
                               s.FRestrictedUser = 0;
                               ASSERT_TRUE(Advancement(other, s).chooseWinner(kSemiFinal1, 2));
                           },
                           [] {
                               return pickAgain(boutName(kSemiFinal1Label) +
                                                " Müsabakası Bu Arada Karara Bağlanmış: Galip " + kHasan + ".");
                           }},
        // ALİ exchanged with OĞUZHAN there: OĞUZHAN sits where ALİ was
        // picked.
        ExchangeChangeCase{"ThePickedAthleteExchanged", "Ad2",
                           [](Database& other) {
                               const Record first = *other.first("select * from C_KURA where Kura_Key = 1");
                               const Record second = *other.first("select * from C_KURA where Kura_Key = 2");
                               ASSERT_EQ(DrawUpkeep(other).swap({first, "1"}, {second, "1"}), "");
                           },
                           [] {
                               return pickAgain(boutName(kSemiFinal1Label) + " Müsabakasının Mavi Tarafında Seçilen " +
                                                kAli + " Artık Yok (Şimdi: " + kOguzhan + ").");
                           }},
        // The second semi-final deleted ("Sil").
        ExchangeChangeCase{"TheBoutPointedAtDeleted", "Ad2",
                           [](Database& other) { ASSERT_EQ(DrawUpkeep(other).deleteBout(kSemiFinal2), ""); },
                           [] { return pickAgain(boutName(kSemiFinal2Label) + " Müsabakası Bu Arada Silinmiş."); }},
        // The second semi-final's red side emptied, KEMAL taken out of it.
        ExchangeChangeCase{"TheSidePointedAtNoLongerSeated", "Ad2",
                           [](Database& other) {
                               other.update("C_KURA",
                                            {{"Ad2", QString()}, {"Sira2", QVariant()}, {"Tip2", QVariant()},
                                             {"Bolge2", QString()}, {"Klup2", QString()}},
                                            "Kura_Key = 2");
                           },
                           [] {
                               return pickAgain(boutName(kSemiFinal2Label) +
                                                " Müsabakasının Kırmızı Tarafında Artık Kura İle Yerleştirilmiş Sporcu "
                                                "Yok (Şimdi: Boş).");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The office's draw of the class, cleared first ("Kura Sil"); another
// office computer draws it between the draw's first look and its write.
TEST_F(EveryWriterKeepsTheBracket, ADrawIsRefusedWhenAnotherComputerDrewTheClassMeanwhile)
{
    DrawUpkeep(db).deleteCategoryDraw(kBranch, kMen);
    ASSERT_EQ(bouts(db).size(), 0);
    SeededRandom mine(kDrawSeed);
    SeededRandom theirs(kRedrawSeed);
    QStringList before;
    KuraDraw draw(db, *state, mine);
    draw.today = [&] {
        KuraDraw other(seat(), *state, theirs);
        other.today = [] { return kCompetitionDay; };
        EXPECT_TRUE(other.KuraCek(kBranch, kMen));
        before = rowTexts(bouts(db));
        ui().clear();
        return kCompetitionDay;
    };
    EXPECT_FALSE(draw.KuraCek(kBranch, kMen));
    EXPECT_EQ(ui().texts(), QStringList{drawnText()});
    EXPECT_EQ(rowTexts(bouts(db)), before);
    EXPECT_EQ(bouts(db).size(), 4) << "the other computer's draw alone";
}

} // namespace EveryWriterKeepsTheBracketLocal
} // namespace

// The rules a class's bracket keeps (BracketRules) and the guard every
// writer of bouts runs inside its write (BracketGuard).
#include "competition/BracketRules.h"
#include "support/TestSupport.h"

namespace {

using BracketRules::Bout;
using BracketRules::Fault;

const QString kClass = QStringLiteral("60 KİLO ERKEK BÜYÜKLER");
const QString kMen = QStringLiteral("ERKEK");

// A side: a seated athlete ("AHMET", "11"), a label ("YARI FİNAL 1.MAÇ"), or
// the winner of a bout ("AHMET", "11", from "1").
struct S {
    QString name;
    QString number;
    QString from;
};

Bout bout(int key, const QString& round, const QString& order, const S& blue, const S& red,
          const QString& winner = QString(), const QString& decision = QString())
{
    Bout b;
    b.key = key;
    b.round = round;
    b.order = order;
    b.name[0] = blue.name;
    b.number[0] = blue.number;
    b.from[0] = blue.from;
    b.name[1] = red.name;
    b.number[1] = red.number;
    b.from[1] = red.from;
    b.winner = winner;
    b.decision = decision;
    return b;
}

const S kSemi1{"YARI FİNAL 1.MAÇ", "", ""};
const S kSemi2{"YARI FİNAL 2.MAÇ", "", ""};
const S kAhmet{"AHMET", "11", ""};
const S kBekir{"BEKİR", "12", ""};
const S kCem{"CEM", "13", ""};
const S kDavut{"DAVUT", "14", ""};
const S kNone{"-", "", ""};

// The drawn bracket of four: the semi-finals 1 and 2, the third-place row 3
// and the final 4, with the changes of a case.
QList<Bout> four(const std::function<void(QList<Bout>&)>& change = {})
{
    QList<Bout> b{bout(1, "YARI FİNAL", "1", kAhmet, kBekir), bout(2, "YARI FİNAL", "2", kCem, kDavut),
                  bout(3, "3.'LÜK MAÇI", "1", kNone, kNone, "-"), bout(4, "FİNAL", "1", kSemi1, kSemi2)};
    if (change)
        change(b);
    return b;
}

void seat(Bout& b, int side, const S& s)
{
    b.name[side - 1] = s.name;
    b.number[side - 1] = s.number;
    b.from[side - 1] = s.from;
}

// The bye a side gets when the bout it waited for is deleted.
void bye(Bout& b, int side)
{
    seat(b, side, {"Tur Atlar", "", ""});
    b.region[side - 1] = "Pass";
}

// The drawn bracket of four without its first semi-final (deleted), the
// final's side that waited for it a bye.
QList<Bout> withoutTheFirstSemiFinal(const std::function<void(QList<Bout>&)>& change = {})
{
    QList<Bout> b = four([](QList<Bout>& b) { bye(b[3], 1); });
    b.removeFirst();
    if (change)
        change(b);
    return b;
}

// The drawn bracket of eight: the quarter-finals 1 to 4, the semi-finals 5
// and 6 waiting for them, the third-place row 7 and the final 8, with the
// changes of a case.
const S kEmre{"EMRE", "15", ""};
const S kFirat{"FIRAT", "16", ""};
const S kGokhan{"GÖKHAN", "17", ""};
const S kHakan{"HAKAN", "18", ""};
const S kBye{"Tur Atlar", "", ""};

QList<Bout> eight(const std::function<void(QList<Bout>&)>& change = {})
{
    QList<Bout> b{bout(1, "ÇEYREK FİNAL", "1", kAhmet, kBekir),
                  bout(2, "ÇEYREK FİNAL", "2", kCem, kDavut),
                  bout(3, "ÇEYREK FİNAL", "3", kEmre, kFirat),
                  bout(4, "ÇEYREK FİNAL", "4", kGokhan, kHakan),
                  bout(5, "YARI FİNAL", "1", {"ÇEYREK FİNAL 1.MAÇ", "", ""}, {"ÇEYREK FİNAL 2.MAÇ", "", ""}),
                  bout(6, "YARI FİNAL", "2", {"ÇEYREK FİNAL 3.MAÇ", "", ""}, {"ÇEYREK FİNAL 4.MAÇ", "", ""}),
                  bout(7, "3.'LÜK MAÇI", "1", kNone, kNone, "-"),
                  bout(8, "FİNAL", "1", kSemi1, kSemi2)};
    if (change)
        change(b);
    return b;
}

// The bouts without the one of `key`, as a deletion leaves them: the sides
// that waited for it, or held its winner, a bye.
void deleteBout(QList<Bout>& bouts, int key)
{
    Bout gone;
    for (const Bout& b : bouts)
        if (b.key == key)
            gone = b;
    bouts.removeIf([key](const Bout& b) { return b.key == key; });
    for (Bout& b : bouts)
        for (int i = 0; i < 2; ++i)
            if (b.from[i] == QString::number(key) || (b.from[i].isEmpty() && b.name[i] == gone.label()))
                bye(b, i + 1);
}

// A class of five drawn without byes: a preliminary (1) whose winner meets
// EMRE in the second semi-final (3), the first semi-final (2), the final (5).
QList<Bout> fiveWithAPreliminary(const std::function<void(QList<Bout>&)>& change = {})
{
    QList<Bout> b{bout(1, "ÖN ELEME", "1", kAhmet, kBekir), bout(2, "YARI FİNAL", "1", kCem, kDavut),
                  bout(3, "YARI FİNAL", "2", kEmre, {"ÖN ELEME 1.MAÇ", "", ""}),
                  bout(4, "3.'LÜK MAÇI", "1", kNone, kNone, "-"), bout(5, "FİNAL", "1", kSemi1, kSemi2)};
    if (change)
        change(b);
    return b;
}

QStringList texts(const QList<Fault>& faults)
{
    static const char* kinds[] = {"winner outside",      "decided without athletes", "side without winner",
                                  "side without label",  "side follows nothing",     "side emptied",
                                  "athlete twice",       "winner goes nowhere"};
    QStringList t;
    for (const Fault& f : faults)
        t << QString("%1 %2").arg(kinds[f.kind]).arg(f.bout) +
                 (f.side ? QString(" side %1 from %2").arg(f.side).arg(f.from) : QString());
    return t;
}

struct Case {
    const char* name;
    std::function<QList<Bout>()> bouts;
    QStringList faults;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class BracketRulesCases : public ::testing::TestWithParam<Case> {};

TEST_P(BracketRulesCases, FindTheFaultsOfAClass)
{
    EXPECT_EQ(texts(BracketRules::faults(GetParam().bouts())), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, BracketRulesCases,
    ::testing::Values(
        Case{"AsDrawn", [] { return four(); }, {}},
        Case{"WinnerInTheFinal",
             [] {
                 return four([](QList<Bout>& b) {
                     b[0].winner = "11";
                     seat(b[3], 1, {"AHMET", "11", "1"});
                 });
             },
             {}},
        Case{"FinalWaitsForADecidedSemiFinal",
             [] { return four([](QList<Bout>& b) { b[1].winner = "14"; }); },
             {"side without winner 4 side 2 from 2"}},
        Case{"FinalHoldsTheWinnerOfAResetSemiFinal",
             [] { return four([](QList<Bout>& b) { seat(b[3], 1, {"AHMET", "11", "1"}); }); },
             {"side without label 4 side 1 from 1"}},
        Case{"FinalHoldsTheLoser",
             [] {
                 return four([](QList<Bout>& b) {
                     b[0].winner = "11";
                     seat(b[3], 1, {"BEKİR", "12", "1"});
                 });
             },
             {"side without winner 4 side 1 from 1"}},
        Case{"WinnerOutsideHisBout",
             [] {
                 return four([](QList<Bout>& b) {
                     b[0].winner = "15";
                     seat(b[3], 1, {"EMRE", "15", "1"});
                 });
             },
             {"winner outside 1"}},
        Case{"FinalDecidedAgainstALabel",
             [] {
                 return four([](QList<Bout>& b) {
                     b[0].winner = "11";
                     seat(b[3], 1, {"AHMET", "11", "1"});
                     b[3].winner = "11";
                     b[3].decision = "Points";
                 });
             },
             {"decided without athletes 4"}},
        Case{"EvenSemiFinalLeavesTheLabel",
             [] { return four([](QList<Bout>& b) { b[0].decision = "EVEN"; }); },
             {}},
        Case{"EvenFinalAgainstALabel",
             [] { return four([](QList<Bout>& b) { b[3].decision = "EVEN"; }); },
             {"decided without athletes 4"}},
        Case{"ClassOfOne",
             [] { return QList<Bout>{bout(7, "FİNAL", "1", kAhmet, kNone, "11")}; },
             {}},
        Case{"BoutsEnteredByHandShareALabel",
             [] {
                 return QList<Bout>{bout(8, "Final", "1", kAhmet, kBekir, "12", "KO"),
                                    bout(9, "Final", "1", kCem, kDavut)};
             },
             {}},
        // The ring's bout took BEKİR with the number the main database's
        // counter gave him; the ring's own counter gives its next bout the
        // same number for KAAN.
        Case{"BoutsEnteredByHandAtTwoComputersShareACounterNumber",
             [] {
                 return QList<Bout>{
                     bout(9, "Final", "1", {"BEKİR SITKI KÖROĞLUOĞULLARI DİVRİĞİLİLER", "14", ""},
                          {"ZEKİ MÜRSEL KARAPINARLIOĞLU ÇAYKARALILAR", "11", ""}),
                     bout(12, "Final", "1", {"ZEKİ MÜRSEL KARAPINARLIOĞLU ÇAYKARALILAR", "13", ""},
                          {"KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARIM", "14", ""})};
             },
             {}},
        Case{"SideWaitsForALabelNotInTheClass",
             [] { return four([](QList<Bout>& b) { seat(b[3], 1, {"YARI FİNAL 3.MAÇ", "", ""}); }); },
             {"side follows nothing 4 side 1 from 0", "winner goes nowhere 1 side 1 from 4"}},
        Case{"SideHoldsTheWinnerOfABoutNotInTheClass",
             [] { return four([](QList<Bout>& b) { seat(b[3], 1, {"AHMET", "11", "9"}); }); },
             {"side follows nothing 4 side 1 from 9", "winner goes nowhere 1 side 1 from 4"}},
        Case{"AthleteInTwoBoutsOfARound",
             [] { return four([](QList<Bout>& b) { seat(b[1], 1, kAhmet); }); },
             {"athlete twice 1 side 1 from 2", "athlete twice 2 side 1 from 1"}},
        Case{"ByeWhileItsSemiFinalStands",
             [] { return four([](QList<Bout>& b) { bye(b[3], 1); }); },
             {"side emptied 4 side 1 from 1", "winner goes nowhere 1 side 1 from 4"}},
        Case{"ByeForADeletedSemiFinal", [] { return withoutTheFirstSemiFinal(); }, {}},
        Case{"FinalWonAgainstTheBye",
             [] {
                 return withoutTheFirstSemiFinal([](QList<Bout>& b) {
                     b[0].winner = "13";
                     seat(b[2], 2, {"CEM", "13", "2"});
                     b[2].winner = "13";
                     b[2].decision = "WO";
                 });
             },
             {}},
        Case{"FinalDecidedAgainstTheByeBeforeItsOtherSemiFinal",
             [] { return withoutTheFirstSemiFinal([](QList<Bout>& b) { b[2].decision = "WO"; }); },
             {"decided without athletes 4"}},
        // Winners with a bout to go on to.
        Case{"EightAsDrawn", [] { return eight(); }, {}},
        // An earlier version's advancement that wrote no key: the winner sits
        // in the final.
        Case{"WinnerInTheFinalWithoutItsKey",
             [] {
                 return four([](QList<Bout>& b) {
                     b[0].winner = "11";
                     seat(b[3], 1, kAhmet);
                 });
             },
             {}},
        Case{"ClassOfTwo", [] { return QList<Bout>{bout(7, "FİNAL", "1", kAhmet, kBekir)}; }, {}},
        Case{"EightWithoutAQuarterFinal", [] { return eight([](QList<Bout>& b) { deleteBout(b, 1); }); }, {}},
        Case{"EightWithoutItsFinal", [] { return eight([](QList<Bout>& b) { deleteBout(b, 8); }); }, {}},
        Case{"EightWithoutItsFinalBesideABoutEnteredByHand",
             [] {
                 return eight([](QList<Bout>& b) {
                     deleteBout(b, 8);
                     b << bout(9, "Final", "1", {"İSMAİL", "19", ""}, {"KEMAL", "20", ""});
                 });
             },
             {}},
        Case{"EightWithoutASemiFinalAndItsQuarterFinals",
             [] {
                 return eight([](QList<Bout>& b) {
                     deleteBout(b, 1);
                     deleteBout(b, 2);
                     deleteBout(b, 5);
                 });
             },
             {}},
        Case{"PreliminaryFeedingASemiFinal", [] { return fiveWithAPreliminary(); }, {}},
        Case{"ClassOfThreeWithoutItsFinal",
             [] {
                 QList<Bout> b{bout(1, "ÖN ELEME", "1", kAhmet, kBekir),
                               bout(2, "FİNAL", "1", kCem, {"ÖN ELEME 1.MAÇ", "", ""})};
                 deleteBout(b, 2);
                 return b;
             },
             {}},
        // Winners who can go nowhere.
        Case{"EightWithoutItsFirstSemiFinal",
             [] { return eight([](QList<Bout>& b) { deleteBout(b, 5); }); },
             {"winner goes nowhere 1", "winner goes nowhere 2"}},
        Case{"EightWithoutItsSecondSemiFinalWhoseQuarterFinalsWereDecided",
             [] {
                 return eight([](QList<Bout>& b) {
                     b[2].winner = "15";
                     seat(b[5], 1, {"EMRE", "15", "3"});
                     b[3].winner = "18";
                     b[3].decision = "KO";
                     seat(b[5], 2, {"HAKAN", "18", "4"});
                     deleteBout(b, 6);
                 });
             },
             {"winner goes nowhere 3", "winner goes nowhere 4"}},
        Case{"AByesOpponentWithoutHisSemiFinal",
             [] {
                 return eight([](QList<Bout>& b) {
                     seat(b[1], 2, kBye);
                     b[1].region[1] = "Pass";
                     b[1].winner = "13";
                     seat(b[4], 2, {"CEM", "13", "2"});
                     deleteBout(b, 5);
                 });
             },
             {"winner goes nowhere 1", "winner goes nowhere 2"}},
        Case{"ByeWhereAQuarterFinalsWinnerShouldGo",
             [] { return eight([](QList<Bout>& b) { bye(b[5], 2); }); },
             {"side emptied 6 side 2 from 4", "winner goes nowhere 4 side 2 from 6"}},
        Case{"PreliminaryWithoutItsSemiFinal",
             [] { return fiveWithAPreliminary([](QList<Bout>& b) { deleteBout(b, 3); }); },
             {"winner goes nowhere 1"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(BracketRules, AddedLeavesOutTheFaultsHeldBefore)
{
    const QList<Fault> before = BracketRules::faults(four([](QList<Bout>& b) { b[1].winner = "14"; }));
    const QList<Fault> after = BracketRules::faults(four([](QList<Bout>& b) {
        b[1].winner = "14";
        b[3].decision = "EVEN";
    }));
    EXPECT_EQ(texts(BracketRules::added(before, after)), QStringList{"decided without athletes 4"});
}

// A class an earlier version left with winners who can go nowhere: its
// first semi-final holds two byes while both quarter-finals stand (a ring's
// deletions of them copied into a database that keeps them). Deleting that
// semi-final leaves the same two faults, whatever stands where their
// winners would have gone, and a change elsewhere brings nothing in.
TEST(BracketRules, AWinnerGoingNowhereIsTheSameFaultWhateverStandsWhereHeWouldGo)
{
    auto semiFinalOfByes = [](QList<Bout>& b) {
        bye(b[4], 1);
        bye(b[4], 2);
    };
    const QList<Fault> before = BracketRules::faults(eight(semiFinalOfByes));
    ASSERT_TRUE(texts(before).contains("winner goes nowhere 1 side 1 from 5")) << texts(before).join(", ").toStdString();
    const QList<Fault> after = BracketRules::faults(eight([&](QList<Bout>& b) {
        semiFinalOfByes(b);
        deleteBout(b, 5);
        b[2].winner = "15";
        seat(b[4], 1, {"EMRE", "15", "3"});
    }));
    EXPECT_EQ(texts(BracketRules::added(before, after)), QStringList{});
    EXPECT_EQ(BracketRules::strandedWithout(eight(semiFinalOfByes), 5), QList<int>{});
}

// The bouts whose winners a deletion would leave with nowhere to go: those
// the bout waits for, or holds the winners of, while the bracket goes on
// after their round; none held so before.
struct StrandCase {
    const char* name;
    std::function<QList<Bout>()> bouts;
    int deleted;
    QList<int> stranded;
};

void PrintTo(const StrandCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrandedWithout : public ::testing::TestWithParam<StrandCase> {};

TEST_P(StrandedWithout, NamesTheBoutsWhoseWinnersCouldGoNowhere)
{
    EXPECT_EQ(BracketRules::strandedWithout(GetParam().bouts(), GetParam().deleted), GetParam().stranded);
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, StrandedWithout,
    ::testing::Values(
        StrandCase{"SemiFinalOfEight", [] { return eight(); }, 5, {1, 2}},
        StrandCase{"SemiFinalHoldingAWinner",
                   [] {
                       return eight([](QList<Bout>& b) {
                           b[0].winner = "11";
                           seat(b[4], 1, {"AHMET", "11", "1"});
                       });
                   },
                   5,
                   {1, 2}},
        StrandCase{"QuarterFinal", [] { return eight(); }, 2, {}},
        StrandCase{"FinalOfEight", [] { return eight(); }, 8, {}},
        StrandCase{"SemiFinalOfFour", [] { return four(); }, 1, {}},
        StrandCase{"SemiFinalAfterTheOtherWasDeleted",
                   [] { return eight([](QList<Bout>& b) { deleteBout(b, 5); }); },
                   6,
                   {3, 4}},
        StrandCase{"SemiFinalAfterTheFinalWasDeleted",
                   [] { return eight([](QList<Bout>& b) { deleteBout(b, 8); }); },
                   5,
                   {1, 2}},
        StrandCase{"FinalAfterAPreliminary",
                   [] {
                       return QList<Bout>{bout(1, "ÖN ELEME", "1", kAhmet, kBekir),
                                          bout(2, "FİNAL", "1", kCem, {"ÖN ELEME 1.MAÇ", "", ""})};
                   },
                   2,
                   {}},
        StrandCase{"SemiFinalWaitingForAPreliminary", [] { return fiveWithAPreliminary(); }, 3, {1}},
        StrandCase{"SemiFinalOfSeatedAthletesBesideAPreliminary", [] { return fiveWithAPreliminary(); }, 2, {}},
        StrandCase{"BoutEnteredByHand",
                   [] {
                       return eight([](QList<Bout>& b) { b << bout(9, "Final", "1", kAhmet, {"İSMAİL", "19", ""}); });
                   },
                   9,
                   {}},
        StrandCase{"NoSuchBout", [] { return eight(); }, 99, {}}),
    [](const ::testing::TestParamInfo<StrandCase>& info) { return std::string(info.param.name); });

TEST(BracketRules, ACellReadsTheSameWhateverItsType)
{
    EXPECT_EQ(BracketRules::cell(QVariant(11)), "11");
    EXPECT_EQ(BracketRules::cell(QVariant(11.0)), "11");
    EXPECT_EQ(BracketRules::cell(QVariant(QString(" 11 "))), "11");
    EXPECT_EQ(BracketRules::cell(QVariant()), "");
    EXPECT_EQ(BracketRules::cell(QVariant(QString())), "");
}

// --- The guard on a station's database ------------------------------------------------

class BracketGuardTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        for (const Bout& b : four()) {
            QVariantMap row{{"Kura_Key", b.key}, {"Brans", kClass}, {"Cinsiyet", kMen}, {"Tur", b.round},
                            {"Sira", b.order},  {"Galip", b.winner}, {"Karar", b.decision}};
            for (int i = 0; i < 2; ++i) {
                const QString n = QString::number(i + 1);
                row.insert("Ad" + n, b.name[i]);
                row.insert("Sira" + n, b.number[i].isEmpty() ? QVariant() : QVariant(b.number[i].toInt()));
            }
            db.insert("C_KURA", row);
        }
    }

    // A change in a write transaction under the guard: its refusal, the
    // change rolled back when refused.
    QString guarded(const std::function<void()>& change)
    {
        Transaction tx(db);
        BracketGuard guard(db);
        guard.watchBout(4);
        change();
        const QString refusal = guard.refusal();
        if (refusal.isEmpty())
            tx.commit();
        return refusal;
    }
};

TEST_F(BracketGuardTest, RefusesAChangeThatBreaksTheBracketAndNamesTheBout)
{
    const QString refusal = guarded([&] {
        db.update("C_KURA", {{"Galip", "11"}, {"Ad1", "AHMET"}, {"Sira1", 11}, {"Tur_Key1", 1}}, "Kura_Key = 4");
    });
    EXPECT_EQ(refusal, "60 KİLO ERKEK BÜYÜKLER/ FİNAL Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu "
                       "Değişiklik Kura Çizelgesini Bozacağından Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip "
                       "Tekrar Deneyiniz ...!");
    EXPECT_EQ(db.scalar("select Galip from C_KURA where Kura_Key = 4").toString(), "") << "rolled back";
}

TEST_F(BracketGuardTest, LetsAWholeChangeAndAFaultHeldBeforeThrough)
{
    EXPECT_EQ(guarded([&] {
                  db.update("C_KURA", {{"Galip", "11"}, {"Salon", "AHMET"}}, "Kura_Key = 1");
                  db.update("C_KURA", {{"Ad1", "AHMET"}, {"Sira1", 11}, {"Tur_Key1", 1}}, "Kura_Key = 4");
              }),
              "");
    // A final decided against a label by an earlier version: a later change
    // that brings no fault of its own is stored.
    db.update("C_KURA", {{"Karar", "EVEN"}}, "Kura_Key = 4");
    EXPECT_EQ(guarded([&] { db.update("C_KURA", {{"Puan1", 3}}, "Kura_Key = 4"); }), "");
    EXPECT_EQ(db.scalar("select Puan1 from C_KURA where Kura_Key = 4").toInt(), 3);
}

// --- What a refusal tells ------------------------------------------------------------------

// A change made on what the operator's screen showed of the class: the
// refusal names the rule the change breaks and the bout; a bout of the fault
// that another station changed after the screen read the class is told as
// that station's change.
struct RefusalCase {
    const char* name;
    std::function<void(Database&)> stage;       // the class as the screen read it
    std::function<void(Database&)> meanwhile;   // another station, after the screen read it
    std::function<void(Database&)> change;      // the operator's change
    QString text;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

QString ruleBroken(const QString& bout, const QString& wrong)
{
    return kClass + "/ " + bout + " Müsabakası " + wrong +
           " Bu Değişiklik Kura Çizelgesini Bozacağından Kaydedilmedi ...!";
}

void update(Database& db, int key, const QVariantMap& columns)
{
    db.update("C_KURA", columns, "Kura_Key = :w_k", {{"w_k", key}});
}

class BracketGuardTexts : public BracketGuardTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BracketGuardTexts, NameTheRuleAndTheBout)
{
    const RefusalCase& c = GetParam();
    if (c.stage)
        c.stage(db);
    const Records shown = db.select("select * from C_KURA where Brans = :b order by Kura_Key", {{"b", kClass}});
    if (c.meanwhile)
        c.meanwhile(db);
    Transaction tx(db);
    BracketGuard guard(db);
    guard.setShown({shown, true});
    guard.watch(kClass, kMen);
    c.change(db);
    EXPECT_EQ(guard.refusal(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BracketGuardTexts,
    ::testing::Values(
        RefusalCase{"WinnerOutsideHisBout", {}, {}, [](Database& db) { update(db, 1, {{"Galip", "15"}}); },
                    ruleBroken("YARI FİNAL 1.MAÇ", "Kendi Sporcularından Biri Olmayan Bir Galiple Sonuçlanamaz.")},
        RefusalCase{"DecidedWithoutAthletes", {}, {}, [](Database& db) { update(db, 4, {{"Karar", "EVEN"}}); },
                    ruleBroken("FİNAL", "İki Sporcusu Belli Olmadan Karara Bağlanamaz.")},
        RefusalCase{"SideWithoutTheWinner", {}, {}, [](Database& db) { update(db, 2, {{"Galip", "14"}}); },
                    ruleBroken("FİNAL", "YARI FİNAL 2.MAÇ Müsabakasından Gelen Tarafında O Müsabakanın Galibini "
                                        "Tutmuyor.")},
        RefusalCase{"SideWithoutTheLabel", {}, {},
                    [](Database& db) { update(db, 4, {{"Ad1", "AHMET"}, {"Sira1", 11}, {"Tur_Key1", 1}}); },
                    ruleBroken("FİNAL", "Sonuçlanmamış YARI FİNAL 1.MAÇ Müsabakasını Bekleyen Tarafında O "
                                        "Müsabakanın Adını Tutmuyor.")},
        RefusalCase{"SideFollowingNothing", {}, {},
                    [](Database& db) { update(db, 4, {{"Ad1", "YARI FİNAL 3.MAÇ"}}); },
                    ruleBroken("FİNAL", "Bir Tarafında Bu Kategoride Bulunmayan Bir Müsabakayı Bekliyor.")},
        RefusalCase{"SideEmptied", {}, {},
                    [](Database& db) { update(db, 4, {{"Ad1", "Tur Atlar"}, {"Bolge1", "Pass"}}); },
                    ruleBroken("FİNAL", "YARI FİNAL 1.MAÇ Müsabakası Dururken Onu Bekleyen Tarafı Boş Kalamaz.")},
        RefusalCase{"WinnerGoesNowhere", {}, {},
                    [](Database& db) { update(db, 4, {{"Ad1", "YARI FİNAL 2.MAÇ"}}); },
                    ruleBroken("YARI FİNAL 1.MAÇ", "Kura Sonraki Turlarda Sürerken Galibinin Çıkacağı Bir Müsabaka "
                                                   "Olmadan Kalamaz.")},
        RefusalCase{"AthleteTwice", {}, {},
                    [](Database& db) { update(db, 2, {{"Ad1", "AHMET"}, {"Sira1", 11}}); },
                    ruleBroken("YARI FİNAL 1.MAÇ", "Aynı Turdaki YARI FİNAL 2.MAÇ Müsabakasında da Bulunan AHMET "
                                                   "Sporcusunu Tutamaz.")},
        // The screen showed AHMET in the final; another station took his win
        // of the first semi-final back before the decision typed for it.
        RefusalCase{"AnotherStationChangedTheBout",
                    [](Database& db) {
                        update(db, 1, {{"Galip", "11"}, {"Salon", "AHMET"}});
                        update(db, 4, {{"Ad1", "AHMET"}, {"Sira1", 11}, {"Tur_Key1", 1}});
                    },
                    [](Database& db) {
                        update(db, 1, {{"Galip", ""}, {"Salon", ""}});
                        update(db, 4, {{"Ad1", "YARI FİNAL 1.MAÇ"}, {"Sira1", QVariant()}, {"Tur_Key1", QVariant()}});
                    },
                    [](Database& db) { update(db, 4, {{"Karar", "KO"}}); },
                    kClass + "/ FİNAL Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu Değişiklik Kura "
                             "Çizelgesini Bozacağından Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip Tekrar "
                             "Deneyiniz ...!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace

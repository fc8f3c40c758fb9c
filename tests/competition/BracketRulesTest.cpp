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

QStringList texts(const QList<Fault>& faults)
{
    static const char* kinds[] = {"winner outside", "decided without athletes", "side without winner",
                                  "side without label"};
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
             {}}),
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

} // namespace

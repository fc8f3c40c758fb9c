// What a ring's copy writes of an exchange of two athletes, worked out from
// the rows alone (MainCopyPlan): two quarter-finals, ALİ / BEKİR and
// CEM / DAVUT, the ring's operator exchanged BEKİR and CEM. Both bouts go
// to the main database or neither, also when the ring knows nothing of
// what the two last agreed on for one of them (a bout waiting from a
// station file of an earlier version); a bout the main database already
// holds with the ring's athletes goes by itself.
#include "competition/BoutIdentity.h"
#include "scoring/MainCopyPlan.h"

#include <gtest/gtest.h>

namespace {
namespace MainCopyPlanLocal {

const QString kAli = QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI");
const QString kBekir = QStringLiteral("BEKİR SITKI GÜNDOĞDUOĞLU KARAÇAYIROĞLU");
const QString kCem = QStringLiteral("CEM ÇAĞATAY KÖSEOĞLU BÜYÜKKARAKAŞLARI");
const QString kDavut = QStringLiteral("DAVUT ŞAHİN ÇİFTÇİOĞLU DAĞDELENLİLERİ");
const QString kEmre = QStringLiteral("EMRE İBRAHİM ÖZTÜRKOĞLU GÜLLÜCEOĞULLARI");

struct Seat {
    QString name;
    int number;
};

QVariantMap quarterFinal(int key, Seat red, Seat blue, int winner = 0, const QString& decision = QString())
{
    return {{"Kura_Key", key},
            {"Brans", "60 KG ERKEK BÜYÜKLER"},
            {"Cinsiyet", "ERKEK"},
            {"Tur", "ÇEYREK FİNAL"},
            {"Sira", key},
            {"Ad1", red.name},
            {"Sira1", red.number},
            {"Tur_Key1", ""},
            {"Ad2", blue.name},
            {"Sira2", blue.number},
            {"Tur_Key2", ""},
            {"Galip", winner == 0 ? QVariant("") : QVariant(winner)},
            {"Salon", winner == 0 ? QString() : winner == red.number ? red.name : blue.name},
            {"Karar", decision}};
}

MainCopyPlan::Input input()
{
    MainCopyPlan::Input in;
    in.keys = {1, 2};
    for (const QString& c : quarterFinal(1, {kAli, 11}, {kBekir, 12}).keys())
        in.mainColumns.insert(c.toLower());
    return in;
}

TEST(MainCopyPlan, AnExchangeWaitsWholeWhenItsOtherBoutWaitsWithoutABase)
{
    MainCopyPlan::Input in = input();
    const QVariantMap agreed = quarterFinal(1, {kAli, 11}, {kBekir, 12});
    in.ring.insert(1, {quarterFinal(1, {kAli, 11}, {kCem, 13}), MainCopyPlan::Base{agreed, agreed}, false});
    // The second bout waits from the earlier version: nothing noted of it.
    in.ring.insert(2, {quarterFinal(2, {kBekir, 12}, {kDavut, 14}), std::nullopt, false});
    // The office seated EMRE in it and decided it.
    in.main.insert(1, agreed);
    in.main.insert(2, quarterFinal(2, {kEmre, 15}, {kDavut, 14}, 15, "KO"));

    const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

    // Written alone, the first bout would take BEKİR out of the main
    // database while the bout that brings him waits.
    EXPECT_TRUE(plan.writes.isEmpty());
    EXPECT_EQ(plan.done, QList<int>{});
    ASSERT_TRUE(plan.kept.contains(2));
    EXPECT_EQ(plan.kept.value(2).why, MainCopyPlan::Why::ChangedThere);
    ASSERT_TRUE(plan.kept.contains(1));
    EXPECT_EQ(plan.kept.value(1).why, MainCopyPlan::Why::ExchangePartner) << "told as the exchange's other bout";
    EXPECT_EQ(plan.kept.value(1).changed, 2);
    EXPECT_EQ(plan.kept.value(1).toldWith, 1);
}

TEST(MainCopyPlan, ABoutTheMainDatabaseHoldsAsTheRingDoesLeavesTheListWhileTheOtherBoutOfItsExchangeWaits)
{
    MainCopyPlan::Input in = input();
    const QVariantMap first = quarterFinal(1, {kAli, 11}, {kBekir, 12});
    const QVariantMap second = quarterFinal(2, {kCem, 13}, {kDavut, 14});
    in.ring.insert(1, {quarterFinal(1, {kAli, 11}, {kCem, 13}, 13, "Points"), MainCopyPlan::Base{first, first}, true});
    in.ring.insert(2, {quarterFinal(2, {kBekir, 12}, {kDavut, 14}, 14, "Points"), MainCopyPlan::Base{second, second},
                       true});
    // The office made the same exchange, decided the first bout as the
    // ring did and the second otherwise.
    in.main.insert(1, quarterFinal(1, {kAli, 11}, {kCem, 13}, 13, "Points"));
    in.main.insert(2, quarterFinal(2, {kBekir, 12}, {kDavut, 14}, 12, "KO"));

    const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

    // The first bout leaves the ring's list: nothing of it is in dispute,
    // and it moves no athlete in the main database.
    EXPECT_EQ(plan.done, QList<int>{1});
    EXPECT_FALSE(plan.kept.contains(1));
    ASSERT_TRUE(plan.kept.contains(2));
    EXPECT_EQ(plan.kept.value(2).why, MainCopyPlan::Why::OtherAthletes);
}

// A bout the two hold with its corners the other way round: the ring
// turned them, or the office did. A result fought on the ring goes with
// the number of the athlete who won it, in the corners it was fought in
// (points and cards are by corner); one the office decided otherwise waits.
struct TurnedCase {
    const char* name;
    bool ringTurned;        // the ring turned them (and the two agreed since); else the office did
    int mainWinner;         // 0: main holds the bout undecided
    bool goes;
};

TEST(MainCopyPlan, ABoutWithItsCornersTurnedGoesWithItsWinnerByNumber)
{
    const TurnedCase cases[] = {
        {"turned on the ring, fought there", true, 0, true},
        {"turned at the office, fought on the ring", false, 0, true},
        {"turned at the office, decided there otherwise", false, 11, false},
    };
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainCopyPlan::Input in = input();
        in.mainColumns.insert("puan1");
        in.mainColumns.insert("puan2");
        in.keys = {1};
        const QVariantMap office = quarterFinal(1, {kAli, 11}, {kBekir, 12});
        const QVariantMap ring = quarterFinal(1, {kBekir, 12}, {kAli, 11});
        // What the two last agreed on: the ring's corners beside main's,
        // or the draw's in both.
        const MainCopyPlan::Base base = c.ringTurned ? MainCopyPlan::Base{ring, office} : MainCopyPlan::Base{ring, ring};
        // The ring fought it: ALİ (11), blue there, won 1 to 3.
        QVariantMap fought = quarterFinal(1, {kBekir, 12}, {kAli, 11}, 11, "Points");
        fought.insert("Puan1", 1);
        fought.insert("Puan2", 3);
        in.ring.insert(1, {fought, base, true});
        in.main.insert(1, c.mainWinner == 0 ? office : quarterFinal(1, {kAli, 11}, {kBekir, 12}, c.mainWinner, "KO"));

        const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

        if (!c.goes) {
            EXPECT_TRUE(plan.writes.value(1).isEmpty());
            ASSERT_TRUE(plan.kept.contains(1));
            EXPECT_EQ(plan.kept.value(1).why, MainCopyPlan::Why::ChangedThere);
            continue;
        }
        EXPECT_EQ(plan.done, QList<int>{1});
        const QVariantMap w = plan.writes.value(1);
        EXPECT_EQ(w.value("Galip").toString(), "11");
        EXPECT_EQ(w.value("Salon").toString(), kAli);
        EXPECT_EQ(w.value("Sira1").toString(), "12");
        EXPECT_EQ(w.value("Sira2").toString(), "11");
        EXPECT_EQ(w.value("Puan2").toString(), "3");
    }
}

// The ring turned a quarter-final's corners and decided it again for the
// other athlete, while the office, holding the bout as the two agreed on
// it, decided the semi-final its winner went on to: the ring's decision
// waits, and its sides with it. Seated alone, they would turn the main
// database's corners under its own decision: its winner's points (by
// corner) would stand with the athlete he beat.
TEST(MainCopyPlan, SidesTheRingTurnedWaitWithTheirDecisionWhereTheMainDatabaseHoldsTheBoutDecided)
{
    MainCopyPlan::Input in = input();
    in.mainColumns.insert("puan1");
    in.mainColumns.insert("puan2");
    in.keys = {1};
    // BEKİR (12) won by AB, 3 points, in the corners of the draw.
    QVariantMap agreed = quarterFinal(1, {kAli, 11}, {kBekir, 12}, 12, "AB");
    agreed.insert("Puan1", 0);
    agreed.insert("Puan2", 3);
    // The ring turned the corners and decided it for ALİ by WO.
    QVariantMap ring = quarterFinal(1, {kBekir, 12}, {kAli, 11}, 11, "WO");
    ring.insert("Puan1", 0);
    ring.insert("Puan2", 3);
    in.ring.insert(1, {ring, MainCopyPlan::Base{agreed, agreed}, true});
    in.main.insert(1, agreed);
    in.main.insert(2, quarterFinal(2, {kCem, 13}, {kDavut, 14}, 13, "KO"));
    // The office decided the semi-final for BEKİR.
    QVariantMap semi = quarterFinal(3, {kBekir, 12}, {kCem, 13}, 12, "Points");
    semi.insert("Tur", "YARI FİNAL");
    semi.insert("Sira", 1);
    semi.insert("Tur_Key1", 1);
    semi.insert("Tur_Key2", 2);
    in.main.insert(3, semi);

    const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

    ASSERT_TRUE(plan.kept.contains(1));
    EXPECT_EQ(plan.kept.value(1).why, MainCopyPlan::Why::WaitsFor);
    EXPECT_EQ(plan.kept.value(1).changed, 3);
    EXPECT_TRUE(plan.writes.value(1).isEmpty())
        << "nothing of the bout goes into the main database: " << plan.writes.value(1).keys().join(',').toStdString();
    EXPECT_TRUE(plan.follow.isEmpty());
}

// A semi-final the ring scored and left undecided: its points, cards and
// records go into main's bout only where main seats the athletes the ring
// does. The office decided quarter-final 1 for ALİ; the ring holds the
// semi-final's blue side empty (waiting for that bout), or seats the
// quarter-final's other athlete there, decided so on the ring (which waits:
// main decided it otherwise). ALİ never takes the ring's figures there:
// main keeps its own.
struct ScoredSemiFinalCase {
    const char* name;
    int ringWinner;     // of quarter-final 1 on the ring; 0: undecided there
    bool pointsGo;
};

TEST(MainCopyPlan, PointsScoredOnTheRingGoOnlyToTheAthletesItSeats)
{
    const ScoredSemiFinalCase cases[] = {
        {"the ring seats the office's winner too", 11, true},
        {"the ring's side waits for the quarter-final", 0, false},
        {"the ring seats the athlete it made the winner", 12, false},
    };
    for (const ScoredSemiFinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainCopyPlan::Input in = input();
        for (const char* column : {"Puan1", "Puan2", "H1M", "H1K"})
            in.mainColumns.insert(QString::fromLatin1(column).toLower());
        in.keys = {1, 5};
        auto semiFinal = [](int blue, int puan1, int h1m) {
            QVariantMap row = quarterFinal(5, {QStringLiteral("ÇEYREK FİNAL 1.MAÇ"), 0},
                                           {QStringLiteral("ÇEYREK FİNAL 2.MAÇ"), 0});
            row.insert("Tur", QStringLiteral("YARI FİNAL"));
            row.insert("Sira", 1);
            row.insert("Sira1", "");
            row.insert("Sira2", "");
            if (blue != 0) {
                row.insert("Ad1", blue == 11 ? kAli : kBekir);
                row.insert("Sira1", blue);
                row.insert("Tur_Key1", 1);
            }
            row.insert("Puan1", puan1);
            row.insert("Puan2", 0);
            row.insert("H1M", h1m);
            row.insert("H1K", 0);
            return row;
        };
        // What the two last agreed on: quarter-final 1 undecided, the
        // semi-final waiting for both quarter-finals, nothing scored.
        const QVariantMap quarter = quarterFinal(1, {kAli, 11}, {kBekir, 12});
        const QVariantMap agreed = semiFinal(0, 0, 0);
        in.ring.insert(1, {c.ringWinner == 0 ? quarter : quarterFinal(1, {kAli, 11}, {kBekir, 12}, c.ringWinner, "KO"),
                           MainCopyPlan::Base{quarter, quarter}, c.ringWinner != 0});
        // The ring scored blue a point (a judge's card of 1) and left it.
        in.ring.insert(5, {semiFinal(c.ringWinner, 1, 1), MainCopyPlan::Base{agreed, agreed}, false});
        in.ringHolds = {1, 2, 5};
        // The office decided quarter-final 1 for ALİ: he waits in the
        // semi-final there, nothing scored.
        in.main.insert(1, quarterFinal(1, {kAli, 11}, {kBekir, 12}, 11, "KO"));
        in.main.insert(2, quarterFinal(2, {kCem, 13}, {kDavut, 14}));
        in.main.insert(5, semiFinal(11, 0, 0));

        const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

        const QVariantMap w = plan.writes.value(5);
        EXPECT_EQ(w.contains("Puan1"), c.pointsGo);
        EXPECT_EQ(w.contains("H1M"), c.pointsGo);
        EXPECT_FALSE(w.contains("Sira1")) << "ALİ stays where main seats him";
        if (c.pointsGo) {
            EXPECT_EQ(w.value("Puan1").toString(), "1");
            EXPECT_EQ(w.value("H1M").toString(), "1");
        }
    }
}


// A bout entered by hand on the ring, taken by the main database under a
// key and back numbers of its own counter, its corners the other way round
// there and both names corrected at the office. The office decided it; the
// ring decided it too. The same athlete's win is no change of the office's:
// nothing waits. Another winner there waits, told as the office's change.
struct HandEnteredCase {
    const char* name;
    bool sameWinner;    // the office's winner is the ring's
    bool goes;
};

QVariantMap handEntered(int key, Seat blue, Seat red, int winner = 0, const QString& decision = QString())
{
    QVariantMap row = quarterFinal(key, blue, red, winner, decision);
    row.insert("Brans", "91 KG ERKEK BÜYÜKLER");
    row.insert("Tur", "Final");
    row.insert("Sira", 1);
    return row;
}

TEST(MainCopyPlan, ABoutEnteredByHandWhoseNamesTheOfficeCorrectedIsTheSameAthletesTheOtherWayRound)
{
    const HandEnteredCase cases[] = {
        {"the office decided it for the ring's winner", true, true},
        {"the office decided it for the other athlete", false, false},
    };
    const QString bekirThere = QStringLiteral("BEKİR SITKI GÜNDOĞDUOĞLU KARAÇAYIROĞLA");
    const QString cemThere = QStringLiteral("CEM ÇAĞATAY KÖSEOĞLU BÜYÜKKARAKAŞLARİ");
    for (const HandEnteredCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainCopyPlan::Input in = input();
        in.keys = {9};
        // The ring's counter: key 9, BEKİR 10 in blue, CEM 11 in red; main's
        // counter: key 30, CEM 31 in blue, BEKİR 32 in red.
        const QVariantMap ringAgreed = handEntered(9, {kBekir, 10}, {kCem, 11});
        const int mainWinner = c.sameWinner ? 32 : 31;
        const QVariantMap mainAgreed = handEntered(30, {cemThere, 31}, {bekirThere, 32});
        const QVariantMap mainNow = handEntered(30, {cemThere, 31}, {bekirThere, 32}, mainWinner, "Points");
        in.ring.insert(9, {handEntered(9, {kBekir, 10}, {kCem, 11}, 10, "Points"),
                           MainCopyPlan::Base{ringAgreed, mainAgreed}, true});
        in.main.insert(30, mainNow);

        const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

        EXPECT_EQ(plan.target.value(9), 30);
        EXPECT_TRUE(plan.writes.value(9).value("Galip").isNull()) << "main's winner is never replaced";
        if (c.goes) {
            EXPECT_EQ(plan.done, QList<int>{9});
            EXPECT_FALSE(plan.kept.contains(9));
            continue;
        }
        EXPECT_EQ(plan.done, QList<int>{});
        ASSERT_TRUE(plan.kept.contains(9));
        EXPECT_EQ(plan.kept.value(9).why, MainCopyPlan::Why::ChangedThere);
    }
}

// A ring's file put back from a copy kept before the main database took
// the ring's bout entered by hand: the ring's notes know nothing of main's
// bout, which main holds under its identity, a key and numbers of its own
// counter. The ring decided it. Where the office corrected one athlete's
// name, he is the same athlete (both stations seat him under their own
// counter's number): the result goes. Where the office exchanged another
// athlete in from another bout, the bout waits, told as held with other
// athletes.
struct RestoredHandCase {
    const char* name;
    Seat mainBlue;    // main's blue side; red is AHMET, 20
    bool goes;
};

TEST(MainCopyPlan, ARestoredRingsBoutEnteredByHandGoesWhereTheOfficeCorrectedANameOnly)
{
    const QString levent = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞLILA");
    const QString leventThere = QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞOĞLU");
    const QString ahmet = QStringLiteral("AHMET NECDET YÜCEDAĞLIOĞLU KIRKLARELİLİL");
    const RestoredHandCase cases[] = {
        {"one name corrected", {leventThere, 19}, true},
        {"another athlete exchanged in", {kEmre, 25}, false},
    };
    for (const RestoredHandCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainCopyPlan::Input in = input();
        in.mainColumns.insert(BoutIdentity::kColumn.toLower());
        in.keys = {12};
        const QString id = QStringLiteral("5f0c2a9e-8d1b-4c3e-9a7f-2b6d4e8c1a30");
        QVariantMap entered = handEntered(12, {levent, 13}, {ahmet, 14});
        entered.insert(BoutIdentity::kColumn, id);
        QVariantMap ring = handEntered(12, {levent, 13}, {ahmet, 14}, 14, "AB");
        ring.insert(BoutIdentity::kColumn, id);
        in.ring.insert(12, {ring, MainCopyPlan::Base{entered, QVariantMap()}, true});
        QVariantMap main = handEntered(18, c.mainBlue, {ahmet, 20});
        main.insert(BoutIdentity::kColumn, id);
        in.main.insert(18, main);

        const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);

        EXPECT_EQ(plan.target.value(12), 18);
        if (c.goes) {
            EXPECT_FALSE(plan.kept.contains(12));
            EXPECT_EQ(plan.done, QList<int>{12});
            EXPECT_EQ(plan.writes.value(12).value("Galip").toString(), "20");
            EXPECT_EQ(plan.writes.value(12).value("Karar").toString(), "AB");
            EXPECT_FALSE(plan.writes.value(12).contains("Sira1")) << "main's numbers stay";
            continue;
        }
        ASSERT_TRUE(plan.kept.contains(12));
        EXPECT_EQ(plan.kept.value(12).why, MainCopyPlan::Why::OtherAthletes);
        EXPECT_TRUE(plan.writes.value(12).isEmpty());
    }
}

} // namespace MainCopyPlanLocal
} // namespace

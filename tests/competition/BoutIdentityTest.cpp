// Who fought a bout: the rule every station asks when it compares another
// station's rows of a bout with its own (BoutIdentity.h).
#include "competition/BoutIdentity.h"

#include <gtest/gtest.h>

namespace {

const QString kAli = QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI");
const QString kHasan = QStringLiteral("HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ");

QVariantMap bout(const QString& round, const QVariant& number1, const QVariant& number2, const QVariant& winner = {},
                 const QString& salon = {})
{
    return {{"Tur", round},     {"Sira", "1"},     {"Ad1", kAli},     {"Ad2", kHasan}, {"Sira1", number1},
            {"Sira2", number2}, {"Galip", winner}, {"Salon", salon}, {"Tur_Key1", {}}, {"Tur_Key2", {}}};
}

struct AthleteCase {
    const char* what;
    QVariantMap row;
    QString side1;
    QString side2;
};

class WhoSitsThere : public ::testing::TestWithParam<AthleteCase> {};

TEST_P(WhoSitsThere, IsHisRealNumberTheCountersNumberOnABoutEnteredByHandOrHisName)
{
    const AthleteCase& c = GetParam();
    EXPECT_EQ(BoutIdentity::athlete(c.row, 1), c.side1) << c.what;
    EXPECT_EQ(BoutIdentity::athlete(c.row, 2), c.side2) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhoSitsThere,
    ::testing::Values(AthleteCase{"weigh-in numbers", bout("YARI FİNAL", 11, 12), "#11", "#12"},
                      AthleteCase{"numbers stored as text or reals", bout("YARI FİNAL", "11", 12.0), "#11", "#12"},
                      AthleteCase{"the draw's 0 of a list the weigh-in did not make", bout("YARI FİNAL", 0, 0),
                                  "=" + kAli, "=" + kHasan},
                      AthleteCase{"a bout entered by hand: the counter's numbers", bout("Final", 6, 7), "~6", "~7"},
                      AthleteCase{"no number: a label or nothing", bout("FİNAL", QVariant(), QVariant()), "", ""}));

TEST(BoutIdentity, ARealNumberIsNeither0NorABoutCountersNumber)
{
    EXPECT_TRUE(BoutIdentity::realNumber(bout("ÇEYREK FİNAL", 11, 12), 1));
    EXPECT_FALSE(BoutIdentity::realNumber(bout("ÇEYREK FİNAL", 0, 12), 1));
    EXPECT_FALSE(BoutIdentity::realNumber(bout("ÇEYREK FİNAL", QVariant(), 12), 1));
    EXPECT_FALSE(BoutIdentity::realNumber(bout("Final", 6, 7), 1));
    EXPECT_TRUE(BoutIdentity::enteredByHand(bout("Final", 6, 7)));
    EXPECT_FALSE(BoutIdentity::enteredByHand(bout("FİNAL", 6, 7)));
}

TEST(BoutIdentity, TheWinnerIsTheAthleteOnHisSide)
{
    // By a real number.
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 11, 12, 12, kHasan)), 2);
    EXPECT_EQ(BoutIdentity::winner(bout("YARI FİNAL", 11, 12, 12, kHasan)), "#12");
    // Both sides seated with 0: the winner's name tells them apart.
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 0, 0, 0, kHasan)), 2);
    EXPECT_EQ(BoutIdentity::winner(bout("YARI FİNAL", 0, 0, 0, kHasan)), "=" + kHasan);
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 0, 0, 0, kAli)), 1);
    // His name corrected on his side after he won (the bout keeps the
    // spelling he won under): the side of the nearer spelling; a name on
    // neither side, however near the two are, is nobody's.
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 0, 0, 0, "HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERI")), 2);
    EXPECT_EQ(BoutIdentity::winner(bout("YARI FİNAL", 0, 0, 0, "ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞLULARI")),
              "=" + kAli);
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 0, 0, 0, "CEM YILMAZ")), 0);
    // A bout entered by hand.
    EXPECT_EQ(BoutIdentity::winner(bout("Final", 6, 7, 6, kAli)), "~6");
    EXPECT_EQ(BoutIdentity::winnerName(bout("Final", 6, 7, 7, QString())), kHasan);
    // None: undecided, the third-place row's "-", a number on neither side.
    EXPECT_EQ(BoutIdentity::winner(bout("YARI FİNAL", 11, 12)), "");
    EXPECT_EQ(BoutIdentity::winner(bout("3.'LÜK MAÇI", QVariant(), QVariant(), "-")), "");
    EXPECT_EQ(BoutIdentity::winnerSide(bout("YARI FİNAL", 11, 12, 13, "CEM")), 0);
    EXPECT_NE(BoutIdentity::winner(bout("YARI FİNAL", 11, 12, 13, "CEM")), "");
}

TEST(BoutIdentity, CornersTurnedAreTheSameAthletesTheOtherWayRound)
{
    const QVariantMap a = bout("YARI FİNAL", 11, 12);
    QVariantMap b = bout("YARI FİNAL", 12, 11);
    b.insert("Ad1", kHasan);
    b.insert("Ad2", kAli);
    EXPECT_TRUE(BoutIdentity::cornersTurned(a, b));
    EXPECT_FALSE(BoutIdentity::cornersTurned(a, a));
    // With 0 numbers, by name.
    QVariantMap c = bout("YARI FİNAL", 0, 0);
    QVariantMap d = c;
    d.insert("Ad1", kHasan);
    d.insert("Ad2", kAli);
    EXPECT_TRUE(BoutIdentity::cornersTurned(c, d));
}

TEST(BoutIdentity, ARowTurnedHoldsEachCornersValuesInTheOther)
{
    QVariantMap row = bout("YARI FİNAL", 11, 12, 11, kAli);
    row.insert("Puan1", 3);
    row.insert("Puan2", 0);
    row.insert("H2M", 7);
    row.insert("H2K", 5);
    row.insert("C1M", 1);
    row.insert("c1k", 2);   // any case
    row.insert("R1", "3;1;2;2;1;0;0;1;0;0;0;0");
    row.insert("R2", QVariant());
    row.insert("Karar", "KO");
    const QVariantMap t = BoutIdentity::turned(row);
    EXPECT_EQ(t.value("Ad1").toString(), kHasan);
    EXPECT_EQ(t.value("Sira1").toInt(), 12);
    EXPECT_EQ(t.value("Puan1").toInt(), 0);
    EXPECT_EQ(t.value("Puan2").toInt(), 3);
    EXPECT_EQ(t.value("H2M").toInt(), 5);
    EXPECT_EQ(t.value("H2K").toInt(), 7);
    EXPECT_EQ(t.value("C1M").toInt(), 2);
    EXPECT_EQ(t.value("c1k").toInt(), 1);
    EXPECT_EQ(t.value("R1").toString(), "1;3;2;2;0;1;0;0;0;0;1;0");
    EXPECT_TRUE(t.value("R2").isNull());
    // What is not held by corner stays.
    EXPECT_EQ(t.value("Galip").toInt(), 11);
    EXPECT_EQ(t.value("Karar").toString(), "KO");
    EXPECT_EQ(BoutIdentity::turned(t), row);
    // A record of another form is left as it is.
    EXPECT_EQ(BoutIdentity::turnedRecord("1;2;3"), "1;2;3");
}

TEST(BoutIdentity, EachBoutEnteredByHandGetsAnIdentityOfItsOwn)
{
    const QString a = BoutIdentity::fresh();
    const QString b = BoutIdentity::fresh();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_LE(a.size(), 40);
    QVariantMap row = bout("Final", 6, 7);
    EXPECT_EQ(BoutIdentity::of(row), "");
    row.insert("KIMLIK", a);
    EXPECT_EQ(BoutIdentity::of(row), a);
}

} // namespace

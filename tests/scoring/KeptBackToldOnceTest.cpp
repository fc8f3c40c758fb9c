// What a ring's operator reads of a result that waits for the main
// database: the bout and its real cause, once, and again only when what he
// can do about it has changed. The office on the main database and a ring
// on a database of its own (DrawnDayFixture.h: the semi-finals ALİ (11) /
// HASAN (12) and OĞUZHAN (13) / KEMAL (14), the third-place row and the
// final), each at its own windows.
//
// - The two bouts of a ring's exchange wait together: the bout the office
//   did not touch is told as the exchange's other bout, naming the one the
//   office changed.
// - A bout told as kept back is not told again after a decision elsewhere
//   because what the main database holds of it changed in a detail (the
//   office's decision renewed by another way of winning).
#include "DrawnDayFixture.h"

namespace {
namespace KeptBackToldOnceLocal {

using namespace DrawnDay;


QString exchangePartnerText(const QString& label, const QString& partnerLabel)
{
    return "Bu Ringdeki " + boutName(label) + " Müsabakasının Sporcusu " + boutName(partnerLabel) +
           " Müsabakasıyla Değiştirilmiş; " + boutName(partnerLabel) +
           " Müsabakası Bekletildiğinden Bu Müsabaka da Ana Sistem Veritabanına Aktarılmadı, Onunla Birlikte "
           "Bekletiliyor. " +
           whatToDo(partnerLabel);
}

class KeptBackToldOnce : public DrawnDayTest {
protected:
    void SetUp() override
    {
        for (const QString& name : {kTarik, kUmut})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        DrawnDayTest::SetUp();
    }

};

TEST_F(KeptBackToldOnce, TheOtherBoutOfAnExchangeIsToldAsSuchNamingTheBoutTheOfficeChanged)
{
    // The ring exchanges ALİ (the first semi-final's blue side) with KEMAL
    // (the second's red side); the exchange waits on its list.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(pick(kSemiFinal1, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(exchangeWith(kSemiFinal2, "Ad2"));
    });
    openRing();
    ASSERT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "2"}));

    // The office, as drawn, decides the second semi-final for OĞUZHAN.
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal2, 0, "KO"));

    // "Bağlantı": the second semi-final waits for what the office decided;
    // the first, which the office did not touch, waits with it, told so.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        EXPECT_EQ(baglanti(), (QStringList{exchangePartnerText(kSemiFinal1Label, kSemiFinal2Label),
                                           changedThereText(kSemiFinal2Label, "Galip " + kOguzhan + " (KO)")}));
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring), (QStringList{"1", "2"}));
    EXPECT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);
    EXPECT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kKemal);
}

TEST_F(KeptBackToldOnce, ABoutToldIsNotToldAgainWhenOnlyADetailOfTheMainResultChanged)
{
    // The ring decides the first semi-final for ALİ while the main computer
    // is away; the office decides it for HASAN by KO.
    startRingScoring();
    mainAway();
    ASSERT_NO_FATAL_FAILURE(ringDecides(kSemiFinal1, 0, "KO"));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "KO"));
    mainBack();

    // The ring's match screen: its operator is told once.
    const QString told = changedThereText(kSemiFinal1Label, "Galip " + kHasan + " (KO)");
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] { EXPECT_EQ(ui().texts(), QStringList{told}); });

    // The office renews its decision: HASAN by points.
    ASSERT_NO_FATAL_FAILURE(officeResets(kSemiFinal1));
    ASSERT_NO_FATAL_FAILURE(officeDecides(kSemiFinal1, 1, "Points"));

    // The ring enters a bout of another class by hand and decides it: that
    // bout goes, and the semi-final, which waits for the same cause, is not
    // told again; "Bağlantı" tells what the main database holds now.
    ASSERT_NO_FATAL_FAILURE(runAs(Computer::Ring));
    MainWindowSteps::onMatchScreen([&] {
        ui().clear();
        MainWindowSteps::expectBoutEntry("57", kTarik, kUmut);
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(0, "KO"));
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
        EXPECT_EQ(baglanti(), QStringList{changedThereText(kSemiFinal1Label, "Galip " + kHasan + " (Points)")});
    });
    openRing();
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(ring).first(), QString::number(kSemiFinal1));
    EXPECT_EQ(db.scalar("select count(*) from C_KURA where Ad1 = :n", {{"n", kTarik}}).toInt(), 1);
}

} // namespace KeptBackToldOnceLocal
} // namespace

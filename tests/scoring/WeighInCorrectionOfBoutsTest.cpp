// The weigh-in's "Bilgi Düzeltme" of an athlete whose class is drawn, walked
// from the main window of an office station: a bout entered by hand on the
// match screen ("Sporcu Kayıt") whose blue number happens to be the
// athlete's back number, the class made on the category screen and drawn,
// its bouts decided on the scoreboard up to the final with the athlete in
// it, then the correction from the accepted list's pop-up. Every bout of
// the draw the athlete was seated in gets the new region and club, the
// final included; a side the advancement filled holds none of its own and
// shows his weigh-in's; the bout entered by hand keeps its own.
#include "DrawnClassFixture.h"

#include "competition/Form2.h"
#include "competition/KuraKayit.h"
#include "competition/MusteriGiris3.h"
#include "competition/WeighCorrection.h"

namespace WeighInCorrectionOfBouts {

using namespace DrawnClass;

const QString kHandBlue = QStringLiteral("NECMETTİN ALPASLAN KOCAMUSTAFAPAŞALIOĞLU");
const QString kHandClub = QStringLiteral("ADANA SEYHAN YILDIZLARI SPOR KULÜBÜ");

struct ClassSize {
    const char* name;
    int athletes;
};

void PrintTo(const ClassSize& c, std::ostream* os)
{
    *os << c.name;
}

class WeighInCorrectionOfBouts : public DrawnClassTest, public ::testing::WithParamInterface<ClassSize> {
protected:
    const QString weightClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");
    const QString athlete = kEntrants[0].name;     // of ANKARA
    const Entrant& newHome = kEntrants[1];          // an İZMİR club

    // "Sporcu Kayıt": a bout typed in and saved; the scoreboard's settings
    // that follow are left with "İptal". Returns the bout's key.
    int enterBoutByHand()
    {
        onMatchScreen([&] {
            modals().expect("TKura_Kayit", [&](QDialog*) {
                TKura_Kayit* d = Kura_Kayit;
                ASSERT_TRUE(Reach::type(d->Edit9, "57"));
                ASSERT_TRUE(Reach::choose(d->ComboBox4, "ERKEK"));
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox5, "GENÇLER"));
                ASSERT_TRUE(Reach::type(d->Edit3, kHandBlue));
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, "ADANA"));
                ASSERT_TRUE(Reach::type(d->Edit4, kHandClub));
                ASSERT_TRUE(Reach::type(d->Edit5, kEntrants[7].name));
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox2, "ADANA"));
                ASSERT_TRUE(Reach::press(d->BitBtn1));
            });
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
            ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
        });
        return db.scalar("select Kura_Key from C_KURA where Ad1 = :n", {{"n", kHandBlue}}).toInt();
    }

    // The athlete's row of the accepted list; -1 when it is not listed.
    static int listRowOf(TDBGrid* grid, const QString& name)
    {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->record(row).str("Ad") == name)
                return row;
        return -1;
    }
};

TEST_P(WeighInCorrectionOfBouts, CorrectsEveryDrawnBoutOfTheAthleteTheFinalIncludedAndNoBoutEnteredByHand)
{
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KİLO"));
    const int handKey = enterBoutByHand();
    ASSERT_NE(handKey, 0);
    const Record hand = bout(handKey);
    const int backNumber = hand.toInt("Sira1");
    approvedList(weightClass, GetParam().athletes, backNumber);
    onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(weightClass)); });

    // Every bout before the final decided, the athlete winning his.
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        for (const char* tur : {"ÇEYREK FİNAL", "YARI FİNAL"}) {
            for (const Record& b : round(weightClass, QString::fromUtf8(tur))) {
                const bool his = b.str("Ad1") == athlete || b.str("Ad2") == athlete;
                ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(b.toInt("Kura_Key"), his ? athlete : b.str("Ad1")));
            }
        }
    });
    const Records finals = round(weightClass, "FİNAL");
    ASSERT_EQ(finals.size(), 1);
    const Record final = finals.first();
    ASSERT_TRUE(final.str("Ad1") == athlete || final.str("Ad2") == athlete) << "the athlete is in the final";
    const int finalSide = final.str("Ad1") == athlete ? 1 : 2;
    EXPECT_EQ(final.str(QString("Sira%1").arg(finalSide)), QString::number(backNumber));
    const int rounds = db.scalar("select count(distinct Tur) from C_KURA where Brans = :b and Tur <> '3.''LÜK MAÇI'",
                                 {{"b", weightClass}})
                           .toInt();
    const int hisBouts =
        db.scalar("select count(*) from C_KURA where Brans = :b and (Sira1 = :s or Sira2 = :s)",
                  {{"b", weightClass}, {"s", backNumber}})
            .toInt();
    EXPECT_EQ(hisBouts, rounds) << "one bout a round, up to the final";

    // " TARTI ": the accepted list's pop-up on the athlete, "Bilgi Düzeltme".
    onWeighIn([&](TMusteriGiris3* w) {
        ASSERT_TRUE(Reach::choose(w->DBLookupComboBox2, weightClass));
        const int row = listRowOf(w->DBGrid2, athlete);
        ASSERT_GE(row, 0);
        modals().expect("TForm2", [&](QDialog*) {
            EXPECT_EQ(Form2->Label3->text(), athlete);
            ASSERT_TRUE(Reach::choose(Form2->DBLookupComboBox2, newHome.region));
            ASSERT_TRUE(Reach::choose(Form2->DBLookupComboBox4, newHome.club));
            ui().clear();
            ASSERT_TRUE(Reach::press(Form2->BitBtn3));
            EXPECT_EQ(ui().texts(), QStringList{WeighCorrection::kListSaved});
            ASSERT_TRUE(Reach::press(Form2->BitBtn1));
        });
        ASSERT_TRUE(Reach::gridPopup(w->DBGrid2, row, "Ad", "Bilgi Düzeltme"));
    });

    // Each side of the draw that holds his number: seated by the draw, it
    // holds the new region and club; filled by the advancement, it holds
    // none of its own.
    int seated = 0;
    for (const Record& b : db.select("select * from C_KURA where Brans = :b", {{"b", weightClass}})) {
        for (const QString n : {"1", "2"}) {
            if (b.str("Sira" + n) != QString::number(backNumber))
                continue;
            const QString held = b.str("Bolge" + n) + " / " + b.str("Klup" + n);
            if (b.str("Tip" + n) == "AD") {
                ++seated;
                EXPECT_EQ(held, newHome.region + " / " + newHome.club) << b.str("Tur").toStdString();
            } else {
                EXPECT_EQ(held, " / ") << b.str("Tur").toStdString();
            }
        }
    }
    EXPECT_EQ(seated, 1) << "his first bout";
    // The bout entered by hand keeps its own.
    const Record handAfter = bout(handKey);
    EXPECT_EQ(handAfter.str("Bolge1") + " / " + handAfter.str("Klup1"), "ADANA / " + kHandClub);
    EXPECT_EQ(handAfter.str("Ad1"), kHandBlue);

    // The final on the scoreboard shows his new region.
    QString shown;
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(final.toInt("Kura_Key"), athlete, [&] {
            shown = (finalSide == 1 ? Skor->Takim1 : Skor->Takim2)->text();
        }));
    });
    EXPECT_EQ(shown, newHome.region);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeighInCorrectionOfBouts,
                         ::testing::Values(ClassSize{"ClassOfTwo", 2}, ClassSize{"ClassOfEight", 8}),
                         [](const ::testing::TestParamInfo<ClassSize>& info) {
                             return std::string(info.param.name);
                         });

} // namespace WeighInCorrectionOfBouts

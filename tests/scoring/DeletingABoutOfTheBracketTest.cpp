// "Sil" of a bout of a drawn class, walked from the main window of an office
// station: a class of eight made on the category screen, its weigh-in list
// of athletes with names of a federation's length, drawn on the match
// screen, "Sil" given through the bout list's popup. A bout the winners of
// earlier bouts come on to is refused before its question, naming them:
// without it they could go nowhere while the rest of the class fights on. A
// quarter-final, whose athletes the draw seated, is deleted as before: the
// semi-final's side that waited for it gets the bye.
#include "DrawnClassFixture.h"

#include "app/dialogs/Form5.h"

namespace DeletingABoutOfTheBracketLocal {

using namespace DrawnClass;

const QString kClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");

QString refusalText(const QString& bout, const QString& earlier)
{
    return kClass + "/ " + bout + " Müsabakası Silinemez: " + earlier +
           " Kura Değişecekse Kura Listesini Silip Yeniden Kura Çekiniz ...!";
}

class DeletingABoutOfTheBracket : public DrawnClassTest {
protected:
    void SetUp() override
    {
        DrawnClassTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KİLO"));
        approvedList(kClass, 8);
        onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(kClass)); });
        quarters = round(kClass, "ÇEYREK FİNAL");
        semis = round(kClass, "YARI FİNAL");
        ASSERT_EQ(quarters.size(), 4);
        ASSERT_EQ(semis.size(), 2);
        ASSERT_EQ(boutsOf(kClass), 8) << "four quarter-finals, two semi-finals, the third-place row, the final";
        ASSERT_EQ(semis[0].str("Ad1"), "ÇEYREK FİNAL 1.MAÇ");
        ASSERT_EQ(semis[0].str("Ad2"), "ÇEYREK FİNAL 2.MAÇ");
    }

    // "Sil" of the bout list's popup on the bout; the match screen shows the
    // class's list.
    static void deleteOnTheList(int key)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        const int row = rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(row, 0) << "bout " << key << " not listed";
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Tur_Mac", "Sil"));
    }

    Records bouts() { return db.select("select * from C_KURA order by Kura_Key"); }

    Records quarters;
    Records semis;
};

// A freshly drawn class of eight: "Sil" on the undecided first semi-final is
// refused before its question, naming the quarter-finals whose winners it
// waits for; nothing is deleted. The first quarter-final, decided on the
// scoreboard, then takes its winner on to that semi-final.
TEST_F(DeletingABoutOfTheBracket, ASemiFinalOfEightIsRefusedBeforeItsQuestionNamingItsQuarterFinals)
{
    const int semiFinal1 = semis[0].toInt("Kura_Key");
    const QString refused = refusalText("YARI FİNAL 1.MAÇ",
                                        "ÇEYREK FİNAL 1.MAÇ ve ÇEYREK FİNAL 2.MAÇ Müsabakalarının Galipleri Bu "
                                        "Müsabakaya Çıkar; Silinirse Bir Sonraki Tura Çıkacakları Müsabaka Kalmaz.");
    const Records before = bouts();
    onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(deleteOnTheList(semiFinal1));
        EXPECT_EQ(ui().texts(),
                  QStringList{refused});
        EXPECT_FALSE(modals().seen().contains("TForm5")) << "no question asked";
        EXPECT_EQ(KuraList->DBGrid1->rowCount(), 8);
    });
    EXPECT_EQ(rowTexts(bouts()), rowTexts(before)) << "nothing deleted or changed";

    // The first quarter-final decided for its blue athlete: he goes on to
    // the semi-final.
    const Record quarterFinal1 = quarters[0];
    const QString winner = quarterFinal1.str("Ad1");
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(quarterFinal1.toInt("Kura_Key"), winner));
    });
    const Record semi = bout(semiFinal1);
    EXPECT_EQ(semi.str("Ad1"), winner);
    EXPECT_EQ(semi.toInt("Tur_Key1"), quarterFinal1.toInt("Kura_Key"));
    EXPECT_EQ(semi.str("Ad2"), "ÇEYREK FİNAL 2.MAÇ");

    // Holding that winner, the semi-final is refused alike.
    const Records decided = bouts();
    onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(deleteOnTheList(semiFinal1));
        EXPECT_EQ(ui().texts(),
                  QStringList{refused});
    });
    EXPECT_FALSE(modals().seen().contains("TForm5"));
    EXPECT_EQ(rowTexts(bouts()), rowTexts(decided));
}

// A quarter-final is deleted after its question: the first semi-final's side
// that waited for it gets the bye. That semi-final still waits for the
// second quarter-final's winner, and "Sil" on it names that bout alone.
TEST_F(DeletingABoutOfTheBracket, AQuarterFinalIsDeletedAndItsSemiFinalSideTakesTheBye)
{
    const Record quarterFinal1 = quarters[0];
    const int semiFinal1 = semis[0].toInt("Kura_Key");
    onMatchScreen([&] {
        ui().clear();
        answerNext(true);
        ASSERT_NO_FATAL_FAILURE(deleteOnTheList(quarterFinal1.toInt("Kura_Key")));
        EXPECT_EQ(questions, QStringList{quarterFinal1.str("Ad1") + " / " + quarterFinal1.str("Ad2") +
                                         "\nMüsabakası Silinecektir. Eminmisiniz ...?"});
        EXPECT_EQ(ui().texts(), QStringList{"Müsabaka Silindi ...!"});
        EXPECT_EQ(KuraList->DBGrid1->rowCount(), 7);
    });
    EXPECT_FALSE(db.first("select * from C_KURA where Kura_Key = :k", {{"k", quarterFinal1.toInt("Kura_Key")}})
                     .has_value());
    const Record semi = bout(semiFinal1);
    EXPECT_EQ(semi.str("Ad1"), "Tur Atlar");
    EXPECT_EQ(semi.str("Bolge1"), "Pass");
    EXPECT_EQ(semi.str("Ad2"), "ÇEYREK FİNAL 2.MAÇ");

    const Records before = bouts();
    onMatchScreen([&] {
        ui().clear();
        ASSERT_NO_FATAL_FAILURE(deleteOnTheList(semiFinal1));
        EXPECT_EQ(ui().texts(),
                  QStringList{refusalText("YARI FİNAL 1.MAÇ", "ÇEYREK FİNAL 2.MAÇ Müsabakasının Galibi Bu Müsabakaya "
                                                              "Çıkar; Silinirse Bir Sonraki Tura Çıkacağı Müsabaka "
                                                              "Kalmaz.")});
    });
    EXPECT_EQ(questions.size(), 1) << "no second question";
    EXPECT_EQ(rowTexts(bouts()), rowTexts(before));
}

} // namespace DeletingABoutOfTheBracketLocal

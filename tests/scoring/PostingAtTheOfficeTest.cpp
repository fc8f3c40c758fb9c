// The office's results posting ("  Turnuva Bilgilerinin Sporcu Sicillerine
// İşlenmesi") and its lists ("  Derece Listesi", "  Puanlama Listesi"),
// walked from the main window of an office station: a class of four made
// on the category screen with the unit word the bout entry writes ("71 KG
// ERKEK BÜYÜKLER"), weighed in, drawn on the match screen and decided on
// the scoreboard; a bout entered by hand ("Sporcu Kayıt") into the same
// class; the places credited to the persons' records.
#include "DrawnClassFixture.h"

#include "scoring/ResultsPosting.h"

namespace PostingAtTheOffice {

using namespace DrawnClass;

const QString kClass = QStringLiteral("71 KG ERKEK BÜYÜKLER");
const QString kTarik = QStringLiteral("TARIK ZİYA KARABEKİROĞLU SÜTÇÜİMAMLILARI");
const QString kUmut = QStringLiteral("UMUT BAHADIR ÇELEBİOĞLU KIZILIRMAKLILARI");
constexpr int kActivity = 31;

class PostingAtTheOfficeTest : public DrawnClassTest {
protected:
    void SetUp() override
    {
        DrawnClassTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString& name : {kTarik, kUmut})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        db.insert("C_TURNUVA", {{"Turnuva_Key", kActivity}, {"Adi", "TÜRKİYE KİCK BOKS ŞAMPİYONASI"},
                                {"Yer", "ANKARA"}, {"Tarih1", kCompetitionDay}, {"Tarih2", kCompetitionDay}});
    }

    // The class of four made, weighed in and drawn; its semi-finals and then
    // its final decided on the scoreboard, each for its blue athlete.
    void drawnClassDecided()
    {
        ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KG"));
        approvedList(kClass, 4);
        onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(kClass)); });
        ASSERT_EQ(round(kClass, Rounds::SemiFinal).size(), 2);
        onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
            for (const Record& semi : round(kClass, Rounds::SemiFinal))
                ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(semi.toInt("Kura_Key"), semi.str("Ad1")));
            const Record final = theFinal();
            ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(final.toInt("Kura_Key"), final.str("Ad1")));
        });
        ASSERT_FALSE(theFinal().str("Galip").isEmpty());
    }

    Record theFinal() { return round(kClass, Rounds::Final).value(0); }

    // The athlete of a decided bout who did not win it.
    static int loserOf(const Record& b)
    {
        return b.str("Galip") == b.str("Sira1") ? b.toInt("Sira2") : b.toInt("Sira1");
    }

    // "Derece Listesi" or "Puanlama Listesi" from " KURA ": "Tamam", its
    // preview closed when it shows one, "Çıkış".
    void listFromTheMenu(const QString& item, bool preview)
    {
        modals().expect("TAktar1S", [this, preview](QDialog*) {
            if (preview)
                expectPdf("liste");
            ASSERT_TRUE(Reach::press(Aktar1S->BitBtn3));
            ASSERT_TRUE(Reach::press(Aktar1S->BitBtn1));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " KURA ", item));
        EXPECT_EQ(modals().pending(), 0);
    }

    std::map<int, int> puan()
    {
        std::map<int, int> m;
        for (const Record& r : db.select("select Sira, Puan from C_LISTE where Brans = :b", {{"b", kClass}}))
            m[r.toInt("Sira")] = r.toInt("Puan");
        return m;
    }
};

// The bout entered by hand after the final is the class's last bout: it
// is neither its final nor a semi-final, and takes no place.
TEST_F(PostingAtTheOfficeTest, ABoutEnteredByHandIntoADecidedClassLeavesItsPlacesToItsFinal)
{
    ASSERT_NO_FATAL_FAILURE(drawnClassDecided());
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        modals().expect("TKura_Kayit", [](QDialog*) {
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit9, "71"));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->ComboBox4, "ERKEK"));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox5, "BÜYÜKLER"));
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit3, kTarik));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox1, "ANKARA"));
            ASSERT_TRUE(Reach::type(Kura_Kayit->Edit5, kUmut));
            ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox2, "İZMİR"));
            ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
        });
        acceptBoutSettings();
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
        ASSERT_NO_FATAL_FAILURE(decideForBlue());
    });
    const auto hand = db.first("select * from C_KURA where Ad1 = :n", {{"n", kTarik}});
    ASSERT_TRUE(hand.has_value());
    ASSERT_EQ(hand->str("Brans"), kClass);
    ASSERT_EQ(hand->str("Galip"), hand->str("Sira1"));
    const int lastKey = db.scalar("select max(Kura_Key) from C_KURA where Brans = :b", {{"b", kClass}}).toInt();
    ASSERT_EQ(hand->toInt("Kura_Key"), lastKey);

    ui().clear();
    MainWindowSteps::postResults(kActivity);
    EXPECT_EQ(ui().texts(), QStringList{TAktar1S::postedText(4, 0)});

    const Record final = theFinal();
    const Records semis = round(kClass, Rounds::SemiFinal);
    const int champion = final.toInt("Galip");
    EXPECT_EQ(MainWindowSteps::creditedPlaces(db, kActivity),
              (std::map<int, int>{{champion, 1}, {loserOf(final), 2}, {loserOf(semis[0]), 3}, {loserOf(semis[1]), 3}}));
    EXPECT_EQ(MainWindowSteps::placesWithoutTheirBout(db, kActivity, final.toInt("Kura_Key"),
                                                      {semis[0].toInt("Kura_Key"), semis[1].toInt("Kura_Key")}),
              QStringList());

    // "Derece Listesi" ranks by the same bracket: the semi-final loser the
    // runner-up beat is fourth.
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(listFromTheMenu("  Derece Listesi", true));
    EXPECT_EQ(ui().texts(), QStringList());
    const Record runnersSemi = semis[0].str("Galip") == QString::number(loserOf(final)) ? semis[0] : semis[1];
    const Record championsSemi = runnersSemi.toInt("Kura_Key") == semis[0].toInt("Kura_Key") ? semis[1] : semis[0];
    EXPECT_EQ(puan(), (std::map<int, int>{{champion, 1},
                                         {loserOf(final), 2},
                                         {loserOf(championsSemi), 3},
                                         {loserOf(runnersSemi), 4}}));
}

// A class whose final an earlier version's deletion took away while its
// semi-finals stood: the posting names it and posts none of its athletes;
// the lists say that it is given no place.
TEST_F(PostingAtTheOfficeTest, AClassWithoutItsFinalIsNamedAndNotPosted)
{
    ASSERT_NO_FATAL_FAILURE(drawnClassDecided());
    db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", theFinal().toInt("Kura_Key")}});
    const QString why = QStringLiteral("Kategoride Final Müsabakası Yok");

    ui().clear();
    MainWindowSteps::postResults(kActivity);
    EXPECT_EQ(ui().texts(), (QStringList{"71 KG ERKEK BÜYÜKLER Kategorisinin Dereceleri Kura Çizelgesinden "
                                         "Belirlenemedi: Kategoride Final Müsabakası Yok. Bu Kategorideki "
                                         "Sporcuların Sicillerine Turnuva Bilgileri İşlenmedi; Kura Çizelgesi "
                                         "Düzeltildikten Sonra İşlemi Yeniden Yapınız ...!",
                                         TAktar1S::postedText(0, 4)}));
    EXPECT_EQ(db.scalar("select count(*) from F_DER where Turnuva_Key = :t", {{"t", kActivity}}).toInt(), 0);

    const QString unranked = ResultsPosting::unrankedClassText(kClass, why);
    EXPECT_EQ(unranked, "71 KG ERKEK BÜYÜKLER Kategorisinin Dereceleri Kura Çizelgesinden Belirlenemedi: Kategoride "
                        "Final Müsabakası Yok. Bu Kategorideki Sporculara Derece Verilmedi ...!");
    ui().clear();
    ASSERT_NO_FATAL_FAILURE(listFromTheMenu("  Derece Listesi", false));
    EXPECT_EQ(ui().texts(), (QStringList{unranked, "Listelerde Herhangi bir Sporcu Bulunmamaktadır ...!"}));

    ui().clear();
    ASSERT_NO_FATAL_FAILURE(listFromTheMenu("  Puanlama Listesi", true));
    EXPECT_EQ(ui().texts(), QStringList{unranked});
}

} // namespace PostingAtTheOffice

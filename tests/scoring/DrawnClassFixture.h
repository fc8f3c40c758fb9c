#pragma once
// An office station with one weight class as the federation makes it: the
// class typed on the category screen (" Genel İşlemler " /
// "Branşlar/Kategoriler", which names it with its unit word, "71 KİLO ERKEK
// BÜYÜKLER"), its approved weigh-in list of athletes with names of a
// federation's length, the class drawn on the match screen, and bouts
// decided on the scoreboard for the athlete the test names.

#include "ReachFixture.h"

#include "app/kit/DbConventions.h"
#include "app/setup/Brans.h"
#include "competition/KurSec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace DrawnClass {

// Eight athletes of four regions, each with a club of his region.
struct Entrant {
    QString name, region, club;
};
inline const QList<Entrant> kEntrants = {
    {"MUHAMMED EMİN KARAOSMANOĞLU ÇAKIRBEYLİ", "ANKARA", "ANKARA ATAPAR GÜCÜ SPOR KULÜBÜ"},
    {"ABDURRAHMAN SELAHATTİN DEMİRKIRANOĞLU", "İZMİR", "İZMİR KARŞIYAKA DÖVÜŞ SPORLARI"},
    {"İBRAHİM HALİL ŞEVKETOĞLU KÜÇÜKKARAMAN", "ANKARA", "ANKARA ATAPAR GÜCÜ SPOR KULÜBÜ"},
    {"ÇAĞATAY UĞUR ÖZTÜRKMENOĞLU GÜLBAHARLI", "İZMİR", "İZMİR KARŞIYAKA DÖVÜŞ SPORLARI"},
    {"SELAHATTİN EYYÜP KARAHASANOĞLU ERGÜVEN", "İSTANBUL", "İSTANBUL BOĞAZİÇİ GENÇLİK SPOR"},
    {"MUSTAFA KEMALETTİN ÇELİKBİLEKOĞLU AYDIN", "ADANA", "ADANA ÇUKUROVA KICK BOKS KULÜBÜ"},
    {"HÜSEYİN GAZİ TOPRAKKALEOĞLU DURSUNBEYLİ", "İSTANBUL", "İSTANBUL BOĞAZİÇİ GENÇLİK SPOR"},
    {"ABDÜLKADİR ŞÜKRÜ YILDIRIMKAYAOĞLU ÖZKAN", "ADANA", "ADANA ÇUKUROVA KICK BOKS KULÜBÜ"}};

class DrawnClassTest : public ReachTest {
protected:
    DrawnClassTest() : ReachTest(StationKind::Office) {}

    void SetUp() override
    {
        ReachTest::SetUp();
        // The clubs of the register, each in its region.
        QStringList clubs;
        for (const Entrant& e : kEntrants) {
            if (clubs.contains(e.club))
                continue;
            clubs << e.club;
            db.insert("C_UYELIKSURESI",
                      {{"Durum_Key", Counters::next(db, "sayik")}, {"Durum", e.club}, {"E1", e.region}});
        }
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    }

    // " Genel İşlemler " / "Branşlar/Kategoriler": the class "71 <unit>
    // ERKEK BÜYÜKLER" typed and saved.
    void makeClassOnTheCategoryScreen(const QString& unit)
    {
        modals().expect("TBrans", [unit](QDialog*) {
            ASSERT_TRUE(Reach::type(Brans->Edit2, "71"));
            if (Brans->Edit5->text() != unit) {
                Brans->Edit5->clear();
                ASSERT_TRUE(Reach::type(Brans->Edit5, unit));
            }
            ASSERT_TRUE(Reach::choose(Brans->ComboBox4, "ERKEK"));
            ASSERT_TRUE(Reach::choose(Brans->DBLookupComboBox5, "BÜYÜKLER"));
            ASSERT_TRUE(Reach::type(Brans->Edit3, "67,01"));
            ASSERT_TRUE(Reach::type(Brans->Edit4, "71"));
            ui().clear();
            ASSERT_TRUE(Reach::press(Brans->BitBtn1));
            EXPECT_EQ(ui().texts(), QStringList{"Branş Kaydedildi ...!"});
            ASSERT_TRUE(Reach::press(Brans->BitBtn2));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Branşlar/Kategoriler"));
    }

    // The class's approved weigh-in list of the first `count` entrants, each
    // with his person record (a register number of seven digits). The
    // first athlete's back number is `firstBackNumber` when given.
    void approvedList(const QString& weightClass, int count, int firstBackNumber = 0)
    {
        Transaction tx(db);
        for (int i = 0; i < count; ++i) {
            const Entrant& e = kEntrants.at(i);
            const int key = Counters::next(db, "sayi1");
            const int person = 2000000 + key;
            const int number = i == 0 && firstBackNumber != 0 ? firstBackNumber
                                                              : 1000000 + Counters::next(db, "sayi3");
            db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", e.name},
                                    {"Vergi_Numarasi", QString::number(person)}, {"Tip", 1}, {"E50", "SPORCU"},
                                    {"E15", "ERKEK"}, {"E53", weightClass}, {"Kullanici", 1}, {"E38", 70.4},
                                    {"Vergi_Dairesi", e.region}, {"E16", e.club}});
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", weightClass}, {"Onay", 1}, {"Ad", e.name},
                                  {"Sira", number}, {"Musteri_Key", person}, {"Bolge", e.region}, {"Klup", e.club},
                                  {"Takim", e.club}, {"Cinsiyet", kMen}, {"TartilanKilo", 70.4}, {"Puan", 1}});
        }
        tx.commit();
    }

    // The bout of the bout list opened on the scoreboard with a double click
    // and decided on points for `winner`; the scoreboard closed. `whileOpen`
    // runs while the bout shows. Runs while the match screen shows the
    // bout's list.
    static void decideOnTheBoard(int boutKey, const QString& winner, const std::function<void()>& whileOpen = {})
    {
        const int row = rowOf(KuraList->DBGrid1, boutKey);
        ASSERT_GE(row, 0) << "bout " << boutKey << " not listed";
        acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(scoreboardOnItsDisplay());
        if (whileOpen)
            whileOpen();
        scoreboardKey(Qt::Key_X);
        ASSERT_TRUE(Reach::choose(Skor->ComboBox1, winner));
        ASSERT_TRUE(Reach::choose(Skor->ComboBox2, "Points"));
        ASSERT_TRUE(Reach::press(Skor->BitBtn1));
        scoreboardKey(Qt::Key_Escape);
        ASSERT_FALSE(Skor->isVisible());
    }

    Record bout(int key)
    {
        const auto r = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
        EXPECT_TRUE(r.has_value()) << "no bout " << key;
        return r.value_or(Record());
    }

    // The bouts of a round of the class, in their order.
    Records round(const QString& weightClass, const QString& tur)
    {
        return db.select("select * from C_KURA where Brans = :b and Tur = :t order by Sira",
                         {{"b", weightClass}, {"t", tur}});
    }

    int boutsOf(const QString& weightClass)
    {
        return db.scalar("select count(*) from C_KURA where Brans = :b", {{"b", weightClass}}).toInt();
    }

    static QStringList items(const QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
};

} // namespace DrawnClass

// A correction of a drawn bout through the bout popup's "Düzelt", walked from
// the main window of an office station: the weight class made on the
// category screen ("Branşlar/Kategoriler", which names it with its unit word,
// "71 KİLO ERKEK BÜYÜKLER"), the class drawn on the match screen, one bout
// corrected. A correction that leaves the weight, gender and category name
// as the dialog showed them keeps the bout in its class; a changed weight,
// gender or category name composes the class anew (weight, " KG ", gender,
// category name), as a new bout's class is composed.
#include "ReachFixture.h"

#include "app/kit/DbConventions.h"
#include "app/setup/Brans.h"
#include "competition/KuraKayit.h"
#include "competition/KurSec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace BoutCorrection {

// Four athletes with names of a federation's length, from two regions.
struct Entrant {
    QString name, region, club;
};
const QList<Entrant> kEntrants = {
    {"MUHAMMED EMİN KARAOSMANOĞLU ÇAKIRBEYLİ", "ANKARA", "ANKARA ATAPAR GÜCÜ SPOR KULÜBÜ"},
    {"ABDURRAHMAN SELAHATTİN DEMİRKIRANOĞLU", "İZMİR", "İZMİR KARŞIYAKA DÖVÜŞ SPORLARI"},
    {"İBRAHİM HALİL ŞEVKETOĞLU KÜÇÜKKARAMAN", "ANKARA", "ANKARA ATAPAR GÜCÜ SPOR KULÜBÜ"},
    {"ÇAĞATAY UĞUR ÖZTÜRKMENOĞLU GÜLBAHARLI", "İZMİR", "İZMİR KARŞIYAKA DÖVÜŞ SPORLARI"}};

struct Correction {
    const char* name;
    const char* unit;           // the unit word typed on the category screen
    const char* weight;         // "" leaves the field as shown
    const char* gender;         // "" leaves it
    const char* categoryName;   // "" leaves it
    const char* savedClass;     // the bout's class after the correction
    const char* savedGender;
};

void PrintTo(const Correction& c, std::ostream* os)
{
    *os << c.name;
}

class BoutCorrectionAtTheOffice : public ReachTest, public ::testing::WithParamInterface<Correction> {
protected:
    BoutCorrectionAtTheOffice() : ReachTest(StationKind::Office) {}

    void SetUp() override
    {
        ReachTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    }

    // " Genel İşlemler " / "Branşlar/Kategoriler": the class typed and saved.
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

    // The class's approved weigh-in list.
    void approvedList(const QString& weightClass)
    {
        Transaction tx(db);
        for (const Entrant& e : kEntrants) {
            const int key = Counters::next(db, "sayi1");
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", weightClass}, {"Onay", 1}, {"Ad", e.name},
                                  {"Sira", 1000000 + Counters::next(db, "sayi3")}, {"Musteri_Key", 2000000 + key},
                                  {"Bolge", e.region}, {"Klup", e.club}, {"Takim", e.club}, {"Cinsiyet", kMen},
                                  {"TartilanKilo", 70.4}, {"Puan", 1}});
        }
        tx.commit();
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

TEST_P(BoutCorrectionAtTheOffice, KeepsTheBoutInItsClassUnlessItsWeightGenderOrCategoryChanged)
{
    const Correction& c = GetParam();
    const QString drawnClass = "71 " + QString::fromUtf8(c.unit) + " ERKEK BÜYÜKLER";
    const QString savedClass = QString::fromUtf8(c.savedClass);
    const bool moved = savedClass != drawnClass;
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen(QString::fromUtf8(c.unit)));
    ASSERT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", drawnClass}}).toInt(), 1);
    approvedList(drawnClass);

    // The draw: one round a bout.
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox2, drawnClass));
        modals().expect("TKur_Sec", [](QDialog*) {
            ASSERT_TRUE(Reach::press(Kur_Sec->RadioButton1));
            Kur_Sec->Edit5->selectAll();
            ASSERT_TRUE(Reach::type(Kur_Sec->Edit5, "1"));
            ASSERT_TRUE(Reach::press(Kur_Sec->BitBtn4));
        });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn7));
    });
    const int drawn = boutsOf(drawnClass);
    ASSERT_GE(drawn, 3) << "two semi-finals and the final";
    const int classes = db.scalar("select count(*) from C_BRANS").toInt();

    // "Düzelt" on the first semi-final: three rounds, and the case's change.
    int key = 0;
    int scoreboardBout = 0;
    QString scoreboardClass;
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, drawnClass));
        ASSERT_EQ(KuraList->DBGrid1->rowCount(), drawn);
        const int row = openBout(KuraList->DBGrid1, 0, true);
        ASSERT_GE(row, 0);
        key = KuraList->DBGrid1->record(row).toInt("Kura_Key");
        modals().expect("TKura_Kayit", [&](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            // The class as the dialog shows it.
            EXPECT_EQ(d->Edit9->text(), "71");
            EXPECT_EQ(d->ComboBox4->currentText(), "ERKEK");
            EXPECT_EQ(d->Edit7->text(), "BÜYÜKLER");
            EXPECT_EQ(d->MaskEdit1->text(), "1");
            // The operator's double click on the digit selects it.
            ASSERT_TRUE(Reach::usable(d->MaskEdit1));
            QTest::mouseDClick(d->MaskEdit1, Qt::LeftButton, Qt::NoModifier, {4, d->MaskEdit1->height() / 2});
            ASSERT_TRUE(Reach::type(d->MaskEdit1, "3"));
            if (*c.weight) {
                d->Edit9->clear();
                ASSERT_TRUE(Reach::type(d->Edit9, QString::fromUtf8(c.weight)));
            }
            if (*c.gender) {
                ASSERT_TRUE(Reach::choose(d->ComboBox4, QString::fromUtf8(c.gender)));
            }
            if (*c.categoryName) {
                ASSERT_TRUE(Reach::choose(d->DBLookupComboBox5, QString::fromUtf8(c.categoryName)));
            }
            ui().clear();
            ASSERT_TRUE(Reach::press(d->BitBtn1));
        });
        // The scoreboard's settings open for the corrected bout, in the list
        // of the class it was saved in.
        modals().expect("TSkorb_giris", [&](QDialog*) {
            scoreboardBout = KuraList->DBGrid1->currentRecord().toInt("Kura_Key");
            scoreboardClass = KuraList->DBGrid1->currentRecord().str("Brans");
            ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2));
        });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Tur_Mac", "Düzelt"));
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
        EXPECT_EQ(KuraList->DBGrid1->rowCount(), moved ? 1 : drawn) << "the list of the saved class";
        // The bout classes offered.
        const QStringList offered = items(KuraList->DBLookupComboBox1);
        EXPECT_TRUE(offered.contains(drawnClass));
        EXPECT_TRUE(offered.contains(savedClass));
        EXPECT_EQ(int(offered.size()), moved ? 2 : 1) << offered.join(" | ");
    });
    EXPECT_EQ(scoreboardBout, key);
    EXPECT_EQ(scoreboardClass, savedClass);

    const auto bout = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    ASSERT_TRUE(bout.has_value());
    EXPECT_EQ(bout->str("Brans"), savedClass);
    EXPECT_EQ(bout->str("Cinsiyet"), QString::fromUtf8(c.savedGender));
    EXPECT_EQ(bout->str("Raunt_Say"), "3");
    EXPECT_EQ(boutsOf(drawnClass), moved ? drawn - 1 : drawn);
    EXPECT_EQ(db.scalar("select count(*) from C_BRANS").toInt(), moved ? classes + 1 : classes);
    if (moved) {
        // The new class, made as a new bout's class is made.
        const auto made = db.first("select * from C_BRANS where Durum = :d", {{"d", savedClass}});
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->str("E_B"), QString::fromUtf8(c.savedGender) == "BAYAN" ? "B" : "E");
        const double weight = *c.weight ? QString::fromUtf8(c.weight).toDouble() : 71.0;
        EXPECT_DOUBLE_EQ(made->toDouble("Kilo"), weight);
        EXPECT_DOUBLE_EQ(made->toDouble("UstKilo"), weight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoutCorrectionAtTheOffice,
    ::testing::Values(
        Correction{"OnlyTheRounds", "KİLO", "", "", "", "71 KİLO ERKEK BÜYÜKLER", "ERKEK"},
        Correction{"AnotherUnitWord", "KİLOGRAM", "", "", "", "71 KİLOGRAM ERKEK BÜYÜKLER", "ERKEK"},
        Correction{"WeightChanged", "KİLO", "75", "", "", "75 KG ERKEK BÜYÜKLER", "ERKEK"},
        Correction{"GenderChanged", "KİLO", "", "BAYAN", "", "71 KG BAYAN BÜYÜKLER", "BAYAN"},
        Correction{"CategoryChanged", "KİLO", "", "", "GENÇLER", "71 KG ERKEK GENÇLER", "ERKEK"}),
    [](const ::testing::TestParamInfo<Correction>& info) { return std::string(info.param.name); });

} // namespace BoutCorrection

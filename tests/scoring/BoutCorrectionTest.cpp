// A correction of a drawn bout through the bout popup's "Düzelt", walked from
// the main window of an office station: the weight class made on the
// category screen ("Branşlar/Kategoriler", which names it with its unit word,
// "71 KİLO ERKEK BÜYÜKLER"), the class drawn on the match screen, one bout
// corrected. A correction that leaves the weight, gender and category name
// as the dialog showed them keeps the bout in its class; a changed weight,
// gender or category name would compose the class anew (weight, " KG ",
// gender, category name), as a new bout's class is composed, and is refused
// for a bout of the drawn bracket: its final waits for it. A side the draw did
// not seat (a label waiting for a winner, an athlete the advancement put
// there) keeps what it holds; a ring on a database of its own keeps the
// bout in the class the main database knows.
#include "DrawnClassFixture.h"

#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"

#include "app/BrivexSchema.h"
#include "platform/paths/DriveMap.h"
#include "scoring/MainDatabaseCopy.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>

namespace BoutCorrection {

using namespace DrawnClass;

// The digits of the rounds field selected as the operator's double click
// selects them, and a new count typed.
void typeRounds(TKura_Kayit* d, const QString& rounds)
{
    ASSERT_TRUE(Reach::usable(d->MaskEdit1));
    QTest::mouseDClick(d->MaskEdit1, Qt::LeftButton, Qt::NoModifier, {4, d->MaskEdit1->height() / 2});
    ASSERT_TRUE(Reach::type(d->MaskEdit1, rounds));
}

// A correction's change of class, each part only where the case names one:
// the weight typed, the gender and the category name chosen.
void typeClassChange(TKura_Kayit* d, const char* weight, const char* gender, const char* categoryName)
{
    if (*weight) {
        d->Edit9->clear();
        ASSERT_TRUE(Reach::type(d->Edit9, QString::fromUtf8(weight)));
    }
    if (*gender) {
        ASSERT_TRUE(Reach::choose(d->ComboBox4, QString::fromUtf8(gender)));
    }
    if (*categoryName) {
        ASSERT_TRUE(Reach::choose(d->DBLookupComboBox5, QString::fromUtf8(categoryName)));
    }
}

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

class BoutCorrectionAtTheOffice : public DrawnClassTest, public ::testing::WithParamInterface<Correction> {};

TEST_P(BoutCorrectionAtTheOffice, KeepsTheBoutInItsClassUnlessItsWeightGenderOrCategoryChanged)
{
    const Correction& c = GetParam();
    const QString drawnClass = "71 " + QString::fromUtf8(c.unit) + " ERKEK BÜYÜKLER";
    const QString savedClass = QString::fromUtf8(c.savedClass);
    const bool moved = savedClass != drawnClass;
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen(QString::fromUtf8(c.unit)));
    ASSERT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", drawnClass}}).toInt(), 1);
    approvedList(drawnClass, 4);

    // The draw: one round a bout.
    onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(drawnClass)); });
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
        const QString label = BracketRules::Bout::of(bout(key)).label();
        modals().expect("TKura_Kayit", [&](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            // The class as the dialog shows it.
            EXPECT_EQ(d->Edit9->text(), "71");
            EXPECT_EQ(d->ComboBox4->currentText(), "ERKEK");
            EXPECT_EQ(d->Edit7->text(), "BÜYÜKLER");
            EXPECT_EQ(d->MaskEdit1->text(), "1");
            ASSERT_NO_FATAL_FAILURE(typeRounds(d, "3"));
            ASSERT_NO_FATAL_FAILURE(typeClassChange(d, c.weight, c.gender, c.categoryName));
            ui().clear();
            ASSERT_TRUE(Reach::press(d->BitBtn1));
            if (moved) {
                // A semi-final its final waits for stays in its bracket; the
                // dialog stays open with what was typed.
                EXPECT_EQ(ui().texts(), QStringList{TKura_Kayit::movedOutOfBracketText(drawnClass, label)});
                EXPECT_TRUE(d->isVisible());
                ASSERT_TRUE(Reach::press(d->BitBtn2));
            }
        });
        // The scoreboard's settings open for the corrected bout, in the list
        // of the class it was saved in.
        if (!moved)
            modals().expect("TSkorb_giris", [&](QDialog*) {
                scoreboardBout = KuraList->DBGrid1->currentRecord().toInt("Kura_Key");
                scoreboardClass = KuraList->DBGrid1->currentRecord().str("Brans");
                ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2));
            });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Tur_Mac", "Düzelt"));
        if (moved) {
            EXPECT_EQ(ui().texts(), QStringList{TKura_Kayit::movedOutOfBracketText(drawnClass, label)});
            EXPECT_EQ(KuraList->DBGrid1->rowCount(), drawn);
            EXPECT_EQ(items(KuraList->DBLookupComboBox1), QStringList{drawnClass});
            return;
        }
        EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
        EXPECT_EQ(KuraList->DBGrid1->rowCount(), drawn) << "the list of the saved class";
        // The bout classes offered.
        EXPECT_EQ(items(KuraList->DBLookupComboBox1), QStringList{savedClass});
    });
    const auto bout = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    ASSERT_TRUE(bout.has_value());
    if (moved) {
        // Nothing of the correction is stored, not even the row of the class
        // it would have defined: "Branşlar/Kategoriler" offers no new class.
        EXPECT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", savedClass}}).toInt(), 0);
        EXPECT_EQ(db.scalar("select count(*) from C_BRANS").toInt(), classes);
        EXPECT_EQ(bout->str("Brans"), drawnClass);
        EXPECT_EQ(bout->str("Cinsiyet"), "ERKEK");
        EXPECT_EQ(bout->str("Raunt_Say"), "1");
        EXPECT_EQ(boutsOf(drawnClass), drawn);
        EXPECT_EQ(BracketRules::faults(BracketRules::classBouts(db, drawnClass, "ERKEK")).size(), 0);
        return;
    }
    EXPECT_EQ(scoreboardBout, key);
    EXPECT_EQ(scoreboardClass, savedClass);

    EXPECT_EQ(bout->str("Brans"), savedClass);
    EXPECT_EQ(bout->str("Cinsiyet"), QString::fromUtf8(c.savedGender));
    EXPECT_EQ(bout->str("Raunt_Say"), "3");
    EXPECT_EQ(boutsOf(drawnClass), drawn);
    EXPECT_EQ(db.scalar("select count(*) from C_BRANS").toInt(), classes);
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

// --- Sides the draw did not seat ---------------------------------------------

class BoutCorrectionOfUnseatedSides : public DrawnClassTest {
protected:
    const QString weightClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");

    // The region the athlete with the back number was weighed in with.
    QString weighedInRegion(const QString& backNumber)
    {
        return db.scalar("select Bolge from C_LISTE where Sira = :s", {{"s", backNumber.toInt()}}).toString();
    }
};

// Eight athletes: four quarter-finals, three of them decided on the
// scoreboard. One semi-final then holds two athletes the advancement put
// there; the other holds one and waits for the fourth quarter-final (its
// side holds the label "ÇEYREK FİNAL 4.MAÇ"). "Düzelt" of the rounds alone
// saves either without asking for a region, and the sides keep what they
// hold; the athlete who later fills the waiting side shows his own region
// on the scoreboard. A new bout still needs both regions.
TEST_F(BoutCorrectionOfUnseatedSides, ARoundsChangeAsksNoRegionAndTheSidesKeepWhatTheyHold)
{
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KİLO"));
    approvedList(weightClass, 8);
    onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(weightClass)); });
    const Records quarters = round(weightClass, "ÇEYREK FİNAL");
    ASSERT_EQ(quarters.size(), 4);
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(quarters[i].toInt("Kura_Key"), quarters[i].str("Ad1")));
    });
    Records semis = round(weightClass, "YARI FİNAL");
    ASSERT_EQ(semis.size(), 2);
    const auto waits = [](const Record& b) { return b.str("Sira1").isEmpty() || b.str("Sira2").isEmpty(); };
    if (waits(semis[0]))
        std::swap(semis[0], semis[1]);
    const Record advanced = semis[0], waiting = semis[1];
    ASSERT_FALSE(waits(advanced));
    ASSERT_TRUE(waits(waiting));
    const int labelSide = waiting.str("Sira1").isEmpty() ? 1 : 2;
    const QString label = waiting.str(QString("Ad%1").arg(labelSide));
    EXPECT_EQ(label, "ÇEYREK FİNAL 4.MAÇ");

    const QStringList sideColumns{"Ad1",  "Bolge1", "Klup1",    "Sira1",    "Tip1", "Ad2",
                                  "Bolge2", "Klup2", "Sira2", "Tip2", "Tur_Key1", "Tur_Key2"};
    for (const Record& semi : {advanced, waiting}) {
        const int key = semi.toInt("Kura_Key");
        const bool opens = !waits(semi);
        onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
            const int row = rowOf(KuraList->DBGrid1, key);
            ASSERT_GE(row, 0);
            modals().expect("TKura_Kayit", [&](QDialog*) {
                TKura_Kayit* d = Kura_Kayit;
                // Both sides show what they hold, and can be changed no more
                // than the bout that fills them.
                EXPECT_EQ(d->Edit3->text(), semi.str("Ad1"));
                EXPECT_EQ(d->Edit5->text(), semi.str("Ad2"));
                EXPECT_TRUE(d->GroupBox1->isVisible());
                EXPECT_FALSE(d->GroupBox1->isEnabled());
                EXPECT_FALSE(d->GroupBox2->isEnabled());
                EXPECT_FALSE(Reach::usable(d->DBLookupComboBox1));
                EXPECT_FALSE(Reach::usable(d->Edit6));
                ASSERT_NO_FATAL_FAILURE(typeRounds(d, "3"));
                ui().clear();
                ASSERT_TRUE(Reach::press(d->BitBtn1));
            });
            if (opens)
                modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
            ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Tur_Mac", "Düzelt"));
            QStringList told{"Sporcular Müsabakaya Kaydedildi ...!"};
            if (!opens)
                told << "Yarışacak Sporcular Belli Olmadığından Skorboard Açılamıyor ...!";
            EXPECT_EQ(ui().texts(), told) << "no region asked for";
        });
        const Record after = bout(key);
        EXPECT_EQ(after.str("Raunt_Say"), "3");
        EXPECT_EQ(after.str("Brans"), weightClass);
        for (const QString& c : sideColumns)
            EXPECT_EQ(after.str(c), semi.str(c)) << c.toStdString() << " of bout " << key;
    }

    // The fourth quarter-final decided for red: its winner fills the waiting
    // side, and the scoreboard shows each athlete's own region.
    const Record fourth = quarters[3];
    const QString arriving = fourth.str("Ad2");
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(fourth.toInt("Kura_Key"), arriving));
    });
    const Record filled = bout(waiting.toInt("Kura_Key"));
    const QString n = QString::number(labelSide);
    ASSERT_EQ(filled.str("Ad" + n), arriving);
    EXPECT_EQ(filled.str("Sira" + n), fourth.str("Sira2"));
    EXPECT_EQ(filled.str("Bolge" + n), waiting.str("Bolge" + n)) << "nothing typed for the label";
    QStringList shown;
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(filled.toInt("Kura_Key"), filled.str("Ad1"), [&] {
            shown << Skor->Takim1->text() << Skor->Takim2->text();
        }));
    });
    EXPECT_EQ(shown, (QStringList{weighedInRegion(filled.str("Sira1")), weighedInRegion(filled.str("Sira2"))}));
    EXPECT_EQ(shown.value(labelSide - 1), fourth.str("Bolge2")) << "the arriving athlete's own region";

    // A new bout: the red region left out is refused as before, nothing stored.
    const int bouts = db.scalar("select count(*) from C_KURA").toInt();
    onMatchScreen([&] {
        modals().expect("TKura_Kayit", [&](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            EXPECT_TRUE(d->GroupBox1->isEnabled());
            EXPECT_TRUE(d->GroupBox2->isEnabled());
            d->Edit9->clear();
            ASSERT_TRUE(Reach::type(d->Edit9, "57"));
            ASSERT_TRUE(Reach::choose(d->ComboBox4, "ERKEK"));
            ASSERT_TRUE(Reach::choose(d->DBLookupComboBox5, "GENÇLER"));
            ASSERT_TRUE(Reach::type(d->Edit3, kEntrants[0].name));
            ASSERT_TRUE(Reach::choose(d->DBLookupComboBox1, kEntrants[0].region));
            ASSERT_TRUE(Reach::type(d->Edit5, kEntrants[1].name));
            ui().clear();
            ASSERT_TRUE(Reach::press(d->BitBtn1));
            EXPECT_EQ(ui().texts(), QStringList{"Kırmızı Köşe Bölgesini Seçmediniz ...!"});
            ASSERT_TRUE(Reach::press(d->BitBtn2));
        });
        ASSERT_TRUE(Reach::press(KuraList->BitBtn11));
    });
    EXPECT_EQ(db.scalar("select count(*) from C_KURA").toInt(), bouts);
}

// --- A ring on a database of its own -------------------------------------------

const QString kMainOnM = QStringLiteral("M:\\QVX_PROG\\Fdr.mdb");

struct RingCorrection {
    const char* name;
    const char* weight;         // "" leaves the field as shown
    const char* gender;         // "" leaves it
    const char* categoryName;   // "" leaves it
    bool refused;
};

void PrintTo(const RingCorrection& c, std::ostream* os)
{
    *os << c.name;
}

// The station is a ring: it scores on its own database, a copy of the main
// computer's (the class and its draw), and reaches the main computer's
// folder as drive M:.
class BoutCorrectionOnARing : public DrawnClassTest, public ::testing::WithParamInterface<RingCorrection> {
protected:
    void TearDown() override
    {
        main.close();
        DrawnClassTest::TearDown();
    }

    void linkToTheMainDatabase()
    {
        ASSERT_TRUE(mainDir.isValid());
        DriveMap::mapDrive('M', mainDir.path(), true);
        const QString file = DriveMap::toHost(kMainOnM);
        QDir().mkpath(QFileInfo(file).path());
        main.open(file, false);
        brivexSchema().create(main);
        Transaction tx(main);
        for (const char* table : {"C_BRANS", "C_KURA"}) {
            main.exec(QString("delete from %1").arg(table));
            for (const Record& r : db.select(QString("select * from %1").arg(table)))
                main.insert(table, r.toMap());
        }
        tx.commit();
    }

    static QStringList rows(Database& on, const QString& sql)
    {
        QStringList texts;
        for (const Record& r : on.select(sql)) {
            QStringList cells;
            for (const QVariant& v : r.toMap())
                cells << v.toString();
            texts << cells.join("|");
        }
        return texts;
    }

    const QString weightClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");
    QTemporaryDir mainDir;
    Database main;
};

TEST_P(BoutCorrectionOnARing, KeepsTheBoutInTheClassTheMainDatabaseKnows)
{
    const RingCorrection& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KİLO"));
    approvedList(weightClass, 4);
    onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(weightClass)); });
    const int drawn = boutsOf(weightClass);
    ASSERT_NO_FATAL_FAILURE(linkToTheMainDatabase());
    const QStringList classes = rows(db, "select * from C_BRANS order by Durum_Key");
    const QStringList mainClasses = rows(main, "select * from C_BRANS order by Durum_Key");
    const Record semi = round(weightClass, "YARI FİNAL").value(0);
    const int key = semi.toInt("Kura_Key");
    ASSERT_NE(key, 0);
    const QStringList before = rows(db, QString("select * from C_KURA where Kura_Key = %1").arg(key));

    // "Düzelt": three rounds, and the case's change.
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        const int row = rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(row, 0);
        modals().expect("TKura_Kayit", [&](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            ASSERT_NO_FATAL_FAILURE(typeRounds(d, "3"));
            ASSERT_NO_FATAL_FAILURE(typeClassChange(d, c.weight, c.gender, c.categoryName));
            ui().clear();
            ASSERT_TRUE(Reach::press(d->BitBtn1));
            if (c.refused) {
                EXPECT_EQ(ui().texts(), QStringList{TKura_Kayit::kClassAtTheMain});
                EXPECT_TRUE(d->isVisible()) << "the dialog stays for another change or \"Kapat\"";
                ASSERT_TRUE(Reach::press(d->BitBtn2));
            } else {
                EXPECT_EQ(ui().texts(), QStringList{"Sporcular Müsabakaya Kaydedildi ...!"});
            }
        });
        if (!c.refused)
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Tur_Mac", "Düzelt"));
    });
    ASSERT_EQ(Kura_Kayit->FSaved, c.refused ? 0 : 1);
    EXPECT_EQ(rows(db, "select * from C_BRANS order by Durum_Key"), classes) << "no class made on the ring";
    if (c.refused) {
        EXPECT_EQ(rows(db, QString("select * from C_KURA where Kura_Key = %1").arg(key)), before);
    }
    ASSERT_EQ(bout(key).str("Brans"), weightClass);
    EXPECT_EQ(bout(key).str("Raunt_Say"), c.refused ? semi.str("Raunt_Say") : "3");

    // The semi-final decided on the ring's scoreboard and copied: the main
    // database keeps its classes, and the bracket all its bouts.
    const QString winner = semi.str("Ad1");
    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        ASSERT_NO_FATAL_FAILURE(decideOnTheBoard(key, winner));
    });
    EXPECT_EQ(MainDatabaseCopy::pendingKeys(db), QStringList()) << "the copy went";
    EXPECT_EQ(rows(main, "select * from C_BRANS order by Durum_Key"), mainClasses);
    EXPECT_EQ(main.scalar("select count(*) from C_KURA").toInt(), drawn);
    EXPECT_EQ(main.scalar("select count(*) from C_KURA where Brans = :b", {{"b", weightClass}}).toInt(), drawn);
    const auto copied = main.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->str("Salon"), winner);
    const auto final = main.first("select * from C_KURA where Brans = :b and Tur = 'FİNAL'", {{"b", weightClass}});
    ASSERT_TRUE(final.has_value());
    EXPECT_TRUE(final->str("Ad1") == winner || final->str("Ad2") == winner) << "the winner waits in the final";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoutCorrectionOnARing,
    ::testing::Values(RingCorrection{"OnlyTheRounds", "", "", "", false},
                      RingCorrection{"WeightChanged", "72", "", "", true},
                      RingCorrection{"GenderChanged", "", "BAYAN", "", true},
                      RingCorrection{"CategoryChanged", "", "", "GENÇLER", true}),
    [](const ::testing::TestParamInfo<RingCorrection>& info) { return std::string(info.param.name); });

} // namespace BoutCorrection

// Two printed documents of the match screen, each walked from the main
// window of an office station as the clerk walks it: the bout list with
// bouts on rings 9, 10 and 20, and the landscape bracket chart of classes of
// 3, 4, 8 and 64 slots with names, clubs and back numbers of real length.
#include "ChartTexts.h"
#include "ReachFixture.h"

#include "app/kit/DbConventions.h"
#include "app/setup/Brans.h"
#include "competition/KurSec.h"
#include "platform/report/ReportFit.h"
#include "platform/report/ReportFonts.h"
#include "reports/PrintMenu2D_1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>
#include <set>

// The bout list printed from the match screen carries the ring and order of
// every bout as the match screen's grid shows it, for rings 10 to 20 as for
// rings 1 to 9: a class made on the category screen, drawn on the match
// screen, three of its bouts opened on rings 9, 10 and 20 (typed into the
// bout settings, as the operator of each ring types his ring) and decided,
// then "Kura Listesi" from the tool bar's drop-down, saved as PDF.
namespace BoutListRings {

const QString kClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");

// Eight athletes with names and clubs of a federation's length.
const QStringList kNames = {"MUHAMMED EMİN KARAOSMANOĞLU ÇAKIRBEYLİ", "ABDURRAHMAN DEMİRKIRANOĞLU GÜLBAHARLI",
                            "SELAHATTİN ŞEVKETOĞLU KÜÇÜKKARAMAN",     "MUSTAFA KEMAL ÖZTÜRKMENOĞLU KAHRAMANLI",
                            "HÜSEYİN CAHİT HACIOSMANOĞLU BÜYÜKKÖSE",  "İBRAHİM HALİL KOCABIYIKOĞLU ALTUNBAŞAK",
                            "FATİH SULTAN ÇALIŞKANOĞLU TOPÇUOĞULLARI", "ŞEVKET TURGUT YILDIZHANOĞLU KARADENİZLİ"};
const QStringList kClubs = {"KAHRAMANMARAŞ BÜYÜKŞEHİR BELEDİYESİ SPOR", "AFYONKARAHİSAR GENÇLİK VE SPOR KULÜBÜ SK"};
const QStringList kRegions = {"KAHRAMANMARAŞ", "AFYONKARAHİSAR"};

class BoutListOnRings : public ReachTest {
protected:
    BoutListOnRings() : ReachTest(StationKind::Office) {}

    void SetUp() override
    {
        ReachTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    }

    // " Genel İşlemler " / "Branşlar/Kategoriler": the class typed and saved.
    static void makeClassOnTheCategoryScreen()
    {
        modals().expect("TBrans", [](QDialog*) {
            ASSERT_TRUE(Reach::type(Brans->Edit2, "71"));
            ASSERT_TRUE(Reach::choose(Brans->ComboBox4, "ERKEK"));
            ASSERT_TRUE(Reach::choose(Brans->DBLookupComboBox5, "BÜYÜKLER"));
            ASSERT_TRUE(Reach::type(Brans->Edit3, "67,01"));
            ASSERT_TRUE(Reach::type(Brans->Edit4, "71"));
            ASSERT_TRUE(Reach::press(Brans->BitBtn1));
            ASSERT_TRUE(Reach::press(Brans->BitBtn2));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Branşlar/Kategoriler"));
    }

    // The class's approved weigh-in list, back numbers of seven digits.
    void approvedList()
    {
        Transaction tx(db);
        for (int i = 0; i < kNames.size(); ++i) {
            const int key = Counters::next(db, "sayi1");
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", kClass}, {"Onay", 1}, {"Ad", kNames[i]},
                                  {"Sira", 1000000 + Counters::next(db, "sayi3")}, {"Musteri_Key", 2000000 + key},
                                  {"Bolge", kRegions[i % 2]}, {"Klup", kClubs[i % 2]}, {"Takim", kClubs[i % 2]},
                                  {"Cinsiyet", kMen}, {"TartilanKilo", 70.4}, {"Puan", 1}});
        }
        tx.commit();
    }

    // The bout settings of an opening: the officials typed, the ring and
    // the match number typed over the proposal, "Devam".
    static void acceptSettingsOnRing(const QString& ring, const QString& match)
    {
        modals().expect("TSkorb_giris", [ring, match](QDialog*) {
            for (auto [field, name] : {std::pair{Skorb_giris->Edit8, "ORTA HAKEM"},
                                       std::pair{Skorb_giris->Edit1, "ALİ"}, std::pair{Skorb_giris->Edit2, "VELİ"},
                                       std::pair{Skorb_giris->Edit3, "CEM"}}) {
                field->clear();
                ASSERT_TRUE(Reach::type(field, name));
            }
            Skorb_giris->Edit10->clear();
            ASSERT_TRUE(Reach::type(Skorb_giris->Edit10, ring));
            Skorb_giris->Edit9->clear();
            ASSERT_TRUE(Reach::type(Skorb_giris->Edit9, match));
            ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn4));
        });
    }
};

TEST_F(BoutListOnRings, PrintsTheRingAndOrderTheMatchScreenShowsForRingsNineTenAndTwenty)
{
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen());
    ASSERT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", kClass}}).toInt(), 1);
    approvedList();

    QStringList shown;   // the grid's "Sıra" of every bout that has one
    QString pdf;
    onMatchScreen([&] {
        // The draw: one round a bout.
        ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(kClass));

        // Three bouts, each opened on its ring and decided there.
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kClass));
        const std::pair<const char*, const char*> rings[] = {{"9", "1"}, {"10", "2"}, {"20", "3"}};
        for (const auto& [ring, match] : rings) {
            const int row = openBout(KuraList->DBGrid1, 0, true);
            ASSERT_GE(row, 0) << "ring " << ring;
            acceptSettingsOnRing(ring, match);
            ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row, "Ad1"));
            ASSERT_NO_FATAL_FAILURE(decideForBlue());
        }

        // What the grid shows under "Sıra".
        TDBGrid* grid = KuraList->DBGrid1;
        const int column = grid->columnOf("Skor");
        ASSERT_GE(column, 0);
        EXPECT_FALSE(grid->isColumnHidden(column));
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const QString code = grid->cellText(row, column).trimmed(); !code.isEmpty())
                shown << code;

        expectListTitle("KURA LİSTESİ");
        pdf = expectPdf("kura-listesi");
        ASSERT_TRUE(Reach::dropDown(KuraList->ToolButton2, "Kura Listesi"));
    });
    EXPECT_EQ(shown, (QStringList{"9001", "10002", "20003"}));

    // The list prints each of them as ring "/" order, the ring whole.
    ASSERT_TRUE(printed.count("kura-listesi"));
    QStringList listed;
    for (const QString& t : textsOf(printed["kura-listesi"], "QRDBText9"))
        if (!t.trimmed().isEmpty())
            listed << t;
    EXPECT_EQ(listed, (QStringList{"9/001", "10/002", "20/003"}));
    const QString text = pdftotext(pdf);
    for (const QString& code : shown) {
        const QString ringOrder = code.left(code.size() - 3) + "/" + code.right(3);
        const QRegularExpression whole("(^|\\s)" + QRegularExpression::escape(ringOrder) + "(\\s|$)");
        EXPECT_TRUE(text.contains(whole)) << ringOrder << "\n" << text;
    }
}

} // namespace BoutListRings

// The landscape bracket chart ("Kura Çizelgesi (Yatay)") of classes of 3,
// 4, 8 and 64 slots, made as the office makes them: the class on the
// category screen, its weigh-in list of names of 34 to 40 letters, clubs of
// 40 and seven-digit back numbers, the draw on the match screen, bouts
// decided on the scoreboard, and the chart printed from the match screen's
// tool bar with "Bölge", "Kulüp", "Sırt Numarası" and "Puan" ticked. On the
// page every kind of text (names, places, bout numbers, winners) prints in
// one size; none below 5 points, but where the chart's rows cannot hold two
// lines of 5 points (the rows of 10 pixels of 64 slots); the upper and the
// lower athlete of a bout alike; every name and club whole in the PDF.
namespace LandscapeChartType {

const QStringList kFirstNames = {"MUHAMMED EMİN", "ABDURRAHMAN",   "SELAHATTİN",   "MUSTAFA KEMAL",
                                 "HÜSEYİN CAHİT", "İBRAHİM HALİL", "FATİH SULTAN", "ŞEVKET TURGUT"};
const QStringList kSurnames = {"KARAOSMANOĞLU ÇAKIRBEYLİ", "DEMİRKIRANOĞLU GÜLBAHARLI", "ŞEVKETOĞLU KÜÇÜKKARAMAN",
                               "ÖZTÜRKMENOĞLU KAHRAMANLI", "HACIOSMANOĞLU BÜYÜKKÖSE",   "KOCABIYIKOĞLU ALTUNBAŞAK",
                               "ÇALIŞKANOĞLU TOPÇUOĞULLARI", "YILDIZHANOĞLU KARADENİZLİ"};
// Clubs of 40 letters, each with its region.
const QList<std::pair<QString, QString>> kClubs = {
    {"KAHRAMANMARAŞ BÜYÜKŞEHİR BELEDİYESİ SPOR", "KAHRAMANMARAŞ"},
    {"AFYONKARAHİSAR GENÇLİK VE SPOR KULÜBÜ SK", "AFYONKARAHİSAR"},
    {"ÇANAKKALE ONSEKİZ MART ÜNİVERSİTESİ SPOR", "ÇANAKKALE"},
    {"İSTANBUL BAĞCILAR DÖVÜŞ SANATLARI KULÜBÜ", "İSTANBUL"}};

// Athlete i of a class: 34 to 40 letters, no name part of another.
QString athleteName(int i)
{
    return kFirstNames[i % kFirstNames.size()] + " " + kSurnames[(i / kFirstNames.size()) % kSurnames.size()];
}

const QString kActivity = QStringLiteral("TÜRKİYE KİCK BOKS ŞAMPİYONASI");

struct ChartCase {
    const char* name;
    int entrants;
    int slotCount;
    int decided;   // bouts decided on the scoreboard before the chart is printed
};

void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.name;
}

class LandscapeChartFromTheMatchScreen : public ReachTest, public ::testing::WithParamInterface<ChartCase> {
protected:
    LandscapeChartFromTheMatchScreen() : ReachTest(StationKind::Office) {}

    void SetUp() override
    {
        ReachTest::SetUp();
        db.insert("C_TURNUVA", {{"Turnuva_Key", 7}, {"Adi", kActivity}, {"Yer", "KAHRAMANMARAŞ"},
                                {"Tarih1", QDate(2026, 3, 5)}, {"Tarih2", QDate(2026, 3, 7)}});
        ASSERT_NO_FATAL_FAILURE(signInThroughTheWindow("ADMIN", "1234"));
    }

    // " Genel İşlemler " / "Branşlar/Kategoriler": the class typed and saved.
    static void makeClassOnTheCategoryScreen(const QString& weight)
    {
        modals().expect("TBrans", [weight](QDialog*) {
            ASSERT_TRUE(Reach::type(Brans->Edit2, weight));
            ASSERT_TRUE(Reach::choose(Brans->ComboBox4, "ERKEK"));
            ASSERT_TRUE(Reach::choose(Brans->DBLookupComboBox5, "BÜYÜKLER"));
            ASSERT_TRUE(Reach::type(Brans->Edit3, "1"));
            ASSERT_TRUE(Reach::type(Brans->Edit4, weight));
            ASSERT_TRUE(Reach::press(Brans->BitBtn1));
            ASSERT_TRUE(Reach::press(Brans->BitBtn2));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Branşlar/Kategoriler"));
    }

    // The class's approved weigh-in list: back numbers of seven digits.
    void approvedList(const QString& weightClass, int entrants)
    {
        Transaction tx(db);
        for (int i = 0; i < entrants; ++i) {
            const int key = Counters::next(db, "sayi1");
            const auto& [club, region] = kClubs[i % kClubs.size()];
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", weightClass}, {"Onay", 1}, {"Ad", athleteName(i)},
                                  {"Sira", 1000000 + Counters::next(db, "sayi3")}, {"Musteri_Key", 2000000 + key},
                                  {"Bolge", region}, {"Klup", club}, {"Takim", club}, {"Cinsiyet", kMen},
                                  {"TartilanKilo", 70.4}, {"Puan", 1}});
        }
        tx.commit();
    }

    // The draw-sheet title dialog: the activity chosen, "Bölge", "Kulüp",
    // "Sırt Numarası" and "Puan" ticked, "Tamam".
    static void expectChartOptions()
    {
        modals().expect("TBaslik3", [](QDialog*) {
            QComboBox* activities = Baslik3->DBLookupComboBox1;
            ASSERT_TRUE(Reach::choose(activities, activities->itemText(activities->findText(kActivity, Qt::MatchContains))));
            for (QCheckBox* option : {Baslik3->CheckBox1, Baslik3->CheckBox2, Baslik3->CheckBox4, Baslik3->CheckBox5})
                if (!option->isChecked()) {
                    ASSERT_TRUE(Reach::press(option));
                }
            for (QCheckBox* option : {Baslik3->CheckBox1, Baslik3->CheckBox2, Baslik3->CheckBox4, Baslik3->CheckBox5})
                EXPECT_TRUE(option->isChecked()) << option->text();
            ASSERT_TRUE(Reach::press(Baslik3->BitBtn4));
        });
    }
};

TEST_P(LandscapeChartFromTheMatchScreen, PrintsEachKindOfTextInOneReadableSize)
{
    const ChartCase& c = GetParam();
    const QString weight = QString::number(40 + c.entrants);
    const QString weightClass = weight + " KİLO ERKEK BÜYÜKLER";
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen(weight));
    ASSERT_EQ(db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", weightClass}}).toInt(), 1);
    approvedList(weightClass, c.entrants);

    QString pdf;
    onMatchScreen([&] {
        ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(weightClass));
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        for (int decided = 0; decided < c.decided; ++decided) {
            const int row = openBout(KuraList->DBGrid1);
            ASSERT_GE(row, 0) << decided << " bouts decided";
            acceptBoutSettings();
            ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row, "Ad1"));
            ASSERT_NO_FATAL_FAILURE(decideForBlue());
        }
        expectChartOptions();
        pdf = expectPdf("landscape");
        ASSERT_TRUE(Reach::dropDown(KuraList->ToolButton2, "Kura Çizelgesi (Yatay)"));
    });
    ASSERT_TRUE(printed.count("landscape"));
    const ReportDocument& doc = printed["landscape"];
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(PrintMenu2D_1->FSlotCount, c.slotCount);
    // To look at a chart: BRIVEX_CHART_PDF=/tmp/chart (one PDF per case).
    if (qEnvironmentVariableIsSet("BRIVEX_CHART_PDF")) {
        const QString copy = qEnvironmentVariable("BRIVEX_CHART_PDF") + "-" + c.name + ".pdf";
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }

    // Each kind of text in one size.
    std::map<QString, std::set<double>> sizes;
    std::map<QString, int> counts;
    for (const ReportItem& i : doc.pages[0].items)
        if (i.kind == ReportItem::Text && !i.text.trimmed().isEmpty())
            if (const QString kind = chartKind(i.name); !kind.isEmpty()) {
                sizes[kind].insert(i.font.pointSizeF());
                ++counts[kind];
            }
    for (const char* kind : {"name", "place", "number", "winner"}) {
        EXPECT_GT(counts[kind], 0) << kind;
        QStringList found;
        for (double s : sizes[kind])
            found << QString::number(s);
        EXPECT_EQ(found.size(), 1) << kind << ": " << found.join(", ");
    }

    // None below 5 points where the rows hold two lines of 5 points. The
    // rows of a chart of 64 slots are 10 pixels: a name has that row above
    // its line, a place that row below it, and two lines of 5 points are
    // taller than the whole row.
    QFont five(ReportFonts::kCondensed);
    five.setPointSizeF(5);
    const double twoLinesOfFive = 2 * ReportFonts::lineHeight(ReportFonts::resolve(five));
    const double row = PrintMenu2D_1->DetailBand1->height;
    const bool rowsHoldTwoLinesOfFive = twoLinesOfFive <= row;
    if (!rowsHoldTwoLinesOfFive) {
        EXPECT_EQ(c.slotCount, 64);
        EXPECT_NEAR(row, px(10), 1e-9);
    }
    QStringList small;
    for (const ReportItem& i : doc.pages[0].items) {
        if (i.kind != ReportItem::Text || i.text.trimmed().isEmpty() || i.font.pointSizeF() >= 5)
            continue;
        const QString kind = chartKind(i.name);
        if (!rowsHoldTwoLinesOfFive && (kind == "name" || kind == "place"))
            continue;
        small << QString("%1 %2 (%3 pt)").arg(i.name, i.text, QString::number(i.font.pointSizeF()));
    }
    EXPECT_EQ(small, QStringList());
    if (c.slotCount <= 8) {
        // The earlier build printed these names in 7 points.
        ASSERT_EQ(sizes["name"].size(), 1u);
        EXPECT_GE(*sizes["name"].begin(), 7.0);
    }

    // Whole, apart from one another, every name and club in the PDF.
    EXPECT_EQ(clippedTexts(doc), QStringList());
    EXPECT_EQ(overlappingTexts(doc), QStringList());
    EXPECT_EQ(closeTexts(doc, ReportFit::kColumnGap), QStringList());
    const QString text = pdftotext(pdf);
    const QStringList prints = printsOf(doc);
    QStringList lacking;
    for (const Record& r : db.select("select Ad, Klup from C_LISTE where Brans = :b", {{"b", weightClass}}))
        for (const QString& value : {r.str("Ad"), r.str("Klup")})
            if (const QString lack = chartLack(prints, text, value); !lack.isEmpty())
                lacking << lack;
    lacking.removeDuplicates();
    EXPECT_EQ(lacking, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Classes, LandscapeChartFromTheMatchScreen,
                         ::testing::Values(ChartCase{"Three", 3, 3, 2}, ChartCase{"Four", 4, 4, 3},
                                           ChartCase{"Eight", 8, 8, 7}, ChartCase{"SixtyFour", 64, 64, 4}),
                         [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

} // namespace LandscapeChartType

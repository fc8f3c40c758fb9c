// The register's documents printed with real-length data (a 40-letter name,
// a long club, a long address, a 7-digit register number, a licence number,
// a long title), with neighbours that fill their columns (a name right up
// to the register number, four telephone numbers side by side, an activity
// type before its category, a 40-letter club before the coach): every value
// prints whole, lines broken at blanks only, inside its box and apart from
// its neighbours by the column gap, none below 5 points. Read from the
// display list (no text cut, run into another or closer to it than the gap)
// and from the PDF's text (each value, line by line where it takes more
// lines, stands apart in pdftotext). BRIVEX_REPORTS_PDF_DIR=/tmp/long keeps
// each PDF to look at.
#include "RegistryFixture.h"

#include "reports/ActivityReports.h"
#include "reports/PrintMenu196.h"
#include "reports/PrintMenu1A.h"
#include "reports/PrintMenu199.h"
#include "reports/PrintMenu1D.h"
#include "reports/PrintMenu1S.h"
#include "reports/PrintMenu2.h"
#include "reports/PrintMenuCA1.h"
#include "reports/PrintMenuD1.h"
#include "reports/RapTurnuva.h"
#include "reports/RegistryReports.h"
#include "support/PrintedTexts.h"

// A namespace of its own: the test files of a folder are built together.
namespace longregistertexts {

const QString kName = QStringLiteral("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kFirstNames = QStringLiteral("ABDURRAHMAN ŞÜKRÜ");
const QString kSurnames = QStringLiteral("ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kCoach = QStringLiteral("MUSTAFA KEMAL ÇELİKKOLLUOĞLU");
const QString kRegion = QStringLiteral("KAHRAMANMARAŞ");
const QString kClub = QStringLiteral("ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V");
const QString kSalon = QStringLiteral("KAHRAMANMARAŞ DÖVÜŞ SANATLARI SALONU");
const QString kAddress = QStringLiteral("CUMHURİYET MAHALLESİ ŞEHİT ÖĞRETMEN SOKAK NO:3/1 DAİRE 12");
const QString kDistrict = QStringLiteral("ONİKİŞUBAT / KAHRAMANMARAŞ");
const QString kRegister = QStringLiteral("1234567");
const QString kLicence = QStringLiteral("2026/000124");
const QString kPhone = QStringLiteral("0312 444 55 66");
const QString kMobile = QStringLiteral("0532 111 22 33");
const QString kBelt = QStringLiteral("SİYAH KUŞAK 2. DAN");
const QString kTitle = QStringLiteral("2026 KAHRAMANMARAŞ ULUSLARARASI AÇIK KİCK BOKS TURNUVASI VE TÜRKİYE "
                                      "ŞAMPİYONASI 12.03.2026 - 15.03.2026 / KAHRAMANMARAŞ - TÜRKİYE SPORCU LİSTESİ");
const QString kActivity = QStringLiteral("2026 KAHRAMANMARAŞ ULUSLARARASI AÇIK KİCK BOKS TURNUVASI");
const QString kPresident = QStringLiteral("MEHMET ABDÜLKADİR KARAHASANOĞLU İNCİRLİOĞLU");
// Values that fill their columns to the edge: a name before its register
// number, a 40-letter club before the coach, an activity type before its
// category.
const QString kFillingName = QStringLiteral("ÇAĞATAY ŞEVKİ KARAMANLIOĞLU");
const QString kFillingName2 = QStringLiteral("MUHAMMED EMİN ÇÖPLÜOĞLU");
const QString kFillingClub = QStringLiteral("KAHRAMANMARAŞ BÜYÜKŞEHİR BELEDİYESİ SPOR");
const QString kEuropean = QStringLiteral("AVRUPA ŞAMPİYONASI");
const QString kSeniors = QStringLiteral("BÜYÜKLER");

// The documents, as their screens print them.
enum class Document { RecordSheet, PersonLabels, Diploma, CoachList, TitleDatedList, ActivityList, ClubActivityList,
                      CategoryDistribution, ClubList, AthleteList };

class LongRegisterTexts : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        db.exec("delete * from C_BRANS");
        db.insert("C_BRANS", {{"Durum_Key", 901}, {"Durum", "LOW KICK"}, {"E_B", "E/B"}});
        addPerson(1, {{"Adi", kFirstNames}, {"Soyadi", kSurnames}, {"Vergi_Numarasi", kRegister},
                      {"Vergi_Dairesi", kRegion}, {"E15", "ERKEK"}, {"E16", kClub}, {"E26", kLicence},
                      {"E48", kCoach}, {"E49", kSalon}, {"E50", "SPORCU"}, {"E53", "LOW KICK"}, {"E38", 91.25},
                      {"E25", kBelt}, {"E58", kRegion}, {"M7", QDate(2025, 12, 12)}, {"E51", "ULUSLARARASI HAKEM"},
                      {"E57", kRegion}, {"M6", QDate(2024, 11, 30)}, {"E52", "1. KADEME ANTRENÖR"},
                      {"E56", kRegion}, {"M5", QDate(2023, 10, 31)}, {"Adres", kAddress}, {"Sokak", kDistrict}, {"Telefonlar", kPhone}, {"E62", kMobile},
                      {"E69", "12.05.2026"}, {"Kullanici", 1}, {"M3", QDate(1990, 2, 3)}});
        addPerson(2, {{"Adi", "MUSTAFA KEMAL"}, {"Soyadi", "ÇELİKKOLLUOĞLU"}, {"Vergi_Numarasi", "7654321"},
                      {"Vergi_Dairesi", kRegion}, {"E15", "ERKEK"}, {"E16", kClub}, {"E26", "2026/000125"},
                      {"E50", "SPORCU"}, {"E53", "LOW KICK"}, {"E52", "2. KADEME ANTRENÖR"}, {"E49", kSalon},
                      {"Adres", kAddress}, {"Sokak", kDistrict}, {"Kullanici", 1}});
        db.insert("F_ANT", {{"Ant_Key", 11}, {"Musteri_Key", 1}, {"Durum_Key", 2}, {"Dip_No_Tar", kLicence}});

        db.exec("delete * from C_UYELIKSURESI where Durum_Key > 1");
        db.insert("C_UYELIKSURESI", {{"Durum_Key", 11}, {"Durum", kClub}, {"E1", kRegion}, {"Ad_Soyad", kName},
                                     {"Telefonlar", kPhone}, {"E3", kMobile}, {"Fax", "0312 444 55 67"},
                                     {"E4", "0344 222 33 44"}, {"Cadde", "CUMHURİYET MAHALLESİ"},
                                     {"Sokak", "ŞEHİT ÖĞRETMEN SOKAK"}, {"No1", "NO:3/1"}, {"PostaKodu", "46100"},
                                     {"Ilce", "ONİKİŞUBAT"}, {"Il", kRegion}});

        db.insert("C_TURTURU", {{"Tur_Key", 901}, {"Turu", "ULUSLARARASI AÇIK TURNUVA"}, {"Tipi", "ULUSLAR ARASI"}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", 901}, {"Adi", kActivity}, {"Tur_Key", 901}, {"Yer", kRegion},
                                {"Tarih1", QDate(2026, 3, 12)}, {"Tarih2", QDate(2026, 3, 15)}, {"Yili", 2026}});
        db.insert("F_DER", {{"Der_Key", 1}, {"Musteri_Key", 1}, {"Turnuva_Key", 901}, {"Derece", 1},
                            {"Tarih", QDate(2026, 3, 14)}, {"Kulup", kClub}, {"Sp_Say", 24}});
        db.insert("F_DER", {{"Der_Key", 2}, {"Musteri_Key", 2}, {"Turnuva_Key", 901}, {"Derece", 2},
                            {"Tarih", QDate(2026, 3, 14)}, {"Kulup", kClub}, {"Sp_Say", 24}});

        // Two athletes whose names fill their column, one of a 40-letter club.
        addPerson(3, {{"Ad_Soyad", kFillingName}, {"Adi", "ÇAĞATAY ŞEVKİ"}, {"Soyadi", "KARAMANLIOĞLU"},
                      {"Vergi_Numarasi", "0000002"}, {"Vergi_Dairesi", "AFYONKARAHİSAR"}, {"E15", "ERKEK"},
                      {"E16", kFillingClub}, {"E26", "01-049-000124"}, {"E48", kCoach}, {"E50", "SPORCU"},
                      {"E53", "LOW KICK"}, {"E38", 63.5}, {"Kullanici", 1}});
        addPerson(4, {{"Ad_Soyad", kFillingName2}, {"Adi", "MUHAMMED EMİN"}, {"Soyadi", "ÇÖPLÜOĞLU"},
                      {"Vergi_Numarasi", "0000004"}, {"Vergi_Dairesi", kRegion}, {"E15", "ERKEK"}, {"E16", kClub},
                      {"E26", "08-049-000131"}, {"E48", kCoach}, {"E50", "SPORCU"}, {"E53", "LOW KICK"},
                      {"Kullanici", 1}});
        // A European championship of the seniors, the type right up to the
        // category's column.
        QVariant seniors = db.scalar("select Durum_Key from C_BRANSADI where Durum = :d", {{"d", kSeniors}});
        if (seniors.isNull()) {
            db.insert("C_BRANSADI", {{"Durum_Key", 950}, {"Durum", kSeniors}});
            seniors = 950;
        }
        db.insert("C_TURTURU", {{"Tur_Key", 902}, {"Turu", kEuropean}, {"Tipi", "ULUSLAR ARASI"}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", 902}, {"Adi", "2025 AVRUPA KİCK BOKS ŞAMPİYONASI"}, {"Tur_Key", 902},
                                {"Durum_Key", seniors}, {"Yer", "BUDAPEŞTE"}, {"Tarih1", QDate(2025, 10, 2)},
                                {"Tarih2", QDate(2025, 10, 6)}, {"Yili", 2025}});
        db.insert("F_DER", {{"Der_Key", 3}, {"Musteri_Key", 3}, {"Turnuva_Key", 902}, {"Derece", 3},
                            {"Tarih", QDate(2025, 10, 5)}, {"Kulup", kFillingClub}, {"Sp_Say", 18}});
    }

    static Reports::ActivitySelection activities()
    {
        Reports::ActivitySelection a;
        a.listOpen = a.hasRows = true;
        a.listSql = "select * from TURSORGU";
        a.orderBy = "Ad_Soyad, Tarih";
        a.title = kTitle;
        a.gender = "ERKEK";
        return a;
    }

    // Prints the document to `pdf` through its launcher, as the screens
    // do; returns its pages.
    const ReportDocument* print(Document d, const QString& pdf)
    {
        switch (d) {
        case Document::RecordSheet:
            expectTitle("TBaslik2", kTitle);
            expectPreview(pdf);
            Reports::sicilDokumu(caller, everyone("1"));
            return PrintMenu1S->ReportBody1.document().get();
        case Document::PersonLabels:
            expectPreview(pdf);
            Reports::etiket(caller, everyone());
            return PrintMenu199->ReportBody1.document().get();
        case Document::Diploma: {
            // As the diploma command runs it after its exam dialog.
            TPrintMenuD1& r = *PrintMenuD1;
            r.setExamTexts(kRegion, "12-15 MART 2026", "1. DAN", kPresident);
            r.Query1.sql = "select * from C_MUSTERI where Musteri_Key = 1";
            r.Query1.open();
            EXPECT_TRUE(r.ReportBody1.saveToFile(pdf));
            r.closeDataSets();
            return r.ReportBody1.document().get();
        }
        case Document::CoachList:
            expectTitle("TBaslik2", kTitle);
            expectPreview(pdf);
            EXPECT_TRUE(Reports::antrenorRapor(caller, everyone()));
            return PrintMenuCA1->ReportBody1.document().get();
        case Document::TitleDatedList:
            modals().expect("TBaslik4", [](QDialog* dialog) {
                dialog->findChild<QLineEdit*>("Edit8")->setText(kTitle);
                click(dialog->findChild<QWidget*>("BitBtn4"));
            });
            expectPreview(pdf);
            Reports::genelListeUnvanTarihli(caller, everyone());
            return PrintMenu2->ReportBody1.document().get();
        case Document::ActivityList:
            expectTitle("TBaslik1", kTitle);
            expectPreview(pdf);
            Reports::rapTurnuva(caller, activities());
            return RapTurnuva->ReportBody1.document().get();
        case Document::ClubActivityList:
            expectTitle("TBaslik1", kTitle);
            expectPreview(pdf);
            Reports::rapTurnuvaK1(caller, activities());
            return RapTurnuvaK1->ReportBody1.document().get();
        case Document::CategoryDistribution:
            expectTitle("TBaslik1", kTitle);
            expectPreview(pdf);
            Reports::bransDagilimi(caller, ">=0");
            return PrintMenu1D->ReportBody1.document().get();
        case Document::ClubList:
            expectTitle("TBaslik1", kTitle);
            expectPreview(pdf);
            Reports::kulupListesi(caller, {"select * from C_UYELIKSURESI where Durum_Key>1", "", {}, "", "Durum"});
            return PrintMenu196->ReportBody1.document().get();
        case Document::AthleteList:
            // "Sporcu Listesi" of the weigh-in screen and "SPORCU Listesi"
            // of the person search.
            expectTitle("TBaslik1", kTitle);
            expectPreview(pdf);
            Reports::sporcuListesi(caller, everyone(), "LOW KICK");
            return PrintMenu1A->ReportBody1.document().get();
        }
        return nullptr;
    }
};

struct DocumentCase {
    const char* name;
    Document document;
    QStringList values;    // printed whole, each in one print
    QStringList oneLine;   // printed on one line (telephone numbers)
};

void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.name;
}

const DocumentCase kDocuments[] = {
    {"RecordSheet", Document::RecordSheet,
     {kTitle, kName, kRegister, kRegion, kClub, kCoach, kSalon, kAddress + ", " + kDistrict, kPhone, kMobile, kLicence,
      kBelt + ", " + kRegion + ", 12.12.2025", kActivity}, {}},
    {"PersonLabels", Document::PersonLabels, {kName, "MUSTAFA KEMAL ÇELİKKOLLUOĞLU", kAddress + " " + kDistrict}, {}},
    {"Diploma", Document::Diploma, {kName, kRegister, kRegion, kPresident, "1. DAN", "12-15 MART 2026"}, {}},
    {"CoachList", Document::CoachList,
     {kTitle, kFirstNames, kSurnames, "MUSTAFA KEMAL", "ÇELİKKOLLUOĞLU", kLicence, kRegion, "1. KADEME ANTRENÖR",
      kSalon}, {}},
    {"TitleDatedList", Document::TitleDatedList,
     {kTitle, kName, kRegister, kRegion, kBelt, "ULUSLARARASI HAKEM", "1. KADEME ANTRENÖR", "12.12.2025",
      "30.11.2024", "31.10.2023"}, {}},
    {"ActivityList", Document::ActivityList,
     {kTitle, kName, "MUSTAFA KEMAL ÇELİKKOLLUOĞLU", kRegister, "ULUSLARARASI AÇIK TURNUVA", kRegion, "12.03.2026",
      "15.03.2026", kFillingName, kEuropean, kSeniors}, {}},
    {"ClubActivityList", Document::ClubActivityList, {kTitle, kClub, kActivity}, {}},
    {"CategoryDistribution", Document::CategoryDistribution,
     {kTitle, kName, kRegister, kLicence, "2026/000125", kRegion, kClub, kCoach, kFillingName, kFillingName2, "0000002",
      "0000004", "01-049-000124", "08-049-000131", kFillingClub}, {}},
    {"ClubList", Document::ClubList,
     {kTitle, kClub, kName, kPhone, kMobile, "0312 444 55 67", "0344 222 33 44", kRegion},
     {kPhone, kMobile, "0312 444 55 67", "0344 222 33 44"}},
    {"AthleteList", Document::AthleteList,
     {kTitle, kName, kRegister, kClub, kCoach, kFillingName, kFillingName2, "0000002", "0000004", "AFYONKARAHİSAR",
      kFillingClub, "LOW KICK"}, {}},
};

class LongRegisterText : public LongRegisterTexts, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(LongRegisterText, EveryValuePrintsWholeInsideItsBox)
{
    const DocumentCase& c = GetParam();
    const QString pdf = pdfPath(QString("long-%1.pdf").arg(c.name));
    const ReportDocument* doc = print(c.document, pdf);
    ASSERT_NE(doc, nullptr);
    ASSERT_GT(doc->pageCount(), 0);

    EXPECT_EQ(clippedTexts(*doc), QStringList());
    EXPECT_EQ(overlappingTexts(*doc), QStringList());
    EXPECT_EQ(closeTexts(*doc, ReportFit::kColumnGap), QStringList());
    EXPECT_EQ(smallTexts(*doc, 5), QStringList());
    const QStringList prints = printsOf(*doc);
    const QString text = fixture::pdfText(pdf);
    QStringList lacking;
    for (const QString& v : c.values) {
        const QString lack = lackOf(prints, text, v);
        if (!lack.isEmpty())
            lacking << lack;
    }
    EXPECT_EQ(lacking, QStringList()) << prints.join(" | ").toStdString() << "\n" << text.toStdString();
    for (const QString& v : c.oneLine)
        EXPECT_TRUE(prints.contains(v)) << "not on one line: " << v.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documents, LongRegisterText, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<DocumentCase>& i) { return std::string(i.param.name); });

} // namespace longregistertexts

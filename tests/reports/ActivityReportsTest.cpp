// The activity reports over TURSORGU and the activity list: their rows
// follow the activity query screen's filter while their placing counts are
// taken over all persons, their statements hold whatever that filter names,
// and the refusals of their launchers.
#include "RegistryFixture.h"

#include "competition/TurnuvaGir.h"
#include "reports/ActivityReports.h"
#include "reports/Baslik1.h"
#include "reports/OdaYaz.h"
#include "reports/RapTurnuva.h"


namespace {

class ActivityReports : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        db.insert("C_TURTURU", {{"Tur_Key", 901}, {"Turu", "AVRUPA ŞAMPİYONASI"}, {"Tipi", "ULUSLAR ARASI"}});
        db.insert("C_TURTURU", {{"Tur_Key", 902}, {"Turu", "TÜRKİYE ŞAMPİYONASI"}, {"Tipi", "ULUSAL"}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", 901}, {"Adi", "2009 AVRUPA"}, {"Tur_Key", 901}, {"Yer", "VİYANA"},
                                {"Tarih1", QDate(2009, 10, 1)}, {"Tarih2", QDate(2009, 10, 4)}, {"Yili", 2009},
                                {"Ulke_Say", 20}, {"Sporcu_Say", 300}});
        db.insert("C_TURNUVA", {{"Turnuva_Key", 902}, {"Adi", "2010 TÜRKİYE"}, {"Tur_Key", 902}, {"Yer", "ANKARA"},
                                {"Tarih1", QDate(2010, 4, 1)}, {"Tarih2", QDate(2010, 4, 3)}, {"Yili", 2010}});
        addPerson(1, {{"Adi", "AYŞE"}, {"Soyadi", "GÜLER"}, {"Vergi_Dairesi", "ANKARA"}, {"E15", "BAYAN"},
                      {"E16", "ÇANKAYA SK"}, {"E53", "LOW KICK"}, {"E54", "K1"}});
        addPerson(2, {{"Adi", "MEHMET"}, {"Soyadi", "ÖZ"}, {"Vergi_Dairesi", "İZMİR"}, {"E15", "ERKEK"},
                      {"E16", "GÜÇ SPOR"}, {"E53", "K1"}, {"E54", "K1"}});
        addPerson(3, {{"Adi", "ZEKİ"}, {"Soyadi", "ŞAHİN"}, {"Vergi_Dairesi", "ANKARA"}, {"E15", ""},
                      {"E16", "ÇANKAYA SK"}});
        addPerson(4, {{"Adi", "CAN"}, {"Soyadi", "ER"}, {"Vergi_Dairesi", "ANKARA"}, {"E16", "ÇANKAYA SK"}});
        addPerson(5, {{"Adi", "EDA"}, {"Soyadi", "SU"}, {"Vergi_Dairesi", "İZMİR"}, {"E15", "BAYAN"},
                      {"E16", "GÜÇ SPOR"}});
        addResult(1, 1, 901, 1);
        addResult(2, 2, 901, 1);
        addResult(3, 3, 901, 3);
        addResult(4, 1, 902, 2);
        addResult(5, 4, 902, 1);
        addResult(6, 5, 902, 0, "HAKEM OLARAK GÖREV YAPMIŞTIR.");
        // A pair row: Ayşe with Mehmet as partner.
        addResult(7, 1, 902, 4, "ÇİFT", 2);
    }
    void addResult(int key, int person, int activity, int place, const QString& duty = QString(), int partner = 0)
    {
        QVariantMap row{{"Der_Key", key}, {"Musteri_Key", person}, {"Turnuva_Key", activity}, {"Derece", place},
                        {"Tarih", QDate(2010, 1, key)}, {"Kulup", "ÇANKAYA SK"}, {"Sp_Say", 2}};
        if (!duty.isEmpty())
            row.insert("Gorev", duty);
        if (partner)
            row.insert("Derece1", partner);
        db.insert("F_DER", row);
    }

    // The query screen's state: everything, or the rows of one region.
    static Reports::ActivitySelection all()
    {
        Reports::ActivitySelection a;
        a.listOpen = a.hasRows = true;
        a.listSql = "select * from TURSORGU";
        a.orderBy = "Ad_Soyad, Tarih";
        a.title = "FAALİYETLER";
        a.gender = "BAYAN";
        return a;
    }
    static Reports::ActivitySelection region(const QString& name)
    {
        Reports::ActivitySelection a = all();
        a.whereClause = " where Vergi_Dairesi = :bolge";
        a.listSql += a.whereClause;
        a.params = {{"bolge", name}};
        return a;
    }
    // TBaslik1 closed as it stands; the title it offered is kept.
    void expectTitle()
    {
        modals().expect("TBaslik1", [this](QDialog* d) {
            offeredTitle = d->findChild<QLineEdit*>("Edit8")->text();
            click(d->findChild<QWidget*>("BitBtn4"));
        });
    }
    QString offeredTitle;
};

TEST_F(ActivityReports, PlacingCountsPerActivityAreOverAllPersonsWhateverTheFilter)
{
    const QString pdf = pdfPath("faaliyet.pdf");
    Baslik1->Edit8->setText("FAALİYET BAZINDA");
    expectTitle();
    expectPreview(pdf);
    Reports::rapTurnuva1(caller, all());
    const ReportDocument& doc = *RapTurnuva1->ReportBody1.document();
    EXPECT_EQ(textsOf(doc, "QRDBText1"), (QStringList{"2009 AVRUPA", "2010 TÜRKİYE"}));
    EXPECT_EQ(textsOf(doc, "QRDBText12"), (QStringList{"2", "1"}));
    EXPECT_EQ(textsOf(doc, "QRDBText13"), (QStringList{"0", "1"}));
    EXPECT_EQ(textsOf(doc, "QRDBText14"), (QStringList{"1", "0"}));
    EXPECT_EQ(doc.pages[0].bandTexts("SummaryBand1"), (QStringList{"Toplam :", "3", "1", "1"}));
    EXPECT_EQ(doc.pages[0].find("QRLabel9")->text, "FAALİYET BAZINDA");
    const QString text = fixture::squeezedPdfText(pdf);
    for (const char* expected : {"FAALİYET BAZINDA", "S.N", "Faaliyet", "1.lik", "2.lik", "3.lük", "Toplam : 3 1 1",
                                 "2009 AVRUPA", "AVRUPA ŞAMPİYONASI", "01.10.2009"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Only İzmir's rows: the activities are those of İzmir's persons, the
    // places of each are everybody's (Ankara's first and third of 2009
    // too).
    expectTitle();
    expectPreview();
    Reports::rapTurnuva1(caller, region("İZMİR"));
    const ReportDocument& izmir = *RapTurnuva1->ReportBody1.document();
    EXPECT_EQ(textsOf(izmir, "QRDBText1"), (QStringList{"2009 AVRUPA", "2010 TÜRKİYE"}));
    EXPECT_EQ(textsOf(izmir, "QRDBText12"), (QStringList{"2", "1"}));
    EXPECT_EQ(textsOf(izmir, "QRDBText13"), (QStringList{"0", "1"}));
    EXPECT_EQ(textsOf(izmir, "QRDBText14"), (QStringList{"1", "0"}));
    EXPECT_EQ(textsOf(izmir, "QRLabel1"), (QStringList{"1", "2"}));
    EXPECT_EQ(izmir.pages[0].bandTexts("SummaryBand1"), (QStringList{"Toplam :", "3", "1", "1"}));

    // A place of a person the register no longer has still counts: the
    // activity's places are its rows of F_DER.
    addResult(8, 99, 901, 2);
    expectTitle();
    expectPreview();
    Reports::rapTurnuva1(caller, region("ANKARA"));
    const ReportDocument& ankara = *RapTurnuva1->ReportBody1.document();
    EXPECT_EQ(textsOf(ankara, "QRDBText13"), (QStringList{"1", "1"}));
    EXPECT_EQ(ankara.pages[0].bandTexts("SummaryBand1"), (QStringList{"Toplam :", "3", "2", "1"}));
}

TEST_F(ActivityReports, TypeAndYearListsCountPlacesAndMedals)
{
    expectTitle();
    expectPreview();
    Reports::rapTurnuva2(caller, all());
    const ReportDocument& types = *RapTurnuva2->ReportBody1.document();
    // By national/international, then type.
    EXPECT_EQ(textsOf(types, "QRDBText1"), (QStringList{"TÜRKİYE ŞAMPİYONASI", "AVRUPA ŞAMPİYONASI"}));
    EXPECT_EQ(textsOf(types, "QRDBText3"), (QStringList{"1", "2"}));
    EXPECT_EQ(textsOf(types, "QRDBText4"), (QStringList{"1", "0"}));
    EXPECT_EQ(types.pages[0].bandTexts("SummaryBand1"), (QStringList{"Toplam :", "3", "1", "1"}));

    // The years of İzmir's rows, each with everybody's places of that year.
    expectTitle();
    expectPreview();
    Reports::rapTurnuva3(caller, region("İZMİR"));
    const ReportDocument& years = *RapTurnuva3->ReportBody1.document();
    EXPECT_EQ(textsOf(years, "QRDBText1"), (QStringList{"2009", "2010"}));
    EXPECT_EQ(textsOf(years, "QRDBText2"), (QStringList{"2", "1"}));
    EXPECT_EQ(textsOf(years, "QRDBText3"), (QStringList{"0", "1"}));
    EXPECT_EQ(textsOf(years, "QRDBText4"), (QStringList{"1", "0"}));
    EXPECT_EQ(textsOf(years, "QRDBText5"), (QStringList{"3", "2"}));
    EXPECT_EQ(years.pages[0].bandTexts("SummaryBand1"), (QStringList{"Genel Toplam :", "3", "1", "1", "5"}));

    // The same for the types: İzmir's are both, with all their places.
    expectTitle();
    expectPreview();
    Reports::rapTurnuva2(caller, region("İZMİR"));
    EXPECT_EQ(RapTurnuva2->ReportBody1.document()->pages[0].bandTexts("SummaryBand1"),
              (QStringList{"Toplam :", "3", "1", "1"}));
}

TEST_F(ActivityReports, ClubCountsHoldWithAndWithoutAFilterOnASharedColumn)
{
    const QString pdf = pdfPath("kulup.pdf");
    expectTitle();
    expectPreview(pdf);
    Reports::rapTurnuvaK(caller, all());
    EXPECT_EQ(offeredTitle, "FAALİYETLER") << "the screen's title is offered";
    const ReportDocument& doc = *RapTurnuvaK->ReportBody1.document();
    EXPECT_EQ(textsOf(doc, "QRDBText1"), (QStringList{"ANKARA", "İZMİR"}));
    // Ankara: Ayşe's three rows (one a pair row), Zeki with an empty gender
    // text (under "Kayıtsız" and in the total), Can without gender (in no
    // column); İzmir: Mehmet, Eda's referee duty left out.
    EXPECT_EQ(textsOf(doc, "QRDBText3"), (QStringList{"0", "1"}));
    EXPECT_EQ(textsOf(doc, "QRDBText4"), (QStringList{"3", "0"}));
    EXPECT_EQ(textsOf(doc, "QRDBText5"), (QStringList{"1", "0"}));
    EXPECT_EQ(textsOf(doc, "QRDBText6"), (QStringList{"4", "1"}));
    EXPECT_EQ(doc.pages[0].bandTexts("SummaryBand1"), (QStringList{"1", "3", "1", "5"}));
    EXPECT_TRUE(fixture::squeezedPdfText(pdf).contains(QString::fromUtf8("Kayıtsız")));

    expectTitle();
    expectPreview();
    Reports::rapTurnuvaK(caller, region("İZMİR"));
    EXPECT_EQ(textsOf(*RapTurnuvaK->ReportBody1.document(), "QRDBText2"), QStringList{"GÜÇ SPOR"});

    expectTitle();
    expectPreview();
    Reports::rapTurnuvaK1(caller, region("ANKARA"));
    const ReportDocument& k1 = *RapTurnuvaK1->ReportBody1.document();
    EXPECT_EQ(textsOf(k1, "QRDBText3"), (QStringList{"2009 AVRUPA", "2010 TÜRKİYE"}));
    EXPECT_EQ(textsOf(k1, "QRDBText4"), (QStringList{"2", "2"}));
    EXPECT_EQ(k1.pages[0].bandTexts("SummaryBand1"), QStringList{"4"});
}

TEST_F(ActivityReports, GeneralListAndRefereeViewListEveryRowInTheScreensOrder)
{
    const QString pdf = pdfPath("genel.pdf");
    expectTitle();
    expectPreview(pdf);
    Reports::rapTurnuva(caller, region("ANKARA"));
    const ReportDocument& doc = *RapTurnuva->ReportBody1.document();
    EXPECT_EQ(textsOf(doc, "QRDBText2"),
              (QStringList{"AYŞE GÜLER", "AYŞE GÜLER", "AYŞE GÜLER", "CAN ER", "ZEKİ ŞAHİN"}));
    EXPECT_EQ(textsOf(doc, "QRLabel1"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(fixture::prints(doc.pages[0], "QRDBText99")) << "the national/international column is off";
    EXPECT_TRUE(fixture::pdfInfo(pdf).contains(QRegularExpression("Page size:\\s+842 x 595 pts")));

    expectTitle();
    expectPreview();
    Reports::rapTurnuvaH(caller, region("İZMİR"));
    const ReportDocument& h = *RapTurnuvaH->ReportBody1.document();
    EXPECT_EQ(textsOf(h, "QRDBText2"), (QStringList{"EDA SU", "MEHMET ÖZ"}));
    // A long duty wraps in its column: its lines make the whole text.
    EXPECT_EQ(textsOf(h, "QRDBText6").join(" "), "HAKEM OLARAK GÖREV YAPMIŞTIR.");
}

TEST_F(ActivityReports, PairListShowsThePairAndItsCommonCategories)
{
    const QString pdf = pdfPath("ciftler.pdf");
    expectTitle();
    expectPreview(pdf);
    Reports::rapTurnuvaC(caller, all(), true);
    const ReportDocument& doc = *RapTurnuvaC->ReportBody1.document();
    // Rows with a duty text, by club, category and place: Eda's referee
    // duty and the pair row.
    EXPECT_EQ(textsOf(doc, "QRDBText3"), (QStringList{"EDA SU-", "AYŞE GÜLER-MEHMET ÖZ"}));
    EXPECT_EQ(textsOf(doc, "QRDBText6"), QStringList{"K1,K1"});
    const QString text = fixture::squeezedPdfText(pdf);
    for (const char* expected : {"Çiftin Adı Soyadı", "Çiftin Sistemdeki Ortak Branşları", "AYŞE GÜLER-MEHMET ÖZ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

struct ActivityRefusalCase {
    const char* name;
    std::function<void(const ReportCaller&, const Reports::ActivitySelection&)> launch;
    bool activities;
};
class ActivityRefusals : public ActivityReports, public ::testing::WithParamInterface<ActivityRefusalCase> {};

TEST_P(ActivityRefusals, NeedAListedQueryWithRows)
{
    Reports::ActivitySelection a = all();
    a.listOpen = false;
    GetParam().launch(caller, a);
    a.listOpen = true;
    a.hasRows = false;
    GetParam().launch(caller, a);
    const QString nouns = GetParam().activities ? "Faaliyetleri" : "Sporcuları";
    const QString noun = GetParam().activities ? "Faaliyet" : "Sporcu";
    EXPECT_EQ(ui().texts(), (QStringList{"Lütfen 'Kayıt Bul' Düğmesine Basarak " + nouns + " Listeleyiniz ...!",
                                         "Liste Alanında Herhangibir " + noun + " Bulunmamaktadır ...!"}));
    EXPECT_TRUE(modals().seen().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Launchers, ActivityRefusals,
    ::testing::Values(ActivityRefusalCase{"Genel", Reports::rapTurnuva, false},
                      ActivityRefusalCase{"Faaliyet", Reports::rapTurnuva1, true},
                      ActivityRefusalCase{"Tur", Reports::rapTurnuva2, true}, ActivityRefusalCase{"Tarih", Reports::rapTurnuva3, true},
                      ActivityRefusalCase{"Hakem", Reports::rapTurnuvaH, false},
                      ActivityRefusalCase{"Kulup", Reports::rapTurnuvaK, false},
                      ActivityRefusalCase{"KulupFaaliyet", Reports::rapTurnuvaK1, false},
                      ActivityRefusalCase{"Ciftler",
                                  [](const ReportCaller& c, const Reports::ActivitySelection& a) {
                                      Reports::rapTurnuvaC(c, a, false);
                                  },
                                  false}),
    [](const ::testing::TestParamInfo<ActivityRefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityReports, PairListNeedsAGender)
{
    Reports::ActivitySelection a = all();
    a.gender.clear();
    Reports::rapTurnuvaC(caller, a, false);
    EXPECT_EQ(ui().texts(), QStringList{Reports::kChooseGender});
}

TEST_F(ActivityReports, ActivityScreensRaporPrintsTheListedActivities)
{
    TTurnuvaGir* screen = TurnuvaGir;
    screen->Query();
    Baslik1->Edit8->setText("FAALİYET LİSTESİ");
    expectTitle();
    const QString pdf = pdfPath("odayaz.pdf");
    expectPreview(pdf);
    screen->Yazdr1Click();
    const ReportDocument& doc = *OdaYaz->ReportBody1.document();
    EXPECT_EQ(textsOf(doc, "QRDBText1"), (QStringList{"2010 TÜRKİYE", "2009 AVRUPA"})) << "as the screen lists them";
    EXPECT_EQ(textsOf(doc, "QRDBText2"), (QStringList{"TÜRKİYE ŞAMPİYONASI", "AVRUPA ŞAMPİYONASI"}));
    EXPECT_EQ(textsOf(doc, "QRDBText5").last(), "01.10.2009");
    ASSERT_NE(doc.pages[0].find("QRLabel9"), nullptr);
    EXPECT_EQ(doc.pages[0].find("QRLabel9")->text, "FAALİYET LİSTESİ");
    const QString text = fixture::squeezedPdfText(pdf);
    for (const char* expected : {"Yapıldığı Yer", "VİYANA", "Sp.Sayısı", "300"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace

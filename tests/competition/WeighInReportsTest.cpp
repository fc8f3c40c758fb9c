// The weigh-in screen's list reports: the class of the highlighted accepted
// row (a class with only disqualified rows finds nobody), or every list of
// the category.
#include "competition/WeighInFixture.h"
#include "reports/CompetitionReports.h"
#include "reports/PrintMenu1C.h"

#include <QAction>
#include <QMenu>

#include <ostream>

namespace {

class WeighInReports : public WeighInTest {};

TEST_F(WeighInReports, OneClassNeedsAnOpenListWithAnAthlete)
{
    open();
    screen->BitBtn3Click();
    EXPECT_EQ(ui().texts(), QStringList{Reports::kChooseBranch});
}

TEST_F(WeighInReports, EveryListOfTheCategoryIsPreviewedWhileTheScreenWaits)
{
    db.insert("C_LISTE", {{"Liste_Key", 1}, {"Brans", kMen70}, {"Cinsiyet", "ERKEK"}, {"Ad", "VELİ KAYA"}, {"Sira", 1},
                          {"Onay", 1}});
    open();
    modals().expect("TBaslik1S", [](QDialog* d) { d->close(); });
    bool waited = false;
    modals().expect("ReportPreview", [&](QDialog* d) {
        waited = !screen->isEnabled() && screen->FInPreview == 1;
        d->close();
    });
    screen->ListelerTm1Click();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->FInPreview, 0);
    EXPECT_EQ(screen->FPreviewReport, PrintMenu1C);
}

// "Tartı Listesi" of the "Raporlar" drop-down on a class's lists: the
// class and gender come from the highlighted accepted row; a class whose
// rows are all disqualified gets past the first checks, names no class and
// finds nobody to print.
struct OneClassCase {
    const char* name;
    int accepted;            // rows of the class with Onay 1
    int disqualified;        // rows with Onay 0
    const char* message;     // "" when the list is previewed
};

void PrintTo(const OneClassCase& c, std::ostream* os)
{
    *os << c.name;
}

class WeighInOneClass : public WeighInReports, public ::testing::WithParamInterface<OneClassCase> {};

TEST_P(WeighInOneClass, ListsTheHighlightedAcceptedRowsClass)
{
    const OneClassCase& c = GetParam();
    // The disqualified rows first by name and number, the accepted after them.
    QStringList accepted, disqualified;
    for (int key = 1; key <= c.accepted + c.disqualified; ++key) {
        const bool ok = key > c.disqualified;
        const QString name = QString("SPORCU %1").arg(key);
        (ok ? accepted : disqualified) << name;
        db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", kMen70}, {"Cinsiyet", "ERKEK"}, {"Ad", name},
                              {"Sira", key}, {"Onay", ok ? 1 : 0}});
    }
    open();
    pick(screen->DBLookupComboBox2, kMen70);
    ASSERT_EQ(screen->DBGrid2->rowCount(), c.accepted);
    ASSERT_EQ(screen->DBGrid3->rowCount(), c.disqualified);

    bool asked = false;
    modals().expect("TBaslik1S", [&asked](QDialog* d) {
        asked = true;
        d->close();
    });
    QStringList names;
    modals().expect("ReportPreview", [&names](QDialog* d) {
        for (const ReportPage& p : PrintMenu1C->ReportBody1.document()->pages)
            for (const ReportItem* i : p.findAll("QRDBText2"))
                names << i->text;
        d->close();
    });
    QAction* item = screen->TartiListesi1;
    ASSERT_TRUE(screen->BitBtn3->menu()->actions().contains(item));
    ASSERT_TRUE(screen->BitBtn3->isVisible());
    ASSERT_TRUE(item->isVisible());
    item->trigger();
    modals().clear();

    EXPECT_TRUE(asked) << "the title is asked for first";
    if (*c.message) {
        EXPECT_EQ(ui().texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(names.isEmpty()) << "no preview: " << names.join(" | ").toStdString();
    } else {
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(names, accepted + disqualified) << "the class's rows, accepted first";
    }
    EXPECT_TRUE(screen->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WeighInOneClass,
    ::testing::Values(OneClassCase{"AcceptedAndDisqualified", 1, 1, ""},
                      OneClassCase{"OnlyDisqualified", 0, 1, Reports::kNoAthletes}),
    [](const ::testing::TestParamInfo<OneClassCase>& info) { return std::string(info.param.name); });

} // namespace

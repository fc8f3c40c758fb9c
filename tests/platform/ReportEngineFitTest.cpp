// Fitting a text into its control's box, read from the display list: every
// letter prints, inside the box, lines broken at blanks only, never into the
// neighbouring control.
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "support/PrintedTexts.h"

#include <gtest/gtest.h>

namespace {

const QString kLongName = QString::fromUtf8("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kAddress = QString::fromUtf8("CUMHURİYET MAHALLESİ ŞEHİT ÖĞRETMEN SOKAK NO:3/1 DAİRE 12 ÇANKAYA");

QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// Where a text item's letters lie across the page (millimetres): its
// advance placed by its alignment in its box.
std::pair<double, double> inkSpan(const ReportItem& item)
{
    const double w = ReportFonts::textWidth(item.font, item.text);
    if (item.alignment & Qt::AlignRight)
        return {item.rect.right() - w, item.rect.right()};
    if (item.alignment & Qt::AlignHCenter)
        return {item.rect.center().x() - w / 2, item.rect.center().x() + w / 2};
    return {item.rect.left(), item.rect.left() + w};
}

struct FitCase {
    const char* name;
    QString text;
    QRectF box;            // band millimetres; the band is 30 mm high
    double points;
    Qt::Alignment alignment;
    bool wordWrap;
    bool autoStretch;
    int lines;             // expected lines; 0: more than one
    bool smaller;          // set in smaller type than designed
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportEngineFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ReportEngineFit, EveryLetterPrintsInsideTheBoxBrokenAtBlanksOnly)
{
    const FitCase& c = GetParam();
    Report r;
    r.page.leftMargin = r.page.topMargin = 10;
    ReportBand* band = r.addBand(ReportBand::Detail, "DetailBand1", 30);
    ReportLabel* label = band->addLabel("QRLabel1", c.box, c.text);
    label->font = QFont("Arial", c.points);
    label->alignment = c.alignment | Qt::AlignTop;
    label->wordWrap = c.wordWrap;
    label->autoStretch = c.autoStretch;
    // The next column, right after the box.
    band->addLabel("QRLabel2", {c.box.right(), c.box.top(), 20, 5}, "ADANA");

    const ReportDocument& doc = r.run();
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage& page = doc.pages[0];
    const QRectF box = c.box.translated(10, 10);
    QStringList lines;
    for (const ReportItem* i : page.findAll("QRLabel1")) {
        ASSERT_EQ(i->kind, ReportItem::Text);
        lines << i->text;
        EXPECT_TRUE(i->clip.isNull()) << "cut: " << i->text.toStdString();
        const auto [left, right] = inkSpan(*i);
        EXPECT_GE(left, box.left() - 1e-6) << i->text.toStdString();
        EXPECT_LE(right, box.right() + 1e-6) << i->text.toStdString();
        EXPECT_EQ(i->font.pointSizeF() < c.points, c.smaller) << i->font.pointSizeF();
        if (!c.autoStretch) {
            EXPECT_LE(i->rect.bottom(), box.bottom() + 1e-6) << "below the box: " << i->text.toStdString();
        }
    }
    if (c.lines > 0) {
        EXPECT_EQ(lines.size(), c.lines) << lines.join('|').toStdString();
    } else {
        EXPECT_GT(lines.size(), 1) << lines.join('|').toStdString();
    }
    // Every word whole, in order: no word broken across lines, none left out.
    EXPECT_EQ(wordsOf(lines.join(' ')), wordsOf(c.text)) << lines.join('|').toStdString();
    // The whole of every line also by the test's own measure.
    EXPECT_EQ(clippedTexts(doc), QStringList());
    // The neighbour is where it was, apart from the text.
    const ReportItem* next = page.find("QRLabel2");
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->rect.left(), box.right(), 1e-6);
    if (c.autoStretch) {
        const ReportItem* last = page.findAll("QRLabel1").back();
        EXPECT_GE(doc.pages[0].size.height(), last->rect.bottom());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportEngineFit,
    ::testing::Values(
        FitCase{"FitsAsDesigned", "ALİ VELİ", {0, 0, 60, 5}, 10, Qt::AlignLeft, false, false, 1, false},
        FitCase{"OneLineLeft", kLongName, {0, 0, 60, 5}, 10, Qt::AlignLeft, false, false, 1, true},
        FitCase{"OneLineCentred", kLongName, {0, 0, 60, 5}, 10, Qt::AlignHCenter, false, false, 1, true},
        FitCase{"OneLineRight", kLongName, {0, 0, 60, 5}, 10, Qt::AlignRight, false, false, 1, true},
        // A centred title far wider than its line: never cut at both ends;
        // two lines in its box rather than one line of tiny type.
        FitCase{"CentredTitleLongerThanThePage",
                QString::fromUtf8("2026 KAHRAMANMARAŞ ULUSLARARASI AÇIK KİCK BOKS TURNUVASI VE TÜRKİYE ŞAMPİYONASI "
                                  "12.03.2026 - 15.03.2026 / KAHRAMANMARAŞ - TÜRKİYE"),
                {0, 0, 178, 7}, 11.5, Qt::AlignHCenter, false, false, 0, true},
        FitCase{"WrappedColumnWithALongWord", QString::fromUtf8("ÇELİKKOLLUOĞLU KAHRAMANMARAŞ"), {0, 0, 18, 4}, 8,
                Qt::AlignLeft, true, true, 2, true},
        FitCase{"NumberInANarrowColumn", "2026/000124", {0, 0, 14, 4}, 8, Qt::AlignLeft, true, true, 1, true},
        // A telephone number keeps its line: smaller type rather than broken.
        FitCase{"PhoneNumberInANarrowColumn", "0312 444 55 66", {0, 0, 16, 4}, 8, Qt::AlignLeft, false, false, 1,
                true},
        FitCase{"TallBoxTakesTwoLines", kLongName, {0, 0, 40, 10}, 10, Qt::AlignLeft, false, false, 2, true},
        // A box of one line keeps its text on one line, unless two lines
        // keep clearly larger type.
        FitCase{"OneLineBoxKeepsOneLine", kLongName, {0, 0, 50, 5}, 10, Qt::AlignLeft, false, false, 1, true},
        FitCase{"OneLineBoxTakesTwoLinesOfClearlyLargerType",
                kAddress + QString::fromUtf8(", ONİKİŞUBAT / KAHRAMANMARAŞ"), {0, 0, 80, 4.6}, 8, Qt::AlignLeft,
                false, false, 2, true},
        FitCase{"GrowingBandBreaksAtBlanks", kLongName, {0, 0, 32, 5}, 10, Qt::AlignLeft, false, true, 0, false},
        FitCase{"WrappedBoxWithoutStretchKeepsEveryLine", kAddress, {0, 0, 40, 9}, 9, Qt::AlignLeft, true, false, 0,
                true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ReportEngineFitting, TheFloorDecidesBetweenSmallerTypeAndMoreLines)
{
    Report r;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    ReportLabel* shrinks = b->addLabel("QRLabel1", {0, 0, 60, 5}, kLongName);
    shrinks->autoStretch = true;
    ReportLabel* breaks = b->addLabel("QRLabel2", {100, 0, 60, 5}, kLongName);
    breaks->autoStretch = true;
    breaks->minFontSize = 9.5;
    const ReportPage& p = r.run().pages[0];
    ASSERT_EQ(p.findAll("QRLabel1").size(), 1u);
    EXPECT_LT(p.find("QRLabel1")->font.pointSizeF(), 9.5);
    const auto lines = p.findAll("QRLabel2");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->font.pointSizeF(), 10);
    EXPECT_EQ(lines[0]->text + ' ' + lines[1]->text, kLongName);
}

TEST(ReportEngineFitting, TheCondensedFaceKeepsTheDesignSizeWhereItFits)
{
    Report r;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    const QFont design("Arial", 10);
    const double wide = ReportFonts::textWidth(ReportFonts::resolve(design), kLongName);
    ReportLabel* l = b->addLabel("QRLabel1", {0, 0, wide * 0.9, 5}, kLongName);
    l->font = design;
    l->condensedToFit = true;
    const ReportItem* item = r.run().pages[0].find("QRLabel1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->font.family(), ReportFonts::kCondensed);
    EXPECT_EQ(item->font.pointSizeF(), 10);
    EXPECT_EQ(item->text, kLongName);
}

TEST(ReportEngineFitting, AShortValueAfterALongOnePrintsInTheDesignSizeAgain)
{
    Report r;
    ReportQuery q("Query1");
    q.openRows({Record({"Ad"}, {kLongName}), Record({"Ad"}, {QString("ALİ VELİ")})});
    r.dataSet = &q;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 6);
    b->addDataText("QRDBText1", {0, 0, 50, 5}, &q, "Ad");
    const auto items = r.run().pages[0].findAll("QRDBText1");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_LT(items[0]->font.pointSizeF(), 10);
    EXPECT_EQ(items[0]->text, kLongName);
    EXPECT_EQ(items[1]->font.pointSizeF(), 10);
}

TEST(ReportEngineFitting, AControlTellsTheLinesTheLayoutPrints)
{
    Report r;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    ReportLabel* l = b->addLabel("QRLabel1", {0, 0, 40, 5}, kAddress);
    l->wordWrap = l->autoStretch = true;
    const ReportFit::Fit f = l->fitted(kAddress);
    const auto items = r.run().pages[0].findAll("QRLabel1");
    ASSERT_EQ(int(items.size()), f.lines.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text, f.lines[int(i)]);
        EXPECT_EQ(items[i]->font.pointSizeF(), f.font.pointSizeF());
    }
}

} // namespace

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
    // The next column, a column gap after the box (closer, the box would
    // give the gap: ReportEngineGap).
    band->addLabel("QRLabel2", {c.box.right() + ReportFit::kColumnGap, c.box.top(), 20, 5}, "ADANA");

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
    EXPECT_NEAR(next->rect.left(), box.right() + ReportFit::kColumnGap, 1e-6);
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
        // keep clearly larger type, or its one line would go below 5
        // points where the box holds two lines of 5 points or more.
        FitCase{"OneLineBoxKeepsOneLine", kLongName, {0, 0, 50, 5}, 10, Qt::AlignLeft, false, false, 1, true},
        FitCase{"OneLineBoxTakesTwoLinesRatherThanGoBelowFivePoints", kLongName, {0, 0, 43, 4.5}, 10,
                Qt::AlignLeft, false, false, 2, true},
        FitCase{"OneLineBoxTakesTwoLinesOfClearlyLargerType",
                kAddress + QString::fromUtf8(", ONİKİŞUBAT / KAHRAMANMARAŞ"), {0, 0, 80, 4.6}, 8, Qt::AlignLeft,
                false, false, 2, true},
        FitCase{"GrowingBandBreaksAtBlanks", kLongName, {0, 0, 32, 5}, 10, Qt::AlignLeft, false, true, 0, false},
        FitCase{"WrappedBoxWithoutStretchKeepsEveryLine", kAddress, {0, 0, 40, 9}, 9, Qt::AlignLeft, true, false, 0,
                true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ReportEngineFitting, TheFloorDecidesBetweenSmallerTypeAndMoreLines)
{
    // Bands of one line, each text in its own (the lines of one beside the
    // other would give it the room for lines).
    Report r;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 6);
    ReportLabel* shrinks = b->addLabel("QRLabel1", {0, 0, 60, 5}, kLongName);
    shrinks->autoStretch = true;
    ReportLabel* breaks =
        r.addBand(ReportBand::Summary, "SummaryBand1", 6)->addLabel("QRLabel2", {100, 0, 60, 5}, kLongName);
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

// Two texts side by side never come closer than the column gap: the text
// that runs toward its neighbour fits a box less the gap. The left text is
// as wide as its box: it fits, right up to the edge.
struct GapCase {
    const char* name;
    Qt::Alignment leftAlign;
    double rightOffset;            // the right box's left edge from the left box's right edge (mm)
    double rightWidth;
    Qt::Alignment rightAlign;
    const char* rightText;
    double rightStart;             // where the right text's box starts, from the right box's left edge
};

void PrintTo(const GapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportEngineGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(ReportEngineGap, TextsSideBySideKeepTheColumnGap)
{
    const GapCase& c = GetParam();
    const QString name = QString::fromUtf8("ÇAĞATAY ŞEVKİ KARAMANLIOĞLU");
    const QFont design("Arial", 9);
    const QRectF left(0, 0, ReportFonts::textWidth(ReportFonts::resolve(design), name) + 0.05, 5);
    const QRectF right(left.right() + c.rightOffset, 0, c.rightWidth, 5);
    Report r;
    ReportBand* band = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    ReportLabel* a = band->addLabel("QRLabel1", left, name);
    a->font = design;
    a->alignment = c.leftAlign | Qt::AlignTop;
    ReportLabel* b = band->addLabel("QRLabel2", right, QString::fromUtf8(c.rightText));
    b->font = design;
    b->alignment = c.rightAlign | Qt::AlignTop;

    const ReportDocument& doc = r.run();
    EXPECT_EQ(closeTexts(doc, ReportFit::kColumnGap), QStringList());
    EXPECT_EQ(overlappingTexts(doc), QStringList());
    EXPECT_EQ(clippedTexts(doc), QStringList());
    EXPECT_EQ(textsOf(doc, "QRLabel1").join(' '), name);
    EXPECT_EQ(textsOf(doc, "QRLabel2").join(' '), QString::fromUtf8(c.rightText));
    const ReportItem* next = doc.pages[0].find("QRLabel2");
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->rect.left() - r.page.leftMargin, right.left() + c.rightStart, 1e-6);
    EXPECT_NEAR(next->rect.right() - r.page.leftMargin, right.right(), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportEngineGap,
    ::testing::Values(
        // The name straight into the register number: the name gives the gap.
        GapCase{"NameBeforeARegisterNumber", Qt::AlignLeft, 0, 20, Qt::AlignLeft, "0000002", 0},
        // Columns half a millimetre apart, as the register lists lay them out.
        GapCase{"ColumnsHalfAMillimetreApart", Qt::AlignLeft, 0.5, 20, Qt::AlignLeft, "0000002", 0},
        // Both run toward each other: each gives half.
        GapCase{"NameBeforeARightAlignedNumber", Qt::AlignLeft, 0, 20, Qt::AlignRight, "0000002000000",
                ReportFit::kColumnGap / 2},
        // Neither runs toward the other: the left one's text moves away
        // inside its box, the next column keeps its edge.
        GapCase{"RightAlignedNameBeforeALeftAlignedNumber", Qt::AlignRight, 0, 20, Qt::AlignLeft, "0000002", 0},
        // A right-aligned text runs toward the right-aligned name before it.
        GapCase{"RightAlignedNameBeforeARightAlignedText", Qt::AlignRight, 0, 30, Qt::AlignRight,
                "ABDURRAHMAN ŞÜKRÜ ÇAĞLAYAN", ReportFit::kColumnGap},
        // The licence number at its fixed place inside the region box.
        GapCase{"RegionBoxHoldingTheLicenceNumber", Qt::AlignLeft, -25, 25, Qt::AlignLeft, "01-049-000124", 0}),
    [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// A colon in its narrow box before its value and a caption in smaller type
// beside its value: the gap is kept between the letters, and every text
// prints in its design type (the colon's and the caption's boxes are
// closer to their neighbours than the gap, their letters are not, or the
// value gives).
struct InkGapText {
    const char* text;
    QRectF box;
    const char* family;
    double points;
    bool bold;
    Qt::Alignment alignment;
};

struct InkGapCase {
    const char* name;
    std::vector<InkGapText> texts;
};

void PrintTo(const InkGapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportEngineInkGap : public ::testing::TestWithParam<InkGapCase> {};

TEST_P(ReportEngineInkGap, ColonsAndCaptionsKeepTheirType)
{
    const InkGapCase& c = GetParam();
    Report r;
    ReportBand* band = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    for (size_t k = 0; k < c.texts.size(); ++k) {
        const InkGapText& t = c.texts[k];
        ReportLabel* l = band->addLabel(QString("QRLabel%1").arg(k + 1), t.box, QString::fromUtf8(t.text));
        l->font = QFont(t.family);
        l->font.setPointSizeF(t.points);
        l->font.setBold(t.bold);
        l->alignment = t.alignment;
    }
    const ReportDocument& doc = r.run();
    for (size_t k = 0; k < c.texts.size(); ++k) {
        const auto items = doc.pages[0].findAll(QString("QRLabel%1").arg(k + 1));
        ASSERT_EQ(items.size(), 1u) << c.texts[k].text;
        EXPECT_EQ(items[0]->text, QString::fromUtf8(c.texts[k].text));
        EXPECT_EQ(items[0]->font.pointSizeF(), c.texts[k].points) << c.texts[k].text;
    }
    EXPECT_EQ(closeTexts(doc, ReportFit::kColumnGap), QStringList());
    EXPECT_EQ(overlappingTexts(doc), QStringList());
    EXPECT_EQ(colonsOffTheirLine(doc), QStringList());
    EXPECT_EQ(clippedTexts(doc), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportEngineInkGap,
    ::testing::Values(
        // A score sheet's line: caption, ":" in a box of 2 mm, the value half
        // a millimetre after it.
        InkGapCase{"AScoreSheetColon",
                   {{"Müsabaka Süresi", {0, 3, 33.15, 4.6}, "Arial", 9.4, true, Qt::AlignLeft | Qt::AlignTop},
                    {":", {33.66, 3, 2.04, 4.6}, "Arial", 9.4, true, Qt::AlignLeft | Qt::AlignTop},
                    {"KAHRAMANMARAŞ AFŞİN", {36.21, 3, 50.75, 4.6}, "Arial", 9.4, false,
                     Qt::AlignLeft | Qt::AlignTop}}},
        // The exam document's header: the colon's box touches the caption's,
        // whose letters end a millimetre inside it; the colon moves.
        InkGapCase{"AnExamHeaderColon",
                   {{"İmtihan Yeri/Adresi", {0, 3, 35, 4.5}, "Arial", 9, true, Qt::AlignLeft | Qt::AlignTop},
                    {":", {35, 3, 2, 4.5}, "Arial", 9, true, Qt::AlignLeft | Qt::AlignTop},
                    {"KAHRAMANMARAŞ BÜYÜKŞEHİR BELEDİYESİ SALONU", {37.5, 3, 150, 4.5}, "Arial", 9, true,
                     Qt::AlignLeft | Qt::AlignTop}}},
        // A card back's row: two caption lines of 5 points that fill their
        // box, a tenth of a millimetre before a value of 7 points.
        InkGapCase{"ACardRowCaptionBesideItsValue",
                   {{"Doğum Tar./Yer", {2.6, 0.3, 14.2, 2.6}, "Arial Narrow", 5, true,
                     Qt::AlignLeft | Qt::AlignVCenter},
                    {"Date of Birth/Place", {2.6, 2.9, 14.2, 2.6}, "Arial Narrow", 4.75, false,
                     Qt::AlignLeft | Qt::AlignVCenter},
                    {"06.05.1990/MUŞ", {16.9, 0.9, 28.1, 4.0}, "Arial", 7, true,
                     Qt::AlignLeft | Qt::AlignVCenter}}}),
    [](const ::testing::TestParamInfo<InkGapCase>& info) { return std::string(info.param.name); });

TEST(ReportEngineFitting, AShortTextBesideItsNeighbourKeepsItsTypeAndPlace)
{
    Report r;
    ReportBand* band = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    band->addLabel("QRLabel1", {0, 0, 50, 5}, "ALİ VELİ")->font = QFont("Arial", 9);
    band->addLabel("QRLabel2", {50, 0, 20, 5}, "0000002")->alignment = Qt::AlignRight | Qt::AlignTop;
    const ReportPage& p = r.run().pages[0];
    ASSERT_NE(p.find("QRLabel1"), nullptr);
    EXPECT_EQ(p.find("QRLabel1")->font.pointSizeF(), 9);
    EXPECT_EQ(p.find("QRLabel2")->font.pointSizeF(), 10);
    // Each text where its box puts it; the frame of a box keeps the design.
    EXPECT_NEAR(p.find("QRLabel1")->rect.left(), r.page.leftMargin, 1e-6);
    EXPECT_NEAR(p.find("QRLabel2")->rect.right(), r.page.leftMargin + 70, 1e-6);
}

TEST(ReportEngineFitting, AFramedTextKeepsItsFrameWhereItGivesTheGap)
{
    Report r;
    ReportBand* band = r.addBand(ReportBand::Detail, "DetailBand1", 10);
    const QFont design("Arial", 9);
    const QString name = QString::fromUtf8("ÇAĞATAY ŞEVKİ KARAMANLIOĞLU");
    const double w = ReportFonts::textWidth(ReportFonts::resolve(design), name) + 0.05;
    ReportLabel* a = band->addLabel("QRLabel1", {0, 0, w, 5}, name);
    a->font = design;
    a->frame.setAll(true);
    band->addLabel("QRLabel2", {w, 0, 20, 5}, "0000002");
    const ReportPage& p = r.run().pages[0];
    double right = 0;
    for (const ReportItem* i : p.findAll("QRLabel1"))
        if (i->kind == ReportItem::Line)
            right = std::max(right, i->rect.right());
    EXPECT_NEAR(right, r.page.leftMargin + w, 1e-6);
    EXPECT_LT(p.find("QRLabel1")->rect.right(), r.page.leftMargin + w - ReportFit::kColumnGap + 1e-6);
}

// A long name in a row that its neighbour's wrapped club has made taller
// breaks at blanks in its design type; in a row of one line it keeps its
// line in smaller type (the row does not grow for it).
TEST(ReportEngineFitting, ALongNameTakesTheLinesItsRowHasInItsDesignType)
{
    const QString club = QString::fromUtf8("AFYONKARAHİSAR GENÇLİK VE SPOR KULÜBÜ DERNEĞİ");
    Report r;
    ReportQuery q("Query1");
    q.openRows({Record({"Ad", "Klup"}, {kLongName, club}), Record({"Ad", "Klup"}, {kLongName, QString("ADANA")})});
    r.dataSet = &q;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 5);
    ReportDataText* name = b->addDataText("QRDBText1", {0, 0.5, 60, 4}, &q, "Ad");
    name->font = QFont("Arial", 9);
    name->autoStretch = true;
    ReportDataText* clubs = b->addDataText("QRDBText2", {62, 0.5, 30, 4}, &q, "Klup");
    clubs->font = QFont("Arial", 9);
    clubs->wordWrap = clubs->autoStretch = true;

    const ReportDocument& doc = r.run();
    const auto items = doc.pages[0].findAll("QRDBText1");
    ASSERT_EQ(items.size(), 3u);
    // The first row: the club's lines make room for two lines of the name.
    EXPECT_EQ(items[0]->font.pointSizeF(), 9);
    EXPECT_EQ(items[1]->font.pointSizeF(), 9);
    EXPECT_EQ(items[0]->text + ' ' + items[1]->text, kLongName);
    EXPECT_NEAR(items[1]->rect.top(), items[0]->rect.bottom(), 1e-6);
    // The second row is one line tall: the name keeps its line, smaller.
    EXPECT_EQ(items[2]->text, kLongName);
    EXPECT_LT(items[2]->font.pointSizeF(), 9 * ReportFit::kSlightlySmaller);
    EXPECT_EQ(closeTexts(doc, ReportFit::kColumnGap), QStringList());
    EXPECT_EQ(smallTexts(doc, 5), QStringList());
}

// A box made for two lines: a text that would need clearly smaller type on
// one line takes the two lines in its design type; one a little too long
// keeps its line a little smaller.
TEST(ReportEngineFitting, ABoxOfTwoLinesBreaksWhereOneLineWouldBeClearlySmaller)
{
    const QFont design("Arial", 10);
    const QFont measured = ReportFonts::resolve(design);
    const QString slightly = QString::fromUtf8("MEHMET ALİ KARAHASANOĞLU");
    const double w = ReportFonts::textWidth(measured, slightly) * 0.95;
    Report r;
    ReportBand* b = r.addBand(ReportBand::Detail, "DetailBand1", 20);
    ReportLabel* much = b->addLabel("QRLabel1", {0, 0, w, 9}, slightly + QString::fromUtf8(" ÇAKIR"));
    much->font = design;
    ReportLabel* little = b->addLabel("QRLabel2", {0, 10, w, 9}, slightly);
    little->font = design;
    const ReportPage& p = r.run().pages[0];
    const auto broken = p.findAll("QRLabel1");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0]->font.pointSizeF(), 10);
    EXPECT_EQ(broken[0]->text + ' ' + broken[1]->text, slightly + QString::fromUtf8(" ÇAKIR"));
    const auto kept = p.findAll("QRLabel2");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->text, slightly);
    EXPECT_GE(kept[0]->font.pointSizeF(), 10 * ReportFit::kSlightlySmaller);
    EXPECT_LT(kept[0]->font.pointSizeF(), 10);
}

} // namespace

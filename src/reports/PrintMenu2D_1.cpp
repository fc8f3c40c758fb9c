#include "reports/PrintMenu2D_1.h"

#include "reports/BracketChartGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLandscapeJoinX[] = {152, 247, 319, 391, 463};
constexpr int kLandscapeJoins = 5;
// Rows (px): a bracket of more than 32 slots prints in denser rows with its
// lines nearer their top, so that the bout numbers below them fit the row.
// The athletes' lines at the top of their rows: the places below them have
// the whole row.
constexpr double kLandscapeRowHeight = 16, kLandscapeLineY = 0;
constexpr double kLandscapeDenseRowHeight = 10, kLandscapeDenseLineY = 0;
constexpr double kLandscapeTitleHeight = 83, kLandscapeDenseTitleHeight = 54;
constexpr double kLandscapeFooterHeight = 72;
constexpr double kLandscapeGap = 1;
// How far a text stands inside a frame (px): past half its pen of 1 px and
// as far again, so that the accents of its first line's capitals and its
// first letters keep white between them and the frame.
constexpr double kLandscapeFrameInset = 1.5;
// A bracket of up to 32 slots takes rows as tall as its page leaves them,
// up to this (px): a name of 40 letters with its back number above its
// line, its place below it, each on lines of its design type.
constexpr double kLandscapeTallestRow = 36;

double landscapeWidthPx(const Report& r)
{
    return r.page.printableWidth() / px(1);
}

double landscapeHeightPx(const Report& r)
{
    return (r.page.size().height() - r.page.topMargin - r.page.bottomMargin) / px(1);
}

} // namespace

TPrintMenu2D_1::TPrintMenu2D_1() : TReportForm("PrintMenu2D_1")
{
    Report& r = ReportBody1;
    r.title = "Kura Çizelgesi (Yatay)";
    r.page.orientation = ReportPageSetup::Landscape;
    r.page.leftMargin = r.page.rightMargin = 4;
    r.page.topMargin = r.page.bottomMargin = 4;
    const double width = landscapeWidthPx(r);

    TitleBand1 = r.addBand(ReportBand::PageHeader, "TitleBand1", px(kLandscapeTitleHeight));
    QRLabel55 = TitleBand1->addLabel("QRLabel55", {});
    QRLabel55->font = QFont("DejaVu Sans", 10);
    QRLabel55->color = QColor(128, 0, 0);
    QRSysData1 = TitleBand1->addSysData("QRSysData1", {}, ReportSysData::PageNumber, "Page: ");
    QRSysData1->alignment = Qt::AlignRight | Qt::AlignTop;
    QRLabel39 = TitleBand1->addLabel("QRLabel39", {}, "/");
    QRLabel34 = TitleBand1->addLabel("QRLabel34", {}, "1");
    QRLabel10 = TitleBand1->addLabel("QRLabel10", {});
    QRLabel10->font = QFont("DejaVu Sans", 10);
    QRLabel10->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QRLabel10->background = QColor(200, 216, 200);
    QRLabel44 = TitleBand1->addLabel("QRLabel44", {});
    QRLabel44->font = QFont("DejaVu Sans", 8);

    ReportBand* footer = r.addBand(ReportBand::PageFooter, "PageFooterBand1", px(kLandscapeFooterHeight));
    QRShape1 = footer->addShape("QRShape1", {}, ReportShape::HorLine);
    QRLabel29 = footer->addLabel("QRLabel29", {});
    QRLabel29->font = QFont("DejaVu Sans", 8);
    QRLabel50 = footer->addLabel("QRLabel50", {}, "(X): Müsabakaya Katılmadı");
    QRLabel50->font = QFont("DejaVu Sans", 7);
    // The result box: its frame a shape of its own, so that its places
    // stand clear of it.
    ResultFrame = footer->addShape("ResultFrame", {}, ReportShape::Rectangle);
    QRMemo1 = footer->addMemo("QRMemo1", {});
    QRMemo1->font = QFont("DejaVu Sans", 7);
    QRLabel48 = footer->addLabel("QRLabel48", {}, "Tatami");
    QRLabel48->font = QFont("DejaVu Sans", 8);
    QRShape2 = footer->addShape("QRShape2", {}, ReportShape::Rectangle);
    QRLabel49 = footer->addLabel("QRLabel49", {}, "Tatami");
    QRLabel49->font = QFont("DejaVu Sans", 8);
    QRShape3 = footer->addShape("QRShape3", {}, ReportShape::Rectangle);
    QRLabel54 = footer->addLabel("QRLabel54", {px(0), px(60), px(300), px(10)});
    QRLabel54->enabled = false;

    DetailBand1 = r.addBand(ReportBand::Detail, "DetailBand1", px(kLandscapeRowHeight));
    BracketChartGrid::Layout left;
    left.joinX.assign(std::begin(kLandscapeJoinX), std::end(kLandscapeJoinX));
    left.firstLineEnd = 145;
    left.lastLineEnd = 521;
    // The centre line runs on to the middle of the page, where the two
    // finalists' lines meet.
    left.lastLineEndPiece = width / 2;
    left.nameWidth = 150;
    left.fontFamily = "DejaVu Sans Condensed";
    left.splitBelow = 6.5;
    left.nameInRowAbove = true;
    m_left = std::make_unique<BracketChartGrid>(DetailBand1, left);
    BracketChartGrid::Layout right = left;
    right.mirrored = true;
    right.mirrorAxis = width;
    right.suffix = "_";
    m_right = std::make_unique<BracketChartGrid>(DetailBand1, right);

    // The final in the centre: its number below the meeting point, its
    // winner above it.
    FinalNoLabel = DetailBand1->addLabel("FinalNoLabel", {});
    FinalNoLabel->font = QFont("DejaVu Sans Condensed");
    FinalNoLabel->font.setPointSizeF(left.numberSize);
    FinalNoLabel->condensedToFit = true;
    FinalNoLabel->color = QColor(0, 0, 128);
    FinalNoLabel->alignment = Qt::AlignHCenter | Qt::AlignTop;
    FinalWinnerLabel = DetailBand1->addLabel("FinalWinnerLabel", {});
    FinalWinnerLabel->font = QFont("DejaVu Sans Condensed");
    FinalWinnerLabel->font.setBold(true);
    FinalWinnerLabel->condensedToFit = true;
    FinalWinnerLabel->alignment = Qt::AlignHCenter | Qt::AlignBottom;

    // The design: landscape, rows of 16 (the filler sets the shape of each chart).
    setShape(4);

    r.beforePrint = [this](Report&) {
        m_rows = BracketChart::landscape(FSlotLines, FSlotCount, FBouts);
        fitRows();
        m_next = 0;
        m_current = -1;
        QRLabel54->caption = QRLabel10->caption;
        // One size for each kind of text on both halves: the size every one
        // of them fits.
        std::vector<std::pair<const BracketChart::Side*, bool>> left, right;
        for (const BracketChart::Row& row : m_rows) {
            left.emplace_back(&row.left, row.printed || row.newPage);
            right.emplace_back(&row.right, row.printed || row.newPage);
        }
        BracketChartGrid::Sizes sizes = m_left->designSizes();
        BracketChartGrid::surveyUntilSettled({[&](BracketChartGrid::Sizes& s) { m_left->survey(left, m_titleRoom, s); },
                                              [&](BracketChartGrid::Sizes& s) { m_right->survey(right, m_titleRoom, s); }},
                                             sizes);
        m_left->setSizes(sizes);
        m_right->setSizes(sizes);
        showFinal(nullptr);
    };
    r.needData = [this](Report&, bool& more) {
        more = m_next < m_rows.size();
        if (more)
            m_current = m_next++;
    };
    r.startPage = [this](Report&, int page) {
        // The result box on the last page of the page groups only.
        QRMemo1->enabled = ResultFrame->enabled = QString::number(page) == QRLabel34->caption;
        // A page's rows begin below its title band, which leaves room at its
        // foot for the first names above their lines.
        m_left->restartPage(m_titleRoom);
        m_right->restartPage(m_titleRoom);
        if (m_current >= 0 && m_current < m_rows.size())
            showFinal(&m_rows.at(m_current));
    };
    DetailBand1->beforePrint = [this](ReportBand& band, bool& print) {
        if (m_current < 0 || m_current >= m_rows.size()) {
            print = false;
            return;
        }
        const BracketChart::Row& row = m_rows.at(m_current);
        const bool printed = row.printed || row.newPage;
        m_left->apply(row.left, printed);
        m_right->apply(row.right, printed);
        showFinal(&row);
        band.forceNewPage = row.newPage;
        print = printed;
    };
}

TPrintMenu2D_1::~TPrintMenu2D_1() = default;

void TPrintMenu2D_1::setShape(int slotCount)
{
    Report& r = ReportBody1;
    const bool landscape = slotCount > 3;
    r.page.orientation = landscape ? ReportPageSetup::Landscape : ReportPageSetup::Portrait;
    QRShape3->enabled = landscape;
    QRLabel49->enabled = landscape;
    const bool dense = slotCount > 32;
    m_dense = dense;
    setRows(dense ? kLandscapeDenseRowHeight : kLandscapeRowHeight);
    // Up to 3 slots there is one side: the winner of its final may reach the
    // page's right edge.
    const double w = landscapeWidthPx(r);
    m_left->setFinalRight(landscape ? 0 : w - 2);

    // The title band: list title at the left, the page number and the page
    // groups at the right, the activity title in its box between them.
    const double titleHeight = dense ? kLandscapeDenseTitleHeight : kLandscapeTitleHeight;
    const double boxBottom = dense ? 40 : 62;
    TitleBand1->height = px(titleHeight);
    m_boxBottom = boxBottom;
    m_titleRoom = titleHeight - boxBottom;
    QRLabel55->rect = QRectF(0, 0, px(w * 0.55), px(16));
    QRSysData1->rect = QRectF(px(w - 160), 0, px(118), px(16));
    QRLabel39->rect = QRectF(px(w - 40), 0, px(8), px(16));
    QRLabel34->rect = QRectF(px(w - 30), 0, px(30), px(16));
    QRLabel10->rect = QRectF(px(150), px(16), px(w - 300), px(boxBottom - 16));
    QRLabel44->rect = QRectF(0, px(boxBottom - 16), px(140), px(14));

    // The footer: signature captions and the legend at the left, the result
    // box, the "Tatami" boxes at the right.
    QRShape1->rect = QRectF(0, px(2), r.page.printableWidth(), 0.5);
    QRLabel29->rect = QRectF(0, px(5), px(380), px(14));
    QRLabel50->rect = QRectF(0, px(24), px(300), px(14));
    const double boxRight = landscape ? 720 : w - 80;
    ResultFrame->rect = QRectF(px(390), px(5), px(boxRight - 390), px(64));
    QRMemo1->rect = ResultFrame->rect.adjusted(px(kLandscapeFrameInset), px(kLandscapeFrameInset),
                                               -px(kLandscapeFrameInset), -px(kLandscapeFrameInset));
    const double tatami = landscape ? 780 : w - 66;
    QRLabel48->rect = QRectF(px(tatami), px(5), px(60), px(13));
    QRShape2->rect = QRectF(px(tatami), px(19), px(60), px(40));
    QRLabel49->rect = QRectF(px(880), px(5), px(60), px(13));
    QRShape3->rect = QRectF(px(880), px(19), px(60), px(40));

}

void TPrintMenu2D_1::setRows(double rowHeight)
{
    const double lineY = m_dense ? kLandscapeDenseLineY : kLandscapeLineY;
    DetailBand1->height = px(rowHeight);
    m_left->setRowHeight(rowHeight, lineY);
    m_right->setRowHeight(rowHeight, lineY);
}

void TPrintMenu2D_1::fitRows()
{
    // Rows of 10 hold a bracket of 64 slots on one page; a bracket of up to
    // 32 slots takes the height its page leaves, so that its names and
    // places keep their type. The room above the first row, below the title
    // box, is a row too: the first name has the room of every other.
    if (m_dense)
        return;
    int printed = 0;
    for (const BracketChart::Row& row : m_rows) {
        if (row.newPage)
            break;
        if (row.printed)
            ++printed;
    }
    const double free = landscapeHeightPx(ReportBody1) - kLandscapeFooterHeight - m_boxBottom - 1;
    const double rowHeight =
        std::clamp(std::floor(free / (printed + 1)), kLandscapeRowHeight, kLandscapeTallestRow);
    m_titleRoom = std::max(kLandscapeTitleHeight - m_boxBottom, rowHeight);
    TitleBand1->height = px(m_boxBottom + m_titleRoom);
    setRows(rowHeight);
}

void TPrintMenu2D_1::showFinal(const BracketChart::Row* row)
{
    const bool shown = row && row->final;
    FinalNoLabel->enabled = FinalWinnerLabel->enabled = shown;
    if (!shown) {
        FinalNoLabel->caption.clear();
        FinalWinnerLabel->caption.clear();
        return;
    }
    const BracketChartGrid::Layout& l = m_left->layout();
    const BracketChartGrid::Sizes& sizes = m_left->sizes();
    const double centre = landscapeWidthPx(ReportBody1) / 2;
    const double rowHeight = l.rowHeight;
    const double lineY = l.lineY;
    FinalNoLabel->caption = row->finalNo;
    const double under = BracketChartGrid::kUnderGap;
    FinalNoLabel->rect = QRectF(px(centre - 40), px(lineY + under), px(80), px(rowHeight - lineY - under));
    FinalNoLabel->font.setPointSizeF(m_left->holding(sizes.number, FinalNoLabel->rect.height()));

    // Above the meeting point, between the two finalists' names; where they
    // reach the centre (a side of 32 slots), above them.
    const int column = std::max(row->left.toCentre, row->right.toCentre);
    const int first = std::min(column + 1, kLandscapeJoins);
    double bottom = m_left->lineTop() - kLandscapeGap;
    double top = -1e9;
    for (int lane = first; lane <= kLandscapeJoins; ++lane) {
        for (const BracketChartGrid* g : {m_left.get(), m_right.get()}) {
            bottom = std::min(bottom, g->textTop(lane) - kLandscapeGap);
            top = std::max(top, g->laneBottom(lane) + kLandscapeGap);
        }
    }
    const double room = std::max(8.0, bottom - top);
    const double x = m_left->laneStart(first);
    const double rowTop = m_left->rowTop();
    FinalWinnerLabel->caption = row->finalWinner;
    FinalWinnerLabel->rect = QRectF(px(x), px(bottom - room - rowTop), px(2 * (centre - x)), px(room));
    FinalWinnerLabel->font.setPointSizeF(m_left->holding(sizes.winner, FinalWinnerLabel->rect.height()));
}

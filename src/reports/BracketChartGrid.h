#pragma once
// The grid of narrow labels that draws the bracket charts' lines: per
// column a line label, an upper and a lower connector, a stub, a bout number
// label and a winner label, whose frame edges draw what a row of the chart
// model (BracketChart.h) says. The portrait and repechage charts use one
// grid; the landscape chart a left grid and, mirrored, a right one.
//
// Texts are printed whole, fitted by the report engine like every report
// text (Report.h, "Fitting"): each label's box is the room its column
// leaves the text (the "slot"), and the text takes smaller type down to the
// floor (5 points), then lines broken at blanks where the slot holds them.
// A text above a line may rise into the rows above as far as they are free
// in its column (the grid keeps, per column, how far down the printed rows
// are used, from what the engine will print: ReportTextControl::fitted); a
// text below a line stays inside its row, as the report engine cuts a
// band's controls at its bottom edge. The columns keep the column gap
// between their texts, so the engine's own gap changes none of them.
//
// One kind of text (names, details, bout numbers, winners) prints in one
// size on a chart: survey() runs the rows once and finds the largest size
// at which every text of a kind fits its slot (the floor, 5 points, where
// every slot holds its text at the floor on lines; below it only where a
// slot cannot); setSizes() makes it the kind's size. A chart of one grid does
// both with sizeFor(rows, room); the landscape chart surveys its two halves
// into one set of sizes:
//
//   BracketChartGrid::Sizes sizes = grid.designSizes();
//   BracketChartGrid::surveyUntilSettled(
//       {[&](auto& s) { grid.survey({{&row.left, row.printed}, ...}, 12, s); }},   // lowers each kind's size
//       sizes);                                                                    // to what its texts need
//   grid.setSizes(sizes);
//   grid.restartPage(12);             // a page begins: 12 px free above its first row
//   grid.apply(row.left, row.printed);

#include "reports/BracketChart.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class ReportBand;
class ReportLabel;

class BracketChartGrid {
public:
    struct Layout {
        std::vector<double> joinX;     // x of each join column's vertical (px)
        double firstLineStart = 2;     // where the athlete line starts (px)
        double firstLineEnd = 184;     // where the athlete line label ends (px)
        double lastLineEnd = 0;        // end of the line after the last join column (px); 0: none
        double lastLineEndPiece = 0;   // end of that line's last piece (px); 0: none
        double finalRight = 0;         // where the winner of the bracket's last join may reach (px); 0: its column
        double rowHeight = 16;         // px
        double lineY = 3;              // px (0: the line at the row's top, the row below it for the details)
        bool mirrored = false;         // drawn right to left: x' = mirrorAxis - x
        double mirrorAxis = 0;
        QString suffix;                // appended to every control name
        double nameWidth = 180;        // px of the name label
        QString fontFamily = "DejaVu Sans";
        double nameSize = 8;
        double detailSize = 6;
        double numberSize = 7;
        QColor connectorColor = Qt::black;
        bool winnerAtLastColumn = true; // the last join column has a winner label
        // Entries "name\nplace" (the landscape chart): printed on one line
        // when they fit in at least this size (points), otherwise the name
        // above the athlete's line and the place below it. 0: entries are
        // "name" with the detail apart.
        double splitBelow = 0;
        // A name above its line takes at most the row above that line
        // (less the gaps to the lines), however much the rows above leave
        // free: the upper and the lower name of a bout get the same room.
        bool nameInRowAbove = false;
    };

    // The rules' pen (px) lies wholly above their line (the frames that
    // draw them are placed half a pen higher), and a text below a line
    // starts a white quarter pixel under it (px). The accents of its
    // capitals reach the top of its line box (Ü, İ, Ğ of DejaVu Sans: 0.92
    // to 0.93 of the type, the ascent 0.928), so they stay clear of the
    // rule, their whole height between it and the capitals. A text above a
    // line ends at the rule's upper edge: the font's descent keeps its
    // lowest letters (ç, ş, g, p) above it.
    static constexpr double kRulePen = 1;
    static constexpr double kUnderGap = 0.25;

    // The sizes (points) each kind of text prints in.
    struct Sizes {
        double name = 0, detail = 0, number = 0, winner = 0;
        bool operator==(const Sizes& o) const;
    };

    // Builds the labels on the band. Names follow the portrait chart's grid
    // (QRLabel1 the athlete line, QRLabel53 the name, ...).
    BracketChartGrid(ReportBand* band, const Layout& layout);

    // The sizes of the layout.
    Sizes designSizes() const;
    // Lays the rows' sides out without printing (each with whether its row
    // prints), from the sizes in `sizes`, the first page beginning with `room`
    // px free above its first row, and lowers each kind's size in `sizes` to
    // the smallest that a text of that kind takes in its slot (below the
    // floor where its slot holds it only there). The grid is left cleared.
    void survey(const std::vector<std::pair<const BracketChart::Side*, bool>>& sides, double room, Sizes& sizes);
    // Runs the surveys (each lowering `sizes`, which start as the design
    // sizes) again from the sizes found until they hold: a text fitted from
    // a smaller size may take another way than from the design size.
    static void surveyUntilSettled(const std::vector<std::function<void(Sizes&)>>& surveys, Sizes& sizes);
    // The sizes the texts print in from now on.
    void setSizes(const Sizes& sizes);
    // A chart of one grid: each kind's size is the one at which every text
    // of that kind on the rows' left sides fits (survey from the design
    // sizes, then setSizes).
    void sizeFor(const QList<BracketChart::Row>& rows, double room);
    const Sizes& sizes() const { return m_sizes; }
    // The type (points, at most `points`) whose line a slot `height` mm
    // high holds, in the grid's face.
    double holding(double points, double height) const;

    // Sets the frames and captions of one side of a row. A printed row takes
    // its place below the rows printed before it on the page.
    void apply(const BracketChart::Side& side, bool printed = true);
    // Clears every frame and caption.
    void clear();
    // Fits the connectors to another row height and line height (px).
    void setRowHeight(double rowHeight);
    void setRowHeight(double rowHeight, double lineY);
    // Where the winner of the bracket's last join may reach (px; 0: its column).
    void setFinalRight(double x) { m_layout.finalRight = x; }
    // A page begins with `room` px free above its first row. The row applied
    // last, when it moves onto the new page, is fitted again there.
    void restartPage(double room);

    ReportLabel* name() const { return m_name; }
    ReportLabel* detail() const { return m_detail; }
    const Layout& layout() const { return m_layout; }

    // The lanes: lane 0 holds the athletes' names, lane j (1 to the number
    // of joins) the texts and lines between join j - 1 and join j. In px
    // from the top of the page's first row: the line of the row applied
    // last, the lowest point used in a lane by the rows before it, and the
    // top of the texts that row placed above its line in a lane (its line
    // when none).
    double lineTop() const { return m_lineTop; }
    double laneBottom(int lane) const;
    double textTop(int lane) const;
    int lanes() const { return int(m_laneBottom.size()); }
    // Where a lane's texts begin, in px of the unmirrored grid.
    double laneStart(int lane) const { return laneLeft(lane); }
    // px from the top of the page's first row to the top of the row applied last.
    double rowTop() const { return m_rowTop; }

private:
    struct Column {
        ReportLabel* line = nullptr;    // the horizontal of this column
        ReportLabel* byeLine = nullptr; // column 1: the line of an athlete who advances without a bout
        ReportLabel* up = nullptr;
        ReportLabel* down = nullptr;    // its top: the line's last piece
        ReportLabel* stub = nullptr;
        ReportLabel* boutNo = nullptr;
        ReportLabel* winner = nullptr;
    };
    enum Kind { NameText, DetailText, NumberText, WinnerText };
    QRectF place(double x1, double x2, double y, double h) const;
    // Sets a label's text into its slot `box` (the label's box from now on)
    // in the size of its kind; returns the height (px) the engine prints it
    // in.
    double setText(ReportLabel* label, const QString& text, const QRectF& box, Kind kind);
    void setVertical(ReportLabel* label, bool on);
    double laneLeft(int lane) const;
    double laneRight(int lane) const;
    void fitEntry(const BracketChart::Side& s);
    void markLines(const BracketChart::Side& s);
    void applyAt(const BracketChart::Side& side, bool printed);

    Layout m_layout;
    std::vector<Column> m_columns;
    ReportLabel* m_afterLast = nullptr;       // the line after the last join column
    ReportLabel* m_afterLastPiece = nullptr;  // and its last piece
    ReportLabel* m_name = nullptr;
    ReportLabel* m_detail = nullptr;

    // The printed rows of the page so far (px).
    double m_y = 0;
    double m_rowTop = 0;
    double m_lineTop = 0;
    std::vector<double> m_laneBottom;
    std::vector<double> m_laneBefore;   // as they were before the row applied last
    std::vector<double> m_textTop;
    double m_detailBottom = 0;   // the row's detail below its line
    BracketChart::Side m_lastSide;
    bool m_lastPrinted = false;
    bool m_hasLast = false;

    Sizes m_sizes;
    Sizes* m_survey = nullptr;   // while surveying: the sizes found
    double m_linePerPoint = 0;   // mm of a line of the grid's face per point
    // Each kind's type as last measured (points, the report font, its line).
    struct KindFont {
        double points = -1;
        QFont measured;
        double lineHeight = 0;
    };
    std::array<KindFont, 4> m_kindFonts;
    QFont m_splitFont;              // an entry's type on one line (Layout::splitBelow)
    double m_splitLineHeight = 0;
};

#pragma once
// Fitting a text into a box of a printed page: the one way every report
// text is made to fit. The layout fits each text control with it (Report.h,
// "Fitting a text into its box"); forms that place a text themselves (the
// charts, the titles that grow upward) call it directly.
//
// The text keeps every letter. It prints in its design size where it fits;
// otherwise in smaller type, and where even the floor is too large and the
// box (or its band) can take more lines, broken at blanks: a line never
// breaks inside a word or a number. Where its lines have room anyway (a box
// made for more lines, a row already taller) a text that would need clearly
// smaller type on its line (below kSlightlySmaller of its size) is broken at
// blanks first, in larger type. Only a word too wide for the box in the
// smallest type is broken where it must, and only a box too small for even
// that is left cut.
//
//   ReportFit::Request q;
//   q.design = QFont("DejaVu Sans", 8);
//   q.text = "MEHMET ALİ KARAHASANOĞLU";
//   q.width = 16;                     // millimetres
//   q.height = 6;                     // the lines' room (0: any number of lines)
//   q.mayBreak = true;
//   const ReportFit::Fit f = ReportFit::fit(q);
//   f.font.pointSizeF();              // the type it fits in (the design font resized)
//   f.lines;                          // one line, or the lines it was broken into

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ReportControl;
class ReportTextControl;

namespace ReportFit {

// The smallest type any text is set in, points.
inline constexpr double kSmallest = 2.0;
// The steps the size goes down in, points.
inline constexpr double kStep = 0.25;

// How much larger type lines broken at blanks must keep before a text in a
// box of one line is broken: a quarter larger than its one line would be.
inline constexpr double kClearlyLarger = 1.25;

// A text keeps its one line where that line takes type at least this part
// of its design size; where it would take smaller type, it is broken at its
// blanks instead where the room its lines have anyway (Request::room)
// holds them in type at least this part of its size.
inline constexpr double kSlightlySmaller = 0.9;

// The smallest type a text of a box of one line is set in on its line
// where the box holds it broken at blanks in this type or larger, points.
inline constexpr double kLeastReadable = 5.0;

// The least room, millimetres, between two texts side by side on a printed
// line: a gap that reads as a column break (more than a blank of any list's
// type), never as the space between two words.
inline constexpr double kColumnGap = 1.5;

// The floor a text of `designPoints` shrinks to before it is broken into
// lines: three fifths of its size, but not below 5 points (nor above its
// own size).
double defaultFloor(double designPoints);

struct Request {
    QFont design;               // the design font (mapped onto the report faces here)
    QString text;
    double width = 0;           // millimetres
    double height = 0;          // millimetres the lines may take; <= 0: no limit
    // Word-wrapped text: broken at blanks in the design size already. Else
    // the text keeps its own lines and is broken only below the floor.
    bool wrap = false;
    // The text may take more lines than its own (a word-wrapped text always
    // may): the box was made for more lines, or its band grows. Otherwise
    // a text that does not fit at the floor is broken at blanks only where
    // the height holds the lines in clearly larger type (kClearlyLarger)
    // than its one line would need.
    bool mayBreak = false;
    // The height, millimetres, the text's lines have without anything
    // growing (its band is as tall already): where its one line would take
    // type below kSlightlySmaller of its size, a text that may break is
    // broken at blanks instead where its lines fit this room in type of at
    // least that part of its size. <= 0: `height` (no room beyond it when
    // that is 0).
    double room = 0;
    double floor = 0;           // points; <= 0: defaultFloor of the design size
    double wrappedFloor = 0;    // points, the floor once broken at blanks; <= 0: the floor
    QString narrow;             // a narrower face tried as well ("": none); the one that keeps
                                // the larger type at the earlier step wins
};

struct Fit {
    QFont font;                 // the design font in the face and size found
    QStringList lines;          // the printed lines
    double lineHeight = 0;      // millimetres
    // 0 design size, 1 smaller type, 2 broken at blanks, 3 below the floor,
    // 4 a word broken or the box too small (the last resort).
    int step = 0;
    bool whole = true;          // every line fits the width (false only at the last resort)
    double height() const { return lines.size() * lineHeight; }
};

Fit fit(const Request& request);

// The text's own lines (line breaks of any kind).
QStringList ownLines(const QString& text);

// `text` broken at blanks into lines no wider than `width` millimetres in
// the (report) font, each of its own lines on its own; false when a single
// word is wider than the width (lines then holds nothing useful).
bool breakAtBlanks(const QFont& font, const QString& text, double width, QStringList& lines);

// ---------------------------------------------------------------------------
// The texts of a band: the layout fits each text control into its box (less
// the gap it keeps from the texts beside it) here.

// A control's text as the layout prints it: the fit, the report font it is
// set in and the line height of the design font.
struct ControlFit {
    Fit fit;
    QFont measured;
    double designLineHeight = 0;
};

// The height a text's lines have in a band of `bandHeight` without the band
// growing: a growing text has the band below its top (at least its box), a
// fixed box its own height.
double roomOf(const ReportTextControl& c, const QRectF& box, double bandHeight);

// `text` fitted into `box` (the control's box, less the gap it keeps from
// its neighbours); a growing text's lines have `room` without its band
// growing.
ControlFit fitControl(const ReportTextControl& c, const QString& text, const QRectF& box, double room);

// The boxes the texts of a band are fitted into: a text's box less the gap
// it keeps from a text beside it. `texts` and `boxes` go by control (the
// boxes start as the controls' own); `shown` is room for the controls that
// print something, kept by the caller from band to band.
void keepGaps(const std::vector<std::unique_ptr<ReportControl>>& controls, const std::vector<QString>& texts,
              std::vector<QRectF>& boxes, std::vector<size_t>& shown);

}

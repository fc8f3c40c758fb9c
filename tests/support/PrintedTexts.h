#pragma once
// Reading a laid-out report (its display list) as a reader of the printed
// page would.
//
//   EXPECT_EQ(clippedTexts(*report.ReportBody1.document()), QStringList());

#include "platform/report/ReportDocument.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Texts of one control on every page, in print order.
QStringList textsOf(const ReportDocument& document, const QString& control);

// The texts of a laid-out report that do not fit their boxes, and so are
// printed cut off or run past their box into the next one (pdftotext reads
// a cut-off text whole: the page only clips it).
QStringList clippedTexts(const ReportDocument& document);

// Pairs of texts of a laid-out report whose letters overlap on a page (the
// outlines of each text's letters, placed in its line box by its alignment),
// "A / B": a text run into its neighbour.
QStringList overlappingTexts(const ReportDocument& document);

// Pairs of texts side by side on a line of a page (their line boxes share
// at least half the lower one's height) whose letters (their outlines, what
// is inked) come closer than `gap` millimetres, "A / B (0.4 mm)": columns a reader takes for one. Texts
// laid over one another count too.
QStringList closeTexts(const ReportDocument& document, double gap);

// The texts of a laid-out report whose letters (the outlines of their
// glyphs on the text's base line, placed by its alignment) meet a rule or a
// frame line (a line and its pen's width, the outline of a shape) or come
// closer to it than one dot at 1,200 dots an inch, "TEXT / LINE".
QStringList textsOnRules(const ReportDocument& document);

// The same on the painted page: each text and each rule within a fifth of
// a millimetre of its letters, painted apart at 1,200 dots an inch over the
// part of the page they share; listed when a dot of the text's ink lies
// beside a dot of the rule's (no white dot between them), "TEXT / LINE".
QStringList textsTouchingRules(const ReportDocument& document);

// The colons (texts ":") of a laid-out report not printed as the texts
// beside them on their line, the nearest on each side: in another size or
// on another top, "Branş : ERKEK 60 KİLO (7.26 pt beside 9.42 pt / 9.42
// pt)".
QStringList colonsOffTheirLine(const ReportDocument& document);

// The texts set in type smaller than `points`, "TEXT (4.5 pt)".
QStringList smallTexts(const ReportDocument& document, double points);

// The texts of the controls whose names match `controls` printed in another
// type than `points`, "Date of Birth/Place (4.5 pt)".
QStringList textsNotIn(const ReportDocument& document, const QRegularExpression& controls, double points);

// The same on paper: each word pdftotext reads from the PDF of `document`
// inside the box of a text of those controls, printed in another type than
// `points` (told from the height pdftotext gives its box, the face's ascent
// and descent; Qt writes a type a fiftieth of a point smaller, which counts
// as the same), "Birth/Place (4.74 pt)". "<pdftotext failed>" when the tool
// fails, "<no words>" when no word lies in those boxes.
QStringList wordsNotIn(const QString& pdf, const ReportDocument& document, const QRegularExpression& controls,
                       double points);

// The prints of a laid-out report: each print of a control, its lines (those
// that follow one another directly below) joined by '\n'.
QStringList printsOf(const ReportDocument& document);

// What a value lacks on the printed page: "" when one print of the display
// list is the value, in one line or in lines broken at its blanks, and each
// of those lines stands in the PDF's text (pdftotext) whole with blanks (or
// the line's ends) on both sides, apart from its neighbours.
QString lackOf(const QStringList& prints, const QString& pdfText, const QString& value);

// The text pdftotext reads from a PDF file: "-layout" keeps the printed
// columns, "-raw" the order the texts were written in. "<pdftotext failed>"
// when the tool fails.
QString pdftotext(const QString& pdf, const QStringList& options = {"-layout"});

#pragma once
// What the bracket chart tests read off a printed chart: the kind of each
// text by its label, and whether a name or club stands whole on the page.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The kinds of text of a chart by their labels: names, places, bout
// numbers, winners ("" for the titles and the footer).
inline QString chartKind(const QString& label)
{
    if (label == "FinalNoLabel")
        return "number";
    if (label == "FinalWinnerLabel")
        return "winner";
    static const QRegularExpression grid("^QRLabel(\\d+)_?$");
    const auto m = grid.match(label);
    if (!m.hasMatch())
        return QString();
    const int n = m.captured(1).toInt();
    if (n == 53)
        return "name";
    if (n == 52)
        return "place";
    if (n >= 56 && n <= 64)
        return "number";
    if (n >= 65 && n <= 73)
        return "winner";
    return QString();
}

// What a name or club lacks on the chart: "" when a print of the page (its
// lines joined by blanks) holds it whole (an entry carries the back number
// before the name, the region before the club and the points after it) and
// each line of that print stands in the PDF's text apart from its
// neighbours.
inline QString chartLack(const QStringList& prints, const QString& pdfText, const QString& value)
{
    const QRegularExpression whole("(^|[\\s(,])" + QRegularExpression::escape(value) + "($|[\\s),/])");
    for (const QString& p : prints) {
        if (!QString(p).replace('\n', ' ').simplified().contains(whole))
            continue;
        for (const QString& line : p.split('\n')) {
            const QRegularExpression apart("(^|\\s)" + QRegularExpression::escape(line.trimmed()) + "(\\s|$)",
                                           QRegularExpression::MultilineOption);
            if (!pdfText.contains(apart))
                return "not apart from its neighbours in the PDF: \"" + line.trimmed() + "\"";
        }
        return QString();
    }
    return "not printed whole: \"" + value + "\"";
}

#include "competition/BoutIdentity.h"

#include "competition/BracketRules.h"
#include "competition/MatchState.h"

#include <QUuid>

#include <algorithm>

namespace BoutIdentity {

namespace {

using BracketRules::cell;

QVariant value(const QVariantMap& row, const QString& name)
{
    return BracketRules::column(row, name);
}

QString text(const QVariantMap& row, const QString& name)
{
    return cell(value(row, name));
}

QString side(int n)
{
    return QString::number(n);
}

// The side's athlete by his number and name, whatever else it holds.
QString who(const QVariantMap& row, int n)
{
    const QString number = text(row, "Sira" + side(n));
    if (number.isEmpty())
        return QString();
    if (realNumber(row, n))
        return "#" + number;
    if (enteredByHand(row))
        return "~" + number;
    return "=" + value(row, "Ad" + side(n)).toString().trimmed();
}

// The columns held by corner, blue's name first.
struct Pair {
    QString blue;
    QString red;
};

QList<Pair> cornerPairs()
{
    QList<Pair> pairs;
    for (const char* stem : {"Ad", "Sira", "Tur_Key", "Bolge", "Klup", "Tip", "Dis", "Kata", "Derece", "Puan", "Foul"})
        pairs.append({QString::fromLatin1(stem) + "1", QString::fromLatin1(stem) + "2"});
    for (int judge = 1; judge <= 3; ++judge) {
        pairs.append({QStringLiteral("H%1M").arg(judge), QStringLiteral("H%1K").arg(judge)});
        pairs.append({QStringLiteral("C%1M").arg(judge), QStringLiteral("C%1K").arg(judge)});
    }
    return pairs;
}

const QList<Pair>& pairs()
{
    static const QList<Pair> all = cornerPairs();
    return all;
}

bool isRecord(const QString& column)
{
    for (const char* r : {"R1", "R2", "R3", "R4"})
        if (column.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString fresh()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString of(const QVariantMap& row)
{
    return text(row, kColumn);
}

bool enteredByHand(const QVariantMap& row)
{
    return value(row, "Tur").toString() == Rounds::ByHand;
}

bool realNumber(const QVariantMap& row, int n)
{
    return realNumber(text(row, "Sira" + side(n))) && !enteredByHand(row);
}

bool realNumber(const QString& number)
{
    return !number.trimmed().isEmpty() && number.trimmed() != "0";
}

QString athlete(const QVariantMap& row, int n)
{
    return who(row, n);
}

QString seated(const QVariantMap& row, int n)
{
    if (!text(row, "Tur_Key" + side(n)).isEmpty())
        return QString();
    return who(row, n);
}

int winnerSide(const QVariantMap& row)
{
    const QString galip = text(row, "Galip");
    if (galip.isEmpty() || galip == "-")
        return 0;
    QList<int> sides;
    for (int n = 1; n <= 2; ++n)
        if (text(row, "Sira" + side(n)) == galip)
            sides << n;
    // A real number is one athlete's; a number both sides hold (0) is told
    // apart by the winner's name.
    for (int n : sides)
        if (realNumber(row, n))
            return n;
    if (sides.size() == 1)
        return sides.first();
    const QString salon = value(row, "Salon").toString().trimmed();
    for (int n : sides)
        if (value(row, "Ad" + side(n)).toString().trimmed() == salon)
            return n;
    if (sides.size() != 2)
        return 0;
    const QString name1 = value(row, "Ad1").toString().trimmed();
    const QString name2 = value(row, "Ad2").toString().trimmed();
    const int apart1 = nameDistance(salon, name1);
    const int apart2 = nameDistance(salon, name2);
    if (apart1 < apart2 && sameSpelling(salon, name1))
        return 1;
    if (apart2 < apart1 && sameSpelling(salon, name2))
        return 2;
    return 0;
}

int nameDistance(const QString& a, const QString& b)
{
    QList<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool sameSpelling(const QString& name, const QString& corrected)
{
    // A correction changes a few letters of a name: at most one in four.
    return !name.isEmpty() && !corrected.isEmpty() &&
           4 * nameDistance(name, corrected) <= std::max(name.size(), corrected.size());
}

QString winner(const QVariantMap& row)
{
    const int n = winnerSide(row);
    if (n != 0)
        return who(row, n);
    // A winner on neither side (a row an earlier version broke) is his
    // number and name.
    const QString galip = text(row, "Galip");
    if (galip.isEmpty() || galip == "-")
        return QString();
    return "?" + galip + "=" + value(row, "Salon").toString().trimmed();
}

QString winnerName(const QVariantMap& row)
{
    const int n = winnerSide(row);
    return n == 0 ? QString() : value(row, "Ad" + side(n)).toString();
}

bool cornersTurned(const QVariantMap& a, const QVariantMap& b)
{
    const QString a1 = seated(a, 1);
    const QString a2 = seated(a, 2);
    return !a1.isEmpty() && !a2.isEmpty() && a1 != a2 && a1 == seated(b, 2) && a2 == seated(b, 1);
}

bool byCorner(const QString& column)
{
    for (const Pair& p : pairs())
        if (column.compare(p.blue, Qt::CaseInsensitive) == 0 || column.compare(p.red, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString recordOfCorners(const QString& blueFrom, int blueCorner, const QString& redFrom, int redCorner)
{
    const QStringList from[2] = {blueFrom.split(';'), redFrom.split(';')};
    const int corner[2] = {blueCorner, redCorner};
    if (from[0].size() != 12 || from[1].size() != 12)
        return QString();
    QStringList record = from[0];
    for (int k = 0; k < 2; ++k) {
        for (int judge = 0; judge < 3; ++judge)
            record[2 * judge + k] = from[k][2 * judge + corner[k] - 1];
        for (int i = 0; i < 3; ++i)
            record[6 + 3 * k + i] = from[k][6 + 3 * (corner[k] - 1) + i];
    }
    return record.join(';');
}

QString turnedRecord(const QString& record)
{
    const QString turned = recordOfCorners(record, 2, record, 1);
    return turned.isEmpty() ? record : turned;
}

QVariantMap turned(const QVariantMap& row)
{
    QVariantMap out = row;
    // The row's own spelling of each column it holds.
    auto nameIn = [&](const QString& column) -> QString {
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return it.key();
        return QString();
    };
    for (const Pair& p : pairs()) {
        const QString blue = nameIn(p.blue);
        const QString red = nameIn(p.red);
        if (blue.isEmpty() && red.isEmpty())
            continue;
        const QVariant b = blue.isEmpty() ? QVariant() : row.value(blue);
        const QVariant r = red.isEmpty() ? QVariant() : row.value(red);
        if (!blue.isEmpty())
            out.insert(blue, r);
        if (!red.isEmpty())
            out.insert(red, b);
    }
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (isRecord(it.key()) && !it.value().isNull())
            out.insert(it.key(), turnedRecord(it.value().toString()));
    return out;
}

} // namespace BoutIdentity

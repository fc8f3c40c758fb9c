#include "platform/report/ReportFit.h"

#include "platform/report/ReportFonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTiny = 1e-9;

double designPointsOf(const QFont& design)
{
    return design.pointSizeF() > 0 ? design.pointSizeF() : 10.0;
}

QFont sized(const QFont& design, double points)
{
    QFont f = design;
    f.setPointSizeF(points);
    return f;
}

double widest(const QFont& measured, const QStringList& lines)
{
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, ReportFonts::textWidth(measured, l));
    return w;
}

bool allFit(const QFont& measured, const QStringList& lines, double width)
{
    for (const QString& l : lines)
        if (!ReportFonts::fitsWidth(measured, l, width))
            return false;
    return true;
}

double widestWord(const QFont& measured, const QString& text)
{
    double w = 0;
    for (const QString& line : ReportFit::ownLines(text))
        for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
            w = std::max(w, ReportFonts::textWidth(measured, word));
    return w;
}

// One face: the steps in turn, each from its largest size down.
class FaceFit {
public:
    FaceFit(const ReportFit::Request& q, const QFont& design)
        : m_q(q), m_design(design), m_points(designPointsOf(design)), m_own(ReportFit::ownLines(q.text))
    {
        m_floor = q.floor > 0 ? std::min(q.floor, m_points) : ReportFit::defaultFloor(m_points);
        m_wrappedFloor = q.wrappedFloor > 0 ? std::min(q.wrappedFloor, m_points) : m_floor;
    }

    ReportFit::Fit run()
    {
        QStringList lines;
        const QFont designMeasured = ReportFonts::resolve(m_design);

        // The text as designed: its own lines, or broken at blanks.
        auto designed = [&](const QFont& m, QStringList& out) {
            if (m_q.wrap)
                return ReportFit::breakAtBlanks(m, m_q.text, m_q.width, out) && fitsHeight(m, int(out.size()));
            out = m_own;
            return allFit(m, m_own, m_q.width) && fitsHeight(m, int(m_own.size()));
        };
        if (designed(designMeasured, lines))
            return made(m_points, lines, 0);
        // Widths grow with the size: sizes at which the widest line (or
        // word) cannot fit are not tried.
        const double wordLimit = startFor(m_points, widestWord(designMeasured, m_q.text));
        const double ownLimit = m_q.wrap ? wordLimit : startFor(m_points, widest(designMeasured, m_own));
        double pt = largest(std::min(ownLimit, m_points - ReportFit::kStep), m_floor, designed, lines);
        // Where its lines have room anyway, a text that would take clearly
        // smaller type on its line is broken at blanks in its design type
        // (or nearly).
        const double room = m_q.room > 0 ? m_q.room : m_q.height;
        const double nearly = ReportFit::kSlightlySmaller * m_points;
        if (!m_q.wrap && m_q.mayBreak && room > 0 && pt < nearly - kTiny) {
            auto inRoom = [&](const QFont& m, QStringList& out) {
                return ReportFit::breakAtBlanks(m, m_q.text, m_q.width, out) && out.size() > 1 &&
                       out.size() * ReportFonts::lineHeight(m) <= room + kTiny && fitsHeight(m, int(out.size()));
            };
            QStringList broken;
            const double from = std::min(wordLimit, m_points);
            const double to = std::max({pt + ReportFit::kStep, nearly, m_wrappedFloor});
            const double at = largest(from, to, inRoom, broken);
            if (at > 0)
                return made(at, broken, 2);
        }
        if (pt > 0)
            return made(pt, lines, 1);

        const bool breaks = m_q.wrap || m_q.mayBreak;
        auto atBlanks = [&](const QFont& m, QStringList& out) {
            return ReportFit::breakAtBlanks(m, m_q.text, m_q.width, out) && fitsHeight(m, int(out.size()));
        };
        if (!m_q.wrap && breaks) {
            pt = largest(std::min(wordLimit, m_points), m_wrappedFloor, atBlanks, lines);
            if (pt > 0)
                return made(pt, lines, 2);
        }

        // Below the floors: one line where it fits, else at blanks.
        const double below = std::min(m_floor, breaks ? m_wrappedFloor : m_floor) - ReportFit::kStep;
        if (!breaks && m_q.height > 0) {
            // A box of one line that its text cannot fill at the floor: broken
            // at blanks where its height holds the lines at the floor or
            // above; else where it holds them in clearly larger type than the
            // one line would take.
            QStringList atFloor;
            const double floorLines = largest(std::min(wordLimit, m_points), m_wrappedFloor, atBlanks, atFloor);
            if (floorLines > 0 && atFloor.size() > 1)
                return made(floorLines, atFloor, 2);
            QStringList one, broken;
            const double single = largest(std::min(ownLimit, below), ReportFit::kSmallest, designed, one);
            const double lines = largest(std::min(wordLimit, m_points), ReportFit::kSmallest, atBlanks, broken);
            if (broken.size() > 1 && lines >= ReportFit::kClearlyLarger * single)
                return made(lines, broken, lines >= m_floor - kTiny ? 2 : 3);
            if (single > 0)
                return made(single, one, 3);
        }
        auto small = [&](const QFont& m, QStringList& out) {
            if (!m_q.wrap && designed(m, out))
                return true;
            return breaks && atBlanks(m, out);
        };
        pt = largest(std::min(breaks ? wordLimit : ownLimit, below), ReportFit::kSmallest, small, lines);
        if (pt > 0)
            return made(pt, lines, 3);

        // Whole before anything: the smallest type, a word broken where it
        // must (or, for a text that keeps its lines, as many as there are).
        const QFont smallest = ReportFonts::resolve(sized(m_design, ReportFit::kSmallest));
        ReportFit::Fit last =
            made(ReportFit::kSmallest, breaks ? ReportFonts::wrap(smallest, m_q.text, m_q.width) : m_own, 4);
        last.whole = allFit(smallest, last.lines, m_q.width);
        return last;
    }

private:
    bool fitsHeight(const QFont& measured, int lines) const
    {
        return m_q.height <= 0 || lines * ReportFonts::lineHeight(measured) <= m_q.height + kTiny;
    }

    // The largest size worth trying for a line `w` millimetres wide at the
    // design size.
    double startFor(double points, double w) const
    {
        if (w <= m_q.width || w <= 0)
            return points;
        return std::floor(points * m_q.width / w / ReportFit::kStep) * ReportFit::kStep + ReportFit::kStep;
    }

    template <class Layout>
    double largest(double from, double to, Layout&& layout, QStringList& found) const
    {
        for (double pt = from; pt >= to - kTiny && pt >= ReportFit::kSmallest - kTiny; pt -= ReportFit::kStep) {
            QStringList lines;
            if (layout(ReportFonts::resolve(sized(m_design, pt)), lines)) {
                found = lines;
                return pt;
            }
        }
        return 0;
    }

    ReportFit::Fit made(double points, const QStringList& lines, int step) const
    {
        const QFont font = sized(m_design, points);
        return ReportFit::Fit{font, lines, ReportFonts::lineHeight(ReportFonts::resolve(font)), step, true};
    }

    const ReportFit::Request& m_q;
    QFont m_design;
    double m_points;
    double m_floor = 0, m_wrappedFloor = 0;
    QStringList m_own;
};

} // namespace

double ReportFit::defaultFloor(double designPoints)
{
    return std::min(designPoints, std::max(5.0, designPoints * 0.6));
}

QStringList ReportFit::ownLines(const QString& text)
{
    if (!text.contains('\n') && !text.contains('\r'))
        return {text};
    QString t = text;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

bool ReportFit::breakAtBlanks(const QFont& font, const QString& text, double width, QStringList& lines)
{
    lines.clear();
    double space = -1;
    for (const QString& para : ownLines(text)) {
        // A line that fits whole is kept as it stands.
        if (ReportFonts::fitsWidth(font, para, width)) {
            QString piece = para;
            while (piece.endsWith(' '))
                piece.chop(1);
            lines << piece;
            continue;
        }
        // Words added while their widths and the blanks between them fit.
        // Pairs across a blank may move a line by a little (at most a fifth
        // of the type's size per blank): a line that comes that close to
        // the width is measured whole, and where it is wider after all, its
        // last word goes on.
        const QStringList words = para.split(' ', Qt::SkipEmptyParts);
        if (space < 0)
            space = ReportFonts::textWidth(font, QStringLiteral(" "));
        const double pairs = 0.2 * font.pointSizeF() * 25.4 / 72;
        std::vector<double> widths;
        widths.reserve(size_t(words.size()));
        for (const QString& w : words) {
            widths.push_back(ReportFonts::textWidth(font, w));
            if (widths.back() > width)
                return false;
        }
        qsizetype first = 0;
        while (first < words.size()) {
            qsizetype end = first + 1;
            double used = widths[size_t(first)];
            while (end < words.size() && used + space + widths[size_t(end)] <= width) {
                used += space + widths[size_t(end)];
                ++end;
            }
            QString line = words.mid(first, end - first).join(' ');
            while (end - first > 1 && used + double(end - first - 1) * pairs > width &&
                   !ReportFonts::fitsWidth(font, line, width)) {
                used -= space + widths[size_t(end - 1)];
                --end;
                line = words.mid(first, end - first).join(' ');
            }
            lines << line;
            first = end;
        }
        if (words.isEmpty())
            lines << QString();
    }
    return true;
}

ReportFit::Fit ReportFit::fit(const Request& q)
{
    ReportFit::Fit best = FaceFit(q, q.design).run();
    if (q.narrow.isEmpty() || best.step == 0)
        return best;
    QFont narrow = q.design;
    narrow.setFamily(q.narrow);
    if (ReportFonts::resolve(narrow).family() == ReportFonts::resolve(q.design).family())
        return best;
    const ReportFit::Fit other = FaceFit(q, narrow).run();
    if (other.step < best.step ||
        (other.step == best.step && other.font.pointSizeF() > best.font.pointSizeF() + kTiny))
        return other;
    return best;
}

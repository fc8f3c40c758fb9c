#include "platform/report/ReportFit.h"

#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTiny = 1e-9;

using ReportFonts::Measure;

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

// A text's own lines and the words of each, split once for every size the
// text is tried in.
using Paragraphs = std::vector<ReportFonts::Words>;

Paragraphs paragraphsOf(const QStringList& lines)
{
    Paragraphs out;
    out.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        out.emplace_back(line);
    return out;
}

// The lines a box takes: any number, or those whose line height its height
// holds.
struct Room {
    double height = 0;   // millimetres; <= 0: no limit
    double lineHeight = 0;
    bool holds(qsizetype lines) const { return height <= 0 || double(lines) * lineHeight <= height + kTiny; }
};

// ReportFit::breakAtBlanks for the paragraphs of a text, and false where
// the lines are more than `room` holds: it gives up as soon as they are.
bool breakParagraphs(const Measure& m, const Paragraphs& paragraphs, double width, const Room& room,
                     QStringList& lines)
{
    lines.clear();
    if (!room.holds(qsizetype(paragraphs.size())))
        return false;
    double space = -1;
    QVarLengthArray<double, 32> widths;
    for (const ReportFonts::Words& words : paragraphs) {
        // A line that fits whole is kept as it stands.
        if (m.fitsWidth(words, width)) {
            QString piece = words.text();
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
        if (space < 0)
            space = m.blankWidth();
        const double pairs = 0.2 * m.font().pointSizeF() * 25.4 / 72;
        // The words' widths as the lines reach them: a word wider than the
        // width, or more lines than the room holds, ends it where it is met.
        widths.clear();
        auto wordFits = [&](qsizetype i) {
            if (i == widths.size())
                widths.push_back(m.textWidth(words, i));
            return widths[i] <= width;
        };
        qsizetype first = 0;
        while (first < words.size()) {
            if (!wordFits(first))
                return false;
            qsizetype end = first + 1;
            double used = widths[first];
            while (end < words.size() && wordFits(end) && used + space + widths[end] <= width) {
                used += space + widths[end];
                ++end;
            }
            while (end - first > 1 && used + double(end - first - 1) * pairs > width &&
                   !m.fitsWidth(words, first, end, width)) {
                used -= space + widths[end - 1];
                --end;
            }
            // More lines are to come: the room must hold one more.
            if (end < words.size() && !room.holds(lines.size() + 2))
                return false;
            lines << words.joined(first, end);
            first = end;
        }
        if (words.size() == 0)
            lines << QString();
    }
    return room.holds(lines.size());
}

double widest(const Measure& m, const Paragraphs& lines)
{
    double w = 0;
    for (const ReportFonts::Words& l : lines)
        w = std::max(w, m.textWidth(l));
    return w;
}

template <class Lines>
bool allFit(const Measure& m, const Lines& lines, double width)
{
    for (const auto& l : lines)
        if (!m.fitsWidth(l, width))
            return false;
    return true;
}

double widestWord(const Measure& m, const Paragraphs& paragraphs)
{
    double w = 0;
    for (const ReportFonts::Words& words : paragraphs)
        for (qsizetype i = 0; i < words.size(); ++i)
            w = std::max(w, m.textWidth(words, i));
    return w;
}

// One face: the steps in turn, each from its largest size down. The face
// is measured through one Measure, in every size it tries.
class FaceFit {
public:
    FaceFit(const ReportFit::Request& q, const QFont& design)
        : m_q(q), m_design(design), m_points(designPointsOf(design)), m_own(ReportFit::ownLines(q.text)),
          m_paragraphs(paragraphsOf(m_own)), m_face(ReportFonts::resolve(design))
    {
        m_floor = q.floor > 0 ? std::min(q.floor, m_points) : ReportFit::defaultFloor(m_points);
        m_wrappedFloor = q.wrappedFloor > 0 ? std::min(q.wrappedFloor, m_points) : m_floor;
    }

    ReportFit::Fit run()
    {
        QStringList lines;
        const Measure& designMeasured = m_face;

        // The text as designed: its own lines, or broken at blanks.
        auto designed = [&](const Measure& m, QStringList& out) {
            if (m_q.wrap)
                return breakParagraphs(m, m_paragraphs, m_q.width, room(m), out);
            out = m_own;
            return fitsHeight(m, int(m_own.size())) && allFit(m, m_paragraphs, m_q.width);
        };
        if (designed(designMeasured, lines))
            return made(m_points, lines, 0);
        // Widths grow with the size: sizes at which the widest line (or
        // word) cannot fit are not tried.
        const double wordLimit = startFor(m_points, widestWord(designMeasured, m_paragraphs));
        const double ownLimit = m_q.wrap ? wordLimit : startFor(m_points, widest(designMeasured, m_paragraphs));
        double pt = largest(std::min(ownLimit, m_points - ReportFit::kStep), m_floor, designed, lines);
        // Where its lines have room anyway, a text that would take clearly
        // smaller type on its line is broken at blanks in its design type
        // (or nearly).
        const double spare = m_q.room > 0 ? m_q.room : m_q.height;
        const double nearly = ReportFit::kSlightlySmaller * m_points;
        if (!m_q.wrap && m_q.mayBreak && spare > 0 && pt < nearly - kTiny) {
            auto inRoom = [&](const Measure& m, QStringList& out) {
                return breakParagraphs(m, m_paragraphs, m_q.width, Room{spare, m.lineHeight()}, out) &&
                       out.size() > 1 && fitsHeight(m, int(out.size()));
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
        auto atBlanks = [&](const Measure& m, QStringList& out) {
            return breakParagraphs(m, m_paragraphs, m_q.width, room(m), out);
        };
        if (!m_q.wrap && breaks) {
            pt = largest(std::min(wordLimit, m_points), m_wrappedFloor, atBlanks, lines);
            if (pt > 0)
                return made(pt, lines, 2);
        }

        // Below the floors: one line where it fits, else at blanks.
        const double below = std::min(m_floor, breaks ? m_wrappedFloor : m_floor) - ReportFit::kStep;
        if (!breaks && m_q.height > 0) {
            // A box of one line that its text cannot fill at the floor: on
            // its line in smaller type, not below kLeastReadable where the
            // box's height holds the text broken at blanks in that type or
            // larger; and broken where its height holds the lines in clearly
            // larger type than the one line would take.
            QStringList one, broken;
            const double single = largest(std::min(ownLimit, below), ReportFit::kSmallest, designed, one);
            if (single < ReportFit::kLeastReadable - kTiny) {
                QStringList readable;
                const double at =
                    largest(std::min(wordLimit, m_points), ReportFit::kLeastReadable, atBlanks, readable);
                if (at > 0 && readable.size() > 1)
                    return made(at, readable, at >= m_floor - kTiny ? 2 : 3);
            }
            const double lines = largest(std::min(wordLimit, m_points), ReportFit::kSmallest, atBlanks, broken);
            if (broken.size() > 1 && lines >= ReportFit::kClearlyLarger * single)
                return made(lines, broken, lines >= m_floor - kTiny ? 2 : 3);
            if (single > 0)
                return made(single, one, 3);
        }
        auto small = [&](const Measure& m, QStringList& out) {
            if (!m_q.wrap && designed(m, out))
                return true;
            return breaks && atBlanks(m, out);
        };
        pt = largest(std::min(breaks ? wordLimit : ownLimit, below), ReportFit::kSmallest, small, lines);
        if (pt > 0)
            return made(pt, lines, 3);

        // Whole before anything: the smallest type, a word broken where it
        // must (or, for a text that keeps its lines, as many as there are).
        const Measure smallest = m_face.resized(ReportFit::kSmallest);
        ReportFit::Fit last =
            made(ReportFit::kSmallest, breaks ? ReportFonts::wrap(smallest.font(), m_q.text, m_q.width) : m_own, 4);
        last.whole = allFit(smallest, last.lines, m_q.width);
        return last;
    }

private:
    Room room(const Measure& measured) const { return Room{m_q.height, measured.lineHeight()}; }

    bool fitsHeight(const Measure& measured, int lines) const { return room(measured).holds(lines); }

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
            if (layout(m_face.resized(pt), lines)) {
                found = lines;
                return pt;
            }
        }
        return 0;
    }

    ReportFit::Fit made(double points, const QStringList& lines, int step) const
    {
        return ReportFit::Fit{sized(m_design, points), lines, m_face.resized(points).lineHeight(), step, true};
    }

    const ReportFit::Request& m_q;
    QFont m_design;
    double m_points;
    double m_floor = 0, m_wrappedFloor = 0;
    QStringList m_own;
    Paragraphs m_paragraphs;
    Measure m_face;   // the design font as it prints, in the design size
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
    return breakParagraphs(Measure(font), paragraphsOf(ownLines(text)), width, Room(), lines);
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

// ---------------------------------------------------------------------------
// The texts of a band

namespace {

constexpr double kBoxEps = 1e-6;
// How far inside its box a text's letters end for it to count as a caption
// there rather than a text that runs into its neighbour, millimetres.
constexpr double kCaptionRoom = ReportFit::kColumnGap / 3;
// A text in type smaller than this part of its neighbour's is a caption
// beside a value.
constexpr double kCaptionType = 0.8;

bool isBlank(const QString& text)
{
    for (const QChar ch : text)
        if (!ch.isSpace())
            return false;
    return true;
}

// Where a text's letters stand on the page at its design size, millimetres
// (its inked extent: the letters' outlines, not their advances, so a colon
// is the width of its dots). A text that does not fit its box at that size
// is fitted into the box and may reach either of its edges.
struct Ink {
    double left = 0, right = 0;
    bool fits = true;   // at its design size
};

Ink inkOf(const ReportTextControl& c, const QString& text, const QRectF& box)
{
    const Ink whole{box.left(), box.right(), false};
    const QFont font = ReportFonts::resolve(c.font);
    QStringList lines;
    if (!c.wordWrap)
        lines = ReportFit::ownLines(text);
    else if (!ReportFit::breakAtBlanks(font, text, box.width() + kBoxEps, lines))
        return whole;
    const QFontMetricsF metrics(font, ReportFonts::referenceDevice());
    Ink ink{box.right(), box.left(), true};
    for (const QString& line : lines) {
        if (isBlank(line))
            continue;
        const double w = ReportFonts::textWidth(font, line);
        if (!c.autoSize && w > box.width() + kBoxEps)
            return c.shrinkToFit ? whole : Ink{box.left(), box.right(), true};
        double x = box.left();
        if (c.alignment & Qt::AlignRight)
            x = box.right() - w;
        else if (c.alignment & Qt::AlignHCenter)
            x = box.center().x() - w / 2;
        const QRectF letters = metrics.tightBoundingRect(line);
        ink.left = qMin(ink.left, x + ReportFonts::refToMm(letters.left()));
        ink.right = qMax(ink.right, x + ReportFonts::refToMm(letters.right()));
    }
    return ink;
}

} // namespace

double ReportFit::roomOf(const ReportTextControl& c, const QRectF& box, double bandHeight)
{
    return c.autoStretch ? qMax(box.height(), bandHeight - box.top()) : box.height();
}

ReportFit::ControlFit ReportFit::fitControl(const ReportTextControl& c, const QString& text, const QRectF& box, double room)
{
    constexpr double eps = 1e-6;
    // (Built from the fonts: a default font asks the application for its own.)
    const QFont measured = ReportFonts::resolve(c.font);
    const double lineHeight = ReportFonts::lineHeight(measured);
    ReportFit::ControlFit out{ReportFit::Fit{c.font, {}, lineHeight, 0, true}, measured, lineHeight};
    ReportFit::Fit& f = out.fit;
    if (text.isEmpty())
        return out;
    static const QRegularExpression breaks("\r\n|\r|\n");
    const double width = box.width() + eps;
    if (!c.shrinkToFit || (c.autoSize && !c.wordWrap)) {
        f.lines = c.wordWrap ? ReportFonts::wrap(out.measured, text, width) : text.split(breaks);
        if (!c.wordWrap && !c.autoSize)
            for (const QString& l : f.lines)
                f.whole = f.whole && ReportFonts::fitsWidth(out.measured, l, width);
        return out;
    }
    // The common case first: the text fits as designed.
    bool fits;
    if (c.wordWrap) {
        fits = ReportFit::breakAtBlanks(out.measured, text, width, f.lines);
    } else {
        f.lines = text.split(breaks);
        fits = true;
        for (const QString& l : f.lines)
            if (!ReportFonts::fitsWidth(out.measured, l, width)) {
                fits = false;
                break;
            }
    }
    // The room a fixed box gives its lines: at least one line of the design
    // size.
    const double boxRoom = qMax(box.height(), f.lineHeight) + eps;
    if (fits && (c.autoStretch || f.lines.size() <= 1 || f.lines.size() * f.lineHeight <= boxRoom))
        return out;
    ReportFit::Request q;
    q.design = c.font;
    q.text = text;
    q.width = width;
    q.height = c.autoStretch ? 0 : boxRoom;
    q.room = c.autoStretch ? room + eps : 0;
    q.wrap = c.wordWrap;
    // A one-line text takes more lines where its band grows or its box was
    // made for more than one line.
    q.mayBreak = c.autoStretch || box.height() + eps >= 2 * f.lineHeight;
    q.floor = c.minFontSize;
    if (c.condensedToFit)
        q.narrow = ReportFonts::kCondensed;
    f = ReportFit::fit(q);
    out.measured = ReportFonts::resolve(f.font);
    return out;
}

ReportFit::Fit ReportTextControl::fitted(const QString& text) const
{
    return ReportFit::fitControl(*this, text, rect, ReportFit::roomOf(*this, rect, band() ? band()->height : 0)).fit;
}

void ReportFit::keepGaps(const std::vector<std::unique_ptr<ReportControl>>& controls, const std::vector<QString>& texts,
                         std::vector<QRectF>& boxes, std::vector<size_t>& shown)
{
    // The texts that print something.
    shown.clear();
    for (size_t k = 0; k < controls.size(); ++k)
        if (!isBlank(texts[k]))
            shown.push_back(k);
    if (shown.size() < 2)
        return;
    constexpr double gap = ReportFit::kColumnGap;
    bool changed = false;
    // A box one pair moved may bring its letters closer to a third text: a
    // second look at every pair, with the boxes as they stand.
    for (int look = 0; look < 2 && (look == 0 || changed); ++look) {
        for (size_t x = 0; x < shown.size(); ++x)
            for (size_t y = x + 1; y < shown.size(); ++y) {
                size_t l = shown[x], r = shown[y];
                const QRectF& a = controls[l]->rect;
                const QRectF& b = controls[r]->rect;
                // Side by side: on one line for at least half of the lower one.
                const double common = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
                if (common <= kBoxEps || common < 0.5 * qMin(a.height(), b.height()))
                    continue;
                if (std::abs(a.left() - b.left()) < gap)
                    continue;   // one above the other in the same place: no side to give
                if (b.left() < a.left())
                    std::swap(l, r);
                const QRectF& left = controls[l]->rect;
                const QRectF& right = controls[r]->rect;
                if (right.left() >= left.right() + gap - kBoxEps)
                    continue;
                const auto& lt = static_cast<const ReportTextControl&>(*controls[l]);
                const auto& rt = static_cast<const ReportTextControl&>(*controls[r]);
                const bool leftGives = lt.shrinkToFit && !lt.autoSize;
                const bool rightGives = rt.shrinkToFit && !rt.autoSize;
                if (!leftGives && !rightGives)
                    continue;
                // The gap is kept between what is inked: boxes closer than the
                // gap give nothing where the letters at their design size keep
                // it (a colon in its narrow box, a short caption before its
                // value).
                const Ink li = inkOf(lt, texts[l], boxes[l]);
                const Ink ri = inkOf(rt, texts[r], boxes[r]);
                if (ri.left - li.right >= gap - kBoxEps)
                    continue;
                // A caption keeps the type it fits its box in where the text
                // beside it can give instead, by as much as the letters lack: a
                // text whose letters end well inside its box on that side (a
                // caption before its colon), or one in clearly smaller type (a
                // card row's caption beside its value). A text that fills its box
                // runs into its neighbour and gives as below.
                // (Boxes that overlap, one holding the other, give as below.)
                const double ls = lt.font.pointSizeF(), rs = rt.font.pointSizeF();
                const bool leftKeeps = li.fits && rightGives &&
                                       (boxes[l].right() - li.right >= kCaptionRoom ||
                                        (ls > 0 && ls < kCaptionType * rs));
                const bool rightKeeps = ri.fits && leftGives &&
                                        (ri.left - boxes[r].left() >= kCaptionRoom ||
                                         (rs > 0 && rs < kCaptionType * ls));
                if (leftKeeps != rightKeeps && left.right() <= right.left() + kBoxEps) {
                    // A text moved by its edge (a left-aligned one given room
                    // on its left, a right-aligned one on its right) moves by
                    // what its letters lack; any other is fitted into its box
                    // less the gap from the other's letters.
                    const double lacking = gap - (ri.left - li.right);
                    if (leftKeeps) {
                        const bool moves = !(rt.alignment & (Qt::AlignRight | Qt::AlignHCenter));
                        boxes[r].setLeft(moves ? boxes[r].left() + lacking : qMax(boxes[r].left(), li.right + gap));
                    } else {
                        const bool moves = (lt.alignment & Qt::AlignRight) != 0;
                        boxes[l].setRight(moves ? boxes[l].right() - lacking : qMin(boxes[l].right(), ri.left - gap));
                    }
                    changed = true;
                    continue;
                }
                // The part of the left box the right one starts in is the right
                // one's; the gap is given by the text that runs toward it (a
                // left-aligned text on its right, a right-aligned one on its
                // left, a centred one on both), half by each where both do, and
                // by the left one where neither does (its text moves away
                // inside its own box; the next column keeps its edge).
                const double over = qMax(0.0, left.right() - right.left());
                const double missing = gap - qMax(0.0, right.left() - left.right());
                const bool leftRuns = !(lt.alignment & Qt::AlignRight);
                const bool rightRuns = (rt.alignment & (Qt::AlignRight | Qt::AlignHCenter)) != 0;
                double leftShare = 1;
                if (!leftGives)
                    leftShare = 0;
                else if (rightGives && rightRuns)
                    leftShare = leftRuns ? 0.5 : 0;
                if (leftGives)
                    boxes[l].setRight(qMin(boxes[l].right(), left.right() - over - missing * leftShare));
                else
                    boxes[r].setLeft(qMax(boxes[r].left(), left.right() + gap));
                if (rightGives && leftGives)
                    boxes[r].setLeft(qMax(boxes[r].left(), right.left() + missing * (1 - leftShare)));
                changed = true;
            }
    }
    if (!changed)
        return;
    for (size_t k : shown) {
        const QRectF& design = controls[k]->rect;
        QRectF& box = boxes[k];
        // A centred text keeps its centre.
        if (static_cast<const ReportTextControl&>(*controls[k]).alignment & Qt::AlignHCenter) {
            const double in = qMax(box.left() - design.left(), design.right() - box.right());
            box.setLeft(design.left() + in);
            box.setRight(design.right() - in);
        }
        // Boxes laid over one another leave nothing to give: as designed.
        if (box.width() < 1)
            box = design;
    }
}

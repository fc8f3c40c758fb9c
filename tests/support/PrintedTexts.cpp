#include "support/PrintedTexts.h"

#include "platform/report/ReportOutput.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Texts are measured at a fine resolution (1,200 dots an inch), in
// millimetres.
constexpr double kMmPerDot = 1000.0 / 47244;

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage d(1, 1, QImage::Format_RGB32);
        d.setDotsPerMeterX(47244);
        d.setDotsPerMeterY(47244);
        return d;
    }();
    return device;
}

} // namespace

QStringList clippedTexts(const ReportDocument& document)
{
    QImage device = measuringDevice();
    QStringList clipped;
    for (const ReportPage& page : document.pages)
        for (const ReportItem& item : page.items) {
            if (item.kind != ReportItem::Text || item.text.trimmed().isEmpty())
                continue;
            const QFontMetricsF metrics(item.font, &device);
            const double width = metrics.horizontalAdvance(item.text) * kMmPerDot;
            const double height = (metrics.ascent() + metrics.descent()) * kMmPerDot;
            if (width > item.rect.width() + 0.1 || height > item.rect.height() + 0.1)
                clipped << item.text;
        }
    return clipped;
}

namespace {

// Where a text's advance of `advance` mm starts in its box, by its
// alignment.
double startOf(const ReportItem& item, double advance)
{
    if (item.alignment & Qt::AlignRight)
        return item.rect.right() - advance;
    if (item.alignment & Qt::AlignHCenter)
        return item.rect.center().x() - advance / 2;
    return item.rect.left();
}

struct Ink {
    const ReportItem* item;
    // What the text inks across its line box: its letters' outlines, the
    // text's advance placed by its alignment (a colon is the width of its
    // dots, not of the room around them).
    QRectF rect;
};

std::vector<Ink> inksOf(const ReportPage& page)
{
    QImage device = measuringDevice();
    std::vector<Ink> inks;
    for (const ReportItem& item : page.items) {
        if (item.kind != ReportItem::Text || item.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF metrics(item.font, &device);
        const double left = startOf(item, metrics.horizontalAdvance(item.text) * kMmPerDot);
        const QRectF letters = metrics.tightBoundingRect(item.text);
        inks.push_back({&item, QRectF(left + letters.left() * kMmPerDot, item.rect.top(),
                                      letters.width() * kMmPerDot, item.rect.height())});
    }
    return inks;
}

} // namespace

QStringList closeTexts(const ReportDocument& document, double gap)
{
    QStringList found;
    for (const ReportPage& page : document.pages) {
        const std::vector<Ink> inks = inksOf(page);
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const QRectF& a = inks[i].rect;
                const QRectF& b = inks[j].rect;
                const double common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (common < 0.5 * std::min(a.height(), b.height()))
                    continue;
                const double apart = std::max(b.left() - a.right(), a.left() - b.right());
                if (apart < gap - 0.01)
                    found << QString("%1 / %2 (%3 mm)")
                                 .arg(inks[i].item->text, inks[j].item->text, QString::number(apart, 'f', 2));
            }
    }
    return found;
}

QStringList colonsOffTheirLine(const ReportDocument& document)
{
    QStringList found;
    for (const ReportPage& page : document.pages) {
        const std::vector<Ink> inks = inksOf(page);
        for (const Ink& colon : inks) {
            if (colon.item->text.trimmed() != ":")
                continue;
            const Ink* before = nullptr;
            const Ink* after = nullptr;
            for (const Ink& other : inks) {
                if (&other == &colon)
                    continue;
                const QRectF& a = colon.rect;
                const QRectF& b = other.rect;
                const double common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (common < 0.5 * std::min(a.height(), b.height()))
                    continue;
                if (b.right() <= a.left() && (!before || b.right() > before->rect.right()))
                    before = &other;
                if (b.left() >= a.right() && (!after || b.left() < after->rect.left()))
                    after = &other;
            }
            auto off = [&](const Ink* n) {
                return n && (std::abs(n->item->font.pointSizeF() - colon.item->font.pointSizeF()) > 1e-6 ||
                             std::abs(n->item->rect.top() - colon.item->rect.top()) > 0.01);
            };
            if (off(before) || off(after)) {
                auto size = [](const Ink* n) { return n ? QString::number(n->item->font.pointSizeF()) : "-"; };
                found << QString("%1 : %2 (%3 pt beside %4 pt / %5 pt)")
                             .arg(before ? before->item->text : QString(), after ? after->item->text : QString(),
                                  QString::number(colon.item->font.pointSizeF()), size(before), size(after));
            }
        }
    }
    return found;
}

QStringList smallTexts(const ReportDocument& document, double points)
{
    QStringList found;
    for (const ReportPage& page : document.pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Text && !item.text.trimmed().isEmpty() &&
                item.font.pointSizeF() < points - 1e-6)
                found << QString("%1 (%2 pt)").arg(item.text, QString::number(item.font.pointSizeF()));
    return found;
}

QStringList overlappingTexts(const ReportDocument& document)
{
    QStringList found;
    for (const ReportPage& page : document.pages) {
        const std::vector<Ink> inks = inksOf(page);
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const QRectF both = inks[i].rect.intersected(inks[j].rect);
                if (both.width() > 0.05 && both.height() > 0.05)
                    found << inks[i].item->text + " / " + inks[j].item->text;
            }
    }
    return found;
}

QStringList printsOf(const ReportDocument& document)
{
    QStringList prints;
    for (const ReportPage& page : document.pages) {
        const ReportItem* previous = nullptr;
        for (const ReportItem& i : page.items) {
            if (i.kind != ReportItem::Text)
                continue;
            if (previous && previous->name == i.name && std::abs(i.rect.top() - previous->rect.bottom()) < 0.001 &&
                std::abs(i.rect.left() - previous->rect.left()) < 0.001)
                prints.last() += '\n' + i.text;
            else
                prints << i.text;
            previous = &i;
        }
    }
    return prints;
}

QString lackOf(const QStringList& prints, const QString& pdfText, const QString& value)
{
    QString print;
    for (const QString& p : prints)
        if (QString(p).replace('\n', ' ') == value)
            print = p;
    if (print.isEmpty())
        return "not printed whole: \"" + value + "\"";
    for (const QString& line : print.split('\n')) {
        const QRegularExpression apart("(^|\\s)" + QRegularExpression::escape(line) + "(\\s|$)",
                                       QRegularExpression::MultilineOption);
        if (!pdfText.contains(apart))
            return "not apart from its neighbours in the PDF: \"" + line + "\"";
    }
    return QString();
}

QString pdftotext(const QString& pdf, const QStringList& options)
{
    QProcess p;
    p.start("pdftotext", QStringList(options) << pdf << "-");
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "<pdftotext failed>";
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList textsOf(const ReportDocument& document, const QString& control)
{
    QStringList out;
    for (const ReportPage& p : document.pages)
        for (const ReportItem* i : p.findAll(control))
            if (i->kind == ReportItem::Text)
                out << i->text;
    return out;
}

QStringList textsNotIn(const ReportDocument& document, const QRegularExpression& controls, double points)
{
    QStringList found;
    for (const ReportPage& page : document.pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Text && !item.text.trimmed().isEmpty() &&
                controls.match(item.name).hasMatch() && std::abs(item.font.pointSizeF() - points) > 1e-6)
                found << QString("%1 (%2 pt)").arg(item.text, QString::number(item.font.pointSizeF()));
    return found;
}

QStringList wordsNotIn(const QString& pdf, const ReportDocument& document, const QRegularExpression& controls,
                       double points)
{
    const QString read = pdftotext(pdf, {"-bbox"});
    if (read == "<pdftotext failed>")
        return {read};
    constexpr double kPointsPerMm = 72 / 25.4;
    QImage device = measuringDevice();
    const QRegularExpression pageTag("<page ");
    const QRegularExpression wordTag("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                     "yMax=\"([\\d.]+)\">([^<]*)</word>");
    QStringList found;
    int words = 0;
    int pageIndex = -1;
    for (const QString& line : read.split('\n')) {
        if (line.contains(pageTag)) {
            ++pageIndex;
            continue;
        }
        const auto m = wordTag.match(line);
        if (!m.hasMatch() || pageIndex < 0 || pageIndex >= document.pageCount())
            continue;
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        for (const ReportItem& item : document.pages[size_t(pageIndex)].items) {
            if (item.kind != ReportItem::Text || !controls.match(item.name).hasMatch())
                continue;
            const QRectF inPoints(item.rect.topLeft() * kPointsPerMm, item.rect.size() * kPointsPerMm);
            if (!inPoints.contains(box.center()))
                continue;
            ++words;
            // The face's ascent and descent per point of type.
            const QFontMetricsF metrics(item.font, &device);
            const double linePerPoint =
                (metrics.ascent() + metrics.descent()) * kMmPerDot * kPointsPerMm / item.font.pointSizeF();
            const double printed = box.height() / linePerPoint;
            if (std::abs(printed - points) > 0.05)
                found << QString("%1 (%2 pt)")
                             .arg(m.captured(5)
                                      .replace("&apos;", "'")
                                      .replace("&quot;", "\"")
                                      .replace("&lt;", "<")
                                      .replace("&gt;", ">")
                                      .replace("&amp;", "&"),
                                  QString::number(printed, 'f', 2));
            break;
        }
    }
    if (words == 0)
        found << "<no words>";
    return found;
}

namespace {

// What a text's letters cover on its page (mm): the outlines of its glyphs
// on its base line (the line box's top and the font's ascent), placed by its
// alignment.
QRectF lettersOf(const ReportItem& item)
{
    QImage device = measuringDevice();
    const QFontMetricsF metrics(item.font, &device);
    const double left = startOf(item, metrics.horizontalAdvance(item.text) * kMmPerDot);
    const QRectF glyphs = metrics.tightBoundingRect(item.text);
    const double baseLine = item.rect.top() + metrics.ascent() * kMmPerDot;
    return QRectF(left + glyphs.left() * kMmPerDot, baseLine + glyphs.top() * kMmPerDot, glyphs.width() * kMmPerDot,
                  glyphs.height() * kMmPerDot);
}

struct Rule {
    const ReportItem* item;
    QList<QRectF> bands;   // what its pen covers (mm)
};

std::vector<Rule> rulesOf(const ReportPage& page)
{
    std::vector<Rule> rules;
    for (const ReportItem& item : page.items) {
        if (item.penStyle == Qt::NoPen || item.penWidth <= 0)
            continue;
        const double h = item.penWidth / 2;
        if (item.kind == ReportItem::Line) {
            // Square caps: the pen reaches past both ends by half its width.
            rules.push_back({&item, {QRectF(item.line.p1(), item.line.p2()).normalized().adjusted(-h, -h, h, h)}});
        } else if (item.kind == ReportItem::Rect || item.kind == ReportItem::RoundRect ||
                   item.kind == ReportItem::Ellipse) {
            const QRectF& r = item.rect;
            rules.push_back({&item,
                             {QRectF(r.left() - h, r.top() - h, r.width() + 2 * h, 2 * h),
                              QRectF(r.left() - h, r.bottom() - h, r.width() + 2 * h, 2 * h),
                              QRectF(r.left() - h, r.top() - h, 2 * h, r.height() + 2 * h),
                              QRectF(r.right() - h, r.top() - h, 2 * h, r.height() + 2 * h)}});
        }
    }
    return rules;
}

QString ruleName(const ReportItem& rule)
{
    return rule.name.isEmpty() ? rule.band : rule.name;
}

// The dots of a picture that carry ink (darker than white).
bool inked(const QImage& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height() && qGray(picture.pixel(x, y)) < 250;
}

} // namespace

namespace {

// Every text of the document that prints letters, with its page and the
// rules of its page.
void eachTextBesideRules(
    const ReportDocument& document,
    const std::function<void(const ReportPage&, const ReportItem&, const std::vector<Rule>&)>& text)
{
    for (const ReportPage& page : document.pages) {
        const std::vector<Rule> rules = rulesOf(page);
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Text && !item.text.trimmed().isEmpty())
                text(page, item, rules);
    }
}

} // namespace

QStringList textsOnRules(const ReportDocument& document)
{
    constexpr double kDot = 25.4 / 1200;
    QStringList found;
    eachTextBesideRules(document, [&](const ReportPage&, const ReportItem& item, const std::vector<Rule>& rules) {
        const QRectF letters = lettersOf(item).adjusted(-kDot, -kDot, kDot, kDot);
        for (const Rule& rule : rules)
            for (const QRectF& band : rule.bands)
                if (letters.intersects(band)) {
                    found << item.text + " / " + ruleName(*rule.item);
                    break;
                }
    });
    return found;
}

QStringList textsTouchingRules(const ReportDocument& document)
{
    constexpr double kDotsPerMm = 1200 / 25.4;
    constexpr double kNear = 0.2;
    QStringList found;
    eachTextBesideRules(document, [&](const ReportPage& page, const ReportItem& item, const std::vector<Rule>& rules) {
        const QRectF near = lettersOf(item).adjusted(-kNear, -kNear, kNear, kNear);
        for (const Rule& rule : rules) {
            bool close = false;
            for (const QRectF& band : rule.bands)
                close = close || near.intersects(band);
            if (!close)
                continue;
            // The part of the page the two share, each painted alone.
            const QRect dots = QRectF(near.topLeft() * kDotsPerMm, near.size() * kDotsPerMm).toAlignedRect();
            auto paint = [&](const ReportItem& only) {
                QImage picture(dots.size(), QImage::Format_RGB32);
                picture.fill(Qt::white);
                QPainter painter(&picture);
                painter.translate(-dots.topLeft());
                ReportPage alone;
                alone.size = page.size;
                alone.items.push_back(only);
                ReportOutput::paintPage(painter, alone, kDotsPerMm);
                return picture;
            };
            const QImage text = paint(item);
            const QImage line = paint(*rule.item);
            bool touching = false;
            for (int y = 0; y < text.height() && !touching; ++y)
                for (int x = 0; x < text.width() && !touching; ++x) {
                    if (!inked(text, x, y))
                        continue;
                    for (int dy = -1; dy <= 1 && !touching; ++dy)
                        for (int dx = -1; dx <= 1 && !touching; ++dx)
                            touching = inked(line, x + dx, y + dy);
                }
            if (touching)
                found << item.text + " / " + ruleName(*rule.item);
        }
    });
    return found;
}

#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QtGlobal>

#include <array>
#include <bit>
#include <atomic>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

const char* const kFaces[] = {
    "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf", "DejaVuSansCondensed.ttf",   "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSansCondensed-Oblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf",    "DejaVuSerif-Italic.ttf",       "DejaVuSerif-BoldItalic.ttf",
};

int& registeredState()
{
    static int state = 0;   // 0 not tried, 1 registered, -1 missing
    return state;
}

QString familyFor(const QString& design)
{
    const QString f = design.toLower();
    if (f.contains("condensed") || f.contains("narrow"))
        return ReportFonts::kCondensed;
    if (f.contains("serif") && !f.contains("sans"))
        return ReportFonts::kSerif;
    static const char* const serifs[] = {"times", "georgia", "garamond", "book antiqua", "palatino",
                                        "cambria", "century", "bookman", "roman"};
    for (const char* s : serifs)
        if (f.contains(QLatin1String(s)))
            return ReportFonts::kSerif;
    return ReportFonts::kSans;
}

} // namespace

QString ReportFonts::fontFolder()
{
    return "/usr/share/fonts/truetype/dejavu";
}

bool ReportFonts::ensureRegistered()
{
    int& state = registeredState();
    if (state != 0)
        return state > 0;
    const QDir dir(fontFolder());
    int loaded = 0;
    for (const char* face : kFaces) {
        const QString path = dir.filePath(QLatin1String(face));
        if (QFileInfo(path).isFile() && QFontDatabase::addApplicationFont(path) >= 0)
            ++loaded;
    }
    state = loaded > 0 ? 1 : -1;
    if (state < 0)
        qWarning("Rapor yazı tipleri bulunamadı: %s (fonts-dejavu-core paketi kurulu değil)",
                 qPrintable(fontFolder()));
    return state > 0;
}

namespace {

// The resolved fonts a layout asks for again and again (a report asks for
// the same few fonts for every row): kept per thread, dropped when many.
// The caches are never destroyed: fonts must not outlive the application
// object, and these would at the end of the program.
class ResolvedFonts {
public:
    template <class Make>
    const QFont& get(const QFont& font, Make make)
    {
        auto it = m_values.constFind(font);
        if (it != m_values.constEnd())
            return *it;
        if (m_values.size() >= 256)
            m_values.clear();
        return *m_values.insert(font, make());
    }

private:
    QHash<QFont, QFont> m_values;
};

QFont resolveUncached(const QFont& design);

// The letters the estimate of a width covers (the Latin letters).
constexpr char16_t kCovered = 0x250;
// Texts longer than this are measured each time (a short text, a word, a
// region, a date, is measured once per face and size).
constexpr qsizetype kLongestKept = 64;
// Widths kept by a thread, and faces in sizes: past either, what is kept
// is dropped (a list of the whole register measures a new name in every
// row, in every size a fitted text tries) and starts again.
constexpr int kWidthsKept = 65536;
constexpr int kSizesKept = 512;

// Bumped by forgetMeasures(): each thread drops what it kept when it sees
// a new value.
std::atomic<int> g_generation{0};

} // namespace

// One face in one size: its metrics and what was measured in it, in
// reference pixels.
struct ReportFonts::Measure::Size {
    // The kerning of letter pairs, by the pair's two letters in one number
    // (never 0: a pair's first letter is not 0). Open addressing: a look-up is
    // a multiplication and a compare or two (the estimate looks up every pair
    // of every text it estimates).
    class PairTable {
    public:
        const qreal* find(quint32 key) const
        {
            if (m_slots.empty())
                return nullptr;
            for (size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
                const Slot& s = m_slots[i];
                if (s.key == key)
                    return &s.value;
                if (s.key == 0)
                    return nullptr;
            }
        }

        qreal insert(quint32 key, qreal value)
        {
            if (2 * (m_count + 1) > m_slots.size())
                grow();
            place(key, value);
            ++m_count;
            return value;
        }

    private:
        struct Slot {
            quint32 key = 0;
            qreal value = 0;
        };

        size_t slotOf(quint32 key) const { return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> m_shift); }

        void place(quint32 key, qreal value)
        {
            size_t i = slotOf(key);
            while (m_slots[i].key != 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = Slot{key, value};
        }

        void grow()
        {
            std::vector<Slot> old = std::move(m_slots);
            const size_t size = old.empty() ? 256 : 2 * old.size();
            m_slots.assign(size, Slot());
            m_shift = 64 - std::countr_zero(size);
            for (const Slot& s : old)
                if (s.key != 0)
                    place(s.key, s.value);
        }

        std::vector<Slot> m_slots;
        size_t m_count = 0;
        int m_shift = 64;
    };

    explicit Size(const QFont& f) : font(f), metrics(f, referenceDevice()), lineSpacing(metrics.lineSpacing()) {}

    QFont font;
    QFontMetricsF metrics;
    qreal lineSpacing;
    // The estimate's tables: the advance of each letter and the kerning of
    // each pair of letters met so far.
    std::array<qreal, kCovered> advance{};
    std::array<bool, kCovered> known{};
    PairTable kerning;
    // The advances of the short texts measured.
    QHash<QString, qreal> widths;
};

// One face in every size asked for. A size is found by its value alone.
struct ReportFonts::Measure::Face {
    explicit Face(const QFont& font) : font(font) {}

    Size* size(double points);

    QFont font;   // the face, in some size
    std::unordered_map<quint64, std::unique_ptr<Size>> sizes;   // by the bits of the size in points
};

namespace {

using Face = ReportFonts::Measure::Face;
using Size = ReportFonts::Measure::Size;

// The faces and sizes a thread measured with. A font is looked up once for
// each Measure made of it; the last font asked for is told by comparing
// (a copy of the same font compares at once).
class Faces {
public:
    struct Found {
        std::shared_ptr<Face> face;
        Size* size = nullptr;
    };

    const Found& get(const QFont& font)
    {
        const int generation = g_generation.load(std::memory_order_relaxed);
        if (generation != m_generation || m_widths >= kWidthsKept || m_sizes >= kSizesKept) {
            m_generation = generation;
            clear();
        } else if (m_last.face && font == m_lastFont) {
            return m_last;
        }
        auto it = m_byFont.constFind(font);
        if (it == m_byFont.constEnd()) {
            std::shared_ptr<Face>& face = m_faces[faceKey(font)];
            if (!face)
                face = std::make_shared<Face>(font);
            it = m_byFont.insert(font, Found{face, face->size(font.pointSizeF())});
        }
        m_lastFont = font;
        m_last = *it;
        return m_last;
    }

    void widthKept() { ++m_widths; }
    void sizeMade() { ++m_sizes; }

private:
    // A font in points stands for its face in every size.
    static QFont faceKey(const QFont& font)
    {
        if (font.pointSizeF() <= 0)
            return font;
        QFont key = font;
        key.setPointSizeF(1);
        return key;
    }

    void clear()
    {
        m_byFont.clear();
        m_faces.clear();
        m_last = Found();
        m_lastFont = QFont();
        m_widths = m_sizes = 0;
    }

    QHash<QFont, Found> m_byFont;
    QHash<QFont, std::shared_ptr<Face>> m_faces;
    QFont m_lastFont;
    Found m_last;
    int m_widths = 0, m_sizes = 0;
    int m_generation = 0;
};

Faces& faces()
{
    thread_local auto* kept = new Faces;
    return *kept;
}

quint64 bitsOf(double points)
{
    quint64 bits;
    static_assert(sizeof bits == sizeof points);
    std::memcpy(&bits, &points, sizeof bits);
    return bits;
}

} // namespace

Size* Face::size(double points)
{
    std::unique_ptr<Size>& s = sizes[bitsOf(points)];
    if (!s) {
        QFont f = font;
        if (points > 0)
            f.setPointSizeF(points);
        s = std::make_unique<Size>(f);
        faces().sizeMade();
    }
    return s.get();
}

namespace {

// The advance of a text in reference pixels. Lists print the same region,
// belt, title and date in row after row, and a fitted text tries its words
// in size after size: short texts are measured once per face and size.
qreal advanceOf(Size& s, const QString& text)
{
    if (text.size() > kLongestKept)
        return s.metrics.horizontalAdvance(text);
    auto it = s.widths.constFind(text);
    if (it != s.widths.constEnd())
        return *it;
    const qreal w = s.metrics.horizontalAdvance(text);
    s.widths.insert(text, w);
    faces().widthKept();
    return w;
}

// An estimate of a text's advance from its letters' advances and the
// kerning of each pair of them, both measured once per face and size: a few
// table looks instead of shaping the text. -1 for a text with a letter the
// estimate does not cover (beyond the Latin letters, control characters).
// Ligatures and other shaping it leaves out move it by a fraction of a
// per cent; it only decides where the text is far from a limit.
qreal estimateOf(Size& t, const QString& text)
{
    auto advance = [&](char16_t c) {
        if (!t.known[c]) {
            t.advance[c] = t.metrics.horizontalAdvance(QChar(c));
            t.known[c] = true;
        }
        return t.advance[c];
    };
    qreal width = 0;
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c >= kCovered || (c >= 0x7F && c < 0xA0))
            return -1;
        width += advance(c);
        if (previous) {
            const quint32 pair = (quint32(previous) << 16) | c;
            if (const qreal* kerning = t.kerning.find(pair)) {
                width += *kerning;
            } else {
                const QChar two[2] = {QChar(previous), QChar(c)};
                width += t.kerning.insert(pair, t.metrics.horizontalAdvance(QString(two, 2)) - advance(previous) -
                                                    advance(c));
            }
        }
        previous = c;
    }
    return width;
}

// 1 when the text is clearly within `limit` reference pixels, -1 when
// clearly beyond it, 0 when it must be measured.
int clearly(Size& s, const QString& text, qreal limit)
{
    const qreal estimate = estimateOf(s, text);
    if (estimate < 0)
        return 0;
    const qreal slack = 0.03 * qAbs(limit) + 2;
    if (estimate <= limit - slack)
        return 1;
    if (estimate > limit + slack)
        return -1;
    return 0;
}

// Whether a text's advance is at most `limit` reference pixels.
bool within(Size& s, const QString& text, qreal limit)
{
    if (const int c = clearly(s, text, limit))
        return c > 0;
    return advanceOf(s, text) <= limit;
}

} // namespace

ReportFonts::Measure::Measure(const QFont& font)
{
    const Faces::Found& found = faces().get(font);
    m_face = found.face;
    m_size = found.size;
}

const QFont& ReportFonts::Measure::font() const
{
    return m_size->font;
}

double ReportFonts::Measure::textWidth(const QString& text) const
{
    return refToMm(advanceOf(*m_size, text));
}

bool ReportFonts::Measure::fitsWidth(const QString& text, double width) const
{
    if (const int c = clearly(*m_size, text, mmToRef(width)))
        return c > 0;
    return textWidth(text) <= width;
}

double ReportFonts::Measure::lineHeight() const
{
    return refToMm(m_size->lineSpacing);
}

ReportFonts::Measure ReportFonts::Measure::resized(double points) const
{
    return Measure(m_face, m_face->size(points));
}

bool ReportFonts::fitsWidth(const QFont& font, const QString& text, double width)
{
    return Measure(font).fitsWidth(text, width);
}

QFont ReportFonts::resolve(const QFont& design)
{
    ensureRegistered();
    thread_local auto* cache = new ResolvedFonts;
    return cache->get(design, [&] { return resolveUncached(design); });
}

namespace {

QFont resolveUncached(const QFont& design)
{
    const QString family = familyFor(design.family());
    QFont f(family);
    f.setPointSizeF(design.pointSizeF() > 0 ? design.pointSizeF() : 10.0);
    f.setWeight(design.weight());
    f.setItalic(design.italic());
    f.setUnderline(design.underline());
    f.setStrikeOut(design.strikeOut());
    // DejaVu Sans also carries condensed faces: ask for the normal width so
    // that bold and oblique come from the wide family. The condensed family
    // keeps its own width (asked for the normal width, its faces would be
    // widened to it).
    f.setStretch(family == ReportFonts::kCondensed ? QFont::AnyStretch : QFont::Unstretched);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QFont ReportFonts::standard(double points)
{
    QFont f(kSans);
    f.setPointSizeF(points);
    return resolve(f);
}

QPaintDevice* ReportFonts::referenceDevice()
{
    static QImage* device = [] {
        auto* img = new QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(kReferenceDpi / 0.0254);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

double ReportFonts::textWidth(const QFont& font, const QString& text)
{
    return Measure(font).textWidth(text);
}

double ReportFonts::lineHeight(const QFont& font)
{
    return Measure(font).lineHeight();
}

QStringList ReportFonts::wrap(const QFont& font, const QString& text, double width)
{
    QStringList lines;
    QString normalised = text;
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    const QStringList paragraphs = normalised.split('\n');
    const double limit = mmToRef(width);
    const Measure measure(font);
    for (const QString& para : paragraphs) {
        if (para.isEmpty() || limit <= 0) {
            lines << para;
            continue;
        }
        // A line that is narrower than the width whole needs no breaking
        // (the common case: a name in its column). A 64th of a pixel keeps
        // the measure on the safe side of the layout's own.
        if (within(*measure.m_size, para, limit - 1.0 / 64)) {
            QString piece = para;
            while (piece.endsWith(' '))
                piece.chop(1);
            lines << piece;
            continue;
        }
        QTextLayout layout(para, font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(limit);
            QString piece = para.mid(line.textStart(), line.textLength());
            while (piece.endsWith(' '))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

void ReportFonts::forgetMeasures()
{
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

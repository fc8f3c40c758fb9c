#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cmath>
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
    QFont get(const QFont& font, Make make)
    {
        // A control asks with its own font row after row: the last one is
        // told by comparing (a copy of the same font compares at once).
        if (m_hasLast && font == m_lastDesign)
            return m_lastResolved;
        auto it = m_values.constFind(font);
        if (it == m_values.constEnd()) {
            if (m_values.size() >= 256)
                m_values.clear();
            it = m_values.insert(font, make());
        }
        m_lastDesign = font;
        m_lastResolved = *it;
        m_hasLast = true;
        return m_lastResolved;
    }

private:
    QHash<QFont, QFont> m_values;
    QFont m_lastDesign, m_lastResolved;
    bool m_hasLast = false;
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

// The faces made so far, on every thread (each face's number).
std::atomic<quint64> g_faces{0};

// The size in points in which a face's estimates are made: the estimate of
// a text in another size is that one scaled (see Measure::sum).
constexpr double kReferencePoints = 10;

} // namespace

// One face in one size: its metrics and what was measured in it, in
// reference pixels.
struct ReportFonts::Measure::Size {
    // A table by a number that is never 0. Open addressing: a look-up is a
    // multiplication and a compare or two (the estimate looks up every pair
    // of letters of every text it estimates). A value's place holds until
    // the next insertion.
    template <class Key, class Value>
    class Table {
    public:
        Value* find(Key key)
        {
            if (m_slots.empty())
                return nullptr;
            for (size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
                Slot& s = m_slots[i];
                if (s.key == key)
                    return &s.value;
                if (s.key == 0)
                    return nullptr;
            }
        }

        size_t size() const { return m_count; }

        Value& insert(Key key, const Value& value)
        {
            if (2 * (m_count + 1) > m_slots.size())
                grow();
            ++m_count;
            return place(key, value);
        }

    private:
        struct Slot {
            Key key = 0;
            Value value{};
        };

        size_t slotOf(Key key) const { return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> m_shift); }

        Value& place(Key key, const Value& value)
        {
            size_t i = slotOf(key);
            while (m_slots[i].key != 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = Slot{key, value};
            return m_slots[i].value;
        }

        void grow()
        {
            std::vector<Slot> old = std::move(m_slots);
            const size_t size = old.empty() ? 64 : 2 * old.size();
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

    // What is known of a word (Words) in this size.
    struct Word {
        qreal estimate = 0;
        bool covered = true;     // the estimate covers its letters
        qreal before = 0;        // the kerning of a blank and its first letter
        qreal after = 0;         // the kerning of its last letter and a blank
    };

    explicit Size(const QFont& f)
        : font(f), points(f.pointSizeF()), metrics(f, referenceDevice()), lineSpacing(metrics.lineSpacing())
    {
    }

    QFont font;
    qreal points;   // the size in points; not above 0 for a font sized in pixels
    QFontMetricsF metrics;
    qreal lineSpacing;
    // The estimate's tables: the advance of each letter and the kerning of
    // each pair of letters met so far, by the two letters in one number.
    std::array<qreal, kCovered> advance{};
    std::array<bool, kCovered> known{};
    Table<quint32, qreal> kerning;
    // Every advance and kerning of the tables is a whole number of 64ths of
    // a pixel: a sum of them is exact, the same in any order.
    bool wholeSixtyFourths = true;
    // The advances of the short texts measured.
    QHash<QString, qreal> widths;
    // The words estimated in this size (a face's reference size), by number.
    Table<quint64, Word> words;
    // The advances of the first words measured in this size, by number (the
    // names, clubs and places that recur row after row); later ones are put
    // together from their letters each time, which keeps the table small
    // however many new words a list brings.
    Table<quint64, qreal> wordAdvances;
    // The advance of a blank.
    qreal blankWidth = 0;
    bool blankMeasured = false;
};

// One face in every size asked for. A size is found by its value alone.
struct ReportFonts::Measure::Face {
    explicit Face(const QFont& font) : font(font), number(++g_faces) {}

    Size* size(double points);
    // The size the face's estimates are made in (kReferencePoints).
    Size* reference()
    {
        if (!referenceSize)
            referenceSize = size(kReferencePoints);
        return referenceSize;
    }

    QFont font;   // the face, in some size
    quint64 number;   // never given to another face
    Size* referenceSize = nullptr;
    std::unordered_map<quint64, std::unique_ptr<Size>> sizes;   // by the bits of the size in points
    std::vector<Size*> byQuarters;                              // sizes in quarter points, by quarters
};

namespace {

using Face = ReportFonts::Measure::Face;
using Size = ReportFonts::Measure::Size;

// The faces and sizes a thread measured with, and the numbers of the words
// it met. A font is looked up once for each Measure made of it; the last
// font asked for is told by comparing (a copy of the same font compares at
// once). A word's number is never given to another word.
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

    // A word met: its number, and its text to share.
    struct Numbered {
        QString word;
        quint64 number = 0;   // 0: an empty place
        size_t hash = 0;
    };

    // The word's number, found by its letters (the text of a word met
    // before is not copied again).
    const Numbered& numbered(QStringView word)
    {
        const size_t hash = qHash(word);
        if (2 * (m_numbered + 1) > m_numbers.size())
            growNumbers();
        const size_t mask = m_numbers.size() - 1;
        size_t i = hash & mask;
        for (; m_numbers[i].number != 0; i = (i + 1) & mask)
            if (m_numbers[i].hash == hash && m_numbers[i].word == word)
                return m_numbers[i];
        ++m_numbered;
        return m_numbers[i] = Numbered{word.toString(), m_nextNumber++, hash};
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
        m_numbers.clear();
        m_numbered = 0;
        m_last = Found();
        m_lastFont = QFont();
        m_widths = m_sizes = 0;
    }

    QHash<QFont, Found> m_byFont;
    QHash<QFont, std::shared_ptr<Face>> m_faces;
    QFont m_lastFont;
    Found m_last;
    void growNumbers()
    {
        // Past the words kept, the numbering starts again (with numbers
        // never given before).
        std::vector<Numbered> old = std::move(m_numbers);
        if (m_numbered >= size_t(kWidthsKept)) {
            old.clear();
            m_numbered = 0;
        }
        m_numbers.assign(std::max<size_t>(256, 2 * old.size()), Numbered());
        const size_t mask = m_numbers.size() - 1;
        for (Numbered& n : old) {
            if (n.number == 0)
                continue;
            size_t i = n.hash & mask;
            while (m_numbers[i].number != 0)
                i = (i + 1) & mask;
            m_numbers[i] = std::move(n);
        }
    }

    std::vector<Numbered> m_numbers;   // open addressing, by the words' hashes
    size_t m_numbered = 0;
    quint64 m_nextNumber = 1;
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
    // Sizes in quarter points (those the fitting tries) by their number of
    // quarters, others by their value.
    const double quarters = points * 4;
    const bool inQuarters = quarters >= 0 && quarters < 512 && quarters == std::floor(quarters);
    if (inQuarters && size_t(quarters) < byQuarters.size())
        if (Size* known = byQuarters[size_t(quarters)])
            return known;
    std::unique_ptr<Size>& s = sizes[bitsOf(points)];
    if (!s) {
        QFont f = font;
        if (points > 0)
            f.setPointSizeF(points);
        s = std::make_unique<Size>(f);
        faces().sizeMade();
    }
    if (inQuarters) {
        if (size_t(quarters) >= byQuarters.size())
            byQuarters.resize(size_t(quarters) + 1, nullptr);
        byQuarters[size_t(quarters)] = s.get();
    }
    return s.get();
}

namespace {

// A value of the estimate's tables: noted when it is not a whole number of
// 64ths of a pixel (then sums of them are not put together from parts).
qreal tabled(Size& t, qreal value)
{
    const qreal units = value * 64;
    if (!(std::abs(units) < 0x1p40 && units == std::floor(units)))
        t.wholeSixtyFourths = false;
    return value;
}

// Whether the estimate covers a letter: the Latin letters, no control
// characters.
bool covered(char16_t c)
{
    return !(c < 0x20 || c >= kCovered || (c >= 0x7F && c < 0xA0));
}

// The advance of a letter the estimate covers.
qreal letterAdvance(Size& t, char16_t c)
{
    if (!t.known[c]) {
        t.advance[c] = tabled(t, t.metrics.horizontalAdvance(QChar(c)));
        t.known[c] = true;
    }
    return t.advance[c];
}

// The kerning of two letters the estimate covers, measured the first time.
Q_NEVER_INLINE qreal measuredKerning(Size& t, char16_t previous, char16_t c)
{
    const QChar two[2] = {QChar(previous), QChar(c)};
    const qreal kerning = t.metrics.horizontalAdvance(QString(two, 2)) - letterAdvance(t, previous) -
                          letterAdvance(t, c);
    return t.kerning.insert((quint32(previous) << 16) | c, tabled(t, kerning));
}

// The kerning of two letters the estimate covers.
inline qreal kerningOf(Size& t, char16_t previous, char16_t c)
{
    if (const qreal* kerning = t.kerning.find((quint32(previous) << 16) | c))
        return *kerning;
    return measuredKerning(t, previous, c);
}

// An estimate of a text's advance from its letters' advances and the
// kerning of each pair of them, both measured once per face and size: a few
// table looks instead of shaping the text. False for a text with a letter
// the estimate does not cover. Ligatures and other shaping it leaves out
// move it by a fraction of a per cent; it only decides where the text is
// far from a limit.
bool estimate(Size& t, const QString& text, qreal& width)
{
    width = 0;
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!covered(c))
            return false;
        width += letterAdvance(t, c);
        if (previous)
            width += kerningOf(t, previous, c);
        previous = c;
    }
    return true;
}

// Letters that the report faces may join with the next one into one sign
// (the ligatures fi, fl, ff, ffi, ffl), and the soft hyphen, which shaping
// hides where a letter alone shows it: a text holding one is shaped.
bool mayJoin(const QString& text)
{
    return text.contains(u'f') || text.contains(QChar(0x00AD));
}

// Whether the estimate is the text's advance to the bit: in the report
// faces a text that no ligature joins is as wide as its letters' advances
// and the kernings of its pairs (they kern pair by pair and set every other
// letter alone), each a whole number of 64ths of a pixel, so their sum is
// exact. The letters and pairs are measured once per face and size, and a
// text never seen before (a register number, a name with a number) costs
// look-ups only, in every size the fitting tries.
bool exactEstimate(Size& t, const QString& text, qreal& width)
{
    return estimate(t, text, width) && t.wholeSixtyFourths && !mayJoin(text);
}

// The advance of a text in reference pixels: from its letters where that is
// exact, else shaped. Lists print the same region, belt, title and date in
// row after row, and a fitted text tries its words in size after size:
// short texts shaped are kept once per face and size.
qreal advanceOf(Size& s, const QString& text)
{
    qreal exact;
    if (exactEstimate(s, text, exact))
        return exact;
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

// The estimate, or -1 for a text with a letter it does not cover.
qreal estimateOf(Size& t, const QString& text)
{
    qreal width;
    return estimate(t, text, width) ? width : -1;
}

// 1 when an estimate is clearly within `limit` reference pixels, -1 when
// clearly beyond it, 0 when the text must be measured.
int clearly(qreal estimate, qreal limit)
{
    if (estimate < 0)
        return 0;
    const qreal slack = 0.03 * qAbs(limit) + 2;
    if (estimate <= limit - slack)
        return 1;
    if (estimate > limit + slack)
        return -1;
    return 0;
}

int clearly(Size& s, const QString& text, qreal limit)
{
    return clearly(estimateOf(s, text), limit);
}

// Whether a text's advance is at most `limit` reference pixels.
bool within(Size& s, const QString& text, qreal limit)
{
    if (const int c = clearly(s, text, limit))
        return c > 0;
    return advanceOf(s, text) <= limit;
}

// What a size knows of a word, found by its number (its estimate and the
// kernings at its ends worked out the first time).
Size::Word& wordIn(Size& t, quint64 number, const QString& word)
{
    if (Size::Word* known = t.words.find(number))
        return *known;
    faces().widthKept();
    Size::Word w;
    w.covered = estimate(t, word, w.estimate);
    if (w.covered && !word.isEmpty()) {
        w.before = kerningOf(t, u' ', word.front().unicode());
        w.after = kerningOf(t, word.back().unicode(), u' ');
    }
    return t.words.insert(number, w);
}

// The words whose advances a size keeps (see Size::wordAdvances).
constexpr size_t kWordAdvancesKept = 4096;

// A word's advance in a size: kept by its number, or measured (from its
// letters where that is exact, see advanceOf).
qreal wordAdvance(Size& t, quint64 number, const QString& word)
{
    if (const qreal* kept = t.wordAdvances.find(number))
        return *kept;
    const qreal advance = tabled(t, advanceOf(t, word));
    if (t.wordAdvances.size() < kWordAdvancesKept)
        t.wordAdvances.insert(number, advance);
    return advance;
}

} // namespace

ReportFonts::Words::Words(const QString& line) : m_text(line)
{
    const QChar* const text = line.constData();
    const qsizetype n = line.size();
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (text[i] != u' ' && (i == 0 || text[i - 1] == u' '))
            ++count;
    m_words.reserve(count);
    m_ids.reserve(size_t(count));
    m_sides.reserve(size_t(count));
    Faces& numbers = faces();
    bool blankBefore = false;
    for (qsizetype i = 0; i < n;) {
        if (text[i] == u' ') {
            if (blankBefore)
                ++m_blankPairs;
            ++m_blanks;
            blankBefore = true;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && text[end] != u' ')
            ++end;
        const auto& numbered = numbers.numbered(QStringView(text + i, end - i));
        m_words << numbered.word;
        m_ids.push_back(numbered.number);
        m_sides.push_back(quint8((blankBefore ? 1 : 0) | (end < n ? 2 : 0)));
        blankBefore = false;
        i = end;
    }
}

QString ReportFonts::Words::joined(qsizetype first, qsizetype end) const
{
    qsizetype length = end > first ? end - first - 1 : 0;
    for (qsizetype i = first; i < end; ++i)
        length += m_words[i].size();
    QString out;
    out.reserve(length);
    for (qsizetype i = first; i < end; ++i) {
        if (i > first)
            out += QLatin1Char(' ');
        out += m_words[i];
    }
    return out;
}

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

double ReportFonts::Measure::textWidth(const Words& words, qsizetype i) const
{
    return refToMm(wordAdvance(*m_size, words.m_ids[size_t(i)], words.m_words[i]));
}

// A line of words is measured from its words: the advance (or estimate) of
// a line is the sum of its words', of its blanks' advances and of the
// kernings across its blanks. The report faces kern letter by letter and
// join no letters across a blank, so the sum is the advance of the line
// shaped whole; and as every value is a whole number of 64ths of a pixel,
// the sum is exact in any order. A word is measured from its letters where
// that is exact (advanceOf), in each size the fitting tries, and its
// estimate comes from its face's reference size, scaled: a word is looked
// up by its number once per face. Where a value is not a whole 64th, or a
// letter is one the estimate does not cover, the line is measured (or
// estimated) whole.
bool ReportFonts::Measure::sum(const Words& words, qsizetype first, qsizetype end, bool whole, bool exact,
                               qreal& out) const
{
    Size& t = *m_size;
    if (end <= first)
        return false;
    // Each word's estimate in the face's reference size, kept with the words.
    Face& face = *m_face;
    Size& r = *face.reference();
    if (words.m_referenceFace != face.number) {
        words.m_reference.resize(size_t(words.size()));
        for (qsizetype i = 0; i < words.size(); ++i) {
            const Size::Word& w = wordIn(r, words.m_ids[size_t(i)], words.m_words[i]);
            words.m_reference[size_t(i)] = {w.estimate, w.before, w.after, w.covered};
        }
        words.m_referenceFace = face.number;
    }
    // The estimate in a size in points is the reference's scaled: without
    // hinting, advances and kernings grow with the size, to a 64th of a
    // pixel per letter, far inside the slack an estimate is used with
    // (clearly). Only near the width is a line measured in its own size.
    const bool scaled = !exact && t.points > 0 && r.points > 0;
    Size& in = scaled ? r : t;
    qreal total = 0;
    for (qsizetype i = first; i < end; ++i) {
        const Words::Reference& w = words.m_reference[size_t(i)];
        if (!w.covered)
            return false;
        const unsigned sides = whole ? words.m_sides[size_t(i)] : (i > first ? 1u : 0u) | (i + 1 < end ? 2u : 0u);
        if (scaled) {
            total += w.estimate;
            if (sides & 1)
                total += w.before;
            if (sides & 2)
                total += w.after;
            continue;
        }
        const QString& word = words.m_words[i];
        if (exact) {
            total += wordAdvance(t, words.m_ids[size_t(i)], word);
        } else {
            qreal e;
            estimate(t, word, e);
            total += e;
        }
        if (sides & 1)
            total += kerningOf(t, u' ', word.front().unicode());
        if (sides & 2)
            total += kerningOf(t, word.back().unicode(), u' ');
    }
    const qsizetype blanks = whole ? words.m_blanks : end - first - 1;
    if (blanks > 0)
        total += qreal(blanks) * letterAdvance(in, u' ');
    if (whole && words.m_blankPairs > 0)
        total += qreal(words.m_blankPairs) * kerningOf(in, u' ', u' ');
    if (scaled) {
        out = total * (t.points / r.points);
        return true;
    }
    if (!t.wholeSixtyFourths)
        return false;
    out = total;
    return true;
}

double ReportFonts::Measure::textWidth(const Words& words) const
{
    qreal advance;
    if (!sum(words, 0, words.size(), true, true, advance))
        advance = advanceOf(*m_size, words.m_text);
    return refToMm(advance);
}

bool ReportFonts::Measure::fitsWidth(const Words& words, double width) const
{
    qreal estimate;
    if (!sum(words, 0, words.size(), true, false, estimate))
        estimate = estimateOf(*m_size, words.m_text);
    if (const int c = clearly(estimate, mmToRef(width)))
        return c > 0;
    return textWidth(words) <= width;
}

bool ReportFonts::Measure::fitsWidth(const Words& words, qsizetype first, qsizetype end, double width) const
{
    qreal estimate;
    if (!sum(words, first, end, false, false, estimate))
        estimate = estimateOf(*m_size, words.joined(first, end));
    if (const int c = clearly(estimate, mmToRef(width)))
        return c > 0;
    qreal advance;
    if (!sum(words, first, end, false, true, advance))
        advance = advanceOf(*m_size, words.joined(first, end));
    return refToMm(advance) <= width;
}

double ReportFonts::Measure::blankWidth() const
{
    Size& t = *m_size;
    if (!t.blankMeasured) {
        t.blankWidth = advanceOf(t, QStringLiteral(" "));
        t.blankMeasured = true;
    }
    return refToMm(t.blankWidth);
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

// Declared for the benchmarks and tests alone (tests/support/ReportMeasureProbe.h),
// which measure a first print: every thread drops what it kept.
namespace ReportFonts {
void forgetMeasures();
}

void ReportFonts::forgetMeasures()
{
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

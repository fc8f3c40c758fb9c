#pragma once
// The faces every report prints with, so that a page looks the same on every
// machine and carries every Turkish letter: DejaVu Sans, DejaVu Sans
// Condensed and DejaVu Serif, registered from /usr/share/fonts/truetype/dejavu
// (package fonts-dejavu-core). A font a report design names is mapped onto
// them: narrow and condensed faces to DejaVu Sans Condensed, serif faces
// (Times, Georgia, Garamond, ...) to DejaVu Serif, everything else to DejaVu
// Sans. Size, weight, slant and underline are kept.
//
// Text is measured on one fixed reference device (1200 dots per inch, no
// hinting), so line breaks and widths do not depend on the screen.

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPaintDevice;

namespace ReportFonts {

inline constexpr const char* kSans = "DejaVu Sans";
inline constexpr const char* kCondensed = "DejaVu Sans Condensed";
inline constexpr const char* kSerif = "DejaVu Serif";

// Registers the faces once; false when the font folder is missing (the
// system's fonts are used then).
bool ensureRegistered();
// The folder the faces are read from (tests and set-up checks).
QString fontFolder();

// The report font a design font maps to.
QFont resolve(const QFont& design);
// A default report font of the given size in points.
QFont standard(double points = 10);

// The reference device and its resolution.
QPaintDevice* referenceDevice();
inline constexpr double kReferenceDpi = 1200.0;
inline double refToMm(double refPixels) { return refPixels * 25.4 / kReferenceDpi; }
inline double mmToRef(double mm) { return mm * kReferenceDpi / 25.4; }

// Measures in millimetres.
double textWidth(const QFont& font, const QString& text);
// textWidth(font, text) <= width, told without shaping the text where it
// is clearly shorter or longer (the layout asks this of every text).
bool fitsWidth(const QFont& font, const QString& text, double width);
double lineHeight(const QFont& font);
// Breaks text into lines no wider than width (millimetres): at line breaks of
// the text, then at word boundaries, a word longer than a line anywhere.
QStringList wrap(const QFont& font, const QString& text, double width);

// A line of text and its words (the text split at blanks), each word known
// by a number: a text tried in size after size looks its words up by their
// text once, here, and their estimates once per face (kept here). The
// numbers are the thread's: Words are measured on the thread that made them.
class Words {
public:
    explicit Words(const QString& line);

    const QString& text() const { return m_text; }
    qsizetype size() const { return m_words.size(); }
    const QString& word(qsizetype i) const { return m_words[i]; }
    // Words first to end - 1 with one blank between.
    QString joined(qsizetype first, qsizetype end) const;

private:
    friend class Measure;
    QString m_text;
    QStringList m_words;
    std::vector<quint64> m_ids;   // each word's number
    // The blanks of the text: how many, how many of them follow a blank,
    // and whether words are preceded / followed by one.
    qsizetype m_blanks = 0, m_blankPairs = 0;
    std::vector<quint8> m_sides;   // per word: 1 a blank before it, 2 a blank after it
    // Each word's estimate in the reference size of the face it was last
    // estimated in (see Measure): a text tried in size after size looks its
    // words up once.
    struct Reference {
        qreal estimate = 0;
        qreal before = 0;    // the kerning of a blank and its first letter
        qreal after = 0;     // the kerning of its last letter and a blank
        bool covered = false;
    };
    mutable std::vector<Reference> m_reference;
    mutable quint64 m_referenceFace = 0;   // the face's number; 0 none
};

// A report font's measures, found once: every width and line height asked
// of it afterwards is a look-up by the text alone (by number for Words),
// and the same face in another size is found by the size alone. The
// functions above build one for each call; the fitting, which tries a text
// in size after size, keeps one. Widths are kept per face and size, and
// are the same as the functions above give. A text that no ligature joins
// (one without an "f") is measured from its letters' advances and its
// pairs' kernings, which in the report faces is its width shaped whole, to
// the bit (they kern pair by pair; every advance is a whole number of 64ths
// of a pixel, so the sum is exact in any order): a word never met before
// costs look-ups, never a shaping, in every size. A line given as Words is
// not shaped whole: its width is the sum of its words', its blanks' and the
// kernings across its blanks, which is the width of the line shaped whole
// (the faces join no letters across a blank); its estimate is its words'
// estimates in the face's reference size, scaled. A Measure is used on the
// thread that made it.
//
//   const ReportFonts::Measure m(ReportFonts::resolve(design));
//   m.fitsWidth("KAHRAMANMARAŞ", 30);           // at the design size
//   m.resized(7.5).textWidth("AFŞİN");          // millimetres at 7.5 points
//   const ReportFonts::Words w("KAHRAMANMARAŞ AFŞİN");
//   m.resized(7.5).fitsWidth(w, 0, 2, 30);      // both words on one line
class Measure {
public:
    // `font` as it prints (a report font: see resolve()).
    explicit Measure(const QFont& font);

    const QFont& font() const;
    double textWidth(const QString& text) const;
    bool fitsWidth(const QString& text, double width) const;
    double lineHeight() const;
    // The same face in `points` points.
    Measure resized(double points) const;

    // As textWidth(words.word(i)).
    double textWidth(const Words& words, qsizetype i) const;
    // As textWidth(words.text()), from the words' widths.
    double textWidth(const Words& words) const;
    // As fitsWidth(words.text(), width).
    bool fitsWidth(const Words& words, double width) const;
    // As fitsWidth(words.joined(first, end), width).
    bool fitsWidth(const Words& words, qsizetype first, qsizetype end, double width) const;
    // As textWidth(" ").
    double blankWidth() const;

    struct Face;
    struct Size;

private:
    Measure(std::shared_ptr<Face> face, Size* size) : m_face(std::move(face)), m_size(size) {}
    // The advance (exact) or estimate of words first to end - 1, the whole
    // text (whole) or joined by one blank, in reference pixels, put together
    // from the words'; false where it cannot be.
    bool sum(const Words& words, qsizetype first, qsizetype end, bool whole, bool exact, qreal& out) const;
    std::shared_ptr<Face> m_face;   // keeps the face's sizes while the measure lives
    Size* m_size = nullptr;
    friend QStringList wrap(const QFont&, const QString&, double);
};

}

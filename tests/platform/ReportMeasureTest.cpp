// Measuring report texts: the widths kept per face and size, and the widths
// of lines put together from their words, are those the font gives the
// text shaped whole; and a fitted text comes out the same whatever was
// kept before it.
#include "platform/report/ReportFit.h"
#include "platform/report/ReportFonts.h"
#include "support/ReportMeasureProbe.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Texts as reports print them: names, clubs, regions, register and licence
// numbers, a title, text in both cases (the ligatures "fi", "fl", "ffi" and
// kerned pairs such as "AV", "Yo", "Te", "L'"), blanks doubled, leading and
// trailing.
const char* const kTexts[] = {
    "ÇAĞATAY ŞEVKİ KARAMANLIOĞLU",
    "GÜLSÜM NURHAYAT ÇİFTÇİBAŞIOĞLU ABDÜLKADİR MUSTAFA KEMAL",
    "KAHRAMANMARAŞ ELBİSTAN GENÇLERBİRLİĞİ SPOR KULÜBÜ",
    "AFYONKARAHİSAR",
    "KAHRAMANMARAŞ AFŞİN",
    "0000002 01-049-000124 (12.03.2026)",
    "AVRUPA ŞAMPİYONASI BÜYÜKLER / TÜRKİYE AÇIK KİCK BOKS",
    "Office fifty flat affix: Yoğun AVCI Tekirdağ L'Ayasofya",
    "ılık iğdır şırnak Çığ Öğün",
    "MUHAMMED  EMİN   ÇÖPLÜOĞLU",
    "  BAŞTA İKİ BOŞLUK",
    "SONDA BOŞLUK  ",
    "TEK",
};

// The faces reports print with, each plain, bold and oblique.
std::vector<QFont> reportFaces()
{
    std::vector<QFont> faces;
    for (const char* family : {"Arial", "Arial Narrow", "Times New Roman"})
        for (int style = 0; style < 3; ++style) {
            QFont f(family, 10);
            f.setBold(style == 1);
            f.setItalic(style == 2);
            faces.push_back(f);
        }
    return faces;
}

// A copy of the font file at `path` under the name `family` (as long as
// its own), whose kerning is the table of `pairs` alone (in the font's
// units): its own positioning table is left out, the kerning table put in.
QByteArray fontKerningAcrossBlanks(const QString& path, const QString& family,
                                   const std::vector<std::tuple<QChar, QChar, qint16>>& pairs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray font = file.readAll();
    const QRawFont raw(font, 20);
    auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    auto read32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    auto put16 = [](QByteArray& b, quint32 v) { b.append(char((v >> 8) & 0xff)).append(char(v & 0xff)); };
    auto put32 = [&](QByteArray& b, quint32 v) {
        put16(b, v >> 16);
        put16(b, v & 0xffff);
    };
    // A binary search header: the largest power of two not above n, its
    // logarithm, and the rest, for records of `size` bytes.
    auto searchHeader = [&](QByteArray& b, quint32 n, quint32 size) {
        quint32 power = 1, log = 0;
        while (power * 2 <= n) {
            power *= 2;
            ++log;
        }
        put16(b, size * power);
        put16(b, log);
        put16(b, size * (n - power));
    };
    std::map<QByteArray, QByteArray> tables;   // by tag, in the order the directory lists them
    for (quint32 i = 0, n = read16(4); i < n; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        const QByteArray tag = font.mid(entry, 4);
        if (tag != "GPOS" && tag != "kern")
            tables[tag] = font.mid(qsizetype(read32(entry + 8)), qsizetype(read32(entry + 12)));
    }
    // The family's name, in the name table's two encodings.
    const QString was = raw.familyName();
    if (was.size() != family.size())
        return {};
    auto utf16 = [&](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            put16(b, c.unicode());
        return b;
    };
    tables["name"].replace(utf16(was), utf16(family)).replace(was.toLatin1(), family.toLatin1());
    // One horizontal subtable of pairs, sorted by their glyphs.
    std::map<quint32, qint16> sorted;
    for (const auto& [left, right, value] : pairs) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(left) + right);
        sorted[(glyphs[0] << 16) | glyphs[1]] = value;
    }
    QByteArray& kern = tables["kern"];
    put16(kern, 0);   // version
    put16(kern, 1);   // one subtable
    put16(kern, 0);
    put16(kern, quint32(14 + 6 * sorted.size()));
    put16(kern, 0x0001);   // horizontal kerning, format 0
    put16(kern, quint32(sorted.size()));
    searchHeader(kern, quint32(sorted.size()), 6);
    for (const auto& [glyphs, value] : sorted) {
        put32(kern, glyphs);
        put16(kern, quint16(value));
    }
    // The file: its version, the directory, the tables each on four bytes.
    QByteArray out = font.left(4);
    put16(out, quint32(tables.size()));
    searchHeader(out, quint32(tables.size()), 16);
    QByteArray data;
    const qsizetype start = out.size() + 16 * qsizetype(tables.size());
    for (const auto& [tag, table] : tables) {
        QByteArray padded = table;
        while (padded.size() % 4)
            padded.append('\0');
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += qFromBigEndian<quint32>(padded.constData() + i);
        out.append(tag);
        put32(out, sum);
        put32(out, quint32(start + data.size()));
        put32(out, quint32(table.size()));
        data.append(padded);
    }
    return out + data;
}

QFont inSize(const QFont& design, double points)
{
    QFont f = design;
    f.setPointSizeF(points);
    return ReportFonts::resolve(f);
}

// The width the font gives a text shaped whole, on the reference device.
double shapedWidth(const QFont& font, const QString& text)
{
    return ReportFonts::refToMm(QFontMetricsF(font, ReportFonts::referenceDevice()).horizontalAdvance(text));
}

// A line measured from its words has the width of the line shaped whole,
// to the last bit, in `font`: whole, each word, and every run of words
// joined by one blank, whose fit to a width is the one its shaped width
// gives. The number of runs of words checked is added to `spans`.
void expectLinesMeasuredAsShaped(const QFont& font, int& spans)
{
    const ReportFonts::Measure m(font);
    for (const char* t : kTexts) {
        const QString text = QString::fromUtf8(t);
        const ReportFonts::Words words(text);
        const double whole = shapedWidth(font, text);
        ASSERT_EQ(m.textWidth(words), whole) << t << " " << qPrintable(font.toString());
        ASSERT_EQ(m.textWidth(text), whole) << t << " " << qPrintable(font.toString());
        for (double factor : {0.5, 0.97, 1.0, 1.03, 2.0})
            ASSERT_EQ(m.fitsWidth(words, whole * factor), whole <= whole * factor) << t << " x" << factor;
        ASSERT_FALSE(m.fitsWidth(words, whole - 1e-9)) << t;
        for (qsizetype i = 0; i < words.size(); ++i)
            ASSERT_EQ(m.textWidth(words, i), shapedWidth(font, words.word(i))) << t;
        for (qsizetype first = 0; first < words.size(); ++first)
            for (qsizetype end = first + 1; end <= words.size(); ++end) {
                const double w = shapedWidth(font, words.joined(first, end));
                ASSERT_TRUE(m.fitsWidth(words, first, end, w))
                    << qPrintable(words.joined(first, end)) << " " << qPrintable(font.toString());
                ASSERT_FALSE(m.fitsWidth(words, first, end, w - 1e-9))
                    << qPrintable(words.joined(first, end)) << " " << qPrintable(font.toString());
                ++spans;
            }
    }
}

// In every report face and in the sizes the fitting tries (and one it
// does not).
TEST(ReportMeasure, ALineMeasuredFromItsWordsIsTheLineShapedWhole)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    int spans = 0;
    for (const QFont& design : reportFaces())
        for (double points : {2.0, 4.5, 5.0, 5.75, 6.0, 7.25, 8.0, 10.0, 12.5, 7.3}) {
            ASSERT_NO_FATAL_FAILURE(expectLinesMeasuredAsShaped(inSize(design, points), spans));
        }
    EXPECT_EQ(spans, 9 * 10 * 155);
}

// The report faces set no kerning between a blank and a letter, nor between
// two blanks; a face that does (as many do: "A", "T", "V", "Y" beside a
// blank) is measured from its words as exactly: the kerning across each
// blank is part of the line. The face is DejaVu Sans under another name,
// its own kerning replaced by a table of pairs across blanks and one
// between letters.
TEST(ReportMeasure, ALineInAFaceThatKernsAcrossBlanksIsTheLineShapedWhole)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QString family = QStringLiteral("DejaVu Kern");
    static const int registered = QFontDatabase::addApplicationFontFromData(fontKerningAcrossBlanks(
        QDir(ReportFonts::fontFolder()).filePath("DejaVuSans.ttf"), family,
        {{' ', 'A', -150}, {'A', ' ', -90}, {'V', ' ', -120}, {'Y', ' ', -130}, {' ', 'T', -110},
         {' ', QChar(0x00c7), -70}, {'U', ' ', -60}, {' ', ' ', -90}, {'A', 'V', -100}}));
    ASSERT_GE(registered, 0);
    int spans = 0;
    for (double points : {5.0, 7.25, 10.0}) {
        QFont font(family);
        font.setPointSizeF(points);
        font.setHintingPreference(QFont::PreferNoHinting);
        ASSERT_EQ(QFontInfo(font).family(), family);
        // It kerns across a blank and between two, in each size.
        const QFontMetricsF metrics(font, ReportFonts::referenceDevice());
        for (const char* pair : {" A", "V ", "  "})
            ASSERT_LT(metrics.horizontalAdvance(pair),
                      metrics.horizontalAdvance(QString(pair[0])) + metrics.horizontalAdvance(QString(pair[1])))
                << pair << " " << points;
        ASSERT_NO_FATAL_FAILURE(expectLinesMeasuredAsShaped(font, spans));
    }
    EXPECT_EQ(spans, 3 * 155);
}

// A Measure gives what the font gives: widths and line heights, in its own
// size and resized, for fonts asked one after another in any order (a size
// asked of a face first met in another size included), for a font sized
// in pixels, and again after everything kept was dropped.
TEST(ReportMeasure, AMeasureGivesTheFontsOwnWidthsAndLineHeights)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QString name = QString::fromUtf8("ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
    QFont pixels = ReportFonts::standard(10);
    pixels.setPixelSize(90);
    auto check = [&](const QFont& font) {
        const QFontMetricsF metrics(font, ReportFonts::referenceDevice());
        const ReportFonts::Measure m(font);
        EXPECT_EQ(m.textWidth(name), ReportFonts::refToMm(metrics.horizontalAdvance(name))) << qPrintable(font.toString());
        EXPECT_EQ(m.lineHeight(), ReportFonts::refToMm(metrics.lineSpacing())) << qPrintable(font.toString());
        EXPECT_EQ(ReportFonts::textWidth(font, name), m.textWidth(name));
        EXPECT_EQ(ReportFonts::lineHeight(font), m.lineHeight());
    };
    for (int round = 0; round < 2; ++round) {
        for (const QFont& design : reportFaces())
            for (double points : {10.0, 8.0, 6.25, 10.0, 7.3}) {
                check(inSize(design, points));
                // The same face reached from another size.
                const ReportFonts::Measure other(inSize(design, 9));
                const ReportFonts::Measure resized = other.resized(points);
                EXPECT_EQ(resized.font(), inSize(design, points));
                EXPECT_EQ(resized.textWidth(name), shapedWidth(inSize(design, points), name));
                EXPECT_EQ(resized.lineHeight(), ReportFonts::Measure(inSize(design, points)).lineHeight());
            }
        check(pixels);
        ReportFonts::forgetMeasures();
    }
}

// What is kept is dropped at once (forgetMeasures) and after a long list's
// worth of widths: a Measure and Words made before go on giving the font's
// widths, and Words made after (numbered afresh) are not taken for words
// measured before.
TEST(ReportMeasure, MeasuresAndWordsOutliveTheWidthsDroppedUnderThem)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QFont font = ReportFonts::standard(8);
    const QStringList texts = {QString::fromUtf8("KAHRAMANMARAŞ ELBİSTAN GENÇLERBİRLİĞİ"),
                               QString::fromUtf8("ÇİFTÇİBAŞIOĞLU AFŞİN GÜLSÜM NURHAYAT"),
                               QString::fromUtf8("İBRAHİM HALİL ŞAHİNKAYA")};
    auto measuredAsShaped = [&](const ReportFonts::Measure& m, const ReportFonts::Words& words) {
        if (m.textWidth(words) != shapedWidth(font, words.text()))
            return false;
        for (qsizetype i = 0; i < words.size(); ++i)
            if (m.textWidth(words, i) != shapedWidth(font, words.word(i)))
                return false;
        return true;
    };
    ReportFonts::forgetMeasures();
    const ReportFonts::Measure before(font);
    const ReportFonts::Words first(texts[0]);
    EXPECT_TRUE(measuredAsShaped(before, first));

    ReportFonts::forgetMeasures();
    const ReportFonts::Measure afterForgetting(font);
    const ReportFonts::Words second(texts[1]);
    for (const ReportFonts::Measure& m : {before, afterForgetting})
        for (const ReportFonts::Words* words : {&first, &second})
            EXPECT_TRUE(measuredAsShaped(m, *words)) << qPrintable(words->text());

    // More different words than a thread keeps widths of (a register's
    // names), each measured in another size.
    const QFont other = ReportFonts::standard(9);
    for (int i = 0; i < 70000; ++i)
        ReportFonts::Measure(other).textWidth(ReportFonts::Words(QString::number(i)), 0);
    const ReportFonts::Words third(texts[2]);
    for (const ReportFonts::Measure& m : {before, afterForgetting, ReportFonts::Measure(font)})
        for (const ReportFonts::Words* words : {&first, &second, &third})
            EXPECT_TRUE(measuredAsShaped(m, *words)) << qPrintable(words->text());
}

bool sameFit(const ReportFit::Fit& a, const ReportFit::Fit& b)
{
    return a.font == b.font && a.lines == b.lines && a.lineHeight == b.lineHeight && a.step == b.step &&
           a.whole == b.whole;
}

// Fitting the same text gives the same type and lines from widths measured
// afresh, from widths kept, and after what was kept was dropped midway
// through other fits: every step of the fitting, in both faces.
TEST(ReportMeasure, AFitIsTheSameWhateverWidthsWereKept)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    struct Case {
        const char* text;
        double width, height;
        bool wrap, mayBreak;
        const char* narrow;
        int step;   // the fitting step the case reaches
    };
    const Case cases[] = {
        {"ÇAĞATAY ŞEVKİ KARAMANLIOĞLU", 70, 5, false, false, "", 0},
        {"KAHRAMANMARAŞ AFŞİN", 30, 5, false, false, "", 1},
        {"KAHRAMANMARAŞ ELBİSTAN GENÇLERBİRLİĞİ SPOR KULÜBÜ DERNEĞİ", 50, 9, false, true, "", 2},
        {"GÜLSÜM NURHAYAT ÇİFTÇİBAŞIOĞLU ABDÜLKADİR MUSTAFA KEMAL ÖZTÜRKOĞLU", 40, 5, false, false, "", 3},
        {"MUHAMMED  EMİN   ÇÖPLÜOĞLU\nKARAMANLIOĞLU", 22, 12, true, false, "", 1},
        {"AFYONKARAHİSARSANDIKLIGENÇLİKSPOR", 8, 4, false, true, "", 4},
        {"AVRUPA ŞAMPİYONASI BÜYÜKLER TÜRKİYE AÇIK", 55, 5, false, false, ReportFonts::kCondensed, 1},
    };
    auto requestOf = [](const Case& c) {
        ReportFit::Request q;
        q.design = QFont("Arial", 10);
        q.text = QString::fromUtf8(c.text);
        q.width = c.width;
        q.height = c.height;
        q.wrap = c.wrap;
        q.mayBreak = c.mayBreak;
        q.narrow = QString::fromLatin1(c.narrow);
        return q;
    };
    std::vector<ReportFit::Fit> fresh;
    for (const Case& c : cases) {
        ReportFonts::forgetMeasures();
        fresh.push_back(ReportFit::fit(requestOf(c)));
        EXPECT_EQ(fresh.back().step, c.step) << c.text;
        if (*c.narrow) {
            EXPECT_EQ(fresh.back().font.family(), c.narrow) << c.text;
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(sameFit(ReportFit::fit(requestOf(cases[i])), fresh[i])) << cases[i].text;
    // Other fits in between, enough of them to drop what was kept.
    ReportFit::Request other = requestOf(cases[3]);
    for (int i = 0; i < 3000; ++i) {
        other.text = QString::fromUtf8("ÖZTÜRKOĞLU%1 ÇAĞLAYANGİL%2 KARAMANLIOĞLU%3").arg(i).arg(i * 7).arg(i * 13);
        ReportFit::fit(other);
        if (i % 500 == 0) {
            for (size_t k = 0; k < std::size(cases); ++k)
                ASSERT_TRUE(sameFit(ReportFit::fit(requestOf(cases[k])), fresh[k])) << cases[k].text << " " << i;
        }
    }
}

// Breaking at blanks: a line that fits whole keeps its blanks as they
// stand (but none at its end), a line that does not is broken into words
// joined by one blank, and a word wider than the width anywhere in the
// text gives no lines.
TEST(ReportMeasure, BreakingAtBlanksKeepsAWholeLineAndJoinsWordsByOneBlank)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QFont font = ReportFonts::standard(8);
    const QString doubled = QString::fromUtf8("AHMET  YILMAZ  ");
    // One blank between the words, as a line and as its parts.
    const double single = shapedWidth(font, QString::fromUtf8("AHMET YILMAZ"));
    const double parts = shapedWidth(font, "AHMET") + shapedWidth(font, " ") + shapedWidth(font, "YILMAZ");
    ASSERT_LT(std::max(single, parts), shapedWidth(font, QString::fromUtf8("AHMET  YILMAZ")));
    struct Case {
        QString text;
        double width;
        bool ok;
        QStringList lines;
    };
    const QString tooLong = QString::fromUtf8("KISA ÇOKUZUNBİRKELİMEDAHAVAR");
    const Case cases[] = {
        {doubled, shapedWidth(font, doubled), true, {QString::fromUtf8("AHMET  YILMAZ")}},
        {doubled, std::max(single, parts), true, {QString::fromUtf8("AHMET YILMAZ")}},
        {doubled, std::min(single, parts) - 0.01, true, {"AHMET", "YILMAZ"}},
        {tooLong, shapedWidth(font, QString::fromUtf8("KISA")), false, {}},
        {tooLong, shapedWidth(font, tooLong.mid(5)), true, {QString::fromUtf8("KISA"), tooLong.mid(5)}},
        {QString::fromUtf8("ÇİFT\n\nSATIR"), 30, true, {QString::fromUtf8("ÇİFT"), "", "SATIR"}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        EXPECT_EQ(ReportFit::breakAtBlanks(font, c.text, c.width, lines), c.ok) << qPrintable(c.text) << " " << c.width;
        if (c.ok) {
            EXPECT_EQ(lines, c.lines) << qPrintable(c.text) << " " << c.width;
        }
    }
}

} // namespace

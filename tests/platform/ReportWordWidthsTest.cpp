// A text is measured from its letters: the report faces give a text that
// no ligature joins the width of its letters' advances and of the kernings
// of its pairs, to the bit, so a word never met before (a register number,
// a name with a number) is measured without shaping it, in every size the
// fitting tries. These tests hold the measure to the width of the text
// shaped whole, for every pair of the letters reports print.
#include "platform/report/ReportFonts.h"
#include "support/ReportMeasureProbe.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

namespace ReportWordWidthsTestLocal {

// The letters of Turkish and English names and places in both cases (no
// "f": the faces join it with the next letter), digits and the signs of
// register numbers, dates, titles and addresses.
const QString kLetters = QString::fromUtf8("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZabcçdeghıijklmnoöpqrsştuüvwxyz"
                                           "0123456789 .,:;-/()'\"&+%#*@!?");

// Every pair of `letters` once, side by side in one text (each letter
// followed by every letter).
QString everyPair(const QString& letters)
{
    QString out;
    for (const QChar a : letters)
        for (const QChar b : letters) {
            out += a;
            out += b;
        }
    return out;
}

std::vector<QFont> reportFaces()
{
    std::vector<QFont> faces;
    for (const char* family : {"Arial", "Arial Narrow", "Times New Roman"})
        for (int style = 0; style < 4; ++style) {
            QFont f(family, 10);
            f.setBold(style & 1);
            f.setItalic(style & 2);
            faces.push_back(f);
        }
    return faces;
}

double shapedWidth(const QFont& font, const QString& text)
{
    return ReportFonts::refToMm(QFontMetricsF(font, ReportFonts::referenceDevice()).horizontalAdvance(text));
}

// Every pair of the letters, in every face and in sizes the fitting tries:
// the text of all pairs (each pair also across the next one) measured from
// its letters is the text shaped whole, and so is each line of it cut at
// its blanks, measured from its words.
TEST(ReportWordWidths, ATextOfEveryPairOfLettersMeasuresAsShapedWhole)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QString all = everyPair(kLetters);
    for (const QFont& design : reportFaces())
        for (double points : {4.75, 7.25, 10.0}) {
            ReportFonts::forgetMeasures();
            QFont font = design;
            font.setPointSizeF(points);
            font = ReportFonts::resolve(font);
            const ReportFonts::Measure m(font);
            ASSERT_EQ(m.textWidth(all), shapedWidth(font, all)) << qPrintable(font.toString());
            const ReportFonts::Words words(all);
            ASSERT_EQ(m.textWidth(words), shapedWidth(font, all)) << qPrintable(font.toString());
            for (qsizetype i = 0; i < words.size(); ++i)
                ASSERT_EQ(m.textWidth(words, i), shapedWidth(font, words.word(i)))
                    << qPrintable(words.word(i)) << " " << qPrintable(font.toString());
        }
}

// Words never met before, as a register's lists print them, in every size
// of a fitting's steps: each one's width is its shaped width; and one with
// an "f", which the faces may join into a ligature, or a soft hyphen, which
// shaping hides, is shaped.
TEST(ReportWordWidths, NewWordsInEverySizeMeasureAsShaped)
{
    ASSERT_TRUE(ReportFonts::ensureRegistered()) << "fonts-dejavu-core is needed";
    const QStringList texts = {
        QString::fromUtf8("ÇAĞATAY ŞEVKİ KARAMANLIOĞLU 0001234"),
        QString::fromUtf8("KAHRAMANMARAŞ ELBİSTAN GENÇLERBİRLİĞİ SPOR KULÜBÜ 1077"),
        QString::fromUtf8("01-049-000124 (12.03.2026) 70,5"),
        QString::fromUtf8("Office fifty flat affix Efe Yusuf"),
        QString::fromUtf8("KAHRAMAN\u00ADMARAŞ AFYON\u00ADKARAHİSAR"),
    };
    ReportFonts::forgetMeasures();
    QFont font = ReportFonts::standard(10);
    for (int quarters = 16; quarters <= 40; ++quarters) {
        font.setPointSizeF(quarters / 4.0);
        const ReportFonts::Measure m(font);
        for (const QString& text : texts) {
            const ReportFonts::Words words(text);
            EXPECT_EQ(m.textWidth(words), shapedWidth(font, text)) << qPrintable(text) << " " << quarters;
            for (qsizetype i = 0; i < words.size(); ++i)
                EXPECT_EQ(m.textWidth(words, i), shapedWidth(font, words.word(i)))
                    << qPrintable(words.word(i)) << " " << quarters;
        }
    }
}

} // namespace ReportWordWidthsTestLocal

// Every message, question and error box and every fixed label of the
// screens draws the Turkish capitals whole: the dots of Ü, Ö and İ and the
// breve of Ğ reach above the line Qt gives a text, and a label one line high
// used to cut them off ("ÜÇ" read "UÇ").
#include "app/dialogs/Form5.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WholeCapitals.h"
#include "support/LabelInk.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString kCapitals = QStringLiteral("ÜÖĞİŞÇ");

// The label shows `kCapitals` whole: it is as tall as the font's tallest
// capitals with the descent below them, its text's letters lie inside it,
// and a picture of it shows every row of the dots as the text drawn uncut
// has them, in black.
void expectCapitalsWhole(QLabel* label, const std::string& box)
{
    ASSERT_NE(label, nullptr) << box;
    ASSERT_EQ(label->text(), kCapitals) << box;
    const QFontMetrics metrics = label->fontMetrics();
    const QRect tallest = metrics.tightBoundingRect(QStringLiteral("ÜÖİ"));
    ASSERT_LT(-tallest.top(), metrics.ascent() + 4) << "the font's own capitals";
    EXPECT_GE(label->height(), -tallest.top() + metrics.descent()) << box;
    const QRect ink = LabelInk::of(label, label->rect());
    ASSERT_TRUE(label->rect().contains(ink)) << box << ": the letters reach " << ink.top() << ".." << ink.bottom()
                                             << " in a label " << label->height() << " px high";

    // The rows of the dots: from the letters' top to the top of a capital
    // without accent.
    const QRect line = LabelInk::firstLine(label, label->rect());
    const int capitalTop = line.top() + metrics.ascent() + metrics.tightBoundingRect("E").top();
    ASSERT_LT(ink.top(), capitalTop) << box;
    const int pad = 8;
    const QList<int> shown = LabelInk::darkestRows(label->grab().toImage());
    const QList<int> whole = LabelInk::darkestRows(LabelInk::unclipped(label, pad));
    int blackest = 255;
    for (int y = ink.top(); y < capitalTop; ++y) {
        EXPECT_NEAR(shown.value(y, 255), whole.value(y + pad), 24) << box << " row " << y;
        blackest = std::min(blackest, shown.value(y, 255));
    }
    EXPECT_LE(blackest, 40) << box << ": the dots are black, not a faint grey";
}

enum class Box { Error, Info, Warning, Question, Form5Question };

struct BoxCase {
    const char* name;
    Box box;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageCapitals : public ScreensTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageCapitals, ALineOfCapitalsShowsItsDotsWhole)
{
    const BoxCase& c = GetParam();
    if (c.box == Box::Form5Question) {
        // The program's own question, "Uyarı".
        bool shown = false;
        modals().expect("TForm5", [&](QDialog*) {
            shown = true;
            expectCapitalsWhole(Form5->Label1, c.name);
            click(Form5->BitBtn2);
        });
        EXPECT_FALSE(Form5->confirm(kCapitals));
        EXPECT_TRUE(shown);
        return;
    }
    const UiRequest::Kind kinds[] = {UiRequest::Error, UiRequest::Info, UiRequest::Warning, UiRequest::Question};
    const std::unique_ptr<QMessageBox> box =
        Messages::box(UiRequest{kinds[int(c.box)], "Uyarı", kCapitals, {}, {}, {}});
    box->show();
    QApplication::processEvents();
    QLabel* text = nullptr;
    for (QLabel* l : box->findChildren<QLabel*>())
        if (l->text() == kCapitals)
            text = l;
    expectCapitalsWhole(text, c.name);
    EXPECT_EQ(box->textInteractionFlags(), Qt::NoTextInteraction) << "a selectable text cuts its dots";
    box->close();
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageCapitals,
                         ::testing::Values(BoxCase{"Error", Box::Error}, BoxCase{"Info", Box::Info},
                                           BoxCase{"Warning", Box::Warning}, BoxCase{"Question", Box::Question},
                                           BoxCase{"Form5Question", Box::Form5Question}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The box the program shows is the one measured: its texts and buttons;
// its text, which cannot be selected, is copied with Ctrl+C.
TEST(MessageBoxes, AQuestionAnswersEvetOrHayirAndANoticeOkAndCtrlCCopiesTheText)
{
    const std::unique_ptr<QMessageBox> question =
        Messages::box(UiRequest{UiRequest::Question, "Onay", kCapitals, {}, {}, {}});
    EXPECT_EQ(question->text(), kCapitals);
    EXPECT_EQ(question->windowTitle(), "Onay");
    EXPECT_EQ(question->icon(), QMessageBox::Question);
    ASSERT_NE(question->button(QMessageBox::Yes), nullptr);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), "Evet");
    EXPECT_EQ(question->button(QMessageBox::No)->text(), "Hayır");
    const std::unique_ptr<QMessageBox> error = Messages::box(UiRequest{UiRequest::Error, "Hata", "A < B", {}, {}, {}});
    EXPECT_EQ(error->icon(), QMessageBox::Critical);
    EXPECT_EQ(error->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    EXPECT_EQ(error->text(), "A < B") << "as written, never taken for markup";

    QGuiApplication::clipboard()->clear();
    question->show();
    QTest::keyClick(question->button(QMessageBox::Yes), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kCapitals);
    EXPECT_TRUE(question->isVisible()) << "Ctrl+C answers nothing";
    question->close();
}

// A notice with a long list (the gathering's bouts left out) is one box:
// the list below the text, open from the start, twenty lines of its font at
// a time and the rest scrolled to inside it, each line whole on one line,
// the box within the display; Ctrl+C copies the text and the list.
TEST(MessageBoxes, ALongDetailScrollsInsideTheOneBoxWithItsLinesWhole)
{
    QStringList lines{QStringLiteral("Bu Sistemde Bulunamayan Müsabakalar:")};
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("+91 KİLO ERKEK BÜYÜKLER ÖZEL ŞAMPİYONLUĞ/ ÇEYREK FİNAL %1.MAÇ").arg(i);
    const QString detail = lines.join('\n');
    const QString text = QStringLiteral("Aktarılan müsabaka sayısı: 0\nAKTARILAMAYAN MÜSABAKA SAYISI: 40");
    const std::unique_ptr<QMessageBox> box =
        Messages::box(UiRequest{UiRequest::Warning, "Uyarı", text, {}, {}, detail});
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(box->text(), text);
    auto* area = box->findChild<QTextEdit*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible()) << "open from the start";
    EXPECT_EQ(area->toPlainText(), detail);

    const QRect display = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box->width(), display.width());
    EXPECT_LE(box->height(), display.height());
    const QFontMetrics metrics(area->font());
    EXPECT_GE(area->viewport()->height(), 19 * metrics.lineSpacing());
    EXPECT_LE(area->viewport()->height(), 21 * metrics.lineSpacing());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the rest is scrolled to";
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    EXPECT_LE(widest + 2 * area->document()->documentMargin(), area->viewport()->width());
    EXPECT_EQ(area->document()->lineCount(), lines.size()) << "no line broken in two";

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box->buttons().first(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text + "\n\n" + detail);
    box->close();
}

// Whether a label is placed by a layout (its window's or a nested one).
bool inLayout(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    if (layout->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (inLayout(layout->itemAt(i)->layout(), w))
            return true;
    return false;
}

using ScreenLabels = ScreensTest;

// Every label of every screen, as the screens are made: a label at a fixed
// place in its rectangle, a label in a layout at the height it asks for (a
// layout gives a row of labels no more), holds the letters of its text from
// their top to their bottom. A
// label of rich or selectable text is drawn through a text document that
// cuts its first line's accents, so one with capitals is listed too.
TEST_F(ScreenLabels, EveryFixedLabelHoldsItsTextsCapitals)
{
    int measured = 0;
    QStringList cut;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || label->isWindow() || label->text().trimmed().isEmpty())
            continue;
        label->ensurePolished();
        const QString name =
            label->window()->objectName() + "." + label->objectName() + " \"" + label->text() + "\"";
        const bool document =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())) ||
            (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        if (document) {
            if (WholeCapitals::above(label->font()) > 0 && label->text().contains(QRegularExpression("[ÂÎÛÜÖİĞ]")))
                cut << name + " (drawn through a text document)";
            continue;
        }
        ++measured;
        const QWidget* parent = label->parentWidget();
        const QRect rect = parent && inLayout(parent->layout(), label) ? QRect(QPoint(0, 0), label->sizeHint())
                                                                       : label->rect();
        const QRect ink = LabelInk::of(label, rect);
        if (ink.top() < rect.top() || ink.bottom() > rect.bottom())
            cut << QString("%1: letters %2..%3 in %4 px").arg(name).arg(ink.top()).arg(ink.bottom()).arg(
                       rect.height());
    }
    EXPECT_GE(measured, 300);
    EXPECT_EQ(cut, QStringList());
}

} // namespace

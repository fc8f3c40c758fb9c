// Texts read from their start or whole: a field the program fills shows the
// start of its text, a closed drop-down list ends a long text with "…"
// instead of cutting a letter (its open list shows whole entries), and a
// fitting label draws a long text smaller.
#include "app/kit/Form.h"
#include "app/kit/WholeTexts.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>

namespace WholeTextsTestLocal {

const QString kLongName = QStringLiteral("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kLongClub = QStringLiteral("ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V");
const QString kActivity = QStringLiteral("2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER KİŞİSEL (ANKARA)");

// A screen with narrow fields and lists, as the dialogs are laid out.
class Narrow : public Form {
public:
    Narrow()
    {
        resize(400, 200);
        filledBefore = new QLineEdit(this);
        filledBefore->setGeometry(10, 10, 120, 24);
        filledBefore->setText(kLongClub);
        field = new QLineEdit(this);
        field->setGeometry(10, 40, 120, 24);
        list = new QComboBox(this);
        list->setGeometry(10, 70, 150, 24);
        list->addItems({kActivity, "KISA"});
    }
    QLineEdit* filledBefore;
    QLineEdit* field;
    QComboBox* list;
};

class WholeTexts_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_unique<Narrow>();
        screen->show();
        QApplication::processEvents();
    }
    // Whether the field shows the start of its text: the cursor at the
    // start, drawn at the field's left.
    static bool showsStart(QLineEdit* e)
    {
        e->grab();   // painting settles where the text is scrolled to
        return e->cursorPosition() == 0 && e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8;
    }
    std::unique_ptr<Narrow> screen;
};

TEST_F(WholeTexts_, AFieldTheProgramFillsShowsTheStartOfItsText)
{
    EXPECT_TRUE(showsStart(screen->filledBefore)) << "filled before the screen showed";
    screen->field->setText(kLongName);
    EXPECT_TRUE(showsStart(screen->field)) << "filled while it shows";
    screen->field->setFocus();
    screen->field->setText(kLongClub);
    EXPECT_TRUE(showsStart(screen->field)) << "filled while it has the keyboard";
}

TEST_F(WholeTexts_, AFieldSetAgainToTheTextItHoldsShowsItsStart)
{
    // Qt puts the cursor at the end and signals no change.
    QLineEdit* e = screen->field;
    e->setText(kLongName);
    e->setText(kLongName);
    EXPECT_TRUE(showsStart(e)) << "without the focus";
    QApplication::setActiveWindow(screen.get());
    e->setFocus();
    e->setText(kLongName);
    EXPECT_TRUE(showsStart(e)) << "with the focus";
    // The operator's own End still goes to the end.
    QTest::keyClick(e, Qt::Key_End);
    EXPECT_EQ(e->cursorPosition(), kLongName.size());
    e->grab();
    EXPECT_FALSE(showsStart(e));
}

TEST_F(WholeTexts_, AFieldCutsALongTextAtAWholeLetterWithAnEllipsisWhereItDrawsNoCursor)
{
    const QString ellipsis(QChar(0x2026));
    QLineEdit* e = screen->field;
    e->setText(kLongClub);
    e->grab();
    const QString unfocused = WholeTexts::shownText(e);
    ASSERT_TRUE(unfocused.endsWith(ellipsis)) << unfocused.toStdString();
    EXPECT_TRUE(kLongClub.startsWith(unfocused.chopped(1))) << unfocused.toStdString();
    EXPECT_LE(e->fontMetrics().horizontalAdvance(unfocused), e->width());
    // Read-only (a pick field), with the focus: the same.
    e->setReadOnly(true);
    QApplication::setActiveWindow(screen.get());
    e->setFocus();
    e->grab();
    EXPECT_EQ(WholeTexts::shownText(e), unfocused);
    // Typed in: Qt draws the cursor, the text ends at a whole letter.
    e->setReadOnly(false);
    e->grab();
    const QString typing = WholeTexts::shownText(e);
    EXPECT_FALSE(typing.endsWith(ellipsis));
    EXPECT_TRUE(kLongClub.startsWith(typing)) << typing.toStdString();
    EXPECT_GE(typing.size(), unfocused.size() - 1);
    // A text that fits shows whole.
    e->setText("KISA");
    e->grab();
    EXPECT_EQ(WholeTexts::shownText(e), "KISA");
}

TEST_F(WholeTexts_, TypingIntoAFilledFieldGoesOnAfterItsTextAndLeavingItShowsItsStartAgain)
{
    QLineEdit* e = screen->field;
    e->setText("AYŞE KAYA");
    e->setFocus();
    QTest::keyClicks(e, "N");
    EXPECT_EQ(e->text(), "AYŞE KAYAN") << "the first key finds the cursor at the end, as Qt's fill leaves it";
    // Looked at, not changed: the start shows again when the operator leaves.
    screen->filledBefore->setFocus();
    e->setText(kLongName);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    screen->filledBefore->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(showsStart(e));
    // A click puts the cursor where it clicks.
    e->setFocus();
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() / 2, e->height() / 2));
    const int clicked = e->cursorPosition();
    EXPECT_GT(clicked, 0);
    QTest::keyClicks(e, "X");
    EXPECT_EQ(e->text().indexOf('X'), clicked);
}

TEST_F(WholeTexts_, AFieldEnteredWithTheKeyboardHasItsWholeTextSelectedShownFromItsStart)
{
    QApplication::setActiveWindow(screen.get());
    QLineEdit* e = screen->field;
    e->setText(kLongName);
    screen->filledBefore->setFocus();
    QTest::keyClick(screen->filledBefore, Qt::Key_Tab);
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->selectedText(), kLongName);
    EXPECT_TRUE(showsStart(e));
    // Left, it shows its start without a selection.
    QTest::keyClick(e, Qt::Key_Backtab);
    ASSERT_FALSE(e->hasFocus());
    EXPECT_FALSE(e->hasSelectedText());
    EXPECT_TRUE(showsStart(e));
    // The screen shown again gives the field it left focused the keyboard
    // with its text selected, whoever typed it: from its start, and a key
    // replaces it.
    e->setFocus();
    typeInto(e, " OĞLU");
    ASSERT_TRUE(e->isModified());
    screen->hide();
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->selectedText(), kLongName + " OĞLU");
    EXPECT_TRUE(showsStart(e));
    QTest::keyClicks(e, "A");
    EXPECT_EQ(e->text(), "A");
}

TEST_F(WholeTexts_, WhatTheOperatorTypesKeepsTheCursorWhereTheTypingLeftIt)
{
    QLineEdit* e = screen->field;
    e->setFocus();
    QTest::keyClicks(e, "ABDURRAHMAN SUKRU CAGLAYANGIL");
    EXPECT_EQ(e->cursorPosition(), e->text().size());
    e->setCursorPosition(5);
    QTest::keyClicks(e, "X");
    EXPECT_EQ(e->cursorPosition(), 6);
}

TEST_F(WholeTexts_, AClosedListEndsALongTextWithAnEllipsisNeverThroughALetter)
{
    QComboBox* list = screen->list;
    ASSERT_TRUE(WholeTexts::isWatched(list));
    const QString shown = WholeTexts::elided(list->font(), kActivity, 150);
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(kActivity.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(shown), 150);
    // What the list paints is what Qt paints for a list of the same size
    // holding just the shortened text (one made after the screen showed is
    // left as Qt makes it).
    auto* twin = new QComboBox(screen.get());
    twin->setGeometry(10, 100, 150, 24);
    twin->show();
    ASSERT_FALSE(WholeTexts::isWatched(twin));
    const QStyleOptionComboBox option = [&] {
        QStyleOptionComboBox o;
        o.initFrom(list);
        return o;
    }();
    const int room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width() - 2;
    twin->addItem(WholeTexts::elided(list->font(), kActivity, room));
    ASSERT_LE(QFontMetrics(twin->font()).horizontalAdvance(twin->currentText()), room);
    EXPECT_EQ(list->grab().toImage(), twin->grab().toImage());
    // A text that fits is painted as it stands.
    list->setCurrentIndex(1);
    twin->setItemText(0, "KISA");
    EXPECT_EQ(list->grab().toImage(), twin->grab().toImage());
}

TEST_F(WholeTexts_, AnOpenListShowsWholeEntries)
{
    QComboBox* list = screen->list;
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(view->visualRect(view->model()->index(row, 0)).width(),
                  metrics.horizontalAdvance(list->itemText(row)))
            << list->itemText(row).toStdString();
    list->hidePopup();
}

TEST_F(WholeTexts_, TooNarrowForOneLetterAndTheEllipsisShowsNothing)
{
    const QFont font = screen->list->font();
    EXPECT_EQ(WholeTexts::elided(font, kActivity, 3), "");
    EXPECT_EQ(WholeTexts::elided(font, "KISA", 1000), "KISA");
}

TEST_F(WholeTexts_, AFittingLabelDrawsALongTextSmallerAndAShortOneInItsFont)
{
    FitLabel label(kLongName);
    QFont big("DejaVu Sans");
    big.setPixelSize(27);
    big.setBold(true);
    label.setFont(big);
    label.resize(489, 39);
    const QFont shown = label.shownFont();
    EXPECT_LT(shown.pixelSize(), 27);
    EXPECT_GE(shown.pixelSize(), 14) << "not smaller than needed";
    EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(kLongName), label.room());
    QFont larger = shown;
    larger.setPixelSize(shown.pixelSize() + 1);
    EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(kLongName), label.room()) << "the largest size that fits";
    label.setText("ALİ");
    EXPECT_EQ(label.shownFont(), big);
    // A size in points shrinks the same way.
    QFont points("DejaVu Sans", 20);
    const QFont fitted = WholeTexts::fitted(points, kLongName, 300);
    EXPECT_LT(fitted.pointSizeF(), 20);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(kLongName), 300);
}

} // namespace WholeTextsTestLocal

#include "app/kit/WholeTexts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

const char* const kWatched = "brivexWholeTexts";

// The list's own style option (what its paintEvent draws from).
struct ComboAccess : QComboBox {
    static void init(const QComboBox* list, QStyleOptionComboBox* option)
    {
        (list->*(&ComboAccess::initStyleOption))(option);
    }
};

// Paints a closed, not editable list as QComboBox does, with its text
// elided or fitted to the box.
class ClosedTextPainter : public QObject {
public:
    ClosedTextPainter(QComboBox* list, WholeTexts::ClosedText how) : QObject(list), m_how(how) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* list = qobject_cast<QComboBox*>(watched);
        if (!list || list->isEditable())
            return false;
        QStyleOptionComboBox option;
        ComboAccess::init(list, &option);
        QStylePainter painter(list);
        painter.setPen(list->palette().color(QPalette::Text));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (list->currentIndex() < 0 && !list->placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = list->placeholderText();
        }
        // The label is drawn a pixel inside the edit field, after the icon.
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        int room = field.width() - 2;
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        if (m_how == WholeTexts::Fitted)
            painter.setFont(WholeTexts::fitted(list->font(), option.currentText, room));
        else
            option.currentText = WholeTexts::elided(list->font(), option.currentText, room);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }

private:
    WholeTexts::ClosedText m_how;
};

// Shows the start of what the program put into a field. A text the program
// sets leaves the field unmodified; typing, pasting and the operator's other
// edits mark it modified. The cursor is only moved for the showing: the
// operator's first key after it finds the cursor at the end, where Qt's
// setText left it (typing goes on after the text as before, and a masked
// date field takes its digits from where it took them), and a click puts it
// where it clicks. Leaving the field unchanged shows the start
// again.
class StartShown : public QObject {
public:
    explicit StartShown(QLineEdit* field) : QObject(field), m_field(field) {}

    void programChanged()
    {
        if (m_field->isModified())
            return;
        m_moved = false;    // the cursor stands where this change left it
        show();
    }
    void show()
    {
        // A masked field (a date, a time) is as wide as its mask.
        if (m_field->isModified() || !m_field->inputMask().isEmpty())
            return;
        moveToStart();
    }
    // The cursor to the start of the text, or of a selected text: a selection
    // stays, running from its end back to its start (Qt leaves the cursor at
    // its end), so that a key typed still replaces it. The operator's first
    // key without a selection finds the cursor where it stood before.
    void moveToStart()
    {
        const bool selected = m_field->hasSelectedText();
        const int start = m_field->selectionStart();
        const int length = m_field->selectionLength();
        if (!m_moved)
            m_left = selected ? start + length : m_field->cursorPosition();
        m_ownMove = true;
        if (selected) {
            if (m_field->cursorPosition() != start)
                m_field->setSelection(start + length, -length);
        } else {
            m_field->setCursorPosition(0);
        }
        m_ownMove = false;
        m_moved = true;
    }
    // The program or the operator put the cursor somewhere itself.
    void cursorMoved()
    {
        if (!m_ownMove)
            m_moved = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A field being destroyed still hands its last focus change here,
        // from the widget's own destructor, after the line edit is gone.
        if (qobject_cast<QLineEdit*>(watched) != m_field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            if (m_moved) {
                m_moved = false;
                if (m_field->cursorPosition() == 0 && !m_field->hasSelectedText()) {
                    m_ownMove = true;
                    m_field->setCursorPosition(m_left);
                    m_ownMove = false;
                }
            }
            break;
        case QEvent::MouseButtonPress:
            m_moved = false;
            break;
        case QEvent::FocusIn:
            // Entering a field with the keyboard (and a dialog shown again
            // with the field it left focused) selects its whole text; Qt
            // would put the cursor at the end and show the text's last
            // letters. The text is selected here first, from its end to its
            // start, and Qt keeps a selection it finds: a key typed still
            // replaces the whole text.
            if (isSelectingReason(static_cast<QFocusEvent*>(event)->reason()) && m_field->inputMask().isEmpty()
                && !m_field->text().isEmpty() && !m_field->hasSelectedText()) {
                m_field->selectAll();
                moveToStart();
            }
            break;
        case QEvent::FocusOut:
            // Qt drops a selection after this, leaving the cursor where the
            // selection's cursor stood: at the start, after show().
            show();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The focus reasons for which a line field selects its whole text.
    static bool isSelectingReason(Qt::FocusReason reason)
    {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    }

    QLineEdit* m_field;
    bool m_moved = false;   // the cursor stands at the start for the showing
    bool m_ownMove = false;
    int m_left = 0;         // where the program's change left the cursor
};

void markWatched(QWidget* control)
{
    control->setProperty(kWatched, true);
}

} // namespace

namespace WholeTexts {

bool isWatched(const QWidget* control)
{
    return control->property(kWatched).toBool();
}

void showStart(QLineEdit* field)
{
    if (!field || isWatched(field))
        return;
    markWatched(field);
    auto* start = new StartShown(field);
    field->installEventFilter(start);
    QObject::connect(field, &QLineEdit::textChanged, start, [start] { start->programChanged(); });
    QObject::connect(field, &QLineEdit::cursorPositionChanged, start, [start] { start->cursorMoved(); });
    start->show();
}

void closedText(QComboBox* list, ClosedText how)
{
    if (!list || isWatched(list))
        return;
    markWatched(list);
    list->installEventFilter(new ClosedTextPainter(list, how));
    list->update();
}

void watch(QWidget* root)
{
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        // A spin box or date picker keeps its own cursor; a grid's cell
        // editor is the operator's while it is open.
        if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()) || field->objectName() == "InplaceEditor")
            continue;
        showStart(field);
    }
    for (QComboBox* list : root->findChildren<QComboBox*>())
        if (list->objectName() != "InplaceEditor")
            closedText(list);
}

QFont fitted(const QFont& font, const QString& text, int width)
{
    if (text.isEmpty() || width <= 0)
        return font;
    qreal needed = QFontMetricsF(font).horizontalAdvance(text);
    if (needed <= width)
        return font;
    QFont f = font;
    const bool pixels = font.pixelSize() > 0;
    const qreal step = pixels ? 1.0 : 0.5;
    const qreal smallest = pixels ? 6.0 : 4.5;
    qreal size = pixels ? font.pixelSize() : font.pointSizeF();
    // In proportion first, then down in steps while hinting keeps it wider.
    qreal next = std::max(smallest, std::floor(size * width / needed / step) * step);
    while (true) {
        size = next;
        if (pixels)
            f.setPixelSize(int(size));
        else
            f.setPointSizeF(size);
        needed = QFontMetricsF(f).horizontalAdvance(text);
        if (needed <= width || size <= smallest)
            return f;
        next = std::max(smallest, size - step);
    }
}

QString elided(const QFont& font, const QString& text, int width)
{
    const QFontMetricsF metrics(font);
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    if (metrics.horizontalAdvance(text.left(1) + ellipsis) > width)
        return QString();
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace WholeTexts

FitLabel::FitLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

int FitLabel::room() const
{
    return contentsRect().width() - 2 * margin();
}

QSize FitLabel::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    least.setWidth(std::min(least.width(), 8 * fontMetrics().averageCharWidth()));
    return least;
}

QFont FitLabel::shownFont() const
{
    const int width = room();
    if (m_fittedWidth != width || m_fittedText != text() || m_fittedFor != font()) {
        m_fittedText = text();
        m_fittedFor = font();
        m_fittedWidth = width;
        m_fitted = WholeTexts::fitted(font(), text(), width);
    }
    return m_fitted;
}

void FitLabel::paintEvent(QPaintEvent* event)
{
    const QFont shown = shownFont();
    if (shown == font() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, box, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}

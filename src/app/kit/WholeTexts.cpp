#include "app/kit/WholeTexts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextBoundaryFinder>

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

// The line field's own style option (what its paintEvent draws from).
struct LineEditAccess : QLineEdit {
    static void init(const QLineEdit* field, QStyleOptionFrame* option)
    {
        (field->*(&LineEditAccess::initStyleOption))(option);
    }
};

// Where a line field draws its text, as QLineEdit's paintEvent places it:
// its contents less its text margins (`clip`), two pixels in from each
// side, centred by the font's height (`line`).
struct TextPlace {
    QRect clip;
    QRect line;
};

TextPlace textPlace(const QLineEdit* field)
{
    QStyleOptionFrame panel;
    LineEditAccess::init(field, &panel);
    TextPlace place;
    place.clip = field->style()->subElementRect(QStyle::SE_LineEditContents, &panel, field)
                     .marginsRemoved(field->textMargins());
    const QFontMetrics metrics = field->fontMetrics();
    const int height = std::max(metrics.boundingRect(field->text()).height(), metrics.height());
    int top = place.clip.y() + (place.clip.height() - height + 1) / 2;
    const Qt::Alignment vertical = field->alignment() & Qt::AlignVertical_Mask;
    if (vertical == Qt::AlignTop)
        top = place.clip.y() + 1;
    else if (vertical == Qt::AlignBottom)
        top = place.clip.bottom() + 1 - height - 1;
    place.line = QRect(place.clip.x() + 2, top, place.clip.width() - 4, height);
    return place;
}

// The length of the longest start of `text` (whole letters) that fits
// `width` pixels in `font`.
qsizetype wholeLettersIn(const QFont& font, const QString& text, qreal width)
{
    const QFontMetricsF metrics(font);
    qsizetype fits = 0;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(at)) > width)
            break;
        fits = at;
    }
    return fits;
}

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
    // The program or the operator put the cursor somewhere itself. Where
    // no key, click or drag of the operator's moved it, the cursor jumping
    // to the end of an unchanged, unmodified text is the program setting
    // the text the field holds again (Qt puts the cursor at the end and
    // signals no change): the field shows its start again.
    void cursorMoved()
    {
        if (m_ownMove)
            return;
        m_moved = false;
        if (!m_input && !m_field->isModified() && !m_field->hasSelectedText() && !m_field->text().isEmpty()
            && m_field->cursorPosition() == m_field->text().size())
            show();
    }

    // The text a field shows from its start as it is painted (see
    // paintShown): the text itself where it fits, else its start and "…",
    // or, where Qt paints it, the whole letters its box holds.
    QString shownText() const
    {
        const TextPlace place = textPlace(m_field);
        const QString& text = m_field->displayText();
        if (paintsElided(place))
            return WholeTexts::elided(m_field->font(), text, place.line.width());
        // Scrolled by the operator's cursor: the whole letters in view.
        const int scroll = hScroll(place);
        const qsizetype end = wholeLettersIn(m_field->font(), text, place.line.width() + scroll);
        const qsizetype hidden = scroll > 0 ? wholeLettersIn(m_field->font(), text, scroll - 1) : 0;
        qsizetype from = hidden;
        if (scroll > 0 && QFontMetricsF(m_field->font()).horizontalAdvance(text.left(hidden)) < scroll) {
            QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
            letters.setPosition(hidden);
            from = std::max<qsizetype>(hidden, letters.toNextBoundary());
        }
        return text.mid(from, std::max<qsizetype>(0, end - from));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A field being destroyed still hands its last focus change here,
        // from the widget's own destructor, after the line edit is gone.
        if (qobject_cast<QLineEdit*>(watched) != m_field)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            return paintShown(static_cast<QPaintEvent*>(event));
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::DragLeave:
            m_input = false;
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::DragMove:
        case QEvent::Drop:
            m_input = true;
            m_moved = false;
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            m_input = true;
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
            m_input = true;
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
            // selection's cursor stood: at the start, after show(). (A key
            // whose release goes to another window ends here too.)
            m_input = false;
            show();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether the field's text is painted here, from its start and ended
    // with "…": a text wider than its box, shown from its start (the
    // cursor at the start), nothing selected, and no cursor to draw (the
    // field read-only or without the focus). A masked or hidden text is
    // Qt's to paint.
    bool paintsElided(const TextPlace& place) const
    {
        const QString& text = m_field->text();
        return !text.isEmpty() && m_field->echoMode() == QLineEdit::Normal && m_field->inputMask().isEmpty()
               && m_field->cursorPosition() == 0 && !m_field->hasSelectedText()
               && (m_field->isReadOnly() || !m_field->hasFocus())
               && QFontMetricsF(m_field->font()).horizontalAdvance(text) > place.line.width();
    }

    // How far Qt scrolled the text to keep the cursor in view, as its input
    // method is told: where it draws the cursor, against the cursor's place
    // in the text (Qt puts the cursor's box five pixels before it).
    int hScroll(const TextPlace& place) const
    {
        const QString& text = m_field->displayText();
        const int cursorAt =
            qRound(QFontMetricsF(m_field->font()).horizontalAdvance(text.left(m_field->cursorPosition())));
        const int drawnAt = m_field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
        return std::max(0, place.line.x() + cursorAt - drawnAt);
    }

    // Paints the field: a text painted here (paintsElided) is drawn from its
    // start, ended with "…" where the box ends; Qt's own painting (the
    // operator's cursor, a selection) is covered from the letter its box
    // cuts through to the box's end, so that it ends at a whole letter.
    bool paintShown(QPaintEvent* event)
    {
        const TextPlace place = textPlace(m_field);
        if (paintsElided(place)) {
            QStyleOptionFrame panel;
            LineEditAccess::init(m_field, &panel);
            QPainter painter(m_field);
            m_field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, m_field);
            painter.setClipRect(place.clip);
            painter.setFont(m_field->font());
            painter.setPen(panel.palette.color(QPalette::Text));
            const Qt::Alignment across = QStyle::visualAlignment(m_field->layoutDirection(), m_field->alignment())
                                         & Qt::AlignHorizontal_Mask;
            painter.drawText(place.line, int(across | Qt::AlignTop | Qt::TextSingleLine),
                             WholeTexts::elided(m_field->font(), m_field->text(), place.line.width()));
            return true;
        }
        // Qt paints, once, then the cut letter is covered.
        static_cast<QObject*>(m_field)->event(event);
        if (m_field->echoMode() != QLineEdit::Normal || !m_field->inputMask().isEmpty())
            return true;
        const QString& text = m_field->displayText();
        const int scroll = hScroll(place);
        const qreal right = scroll + place.line.width();
        if (QFontMetricsF(m_field->font()).horizontalAdvance(text) <= right)
            return true;
        const qsizetype whole = wholeLettersIn(m_field->font(), text, right);
        // The cursor stands before the cut letter at most: its pixel stays.
        const int from = place.line.x() - scroll
                         + int(std::ceil(QFontMetricsF(m_field->font()).horizontalAdvance(text.left(whole)))) + 1;
        const QRect cover(from, place.clip.y(), place.clip.right() + 1 - from, place.clip.height());
        if (cover.width() <= 0)
            return true;
        const bool selected = m_field->hasSelectedText() && m_field->selectionStart() <= whole
                              && whole < m_field->selectionEnd();
        QPainter painter(m_field);
        painter.fillRect(cover, m_field->palette().brush(selected ? QPalette::Highlight : QPalette::Base));
        return true;
    }

    // The focus reasons for which a line field selects its whole text.
    static bool isSelectingReason(Qt::FocusReason reason)
    {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    }

    QLineEdit* m_field;
    bool m_moved = false;   // the cursor stands at the start for the showing
    bool m_ownMove = false;
    bool m_input = false;   // a key, click or drag of the operator's is being taken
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

QString shownText(const QLineEdit* field)
{
    if (!field)
        return QString();
    for (const QObject* child : field->children())
        if (const auto* start = dynamic_cast<const StartShown*>(child))
            return start->shownText();
    return field->text();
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

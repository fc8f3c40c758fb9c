#pragma once
// Texts read whole, or from their start, whatever their length: what the
// program fills into a field, what a closed drop-down list shows, and the
// large labels of a display.
//
// - A line field the program fills (setText, not typed) shows the start of
//   its text: its cursor goes to the start, so a text longer than the field
//   shows its first letters. The operator's first key finds the cursor at
//   the end, where Qt's setText leaves it (typing goes on after the text),
//   a click puts it where it clicks, and what the operator types stays as
//   typed; a field left unchanged shows its start again. The program
//   setting the text a field holds again shows its start too (Qt moves the
//   cursor to the end then, without a change signal).
// - A field's text that its box cannot hold is cut at a whole letter: a
//   field showing its start without a cursor to draw (read-only, such as a
//   pick field beside its list button, or without the focus) ends it with
//   "…"; a field the operator works in ends at the last whole letter.
// - A field entered with the keyboard (and the field a dialog shown again
//   gives the focus to) has its whole text selected as Qt selects it, but
//   from its end back to its start, so that it shows its start; a key typed
//   replaces the text. Left with a selection, it shows its start too.
// - A closed drop-down list shows the start of its text and, where its box
//   is too narrow, ends it with "…" instead of cutting through a letter
//   (Elided), or draws it in a smaller size so that it is read whole
//   (Fitted). Its open list is as wide as its longest entry (Qt's own).
//
// Form does both for every line field and drop-down list of a screen when
// the screen shows (`WholeTexts::watch(this)`): no screen calls them for its
// fields. A window that is no Form calls `watch` itself; a list that must
// show whole texts is given `closedText(list, Fitted)` before it shows.
//
// FitLabel is a one-line label drawn in a smaller size where its box is too
// narrow for its text (never larger than its font): the scoreboard's names,
// clubs and regions, a dialog's name of the athlete. In a layout it asks for
// its text's width but takes less where the window has no more (it never
// widens its window beyond the display).

#include <QFont>
#include <QLabel>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace WholeTexts {

enum ClosedText { Elided, Fitted };

// Every line field and drop-down list under `root`, each once: fields show
// the start of what the program fills in (the start of what they hold now
// too), lists their text as Elided.
void watch(QWidget* root);
// One field.
void showStart(QLineEdit* field);
// What a field shows, as painted: its text whole, or its start up to the
// last whole letter its box holds (with "…" after it where the field paints
// no cursor), or, scrolled to the operator's cursor, the whole letters in
// view; the field's text for a field no `showStart` took.
QString shownText(const QLineEdit* field);
// One drop-down list (the first call for a list decides).
void closedText(QComboBox* list, ClosedText how = Elided);
// Whether watch, showStart or closedText took the control already.
bool isWatched(const QWidget* control);
// The font, no larger than `font`, in which `text` fits `width` pixels
// (the font itself when it fits; at least 6 pixels high).
QFont fitted(const QFont& font, const QString& text, int width);
// The text a closed list shows in a box of `width` pixels in `font`: the
// text itself when it fits, else its start and "…" (nothing where not even
// one letter and "…" fit).
QString elided(const QFont& font, const QString& text, int width);

}

class FitLabel : public QLabel {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);
    FitLabel(const QString& text, QWidget* parent = nullptr);

    // The font the text is drawn in now.
    QFont shownFont() const;
    // The width the text has to fit.
    int room() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QString m_fittedText;
    mutable QFont m_fittedFor;
    mutable int m_fittedWidth = -1;
    mutable QFont m_fitted;
};

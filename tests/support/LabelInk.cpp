#include "support/LabelInk.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QStyle>

namespace {

QRect textBox(const QLabel* label, const QRect& rect)
{
    const int m = label->margin();
    const QRect room = rect.marginsRemoved(label->contentsMargins()).adjusted(m, m, -m, -m);
    const int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) |
                      (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The text itself: a disabled label's etched copy (a light shadow a
    // pixel lower, on styles that draw one) is left out.
    return label->style()->itemTextRect(label->fontMetrics(), room, flags, true, label->text());
}

// The lines whose letters stand first and last (a wrapped text: any of its
// letters may).
QString firstText(const QLabel* label)
{
    return label->wordWrap() ? label->text() : label->text().section('\n', 0, 0);
}

QString lastText(const QLabel* label)
{
    return label->wordWrap() ? label->text() : label->text().section('\n', -1);
}

} // namespace

QRect LabelInk::firstLine(const QLabel* label, const QRect& rect)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect box = textBox(label, rect);
    return QRect(box.left(), box.top(), box.width(), metrics.height());
}

QRect LabelInk::of(const QLabel* label, const QRect& rect)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect box = textBox(label, rect);
    const QRect first = metrics.tightBoundingRect(firstText(label));
    const QRect last = metrics.tightBoundingRect(lastText(label));
    const int top = box.top() + metrics.ascent() + first.top();
    const int bottom = box.top() + box.height() - metrics.descent() + last.bottom();
    // A text broken into lines reaches as far as its widest line: a word
    // wider than the label stands out of it, as Qt draws it unbroken.
    if (label->wordWrap() && box.height() > metrics.height())
        return QRect(QPoint(box.left(), top), QPoint(box.right(), bottom));
    return QRect(QPoint(box.left() + std::min(first.left(), last.left()), top),
                 QPoint(box.left() + std::max(first.right(), last.right()), bottom));
}

QImage LabelInk::unclipped(const QLabel* label, int pad)
{
    QImage picture(label->width(), label->height() + 2 * pad, QImage::Format_RGB32);
    picture.fill(label->palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    const QRect line = firstLine(label, label->rect());
    painter.drawText(QPoint(line.left(), line.top() + label->fontMetrics().ascent() + pad), label->text());
    return picture;
}

QList<int> LabelInk::darkestRows(const QImage& picture)
{
    QList<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        int darkest = 255;
        for (int x = 0; x < picture.width(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        rows << darkest;
    }
    return rows;
}

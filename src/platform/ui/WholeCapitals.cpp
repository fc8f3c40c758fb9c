#include "platform/ui/WholeCapitals.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>

#include <algorithm>

namespace {

// The room a label was given, top and bottom (px), kept on the label.
constexpr const char* kRoomProperty = "wholeCapitalsRoom";

bool holds(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return false;
    if (layout->indexOf(widget) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (const QLayout* inner = layout->itemAt(i)->layout(); inner && holds(inner, widget))
            return true;
    return false;
}

bool showsPicture(const QLabel* label)
{
    return !label->pixmap().isNull() || label->movie() || !label->picture().isNull();
}

class RoomKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::FontChange)
            return false;
        auto* label = qobject_cast<QLabel*>(watched);
        // A font set while the label is made is taken at its polish.
        if (label && (type == QEvent::Polish || label->testAttribute(Qt::WA_WState_Polished)))
            WholeCapitals::giveRoom(label);
        return false;
    }
};

int reach(const QFont& font, const char* letters, bool up)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(QString::fromUtf8(letters));
    return up ? std::max(0, -ink.top() - metrics.ascent()) : std::max(0, ink.bottom() + 1 - metrics.descent());
}

} // namespace

int WholeCapitals::above(const QFont& font)
{
    return reach(font, "ÂÎÛÜÖİĞ", true);
}

int WholeCapitals::below(const QFont& font)
{
    return reach(font, "ÇŞçşğgjpqy", false);
}

void WholeCapitals::giveRoom(QLabel* label)
{
    if (!label || label->isWindow())
        return;
    const QPoint given = label->property(kRoomProperty).toPoint();
    if (given.isNull() && showsPicture(label))
        return;
    const QPoint room(above(label->font()), below(label->font()));
    if (room == given)
        return;
    const int up = room.x() - given.x();
    const int down = room.y() - given.y();
    QMargins margins = label->contentsMargins();
    margins.setTop(margins.top() + up);
    margins.setBottom(margins.bottom() + down);
    label->setContentsMargins(margins);
    label->setProperty(kRoomProperty, room);
    // A label at a fixed place grows by its room, so that its text stays
    // where it was placed; a layout gives a label in it what it asks for.
    const QWidget* parent = label->parentWidget();
    if (!parent || !holds(parent->layout(), label))
        label->setGeometry(label->geometry().adjusted(0, -up, 0, down));
}

void WholeCapitals::install()
{
    static QPointer<RoomKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new RoomKeeper(qApp);
    qApp->installEventFilter(keeper);
}

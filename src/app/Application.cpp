#include "app/Application.h"

#include "platform/ui/Guarded.h"
#include "scoring/MainDatabaseCopy.h"
#include "platform/ui/WholeCapitals.h"

#include <QEvent>

#include <exception>

BrivexApplication::BrivexApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Every label, message boxes' included, draws its capitals whole.
    WholeCapitals::install();
    // Every change of a ring's bouts goes on its waiting list for the main
    // database, whichever command writes it.
    MainDatabaseCopy::recordEveryWrite();
}

bool BrivexApplication::notify(QObject* receiver, QEvent* event)
{
    // The last boundary: an event handler's failure is shown as a slot's is.
    // A paint event marks its length, so that a failure inside it (here, or
    // in a slot run meanwhile) waits for the paint to end and is shown once.
    // Paint code runs through Guard::painting() itself: a failure that comes
    // this far has passed through Qt's painting, which may be left with its
    // painter open.
    const Guard::PaintScope paint(event->type() == QEvent::Paint);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Guard::show(std::current_exception());
    }
    return false;
}

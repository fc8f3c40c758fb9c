#pragma once
// The application object. An error that escapes an event handler (a data
// layer error, for example) ends that handler's operation with the error's
// message, and the program goes on. An error that escapes a paint event is
// a paint failure (platform/ui/Guarded.h): logged and shown once, after the
// paint, never from inside it. Every label draws the Turkish capitals
// whole (platform/ui/WholeCapitals.h).

#include <QApplication>

class BrivexApplication : public QApplication {
public:
    BrivexApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

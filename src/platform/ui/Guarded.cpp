#include "platform/ui/Guarded.h"

#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>
#include <QtGlobal>

namespace {

// How many paints are under way (paint events inside paint events: a
// window painting its children).
int g_paintDepth = 0;

// The texts of the paint failures shown since the screens were made.
QSet<QString>& shownPaintFailures()
{
    static QSet<QString> texts;
    return texts;
}

QString textOf(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const DbError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Beklenmeyen bir hata oluştu; işlem yarıda kaldı ...!");
    }
}

} // namespace

void Guard::show(const std::exception_ptr& e) noexcept
{
    if (isPainting()) {
        paintFailed(e);
        return;
    }
    try {
        Messages::error(textOf(e));
    } catch (...) {
        // The message box itself failed: nothing more can be shown.
    }
}

void Guard::paintFailed(const std::exception_ptr& e) noexcept
{
    try {
        const QString text = textOf(e);
        // Painting goes on after a failure (the next repaint, another cell):
        // the same failure comes again at every paint, so it is logged and
        // shown the first time only. The box waits for the paint to end: a
        // modal loop inside a paint would paint again, and fail again, from
        // inside itself.
        if (shownPaintFailures().contains(text))
            return;
        shownPaintFailures().insert(text);
        qWarning("Boyama hatası: %s", qUtf8Printable(text));
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [text] { Guard::run([&] { Messages::error(text); }); }, Qt::QueuedConnection);
    } catch (...) {
        // Nothing more can be done for it.
    }
}

void Guard::forgetPaintFailures() noexcept
{
    shownPaintFailures().clear();
}

bool Guard::isPainting() noexcept
{
    return g_paintDepth > 0;
}

Guard::PaintScope::PaintScope(bool painting) noexcept : m_painting(painting)
{
    if (m_painting)
        ++g_paintDepth;
}

Guard::PaintScope::~PaintScope()
{
    if (m_painting)
        --g_paintDepth;
}

#pragma once
// The one boundary between Qt's signals and the program's handlers. An
// exception must not leave a slot (Qt does not carry it through its signal
// calls), so a handler that may fail (a database failure) is connected
// through guarded(): what it throws is shown as the application shows any
// failure (DbError with its Turkish text and the engine's detail) and the
// operation ends there.
//
//   connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TScreen::BitBtn1Click));
//   QObject::connect(&timer, &QTimer::timeout, guarded([this] { tick(); }));
//   Guard::run([&] { handler(); });       // in an event handler or callback
//
// Painting is another boundary. Code that runs while a widget paints (a
// paintEvent, a delegate's paint, a model's data for a cell being drawn)
// runs through Guard::painting(): what it throws must not reach Qt's paint
// code, which would leave its painter open (the window then never paints
// again), and a message box shown from inside a paint would come back at
// every repaint. A paint failure is logged and shown in an error box once,
// after the paint, from the event loop; the same failure again (the next
// repaint) is passed over: the cell or widget is left as far as it got.
//
//   void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
//   {
//       Guard::painting([&] { ...draw the cell... });
//   }
//   return Guard::painting([&] { return cellText(row, column); });   // a value; empty on failure

#include <exception>
#include <type_traits>
#include <utility>

namespace Guard {
// Shows the failure held by `e` in an error box; never throws. While a
// widget paints, it goes the way of a paint failure instead.
void show(const std::exception_ptr& e) noexcept;

template <class F>
void run(F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        show(std::current_exception());
    }
}

// A failure while a widget paints: logged, and shown in an error box after
// the paint (from the event loop), once for each text while the screens
// live. Never throws, never shows anything before it returns.
void paintFailed(const std::exception_ptr& e) noexcept;
// A new set of screens shows a paint failure again (Screens::createAll).
void forgetPaintFailures() noexcept;

// Whether a widget is painting now (a paint event is being delivered, or
// paint code runs through painting()).
bool isPainting() noexcept;

// Marks the length of a paint: failures shown meanwhile wait for the paint
// to end. The application's event delivery opens one for every paint event.
class PaintScope {
public:
    explicit PaintScope(bool painting = true) noexcept;
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    bool m_painting;
};

// Runs paint code; what it throws is a paint failure. Gives what `f`
// returns, or a default value when it failed.
template <class F>
auto painting(F&& f) noexcept -> std::invoke_result_t<F>
{
    using Result = std::invoke_result_t<F>;
    const PaintScope scope;
    try {
        return std::forward<F>(f)();
    } catch (...) {
        paintFailed(std::current_exception());
    }
    if constexpr (!std::is_void_v<Result>)
        return Result();
}
} // namespace Guard

// A member handler as a slot that shows what it throws.
template <class T, class R, class... A>
auto guarded(T* receiver, R (T::*handler)(A...))
{
    return [receiver, handler](A... args) { Guard::run([&] { (receiver->*handler)(args...); }); };
}

// A handler without arguments as a slot that shows what it throws.
template <class F>
auto guarded(F handler)
{
    return [handler = std::move(handler)]() mutable { Guard::run(handler); };
}

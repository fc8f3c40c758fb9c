// The login while another station holds the database file: a process of its
// own holds the lock of a writing transaction (others still read) or the one
// that keeps readers out too (as while a station commits a large write), at
// the login's start, at "Devam" on a file that needs an addition, or at
// "Devam" while the login makes the main window's first reads. While the
// lock is held the login's window is painted and says that it waits for
// another station; when the lock goes, or the busy time is over, the login's
// user list and password work, and it signs in once the file is free.
//
// The busy time (TSifre::FLockWait) is longer than any test holds a lock
// while a test looks at the wait, and set to nothing to end a wait: no test
// depends on how long anything takes.
//
// The same under a real X server with a window manager (support/OnXDisplay.h):
// the program's start, the main window shown and the login coming from it,
// and the pictures the X server shows of both while the login waits (for
// its own reads and additions, and for the main window's first reads, where
// "Çıkış" clicked through the window system ends the program).

#include "app/Main.h"
#include "app/Sifre.h"
#include "support/LoopWait.h"
#include "support/OnXDisplay.h"
#include "support/Reach.h"
#include "support/TestSupport.h"

#include "AnotherStationsLock.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace LoginWaitTestLocal {

// Longer than any test holds a lock.
constexpr int kWaitsLonger = 3600 * 1000;

// Whether a picture of the label's place shows the label as it paints
// itself now: its letters at its place and size, on no black. The picture is
// the window system's (not the widgets painted again on request), so it
// shows what was painted and flushed to the window.
::testing::AssertionResult showsTheLabel(const QImage& place, QLabel* label)
{
    const QImage own = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = place.convertToFormat(QImage::Format_RGB32).scaled(own.size());
    if (place.isNull() || own.isNull())
        return ::testing::AssertionFailure() << "no picture";
    int letters = 0;
    int black = 0;
    int different = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            letters += qGray(own.pixel(x, y)) < 100;
            black += qGray(shown.pixel(x, y)) < 16;
            different += std::abs(qGray(own.pixel(x, y)) - qGray(shown.pixel(x, y))) > 40;
        }
    const int all = own.width() * own.height();
    if (letters < 50)
        return ::testing::AssertionFailure() << "the label paints no letters";
    if (black * 2 > all)
        return ::testing::AssertionFailure() << black << " of " << all << " pixels are black";
    if (different * 50 > all)
        return ::testing::AssertionFailure() << different << " of " << all << " pixels differ from the label's own";
    return ::testing::AssertionSuccess();
}

// The label's place in the window system's picture of its window.
QImage placeInWindow(QLabel* label)
{
    QWidget* window = label->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const qreal scale = qreal(shot.width()) / window->width();
    return shot.copy(QRect(label->mapTo(window, QPoint(0, 0)) * scale, label->size() * scale));
}

class AnotherStationHoldsTheFile : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        other = std::make_unique<AnotherStationsLock>(db.hostPath());
    }
    void TearDown() override
    {
        other.reset();
        ScreensTest::TearDown();
    }
    void hold(AnotherStationsLock::Kind kind) { ASSERT_TRUE(other->hold(kind)) << other->lastAnswer().toStdString(); }
    void release() { ASSERT_TRUE(other->release()) << other->lastAnswer().toStdString(); }

public:
    static QLabel* waitLabel(QDialog* d) { return child<QLabel>(d, "WaitLabel"); }
    static QComboBox* users(QDialog* d) { return child<QComboBox>(d, "DBLookupComboBox1"); }

protected:
    // The login says that it waits for another station, in its own painted
    // window, and "Çıkış" can be pressed.
    static void expectWaitShown(QDialog* d)
    {
        QLabel* label = waitLabel(d);
        ASSERT_TRUE(label->isVisibleTo(d)) << "the wait is said";
        EXPECT_EQ(label->text(), TSifre::waitText());
        EXPECT_TRUE(Reach::usable(child<QPushButton>(d, "BitBtn2"))) << "Çıkış";
        // Enter pressed meanwhile, as an impatient user does, ends nothing.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(Main->programEnded());
        EXPECT_EQ(Sifre->FLoginState, -1);
        EXPECT_TRUE(LoopWait::until([&] { return bool(showsTheLabel(placeInWindow(label), label)); }))
            << showsTheLabel(placeInWindow(label), label).message();
    }
    static void expectUsable(QDialog* d)
    {
        for (const char* name : {"DBLookupComboBox1", "Edit1", "BitBtn1", "BitBtn2"})
            EXPECT_TRUE(Reach::usable(child<QWidget>(d, name))) << name;
    }
    static void signIn(QDialog* d)
    {
        ASSERT_TRUE(Reach::choose(users(d), "ADMIN"));
        auto* field = child<QLineEdit>(d, "Edit1");
        field->clear();
        ASSERT_TRUE(Reach::type(field, "1234"));
        ASSERT_TRUE(Reach::press(child<QPushButton>(d, "BitBtn1")));
    }
    static QString busyMessage(const QString& said)
    {
        return said + "\n\n" + DbError::textFor(DbError::Kind::Busy);
    }
    bool added() { return db.columns("C_TURNUVA").contains("Dt2"); }

    std::unique_ptr<AnotherStationsLock> other;
};

class LoginWhileAnotherStationHoldsTheFile : public AnotherStationHoldsTheFile {
protected:
    void SetUp() override
    {
        AnotherStationHoldsTheFile::SetUp();
        // The file as an older station left it: without a column this version adds.
        db.exec("alter table C_TURNUVA drop column Dt2");
    }
};

enum class Moment { AtTheStart, AtDevam };
enum class Ending { TheLockGoes, TheBusyTimeEnds };

struct WaitCase {
    const char* name;
    AnotherStationsLock::Kind lock;
    Moment moment;
    Ending ending;
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoginWaits : public LoginWhileAnotherStationHoldsTheFile, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(LoginWaits, SaysSoInItsPaintedWindowAndSignsInOnceTheFileIsFree)
{
    const WaitCase& c = GetParam();
    if (c.moment == Moment::AtTheStart) {
        hold(c.lock);
        Sifre->FLockWait = kWaitsLonger;
    } else {
        // At the start another station writes: the addition waits (said at
        // once), and the login is usable.
        hold(AnotherStationsLock::Write);
        Sifre->FLockWait = 0;
    }
    bool ran = false;
    modals().expect("TSifre", [&](QDialog* d) {
        if (c.moment == Moment::AtTheStart) {
            // The login waits, its user list and password not there yet.
            expectWaitShown(d);
            EXPECT_FALSE(users(d)->isVisibleTo(d));
            EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        } else {
            ASSERT_EQ(ui().count(), 1);
            EXPECT_TRUE(ui().lastText().startsWith(busyMessage(TSifre::upgradeWaitsMessage())))
                << ui().lastText().toStdString();
            expectUsable(d);
            ui().clear();
            hold(c.lock);
            Sifre->FLockWait = kWaitsLonger;
            signIn(d);
            // "Devam" waits for the addition: said, the login's fields shut
            // off meanwhile, "Çıkış" usable.
            expectWaitShown(d);
            EXPECT_TRUE(Reach::unreachable(users(d)));
            EXPECT_TRUE(Reach::unreachable(child<QPushButton>(d, "BitBtn1")));
            EXPECT_EQ(Sifre->FLoginState, -1);
            EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        }
        if (c.lock == AnotherStationsLock::Write) {
            EXPECT_FALSE(added()) << "read beside the other station's write lock";
        }

        if (c.ending == Ending::TheLockGoes) {
            release();
            if (c.moment == Moment::AtDevam) {
                // The addition is made and the user signed in.
                ASSERT_TRUE(LoopWait::until([] { return Sifre->FLoginState == 1; }));
                EXPECT_FALSE(d->isVisible());
                EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
                ran = true;
                return;
            }
            ASSERT_TRUE(LoopWait::until([&] { return !waitLabel(d)->isVisibleTo(d); }));
            EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
            EXPECT_TRUE(added()) << "the addition was made as the lock went";
        } else {
            // The busy time is over: the login says what it could not do.
            Sifre->FLockWait = 0;
            ASSERT_TRUE(LoopWait::until([] { return ui().count() > 0; }));
            const bool unreadable = c.moment == Moment::AtTheStart && c.lock == AnotherStationsLock::KeepsReadersOut;
            const QString said = unreadable ? TSifre::readWaitsMessage() : TSifre::upgradeWaitsMessage();
            ASSERT_EQ(ui().count(), 1);
            EXPECT_TRUE(ui().lastText().startsWith(busyMessage(said))) << ui().lastText().toStdString();
            expectUsable(d);
            EXPECT_EQ(Sifre->FLoginState, -1);
            if (unreadable) {
                // The file cannot be read yet: the list is empty, the wait
                // still said, and the list comes when the file is free.
                EXPECT_EQ(users(d)->count(), 0);
                EXPECT_EQ(waitLabel(d)->text(), TSifre::waitText());
                EXPECT_TRUE(waitLabel(d)->isVisibleTo(d));
                release();
                ASSERT_TRUE(LoopWait::until([&] { return users(d)->findText("ADMIN") >= 0; }));
                EXPECT_FALSE(waitLabel(d)->isVisibleTo(d));
            } else {
                EXPECT_GE(users(d)->findText("ADMIN"), 0) << "the user list is there";
                EXPECT_FALSE(waitLabel(d)->isVisibleTo(d));
                release();
            }
            EXPECT_FALSE(added());
            ui().clear();
        }

        // The file is free: the user signs in (the addition made first where
        // it still waits).
        expectUsable(d);
        signIn(d);
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(Sifre->FLoginState, 1);
        EXPECT_FALSE(d->isVisible());
        ran = true;
    });
    Main->FormShow();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Sifre->FLoginState, 1);
    EXPECT_EQ(Sifre->FUserName, "ADMIN");
    EXPECT_TRUE(Main->configured());
    EXPECT_TRUE(added());
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LoginWaits,
    ::testing::Values(
        WaitCase{"WriteLockAtTheStartGoes", AnotherStationsLock::Write, Moment::AtTheStart, Ending::TheLockGoes},
        WaitCase{"WriteLockAtTheStartOutlastsTheBusyTime", AnotherStationsLock::Write, Moment::AtTheStart,
                 Ending::TheBusyTimeEnds},
        WaitCase{"ReadersLockAtTheStartGoes", AnotherStationsLock::KeepsReadersOut, Moment::AtTheStart,
                 Ending::TheLockGoes},
        WaitCase{"ReadersLockAtTheStartOutlastsTheBusyTime", AnotherStationsLock::KeepsReadersOut,
                 Moment::AtTheStart, Ending::TheBusyTimeEnds},
        WaitCase{"WriteLockAtDevamGoes", AnotherStationsLock::Write, Moment::AtDevam, Ending::TheLockGoes},
        WaitCase{"WriteLockAtDevamOutlastsTheBusyTime", AnotherStationsLock::Write, Moment::AtDevam,
                 Ending::TheBusyTimeEnds},
        WaitCase{"ReadersLockAtDevamGoes", AnotherStationsLock::KeepsReadersOut, Moment::AtDevam,
                 Ending::TheLockGoes},
        WaitCase{"ReadersLockAtDevamOutlastsTheBusyTime", AnotherStationsLock::KeepsReadersOut, Moment::AtDevam,
                 Ending::TheBusyTimeEnds}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(LoginWhileAnotherStationHoldsTheFile, CikisEndsTheProgramWhileTheLoginWaits)
{
    hold(AnotherStationsLock::KeepsReadersOut);
    Sifre->FLockWait = kWaitsLonger;
    modals().expect("TSifre", [&](QDialog* d) {
        ASSERT_TRUE(waitLabel(d)->isVisibleTo(d));
        ASSERT_TRUE(Reach::press(child<QPushButton>(d, "BitBtn2")));
        EXPECT_FALSE(d->isVisible()) << "the login closes itself";
    });
    Main->FormShow();
    EXPECT_TRUE(Main->programEnded());
    EXPECT_FALSE(Main->configured());
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    // The login tries no more: the file, free again, stays as it was.
    release();
    EXPECT_FALSE(added());
}

// The main window's first reads (the sport name its configuration takes
// from C_YAZILAR) are made at "Devam", before the login closes: on a file
// that lacks nothing, a lock that keeps readers out, taken after the user
// list was read, holds them up there.
class FirstReadsAtDevam : public AnotherStationHoldsTheFile {
protected:
    void SetUp() override
    {
        AnotherStationHoldsTheFile::SetUp();
        db.update("C_YAZILAR", {{"Ihbar", "KICK BOKS"}}, QString());
    }
    // "Devam" with the readers kept out: the login waits, says so in its
    // painted window, its fields shut off, "Çıkış" usable.
    void devamWhileReadersAreKeptOut(QDialog* d)
    {
        ASSERT_GE(users(d)->findText("ADMIN"), 0) << "the user list is there";
        ASSERT_FALSE(waitLabel(d)->isVisibleTo(d));
        hold(AnotherStationsLock::KeepsReadersOut);
        Sifre->FLockWait = kWaitsLonger;
        signIn(d);
        expectWaitShown(d);
        EXPECT_TRUE(Reach::unreachable(users(d)));
        EXPECT_TRUE(Reach::unreachable(child<QPushButton>(d, "BitBtn1")));
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(Main->configured());
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    }
};

class FirstReadsWait : public FirstReadsAtDevam, public ::testing::WithParamInterface<Ending> {};

TEST_P(FirstReadsWait, InTheLoginsPaintedWindowAndSignInOnceTheFileCanBeRead)
{
    bool ran = false;
    modals().expect("TSifre", [&](QDialog* d) {
        devamWhileReadersAreKeptOut(d);
        if (GetParam() == Ending::TheLockGoes) {
            release();
            ASSERT_TRUE(LoopWait::until([] { return Sifre->FLoginState == 1; }));
            EXPECT_FALSE(d->isVisible());
            ran = true;
            return;
        }
        // The busy time is over: the login says why it cannot sign in yet,
        // and is usable again; nobody is signed in.
        Sifre->FLockWait = 0;
        ASSERT_TRUE(LoopWait::until([] { return ui().count() > 0; }));
        ASSERT_EQ(ui().count(), 1);
        EXPECT_EQ(ui().requests.first().kind, UiRequest::Info);
        EXPECT_TRUE(ui().lastText().startsWith(busyMessage(TSifre::firstReadsWaitMessage())))
            << ui().lastText().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(waitLabel(d)->isVisibleTo(d));
        expectUsable(d);
        EXPECT_EQ(Sifre->FLoginState, -1);
        EXPECT_FALSE(Main->configured());

        // "Devam" again while the other station still keeps readers out:
        // said again, the login stays.
        ui().clear();
        signIn(d);
        ASSERT_TRUE(LoopWait::until([] { return ui().count() > 0; }));
        EXPECT_TRUE(ui().lastText().startsWith(busyMessage(TSifre::firstReadsWaitMessage())))
            << ui().lastText().toStdString();
        expectUsable(d);
        EXPECT_EQ(Sifre->FLoginState, -1);

        // The other station is done: "Devam" signs in.
        release();
        ui().clear();
        signIn(d);
        EXPECT_EQ(Sifre->FLoginState, 1);
        EXPECT_FALSE(d->isVisible());
        ran = true;
    });
    Main->FormShow();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    EXPECT_EQ(Sifre->FUserName, "ADMIN");
    EXPECT_TRUE(Main->configured());
    EXPECT_EQ(Main->SportName, "KICK BOKS") << "read once the file could be read";
    EXPECT_EQ(Main->Label_User->text(), "Kullanıcı : ADMIN");
}

INSTANTIATE_TEST_SUITE_P(Endings, FirstReadsWait, ::testing::Values(Ending::TheLockGoes, Ending::TheBusyTimeEnds),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param == Ending::TheLockGoes ? "TheLockGoes"
                                                                                  : "TheBusyTimeEnds");
                         });

TEST_F(FirstReadsAtDevam, CikisEndsTheProgramWhileTheyWait)
{
    modals().expect("TSifre", [&](QDialog* d) {
        devamWhileReadersAreKeptOut(d);
        ASSERT_TRUE(Reach::press(child<QPushButton>(d, "BitBtn2")));
        EXPECT_FALSE(d->isVisible()) << "the login closes itself";
    });
    Main->FormShow();
    EXPECT_TRUE(Main->programEnded());
    EXPECT_FALSE(Main->configured());
    EXPECT_EQ(Sifre->FLoginState, 0);
    EXPECT_EQ(Main->SportName, "");
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
}

const char* const kOnXChild = "BRIVEX_LOGIN_WAIT_ON_X";

// What the X server shows of a widget's place on the screen (the picture of
// the root window, as "import -window root" takes it).
QImage onTheScreen(QWidget* w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of the picture's pixels that are black (0 to 1).
double blackShare(const QImage& picture)
{
    if (picture.isNull() || picture.width() * picture.height() == 0)
        return 1;
    qint64 black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black += qGray(picture.pixel(x, y)) < 16;
    return double(black) / (double(picture.width()) * picture.height());
}

// The login's window and the main window behind it are painted (not
// black) on the X server's screen, the login saying that it waits.
::testing::AssertionResult paintedWhileWaiting(QDialog* login, QLabel* label)
{
    if (!label->isVisible())
        return ::testing::AssertionFailure() << "the wait is not said";
    if (const double black = blackShare(onTheScreen(Main)); black > 0.25)
        return ::testing::AssertionFailure() << "the main window is black at " << black;
    if (const double black = blackShare(onTheScreen(login)); black > 0.25)
        return ::testing::AssertionFailure() << "the login is black at " << black;
    return showsTheLabel(onTheScreen(label), label);
}

// The whole screen for a person to look at, when the variable names a file.
void keepScreen(const char* variable)
{
    const QString file = qEnvironmentVariable(variable);
    if (!file.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

// ADMIN with "1234" and "Devam", clicked through the window system while
// another station holds the file: the login and the main window behind it
// are painted, the login saying what it waits for, and nobody is signed in
// yet.
void devamWhileItWaits(QDialog* d, const char* screenshotVariable)
{
    using F = AnotherStationHoldsTheFile;
    ASSERT_TRUE(Reach::choose(F::users(d), "ADMIN"));
    ASSERT_TRUE(Reach::type(child<QLineEdit>(d, "Edit1"), "1234"));
    OnX::click(child<QPushButton>(d, "BitBtn1"));
    EXPECT_TRUE(OnX::waitFor([&] { return bool(paintedWhileWaiting(d, F::waitLabel(d))); }))
        << paintedWhileWaiting(d, F::waitLabel(d)).message();
    EXPECT_EQ(F::waitLabel(d)->text(), TSifre::waitText());
    keepScreen(screenshotVariable);
    EXPECT_EQ(Sifre->FLoginState, -1);
}

TEST_F(LoginWhileAnotherStationHoldsTheFile, OnXTheWindowsArePaintedAndSayWhatTheLoginWaitsFor)
{
    if (!OnX::isChildRun(kOnXChild))
        GTEST_SKIP() << "runs on the display LoginWaitOnARealDisplay starts";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    // At the start another station keeps readers out.
    hold(AnotherStationsLock::KeepsReadersOut);
    Sifre->FLockWait = kWaitsLonger;
    bool ran = false;
    modals().expect("TSifre", [&](QDialog* d) {
        EXPECT_TRUE(OnX::waitFor([&] { return bool(paintedWhileWaiting(d, waitLabel(d))); }))
            << paintedWhileWaiting(d, waitLabel(d)).message();
        EXPECT_EQ(waitLabel(d)->text(), TSifre::waitText());
        keepScreen("BRIVEX_LOGIN_WAIT_SCREENSHOT");

        // The busy time is over: said, and the login usable; the list comes
        // once the other station only writes (readers may read again).
        Sifre->FLockWait = 0;
        ASSERT_TRUE(OnX::waitFor([] { return ui().count() > 0; }));
        EXPECT_TRUE(ui().lastText().startsWith(TSifre::readWaitsMessage())) << ui().lastText().toStdString();
        hold(AnotherStationsLock::Write);
        ASSERT_TRUE(OnX::waitFor([&] { return users(d)->findText("ADMIN") >= 0; }));
        EXPECT_FALSE(waitLabel(d)->isVisible());

        // "Devam" while the other station writes: the addition waits, said
        // in the painted window.
        Sifre->FLockWait = kWaitsLonger;
        devamWhileItWaits(d, "BRIVEX_LOGIN_DEVAM_SCREENSHOT");

        // The other station is done: signed in.
        release();
        EXPECT_TRUE(OnX::waitFor([] { return Sifre->FLoginState == 1; }));
        ran = true;
    });
    // As the program starts: the main window shown, the login from its
    // first showing.
    Main->showMaximized();
    ASSERT_TRUE(OnX::waitFor([] { return Main->configured() || Main->programEnded(); }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Main->configured());
    EXPECT_EQ(ui().count(), 1) << ui().texts().join(" | ").toStdString();
    EXPECT_TRUE(added());
}

const char* const kFirstReadsOnXChild = "BRIVEX_FIRST_READS_WAIT_ON_X";

TEST_F(FirstReadsAtDevam, OnXTheyWaitInThePaintedLoginAndCikisEndsTheProgram)
{
    if (!OnX::isChildRun(kFirstReadsOnXChild))
        GTEST_SKIP() << "runs on the display LoginWaitOnARealDisplay starts";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    bool ran = false;
    modals().expect("TSifre", [&](QDialog* d) {
        ASSERT_TRUE(OnX::waitFor([&] { return users(d)->findText("ADMIN") >= 0; }));
        hold(AnotherStationsLock::KeepsReadersOut);
        Sifre->FLockWait = kWaitsLonger;
        // The main window's first reads wait.
        devamWhileItWaits(d, "BRIVEX_FIRST_READS_WAIT_SCREENSHOT");
        EXPECT_FALSE(Main->configured());

        // "Çıkış", clicked through the window system, ends the program.
        OnX::click(child<QPushButton>(d, "BitBtn2"));
        EXPECT_TRUE(OnX::waitFor([&] { return !d->isVisible(); }));
        ran = true;
    });
    // As the program starts: the main window shown, the login from its
    // first showing.
    Main->showMaximized();
    ASSERT_TRUE(OnX::waitFor([] { return Main->configured() || Main->programEnded(); }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Main->programEnded());
    EXPECT_FALSE(Main->configured());
    EXPECT_EQ(Sifre->FLoginState, 0);
    EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
}

TEST(LoginWaitOnARealDisplay, TheMainWindowsFirstReadsWaitInThePaintedLoginAndCikisEndsTheProgram)
{
    if (OnX::isChildRun(kFirstReadsOnXChild))
        GTEST_SKIP() << "already on the display";
    OnX::DisplayServer server;
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    const OnX::ChildRun run = OnX::runTest(server, kFirstReadsOnXChild,
                                           "FirstReadsAtDevam.OnXTheyWaitInThePaintedLoginAndCikisEndsTheProgram");
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
    server.stop();
}

TEST(LoginWaitOnARealDisplay, TheWindowsArePaintedAndSayWhatTheLoginWaitsFor)
{
    if (OnX::isChildRun(kOnXChild))
        GTEST_SKIP() << "already on the display";
    OnX::DisplayServer server;
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    const OnX::ChildRun run = OnX::runTest(
        server, kOnXChild, "LoginWhileAnotherStationHoldsTheFile.OnXTheWindowsArePaintedAndSayWhatTheLoginWaitsFor");
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
    server.stop();
}

} // namespace LoginWaitTestLocal

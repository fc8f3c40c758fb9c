#pragma once
// The login window: opens the program's one database connection and signs
// the user in. Both live in the session (app/kit/Session.h); the names below
// are references to it, so Sifre->ADOConnection1 is session().db.

#include "app/kit/Form.h"
#include "app/kit/Session.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSifre : public Form {
    Q_OBJECT
public:
    TSifre();

    // Components used by the whole program: the session's connection.
    Database& ADOConnection1 = session().db;
    // The second handle of a few screens reaches the same database file.
    Database& Database1() { return ADOConnection1; }
    // The users, in Key_No order (the users query).
    Records Query1;

    // Login state: the session's user, which the login fills.
    int& FLoginState = session().user.FLoginState;          // -1 pending, 0 refused, 1 signed in
    bool& FIsAdmin = session().user.FIsAdmin;
    bool& FMatchOnlyUser = session().user.FMatchOnlyUser;
    QString& FUserName = session().user.FUserName;
    bool FDatabaseReady = false;
    // How long the login waits for another station's lock on the file (ms)
    // before it says so: at its start (the file opened and read, what it
    // lacks added) and at "Devam" (the additions tried again, then the main
    // window's first reads, TMain::readFirstData). The window is painted and
    // says what it waits for meanwhile (WaitLabel), and "Çıkış" works: the
    // wait is made of short tries with the message loop running between them.
    // Tests shorten it, or make it longer than they hold the lock. Read at
    // every try: a wait under way ends at the next try once it is past.
    int FLockWait = Database::kDefaultBusyTimeout;

    // Controls.
    QLabel* Label1;             // "Kullancı Adı"
    QComboBox* DBLookupComboBox1;
    QLabel* Label2;             // "Şifre"
    QLineEdit* Edit1;           // password
    QPushButton* BitBtn1;       // "Devam"
    QPushButton* BitBtn2;       // "Çıkış"
    QLabel* Label3;             // "Destek"
    QLabel* WaitLabel;          // waitText() while the login waits for the file

    // Presence test of the judges' USB hand devices
    // (JudgeDevices::MouseKontrol, scoring/JudgeDevices.h).
    static bool MouseKontrol();
    // The drive rules on a database path; "" when it may be used, else the
    // message to show.
    static QString checkDatabasePath(const QString& upperPath, bool networkDriveM);
    // The refusal of a station whose database takes no write (read-only file
    // or folder, full disk); the engine's reason follows it.
    static QString cannotWriteMessage();
    // Said when what the file lacks cannot be added now because another
    // station holds the file's write lock; the engine's reason follows it.
    static QString upgradeWaitsMessage();
    // Said when the file cannot even be read now because another station
    // keeps readers out (while it commits a large write); the engine's
    // reason follows it. The user list comes as soon as the file can be read.
    static QString readWaitsMessage();
    // Said at "Devam" when the main window's first reads cannot be made
    // because another station keeps readers out; the engine's reason
    // follows it. The login stays as it was, and "Devam" tries them again.
    static QString firstReadsWaitMessage();
    // Shown in the window while it waits for another station's lock.
    static QString waitText();
    // The longest a single try waits for the lock before the message loop
    // runs again (ms), and the pause between tries.
    static constexpr int kTryWait = 150;
    static constexpr int kTryPause = 30;
    // After the login's wait was said, the user list is looked for again in
    // shorter tries, further apart, until the file can be read.
    static constexpr int kRefillTryWait = 50;
    static constexpr int kRefillPause = 250;

    // The page the "Destek" label opens.
    static QString supportUrl();

public Q_SLOTS:
    void BitBtn1Click();        // "Devam"
    void BitBtn2Click();        // "Çıkış"
    void Label3Click();         // "Destek"
    void DBLookupComboBox1Click();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void hideEvent(QHideEvent* event) override;

private:
    // Hook run right after the connection opens and before the users are read.
    void ALANEKLE();

    // What the login does with the file, step by step; a step that meets
    // another station's lock is tried again (a step done is not).
    enum class Step { Open, CheckWritable, ReadMissing, AddMissing, ReadUsers, FirstReads, Done };
    // Why the login works with the file now.
    enum class Stage {
        Idle,
        Connecting,     // at its start: open, check, add what is missing, read the users
        Refilling,      // its wait was said; the user list is read once the file can be read
        SigningIn,      // "Devam": the additions tried again, then the main window's
                        // first reads, before signing in
    };
    // Starts a stage's tries; the first runs at once.
    void startStage(Stage stage);
    // One try of the stage's remaining steps, waiting at most a short while
    // for another station's lock; the next try comes from the message loop.
    void attempt();
    // Runs the stage's steps from where the last try stopped; throws DbError
    // of kind Busy at the step that meets the lock.
    void runSteps();
    // The stage's wait is over: its message, and the login usable.
    void giveUp(const DbError& busy);
    void stopTries();
    void showWaiting(bool waiting);
    void readUsers();
    void signIn(const Record& row);
    void refuse(const QString& message);
    void showLoginControls(bool visible);
    void enableLoginControls(bool enabled);

    Stage m_stage = Stage::Idle;
    Step m_step = Step::Open;
    QString m_path;                 // the database as the settings name it
    bool m_upgradePending = false;  // the additions are not known to be made
    Record m_signingIn;             // the user whose "Devam" waits for the file
    QElapsedTimer m_waitSince;
    QTimer m_nextTry;
};

inline TSifre* Sifre = nullptr;

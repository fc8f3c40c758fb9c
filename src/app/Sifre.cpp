#include "app/Sifre.h"

#include "app/BrivexSchema.h"
#include "app/Main.h"
#include "app/kit/TurkishEntry.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "scoring/JudgeDevices.h"
#include "scoring/KuraList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

TSifre::TSifre()
{
    setObjectName("Sifre");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(360, 170);

    auto* grid = new QGridLayout(this);
    Label1 = new QLabel("Kullancı Adı", this);
    Label1->setObjectName("Label1");
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(200);
    Label2 = new QLabel("Şifre", this);
    Label2->setObjectName("Label2");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton("Devam", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Çıkış", this);
    BitBtn2->setObjectName("BitBtn2");
    Label3 = new QLabel("<u>Destek</u>", this);
    Label3->setObjectName("Label3");
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    WaitLabel = new QLabel(this);
    WaitLabel->setObjectName("WaitLabel");
    WaitLabel->setWordWrap(true);
    WaitLabel->setAlignment(Qt::AlignCenter);
    // While the login waits the keyboard rests here: Enter pressed again and
    // again meanwhile does nothing (on "Çıkış" it would end the program).
    WaitLabel->setFocusPolicy(Qt::ClickFocus);
    WaitLabel->hide();

    grid->addWidget(WaitLabel, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(DBLookupComboBox1, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit1, 2, 1, 1, 2);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(BitBtn1, 3, 1);
    grid->addWidget(BitBtn2, 3, 2);

    connect(BitBtn1, &QPushButton::clicked, this, &TSifre::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSifre::BitBtn2Click);
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, &TSifre::DBLookupComboBox1Click);
    // Typed letters are upper-cased as they are typed (passwords are digits,
    // so a letter never matches); Enter keeps pressing "Devam".
    TurkishEntry::textField(Edit1, nullptr);

    // The user list, its label, the password field and "Devam" appear only
    // once the database is open.
    showLoginControls(false);

    m_nextTry.setSingleShot(true);
    connect(&m_nextTry, &QTimer::timeout, this, guarded(this, &TSifre::attempt));
}

void TSifre::showLoginControls(bool visible)
{
    Label1->setVisible(visible);
    DBLookupComboBox1->setVisible(visible);
    Label2->setVisible(visible);
    Edit1->setVisible(visible);
    BitBtn1->setVisible(visible);
}

void TSifre::enableLoginControls(bool enabled)
{
    DBLookupComboBox1->setEnabled(enabled);
    Edit1->setEnabled(enabled);
    BitBtn1->setEnabled(enabled);
}

QString TSifre::supportUrl()
{
    return "http://www.brivex.org/destek.asp";
}

QString TSifre::cannotWriteMessage()
{
    return "BU İSTASYON VERİTABANINA YAZAMIYOR ...!";
}

QString TSifre::checkDatabasePath(const QString& upperPath, bool networkDriveM)
{
    if (upperPath.size() < 2)
        return "VERİTABANI BAĞLANTISI KURULAMADI\nLÜTFEN GEREKLİ AYARLAMALARI YAPIP PROGRAMI ÇALIŞTIRINIZ ...!";
    if (upperPath[0] != QChar('C') && !networkDriveM)
        return "M AĞ SÜRÜCÜSÜ BAĞLANTISI BULUNAMADI\nLÜTFEN M AĞ SÜRÜCÜSÜNÜ OLUŞTURUP PROGRAMI ÇALIŞTIRINIZ ...!";
    if (!QFileInfo(DriveMap::toHost(upperPath)).isFile())
        return "VERİTABANI DOSYASI BULUNAMADI ...!";
    return QString();
}

void TSifre::FormActivate()
{
    stopTries();
    // The match screen's English wording is switched off.
    if (KuraList)
        KuraList->FEnglish = 0;
    setWindowTitle("Brivex System " + (Main ? Main->versionText() : QString()));
    FDatabaseReady = true;

    QList<QChar> networkDrives;
    for (char l = 'A'; l <= 'Z'; ++l)
        if (DriveMap::driveType(QChar(l)) == DriveMap::DriveType::Remote)
            networkDrives << QChar(l);
    const bool driveM = networkDrives.contains(QChar('M'));

    FLoginState = -1;
    FIsAdmin = false;
    FMatchOnlyUser = false;

    m_path = RegistryValues::dbq().toUpper();
    const QString refusal = checkDatabasePath(m_path, driveM);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }

    Query1.clear();
    DBLookupComboBox1->clear();
    Edit1->clear();
    showLoginControls(false);
    enableLoginControls(true);
    m_upgradePending = false;
    m_step = Step::Open;
    startStage(Stage::Connecting);
}

void TSifre::startStage(Stage stage)
{
    m_stage = stage;
    m_waitSince.start();
    attempt();
}

void TSifre::attempt()
{
    if (m_stage == Stage::Idle)
        return;
    const bool refilling = m_stage == Stage::Refilling;
    const qint64 left = std::max<qint64>(0, FLockWait - m_waitSince.elapsed());
    const int wait = refilling ? kRefillTryWait : int(std::min<qint64>(kTryWait, left));
    try {
        const BusyWait briefly(ADOConnection1, wait);
        runSteps();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::Busy) {
            stopTries();
            // "Devam" can be pressed again once the failure was shown.
            if (m_stage == Stage::SigningIn)
                enableLoginControls(true);
            m_stage = Stage::Idle;
            showWaiting(false);
            throw;
        }
        // Another station holds the file: the window says so and is
        // painted, and the message loop runs, until the next try.
        if (refilling || m_waitSince.elapsed() < FLockWait) {
            showWaiting(true);
            m_nextTry.start(refilling ? kRefillPause : kTryPause);
            return;
        }
        giveUp(e);
    }
}

void TSifre::runSteps()
{
    Database& db = ADOConnection1;
    while (m_step != Step::Done) {
        switch (m_step) {
        case Step::Open:
            // A database that cannot be opened ends the login's start with its
            // message (an empty, damaged or foreign file: "not a database");
            // only "Çıkış" stays useful. Nothing is written into such a file:
            // no schema goes into a file the station did not make.
            try {
                db.open(m_path);
                if (!db.hasTable("C_SIFRE"))
                    throw DbError(DbError::textFor(DbError::Kind::NotADatabase), DbError::Kind::NotADatabase,
                                  QString("C_SIFRE yok: %1").arg(m_path));
            } catch (const DbError&) {
                db.close();
                throw;
            }
            m_step = Step::CheckWritable;
            break;
        case Step::CheckWritable:
            // A station that cannot write says so now, not at the first point
            // of a bout. Another station's lock is no reason to refuse, nor
            // to wait longer than this one try.
            m_step = Step::ReadMissing;
            try {
                db.checkWritable();
            } catch (const DbError& e) {
                if (e.kind() != DbError::Kind::Busy) {
                    db.close();
                    stopTries();
                    m_stage = Stage::Idle;
                    showWaiting(false);
                    refuse(cannotWriteMessage() + "\n\n" + e.message());
                    return;
                }
            }
            break;
        case Step::ReadMissing:
            // What an older file lacks is read first, without the write
            // lock; the lock is asked for only when something is missing.
            m_upgradePending = !brivexSchema().missing(db).isEmpty();
            m_step = m_upgradePending && m_stage == Stage::Connecting ? Step::AddMissing : Step::ReadUsers;
            break;
        case Step::AddMissing:
            ALANEKLE();
            m_upgradePending = false;
            m_step = m_stage == Stage::SigningIn ? Step::FirstReads : Step::ReadUsers;
            break;
        case Step::ReadUsers:
            readUsers();
            m_step = Step::Done;
            break;
        case Step::FirstReads:
            // What the main window reads as it starts is read here, before
            // the login closes: it waits for another station's lock as the
            // login's own reads do, in this painted window.
            if (Main)
                Main->readFirstData(ADOConnection1);
            m_step = Step::Done;
            break;
        case Step::Done:
            break;
        }
    }
    stopTries();
    showWaiting(false);
    const Stage finished = m_stage;
    m_stage = Stage::Idle;
    if (finished == Stage::SigningIn) {
        enableLoginControls(true);
        signIn(m_signingIn);
        return;
    }
    showLoginControls(true);
    // The user list takes the keyboard, unless the user is typing already.
    if (finished == Stage::Connecting || (focusWidget() != Edit1 && focusWidget() != DBLookupComboBox1))
        DBLookupComboBox1->setFocus();
}

void TSifre::giveUp(const DbError& busy)
{
    stopTries();
    const Stage stage = m_stage;
    m_stage = Stage::Idle;
    showWaiting(false);
    if (stage == Stage::SigningIn) {
        // "Devam" tries again what is left; the login stays as it was.
        enableLoginControls(true);
        Edit1->setFocus();
        const QString said = m_step == Step::AddMissing ? upgradeWaitsMessage() : firstReadsWaitMessage();
        Messages::info(said + "\n\n" + busy.message());
        return;
    }
    // At the start: the login says what it could not do and becomes usable;
    // what is still to read (the user list) is read as soon as the file lets
    // it, and "Devam" tries the additions again before it signs in.
    if (m_step == Step::AddMissing) {
        m_upgradePending = true;
        m_step = Step::ReadUsers;
        Messages::info(upgradeWaitsMessage() + "\n\n" + busy.message());
    } else {
        if (m_step <= Step::ReadMissing)
            m_upgradePending = true;
        Messages::info(readWaitsMessage() + "\n\n" + busy.message());
    }
    if (FLoginState != -1)
        return;
    showLoginControls(true);
    startStage(Stage::Refilling);
}

void TSifre::stopTries()
{
    m_nextTry.stop();
}

void TSifre::showWaiting(bool waiting)
{
    if (waiting)
        WaitLabel->setText(waitText());
    WaitLabel->setVisible(waiting);
    // Where the user has nothing to type, the keyboard waits on the message.
    if (waiting && m_stage != Stage::Refilling)
        WaitLabel->setFocus();
    // While "Devam" waits, the user list, the password and "Devam" are shut
    // off (after the keyboard left them: it would go on to "Çıkış").
    if (waiting && m_stage == Stage::SigningIn)
        enableLoginControls(false);
}

void TSifre::readUsers()
{
    Query1 = ADOConnection1.select("Select * from C_SIFRE order by Key_No");
    DBLookupComboBox1->clear();
    for (const Record& r : Query1)
        DBLookupComboBox1->addItem(r.str("Ad"), r.value("Key_No"));
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TSifre::ALANEKLE()
{
    // A station file made by an earlier version gets the tables and columns
    // it lacks; nothing is dropped or changed.
    brivexSchema().upgrade(ADOConnection1);
}

QString TSifre::upgradeWaitsMessage()
{
    return "VERİTABANINA EKLENMESİ GEREKENLER ŞU ANDA EKLENEMİYOR: DOSYA BAŞKA BİR İSTASYONUN KULLANIMINDA.\n"
           "LÜTFEN BİRAZ SONRA TEKRAR GİRİŞ YAPINIZ ...!";
}

QString TSifre::readWaitsMessage()
{
    return "KULLANICI LİSTESİ ŞU ANDA OKUNAMIYOR: DOSYA BAŞKA BİR İSTASYONUN KULLANIMINDA.\n"
           "DOSYA SERBEST KALINCA LİSTE KENDİLİĞİNDEN GELECEKTİR ...!";
}

QString TSifre::firstReadsWaitMessage()
{
    return "GİRİŞ ŞU ANDA TAMAMLANAMIYOR: PROGRAMIN AYARLARI OKUNAMIYOR, DOSYA BAŞKA BİR İSTASYONUN KULLANIMINDA.\n"
           "LÜTFEN BİRAZ SONRA 'Devam' DÜĞMESİNE TEKRAR BASINIZ ...!";
}

QString TSifre::waitText()
{
    return "VERİTABANI BAŞKA BİR İSTASYONUN KULLANIMINDA.\n"
           "O İSTASYONUN İŞİNİ BİTİRMESİ BEKLENİYOR.\n"
           "LÜTFEN BEKLEYİNİZ ...";
}

void TSifre::refuse(const QString& message)
{
    FLoginState = 0;
    Messages::info(message);
    FDatabaseReady = false;
    close();
    if (Main)
        Main->endProgram();
}

void TSifre::BitBtn1Click()
{
    if (m_stage == Stage::SigningIn)
        return;
    if (DBLookupComboBox1->currentIndex() < 0) {
        Messages::info("Lütfen Kullanıcı Seçiniz ...!");
        return;
    }
    const QString chosen = DBLookupComboBox1->currentText();
    const Record* row = nullptr;
    for (const Record& r : Query1) {
        if (r.str("Ad") == chosen) {
            row = &r;
            break;
        }
    }
    if (!row || Edit1->text() != row->str("Sifre")) {
        Messages::info("Hatalı Şifre Girdiniz ...");
        Edit1->clear();
        return;
    }
    // Before the user is signed in, a file still lacking what this version
    // adds gets it, and the main window's first reads are made: both wait
    // for another station's lock here, the window saying so meanwhile.
    stopTries();
    m_signingIn = *row;
    m_step = m_upgradePending ? Step::AddMissing : Step::FirstReads;
    startStage(Stage::SigningIn);
}

void TSifre::signIn(const Record& row)
{
    FLoginState = 1;
    FIsAdmin = row.toInt("Key_No") == 1;
    FUserName = row.str("Ad");
    const QString rights = row.str("R/F");
    if (rights == "VAR")
        FMatchOnlyUser = true;
    else if (rights == "YOK")
        FMatchOnlyUser = false;
    close();
}

void TSifre::BitBtn2Click()
{
    // The login ends here, whatever state it is in (waiting for the file
    // too): its window closes and the program with it.
    stopTries();
    m_stage = Stage::Idle;
    FLoginState = 0;
    Query1.clear();
    close();
    if (Main)
        Main->endProgram();
}

void TSifre::Label3Click()
{
    Shell::show(supportUrl());
}

void TSifre::DBLookupComboBox1Click()
{
    Edit1->setFocus();
}

bool TSifre::FormCloseQuery()
{
    // While the login is pending the window refuses to close; the program
    // still ends through the main window.
    return FLoginState != -1;
}

void TSifre::FormClose()
{
    if (FDatabaseReady)
        Query1.clear();
}

void TSifre::hideEvent(QHideEvent* event)
{
    // No try of a login that is gone.
    stopTries();
    m_stage = Stage::Idle;
    Form::hideEvent(event);
}

bool TSifre::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        Label3Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool TSifre::MouseKontrol()
{
    return JudgeDevices::MouseKontrol();
}

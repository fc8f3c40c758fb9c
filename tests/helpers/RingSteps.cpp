// A ring computer scoring on its own database, driven one operator's step at
// a time: the test of two writers on one class starts it beside the office,
// which works in the test's own process, so that each has a connection of
// its own and either one's scoreboard stays open while the other works.
//
//   ring_steps DATA_ROOT
//
// DATA_ROOT is the ring station's data root (its "DBQ" names its own
// database on drive C, drive M: is mapped to the main computer's folder).
// The helper says "ready" once its live scoring is up, then reads one
// command a line from its standard input and answers each with one line, a
// JSON object, when the step is over:
//
//   open KEY            the bout opened on the scoreboard (the settings
//                       dialog accepted with three judges)
//   winner SIDE NAME    the end of the bout (when not ended yet) and the
//                       winner entry: SIDE 0 blue, 1 red, 2 "EVEN"; NAME the
//                       decision ("KO", "Points", ...)
//   point JUDGE SIDE    a point on the judge's card (SIDE 0 blue, 1 red)
//   evaluate SIDE       the judges' evaluation (SonucDeg); each judge asked
//                       to break his tie gives his point to SIDE
//   close               the scoreboard closed ("Evet" to its question)
//   reset KEY           the bout popup's "Sıfırla", answered "Evet"
//   link                "Bağlantı"
//   align KEY           the bout popup's "Ana Sistemdeki Sonucu Al",
//                       answered "Evet"
//   away, back          drive M: mapped to a folder that is not there, and
//                       to the main computer's folder again
//   clear               "Önceki Müsabakaların Silinmesi" (its password
//                       given, "Evet" to its question): every bout of the
//                       ring's database deleted
//   delete KEY          the bout popup's "Sil", answered "Evet", as the
//                       match screen runs it: refused first when winners
//                       of earlier bouts could go nowhere without it or
//                       its winner's next bout is decided, a result of the bout
//                       that waits for the main database named, then
//                       DrawUpkeep (the bouts it changes go on the ring's
//                       waiting list through its write)
//   pick KEY SIDE       "Seç" on the name of side SIDE (1, 2) of an
//                       undecided bout: the athlete there remembered as he
//                       stands now
//   exchange KEY SIDE   "Değiştir" on the name of side SIDE of a bout the
//                       list showed at "Seç": the athlete picked exchanged
//                       with the one there (DrawUpkeep::swap with the ring's
//                       waiting list); the pick is dropped
//   unpick              the pick dropped (the operator left the match
//                       screen, which forgets it when it shows again)
//   backup FOLDER       "Bilgilerin Yedeklenmesi", FOLDER (a host path)
//                       chosen: "Fdr.mdb" made there
//   cut N               the program ends at the N-th change of a database
//                       file from now on (N >= 1), as a power cut ends it
//                       (PowerCutProbe.h: no answer, exit code
//                       PowerCutProbe::kExitCode); 0 none
//   enter FIELDS        "Sporcu Kayıt": a bout entered by hand, FIELDS
//                       (separated by ";") typed into its dialog: weight,
//                       gender, category name, then name, region and club
//                       of the blue athlete and of the red one; "Kaydet",
//                       and the bout opened on the scoreboard as the match
//                       screen opens it
//   quit
//
// Every answer holds the texts the operator read ("messages": kind and
// text, the questions of "Uyarı" as kind "form5", a chooser by its title),
// the scoreboard's state ("open", "key", "ended", "entry", "decided"), how
// many changes of database files the step made ("changes") and,
// for "link", the copy's result and what it kept back; for "align", what
// the question named ("changed", "dropped") and the bouts taken from the
// main database ("aligned"); for "pick", the athlete picked ("picked", his
// five values; none when the side may not be picked); for "enter", the key
// of the bout saved ("entered").
#include "helpers/RingHelper.h"

#include "app/StationMaintenance.h"
#include "app/dialogs/Form5.h"
#include "app/kit/Session.h"
#include "competition/KuraKayit.h"
#include "competition/MatchState.h"
#include "platform/db/Database.h"
#include "platform/display/Display.h"
#include "platform/media/MediaPlayer.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Messages.h"
#include "scoring/Advancement.h"
#include "scoring/DrawUpkeep.h"
#include "scoring/LiveScoring.h"
#include "scoring/MainDatabaseCopy.h"
#include "scoring/Skor.h"
#include "scoring/SkorbGiris.h"
#include "support/PowerCutProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

class RingStepsHost : public LiveScoringHost {
public:
    explicit RingStepsHost(Database& db) : m_db(db) {}
    bool boutListOpen() const override { return true; }
    int currentBoutKey() const override { return current; }
    bool locateBout(int key) override
    {
        if (!m_db.first("select Kura_Key from C_KURA where Kura_Key = :k", {{"k", key}}))
            return false;
        current = key;
        return true;
    }
    void reloadBoutList(int key) override { current = key; }
    int current = 0;

private:
    Database& m_db;
};

// What the operator read during the step.
QJsonArray ringStepsSaid;
// The folder the operator chooses in a folder chooser (host path).
QString ringStepsFolder;

// The athlete picked with "Seç": his bout, side and five values, and the
// bouts as the list showed them then (his own among them).
struct RingStepsPick {
    int key = 0;
    QString side;
    QStringList athlete;
    Records view;
};
RingStepsPick ringStepsPicked;

// What the operator types into "Sporcu Kayıt" (enter): weight, gender,
// category name, then each athlete's name, region and club.
QStringList ringStepsEntry;

// Chooses a drop-down entry as the operator does.
void ringStepsChoose(QComboBox* list, const QString& text)
{
    const int i = list->findText(text);
    list->setCurrentIndex(i);
    if (i >= 0)
        emit list->activated(i);
}

// The bout dialog filled as typed, "Kaydet"; "Kapat" when it refused.
void ringStepsFillEntry()
{
    TKura_Kayit* d = Kura_Kayit;
    const QStringList& f = ringStepsEntry;
    d->Edit9->setText(f.value(0));
    ringStepsChoose(d->ComboBox4, f.value(1));
    ringStepsChoose(d->DBLookupComboBox5, f.value(2));
    d->Edit3->setText(f.value(3));
    ringStepsChoose(d->DBLookupComboBox1, f.value(4));
    d->Edit4->setText(f.value(5));
    d->Edit5->setText(f.value(6));
    ringStepsChoose(d->DBLookupComboBox2, f.value(7));
    d->Edit6->setText(f.value(8));
    d->BitBtn1->click();
    if (d->FSaved != 1)
        d->BitBtn2->click();
}

void ringStepsNote(const QString& kind, const QString& text)
{
    ringStepsSaid.append(QJsonObject{{"kind", kind}, {"text", text}});
}

QJsonArray ringStepsKeys(const QList<int>& keys)
{
    QJsonArray a;
    for (int k : keys)
        a.append(k);
    return a;
}

QJsonArray ringStepsTexts(const QStringList& texts)
{
    QJsonArray a;
    for (const QString& t : texts)
        a.append(t);
    return a;
}

QString ringStepsResult(MainDatabaseCopy::Result r)
{
    switch (r) {
    case MainDatabaseCopy::Result::NotLinked:
        return "NotLinked";
    case MainDatabaseCopy::Result::Copied:
        return "Copied";
    case MainDatabaseCopy::Result::Pending:
        return "Pending";
    case MainDatabaseCopy::Result::Busy:
        return "Busy";
    case MainDatabaseCopy::Result::KeptBack:
        return "KeptBack";
    }
    return QString();
}

// "Bağlantı" as the match screen runs it.
void ringStepsLink(Database& db, const LiveScoring& live, QJsonObject& answer)
{
    MainDatabaseCopy copy(db, live.FProgramFolder, live.FMainDatabasePath);
    const bool away = !copy.reachable();
    const MainDatabaseCopy::Result result = copy.sendOnRequest();
    answer["result"] = away ? QStringLiteral("Unreachable") : ringStepsResult(result);
    answer["keptBack"] = ringStepsTexts(copy.keptBackTexts());
}

// "Ana Sistemdeki Sonucu Al" as the match screen runs it. What its question
// names is read first, as the command reads it (nothing changes either
// database meanwhile: the office waits for the answer).
void ringStepsAlign(Database& db, const LiveScoring& live, int key, QJsonObject& answer)
{
    if (live.boutOpen()) {
        Messages::error(MainDatabaseCopy::scoreboardOpenText());
        return;
    }
    const auto bout = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    if (!bout)
        return;
    const QString name = bout->str("Brans") + "/ " + MatchState::turMac(bout->str("Tur"), bout->str("Sira"));
    MainDatabaseCopy copy(db, live.FProgramFolder, live.FMainDatabasePath);
    try {
        if (copy.reachable()) {
            const MainDatabaseCopy::Alignment asked = copy.alignment(key);
            answer["changed"] = ringStepsTexts(asked.changed);
            answer["dropped"] = ringStepsTexts(asked.dropped);
        }
    } catch (const DbError&) {
    }
    const MainDatabaseCopy::Alignment alignment = copy.takeMainResult(key, name);
    if (alignment.bouts.isEmpty())
        return;
    answer["aligned"] = ringStepsKeys(alignment.bouts);
}

// The match screen's upkeep of the ring's bouts: what an exchange or a
// deletion changed goes on the waiting list, together, through the write.
DrawUpkeep ringStepsUpkeep(Database& db)
{
    return DrawUpkeep(db);
}

// The bout popup's "Sil" as the match screen runs it for the administrator
// (the test never deletes the bout open on this scoreboard, which the
// screen refuses).
void ringStepsDelete(Database& db, int key)
{
    const std::optional<Record> bout = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    if (!bout)
        return;
    if (const QString refusal = DrawUpkeep::deleteRefusal(*bout, 0); !refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    if (const QString refusal = DrawUpkeep::strandRefusal(db, key); !refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    if (const QString refusal = Advancement::deleteRefusal(db, key); !refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    if (const QStringList waiting = MainDatabaseCopy::waitingAmong(db, {key}); !waiting.isEmpty())
        Messages::warning(MainDatabaseCopy::waitsOnDeleteText(waiting));
    if (!Form5->confirm(bout->str("Ad1") + " / " + bout->str("Ad2") + "\nMüsabakası Silinecektir. Eminmisiniz ...?", true,
                        TForm5::DefaultNo))
        return;
    if (const QString refusal = ringStepsUpkeep(db).deleteBout(key); !refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    Messages::info("Müsabaka Silindi ...!");
}

// "Seç" on a name: only a side the exchange may take.
void ringStepsPick(Database& db, int key, const QString& side, QJsonObject& answer)
{
    const std::optional<Record> bout = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    if (!bout || !DrawUpkeep::swappable(*bout, side))
        return;
    ringStepsPicked = {key, side, DrawUpkeep::athleteOf(*bout, side),
                       db.select("select * from C_KURA order by Kura_Key")};
    answer["picked"] = ringStepsTexts(ringStepsPicked.athlete);
}

// "Değiştir" on a name: both bouts read again inside the exchange.
void ringStepsExchange(Database& db, int key, const QString& side)
{
    if (ringStepsPicked.key == 0)
        return;
    const RingStepsPick picked = ringStepsPicked;
    ringStepsPicked = {};
    // The two bouts as the list showed them at "Seç".
    Record pickedBout, listed;
    for (const Record& r : picked.view) {
        if (r.toInt("Kura_Key") == picked.key)
            pickedBout = r;
        if (r.toInt("Kura_Key") == key)
            listed = r;
    }
    if (listed.isEmpty())
        return;
    if (const QString refusal = ringStepsUpkeep(db).swap({pickedBout, picked.side}, {listed, side});
        !refusal.isEmpty())
        Messages::error(refusal);
}

// "Sporcu Kayıt" as the match screen runs it: the bout saved is noted as the
// ring's own (the main database takes it as a bout of its own) and opened
// on the scoreboard (the settings dialog accepted with three judges).
void ringStepsEnter(Database& db, LiveScoring& live, RingStepsHost& host, const QStringList& fields,
                    QJsonObject& answer)
{
    if (Kura_Kayit->refuseWhileOpen())
        return;
    ringStepsEntry = fields;
    Kura_Kayit->FBoutKey = 0;
    Kura_Kayit->FOwnDatabase = 0;
    Kura_Kayit->showModal();
    ringStepsEntry.clear();
    if (Kura_Kayit->FSaved != 1)
        return;
    const int key = Kura_Kayit->FSavedBoutKey;
    MainDatabaseCopy(db, live.FProgramFolder, live.FMainDatabasePath).noteEnteredHere(key);
    answer["entered"] = key;
    host.current = key;
    live.MsabakayEkranaYkle1Click();
}

// "Önceki Müsabakaların Silinmesi" as the station maintenance runs it, once
// its password is given.
void ringStepsClear(Database& db)
{
    StationMaintenance::clearBoutsOf(db);
}

void ringStepsSay(const QJsonObject& answer)
{
    const QByteArray line = QJsonDocument(answer).toJson(QJsonDocument::Compact) + "\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program starts: a ring's changes go on its waiting list.
    MainDatabaseCopy::recordEveryWrite();
    if (argc != 2) {
        std::fprintf(stderr, "usage: ring_steps DATA_ROOT\n");
        return 2;
    }
    if (!PowerCutProbe::install()) {
        std::fprintf(stderr, "ring_steps: the database engine's file layer cannot be reached\n");
        return 2;
    }
    DriveMap::setDataRoot(QString::fromLocal8Bit(argv[1]));
    Registry::reload();
    // (Started again while drive M: is away, it finds the folder that is
    // not there.)
    QString mainFolder = DriveMap::driveFolder('M');
    if (mainFolder.endsWith("-yok"))
        mainFolder.chop(4);
    const QString missingFolder = mainFolder + "-yok";
    // The session's connection, as the main window's commands use it.
    Database& db = session().db;
    db.open(RegistryValues::dbq());

    DisplayMode::setBackend(std::make_shared<HelperDisplay>());
    MediaPlayer::setHook([](const MediaPlayer::Request&) {});
    Messages::setHook([](const UiRequest& r) {
        ringStepsNote(uiKindName(r.kind), r.text);
        if (r.kind == UiRequest::Folder)
            return UiAnswer{!ringStepsFolder.isEmpty(), ringStepsFolder};
        return UiAnswer{true, {}};
    });
    ModalRunner::setHook([](QDialog* d) {
        if (d == Form5) {
            ringStepsNote("form5", Form5->Label1->text());
            Form5->BitBtn1->click();
        } else if (d == Kura_Kayit && !ringStepsEntry.isEmpty()) {
            ringStepsFillEntry();
        } else if (d == Skorb_giris) {
            Skorb_giris->Edit8->setText("ORTA HAKEM");
            Skorb_giris->Edit1->setText("ALİ");
            Skorb_giris->Edit2->setText("VELİ");
            Skorb_giris->Edit3->setText("CEM");
            Skorb_giris->BitBtn4->click();
        } else {
            ringStepsNote("dialog", d->metaObject()->className());
        }
        if (d->isVisible())
            d->close();
        return true;
    });
    makeScoringScreens();
    Kura_Kayit = new TKura_Kayit;
    // The day of the test's competition, whatever the machine's clock says.
    Kura_Kayit->today = [] { return QDate(2026, 5, 9); };
    RingStepsHost host(db);
    HelperScoring scoring(db, host);
    LiveScoring& live = scoring.live();
    ringStepsSay(QJsonObject{{"ready", true}});

    std::string input;
    while (std::getline(std::cin, input)) {
        const QStringList words = QString::fromStdString(input).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString command = words[0];
        const int arg1 = words.size() > 1 ? words[1].toInt() : 0;
        if (command == "quit")
            break;
        ringStepsSaid = QJsonArray();
        QJsonObject answer;
        PowerCutProbe::restart();
        try {
            if (command == "cut") {
                PowerCutProbe::cutAt(arg1);
            } else if (command == "open") {
                host.current = arg1;
                live.MsabakayEkranaYkle1Click();
            } else if (command == "winner" && words.size() == 3) {
                if (Skor->BitBtn1->isHidden() && live.FBoutEnded == 0)
                    live.SpeedButton13Click();
                if (!Skor->BitBtn1->isHidden()) {
                    Skor->ComboBox1->setCurrentIndex(arg1);
                    Skor->ComboBox2->setCurrentIndex(Skor->ComboBox2->findText(words[2]));
                    live.X_Tus_Ok();
                }
            } else if (command == "point" && words.size() == 3) {
                live.select(arg1);
                words[2] == "0" ? live.SpeedButton9Click() : live.SpeedButton11Click();
            } else if (command == "evaluate") {
                // Each judge asked breaks his tie in turn, until the cards
                // decide.
                live.SonucDeg();
                for (int asked = 0; asked < 3 && live.FAwaitingJudgeDecision == 1; ++asked) {
                    for (int j = 0; j < 3; ++j) {
                        if (live.FJudgeLocks[size_t(j)] == 0) {
                            live.select(j + 1);
                            arg1 == 0 ? live.SpeedButton9Click() : live.SpeedButton11Click();
                            break;
                        }
                    }
                }
            } else if (command == "close") {
                Skor->close();
            } else if (command == "reset") {
                host.current = arg1;
                live.SkorboardSfrla1Click();
            } else if (command == "link") {
                ringStepsLink(db, live, answer);
            } else if (command == "align") {
                ringStepsAlign(db, live, arg1, answer);
            } else if (command == "away") {
                DriveMap::mapDrive('M', missingFolder, true);
            } else if (command == "back") {
                DriveMap::mapDrive('M', mainFolder, true);
            } else if (command == "clear") {
                ringStepsClear(db);
            } else if (command == "delete") {
                ringStepsDelete(db, arg1);
            } else if (command == "pick" && words.size() == 3) {
                ringStepsPick(db, arg1, words[2], answer);
            } else if (command == "exchange" && words.size() == 3) {
                ringStepsExchange(db, arg1, words[2]);
            } else if (command == "unpick") {
                ringStepsPicked = {};
            } else if (command == "enter" && words.size() >= 2) {
                const QString fields = QString::fromStdString(input).section(' ', 1, -1, QString::SectionSkipEmpty);
                ringStepsEnter(db, live, host, fields.split(';'), answer);
            } else if (command == "backup" && words.size() >= 2) {
                ringStepsFolder = QString::fromStdString(input).section(' ', 1, -1, QString::SectionSkipEmpty);
                StationMaintenance::backup();
                ringStepsFolder.clear();
            } else {
                answer["unknown"] = command;
            }
        } catch (const std::exception& e) {
            answer["exception"] = QString::fromUtf8(e.what());
        }
        answer["messages"] = ringStepsSaid;
        answer["open"] = live.boutOpen();
        answer["key"] = live.boutOpen() ? live.openBoutKey() : 0;
        answer["ended"] = live.FBoutEnded == 1;
        answer["entry"] = !Skor->BitBtn1->isHidden();
        answer["decided"] = live.FBoutDecided == 1;
        answer["changes"] = qint64(PowerCutProbe::changes());
        ringStepsSay(answer);
    }
    if (Skor->isVisible())
        Skor->closeUnasked();
    db.close();
    return 0;
}

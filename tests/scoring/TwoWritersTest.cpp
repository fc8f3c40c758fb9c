// The office and a ring computer work one class at the same time, each on a
// database of its own, in a seeded random order of the operators' steps.
//
// The office is the main computer: its live scoring runs in this process on
// the main database. The ring is a station of its own made with the station
// tool, scoring on its own database with the office's folder as drive M:; it
// runs as a separate program (ring_steps, tests/helpers) that takes one
// operator's step at a time, so either scoreboard stays open while the other
// computer works. Each round draws a class of eight athletes at the office
// (the weigh-in rows approved, KuraDraw with a seeded source) and gives the
// ring a copy of the class's bouts, as when its database is copied from the
// office's. Then, in an order a std::mt19937 with the round's seed chooses,
// each computer opens bouts that have two athletes, decides them (blue, red,
// "EVEN", or by the judges' cards and the evaluation), closes the scoreboard
// undecided, resets decided bouts ("Sıfırla", "Evet"); the ring loses drive
// M: and gets it back, presses "Bağlantı", and takes the main database's
// result for a bout kept back now and then ("Ana Sistemdeki Sonucu Al").
// The office has an ordinary competition day besides: it corrects athletes'
// regions at the weigh-in, makes and cancels the class's ring plan
// ("Maçların Ringlere Dağıtılması"), enters bouts of another class by hand
// ("Sporcu Giriş", bouts the ring does not have), and now and then clears
// the bouts ("Önceki Müsabakaların Silinmesi") and draws the class again
// with another seed, so that its keys come back with other pairings (or the
// ring's keys are no bouts of the class there at all); the ring does not
// learn of it. Refusals are normal outcomes and are counted.
//
// After every step:
//   - neither database holds a fault of the class's bracket
//     (BracketRules::faults), the main database above all;
//   - every decision and reset the ring stored is in the main database (its
//     winner and decision there, in the same bout: the same class, round and
//     number, with the athletes the draw seated) or waits on the ring's list:
//     the test keeps the ring's bouts the main database does not hold yet,
//     and each of them must be on MainDatabaseCopy::pendingKeys until the
//     main database holds it, the ring's operator took the main database's
//     result for it, or a reset brought the ring back to what it last sent
//     of it (see checkRingChanges);
//   - after each copy the ring's operator asked for ("Bağlantı"), no bout
//     waits kept back while the main database holds the bout with the
//     ring's winner, decision and sides (see checkKeptBack);
//   - every text the operators read is one the step may show, word for word.
// At the end of a round drive M: is back, "Bağlantı" sends what waits, the
// ring takes the main database's result for every bout still kept back, and
// nothing waits any more. A bout whose winner, sides or decision still
// differ must then be one the office changed last (the ring learns of the
// office's changes only by taking the main database's result); the ring
// takes it, and the two databases agree column for column, but for the
// places a results posting marks (Derece1, Derece2). After a new draw at
// the office the ring's results of bouts the main database no longer holds
// cannot go: its operator clears its bouts ("Önceki Müsabakaların
// Silinmesi", told which results will not reach the main database) and
// gets the office's class again.
#include "LiveFixture.h"

#include "app/StationUpkeep.h"
#include "app/kit/DbGrid.h"
#include "app/kit/ReservedRows.h"
#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"
#include "competition/WeighCorrection.h"
#include "helpers/RingHelper.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "scoring/KuraDraw.h"
#include "scoring/RandomSource.h"
#include "scoring/RingDag.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

namespace TwoWritersLocal {

const QString kAthletes[] = {
    QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI"), QStringLiteral("HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ"),
    QStringLiteral("OĞUZHAN ŞÜKRÜ DEMİRKAPILIOĞLU GÜRSOYLARI"), QStringLiteral("KEMAL İSMAİL ÖZBAĞIRTANOĞLU YILDIRIMLARI"),
    QStringLiteral("MUSTAFA ÇAĞATAY KÖSEOĞLU BÜYÜKKARAKAŞLAR"), QStringLiteral("İBRAHİM EDHEM GÜNDOĞDUOĞLU KARAÇAYIROĞLU"),
    QStringLiteral("SÜLEYMAN ŞAHİN ÇİFTÇİOĞLU DAĞDELENLİLERİ"), QStringLiteral("YUSUF ZİYA ÖZTÜRKMENOĞLU KAHRAMANLARINDA"),
};
const QString kRegions[] = {"ANKARA", "İSTANBUL", "İZMİR", "ANTALYA", "KONYA", "TRABZON", "ERZURUM", "EDİRNE"};
const QString kDecisions[] = {"KO", "Points", "RSC", "Disq", "AB", "WO"};
const QDate kDay{2026, 5, 9};
const QString kResetQuestion = QStringLiteral("Müsabaka Puanları Sıfırlanacaktır. Eminmisiniz...?");
const QString kCloseQuestion = QStringLiteral("Skorboard şu an aktif. Çıkmak istediğinizden emin misiniz...?");
// The day of the ring plan, as its screen shows it.
const QString kPlanDay = QStringLiteral("09.05.2026");
// The bouts the office enters by hand: weight, gender and category name of
// a class of their own ("91 KG ERKEK BÜYÜKLER").
const QString kHandWeight = QStringLiteral("91");
const QString kHandCategory = QStringLiteral("BÜYÜKLER");

// The columns that say who fought a bout and how it ended.
const QStringList kOutcome{"Ad1", "Sira1", "Tur_Key1", "Ad2", "Sira2", "Tur_Key2", "Galip", "Salon", "Karar"};

// The rounds: the seed of each, and its weight class. With these seeds the
// office makes the ring plan some twenty times, cancels it some fifteen
// times and enters some fifteen bouts by hand; it draws the class again in
// three rounds: in the first (20260509), where the keys come back with
// other pairings (the ring's results wait, its bouts held there with other
// athletes), and in two later ones (4242, 7177), where the ring's keys are
// no bouts of the class in the main database (they wait, not there), and
// the ring's operator clears his bouts at the end. Rounds 5 and 100 keep
// the class's first draw.
struct Round {
    std::uint32_t seed;
    int weight;
};
const Round kRounds[] = {{20260509, 54}, {5, 57}, {4242, 60}, {100, 63}, {7177, 67}};
constexpr int kStepsPerRound = 440;

enum class Writer { Office, Ring };

const char* nameOf(Writer w)
{
    return w == Writer::Office ? "office" : "ring";
}

// A text the operator read: "error", "warning", "info", "question" or
// "form5" (the question of "Uyarı").
struct Said {
    QString kind;
    QString text;
};

// A scoreboard as its computer shows it.
struct Board {
    bool open = false;
    int key = 0;
    bool ended = false;     // the bout ended (the winner entry shown or used)
    bool entry = false;     // the winner entry is shown
    bool decided = false;   // decided on this showing
};

struct Step {
    Writer who = Writer::Office;
    // open winner point evaluate close reset; the office's correct plan
    // unplan enter redraw; the ring's link away back align clear
    QString kind;
    int key = 0;
    int side = 0;
    QString decision;
    QList<QPair<int, int>> points;   // judge, side
    int athlete = 0;                 // correct; enter: the blue athlete
    int red = 0;                     // enter: the red athlete
    QString region;                  // correct; enter: both athletes' region
    int rings = 0;                   // plan
    std::uint32_t seed = 0;          // redraw

    static Step of(Writer who, const QString& kind, int key = 0)
    {
        Step s;
        s.who = who;
        s.kind = kind;
        s.key = key;
        return s;
    }

    QString text() const
    {
        QString t = QString("%1 %2").arg(nameOf(who), kind);
        if (key)
            t += " " + QString::number(key);
        if (kind == "winner")
            t += QString(" %1 %2").arg(side == 0 ? "blue" : side == 1 ? "red" : "EVEN", decision);
        if (kind == "evaluate")
            t += side == 0 ? " (tie to blue)" : " (tie to red)";
        for (const auto& [judge, s] : points)
            t += QString(" J%1%2").arg(judge).arg(s == 0 ? "blue" : "red");
        if (kind == "correct")
            t += QString(" %1 -> %2").arg(athlete).arg(region);
        if (kind == "enter")
            t += QString(" %1 / %2 %3").arg(athlete).arg(red).arg(region);
        if (kind == "plan")
            t += QString(" over %1 rings").arg(rings);
        if (kind == "redraw")
            t += QString(" with seed %1").arg(seed);
        return t;
    }
};

QString cellOf(const Record& r, const QString& column)
{
    return BracketRules::cell(r.value(column));
}

QString outcomeOf(const Record& r)
{
    QStringList cells;
    for (const QString& c : kOutcome)
        cells << cellOf(r, c);
    return cells.join('|');
}

class TwoWriters : public LiveTest {
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        for (const QString& name : kAthletes)
            ASSERT_EQ(name.size(), 40) << name;
        // The ring plan and the bout entry are the office's screens on the
        // session's connection: its administrator signs in.
        ASSERT_TRUE(login(kInitialAdminName, kInitialAdminPassword));
        ui().clear();
        Kura_Kayit->FMatchState = state.get();
        Kura_Kayit->today = [] { return kDay; };
        ASSERT_TRUE(ringHome.isValid());
        // The ring station: a database of its own, the office's folder as
        // drive M:.
        ASSERT_NO_FATAL_FAILURE(ringTool({"init"}));
        ASSERT_NO_FATAL_FAILURE(ringTool({"map-drive", "M", DriveMap::driveFolder('C') + "/CO", "--remote"}));
        DriveMap::setDataRoot(ringHome.path());
        Registry::reload();
        const QString ringFile = DriveMap::toHost(RegistryValues::dbq());
        DriveMap::setDataRoot(dir.path());
        Registry::reload();
        ring.open(ringFile);
        ASSERT_NE(ring.hostPath(), db.hostPath());

        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(BRIVEX_RING_STEPS, {ringHome.path()});
        ASSERT_TRUE(helper.waitForStarted(60000));
        ASSERT_EQ(readAnswer().value("ready").toBool(), true);
    }

    void TearDown() override
    {
        if (helper.state() == QProcess::Running) {
            helper.write("quit\n");
            helper.closeWriteChannel();
            if (!helper.waitForFinished(60000))
                helper.kill();
            EXPECT_EQ(helper.exitCode(), 0);
        }
        ring.close();
        LiveTest::TearDown();
    }

    void ringTool(const QStringList& args)
    {
        QProcess tool;
        tool.start(BRIVEX_STATION_TOOL, args + QStringList{"--home", ringHome.path()});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    }

    QJsonObject readAnswer()
    {
        while (!helper.canReadLine()) {
            if (!helper.waitForReadyRead(60000)) {
                ringLost = true;
                ADD_FAILURE() << "the ring program gave no answer (" << helper.errorString() << ")";
                return {};
            }
        }
        return QJsonDocument::fromJson(helper.readLine()).object();
    }

    QJsonObject tellRing(const QString& command)
    {
        helper.write((command + "\n").toUtf8());
        return readAnswer();
    }

    // --- The round's class -------------------------------------------------

    Records classRows(const Database& on) const
    {
        return on.select("select * from C_KURA where Brans = :b and Cinsiyet = :g order by Kura_Key",
                         {{"b", branch}, {"g", kMen}});
    }

    std::map<int, Record> byKey(const Records& rows) const
    {
        std::map<int, Record> m;
        for (const Record& r : rows)
            m[r.toInt("Kura_Key")] = r;
        return m;
    }

    // Eight athletes weighed in and approved, four regions of two, each with
    // his person record; the draw at the office; the class's bouts and
    // weigh-in rows copied to the ring.
    void drawTheClass(const Round& round)
    {
        branch = QString("%1 KİLO ERKEK BÜYÜKLER").arg(round.weight);
        {
            Transaction tx(db);
            for (int i = 0; i < 8; ++i) {
                const int key = Counters::next(db, "sayi1");
                const int number = Counters::next(db, "sayi3");
                const int person = 3000000 + round.weight * 100 + i;
                const QString region = kRegions[i / 2];
                const QString club = region + " GENÇLİK SPOR KULÜBÜ";
                db.insert("C_MUSTERI",
                          {{"Musteri_Key", person}, {"Ad_Soyad", kAthletes[i]}, {"E16", club}, {"Vergi_Dairesi", region}});
                db.insert("C_LISTE", {{"Liste_Key", key},
                                      {"Brans", branch},
                                      {"Cinsiyet", kMen},
                                      {"Onay", 1},
                                      {"Ad", kAthletes[i]},
                                      {"Sira", number},
                                      {"Musteri_Key", person},
                                      {"Bolge", region},
                                      {"Klup", club},
                                      {"Puan", 1},
                                      {"Tarih", kDay}});
            }
            tx.commit();
        }
        ui().clear();
        SeededRandom random(round.seed);
        KuraDraw draw(db, *state, random);
        draw.today = [] { return kDay; };
        ASSERT_TRUE(draw.KuraCek(branch, kMen)) << ui().texts().join(" | ");
        ASSERT_EQ(ui().count(), 1) << ui().texts().join(" | ");
        EXPECT_TRUE(ui().lastText().startsWith(branch + " BRANŞINDA KURA ÇEKİMİ YAPILDI ...!")) << ui().lastText();
        ui().clear();
        const Records bouts = classRows(db);
        ASSERT_EQ(bouts.size(), 8);
        {
            Transaction tx(ring);
            for (const Record& r : db.select("select * from C_LISTE where Brans = :b and Cinsiyet = :g",
                                             {{"b", branch}, {"g", kMen}}))
                ring.insert("C_LISTE", r.toMap());
            tx.commit();
        }
        giveTheRingTheClass();
        labels.clear();
        for (const Record& r : bouts)
            labels << MatchState::turMac(r.str("Tur"), r.str("Sira"));
        match->shownBranch = branch;
        match->current = 0;
        learnTexts();
    }

    // The class's bouts as the main database holds them, copied into the
    // ring's database.
    void giveTheRingTheClass()
    {
        Transaction tx(ring);
        for (const Record& r : classRows(db))
            ring.insert("C_KURA", r.toMap());
        tx.commit();
    }

    // --- The office's steps, in this process ------------------------------

    Board officeBoard() const
    {
        Board b;
        b.open = live->boutOpen();
        b.key = b.open ? live->openBoutKey() : 0;
        b.ended = live->FBoutEnded == 1;
        b.entry = !Skor->BitBtn1->isHidden();
        b.decided = live->FBoutDecided == 1;
        return b;
    }

    // "Uyarı" answered "Evet"; its question noted.
    void answerForm5(QList<Said>& said)
    {
        modals().expect("TForm5", [&said](QDialog*) {
            said << Said{"form5", Form5->Label1->text()};
            click(Form5->BitBtn1);
        });
    }

    QList<Said> officeStep(const Step& s)
    {
        ui().clear();
        QList<Said> said;
        if (s.kind == "open") {
            match->current = s.key;
            answerSettings();
            live->MsabakayEkranaYkle1Click();
            if (modals().pending() != 0) {
                modals().clear();
                said << Said{"missing", "the bout settings dialog did not show"};
            }
        } else if (s.kind == "winner") {
            if (Skor->BitBtn1->isHidden() && live->FBoutEnded == 0)
                live->SpeedButton13Click();
            if (!Skor->BitBtn1->isHidden()) {
                Skor->ComboBox1->setCurrentIndex(s.side);
                Skor->ComboBox2->setCurrentIndex(Skor->ComboBox2->findText(s.decision));
                click(Skor->BitBtn1);
            }
        } else if (s.kind == "point") {
            for (const auto& [judge, side] : s.points) {
                live->select(judge);
                side == 0 ? live->SpeedButton9Click() : live->SpeedButton11Click();
            }
        } else if (s.kind == "evaluate") {
            live->SonucDeg();
            for (int asked = 0; asked < 3 && live->FAwaitingJudgeDecision == 1; ++asked) {
                for (int j = 0; j < 3; ++j) {
                    if (live->FJudgeLocks[size_t(j)] == 0) {
                        live->select(j + 1);
                        s.side == 0 ? live->SpeedButton9Click() : live->SpeedButton11Click();
                        break;
                    }
                }
            }
        } else if (s.kind == "close") {
            if (live->closeNeedsConfirmation())
                answerForm5(said);
            Skor->close();
            if (live->boutOpen())
                said << Said{"missing", "the scoreboard stayed open"};
        } else if (s.kind == "reset") {
            match->current = s.key;
            answerForm5(said);
            live->SkorboardSfrla1Click();
            modals().clear();
        } else if (s.kind == "plan" || s.kind == "unplan") {
            // " KURA " -> "Maçların Ringlere Dağıtılması": the class chosen,
            // the rings for a plan, "Evet" to the question, the screen closed.
            RingDag->DateTimePicker1->setDate(kDay);
            modals().expect("TRingDag", [this, &s, &said](QDialog*) {
                if (s.kind == "plan")
                    RingDag->ComboBox1->setCurrentIndex(s.rings - 1);
                TDBGrid* grid = RingDag->DBGrid1;
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->record(row).str("Brans") == branch)
                        grid->selectionModel()->select(grid->model()->index(row, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
                answerForm5(said);
                click(s.kind == "plan" ? RingDag->BitBtn1 : RingDag->BitBtn4);
                click(RingDag->BitBtn2);
            });
            RingDag->showModal();
            if (modals().pending() != 0) {
                modals().clear();
                said << Said{"missing", "the ring plan's question did not show"};
            }
        } else if (s.kind == "enter") {
            // "Sporcu Giriş": a bout of a class of its own.
            Kura_Kayit->FBoutKey = 0;
            modals().expect("TKura_Kayit", [&s](QDialog*) {
                TKura_Kayit* d = Kura_Kayit;
                d->Edit9->setText(kHandWeight);
                pick(d->ComboBox4, kMen);
                pick(d->DBLookupComboBox5, kHandCategory);
                d->Edit3->setText(kAthletes[s.athlete]);
                pick(d->DBLookupComboBox1, s.region);
                d->Edit4->setText(s.region + " GENÇLİK SPOR KULÜBÜ");
                d->Edit5->setText(kAthletes[s.red]);
                pick(d->DBLookupComboBox2, s.region);
                d->Edit6->setText(s.region + " GENÇLİK SPOR KULÜBÜ");
                click(d->BitBtn1);
            });
            Kura_Kayit->showModal();
            if (Kura_Kayit->FSaved != 1)
                said << Said{"missing", "the bout entered by hand was not saved"};
        } else if (s.kind == "redraw") {
            // "Önceki Müsabakaların Silinmesi", then the class drawn again.
            StationUpkeep::KuraTemizle(db);
            SeededRandom random(s.seed);
            KuraDraw draw(db, *state, random);
            draw.today = [] { return kDay; };
            if (!draw.KuraCek(branch, kMen))
                said << Said{"missing", "the class was not drawn again"};
            redrawn = true;
        } else if (s.kind == "correct") {
            const Record athlete =
                db.select("select * from C_LISTE where Brans = :b and Cinsiyet = :g order by Liste_Key",
                          {{"b", branch}, {"g", kMen}})[s.athlete];
            WeighCorrection::saveList(db,
                                      {athlete.toInt("Sira"), athlete.toInt("Musteri_Key"), s.region,
                                       athlete.str("Klup"), QString(), false},
                                      {"ADMIN", kDay});
        }
        for (const UiRequest& r : ui().requests)
            said << Said{uiKindName(r.kind), r.text};
        ui().clear();
        return said;
    }

    // --- The ring's steps, in its own program ------------------------------

    QList<Said> ringStep(const Step& s, QJsonObject& answer)
    {
        QString command = s.kind;
        if (s.kind == "open" || s.kind == "reset" || s.kind == "align")
            command += " " + QString::number(s.key);
        else if (s.kind == "winner")
            command += QString(" %1 %2").arg(s.side).arg(s.decision);
        else if (s.kind == "evaluate")
            command += " " + QString::number(s.side);
        QList<Said> said;
        if (s.kind == "point") {
            for (const auto& [judge, side] : s.points) {
                answer = tellRing(QString("point %1 %2").arg(judge).arg(side));
                for (const QJsonValue& m : answer.value("messages").toArray())
                    said << Said{m["kind"].toString(), m["text"].toString()};
            }
        } else {
            answer = tellRing(command);
            for (const QJsonValue& m : answer.value("messages").toArray())
                said << Said{m["kind"].toString(), m["text"].toString()};
        }
        if (answer.contains("exception"))
            said << Said{"exception", answer.value("exception").toString()};
        ringBoard.open = answer.value("open").toBool();
        ringBoard.key = answer.value("key").toInt();
        ringBoard.ended = answer.value("ended").toBool();
        ringBoard.entry = answer.value("entry").toBool();
        ringBoard.decided = answer.value("decided").toBool();
        return said;
    }

    // --- What a step may show ----------------------------------------------

    struct Context {
        Step step;
        QString noteBefore;         // the ring's note of the bout opened
        Record boutBefore;          // the bout opened, before
        int pendingBefore = 0;
        int pendingAfter = 0;
        QStringList notesAfter;     // the ring's notes of kept-back bouts
        QStringList waitingBefore;  // the ring's bouts on its list, as "category/ label", by key
        int plannedAfter = 0;       // the class's bouts in the ring plan after the step
        bool mainLacks = false;     // the main database holds no bout of the class under the step's key
        QJsonObject answer;
    };

    // The texts of the class's bouts the operators may read, word for word:
    // the refusals, and what a ring's operator reads of a bout kept back
    // (the bout the main computer changed, with what the main database
    // holds of it, or the bout another one needs).
    void learnTexts()
    {
        refusals.clear();
        keptForms.clear();
        auto whatToDo = [](const QString& label) {
            return "Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde " + label +
                   " Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!";
        };
        QStringList decisions{"EVEN"};
        for (const QString& d : kDecisions)
            decisions << d;
        QStringList held{"Sonuçlanmamış"};
        for (const QString& d : decisions)
            held << "Karar " + d;
        // What a bout's sides show: an athlete, or the bout whose winner
        // (or loser, for the third place) it waits for.
        QStringList sides;
        for (const QString& name : kAthletes)
            sides << name;
        for (const QString& label : labels)
            sides << label;
        for (const QString& name : kAthletes) {
            held << "Galip " + name;
            for (const QString& d : decisions)
                held << "Galip " + name + " (" + d + ")";
        }
        for (const QString& label : labels) {
            const QString bout = branch + "/ " + label;
            refusals[label + " maçı sonuçlanmış: önce o maçı sıfırlayınız ...!"] = "refusal: next bout decided";
            refusals[bout + " Müsabakasının Sporcuları Skorboard Açıldıktan Sonra Başka Bir Bilgisayarda "
                            "Değiştirilmiş. Karar Kaydedilmedi; Lütfen Skorboard'ı Kapatıp Müsabakayı Yeniden "
                            "Açınız ...!"] = "refusal: sides changed";
            refusals[bout + " Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu Değişiklik Kura Çizelgesini "
                            "Bozacağından Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip Tekrar Deneyiniz ...!"] =
                "refusal: bracket";
            for (const QString& h : held)
                keptForms.insert("Ana Bilgisayarda " + bout + " Müsabakası Değiştirilmiş (Ana Sistemde: " + h +
                                     "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                     whatToDo(label),
                                 "changed there");
            for (const QString& kept : labels)
                keptForms.insert("Ana Bilgisayarda " + bout + " Müsabakası Değiştirilmiş. Bu Ringdeki " + branch + "/ " +
                                     kept + " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                     whatToDo(kept),
                                 "waits for a bout changed there");
            // The main database holds the bout with other athletes (a new
            // draw), or holds no such bout.
            for (const QString& blue : sides)
                for (const QString& red : sides)
                    keptForms.insert("Ana Bilgisayarda " + bout + " Müsabakasının Sporcuları Değiştirilmiş (Ana Sistemde: " +
                                         blue + " / " + red +
                                         "). Bu Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                         whatToDo(label),
                                     "other athletes there");
            keptForms.insert("Ana Sistemde " + bout + " Müsabakası Bulunamadı. Bu Ringdeki Sonuç Ana Sistem "
                             "Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz; Sonuç Ana "
                             "Sistemde İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!",
                             "not there");
        }
    }

    QString labelOf(int key) const
    {
        const Record r = byKey(now.ring).at(key);
        return MatchState::turMac(r.str("Tur"), r.str("Sira"));
    }

    // The kind of a text the step may show; "" for any other text.
    QString classify(const Said& m, const Context& c) const
    {
        const Step& s = c.step;
        const bool byRing = s.who == Writer::Ring;
        const bool decision = s.kind == "winner" || s.kind == "evaluate";
        if (m.kind == "error" && refusals.contains(m.text)) {
            const QString refusal = refusals.value(m.text);
            if (decision || (s.kind == "reset" && refusal != "refusal: sides changed"))
                return refusal;
        }
        if (m.kind == "form5") {
            if (s.kind == "reset" && m.text == kResetQuestion)
                return "question";
            if (s.kind == "close" && m.text == kCloseQuestion)
                return "question";
        }
        if (!byRing) {
            if (s.kind == "plan") {
                if (m.kind == "form5" && m.text == "Müsabakaların Yapılacağı Tarih : " + kPlanDay +
                                                       ",  Seçilen Branş Sayısı : 1\nDevam Edilsinmi ...?")
                    return "question";
                if (m.kind == "info" &&
                    m.text == QString("Seçilen Branşların %1 Müsabakası %2 Ringe Dağıtılmıştır ...!")
                                  .arg(c.plannedAfter)
                                  .arg(s.rings))
                    return "ring plan made";
            }
            if (s.kind == "unplan") {
                if (m.kind == "form5" &&
                    m.text == "Ringlere Dağılımı İptal Edilecek Branş Sayısı: 1.    Devam Edilsin mi...?")
                    return "question";
                if (m.kind == "info" && m.text == "Seçilen Braşların Ringlere Dağılımı İptal Edilmiştir...!" &&
                    c.plannedAfter == 0)
                    return "ring plan cancelled";
            }
            if (s.kind == "enter" && m.kind == "info" && m.text == "Sporcular Müsabakaya Kaydedildi ...!")
                return "bout entered by hand";
            if (s.kind == "redraw" && m.kind == "info") {
                if (m.text == branch + " BRANŞINDA KURA ÇEKİMİ YAPILDI ...!")
                    return "drawn again";
                if (m.text == branch + " BRANŞINDA KURA ÇEKİMİ YAPILDI ...!!")
                    return "drawn again, a pairing of one region exchanged";
            }
            return QString();
        }
        const QString waiting = "Ana Sistem Veritabanına Aktarılmayı Bekleyen %1 Müsabaka Bulunmaktadır. Ana Sisteme "
                                "Bağlantı Sağlandığında Aktarılacaktır ...!";
        const QString noLink = "Ana Sistem bağlantınsı sağlanamadı. Lütfen M sürücüsü oluşturulduğundan emin olunuz ...!";
        if (m.kind == "warning" && (decision || s.kind == "reset") &&
            m.text == "Ana Sistem Veritabanına Ulaşılamadı. Müsabaka Sonucu Bekletiliyor, Ana Sisteme Bağlantı "
                      "Sağlandığında Aktarılacaktır ...!")
            return "main database away";
        // Told as the bout was kept back: the note it keeps on the list.
        if (m.kind == "warning" && (decision || s.kind == "reset" || s.kind == "link") && keptForms.contains(m.text) &&
            c.notesAfter.contains(m.text))
            return "kept back: " + keptForms.value(m.text);
        if (s.kind == "open" && m.kind == "warning") {
            if (!c.noteBefore.isEmpty() && m.text == c.noteBefore && keptForms.contains(m.text))
                return "told at opening: kept back: " + keptForms.value(m.text);
            for (const char* n : {"1", "2"}) {
                const QString from = cellOf(c.boutBefore, QString("Tur_Key") + n);
                if (!from.isEmpty() &&
                    m.text == "Ana Bilgisayarda " + branch + "/ " + labelOf(from.toInt()) + " Müsabakası Değiştirilmiş, " +
                                  c.boutBefore.str(QString("Ad") + n) +
                                  " Ana Sistemde Bu Müsabakada Değil. Müsabakanın Sonucu Ana Sistem Veritabanına "
                                  "Aktarılmayacak, Bekletilecektir. Lütfen Ana Bilgisayarla Görüşünüz ...!")
                    return "told at opening: taken back";
            }
        }
        if (s.kind == "link") {
            if (m.kind == "error" &&
                m.text == noLink + (c.pendingBefore > 0 ? "\n" + waiting.arg(c.pendingBefore) : QString()))
                return "main database away";
            if (m.kind == "info" && m.text == QString("Bekleyen %1 Müsabaka Ana Sistem Veritabanına Aktarıldı ...!")
                                                  .arg(c.pendingBefore - c.pendingAfter))
                return "sent";
        }
        if (s.kind == "align") {
            const QString name = branch + "/ " + labelOf(s.key);
            QStringList changed, dropped;
            for (const QJsonValue& v : c.answer.value("changed").toArray())
                changed << v.toString();
            for (const QJsonValue& v : c.answer.value("dropped").toArray())
                dropped << v.toString();
            const QString question =
                "Bu Ringdeki " + name + " Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                "Değiştirilecektir:\n" + (changed.isEmpty() ? QString("-") : changed.join("\n")) +
                (dropped.isEmpty() ? QString() : "\n\nAna Sisteme Aktarılmamış Şu Sonuçlar Silinecektir:\n" + dropped.join("\n")) +
                "\n\nEminmisiniz...?";
            if (m.kind == "question" && c.answer.contains("aligned") && m.text == question)
                return "question";
            if (m.kind == "info" && m.text == "Bu Ringdeki " + name + " Müsabakası ve Ona Bağlı Müsabakalar Ana "
                                                                   "Sistemdekiyle Aynı ...!")
                return "aligned already";
            if (m.kind == "error" && m.text == noLink)
                return "main database away";
            if (m.kind == "warning" && c.mainLacks &&
                m.text == "Ana Sistemde " + name + " Müsabakası Bulunamadı; Alınacak Sonuç Yok. Lütfen Ana "
                                                   "Bilgisayarla Görüşünüz; Sonuç Ana Sistemde İşlendiyse Müsabakayı "
                                                   "Bu Ringde Silebilirsiniz ...!")
                return "not in the main database";
        }
        if (s.kind == "clear") {
            QStringList lines;
            for (const QString& bout : c.waitingBefore)
                lines << bout + " Müsabaka Sonucu Ana Sisteme Aktarılmayı Bekliyor";
            if (m.kind == "warning" && !lines.isEmpty() &&
                m.text == lines.join("\n") + "\nSilinen Müsabakaların Sonuçları Ana Sisteme Aktarılmayacaktır ...!")
                return "results that will not go";
            if (m.kind == "form5" && m.text == "TÜM MÜSABAKA LİSTELERİ SİLİNECEKTİR. EMİN MİSİNİZ ...?")
                return "question";
            if (m.kind == "info" && m.text == "Önceki Müsabaka Listeleri Silme İşlemi Tamamlandı ...!")
                return "bouts cleared";
        }
        return QString();
    }

    // --- The checks after every step ---------------------------------------

    // Both databases' bouts of the class and the ring's waiting list, as
    // they stand after the last step.
    struct Snapshot {
        Records main;
        Records ring;
        QStringList pending;    // MainDatabaseCopy::pendingKeys
        QStringList keptBack;   // the bouts on it with a note: kept back
        QStringList notes;      // their notes
    };

    void refresh()
    {
        now.main = classRows(db);
        now.ring = classRows(ring);
        now.pending = MainDatabaseCopy::pendingKeys(ring);
        now.keptBack.clear();
        now.notes.clear();
        for (const Record& r : ring.select("select Kura_Key, Mesaj from C_BEKLEYEN where Mesaj is not null and "
                                           "Mesaj <> '' order by Sira, Kura_Key")) {
            now.keptBack << QString::number(r.toInt("Kura_Key"));
            now.notes << r.str("Mesaj");
        }
    }

    static QString rowsText(const Records& rows)
    {
        QString text;
        for (const Record& r : rows) {
            text += QString("\n  %1 %2:").arg(r.toInt("Kura_Key")).arg(MatchState::turMac(r.str("Tur"), r.str("Sira")));
            for (const char* c : {"Sira1", "Tur_Key1", "Sira2", "Tur_Key2", "Galip", "Karar"})
                text += QString(" %1=%2").arg(c, cellOf(r, c));
        }
        return text;
    }

    QString where() const
    {
        QString text = QString("round seed %1, step %2: %3\nsteps before:").arg(roundSeed).arg(stepNo).arg(lastStep);
        for (const QString& s : recent)
            text += "\n  " + s;
        text += "\nmain:" + rowsText(now.main) + "\nring:" + rowsText(now.ring);
        text += "\nring's list: " + now.pending.join(",");
        return text;
    }

    void checkFaults(const Database& on, const char* which)
    {
        const QList<BracketRules::Fault> faults = BracketRules::faults(BracketRules::classBouts(on, branch, kMen));
        if (faults.isEmpty())
            return;
        QStringList ids;
        for (const BracketRules::Fault& f : faults)
            ids << f.id();
        FAIL() << "the " << which << " database's bracket is broken (kind/bout/side/from " << ids.join(", ")
               << ")\n"
               << where();
    }

    // The ring's bouts the main database does not hold yet wait on its list.
    // A bout leaves the test's list once the main database holds the ring's
    // winner and decision, once the ring's operator took the main
    // database's result for it, or once a reset brought the ring back to the
    // winner and decision it held when the bout last left its waiting list:
    // it undid its own change, nothing of it is new to the main database,
    // and what the main computer changed meanwhile stands (the ring never
    // removes or replaces it). Those are counted apart. A decision made
    // again as the ring had it stays in the test's list: it is a decision
    // of its own, which waits where the main computer changed the bout.
    void checkRingChanges()
    {
        const std::map<int, Record> here = byKey(now.ring);
        const std::map<int, Record> there = byKey(now.main);
        auto result = [](const Record& r) { return cellOf(r, "Galip") + "|" + cellOf(r, "Karar"); };
        for (auto it = notInMain.begin(); it != notInMain.end();) {
            const QString ringHolds = result(here.at(it->first));
            const auto main = there.find(it->first);
            if (main != there.end() && sameBout(here.at(it->first), main->second) &&
                ringHolds == result(main->second)) {
                it = notInMain.erase(it);
            } else if (it->second == "reset" && ringHolds == settled[it->first]) {
                ++figures["ring " + it->second + "s back to what the ring last sent (the main computer's result stands)"];
                it = notInMain.erase(it);
            } else {
                ++it;
            }
        }
        const QStringList& pending = now.pending;
        for (const auto& [key, kind] : notInMain)
            ASSERT_TRUE(pending.contains(QString::number(key)))
                << "the ring's decision or reset of bout " << key
                << " is neither in the main database nor on the ring's list\n"
                << where();
        // What the ring holds of the bouts nothing waits for.
        for (const auto& [key, row] : here)
            if (!pending.contains(QString::number(key)))
                settled[key] = result(row);
    }

    // Whether the main database's row `there` is the ring's bout `here`: the
    // same round and number of the class, and the same athletes on the sides
    // the draw seated (the others hold the winners of the bouts they follow,
    // which those bouts' own checks cover).
    static bool sameBout(const Record& here, const Record& there)
    {
        for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira"})
            if (cellOf(here, c) != cellOf(there, c))
                return false;
        for (const char* n : {"1", "2"}) {
            const QString tip = QString("Tip") + n;
            const QString sira = QString("Sira") + n;
            if ((!cellOf(here, tip).isEmpty() || !cellOf(there, tip).isEmpty()) && cellOf(here, sira) != cellOf(there, sira))
                return false;
        }
        return true;
    }

    // After a copy that reached the main database: a bout waits kept back
    // only where the main database holds it otherwise than the ring (its
    // winner, decision or sides), or holds no such bout.
    void checkKeptBack()
    {
        const std::map<int, Record> here = byKey(now.ring);
        const std::map<int, Record> there = byKey(now.main);
        for (int i = 0; i < int(now.keptBack.size()); ++i) {
            const int key = now.keptBack[i].toInt();
            const auto ringRow = here.find(key);
            const auto mainRow = there.find(key);
            if (ringRow == here.end() || mainRow == there.end())
                continue;
            bool place = true;
            for (const char* c : {"Tur", "Sira"})
                place = place && cellOf(ringRow->second, c) == cellOf(mainRow->second, c);
            if (!place)
                continue;
            ++figures["ring bouts kept back checked against the main database"];
            QStringList differing;
            for (const QString& f : ringRow->second.fieldNames())
                if (cellOf(ringRow->second, f) != cellOf(mainRow->second, f))
                    differing << QString("%1 %2 (main: %3)").arg(f, cellOf(ringRow->second, f), cellOf(mainRow->second, f));
            ASSERT_NE(outcomeOf(ringRow->second), outcomeOf(mainRow->second))
                << "bout " << key << " waits kept back on the ring's list, though the main database holds its winner, "
                << "decision and sides as the ring does (" << kOutcome.join('|') << "); its operator was told: "
                << now.notes[i] << "\nthe ring holds otherwise: " << differing.join(", ") << "\n"
                << where();
        }
    }

    // One step, its texts checked, and the checks after it.
    void run(const Step& s)
    {
        ++stepNo;
        lastStep = s.text();
        const Records mainBefore = now.main;
        Context c;
        c.step = s;
        c.pendingBefore = int(now.pending.size());
        if (s.who == Writer::Ring && s.kind == "open") {
            c.noteBefore = MainDatabaseCopy::keptBackNote(ring, s.key);
            c.boutBefore = byKey(now.ring).at(s.key);
        }
        if (s.who == Writer::Ring && s.kind == "clear") {
            for (const Record& r : ring.select("select Kura_Key, Tur, Sira from C_KURA where Kura_Key in (select "
                                               "Kura_Key from C_BEKLEYEN) order by Kura_Key"))
                c.waitingBefore << branch + "/ " + MatchState::turMac(r.str("Tur"), r.str("Sira"));
        }
        const int ringOpenBefore = ringBoard.key;
        QList<Said> said;
        if (s.who == Writer::Office)
            said = officeStep(s);
        else
            said = ringStep(s, c.answer);
        ASSERT_FALSE(HasFatalFailure()) << where();
        ASSERT_FALSE(ringLost) << where();
        refresh();
        c.pendingAfter = int(now.pending.size());
        c.notesAfter = now.notes;
        for (const Record& r : now.main)
            c.plannedAfter += r.str("Tar_Saat").startsWith(kPlanDay + " / ") ? 1 : 0;
        if (s.key != 0) {
            const std::map<int, Record> main = byKey(now.main);
            const auto there = main.find(s.key);
            const std::map<int, Record> ringRows = byKey(now.ring);
            const auto here = ringRows.find(s.key);
            c.mainLacks = there == main.end() ||
                          (here != ringRows.end() && (cellOf(here->second, "Tur") != cellOf(there->second, "Tur") ||
                                                      cellOf(here->second, "Sira") != cellOf(there->second, "Sira")));
        }

        bool refused = false;
        QStringList kinds;
        for (const Said& m : said) {
            const QString kind = classify(m, c);
            ASSERT_FALSE(kind.isEmpty()) << "unexpected " << m.kind << ": " << m.text << "\n" << where();
            kinds << kind;
            ++figures[QString("%1 %2").arg(nameOf(s.who), kind)];
            if (kind.startsWith("kept back: "))
                ++figures[QString("%1 kept back").arg(nameOf(s.who))];
            refused = refused || kind.startsWith("refusal");
        }
        ++figures[QString("%1 step %2").arg(nameOf(s.who), s.kind)];
        recent << lastStep + (kinds.isEmpty() ? QString() : " [" + kinds.join("; ") + "]");
        if (recent.size() > 16)
            recent.removeFirst();

        // Who last changed who fought each bout of the main database and
        // how it ended, column by column.
        const std::map<int, Record> mainAfter = byKey(now.main);
        for (const Record& r : mainBefore) {
            const auto after = mainAfter.find(r.toInt("Kura_Key"));
            for (const QString& column : kOutcome)
                if (after == mainAfter.end() || cellOf(r, column) != cellOf(after->second, column))
                    lastOutcomeWriter[{r.toInt("Kura_Key"), column}] = s.who;
        }
        for (const auto& [key, r] : mainAfter)
            if (std::none_of(mainBefore.begin(), mainBefore.end(),
                             [key = key](const Record& b) { return b.toInt("Kura_Key") == key; }))
                for (const QString& column : kOutcome)
                    lastOutcomeWriter[{key, column}] = s.who;

        if (s.who == Writer::Ring) {
            if (!refused && (s.kind == "winner" || s.kind == "evaluate") && ringBoard.decided)
                notInMain[ringOpenBefore] = "decision";
            if (!refused && s.kind == "reset")
                notInMain[s.key] = "reset";
            // The bouts taken from the main database hold what it holds.
            for (const QJsonValue& v : c.answer.value("aligned").toArray()) {
                notInMain.erase(v.toInt());
                const Record here = byKey(now.ring).at(v.toInt());
                const Record there = mainAfter.at(v.toInt());
                for (const QString& f : here.fieldNames())
                    ASSERT_EQ(cellOf(here, f), cellOf(there, f)) << "bout " << v.toInt() << " " << f << "\n" << where();
            }
            if (c.answer.contains("aligned")) {
                ++figures["ring alignments"];
                figures["ring bouts taken from the main database"] += int(c.answer.value("aligned").toArray().size());
            }
            if (s.kind == "away")
                away = true;
            if (s.kind == "back")
                away = false;
            // The ring's results were deleted with its bouts, its operator
            // told which.
            if (s.kind == "clear" && !refused) {
                notInMain.clear();
                settled.clear();
            }
        }
        ASSERT_NO_FATAL_FAILURE(checkFaults(db, "main"));
        ASSERT_NO_FATAL_FAILURE(checkFaults(ring, "ring's"));
        ASSERT_NO_FATAL_FAILURE(checkRingChanges());
        // What a kept-back bout's operator is told, on "Bağlantı" and when
        // he opens it, is one of the texts of a kept-back bout, word for
        // word.
        for (int i = 0; i < int(now.notes.size()); ++i)
            ASSERT_TRUE(keptForms.contains(now.notes[i]))
                << "bout " << now.keptBack[i] << " waits on the ring's list with a text no kept-back bout is told: "
                << now.notes[i] << "\n"
                << where();
        const QString copied = c.answer.value("result").toString();
        if (s.who == Writer::Ring && s.kind == "link" && (copied == "Copied" || copied == "KeptBack")) {
            ASSERT_NO_FATAL_FAILURE(checkKeptBack());
        }
    }

    // --- The random steps ----------------------------------------------------

    static bool fightable(const Record& r)
    {
        return !cellOf(r, "Sira1").isEmpty() && !cellOf(r, "Sira2").isEmpty() && r.str("Bolge1") != "Pass" &&
               r.str("Bolge2") != "Pass";
    }

    Step choose(std::mt19937& rng)
    {
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        Step s;
        s.who = pick(2) == 0 ? Writer::Office : Writer::Ring;
        const bool office = s.who == Writer::Office;
        const Board board = office ? officeBoard() : ringBoard;
        const Records& rows = office ? now.main : now.ring;
        QList<int> open, openUndecided, decided;
        for (const Record& r : rows) {
            const BracketRules::Bout b = BracketRules::Bout::of(r);
            if (b.outsideTheRules())
                continue;
            if (fightable(r)) {
                open << b.key;
                if (!b.decided())
                    openUndecided << b.key;
            }
            if (b.decided() && !(board.open && board.key == b.key))
                decided << b.key;
        }
        QList<int> keptBack;
        if (!office && !board.open)
            for (const QString& key : now.keptBack)
                keptBack << key.toInt();
        // The bouts whose winners the bout open on the office's scoreboard
        // waits for, or holds: the ring fights them and either computer
        // resets them while that scoreboard stays open.
        QList<int> feedOpen, feedDecided;
        if (const Board other = officeBoard(); other.open) {
            const Record there = byKey(now.main).at(other.key);
            for (const Record& r : rows) {
                const BracketRules::Bout b = BracketRules::Bout::of(r);
                bool feeds = false;
                for (const char* n : {"1", "2"})
                    feeds = feeds || there.str(QString("Ad") + n) == b.label() ||
                            cellOf(there, QString("Tur_Key") + n) == QString::number(b.key);
                if (!feeds || b.outsideTheRules())
                    continue;
                if (open.contains(b.key))
                    feedOpen << b.key;
                if (decided.contains(b.key))
                    feedDecided << b.key;
            }
        }

        std::vector<std::pair<QString, int>> choices;
        if (!board.open) {
            if (!open.isEmpty())
                choices.push_back({"open", 40});
        } else {
            if (!board.ended || board.entry)
                choices.push_back({"winner", 22});
            if (!board.ended && !board.decided) {
                choices.push_back({"point", 10});
                choices.push_back({"evaluate", 12});
            }
            choices.push_back({"close", 18});
        }
        if (!decided.isEmpty())
            choices.push_back({"reset", board.open ? 6 : 14});
        if (office) {
            choices.push_back({"correct", 4});
            // The rest of the office's day, between its bouts: once a round
            // at most, a new draw of the class.
            if (!board.open) {
                choices.push_back({"plan", 3});
                choices.push_back({"unplan", 2});
                choices.push_back({"enter", 2});
                if (!redrawn)
                    choices.push_back({"redraw", 1});
            }
        } else {
            choices.push_back({"link", 5});
            choices.push_back(away ? std::pair<QString, int>{"back", 8} : std::pair<QString, int>{"away", 3});
            if (!keptBack.isEmpty())
                choices.push_back({"align", 6});
        }
        std::vector<int> weights;
        for (const auto& c : choices)
            weights.push_back(c.second);
        s.kind = choices[size_t(std::discrete_distribution<int>(weights.begin(), weights.end())(rng))].first;

        if (s.kind == "open" && !office && !feedOpen.isEmpty() && pick(3) == 0)
            s.key = feedOpen[pick(int(feedOpen.size()))];
        else if (s.kind == "open")
            s.key = !openUndecided.isEmpty() && pick(4) != 0 ? openUndecided[pick(int(openUndecided.size()))]
                                                              : open[pick(int(open.size()))];
        else if (s.kind == "reset" && !feedDecided.isEmpty() && pick(3) == 0)
            s.key = feedDecided[pick(int(feedDecided.size()))];
        else if (s.kind == "reset")
            s.key = decided[pick(int(decided.size()))];
        else if (s.kind == "align")
            s.key = keptBack[pick(int(keptBack.size()))];
        else if (s.kind == "winner") {
            const int r = pick(10);
            s.side = r < 1 ? 2 : r < 6 ? 0 : 1;
            s.decision = kDecisions[pick(6)];
        } else if (s.kind == "point") {
            const int n = 1 + pick(3);
            for (int i = 0; i < n; ++i)
                s.points << qMakePair(1 + pick(3), pick(2));
        } else if (s.kind == "evaluate") {
            s.side = pick(2);
        } else if (s.kind == "correct") {
            s.athlete = pick(8);
            s.region = kRegions[pick(8)];
        } else if (s.kind == "plan") {
            s.rings = 1 + pick(4);
        } else if (s.kind == "enter") {
            s.athlete = pick(8);
            s.red = (s.athlete + 1 + pick(7)) % 8;
            s.region = kRegions[pick(8)];
        } else if (s.kind == "redraw") {
            s.seed = std::uint32_t(rng());
        }
        return s;
    }

    // --- The end of a round --------------------------------------------------

    void endRound()
    {
        if (live->boutOpen()) {
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Office, "close")));
        }
        if (ringBoard.open) {
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "close")));
        }
        if (away) {
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "back")));
        }
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
        // What still waits was kept back: the ring takes the main database's
        // result for it, where the main database holds the bout.
        for (int turn = 0; turn < 16; ++turn) {
            const QStringList pending = MainDatabaseCopy::pendingKeys(ring);
            const std::map<int, Record> there = byKey(now.main);
            QList<int> held;
            for (const QString& key : pending) {
                ASSERT_FALSE(MainDatabaseCopy::keptBackNote(ring, key.toInt()).isEmpty())
                    << "bout " << key << " waits, though drive M: is there and nothing was kept back\n"
                    << where();
                const auto main = there.find(key.toInt());
                const Record here = byKey(now.ring).at(key.toInt());
                if (main != there.end() && cellOf(main->second, "Tur") == cellOf(here, "Tur") &&
                    cellOf(main->second, "Sira") == cellOf(here, "Sira"))
                    held << key.toInt();
            }
            if (held.isEmpty())
                break;
            ++figures["end of round: bouts kept back taken from the main database"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "align", held.first())));
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
        }
        // After a new draw at the office: what the main database no longer
        // holds waits for good; the ring's operator clears his bouts and
        // gets the office's class again.
        QList<int> ringKeys, mainKeys;
        for (const Record& r : now.ring)
            ringKeys << r.toInt("Kura_Key");
        for (const Record& r : now.main)
            mainKeys << r.toInt("Kura_Key");
        if (!MainDatabaseCopy::pendingKeys(ring).isEmpty() || ringKeys != mainKeys) {
            ASSERT_TRUE(redrawn) << "the ring's bouts are others than the main database's, with no new draw\n"
                                 << where();
            ++figures["end of round: the ring's bouts cleared after a new draw"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "clear")));
            giveTheRingTheClass();
            refresh();
        }
        ASSERT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty()) << where();
        ASSERT_TRUE(notInMain.empty()) << where();

        // Whatever still differs in who fought and who won, the office
        // changed last.
        std::map<int, Record> there = byKey(classRows(db));
        for (const Record& here : classRows(ring)) {
            const int key = here.toInt("Kura_Key");
            for (const QString& c : kOutcome) {
                if (cellOf(here, c) == cellOf(there.at(key), c))
                    continue;
                const auto last = lastOutcomeWriter.find({key, c});
                ASSERT_TRUE(last != lastOutcomeWriter.end() && last->second == Writer::Office)
                    << "bout " << key << " ended otherwise at the ring (" << outcomeOf(here)
                    << ") than in the main database (" << outcomeOf(there.at(key)) << "), and the office did not change "
                    << c << " there\n"
                    << where();
            }
        }
        // The ring takes the main database's result where the two still differ
        // (what the office changed, the scores of a bout the ring opened and
        // closed undecided, which no copy carries).
        auto differs = [](const Record& a, const Record& b) {
            for (const QString& f : a.fieldNames())
                if (f != "Derece1" && f != "Derece2" && a.value(f) != b.value(f))
                    return true;
            return false;
        };
        for (const Record& here : classRows(ring)) {
            const int key = here.toInt("Kura_Key");
            there = byKey(classRows(db));
            const auto current = ring.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
            if (!differs(*current, there.at(key)))
                continue;
            ++figures["end of round: other bouts still differing, taken from the main database"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "align", key)));
        }
        there = byKey(classRows(db));
        for (const Record& here : classRows(ring)) {
            for (const QString& f : here.fieldNames()) {
                if (f != "Derece1" && f != "Derece2") {
                    EXPECT_EQ(here.value(f), there.at(here.toInt("Kura_Key")).value(f))
                        << "bout " << here.toInt("Kura_Key") << " " << f << " (round seed " << roundSeed << ")";
                }
            }
        }
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    }

    QTemporaryDir ringHome;
    Database ring;
    QProcess helper;
    bool ringLost = false;
    Board ringBoard;
    bool away = false;

    QString branch;
    QStringList labels;
    QHash<QString, QString> refusals;   // text -> kind
    QHash<QString, QString> keptForms;   // text -> why the bout waits
    std::uint32_t roundSeed = 0;
    int stepNo = 0;
    QString lastStep;
    QStringList recent;
    Snapshot now;
    std::map<int, QString> notInMain;   // bout -> "decision" or "reset"
    std::map<int, QString> settled;
    std::map<std::pair<int, QString>, Writer> lastOutcomeWriter;
    std::map<QString, int> figures;
    bool redrawn = false;   // the office drew the round's class again
};

TEST_F(TwoWriters, OfficeAndRingWorkOneClassAndTheBracketStaysWholeAndNothingTheRingDecidedIsLost)
{
    for (const Round& round : kRounds) {
        roundSeed = round.seed;
        stepNo = 0;
        recent.clear();
        notInMain.clear();
        settled.clear();
        lastOutcomeWriter.clear();
        redrawn = false;
        ASSERT_NO_FATAL_FAILURE(drawTheClass(round));
        refresh();
        ASSERT_NO_FATAL_FAILURE(checkFaults(db, "main"));
        ASSERT_NO_FATAL_FAILURE(checkFaults(ring, "ring's"));
        ASSERT_NO_FATAL_FAILURE(checkRingChanges());
        std::mt19937 rng(round.seed);
        for (int i = 0; i < kStepsPerRound; ++i)
            ASSERT_NO_FATAL_FAILURE(run(choose(rng)));
        ASSERT_NO_FATAL_FAILURE(endRound());
        figures["steps"] += stepNo;
    }
    for (const auto& [what, count] : figures)
        std::cout << "  " << what.toStdString() << ": " << count << "\n";
}

} // namespace TwoWritersLocal

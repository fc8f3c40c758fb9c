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
// undecided, resets decided bouts ("Sıfırla", "Evet"); the office corrects
// athletes' regions at the weigh-in; the ring loses drive M: and gets it
// back, presses "Bağlantı", and takes the main database's result for a bout
// kept back now and then ("Ana Sistemdeki Sonucu Al"). Refusals are normal
// outcomes and are counted.
//
// After every step:
//   - neither database holds a fault of the class's bracket
//     (BracketRules::faults), the main database above all;
//   - every decision and reset the ring stored is in the main database (its
//     winner and decision there) or waits on the ring's list: the test keeps
//     the ring's bouts the main database does not hold yet, and each of them
//     must be on MainDatabaseCopy::pendingKeys until the main database holds
//     it, the ring's operator took the main database's result for it, or
//     a reset brought the ring back to what it last sent of it (see
//     checkRingChanges);
//   - every text the operators read is one the step may show, word for word.
// At the end of a round drive M: is back, "Bağlantı" sends what waits, the
// ring takes the main database's result for every bout still kept back, and
// nothing waits any more. A bout whose winner, sides or decision still
// differ must then be one the office changed last (the ring learns of the
// office's changes only by taking the main database's result); the ring
// takes it, and the two databases agree column for column, but for the
// places a results posting marks (Derece1, Derece2).
#include "LiveFixture.h"

#include "competition/BracketRules.h"
#include "helpers/RingHelper.h"
#include "competition/WeighCorrection.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "scoring/KuraDraw.h"
#include "scoring/RandomSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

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

// The columns that say who fought a bout and how it ended.
const QStringList kOutcome{"Ad1", "Sira1", "Tur_Key1", "Ad2", "Sira2", "Tur_Key2", "Galip", "Salon", "Karar"};

// The rounds: the seed of each, and its weight class. Among the seeds 1 to
// 160 (500 steps each, all passing), 5 and 100 meet early a ring that
// decides a bout again for its own athlete by the decision the main
// computer gave the other one; 20260509 meets early a "Ana Sistemdeki
// Sonucu Al" whose bouts' sides come from bouts the ring holds otherwise.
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
    QString kind;   // open winner point evaluate close reset correct link away back align
    int key = 0;
    int side = 0;
    QString decision;
    QList<QPair<int, int>> points;   // judge, side
    int athlete = 0;
    QString region;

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
            for (const Record& r : bouts)
                ring.insert("C_KURA", r.toMap());
            for (const Record& r : db.select("select * from C_LISTE where Brans = :b and Cinsiyet = :g",
                                             {{"b", branch}, {"g", kMen}}))
                ring.insert("C_LISTE", r.toMap());
            tx.commit();
        }
        labels.clear();
        for (const Record& r : bouts)
            labels << MatchState::turMac(r.str("Tur"), r.str("Sira"));
        match->shownBranch = branch;
        match->current = 0;
        learnTexts();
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
                                 whatToDo(label));
            for (const QString& kept : labels)
                keptForms.insert("Ana Bilgisayarda " + bout + " Müsabakası Değiştirilmiş. Bu Ringdeki " + branch + "/ " +
                                 kept + " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                 whatToDo(kept));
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
        if (!byRing)
            return QString();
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
            return "kept back";
        if (s.kind == "open" && m.kind == "warning") {
            if (!c.noteBefore.isEmpty() && m.text == c.noteBefore && keptForms.contains(m.text))
                return "told at opening: kept back";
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
            if (ringHolds == result(there.at(it->first))) {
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

        bool refused = false;
        QStringList kinds;
        for (const Said& m : said) {
            const QString kind = classify(m, c);
            ASSERT_FALSE(kind.isEmpty()) << "unexpected " << m.kind << ": " << m.text << "\n" << where();
            kinds << kind;
            ++figures[QString("%1 %2").arg(nameOf(s.who), kind)];
            refused = refused || kind.startsWith("refusal");
        }
        ++figures[QString("%1 step %2").arg(nameOf(s.who), s.kind)];
        recent << lastStep + (kinds.isEmpty() ? QString() : " [" + kinds.join("; ") + "]");
        if (recent.size() > 16)
            recent.removeFirst();

        // Who last changed who fought each bout of the main database and
        // how it ended, column by column.
        const std::map<int, Record> mainAfter = byKey(now.main);
        for (const Record& r : mainBefore)
            for (const QString& column : kOutcome)
                if (cellOf(r, column) != cellOf(mainAfter.at(r.toInt("Kura_Key")), column))
                    lastOutcomeWriter[{r.toInt("Kura_Key"), column}] = s.who;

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
        }
        ASSERT_NO_FATAL_FAILURE(checkFaults(db, "main"));
        ASSERT_NO_FATAL_FAILURE(checkFaults(ring, "ring's"));
        ASSERT_NO_FATAL_FAILURE(checkRingChanges());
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
        // result for it.
        for (int turn = 0; turn < 16; ++turn) {
            const QStringList pending = MainDatabaseCopy::pendingKeys(ring);
            if (pending.isEmpty())
                break;
            for (const QString& key : pending)
                ASSERT_FALSE(MainDatabaseCopy::keptBackNote(ring, key.toInt()).isEmpty())
                    << "bout " << key << " waits, though drive M: is there and nothing was kept back\n"
                    << where();
            ++figures["end of round: bouts kept back taken from the main database"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "align", pending.first().toInt())));
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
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
    QSet<QString> keptForms;
    std::uint32_t roundSeed = 0;
    int stepNo = 0;
    QString lastStep;
    QStringList recent;
    Snapshot now;
    std::map<int, QString> notInMain;   // bout -> "decision" or "reset"
    std::map<int, QString> settled;
    std::map<std::pair<int, QString>, Writer> lastOutcomeWriter;
    std::map<QString, int> figures;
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

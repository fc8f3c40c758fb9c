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
// The office has an ordinary day of corrections besides: it corrects
// athletes' regions and clubs at the weigh-in (mostly athletes of the ring's
// exchanges), corrects an athlete's name with "Düzelt" (another spelling of
// the same length: the same athlete, his back number), mostly in a bout the
// ring is about to decide or has decided, makes and cancels the class's ring
// plan ("Maçların Ringlere Dağıtılması"), enters bouts of another class by
// hand ("Sporcu Giriş"), and now and then clears the bouts ("Önceki
// Müsabakaların Silinmesi") and draws the class again with another seed, so
// that its keys come back with other pairings (or the ring's keys are no
// bouts of the class there at all); the ring does not learn of it. The ring
// enters bouts of that class by hand too ("Sporcu Kayıt" at its match
// screen) and decides them: it receives the office's bout counter with the
// class, so its first bout entered by hand takes the key the office gives
// its own. Both computers delete bouts (the bout popup's "Sil"; the ring
// mostly an undecided bout the main database holds, so the deletion waits;
// a bout the winners of earlier bouts come on to is refused)
// and exchange two seated athletes ("Seç", later "Değiştir": the athlete
// read when picked, both bouts read again at the exchange, which a decision
// copied meanwhile refuses); the ring backs its database up ("Bilgilerin
// Yedeklenmesi") at random moments, and the office later gathers the
// results of such a copy ("Sonuçlarının Toplanması"), often stale against
// the main database by then; the office's "Düzelt" tries to move a bout of
// the class into another class (refused while the class's bracket follows
// it) and moves bouts entered by hand at either computer into yet another
// class. Refusals are normal outcomes and are counted.
//
// After every step:
//   - neither database holds a fault of a class's bracket
//     (BracketRules::faults of every class either holds), the main database
//     above all;
//   - every decision and reset the ring stored is in the main database (its
//     winner and decision there, in the same bout: the same class, round and
//     number, with the athletes the draw seated) or waits on the ring's list:
//     the test keeps the ring's bouts the main database does not hold yet,
//     and each of them must be on MainDatabaseCopy::pendingKeys until the
//     main database holds it, the ring's operator took the main database's
//     result for it, or a reset brought the ring back to what it last sent
//     of it (see checkRingChanges);
//   - an exchange on the ring reaches the main database or waits, both of
//     its bouts on the list until the main database holds their sides as
//     the ring does; a deletion on the ring puts the bouts it changed on
//     the list, and the bout deleted leaves it;
//   - every name of an athlete in either database's bouts of the class is a
//     spelling of the athlete of its back number (checkNamesFollowNumbers);
//   - after each copy the ring's operator asked for ("Bağlantı"), no bout
//     waits kept back while the main database holds the bout with the
//     ring's winner, decision and sides (see checkKeptBack), and a bout
//     waits at all only where the main computer decided otherwise, as the
//     two databases show it: it holds the bout with another result (none,
//     where it took back the ring's), or no longer holds it (a bout of the
//     draw moved out of its class included); the bout waits with such a
//     bout (a side, or the
//     ring's exchange); or its side followed a bout the ring deleted, which
//     the main database holds still (see checkWhyBoutsWait). A name spelled
//     otherwise, a region or club corrected, a bout entered by hand under
//     the office's key, the office's opening or ring plan, a bout entered
//     by hand moved into another class keep nothing back;
//   - a bout that leaves the ring's list (not deleted there) is in the main
//     database: the same bout with the ring's winner by back number and its
//     decision, the names, regions and clubs the main database holds for the
//     athletes the copy seated or named, the office's ring plan as it was; a
//     bout the ring entered by hand as a bout of the main database's own,
//     never one the office entered (see checkLeftTheList);
//   - a deletion, an exchange, a move into another class and a gathering
//     change what they say, and only that (see checkUpkeep, checkGathering);
//     a gathering finds a bout entered by hand by its identity, and leaves a
//     result out for the bracket only where taking it would break it (see
//     expectGathering);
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
// gets the office's class again; so after a deletion or a move that left
// the two computers with other bouts of the class.
#include "LiveFixture.h"

#include "app/GatherPlan.h"
#include "app/Main.h"
#include "app/StationMaintenance.h"
#include "app/StationUpkeep.h"
#include "app/dialogs/SifreCheck.h"
#include "app/kit/DbGrid.h"
#include "app/kit/ReservedRows.h"
#include "competition/BoutIdentity.h"
#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"
#include "competition/WeighCorrection.h"
#include "helpers/RingHelper.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "scoring/DrawUpkeep.h"
#include "scoring/KuraDraw.h"
#include "scoring/KuraList.h"
#include "scoring/RandomSource.h"
#include "scoring/RingDag.h"
#include "support/PowerCutProbe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace TwoWritersLocal {

const QString kAthletes[] = {
    QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI"), QStringLiteral("HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ"),
    QStringLiteral("OĞUZHAN ŞÜKRÜ DEMİRKAPILIOĞLU GÜRSOYLARI"), QStringLiteral("KEMAL İSMAİL ÖZBAĞIRTANOĞLU YILDIRIMLARI"),
    QStringLiteral("MUSTAFA ÇAĞATAY KÖSEOĞLU BÜYÜKKARAKAŞLAR"), QStringLiteral("İBRAHİM EDHEM GÜNDOĞDUOĞLU KARAÇAYIROĞLU"),
    QStringLiteral("SÜLEYMAN ŞAHİN ÇİFTÇİOĞLU DAĞDELENLİLERİ"), QStringLiteral("YUSUF ZİYA ÖZTÜRKMENOĞLU KAHRAMANLARINDA"),
};
// The other spelling of each athlete's name, as the office corrects it
// ("Düzelt"): as long as the draw's, and the same athlete (his back number).
const QString kAthletesCorrected[] = {
    QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞLULARI"), QStringLiteral("HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERI"),
    QStringLiteral("OĞUZHAN ŞÜKRÜ DEMİRKAPİLİOĞLU GÜRSOYLARI"), QStringLiteral("KEMAL İSMAİL ÖZBAĞIRTANOĞLU YILDIRIMLARİ"),
    QStringLiteral("MUSTAFA ÇAĞATAY KÖSEOĞLU BÜYÜKARAKAŞLARI"), QStringLiteral("İBRAHİM ETHEM GÜNDOĞDUOĞLU KARAÇAYIROĞLU"),
    QStringLiteral("SÜLEYMAN ŞAHİN ÇİFTÇİOĞLU DAĞDELENLİLERI"), QStringLiteral("YUSUF ZİYA ÖZTÜRKMENOĞLU KAHRAMANLARİNDA"),
};
// The athletes of the bouts entered by hand ("Sporcu Kayıt"), in their two
// spellings: none of them is weighed in, so a drawn athlete's back number
// one of their bouts carries (the bout counter numbers its two sides) is
// never one of theirs.
const QString kHandAthletes[] = {
    QStringLiteral("ZEKİ MÜRSEL KARAPINARLIOĞLU ÇAYKARALILAR"), QStringLiteral("YUSUF KENAN DEMİRBİLEKOĞLU SARIKAMIŞLILA"),
    QStringLiteral("KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARIM"), QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞLILA"),
    QStringLiteral("RECEP TAYFUN KOCABIYIKOĞLU ÇANAKKALELİLE"), QStringLiteral("AHMET NECDET YÜCEDAĞLIOĞLU KIRKLARELİLİL"),
    QStringLiteral("BEKİR SITKI KÖROĞLUOĞULLARI DİVRİĞİLİLER"), QStringLiteral("CEVDET ORHAN TAŞKÖPRÜLÜOĞLU ŞEBİNKARAHİS"),
};
const QString kHandAthletesCorrected[] = {
    QStringLiteral("ZEKİ MÜRSEL KARAPINARLIOĞLU ÇAYKARALİLAR"), QStringLiteral("YUSUF KENAN DEMİRBİLEKOĞLU SARIKAMIŞOĞLU"),
    QStringLiteral("KAAN ERTUĞRUL BOZKURTOĞLU KARADAĞLILARİM"), QStringLiteral("LEVENT ŞAHAP GÜLERYÜZOĞLU HACIBEKTAŞOĞLU"),
    QStringLiteral("RECEP TAYFUN KOCABIYIKOĞLU ÇANAKKALELİLİ"), QStringLiteral("AHMET NECDET YÜCEDAĞLİOĞLU KIRKLARELİLİL"),
    QStringLiteral("BEKİR SITKI KÖROĞLUOĞULLARI DİVRİĞİLİLAR"), QStringLiteral("CEVDET ORHAN TAŞKÖPRÜLÜOĞLU ŞEBİNKARAHİZ"),
};
// Which athlete a spelling names: 0 to 7 the drawn ones, 8 to 15 those of
// the bouts entered by hand (-1: none of them).
int athleteOf(const QString& name)
{
    for (int i = 0; i < 8; ++i) {
        if (name == kAthletes[i] || name == kAthletesCorrected[i])
            return i;
        if (name == kHandAthletes[i] || name == kHandAthletesCorrected[i])
            return 8 + i;
    }
    return -1;
}
// The athlete's name as the draw or the entry spells it, and its other
// spelling.
QString spelling(int athlete, bool corrected)
{
    if (athlete >= 8)
        return corrected ? kHandAthletesCorrected[athlete - 8] : kHandAthletes[athlete - 8];
    return corrected ? kAthletesCorrected[athlete] : kAthletes[athlete];
}
// Whether two names are one athlete's, in either spelling.
bool sameAthleteName(const QString& a, const QString& b)
{
    return a == b || (athleteOf(a) >= 0 && athleteOf(a) == athleteOf(b));
}
const QString kRegions[] = {"ANKARA", "İSTANBUL", "İZMİR", "ANTALYA", "KONYA", "TRABZON", "ERZURUM", "EDİRNE"};
// An athlete's club: his region's, or the other club of the region the
// weigh-in's correction moves him to.
QString clubOf(const QString& region, int kind)
{
    return region + (kind == 0 ? " GENÇLİK SPOR KULÜBÜ" : " İHTİSAS SPOR KULÜBÜ");
}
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
// "Düzelt" moves a bout of the drawn class into a class of this weight
// (refused while the class's bracket follows it), and a bout entered by
// hand into a class of that one.
const QString kMovedWeight = QStringLiteral("99");
const QString kHandMovedWeight = QStringLiteral("95");
// A class of the bouts entered by hand or moved, as "Sporcu Giriş" names it.
QString classOfWeight(const QString& weight)
{
    return weight + " KG " + kMen + " " + kHandCategory;
}
// The folders the ring's backup is made in (a stick the office carries):
// the office gathers the results of one of them later.
constexpr int kCopyFolders = 3;
// The special code that opens the exchange on the match screen.
const QString kSpecialCode = QStringLiteral("KOD");
// The match screen's texts of a deletion.
QString deletionQuestion(const Record& bout)
{
    return bout.str("Ad1") + " / " + bout.str("Ad2") + "\nMüsabakası Silinecektir. Eminmisiniz ...?";
}
const QString kDeleted = QStringLiteral("Müsabaka Silindi ...!");
// The refusal of "Sil" on a bout the winners of earlier bouts come on to:
// without it they could go nowhere.
QString strandsText(const QString& weightClass, const QString& bout, const QStringList& earlier)
{
    QStringList names = earlier;
    const QString last = names.takeLast();
    return weightClass + "/ " + bout + " Müsabakası Silinemez: " +
           (names.isEmpty() ? last : names.join(", ") + " ve " + last) +
           (earlier.size() == 1 ? " Müsabakasının Galibi Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura Çıkacağı "
                                  "Müsabaka Kalmaz."
                                : " Müsabakalarının Galipleri Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura "
                                  "Çıkacakları Müsabaka Kalmaz.") +
           " Kura Değişecekse Kura Listesini Silip Yeniden Kura Çekiniz ...!";
}
// "Sonuçlarının Toplanması" and "Bilgilerin Yedeklenmesi".
const QString kGatherQuestion = QStringLiteral("Seçilecek dosyadaki Müsabaka Sonuçları Kura listelerine "
                                               "aktarılacaktır.\nDevam etmeden önce yedek almayı unutmayınız. Devam "
                                               "Edilsinmi ?");
const QString kBackupFolderTitle = QStringLiteral("Select a folder for saving:");

// The columns that say who fought a bout and how it ended.
const QStringList kOutcome{"Ad1", "Sira1", "Tur_Key1", "Ad2", "Sira2", "Tur_Key2", "Galip", "Salon", "Karar"};

// The rounds: the seed of each, and its weight class. With these seeds the
// office makes the ring plan twenty-five times, cancels it twenty-three
// times and enters sixteen bouts by hand, the ring seventeen (three times
// under the key the office gave its own; five bouts entered by hand carry a
// drawn athlete's number on a side); the office draws the class again in
// six rounds (the ring's results wait, not there or with other athletes
// there, and the ring's operator clears his bouts at the end of seven
// rounds). It corrects eighty-three names and eighty-three regions and
// clubs. The office exchanges twenty-four athletes (fifteen times the two
// sides of one bout, fourteen times athletes of bouts entered by hand),
// once refused for a decision the ring copied since "Seç", the ring
// fifty-three (thirty-three times the two sides of one bout), once refused;
// the ring deletes twenty-nine bouts (twenty-three more refused for the
// winners of earlier bouts, who could then go nowhere, four for a decided
// next bout; eight undecided ones the main database holds), the office one
// (three times refused for earlier winners). The ring's file is put back
// from an earlier copy eleven times. The office gathers ten backups of the
// ring's database: one bout held there alike, one decided otherwise there,
// ten held there with other athletes, four not there; "Düzelt" is refused
// for twelve bouts of the bracket and moves eight bouts entered by hand
// into other classes. After the links, some sixty bouts wait for another
// result there, two hundred and forty-four for a bout the main database no
// longer holds, twenty-three with such a bout, five for the ring's
// deletion; of the bouts entered by hand, ten wait for other athletes
// there, ninety for a bout the main database no longer holds. The day
// takes some 75 s on two cores, the ring stopped at every point of its
// copy some 45 s more.
// A round's class is weighed in with back numbers, or it is a list the
// weigh-in did not make (`numbered` false: the draw seats every athlete
// with 0, and each is known by his name). In a round `handInClass` bouts are
// entered by hand in the drawn class itself, three of them at the office
// before the ring gets the class, and the weigh-in numbers the athletes so
// that the bout counter gives such bouts' sides drawn athletes' numbers.
struct Round {
    std::uint32_t seed;
    int weight;
    bool numbered = true;
    bool handInClass = false;
};
const Round kRounds[] = {{124, 54},        {67, 57},  {44, 60}, {197, 63}, {99, 67}, {31, 70, false, false},
                         {158, 75, true, true}, {213, 81, false, true}};
constexpr int kStepsPerRound = 440;
// The day's rounds: kRounds, or their classes with other seeds, one each,
// from BRIVEX_TWO_WRITERS_SEEDS ("5,81,2024": as many rounds, eight at
// most), so that a developer can look at other days than the suite's; the
// suite sets none.
std::vector<Round> daysRounds()
{
    std::vector<Round> rounds(std::begin(kRounds), std::end(kRounds));
    const QString seeds = qEnvironmentVariable("BRIVEX_TWO_WRITERS_SEEDS");
    if (seeds.isEmpty())
        return rounds;
    std::vector<Round> chosen;
    for (const QString& seed : seeds.split(',', Qt::SkipEmptyParts)) {
        if (chosen.size() == rounds.size())
            break;
        Round r = rounds[chosen.size()];
        r.seed = seed.trimmed().toUInt();
        chosen.push_back(r);
    }
    return chosen;
}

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
    QString detail = QString();     // a box's long list below its text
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
    // open winner point evaluate close reset delete pick exchange enter; the
    // office's correct rename plan unplan redraw gather move movehand; the
    // ring's link away back align clear backup restore unpick cut
    QString kind;
    int key = 0;
    int side = 0;
    QString decision;
    QList<QPair<int, int>> points;   // judge, side
    int athlete = 0;                 // correct: the athlete (0 to 7); enter: the blue athlete (8 to 15)
    int red = 0;                     // enter: the red athlete
    QString region;                  // correct; enter: both athletes' region
    int club = 0;                    // correct: the region's club (0) or its other one (1)
    QString name;                    // rename: the name as the office spells it now
    int rings = 0;                   // plan
    std::uint32_t seed = 0;          // redraw
    int folder = 0;                  // backup, gather, restore: the folder of the copy
    QString weight;                  // move, movehand: the class's new weight; enter: the bout's class's
    int point = 0;                   // cut: the change of a database file the ring's program stops at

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
            t += QString(" %1 -> %2").arg(athlete).arg(clubOf(region, club));
        if (kind == "rename")
            t += QString(" side %1 -> %2").arg(side).arg(name);
        if (kind == "enter")
            t += QString(" %1 / %2 %3 in %4 KG").arg(athlete).arg(red).arg(region, weight);
        if (kind == "plan")
            t += QString(" over %1 rings").arg(rings);
        if (kind == "redraw")
            t += QString(" with seed %1").arg(seed);
        if (kind == "pick" || kind == "exchange")
            t += QString(" side %1").arg(side);
        if (kind == "backup" || kind == "gather" || kind == "restore")
            t += QString(" copy %1").arg(folder);
        if (kind == "move" || kind == "movehand")
            t += QString(" into %1 KG").arg(weight);
        if (kind == "cut")
            t += QString(" at change %1, then link").arg(point);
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
// Whether two rows hold one outcome, an athlete's name in either spelling
// (a name the office corrected is the same athlete's).
bool sameOutcome(const Record& a, const Record& b)
{
    for (const QString& c : kOutcome) {
        const bool name = c.startsWith("Ad") || c == "Salon";
        if (name ? !sameAthleteName(cellOf(a, c), cellOf(b, c)) : cellOf(a, c) != cellOf(b, c))
            return false;
    }
    return true;
}

class TwoWriters : public LiveTest {
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        for (const QString& name : kAthletes)
            ASSERT_EQ(name.size(), 40) << name;
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(kAthletesCorrected[i].size(), 40) << kAthletesCorrected[i];
            ASSERT_NE(kAthletesCorrected[i], kAthletes[i]);
        }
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
        ringFile = DriveMap::toHost(RegistryValues::dbq());
        DriveMap::setDataRoot(dir.path());
        Registry::reload();
        ring.open(ringFile);
        ASSERT_NE(ring.hostPath(), db.hostPath());
        // The exchange's special code, typed on the office's match screen.
        db.update("C_SAYI", {{"OzelKod", kSpecialCode}}, "1 = 1");
        ASSERT_TRUE(stick.isValid());
        for (int i = 1; i <= kCopyFolders; ++i)
            ASSERT_TRUE(QDir(stick.path()).mkpath(QString::number(i)));

        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ASSERT_NO_FATAL_FAILURE(startRing());
    }

    void TearDown() override
    {
        KuraList->hide();
        stopRing();
        ring.close();
        LiveTest::TearDown();
    }

    // The ring's program started (it says "ready"), and stopped as its
    // operator ends it.
    void startRing()
    {
        helper.start(BRIVEX_RING_STEPS, {ringHome.path()});
        ASSERT_TRUE(helper.waitForStarted(60000));
        ASSERT_EQ(readAnswer().value("ready").toBool(), true);
        ringBoard = Board();
    }
    void stopRing()
    {
        if (helper.state() != QProcess::Running)
            return;
        helper.write("quit\n");
        if (!helper.waitForFinished(60000))
            helper.kill();
        EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(helper.exitCode(), 0);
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

    // The drawn bouts of the round's class (the bouts entered by hand in it
    // are kept apart: each computer gives them keys of its own).
    Records classRows(const Database& on) const
    {
        Records rows;
        for (const Record& r : on.select("select * from C_KURA where Brans = :b and Cinsiyet = :g order by Kura_Key",
                                         {{"b", branch}, {"g", kMen}}))
            if (!byHand(r))
                rows << r;
        return rows;
    }
    // A bout entered by hand: "Sporcu Kayıt" gives it a round of its own.
    static bool byHand(const Record& r) { return r.str("Tur") == "Final"; }
    // The bouts entered by hand a database holds, of any class.
    static Records handRows(const Database& on)
    {
        Records rows;
        for (const Record& r : on.select("select * from C_KURA order by Kura_Key"))
            if (byHand(r))
                rows << r;
        return rows;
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
        // (A class bouts are entered in by hand is named as the bout entry
        // names it.)
        branch = round.handInClass ? classOfWeight(QString::number(round.weight))
                                   : QString("%1 KİLO ERKEK BÜYÜKLER").arg(round.weight);
        numbered = round.numbered;
        handInClass = round.handInClass;
        roundWeight = QString::number(round.weight);
        {
            Transaction tx(db);
            // The weight category, as its screen registers it: the match
            // screen finds the class's gender there.
            db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", branch}, {"E_B", "E"}});
            // The draw takes the next eight keys of the bout counter, each
            // bout entered by hand the three after: the weigh-in's numbers
            // follow them, so that such a bout's sides carry drawn athletes'
            // numbers.
            if (round.handInClass && round.numbered)
                Counters::set(db, "sayi3", Counters::current(db, "sayi2") + 8);
            for (int i = 0; i < 8; ++i) {
                const int key = Counters::next(db, "sayi1");
                const QVariant number = round.numbered ? QVariant(Counters::next(db, "sayi3")) : QVariant();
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
        athleteNumbers.clear();
        for (const Record& r : db.select("select Sira from C_LISTE where Brans = :b and Cinsiyet = :g order by Liste_Key",
                                         {{"b", branch}, {"g", kMen}}))
            athleteNumbers << cellOf(r, "Sira");
        if (!round.numbered) {
            for (const Record& r : bouts)
                for (const char* n : {"Sira1", "Sira2"})
                    ASSERT_TRUE(cellOf(r, n).isEmpty() || cellOf(r, n) == "0") << "the draw seated a back number";
        }
        // The office enters bouts by hand in the class before the ring gets
        // it.
        if (round.handInClass)
            for (int i = 0; i < 3; ++i) {
                ui().clear();
                ASSERT_NE(officeEnters(QString::number(round.weight), 8 + 2 * i, 9 + 2 * i, kRegions[i]), 0)
                    << ui().texts().join(" | ");
                ui().clear();
            }
        // The ring's operator clears the day's earlier bouts (all of them
        // reached the main database) before he gets the new class.
        if (ring.scalar("select count(*) from C_KURA").toInt() > 0) {
            const QJsonObject cleared = tellRing("clear");
            ASSERT_FALSE(cleared.contains("exception")) << cleared.value("exception").toString();
            ASSERT_EQ(ring.scalar("select count(*) from C_KURA").toInt(), 0);
        }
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
    // ring's database, and the counter of the bouts entered by hand as the
    // main database has it: the next bout each computer enters by hand takes
    // the same key.
    void giveTheRingTheClass()
    {
        Transaction tx(ring);
        for (const Record& r : classRows(db)) {
            ring.insert("C_KURA", r.toMap());
            agreedSeats[r.toInt("Kura_Key")] = seatsOf(r);
        }
        // (The bouts entered by hand in the class come with it.)
        for (const Record& r : handRows(db))
            if (r.str("Brans") == branch && r.str("Cinsiyet") == kMen)
                ring.insert("C_KURA", r.toMap());
        Counters::set(ring, "sayi2", Counters::current(db, "sayi2"));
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

    // "Sporcu Giriş" at the office: a bout of the class of `weight` entered
    // by hand, the two athletes of one region; its key (0: not saved).
    int officeEnters(const QString& weight, int blue, int red, const QString& region)
    {
        Kura_Kayit->FBoutKey = 0;
        modals().expect("TKura_Kayit", [&](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            d->Edit9->setText(weight);
            pick(d->ComboBox4, kMen);
            pick(d->DBLookupComboBox5, kHandCategory);
            d->Edit3->setText(spelling(blue, false));
            pick(d->DBLookupComboBox1, region);
            d->Edit4->setText(clubOf(region, 0));
            d->Edit5->setText(spelling(red, false));
            pick(d->DBLookupComboBox2, region);
            d->Edit6->setText(clubOf(region, 0));
            click(d->BitBtn1);
        });
        Kura_Kayit->showModal();
        if (Kura_Kayit->FSaved != 1)
            return 0;
        const int key = Kura_Kayit->FSavedBoutKey;
        if (const auto row = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}})) {
            officeIdentities.insert(cellOf(*row, "Kimlik"));
            handIdentities.insert(cellOf(*row, "Kimlik"));
            // Its sides numbered from the bout counter as a drawn athlete of
            // the class is.
            for (const char* n : {"Sira1", "Sira2"})
                if (row->str("Brans") == branch && athleteNumbers.contains(cellOf(*row, n)))
                    ++figures["bouts entered by hand numbering a side as a drawn athlete of the class"];
        }
        return key;
    }

    // "Uyarı" answered "Evet"; its question noted.
    void answerForm5(QList<Said>& said)
    {
        modals().expect("TForm5", [&said](QDialog*) {
            said << Said{"form5", Form5->Label1->text()};
            click(Form5->BitBtn1);
        });
    }

    // The office's "Düzelt" of a bout: `change` fills the dialog, "Kaydet";
    // the box closed when the save is refused.
    static void correctBout(int key, QList<Said>& said, const std::function<void(TKura_Kayit*)>& change)
    {
        Kura_Kayit->FBoutKey = key;
        Kura_Kayit->FOwnDatabase = 0;
        Kura_Kayit->setChangeFieldsEnabled(true);
        modals().expect("TKura_Kayit", [change](QDialog*) {
            TKura_Kayit* d = Kura_Kayit;
            change(d);
            click(d->BitBtn1);
            if (d->FSaved != 1)
                click(d->BitBtn2);
        });
        Kura_Kayit->showModal();
        Kura_Kayit->setChangeFieldsEnabled(false);
        if (modals().pending() != 0) {
            modals().clear();
            said << Said{"missing", "the bout's details did not show"};
        }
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
            // A class the main database holds no bout of is not listed.
            RingDag->DateTimePicker1->setDate(kDay);
            bool listed = false;
            modals().expect("TRingDag", [this, &s, &said, &listed](QDialog*) {
                if (s.kind == "plan")
                    RingDag->ComboBox1->setCurrentIndex(s.rings - 1);
                TDBGrid* grid = RingDag->DBGrid1;
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->record(row).str("Brans") == branch) {
                        listed = true;
                        grid->selectionModel()->select(grid->model()->index(row, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    }
                if (listed)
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
            // "Sporcu Giriş": a bout of a class of its own, or of the drawn
            // class.
            if (officeEnters(s.weight, s.athlete, s.red, s.region) == 0)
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
        } else if (s.kind == "delete") {
            // The bout popup's "Sil" on the match screen, shown for the
            // step: the class chosen, the bout's row current.
            if (onMatchScreen(s.key, "Hakem", said)) {
                answerForm5(said);
                KuraList->Delete1->trigger();
                if (modals().pending() != 0) {
                    modals().clear();
                    said << Said{"unasked", "the deletion's question did not show"};
                }
            }
            KuraList->hide();
        } else if (s.kind == "pick") {
            // "Seç" on a name, the special code typed: the screen stays
            // shown until "Değiştir".
            if (onMatchScreen(s.key, QString("Ad%1").arg(s.side), said)) {
                KuraList->Sec1->trigger();
                if (KuraList->FSwapBoutKey != s.key)
                    said << Said{"missing", "the athlete was not picked: " + KuraList->Sec1->text()};
            }
            if (KuraList->FSwapBoutKey != s.key)
                KuraList->hide();
        } else if (s.kind == "unpick") {
            // The operator leaves the match screen; it forgets the pick when
            // it is shown again.
            KuraList->hide();
        } else if (s.kind == "exchange") {
            // "Değiştir" on a name of the list as it stood at "Seç".
            TDBGrid* grid = KuraList->DBGrid1;
            const QString field = QString("Ad%1").arg(s.side);
            if (!grid->locate("Kura_Key", s.key)) {
                said << Said{"missing", "the bout is not on the match screen's list"};
            } else {
                grid->setCurrentIndex(grid->model()->index(grid->currentRow(), grid->columnOf(field)));
                KuraList->Degistir1->trigger();
            }
            if (KuraList->FSwapBoutKey != 0)
                said << Said{"missing", "the pick stayed after \"Değiştir\""};
            KuraList->hide();
        } else if (s.kind == "gather") {
            // "Sonuçlarının Toplanması": the administrator's password,
            // "Evet", the copy chosen.
            modals().expect("TSifreCheck", [](QDialog*) {
                SifreCheck->Edit1->setText(kInitialAdminPassword);
                click(SifreCheck->BitBtn1);
            });
            answerForm5(said);
            ui().answerFile(copyPath(s.folder));
            Main->runCommand("SonularnnToplanmas1");
            if (modals().pending() != 0) {
                modals().clear();
                said << Said{"missing", "the password or the question did not show"};
            }
        } else if (s.kind == "move" || s.kind == "movehand") {
            // The bout popup's "Düzelt": another weight typed, the class
            // named anew; the box closed when the save is refused.
            correctBout(s.key, said, [&s](TKura_Kayit* d) {
                d->Edit9->setText(s.weight);
                pick(d->ComboBox4, kMen);
                pick(d->DBLookupComboBox5, kHandCategory);
            });
        } else if (s.kind == "rename") {
            // The bout popup's "Düzelt": the athlete's name typed in another
            // spelling; the weight, class and back number as they are.
            correctBout(s.key, said,
                        [&s](TKura_Kayit* d) { (s.side == 1 ? d->Edit3 : d->Edit5)->setText(s.name); });
        } else if (s.kind == "correct") {
            // The weigh-in's "Bilgi Düzeltme": another region, and the
            // region's club or its other one.
            const Record athlete =
                db.select("select * from C_LISTE where Brans = :b and Cinsiyet = :g order by Liste_Key",
                          {{"b", branch}, {"g", kMen}})[s.athlete];
            WeighCorrection::saveList(db,
                                      {athlete.toInt("Sira"), athlete.toInt("Musteri_Key"), s.region,
                                       clubOf(s.region, s.club), QString(), false},
                                      {"ADMIN", kDay});
        }
        for (const UiRequest& r : ui().requests)
            said << Said{uiKindName(r.kind), r.text, r.detail};
        ui().clear();
        return said;
    }

    // The office's match screen shown with the class's bouts, the cursor on
    // the bout's cell, the special code typed. What the screen's activation
    // says is said in the step.
    bool onMatchScreen(int key, const QString& field, QList<Said>& said)
    {
        KuraList->show();
        // The bout's class: the round's, or one of bouts entered by hand.
        const auto bout = db.first("select Brans from C_KURA where Kura_Key = :k", {{"k", key}});
        pick(KuraList->DBLookupComboBox1, bout ? bout->str("Brans") : branch);
        KuraList->Edit5->setText(kSpecialCode);
        TDBGrid* grid = KuraList->DBGrid1;
        if (!KuraList->boutListOpen() || !grid->locate("Kura_Key", key)) {
            said << Said{"missing", "the bout is not on the match screen's list"};
            return false;
        }
        grid->setCurrentIndex(grid->model()->index(grid->currentRow(), grid->columnOf(field)));
        if (grid->currentField() != field) {
            said << Said{"missing", "the cursor is not on " + field};
            return false;
        }
        return true;
    }

    QString copyPath(int folder) const
    {
        return QDir(stick.path()).filePath(QString::number(folder) + "/Fdr.mdb");
    }

    // --- The ring's steps, in its own program ------------------------------

    QList<Said> ringStep(const Step& s, QJsonObject& answer)
    {
        if (s.kind == "restore") {
            // The ring's operator puts back a copy of his database file he
            // kept earlier (his backup on the stick), with his program
            // stopped, and starts it again.
            QList<Said> said;
            stopRing();
            ring.close();
            for (const char* part : {"", "-wal", "-shm", "-journal"})
                QFile::remove(ringFile + part);
            if (!QFile::copy(copyPath(s.folder), ringFile))
                said << Said{"missing", "the copy of the ring's file was not put back"};
            QFile::setPermissions(ringFile, QFile::permissions(ringFile) | QFileDevice::WriteOwner);
            ring.open(ringFile);
            startRing();
            return said;
        }
        if (s.kind == "cut") {
            // "Bağlantı", the ring's program stopped at the chosen change of
            // a database file (or not, where the copy makes fewer), and
            // started again.
            ringCut = false;
            if (tellRing(QString("cut %1").arg(s.point)).isEmpty())
                return {};
            helper.write("link\n");
            while (!helper.canReadLine() && helper.waitForReadyRead(60000)) {
            }
            if (!helper.canReadLine()) {
                if ((helper.state() != QProcess::NotRunning && !helper.waitForFinished(60000)) ||
                    helper.exitStatus() != QProcess::NormalExit ||
                    helper.exitCode() != PowerCutProbe::kExitCode) {
                    ringLost = true;
                    ADD_FAILURE() << "the ring program ended otherwise than at the cut (" << helper.exitCode() << ")";
                    return {};
                }
                ringCut = true;
                startRing();
                return {};
            }
        }
        QString command = s.kind;
        if (s.kind == "open" || s.kind == "reset" || s.kind == "align" || s.kind == "delete")
            command += " " + QString::number(s.key);
        else if (s.kind == "pick" || s.kind == "exchange")
            command += QString(" %1 %2").arg(s.key).arg(s.side);
        else if (s.kind == "backup")
            command += " " + QDir(stick.path()).filePath(QString::number(s.folder));
        else if (s.kind == "winner")
            command += QString(" %1 %2").arg(s.side).arg(s.decision);
        else if (s.kind == "evaluate")
            command += " " + QString::number(s.side);
        else if (s.kind == "enter")
            command += " " + QStringList{s.weight, kMen, kHandCategory, spelling(s.athlete, false), s.region,
                                         clubOf(s.region, 0), spelling(s.red, false), s.region, clubOf(s.region, 0)}
                                 .join(';');
        QList<Said> said;
        if (s.kind == "cut") {
            // (The link's answer, its program not stopped before the end.)
            answer = QJsonDocument::fromJson(helper.readLine()).object();
            for (const QJsonValue& m : answer.value("messages").toArray())
                said << Said{m["kind"].toString(), m["text"].toString()};
        } else if (s.kind == "point") {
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
        Record boutBefore;          // the bout opened, deleted or moved, before
        int pendingBefore = 0;
        int pendingAfter = 0;
        int nothingToSend = 0;      // bouts on the list the ring no longer holds, or holds empty where main lacks them
        QStringList notesAfter;     // the ring's notes of kept-back bouts
        QStringList waitingBefore;  // the ring's bouts on its list, as "category/ label", by key
        int plannedAfter = 0;       // the class's bouts in the ring plan after the step
        bool mainLacks = false;     // the main database holds no bout of the class under the step's key
        QStringList nextDecided;    // delete: the decided bouts that hold its winner, by label
        QStringList stranded;       // delete: the bouts whose winners come on to it and could then go
                                    // nowhere (another bout of a later round stands), by label
        bool gone = false;          // delete: the bout is no longer there
        QString swapRefusal;        // exchange: what changed since "Seç" in the bouts as the list showed them
                                    // ("" when nothing did)
        bool inBracket = false;     // move: the class's bracket follows the bout, or it follows bouts of it
        bool moved = false;         // move: the bout is in the new class
        QString gathered;           // gather: the counts it tells
        QString gatheredDetail;     // gather: the bouts left out, by cause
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
        // What a bout's sides show: an athlete (in either spelling), or the
        // bout whose winner (or loser, for the third place) it waits for.
        QStringList names;
        for (int i = 0; i < 8; ++i)
            names << kAthletes[i] << kAthletesCorrected[i];
        QStringList sides = names;
        for (const QString& label : labels)
            sides << label;
        for (const QString& name : std::as_const(names)) {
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
            // (The office may have moved the bout into another class since:
            // a bout of the class no bracket links any more.)
            for (const QString& there : {bout, classOfWeight(kMovedWeight) + "/ " + label})
                for (const QString& h : held)
                    keptForms.insert("Ana Bilgisayarda " + there + " Müsabakası Değiştirilmiş (Ana Sistemde: " + h +
                                         "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                         whatToDo(label),
                                     "changed there");
            for (const QString& kept : labels) {
                keptForms.insert("Ana Bilgisayarda " + bout + " Müsabakası Değiştirilmiş. Bu Ringdeki " + branch + "/ " +
                                     kept + " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                     whatToDo(kept),
                                 "waits for a bout changed there");
                // The ring deleted the bout a side of `kept` waited for; the
                // main database holds it still.
                keptForms.insert("Ana Sistemde " + bout + " Müsabakası Duruyor; Bu Ringde Onu Bekleyen Taraf "
                                 "Boşaltılmış. Bu Ringdeki " + branch + "/ " + kept +
                                     " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " + whatToDo(kept),
                                 "side emptied here");
                // The ring took an athlete of the bout into `kept` and
                // deleted the bout, which the main database holds still.
                keptForms.insert("Ana Sistemde " + bout + " Müsabakası Duruyor; Bu Ringde Silinmiş, Sporcusu Bu "
                                 "Ringdeki " + branch + "/ " + kept + " Müsabakasına Alınmış. Bu Ringdeki " + branch +
                                     "/ " + kept + " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                     whatToDo(kept),
                                 "exchanged with a bout deleted here");
                // The ring exchanged an athlete of `kept` with the bout,
                // which waits: the two wait together.
                keptForms.insert("Bu Ringdeki " + branch + "/ " + kept + " Müsabakasının Sporcusu " + bout +
                                     " Müsabakasıyla Değiştirilmiş; " + bout +
                                     " Müsabakası Bekletildiğinden Bu Müsabaka da Ana Sistem Veritabanına "
                                     "Aktarılmadı, Onunla Birlikte Bekletiliyor. " + whatToDo(label),
                                 "waits with the other bout of its exchange");
            }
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
        // A bout the ring entered by hand: the office changed the bout the
        // main database took of it (its gathering of an older copy of the
        // ring's database), or the main database no longer holds it.
        // (The ring's bout is in the class the office moved it into once
        // the ring took the main database's result of it.)
        // A bout entered by hand (at either computer): the office exchanged
        // an athlete of it with another such bout, the main database holds
        // another result of it, or none. It may stand in the drawn class.
        const QString handLabel = MatchState::turMac("Final", "1");
        QStringList handNames, handHeld{"Sonuçlanmamış"};
        for (int i = 8; i < 16; ++i)
            handNames << spelling(i, false) << spelling(i, true);
        for (const QString& d : decisions)
            handHeld << "Karar " + d;
        for (const QString& name : std::as_const(handNames)) {
            handHeld << "Galip " + name;
            for (const QString& d : decisions)
                handHeld << "Galip " + name + " (" + d + ")";
        }
        QStringList handClasses{classOfWeight(kHandWeight), classOfWeight(kHandMovedWeight)};
        if (!handClasses.contains(branch))
            handClasses << branch;
        for (const QString& handClass : std::as_const(handClasses)) {
            const QString handBout = handClass + "/ " + handLabel;
            for (const QString& h : std::as_const(handHeld))
                keptForms.insert("Ana Bilgisayarda " + handBout + " Müsabakası Değiştirilmiş (Ana Sistemde: " + h +
                                     "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                     whatToDo(handLabel),
                                 "changed there");
            for (const QString& blue : std::as_const(handNames))
                for (const QString& red : std::as_const(handNames))
                    keptForms.insert("Ana Bilgisayarda " + handBout +
                                         " Müsabakasının Sporcuları Değiştirilmiş (Ana Sistemde: " + blue + " / " + red +
                                         "). Bu Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
                                         whatToDo(handLabel),
                                     "other athletes there");
            keptForms.insert("Ana Sistemde " + handBout + " Müsabakası Bulunamadı. Bu Ringdeki Sonuç Ana Sistem "
                             "Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz; Sonuç Ana "
                             "Sistemde İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!",
                             "not there");
        }
    }

    QString labelOf(int key) const
    {
        const std::map<int, Record> rows = byKey(now.ring);
        const auto r = rows.find(key);
        return r == rows.end() ? QString("(bout %1, not on the ring)").arg(key)
                               : MatchState::turMac(r->second.str("Tur"), r->second.str("Sira"));
    }

    // The texts of the deletions, exchanges, moves, backups and gatherings,
    // at either computer; "" for any other.
    QString classifyUpkeep(const Said& m, const Context& c) const
    {
        const Step& s = c.step;
        if (s.kind == "delete") {
            if (m.kind == "form5" && m.text == deletionQuestion(c.boutBefore))
                return "question";
            QStringList lines;
            for (const QString& bout : c.waitingBefore)
                lines << bout + " Müsabaka Sonucu Ana Sisteme Aktarılmayı Bekliyor";
            if (m.kind == "warning" && !lines.isEmpty() &&
                m.text == lines.join("\n") + "\nSilinen Müsabakaların Sonuçları Ana Sisteme Aktarılmayacaktır ...!")
                return "deletion: a result that will not go named";
            if (m.kind == "error" && !c.stranded.isEmpty() && !c.gone &&
                m.text == strandsText(branch, BracketRules::Bout::of(c.boutBefore).label(), c.stranded))
                return "deletion refused: earlier winners would go nowhere";
            for (const QString& label : c.nextDecided)
                if (m.kind == "error" && m.text == label + " maçı sonuçlanmış: önce o maçı sıfırlayınız ...!" &&
                    !c.gone && c.stranded.isEmpty())
                    return "deletion refused: next bout decided";
            // Refused before its question.
            if (m.kind == "unasked" && !(c.nextDecided.isEmpty() && c.stranded.isEmpty()) && !c.gone)
                return "no question";
            if (m.kind == "info" && m.text == kDeleted && c.gone && c.nextDecided.isEmpty() && c.stranded.isEmpty())
                return "bout deleted";
        }
        if (s.kind == "exchange" && m.kind == "error" && !c.swapRefusal.isEmpty() && m.text == c.swapRefusal)
            return "exchange refused: a bout decided or changed since the pick";
        if (s.kind == "move" || s.kind == "movehand") {
            if (m.kind == "error" && c.inBracket && !c.moved &&
                m.text == branch + "/ " + BracketRules::Bout::of(c.boutBefore).label() +
                              " Müsabakası Kura Çizelgesine Bağlı Olduğundan Başka Bir Kategoriye Alınamaz. Kategori "
                              "Değişecekse Kura Listesini Silip Yeniden Kura Çekiniz ...!")
                return "move refused: a bout of the bracket";
            // A bout no bracket links, whose athlete the class it goes into
            // already seats in that round.
            if (m.kind == "error" && !c.inBracket && !c.moved &&
                m.text.startsWith(classOfWeight(s.weight) + "/ " + BracketRules::Bout::of(c.boutBefore).label() +
                                  " Müsabakası Aynı Turdaki ") &&
                m.text.endsWith(" Sporcusunu Tutamaz. Bu Değişiklik Kura Çizelgesini Bozacağından Kaydedilmedi ...!"))
                return "move refused: its athlete already in that round there";
            if (m.kind == "info" && m.text == "Sporcular Müsabakaya Kaydedildi ...!" && !c.inBracket && c.moved) {
                if (s.kind == "movehand")
                    return "bout entered by hand moved into another class";
                return "bout of the class no bout of its bracket follows moved into another class";
            }
        }
        if (s.kind == "backup") {
            if (m.kind == "chooser" && m.text == kBackupFolderTitle)
                return "folder chosen";
            if (m.kind == "info" && m.text == "Bilgilerin Yedeklenmesi Tamamlandı ...!")
                return "database backed up";
        }
        if (s.kind == "gather") {
            if (m.kind == "form5" && m.text == kGatherQuestion)
                return "question";
            if (m.kind == "chooser" && m.text == "Lütfen Veritabanı Dosyasını Seçiniz.")
                return "copy chosen";
            // One box: a warning when it left bouts out.
            if (m.kind == (c.gatheredDetail.isEmpty() ? "info" : "warning") && m.text == c.gathered &&
                m.detail == c.gatheredDetail)
                return "results gathered";
        }
        return QString();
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
        if (const QString kind = classifyUpkeep(m, c); !kind.isEmpty())
            return kind;
        if (m.kind == "form5") {
            if (s.kind == "reset" && m.text == kResetQuestion)
                return "question";
            if (s.kind == "close" && m.text == kCloseQuestion)
                return "question";
        }
        if (s.kind == "enter" && m.kind == "info" && m.text == "Sporcular Müsabakaya Kaydedildi ...!")
            return "bout entered by hand";
        if (!byRing) {
            if (now.main.isEmpty() && m.kind == "error" &&
                m.text == (s.kind == "plan" ? QString("Lütfen Branşları Seçiniz ...!")
                                            : QString("Lütfen Ringlere Dağılımı İptal Edilecek Branşları Seçiniz ...!")))
                return "refusal: no bout of the class to plan";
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
            if (s.kind == "rename" && m.kind == "info" && m.text == "Sporcular Müsabakaya Kaydedildi ...!")
                return "name corrected";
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
        // ("cut": a link whose program was not stopped before it ended.)
        const bool link = s.kind == "link" || s.kind == "cut";
        if (m.kind == "warning" && (decision || s.kind == "reset" || link) && keptForms.contains(m.text) &&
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
        if (link) {
            if (m.kind == "error" &&
                m.text == noLink + (c.pendingBefore > 0 ? "\n" + waiting.arg(c.pendingBefore) : QString()))
                return "main database away";
            if (m.kind == "info" && m.text == QString("Bekleyen %1 Müsabaka Ana Sistem Veritabanına Aktarıldı ...!")
                                                  .arg(c.pendingBefore - c.pendingAfter - c.nothingToSend))
                return "sent";
        }
        if (s.kind == "align") {
            const QString name = c.boutBefore.isEmpty()
                                     ? branch + "/ " + labelOf(s.key)
                                     : c.boutBefore.str("Brans") + "/ " + BracketRules::Bout::of(c.boutBefore).label();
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
            if (m.kind == "question" && c.answer.contains("changed") && m.text == question)
                return "question";
            if (m.kind == "warning" && !c.answer.contains("aligned") &&
                m.text == "Ana Sistemdeki " + name +
                              " Müsabakası ve Ona Bağlı Müsabakalar Bu Ringdeki Diğer Müsabakalarla Uyuşmadığından "
                              "Alınmadı; Kura Çizelgesi Bozulurdu. Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistem "
                              "Veritabanının Güncel Bir Kopyasıyla Çalışınız ...!")
                return "not taken: the ring's bracket would break";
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
        Records hand;           // the main database's bouts entered by hand in this round (at either computer),
                                // wherever they are kept
        Records ringHand;       // the ring's bouts entered by hand: its own, and those it got with the class
        Records elsewhere;      // the main database's bouts under the ring's keys of the class that are not
                                // of the class (moved into another one, or others)
        QStringList pending;    // MainDatabaseCopy::pendingKeys
        QStringList keptBack;   // the bouts on it with a note: kept back
        QStringList notes;      // their notes
    };

    static QString keyList(const std::set<int>& keys)
    {
        QStringList texts{"0"};
        for (int key : keys)
            texts << QString::number(key);
        return "(" + texts.join(',') + ")";
    }

    void refresh()
    {
        now.main = classRows(db);
        now.ring = classRows(ring);
        // The ring holds this round's bouts only: every bout entered by hand
        // it holds is of the round, its own or received with the class.
        now.ringHand = handRows(ring);
        for (const Record& r : now.ringHand)
            handIdentities.insert(cellOf(r, "Kimlik"));
        now.hand.clear();
        for (const Record& r : handRows(db))
            if (handIdentities.count(cellOf(r, "Kimlik")))
                now.hand << r;
        std::set<int> keys;
        for (const Record& r : now.ring)
            keys.insert(r.toInt("Kura_Key"));
        now.elsewhere.clear();
        for (const Record& r : db.select("select * from C_KURA where Kura_Key in " + keyList(keys) + " order by Kura_Key"))
            if (r.str("Brans") != branch || r.str("Cinsiyet") != kMen)
                now.elsewhere << r;
        now.pending = MainDatabaseCopy::pendingKeys(ring);
        now.keptBack.clear();
        now.notes.clear();
        for (const Record& r : ring.select("select Kura_Key, Mesaj from C_BEKLEYEN where Mesaj is not null and "
                                           "Mesaj <> '' order by Sira, Kura_Key")) {
            now.keptBack << QString::number(r.toInt("Kura_Key"));
            now.notes << r.str("Mesaj");
        }
    }

    // The main database's bout of a bout entered by hand: the one of its
    // identity, wherever it is kept.
    std::optional<Record> mainOfHand(const Record& here) const
    {
        const QString id = cellOf(here, "Kimlik");
        for (const Record& r : now.hand)
            if (!id.isEmpty() && cellOf(r, "Kimlik") == id)
                return r;
        return std::nullopt;
    }
    bool ringHolds(int key) const
    {
        for (const Record& r : now.ringHand)
            if (r.toInt("Kura_Key") == key)
                return true;
        return false;
    }

    // The ring's bout of a bout of the main database: under its key, or for
    // a bout entered by hand the one of its identity.
    std::optional<Record> ringOfMain(const Record& there) const
    {
        if (!byHand(there))
            return ringRowOf(there.toInt("Kura_Key"));
        for (const Record& r : now.ringHand)
            if (cellOf(r, "Kimlik") == cellOf(there, "Kimlik"))
                return r;
        return std::nullopt;
    }

    // The computer's bouts of the round: of the class, and those entered by
    // hand.
    Records stationRowsOf(Writer who) const
    {
        return who == Writer::Office ? now.main + now.hand : now.ring + now.ringHand;
    }

    // The ring's bout under the key: of the class, or entered by hand.
    std::optional<Record> ringRowOf(int key) const
    {
        for (const Records* rows : {&now.ring, &now.ringHand})
            for (const Record& r : *rows)
                if (r.toInt("Kura_Key") == key)
                    return r;
        return std::nullopt;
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

    // Every class the database holds: the round's, the bouts entered by
    // hand, the classes bouts were moved into, the earlier rounds'.
    void checkFaults(const Database& on, const char* which)
    {
        for (const Record& c : on.select("select distinct Brans, Cinsiyet from C_KURA")) {
            const QList<BracketRules::Fault> faults =
                BracketRules::faults(BracketRules::classBouts(on, c.str("Brans"), c.str("Cinsiyet")));
            if (faults.isEmpty())
                continue;
            QStringList ids;
            for (const BracketRules::Fault& f : faults)
                ids << f.id();
            FAIL() << "the " << which << " database's bracket of " << c.str("Brans") << " " << c.str("Cinsiyet")
                   << " is broken (kind/bout/side/from " << ids.join(", ") << ")\n"
                   << where();
        }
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
        // The main database holds the ring's winner and decision in the same
        // bout; a bout the ring entered by hand in the bout it became there,
        // the winner in its numbering.
        auto inMain = [&](int key) {
            const Record row = *ringRowOf(key);
            if (!byHand(row)) {
                const auto main = there.find(key);
                // (A bout the main database decided as the ring did, or took
                // back as the ring did, keeps its corners, the ring's other
                // way round perhaps.)
                return main != there.end() &&
                       (sameBout(row, main->second) || cornersTurned(row, main->second, false)) &&
                       result(row) == result(main->second) && resultWho(row) == resultWho(main->second);
            }
            // A bout entered by hand: the bout of its identity there, with
            // the same athletes, won by the same one.
            const std::optional<Record> main = mainOfHand(row);
            return main && sameAthletesOf(row, *main) && resultWho(row) == resultWho(*main);
        };
        const QStringList& pending = now.pending;
        // A bout that holds nothing (no athlete, no result), which the main
        // database no longer holds: nothing of it is for the main database.
        auto holdsNothingMainLacks = [&](int key) {
            const Record row = *ringRowOf(key);
            for (const char* f : {"Galip", "Karar", "Sira1", "Sira2"})
                if (!cellOf(row, f).isEmpty())
                    return false;
            const auto main = there.find(key);
            return !byHand(row) && (main == there.end() || !sameBout(row, main->second));
        };
        // A reset the main database holds: the bout undecided there too, a
        // side held otherwise only where it follows a bout (whose own
        // outcome the checks of that bout cover).
        auto resetThere = [&](int key) {
            const Record row = *ringRowOf(key);
            const auto main = there.find(key);
            if (byHand(row) || main == there.end() || !samePlace(row, main->second) || result(row) != "|" ||
                result(main->second) != "|")
                return false;
            for (int n = 1; n <= 2; ++n)
                if (seatOf(row, n) != seatOf(main->second, n) && cellOf(row, "Tur_Key" + QString::number(n)).isEmpty() &&
                    cellOf(main->second, "Tur_Key" + QString::number(n)).isEmpty())
                    return false;
            return true;
        };
        for (auto it = notInMain.begin(); it != notInMain.end();) {
            const QString ringHolds = result(*ringRowOf(it->first));
            if (inMain(it->first)) {
                it = notInMain.erase(it);
            } else if (holdsNothingMainLacks(it->first) && !pending.contains(QString::number(it->first))) {
                ++figures["ring resets of bouts that hold nothing, which the main database no longer holds"];
                it = notInMain.erase(it);
            } else if (it->second == "reset" && resetThere(it->first)) {
                ++figures["ring resets the main database holds undecided, a side following a bout held otherwise"];
                it = notInMain.erase(it);
            } else if (it->second == "reset" && ringHolds == settled[it->first]) {
                ++figures["ring " + it->second + "s back to what the ring last sent (the main computer's result stands)"];
                it = notInMain.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [key, kind] : notInMain)
            ASSERT_TRUE(pending.contains(QString::number(key)))
                << "the ring's decision or reset of bout " << key
                << " is neither in the main database nor on the ring's list\n"
                << where();
        // The sides the ring's exchange seated: in the same bout of the main
        // database, or waiting.
        for (auto it = sidesNotInMain.begin(); it != sidesNotInMain.end();) {
            const auto main = there.find(*it);
            bool held = main != there.end();
            for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira", "Ad1", "Sira1", "Ad2", "Sira2"})
                held = held && sameAthleteName(cellOf(here.at(*it), c), cellOf(main->second, c));
            // A bout the main database decided as the ring did (or holds
            // undecided as the ring does) keeps its corners there.
            held = held || (main != there.end() && cornersTurned(here.at(*it), main->second, false) &&
                            result(here.at(*it)) == result(main->second));
            // Or the ring exchanged them back as the two last held them
            // alike: nothing of it is new, and the main computer's own
            // change stands.
            const auto agreed = agreedSeats.find(*it);
            if (!held && agreed != agreedSeats.end() && seatsOf(here.at(*it)) == agreed->second) {
                held = true;
                ++figures["ring exchanges undone, the main computer's own change standing"];
            }
            it = held ? sidesNotInMain.erase(it) : std::next(it);
        }
        for (int key : sidesNotInMain)
            ASSERT_TRUE(pending.contains(QString::number(key)))
                << "the ring's exchange in bout " << key << " is neither in the main database nor on the ring's list\n"
                << where();
        // What the ring holds of the bouts nothing waits for.
        for (const Records* rows : {&now.ring, &now.ringHand})
            for (const Record& row : *rows)
                if (!pending.contains(QString::number(row.toInt("Kura_Key"))))
                    settled[row.toInt("Kura_Key")] = result(row);
    }

    // Whether the main database's row `there` is the ring's bout `here`: the
    // same round and number of the class, and the same athletes on the sides
    // the draw seated (the others hold the winners of the bouts they follow,
    // which those bouts' own checks cover).
    // A decided bout (or any, `decidedOnly` false) the two hold with its
    // corners the other way round.
    static bool cornersTurned(const Record& here, const Record& there, bool decidedOnly = true)
    {
        if (decidedOnly && cellOf(here, "Galip").isEmpty() && cellOf(here, "Karar").isEmpty())
            return false;
        for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira"})
            if (cellOf(here, c) != cellOf(there, c))
                return false;
        return whoSits(here, 1) == whoSits(there, 2) && whoSits(here, 2) == whoSits(there, 1) &&
               cellOf(here, "Tur_Key1") == cellOf(there, "Tur_Key2") && cellOf(here, "Tur_Key2") == cellOf(there, "Tur_Key1");
    }

    // Whether two rows seat the same two athletes, in either corners.
    static bool sameAthletesOf(const Record& a, const Record& b)
    {
        return (whoSits(a, 1) == whoSits(b, 1) && whoSits(a, 2) == whoSits(b, 2)) ||
               (whoSits(a, 1) == whoSits(b, 2) && whoSits(a, 2) == whoSits(b, 1));
    }

    static bool sameBout(const Record& here, const Record& there)
    {
        for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira"})
            if (cellOf(here, c) != cellOf(there, c))
                return false;
        for (int n = 1; n <= 2; ++n) {
            const QString tip = QString("Tip%1").arg(n);
            if ((!cellOf(here, tip).isEmpty() || !cellOf(there, tip).isEmpty()) && whoSits(here, n) != whoSits(there, n))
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

    // Every bout of the main database holds only results its own athletes
    // fought: its winner is one of its two athletes by name, on the side his
    // number is; a side that follows a decided bout holds that bout's winner
    // by name (the third-place row takes the losers). No bout is there
    // twice: a bout entered by hand once for its identity (one without: once
    // for its class, athletes and result), a bout of the round's draw once
    // for its round and number.
    void checkMainHoldsWhoFought()
    {
        const Records all = db.select("select * from C_KURA order by Kura_Key");
        const std::map<int, Record> rows = byKey(all);
        std::map<QString, int> seen;
        for (const Record& r : all) {
            const int key = r.toInt("Kura_Key");
            QString id;
            if (byHand(r) && !cellOf(r, "Kimlik").isEmpty()) {
                id = "identity " + cellOf(r, "Kimlik");
            } else if (byHand(r)) {
                QStringList who{whoSits(r, 1), whoSits(r, 2)};
                who.sort();
                id = "athletes " + r.str("Brans") + "|" + r.str("Cinsiyet") + "|" + who.join('|') + "|" + resultWho(r);
            } else if (r.str("Brans") == branch && r.str("Cinsiyet") == kMen) {
                id = "place " + r.str("Tur") + "|" + cellOf(r, "Sira");
            }
            if (!id.isEmpty()) {
                const auto [other, fresh] = seen.insert({id, key});
                ASSERT_TRUE(fresh) << "the main database holds bout " << other->second << " twice, as bout " << key
                                   << " too (" << id << ")\n  " << boutText(rows.at(other->second)) << "\n  "
                                   << boutText(r) << "\n" << where();
            }
            const QString winner = cellOf(r, "Galip");
            if (!winner.isEmpty() && winner != "-") {
                bool found = false;
                for (int n = 1; n <= 2 && !found; ++n)
                    found = cellOf(r, QString("Sira%1").arg(n)) == winner &&
                            sameAthleteName(r.str(QString("Ad%1").arg(n)).trimmed(), r.str("Salon").trimmed());
                ASSERT_TRUE(found) << "the main database's bout " << key << " is won by " << winner << " "
                                   << r.str("Salon") << ", who is none of its athletes\n  " << boutText(r) << "\n"
                                   << where();
            }
            if (BracketRules::Bout::of(r).outsideTheRules())
                continue;
            for (int n = 1; n <= 2; ++n) {
                const QString side = QString::number(n);
                const auto from = rows.find(r.toInt("Tur_Key" + side));
                if (cellOf(r, "Tur_Key" + side).isEmpty() || cellOf(r, "Sira" + side).isEmpty() || from == rows.end())
                    continue;
                const QString fromWinner = cellOf(from->second, "Galip");
                if (fromWinner.isEmpty() || fromWinner == "-")
                    continue;
                ASSERT_TRUE(sameAthleteName(r.str("Ad" + side).trimmed(), from->second.str("Salon").trimmed()))
                    << "the main database's bout " << key << " seats " << r.str("Ad" + side) << " on side " << n
                    << ", which follows bout " << from->first << ", won by " << from->second.str("Salon") << "\n  "
                    << boutText(r) << "\n  " << boutText(from->second) << "\n" << where();
            }
        }
    }

    // The points, penalties and judges' cards a ring's step wrote into the
    // main database are those the ring holds for the athlete sitting there:
    // each goes into the corner its athlete sits in there, whichever corner
    // the ring seats him in. Main's own figures stay with their athletes:
    // where the step turned main's corners, each athlete's figure main held
    // moves into his new corner (one left in its corner goes to the other
    // athlete, which is a fault unless the ring holds it for him).
    void checkPointsGoWithTheirAthletes(const Records& mainBefore, const Records& handBefore)
    {
        static const QList<std::pair<QString, QString>> kByCorner = {
            {"Puan1", "Puan2"}, {"Foul1", "Foul2"}, {"H1M", "H1K"}, {"H2M", "H2K"}, {"H3M", "H3K"},
            {"C1M", "C1K"},     {"C2M", "C2K"},     {"C3M", "C3K"}};
        std::map<QString, Record> before;
        for (const Record& r : mainBefore)
            before.insert({QString::number(r.toInt("Kura_Key")), r});
        for (const Record& r : handBefore)
            before.insert({cellOf(r, "Kimlik"), r});
        for (const Record& there : now.main + now.hand) {
            const auto was = before.find(byHand(there) ? cellOf(there, "Kimlik") : QString::number(there.toInt("Kura_Key")));
            const std::optional<Record> here = ringOfMain(there);
            if (was == before.end() || !here)
                continue;
            for (const auto& [blue, red] : kByCorner)
                for (int n = 1; n <= 2; ++n) {
                    const QString column = n == 1 ? blue : red;
                    const QString athlete = whoSits(there, n);
                    if (athlete.isEmpty())
                        continue;
                    // The corner main seated him in before the step.
                    const int w = cornerOf(was->second, athlete, there, n);
                    const QString held = cellOf(was->second, w == 0 || w == n ? column : (w == 1 ? blue : red));
                    if (held == cellOf(there, column)) {
                        if (w != 0 && w != n && held != cellOf(was->second, column))
                            ++figures["main's own points moved with their athlete into the other corner"];
                        continue;
                    }
                    const int m = cornerOf(*here, athlete, there, n);
                    const QString value = cellOf(there, column);
                    if (m == 0) {
                        ASSERT_TRUE(value.isEmpty() || value == "0")
                            << "the ring wrote " << column << " " << value << " of bout " << there.toInt("Kura_Key")
                            << " into the main database, for " << there.str(QString("Ad%1").arg(n))
                            << ", who is not in its bout at the ring\n  ring: " << boutText(*here) << "\n  main: "
                            << boutText(there) << "\n" << where();
                        continue;
                    }
                    ++figures[m == n ? "ring points written into the main database, the athlete in the same corner"
                                     : "ring points written into the main database, the athlete in the other corner"];
                    ASSERT_EQ(value, cellOf(*here, m == 1 ? blue : red))
                        << "the ring wrote " << column << " of bout " << there.toInt("Kura_Key") << " into the main "
                        << "database for " << there.str(QString("Ad%1").arg(n)) << ", who holds other ones at the ring "
                        << "(in corner " << m << ")\n  ring: " << boutText(*here) << "\n  main: " << boutText(there)
                        << "\n" << where();
                }
        }
    }

    // Every name of an athlete the class's bouts hold, at either computer,
    // is a spelling of the athlete of its back number: on a side, and as a
    // bout's winner.
    void checkNamesFollowNumbers(const Records& rows, const char* which)
    {
        auto check = [&](const Record& r, const QString& number, const QString& name, const QString& where_) {
            const int athlete = int(athleteNumbers.indexOf(number));
            if (athlete < 0 || athleteOf(name) < 0)
                return;
            ASSERT_EQ(athleteOf(name), athlete)
                << "the " << which << " database's bout " << r.toInt("Kura_Key") << " names athlete " << number
                << " in " << where_ << " " << name << ", another athlete's name\n" << where();
        };
        for (const Record& r : rows) {
            for (const char* n : {"1", "2"}) {
                ASSERT_NO_FATAL_FAILURE(check(r, cellOf(r, QString("Sira") + n), r.str(QString("Ad") + n), QString("Ad") + n));
            }
            ASSERT_NO_FATAL_FAILURE(check(r, cellOf(r, "Galip"), r.str("Salon"), "Salon"));
        }
    }

    // --- Why a bout waits, and what reached the main database --------------

    // Who an athlete on side `n` is, as both computers must know him: his
    // back number where it is a real one (the weigh-in's: not 0, and not one
    // the bout counter gave a bout entered by hand); else, on a bout entered
    // by hand, the athlete his name spells (a name corrected is the same
    // athlete); else his name as it stands. "" for a side without a number.
    // The corner `r` seats `athlete` in (0: none). Where one athlete sits on
    // both sides of a bout entered by hand (exchanges can seat a person
    // entered twice against himself), the one of side `n` of `as` is the
    // one from the same region, else the one in the same corner.
    static int cornerOf(const Record& r, const QString& athlete, const Record& as, int n)
    {
        QList<int> corners;
        for (int k = 1; k <= 2; ++k)
            if (whoSits(r, k) == athlete)
                corners << k;
        if (corners.size() < 2)
            return corners.isEmpty() ? 0 : corners.first();
        const QString region = cellOf(as, QString("Bolge%1").arg(n));
        if (cellOf(r, "Bolge1") != cellOf(r, "Bolge2"))
            return cellOf(r, "Bolge1") == region ? 1 : 2;
        return n;
    }

    static QString whoSits(const Record& r, int n)
    {
        const QString side = QString::number(n);
        const QString number = cellOf(r, "Sira" + side);
        if (number.isEmpty())
            return QString();
        const QString name = r.str("Ad" + side).trimmed();
        if (byHand(r))
            return athleteOf(name) >= 0 ? "P" + QString::number(athleteOf(name)) : "=" + name;
        if (number != "0")
            return "#" + number;
        return "=" + name;
    }

    // Whether side `n` of the two rows seats one athlete from the same bout
    // (an athlete without a back number in either spelling of his name: a
    // name the office corrected is the same athlete's).
    static bool sameSeat(const Record& a, const Record& b, int n)
    {
        if (seatOf(a, n) == seatOf(b, n))
            return true;
        const QString side = QString::number(n);
        return whoSits(a, n).startsWith('=') && whoSits(b, n).startsWith('=') &&
               sameAthleteName(a.str("Ad" + side).trimmed(), b.str("Ad" + side).trimmed()) &&
               cellOf(a, "Tur_Key" + side) == cellOf(b, "Tur_Key" + side);
    }

    // Who sits on side `n`: an athlete (and the bout he came from), or what
    // the side holds where no number is.
    static QString seatOf(const Record& r, int n)
    {
        const QString side = QString::number(n);
        const QString who = whoSits(r, n);
        if (!who.isEmpty())
            return who + "/" + cellOf(r, "Tur_Key" + side);
        return "@" + r.str("Ad" + side).trimmed() + "/" + cellOf(r, "Tur_Key" + side);
    }

    // The athletes the draw seats on the bout's sides ("" for a side that
    // follows a bout).
    static std::pair<QString, QString> seatsOf(const Record& r)
    {
        auto seated = [&r](int n) {
            return cellOf(r, QString("Tip%1").arg(n)).isEmpty() ? QString() : whoSits(r, n);
        };
        return {seated(1), seated(2)};
    }

    // Who won: the athlete of the winner's side (whoSits); "" without a
    // winner. Where both sides carry the winner's number (0), his name
    // tells the side.
    static QString winnerWho(const Record& r)
    {
        const QString winner = cellOf(r, "Galip");
        if (winner.isEmpty() || winner == "-")
            return QString();
        QList<int> sides;
        for (int n = 1; n <= 2; ++n)
            if (cellOf(r, QString("Sira%1").arg(n)) == winner)
                sides << n;
        if (sides.size() == 1)
            return whoSits(r, sides.first());
        for (int n : sides)
            if (sameAthleteName(r.str(QString("Ad%1").arg(n)).trimmed(), r.str("Salon").trimmed()))
                return whoSits(r, n);
        return "?" + winner + "=" + r.str("Salon").trimmed();
    }
    // The result: who won and the decision.
    static QString resultWho(const Record& r) { return winnerWho(r) + "|" + cellOf(r, "Karar"); }

    // Whether side `n` of the row follows the bout `from` (its key, or its
    // label where the side holds no athlete).
    static bool followsBout(const Record& r, int n, int from, const QString& label)
    {
        const QString side = QString::number(n);
        const QString key = cellOf(r, "Tur_Key" + side);
        if (!key.isEmpty())
            return key == QString::number(from);
        return cellOf(r, "Sira" + side).isEmpty() && !label.isEmpty() && r.str("Ad" + side) == label;
    }

    // The bouts whose winners come on to the bout `key` of the class's rows
    // and could go nowhere without it: a side of it follows them, no other
    // side does, and another bout of a later round of the draw stands. By
    // label, in key order.
    QStringList strandedBy(const Records& rows, int key) const
    {
        const std::map<int, Record> byKeys = byKey(rows);
        const auto deleted = byKeys.find(key);
        if (deleted == byKeys.end())
            return {};
        QStringList stranded;
        for (const auto& [k, from] : byKeys) {
            const BracketRules::Bout f = BracketRules::Bout::of(from);
            if (k == key || f.outsideTheRules() || BracketRules::roundRank(f.round) < 0 ||
                !(followsBout(deleted->second, 1, k, f.label()) || followsBout(deleted->second, 2, k, f.label())))
                continue;
            bool followedElsewhere = false;
            bool later = false;
            for (const auto& [other, r] : byKeys) {
                const BracketRules::Bout b = BracketRules::Bout::of(r);
                if (other == key || b.outsideTheRules())
                    continue;
                followedElsewhere = followedElsewhere || followsBout(r, 1, k, f.label()) || followsBout(r, 2, k, f.label());
                later = later || BracketRules::roundRank(b.round) > BracketRules::roundRank(f.round);
            }
            if (!followedElsewhere && later)
                stranded << f.label();
        }
        return stranded;
    }

    static QString resultOf(const Record& r) { return cellOf(r, "Galip") + "|" + cellOf(r, "Karar"); }

    static bool samePlace(const Record& a, const Record& b)
    {
        for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira"})
            if (cellOf(a, c) != cellOf(b, c))
                return false;
        return true;
    }

    // The main database's row under the key: of the class, or elsewhere.
    std::optional<Record> mainRowOf(int key) const
    {
        for (const Records* rows : {&now.main, &now.elsewhere})
            for (const Record& r : *rows)
                if (r.toInt("Kura_Key") == key)
                    return r;
        return std::nullopt;
    }

    // The ring's bout of the class as the main database holds it: the same
    // round and number under its key (in its class, or in another one the
    // office moved it into) with the athletes the draw seated on it as the
    // ring holds them or as the two last held them alike. None: the main
    // database no longer holds the bout.
    std::optional<Record> sameBoutThere(const Record& here) const
    {
        const int key = here.toInt("Kura_Key");
        const std::optional<Record> there = mainRowOf(key);
        if (!there || cellOf(*there, "Tur") != cellOf(here, "Tur") || cellOf(*there, "Sira") != cellOf(here, "Sira"))
            return std::nullopt;
        const auto seats = seatsOf(*there);
        // A bout entered by hand the office moved into another class is the
        // same bout there; a bout of the draw moved out of its class is not
        // its class's any more.
        if (!samePlace(*there, here) && (seats.first.isEmpty() || here.str("Tur") != "Final"))
            return std::nullopt;
        const auto agreed = agreedSeats.find(key);
        if (seats == seatsOf(here) || (agreed != agreedSeats.end() && seats == agreed->second))
            return there;
        // (Its corners the other way round: the same athletes.)
        if (cornersTurned(here, *there, false))
            return there;
        return std::nullopt;
    }

    static QString boutText(const Record& r)
    {
        QStringList cells;
        for (const char* c : {"Brans", "Tur", "Sira", "Ad1", "Sira1", "Tip1", "Tur_Key1", "Bolge1", "Klup1", "Ad2", "Sira2",
                              "Tip2", "Tur_Key2", "Bolge2", "Klup2", "Galip", "Salon", "Karar", "Puan1", "Puan2",
                              "Tar_Saat", "Skor", "StartTime"})
            cells << QString("%1=%2").arg(c, cellOf(r, c));
        return cells.join(' ');
    }

    // The bouts the ring's exchanges tie to its bout: where an athlete it
    // seats now sat when the two computers last held them alike, and where
    // an athlete it seated then sits now on the ring (or sat, in a bout the
    // ring deleted).
    std::set<int> exchangedWith(const Record& here) const
    {
        std::set<int> bouts;
        const int key = here.toInt("Kura_Key");
        const auto agreed = agreedSeats.find(key);
        if (agreed == agreedSeats.end())
            return bouts;
        const auto seats = seatsOf(here);
        auto holds = [](const std::pair<QString, QString>& s, const QString& athlete) {
            return !athlete.isEmpty() && (s.first == athlete || s.second == athlete);
        };
        for (const QString& athlete : {seats.first, seats.second})
            if (!athlete.isEmpty() && !holds(agreed->second, athlete)) {
                for (const auto& [other, was] : agreedSeats)
                    if (other != key && holds(was, athlete))
                        bouts.insert(other);
                // (Or a bout the ring deleted, where the main database
                // seats him.)
                for (const Record& r : now.main)
                    if (r.toInt("Kura_Key") != key && ringDeleted.count(r.toInt("Kura_Key")) && holds(seatsOf(r), athlete))
                        bouts.insert(r.toInt("Kura_Key"));
            }
        for (const QString& athlete : {agreed->second.first, agreed->second.second})
            if (!athlete.isEmpty() && !holds(seats, athlete)) {
                for (const Record& r : now.ring)
                    if (r.toInt("Kura_Key") != key && holds(seatsOf(r), athlete))
                        bouts.insert(r.toInt("Kura_Key"));
                for (const auto& [deleted, row] : ringDeleted)
                    if (holds(seatsOf(row), athlete))
                        bouts.insert(deleted);
            }
        return bouts;
    }

    void forgetEmptiedSidesOf(int key)
    {
        for (auto it = emptiedSides.begin(); it != emptiedSides.end();)
            it = it->first.first == key ? emptiedSides.erase(it) : std::next(it);
    }

    // After each step: the athletes each of the ring's bouts seats, where
    // the two computers hold them alike and nothing of the bout waits; the
    // exchanges neither of whose bouts waits any more.
    void noteWhatTheTwoHoldAlike()
    {
        auto waiting = [this](int key) { return now.pending.contains(QString::number(key)); };
        for (const Record& here : now.ring) {
            const int key = here.toInt("Kura_Key");
            if (waiting(key))
                continue;
            const std::optional<Record> there = mainRowOf(key);
            if (there && cellOf(*there, "Tur") == cellOf(here, "Tur") && cellOf(*there, "Sira") == cellOf(here, "Sira") &&
                seatsOf(*there) == seatsOf(here))
                agreedSeats[key] = seatsOf(here);
        }
        // A bout the ring deleted and took back from the main database.
        for (const Record& here : now.ring)
            ringDeleted.erase(here.toInt("Kura_Key"));
    }

    // What the ring noted of the bout when the two databases last agreed on
    // it: the row as it held it, and as the main database held it (none: a
    // bout the ring entered by hand that the main database had not taken).
    std::optional<std::pair<Record, Record>> agreedOn(int key) const
    {
        const auto base = ring.first("select Ring, Ana from C_KURA_ESAS where Kura_Key = :k", {{"k", key}});
        if (!base)
            return std::nullopt;
        auto rowOf = [](const QString& text) {
            const QVariantMap m = QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap();
            return Record(m.keys(), m.values());
        };
        return std::pair{rowOf(base->str("Ring")), rowOf(base->str("Ana"))};
    }
    QString agreedText(int key) const
    {
        const auto agreed = agreedOn(key);
        if (!agreed)
            return "(nothing noted)";
        return "the ring " + boutText(agreed->first) + "\n  the main database " +
               (agreed->second.isEmpty() ? QString("(not taken yet)") : boutText(agreed->second));
    }
    // A round record with its corners the other way round: the three
    // judges' blue and red points, then blue's and red's three warning
    // counts.
    static QString turnedRecord(const QString& record)
    {
        QStringList parts = record.split(';');
        if (parts.size() != 12)
            return record;
        QStringList out = parts;
        for (int j = 0; j < 3; ++j) {
            out[2 * j] = parts[2 * j + 1];
            out[2 * j + 1] = parts[2 * j];
            out[6 + j] = parts[9 + j];
            out[9 + j] = parts[6 + j];
        }
        return out.join(';');
    }
    // Whether two rows hold one result: the same athletes (in either
    // corners), the same winner and decision, and each athlete the same
    // points, penalties, judges' cards and round records.
    static bool sameResultOf(const Record& a, const Record& b)
    {
        static const QList<std::pair<QString, QString>> kByCorner = {
            {"Puan1", "Puan2"}, {"Foul1", "Foul2"}, {"H1M", "H1K"}, {"H2M", "H2K"}, {"H3M", "H3K"},
            {"C1M", "C1K"},     {"C2M", "C2K"},     {"C3M", "C3K"}};
        if (resultWho(a) != resultWho(b))
            return false;
        const bool same = whoSits(a, 1) == whoSits(b, 1) && whoSits(a, 2) == whoSits(b, 2);
        const bool turned = !same && whoSits(a, 1) == whoSits(b, 2) && whoSits(a, 2) == whoSits(b, 1);
        if (!same && !turned)
            return false;
        for (const auto& [blue, red] : kByCorner)
            if (cellOf(a, blue) != cellOf(b, turned ? red : blue) || cellOf(a, red) != cellOf(b, turned ? blue : red))
                return false;
        for (const char* record : {"R1", "R2", "R3", "R4"})
            if (cellOf(a, record) != (turned ? turnedRecord(cellOf(b, record)) : cellOf(b, record)))
                return false;
        return true;
    }
    // Whether the main computer changed the bout since the two databases
    // last agreed on it: it holds another result (sameResultOf) than it held
    // then, or the two held results of their own then (the ring's kept
    // back). A bout the main database had not taken then is compared with
    // the ring's row.
    bool mainChangedSince(int key, const Record& mainNow) const
    {
        const auto agreed = agreedOn(key);
        if (!agreed)
            return false;
        const Record& then = agreed->second.isEmpty() ? agreed->first : agreed->second;
        return !sameResultOf(mainNow, then) || resultWho(agreed->first) != resultWho(then);
    }

    // After a "Bağlantı" that reached the main database, a bout waits on the
    // ring's list only where the main computer decided otherwise, as the two
    // databases show it:
    //   (a) the main database holds the same bout (the same place, the same
    //       athletes by back number) with another winner, or with a decision
    //       the ring does not hold (a bout that no longer waits: with another
    //       result at all, which only the main computer can have given it);
    //   (b) it no longer holds the bout: the class drawn again, the bout
    //       deleted, another bout under its key;
    //   (c) it waits with such a bout: a side the two hold otherwise follows
    //       a bout of (a), (b) or (c), or a side of such a bout, held
    //       otherwise, follows it; or it is the other bout of a ring's
    //       exchange with one;
    //   (d) its side followed a bout the ring deleted, which the main
    //       database still holds; the rest of the bout went.
    // A name spelled otherwise, a region or club corrected at the weigh-in,
    // a bout entered by hand under a key the office used, the office's
    // opening or ring plan, a bout moved into another class keep nothing
    // back.
    void checkWhyBoutsWait()
    {
        auto waiting = [this](int key) { return now.pending.contains(QString::number(key)); };
        auto labelOfRow = [](const Record& r) { return BracketRules::Bout::of(r).label(); };
        std::map<int, QString> cause;
        std::map<int, std::optional<Record>> there;
        for (const Record& here : now.ring) {
            const int key = here.toInt("Kura_Key");
            there[key] = sameBoutThere(here);
            if (!there[key]) {
                cause[key] = "(b) the main database no longer holds it";
                continue;
            }
            const QString winner = winnerWho(*there[key]);
            const QString decision = cellOf(*there[key], "Karar");
            // (Or decided it with another athlete on a side the ring holds.)
            bool otherAthletes = false;
            for (int n = 1; n <= 2; ++n)
                otherAthletes = otherAthletes || seatOf(here, n) != seatOf(*there[key], n);
            // A bout that waits: the main computer changed its result since
            // the two last agreed on it (not the ring's own earlier result,
            // nor a bout both held undecided then), to another one than the
            // ring's. One that no longer waits holds another result at all,
            // which only the main computer can have given it.
            const bool changedThere = waiting(key) && mainChangedSince(key, *there[key]);
            const bool otherThere = waiting(key) ? changedThere && ((!winner.isEmpty() && winner != winnerWho(here)) ||
                                                                     (!decision.isEmpty() && decision != cellOf(here, "Karar")) ||
                                                                     ((!winner.isEmpty() || !decision.isEmpty()) && otherAthletes))
                                                 : resultOf(here) != resultOf(*there[key]) ||
                                                       resultWho(here) != resultWho(*there[key]);
            // The main computer took back a result the ring holds (and the
            // ring did not decide the bout again since: that would go).
            const bool takenBack = winner.isEmpty() && decision.isEmpty() &&
                                   (!cellOf(here, "Galip").isEmpty() || !cellOf(here, "Karar").isEmpty());
            if (otherThere)
                cause[key] = "(a) the main database holds another result";
            else if (takenBack && changedThere)
                cause[key] = "(a) the main database took the ring's result back";
        }
        // The bouts each of the ring's exchanges ties together, both ways.
        std::map<int, std::set<int>> exchanged;
        for (const Record& here : now.ring)
            for (int other : exchangedWith(here)) {
                exchanged[here.toInt("Kura_Key")].insert(other);
                exchanged[other].insert(here.toInt("Kura_Key"));
            }
        // The bouts the ring deleted, which the main database still holds:
        // the other bout of an exchange with one waits for it.
        for (const auto& [deleted, row] : ringDeleted) {
            const std::optional<Record> main = mainRowOf(deleted);
            if (!main || !samePlace(*main, row))
                continue;
            for (int bout : exchanged[deleted])
                if (ringRowOf(bout) && !cause.count(bout))
                    cause[bout] = "(d) the other bout of the ring's exchange with a bout it deleted, which the main "
                                  "database holds";
            // The bout a side of it follows, whose winner the ring changed:
            // the main database holds that side decided with another one.
            if (resultOf(*main) == "|")
                continue;
            for (const Record& here : now.ring)
                for (int n = 1; n <= 2; ++n)
                    if (!cause.count(here.toInt("Kura_Key")) &&
                        followsBout(*main, n, here.toInt("Kura_Key"), labelOfRow(here)) && !whoSits(*main, n).isEmpty() &&
                        whoSits(*main, n) != winnerWho(here))
                        cause[here.toInt("Kura_Key")] = "(d) its winner's next bout, which the ring deleted, the main "
                                                         "database holds decided with another athlete";
        }
        const std::map<int, Record> ringRows = byKey(now.ring);
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [key, here] : ringRows) {
                if (cause.count(key))
                    continue;
                const Record& main = *there[key];
                QString why;
                for (const auto& [from, fromWhy] : cause) {
                    const Record& ringFrom = ringRows.at(from);
                    const std::optional<Record>& mainFrom = there[from];
                    const QString label = labelOfRow(ringFrom);
                    for (int n = 1; n <= 2 && why.isEmpty(); ++n)
                        if (seatOf(here, n) != seatOf(main, n) &&
                            (followsBout(here, n, from, label) || followsBout(main, n, from, label)))
                            why = "(c) a side held otherwise follows a bout kept back";
                    for (int n = 1; n <= 2 && why.isEmpty(); ++n) {
                        const bool follows = followsBout(ringFrom, n, key, labelOfRow(here)) ||
                                             (mainFrom && followsBout(*mainFrom, n, key, labelOfRow(main)));
                        if (follows && (!mainFrom || seatOf(ringFrom, n) != seatOf(*mainFrom, n)))
                            why = "(c) a side held otherwise of a bout kept back follows it";
                    }
                    if (why.isEmpty() && exchanged[key].count(from))
                        why = "(c) the other bout of the ring's exchange with a bout kept back";
                    if (!why.isEmpty())
                        break;
                }
                if (!why.isEmpty()) {
                    cause[key] = why;
                    grew = true;
                }
            }
        }
        for (const QString& k : now.pending) {
            const int key = k.toInt();
            const std::optional<Record> here = ringRowOf(key);
            const int i = int(now.keptBack.indexOf(k));
            const QString told = i < 0 ? QString("(nothing)") : now.notes[i];
            ASSERT_TRUE(here.has_value()) << "bout " << key << " waits on the ring's list, which the ring no longer holds\n"
                                          << where();
            if (byHand(*here)) {
                // A bout entered by hand waits only where the main database
                // no longer holds the bout of its identity it took (or the
                // ring got with the class), holds it with other athletes, or
                // holds another result of it, which it changed since the two
                // last agreed on the bout.
                const QString id = cellOf(*here, "Kimlik");
                const std::optional<Record> main = mainOfHand(*here);
                const bool taken = main || handAddedAt.count(id) || !ringOwn.count(id);
                // (An exchange at the office moves an entry of the bout's
                // counter numbers: another athlete to the program, though
                // the same name, entered by hand twice, comes in.)
                const auto agreed = agreedOn(key);
                auto entries = [](const Record& r) {
                    const QVariantMap m = r.toMap();
                    return std::set<int>{m.value("Sira1").toInt(), m.value("Sira2").toInt()};
                };
                const bool entriesMoved = main && agreed && agreed->second.toMap().contains("Sira1") &&
                                          entries(agreed->second) != entries(*main);
                const bool others = main && (!sameAthletesOf(*here, *main) || entriesMoved);
                const bool otherThere = main && !others && resultWho(*here) != resultWho(*main) &&
                                        (!winnerWho(*main).isEmpty() || !cellOf(*main, "Karar").isEmpty() ||
                                         !winnerWho(*here).isEmpty() || !cellOf(*here, "Karar").isEmpty()) &&
                                        mainChangedSince(key, *main);
                ASSERT_TRUE(taken && (!main || others || otherThere))
                    << "bout " << key << ", entered by hand, waits on the ring's list, though the main database "
                    << (!taken ? QString("never took it") : main ? QString("holds it as the ring does, or took it") +
                                                                      " as it changed since the two last agreed"
                                                                : QString("took it"))
                    << "\nthe ring holds: " << boutText(*here)
                    << "\nthe main database: " << (main ? boutText(*main) : QString("(no bout of its identity)"))
                    << "\nthe two last agreed on: " << agreedText(key) << "\nits operator was told: " << told << "\n"
                    << where();
                ++figures[otherThere ? "link: bouts entered by hand waiting, (a) the main database holds another result"
                          : others   ? "link: bouts entered by hand waiting, (b) the main database holds other athletes"
                                     : "link: bouts entered by hand waiting, (b) the main database no longer holds them"];
                continue;
            }
            if (const auto c = cause.find(key); c != cause.end()) {
                ++figures["link: bouts waiting, " + c->second];
                continue;
            }
            // (d) A side that followed a bout the ring deleted.
            QString emptied;
            for (int n = 1; n <= 2; ++n) {
                const auto e = emptiedSides.find({key, n});
                if (e == emptiedSides.end())
                    continue;
                const std::optional<Record> deleted = mainRowOf(e->second.toInt("Kura_Key"));
                if (!deleted || !samePlace(*deleted, e->second))
                    continue;
                const Record& main = *there[key];
                const int other = 3 - n;
                // (Or the ring emptied that side too, for a bout it deleted
                // before the office drew the class again: the main database
                // holds that bout's label there, or its winner.)
                const QString o = QString::number(other);
                const int mainFrom = main.toInt("Tur_Key" + o);
                const bool otherEmptied = (here->str("Ad" + o) == Bye::Name || here->str("Ad" + o).isEmpty()) &&
                                          cellOf(*here, "Sira" + o).isEmpty() &&
                                          (BracketRules::isDrawLabel(main.str("Ad" + o)) ||
                                           (mainFrom != 0 && !ringRowOf(mainFrom)));
                const bool otherWent = sameSeat(*here, main, other) ||
                                       emptiedSides.count({key, other}) || otherEmptied;
                ASSERT_TRUE(otherWent && resultOf(*here) == resultOf(main))
                    << "bout " << key << " waits for the ring's deletion of bout " << e->second.toInt("Kura_Key")
                    << ", and the rest of it did not go\nthe ring holds: " << boutText(*here)
                    << "\nthe main database: " << boutText(main) << "\nits operator was told: " << told << "\n"
                    << where();
                emptied = "(d) a side that followed a bout the ring deleted, which the main database holds";
            }
            if (!emptied.isEmpty()) {
                ++figures["link: bouts waiting, " + emptied];
                continue;
            }
            const std::optional<Record> main = mainRowOf(key);
            QStringList differing;
            if (main)
                for (const QString& f : here->fieldNames())
                    if (cellOf(*here, f) != cellOf(*main, f))
                        differing << QString("%1 %2 (main: %3)").arg(f, cellOf(*here, f), cellOf(*main, f));
            QStringList deletedHere, partners;
            for (const auto& [deleted, row] : ringDeleted)
                deletedHere << QString::number(deleted);
            for (int other : exchanged[key])
                partners << QString::number(other);
            FAIL() << "bout " << key << " (" << labelOfRow(*here)
                   << ") waits on the ring's list, though the main computer decided nothing of it otherwise"
                   << "\nthe ring holds: " << boutText(*here)
                   << "\nthe main database: " << (main ? boutText(*main) : QString("(no bout under its key)"))
                   << "\nthe ring holds otherwise: " << differing.join(", ")
                   << "\nthe two last agreed on: " << agreedText(key) << "\nthe ring deleted bouts " << deletedHere.join(",") << "; exchanged it with bouts "
                   << partners.join(",") << "\nits operator was told: " << told << "\n"
                   << where();
        }
    }

    // The bouts that left the ring's list with the step (not deleted there)
    // reached the main database: the same bout holds the ring's winner (by
    // back number) and decision, unless the ring undid its own change and
    // the main computer's result stands; where the copy seated an athlete
    // or named a winner, the name (and for a seated athlete the region and
    // club) the main database held for his back number; and the office's
    // ring plan of a bout it placed, as it was.
    void checkLeftTheList(const QStringList& waitingBefore, const Records& ringBefore, const Records& mainBefore,
                          const std::map<int, QString>& settledBefore, const std::set<int>& mainKeysBefore)
    {
        // The bouts that waited, and those the step changed (a decision or
        // a reset copied at once).
        QStringList pendingBefore = waitingBefore;
        const std::map<int, Record> ringWas = byKey(ringBefore);
        for (const Records* rows : {&now.ring, &now.ringHand})
            for (const Record& r : *rows) {
                const auto was = ringWas.find(r.toInt("Kura_Key"));
                const QString key = QString::number(r.toInt("Kura_Key"));
                if (was != ringWas.end() && outcomeOf(was->second) != outcomeOf(r) && !pendingBefore.contains(key))
                    pendingBefore << key;
            }
        struct Athlete {
            QString name, region, club;
        };
        // (By a real back number: in a class without them, 0 is every
        // athlete's, and checkMainHoldsWhoFought knows him by his name.)
        std::map<QString, Athlete> athletes;
        for (const Record& r : mainBefore)
            for (const char* n : {"1", "2"})
                if (!cellOf(r, QString("Tip") + n).isEmpty() &&
                    BoutIdentity::realNumber(cellOf(r, QString("Sira") + n)))
                    athletes.insert({cellOf(r, QString("Sira") + n),
                                     {r.str(QString("Ad") + n), r.str(QString("Bolge") + n), r.str(QString("Klup") + n)}});
        const std::map<int, Record> before = byKey(mainBefore);
        for (const QString& k : pendingBefore) {
            if (now.pending.contains(k))
                continue;
            const int key = k.toInt();
            const std::optional<Record> here = ringRowOf(key);
            if (!here)
                continue;
            if (byHand(*here)) {
                ASSERT_NO_FATAL_FAILURE(checkAdded(*here, mainKeysBefore, settledBefore));
                continue;
            }
            const std::optional<Record> there = sameBoutThere(*here);
            if (!there) {
                bool holds = false;
                for (const char* f : {"Galip", "Karar", "Sira1", "Sira2"})
                    holds = holds || !cellOf(*here, f).isEmpty();
                ASSERT_FALSE(holds) << "bout " << key << " left the ring's list, though the main database does not hold "
                                    << "it\nthe ring holds: " << boutText(*here) << "\n"
                                    << where();
                ++figures["left the ring's list: bouts holding nothing the main database lacks"];
                continue;
            }
            ++figures["left the ring's list: bouts checked in the main database"];
            if (resultOf(*here) != resultOf(*there)) {
                const auto last = settledBefore.find(key);
                ASSERT_TRUE(last != settledBefore.end() && last->second == resultOf(*here))
                    << "bout " << key << " left the ring's list, and the main database holds another result\nthe ring "
                    << "holds: " << boutText(*here) << "\nthe main database: " << boutText(*there) << "\n"
                    << where();
                ++figures["left the ring's list: the ring undid its own change, the main computer's result stands"];
            }
            const auto was = before.find(key);
            if (was == before.end())
                continue;
            for (const char* n : {"1", "2"}) {
                bool written = false;
                for (const QString& c : {QString("Ad"), QString("Sira"), QString("Tur_Key")})
                    written = written || cellOf(was->second, c + n) != cellOf(*there, c + n);
                const auto a = athletes.find(cellOf(*there, QString("Sira") + n));
                if (!written || a == athletes.end())
                    continue;
                ++figures["left the ring's list: sides the copy wrote, checked against the main database's athletes"];
                ASSERT_EQ(there->str(QString("Ad") + n), a->second.name)
                    << "bout " << key << ": the copy seated athlete " << a->first << " under another name than the main "
                    << "database holds for him\n" << where();
                if (!cellOf(*there, QString("Tip") + n).isEmpty()) {
                    ASSERT_EQ(there->str(QString("Bolge") + n), a->second.region)
                        << "bout " << key << ": athlete " << a->first << "'s region\n" << where();
                    ASSERT_EQ(there->str(QString("Klup") + n), a->second.club)
                        << "bout " << key << ": athlete " << a->first << "'s club\n" << where();
                }
            }
            const auto winner = athletes.find(cellOf(*there, "Galip"));
            if (winner != athletes.end() &&
                (cellOf(was->second, "Galip") != cellOf(*there, "Galip") || cellOf(was->second, "Salon") != cellOf(*there, "Salon"))) {
                ++figures["left the ring's list: winners the copy named, checked against the main database's athletes"];
                ASSERT_EQ(there->str("Salon"), winner->second.name)
                    << "bout " << key << ": the copy named winner " << winner->first << " otherwise than the main "
                    << "database holds him\n" << where();
            }
            if (!cellOf(was->second, "StartTime").isEmpty()) {
                ++figures["left the ring's list: bouts of the office's ring plan, the plan checked"];
                for (const char* c : {"Tar_Saat", "Skor", "StartTime"})
                    ASSERT_EQ(cellOf(*there, c), cellOf(was->second, c))
                        << "bout " << key << ": the ring's copy changed the office's ring plan (" << c << ")\n" << where();
            }
        }
    }

    // A bout the ring entered by hand, which the main database holds (the
    // bout of its identity): the first time, as a bout of the main
    // database's own, under a key it did not hold before the step (none the
    // office entered); later the same bout, whatever became of the ring's
    // file or its program meanwhile.
    void noteAdded(const Record& here, const std::set<int>& mainKeysBefore)
    {
        const QString id = cellOf(here, "Kimlik");
        const std::optional<Record> main = mainOfHand(here);
        if (!ringOwn.count(id) || !main)
            return;
        const int key = here.toInt("Kura_Key");
        const int mainKey = main->toInt("Kura_Key");
        if (handAddedAt.count(id))
            return;
        // (The office's bouts entered by hand before it cleared the bouts
        // are gone: their keys come back.)
        ASSERT_FALSE(mainKeysBefore.count(mainKey))
            << "bout " << key << ", entered by hand at the ring, went into bout " << mainKey << ", which the "
            << "main database held before" << (officeEntered.count(mainKey) ? " (the office entered it by hand)" : "")
            << "\nthe ring holds: " << boutText(here) << "\nthe main database: " << boutText(*main) << "\n"
            << where();
        handAddedAt[id] = mainKey;
        ++figures["ring bouts entered by hand added to the main database as bouts of its own"];
        if (mainKey != key)
            ++figures["ring bouts entered by hand added to the main database under a key of its own"];
    }

    // A bout entered by hand that left the ring's list: the main database
    // holds the bout of its identity, once; a bout the ring entered itself
    // as a bout of the main database's own the first time (under a key it
    // did not hold before: none the office entered), the same one later,
    // whatever became of the ring's file meanwhile. It holds the ring's
    // winner (the athlete, on his side there: its numbers are its own) and
    // decision, and the same athletes (their names in the main database's
    // spelling, corrected there perhaps).
    void checkAdded(const Record& here, const std::set<int>& mainKeysBefore, const std::map<int, QString>& settledBefore)
    {
        const int key = here.toInt("Kura_Key");
        const QString id = cellOf(here, "Kimlik");
        const std::optional<Record> main = mainOfHand(here);
        ASSERT_TRUE(main.has_value()) << "bout " << key << ", entered by hand, left the ring's list, and the main "
                                      << "database holds no bout of its identity\nthe ring holds: " << boutText(here)
                                      << "\n" << where();
        const int mainKey = main->toInt("Kura_Key");
        ASSERT_NO_FATAL_FAILURE(noteAdded(here, mainKeysBefore));
        if (ringOwn.count(id)) {
            ASSERT_EQ(mainKey, handAddedAt.at(id)) << "bout " << key << ", entered by hand at the ring, is another "
                                                   << "bout of the main database now\n" << where();
        }
        ++figures["left the ring's list: bouts entered by hand, checked in the main database"];
        if (here.str("Brans") == branch && !resultOf(here).startsWith("|"))
            ++figures["left the ring's list: bouts entered by hand in the drawn class, decided"];
        // (Unless the ring undid its own change: the main computer's result
        // stands, a gathering's of an older copy of the ring's database.)
        if (resultWho(*main) != resultWho(here)) {
            const auto last = settledBefore.find(key);
            ASSERT_TRUE(last != settledBefore.end() && last->second == resultOf(here))
                << "bout " << key << ", entered by hand, left the ring's list, and the main database's bout " << mainKey
                << " holds another result\nthe ring holds: " << boutText(here) << "\nthe main database: "
                << boutText(*main) << "\n" << where();
            ++figures["left the ring's list: the ring undid its own change, the main computer's result stands"];
            return;
        }
        ASSERT_TRUE(sameAthletesOf(here, *main))
            << "bout " << key << ", entered by hand, left the ring's list, and the main database's bout " << mainKey
            << " holds other athletes\nthe ring holds: " << boutText(here) << "\nthe main database: " << boutText(*main)
            << "\n" << where();
    }

    // --- Deletions, exchanges, moves, backups and gatherings ---------------

    // An athlete picked with "Seç": his bout and side, his five values
    // (name, region, club, kind of seat, back number) as read then, and the
    // bouts as the station's list showed them.
    struct Pick {
        int key = 0;
        int side = 0;
        QStringList athlete;
        Records view;
    };

    static QStringList athleteAt(const Record& bout, int side)
    {
        const QString n = QString::number(side);
        return {bout.str("Ad" + n), bout.str("Bolge" + n), bout.str("Klup" + n), bout.str("Tip" + n),
                bout.str("Sira" + n)};
    }

    // A side the exchange takes: seated by the draw, no bye (a deletion's
    // included), in a bout with no winner and no decision.
    static bool seatedUndecided(const Record& bout, int side)
    {
        return bout.str(QString("Tip%1").arg(side)) == "AD" && !BracketRules::Bout::of(bout).bye(side - 1) &&
               cellOf(bout, "Galip").isEmpty() && cellOf(bout, "Salon").isEmpty() && cellOf(bout, "Karar").isEmpty();
    }

    // Whether the class's bracket follows the bout (a side holds its key,
    // or its label waiting for it) or the bout follows another bout of the
    // class; the third-place row belongs to its class's bracket as well.
    static bool inBracket(const Records& rows, const Record& bout)
    {
        auto follows = [](const Record& row, const Record& from) {
            for (const char* n : {"1", "2"}) {
                const QString tourKey = cellOf(row, QString("Tur_Key") + n);
                if (!tourKey.isEmpty() ? tourKey == cellOf(from, "Kura_Key")
                                       : cellOf(row, QString("Sira") + n).isEmpty() &&
                                             cellOf(row, QString("Ad") + n) == BracketRules::Bout::of(from).label())
                    return true;
            }
            return false;
        };
        if (BracketRules::Bout::of(bout).outsideTheRules())
            return true;
        for (const Record& r : rows)
            if (r.toInt("Kura_Key") != bout.toInt("Kura_Key") && !BracketRules::Bout::of(r).outsideTheRules() &&
                (follows(r, bout) || follows(bout, r)))
                return true;
        return false;
    }

    static bool decidedRow(const Record& r)
    {
        return !cellOf(r, "Galip").isEmpty() || !cellOf(r, "Salon").isEmpty() || !cellOf(r, "Karar").isEmpty();
    }

    // What "Değiştir" says when it refuses: each bout as the list showed it
    // (the picked one as read at "Seç") that is gone (its key holds no bout
    // of its class, round and number), decided, or whose side holds no
    // athlete of the draw now, or not the athlete picked as he was; "" when
    // the exchange goes.
    static QString swapRefusal(const Record& pickedSeen, int pickedSide, const QStringList& athlete,
                               const Record& targetSeen, int side, const std::map<int, Record>& now)
    {
        auto name = [](const Record& r) {
            return r.str("Brans") + "/ " + MatchState::turMac(r.str("Tur"), r.str("Sira"));
        };
        auto corner = [](int n) { return QString(n == 1 ? "Mavi" : "Kırmızı"); };
        auto boutChange = [&](const Record& seen) {
            const auto it = now.find(seen.toInt("Kura_Key"));
            if (it == now.end() || !samePlace(seen, it->second))
                return name(seen) + " Müsabakası Bu Arada Silinmiş.";
            if (!decidedRow(it->second))
                return QString();
            const QString winner = cellOf(it->second, "Salon").isEmpty() ? cellOf(it->second, "Galip")
                                                                         : cellOf(it->second, "Salon");
            const QString decision = cellOf(it->second, "Karar");
            return name(seen) + " Müsabakası Bu Arada Karara Bağlanmış: " +
                   (winner.isEmpty() ? "Karar " + decision
                                     : "Galip " + winner + (decision.isEmpty() ? QString() : " (" + decision + ")")) +
                   ".";
        };
        auto sideChange = [&](const Record& r, int n, const QStringList* picked) {
            const QString held = cellOf(r, QString("Ad%1").arg(n));
            if (cellOf(r, QString("Tip%1").arg(n)) != "AD")
                return name(r) + " Müsabakasının " + corner(n) + " Tarafında Artık Kura İle Yerleştirilmiş Sporcu Yok " +
                       "(Şimdi: " + (held.isEmpty() ? QString("Boş") : held) + ").";
            if (!picked || athleteAt(r, n) == *picked)
                return QString();
            const QString pickedName = picked->value(0).trimmed();
            const QString pickedNumber = picked->value(4).trimmed();
            const QString number = cellOf(r, QString("Sira%1").arg(n));
            if (held == pickedName && number == pickedNumber)
                return name(r) + " Müsabakasının " + corner(n) + " Tarafındaki " + pickedName +
                       " Sporcusunun Bölge veya Kulüp Bilgisi Bu Arada Değiştirilmiş.";
            const bool namesakes = held == pickedName;
            auto who = [namesakes](const QString& person, const QString& backNumber) {
                return person.isEmpty() ? QString("Boş") : namesakes ? person + " (" + backNumber + ")" : person;
            };
            return name(r) + " Müsabakasının " + corner(n) + " Tarafında Seçilen " + who(pickedName, pickedNumber) +
                   " Artık Yok (Şimdi: " + who(held, number) + ").";
        };
        QStringList changes;
        const QString fromChange = boutChange(pickedSeen);
        if (!fromChange.isEmpty())
            changes << fromChange;
        else if (const QString c = sideChange(now.at(pickedSeen.toInt("Kura_Key")), pickedSide, &athlete); !c.isEmpty())
            changes << c;
        const int key = targetSeen.toInt("Kura_Key");
        if (key != pickedSeen.toInt("Kura_Key")) {
            if (const QString c = boutChange(targetSeen); !c.isEmpty())
                changes << c;
            else if (const QString c2 = sideChange(now.at(key), side, nullptr); !c2.isEmpty())
                changes << c2;
        } else if (fromChange.isEmpty() && side != pickedSide) {
            if (const QString c = sideChange(now.at(key), side, nullptr); !c.isEmpty())
                changes << c;
        }
        return changes.isEmpty() ? QString()
                                 : changes.join(' ') + " Sporcular Değiştirilmedi; Lütfen Sporcuyu Yeniden Seçiniz ...!";
    }

    // What a gathering reads: the copy's bouts and the main database's
    // before it.
    struct Gathering {
        Records copy;
        std::map<int, Record> before;
    };

    // The row holds every column of the copy's row.
    static bool holdsCopy(const Record& row, const Record& copied)
    {
        for (const QString& f : copied.fieldNames())
            if (f.compare("Kura_Key", Qt::CaseInsensitive) != 0 && cellOf(row, f) != cellOf(copied, f))
                return false;
        return true;
    }


    // What the main database holds of a decided bout, as the operator reads
    // it: "Galip <name> (<decision>)" or "Karar <decision>".
    static QString heldOf(const Record& r)
    {
        const QString winner = cellOf(r, "Galip");
        const QString decision = cellOf(r, "Karar");
        if (!winner.isEmpty() && winner != "-") {
            const QString name = cellOf(r, "Salon").isEmpty() ? winner : cellOf(r, "Salon");
            return "Galip " + name + (decision.isEmpty() ? QString() : " (" + decision + ")");
        }
        return "Karar " + decision;
    }

    // For the gathering, a copy's bout is this station's where the two seat
    // the same athletes (whoSits); a side that follows a bout seats nobody.
    static bool seatsTheSame(const Record& copied, const Record& here)
    {
        if (!samePlace(copied, here))
            return false;
        // (An athlete without a real back number is his name.)
        auto seated = [](const Record& r, int n) {
            return cellOf(r, QString("Tur_Key%1").arg(n)).isEmpty() ? whoSits(r, n) : QString();
        };
        for (int n = 1; n <= 2; ++n)
            if (seated(copied, n) != seated(here, n))
                return false;
        return true;
    }

    // A bout entered by hand carries an identity from its entry, which both
    // databases keep whatever key, class or numbers it takes there.
    static QString identityOf(const Record& r)
    {
        return r.str("Tur") == "Final" ? cellOf(r, "Kimlik") : QString();
    }
    // Whether a bout entered by hand seats the same two athletes as the main
    // database's bout of its identity each in the other's corner (by name).
    static bool seatsTurned(const Record& copied, const Record& there)
    {
        return !(sameAthleteName(copied.str("Ad1"), there.str("Ad1")) &&
                 sameAthleteName(copied.str("Ad2"), there.str("Ad2"))) &&
               sameAthleteName(copied.str("Ad1"), there.str("Ad2")) &&
               sameAthleteName(copied.str("Ad2"), there.str("Ad1"));
    }
    // The main database's bout that stands for the copy's: a bout entered by
    // hand is the bout of its identity, wherever it is kept (`same` where it
    // seats the same athletes, by name, side by side or each in the other's
    // corner); any other bout the one under its key (`same` where
    // seatsTheSame).
    static std::optional<Record> standsFor(const Record& copied, const std::map<int, Record>& main, bool* same)
    {
        *same = false;
        if (const QString id = identityOf(copied); !id.isEmpty()) {
            for (const auto& [key, r] : main)
                if (identityOf(r) == id) {
                    *same = (sameAthleteName(copied.str("Ad1"), r.str("Ad1")) &&
                             sameAthleteName(copied.str("Ad2"), r.str("Ad2"))) ||
                            seatsTurned(copied, r);
                    return r;
                }
            return std::nullopt;
        }
        const auto there = main.find(copied.toInt("Kura_Key"));
        if (there == main.end())
            return std::nullopt;
        *same = seatsTheSame(copied, there->second);
        return there->second;
    }
    // The side (1, 2) of the bout's winner, 0 for none.
    static int winnerSideOf(const Record& r)
    {
        const QString winner = cellOf(r, "Galip");
        for (int n = 1; n <= 2; ++n)
            if (!winner.isEmpty() && winner == cellOf(r, QString("Sira%1").arg(n)))
                return n;
        return 0;
    }
    // The copy's bout as the main database's same bout `there` takes it: a
    // bout entered by hand keeps the main database's key, place, identity
    // and athletes (their back numbers, names, regions and clubs), its
    // corners' points, cards and warnings go to the corner their athlete
    // sits in there, and its winner is the athlete of his side there.
    static Record takenAs(const Record& copied, const Record& there)
    {
        if (identityOf(copied).isEmpty())
            return copied;
        const bool turned = seatsTurned(copied, there);
        QVariantMap row = turned ? BoutIdentity::turned(copied.toMap()) : copied.toMap();
        for (const char* c : {"Kura_Key", "Brans", "Cinsiyet", "Tur", "Sira", "Kimlik", "Ad1", "Ad2", "Sira1", "Sira2",
                              "Bolge1", "Bolge2", "Klup1", "Klup2"})
            row.insert(c, there.value(c));
        if (int n = winnerSideOf(copied); n != 0) {
            n = turned ? 3 - n : n;
            row.insert("Galip", cellOf(there, QString("Sira%1").arg(n)));
            row.insert("Salon", there.value(QString("Ad%1").arg(n)));
        }
        return Record(row.keys(), row.values());
    }
    // Whether taking the copy's result into the main database as it stands
    // after the gathering (`taken` written over its bout, and its winner
    // into every undecided side there that waits for it) brings a fault into
    // the class's bracket: the only cause to leave out a result of the same
    // bout held undecided here.
    static bool breaksTheBracket(const Record& taken, const std::map<int, Record>& after)
    {
        const int key = taken.toInt("Kura_Key");
        const QString label = MatchState::turMac(taken.str("Tur"), taken.str("Sira"));
        const int n = winnerSideOf(taken);
        QList<BracketRules::Bout> before;
        QList<BracketRules::Bout> with;
        for (const auto& [k, r] : after) {
            if (cellOf(r, "Brans") != cellOf(taken, "Brans") || cellOf(r, "Cinsiyet") != cellOf(taken, "Cinsiyet"))
                continue;
            before << BracketRules::Bout::of(r);
            QVariantMap row = r.toMap();
            if (k == key) {
                for (const QString& f : taken.fieldNames())
                    row.insert(f, taken.value(f));
            } else if (n != 0 && !decidedRow(r)) {
                for (int side = 1; side <= 2; ++side)
                    if (followsBout(r, side, key, label))
                        for (const char* c : {"Ad", "Sira", "Bolge", "Klup"})
                            row.insert(QString("%1%2").arg(c).arg(side), taken.value(QString("%1%2").arg(c).arg(n)));
                for (int side = 1; side <= 2; ++side)
                    if (followsBout(r, side, key, label))
                        row.insert(QString("Tur_Key%1").arg(side), key);
            }
            with << BracketRules::Bout::of(row);
        }
        return !BracketRules::added(BracketRules::faults(before), BracketRules::faults(with)).isEmpty();
    }

    // What the gathering must say, from what it found and what the main
    // database holds after it, in one box: of the copy's decided bouts (a
    // winner or a decision, a bout won against a bye included; not the
    // draw's bye bouts) those taken whole into the same bout where that one
    // was undecided, those left out, and those the main database held
    // decided as the copy does; below, the bouts left out under the heading
    // of their cause: no such bout here (a bout entered by hand: none of its
    // identity); held here with other athletes (named), or with the same
    // ones as another bout of a new draw; decided here otherwise; a winner
    // without a decision in the copy; the bracket, only where taking the
    // result would break it.
    void expectGathering(Gathering& g, Context& c)
    {
        const std::map<int, Record> after = byKey(db.select("select * from C_KURA"));
        int taken = 0;
        int held = 0;
        QStringList notHere, otherAthletes, drawnAgain, decidedHere, withoutDecision, bracket;
        for (const Record& row : g.copy) {
            // A result the gathering counts (the draw's own bye bouts decide
            // themselves alike at both computers).
            if (!GatherPlan::counted(row.toMap()))
                continue;
            const QString name = row.str("Brans") + "/ " + MatchState::turMac(row.str("Tur"), row.str("Sira"));
            bool same = false;
            const std::optional<Record> there = standsFor(row, g.before, &same);
            if (same) {
                const Record& was = *there;
                const Record as = takenAs(row, was);
                if (decidedRow(was)) {
                    if (cellOf(was, "Galip") == cellOf(as, "Galip") && cellOf(was, "Karar") == cellOf(row, "Karar"))
                        ++held;
                    else
                        decidedHere << name + "\n    Bu Sistemde: " + heldOf(was);
                } else if (cellOf(row, "Karar").isEmpty()) {
                    withoutDecision << name;
                } else if (holdsCopy(after.at(was.toInt("Kura_Key")), as)) {
                    ++taken;
                } else {
                    EXPECT_TRUE(breaksTheBracket(as, after))
                        << name << " was left out for the bracket, which taking it would not break\n" << where();
                    bracket << name;
                }
                continue;
            }
            if (!identityOf(row).isEmpty()) {
                if (there)
                    otherAthletes << name + "\n    Bu Sistemde: " + there->str("Ad1").trimmed() + " / " +
                                         there->str("Ad2").trimmed();
                else
                    notHere << name;
                continue;
            }
            std::optional<Record> placed;
            if (there && samePlace(row, *there)) {
                placed = there;
            } else if (row.str("Tur") != "Final") {
                for (const auto& [k, r] : g.before)
                    if (samePlace(row, r) && (!placed || seatsTheSame(row, r)))
                        placed = r;
            }
            if (!placed)
                notHere << name;
            else if (row.str("Tur") != "Final" && seatsTheSame(row, *placed))
                drawnAgain << name;
            else
                otherAthletes << name + "\n    Bu Sistemde: " + placed->str("Ad1").trimmed() + " / " +
                                     placed->str("Ad2").trimmed();
        }
        QStringList groups;
        for (const auto& [heading, bouts] :
             {std::pair{QString("Bu Sistemde Bulunamayan Müsabakalar:"), notHere},
              std::pair{QString("Bu Sistemde Başka Sporcularla Bulunan Müsabakalar:"), otherAthletes},
              std::pair{QString("Bu Sistemde Kurası Yeniden Çekilmiş Müsabakalar:"), drawnAgain},
              std::pair{QString("Bu Sistemde Karara Bağlanmış Müsabakalar:"), decidedHere},
              std::pair{QString("Kararı Girilmeden Galibi Seçilmiş Müsabakalar (Yalnız Kararı Olan Sonuçlar "
                                "Aktarılır):"),
                        withoutDecision},
              std::pair{QString("Kura Çizelgesini Bozacağından Aktarılmayan Müsabakalar:"), bracket}})
            if (!bouts.isEmpty())
                groups << heading + "\n" + bouts.join("\n");
        const int left = int(notHere.size() + otherAthletes.size() + drawnAgain.size() + decidedHere.size() +
                             withoutDecision.size() + bracket.size());
        c.gathered = QString("Aktarılan müsabaka sayısı: %1\nAKTARILAMAYAN MÜSABAKA SAYISI: %2").arg(taken).arg(left);
        if (held > 0)
            c.gathered += QString("\nBu Sistemde Aynı Sonuçla Bulunan Müsabaka Sayısı: %1").arg(held);
        if (left > 0)
            c.gathered += "\nAktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!";
        c.gatheredDetail = groups.join("\n\n");
        figures["office gathering, bouts: results taken"] += taken;
        figures["office gathering, bouts: held as the copy holds them"] += held;
        figures["office gathering, bouts: not in the main database"] += int(notHere.size());
        figures["office gathering, bouts: held there with other athletes"] += int(otherAthletes.size());
        figures["office gathering, bouts: decided there otherwise"] += int(decidedHere.size());
        figures["office gathering, bouts: left out for the bracket"] += int(bracket.size());
    }

    // Whether column `f` of `row` is of a side that follows a bout the
    // gathering decided, and the side holds its winner.
    static bool followsAWinnerGathered(const QString& f, const Record& row, const std::map<int, Record>& before,
                                       const std::map<int, Record>& after)
    {
        const QString n = f.right(1);
        if (n != "1" && n != "2")
            return false;
        const QString stem = f.chopped(1);
        if (!QStringList{"Ad", "Sira", "Tip", "Tur_Key", "Bolge", "Klup", "Dis", "Kata", "Derece"}.contains(stem))
            return false;
        const int from = row.toInt("Tur_Key" + n);
        const auto was = before.find(from);
        const auto is = after.find(from);
        return from != 0 && was != before.end() && is != after.end() && !decidedRow(was->second) &&
               !cellOf(is->second, "Galip").isEmpty() && cellOf(is->second, "Galip") == cellOf(row, "Sira" + n);
    }

    // After a gathering: one box and no other message; no bout added or
    // deleted; no bout decided before changed; every bout changed is the
    // copy's same bout, with the copy's values.
    void checkGathering(const Gathering& g, const QList<Said>& said)
    {
        QStringList boxes;
        for (const Said& m : said)
            if (m.kind == "error" || m.kind == "info" || m.kind == "warning")
                boxes << m.text;
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ") << "\n" << where();
        const std::map<int, Record> after = byKey(db.select("select * from C_KURA"));
        ASSERT_EQ(after.size(), g.before.size()) << where();
        for (const auto& [key, before] : g.before) {
            ASSERT_TRUE(after.count(key)) << "bout " << key << " went with the gathering\n" << where();
            const Record& now = after.at(key);
            for (const QString& f : before.fieldNames()) {
                if (cellOf(before, f) == cellOf(now, f))
                    continue;
                ASSERT_FALSE(decidedRow(before))
                    << "the gathering changed " << f << " of bout " << key << ", decided before\n" << where();
                // A side that follows a bout the gathering decided holds its
                // winner, as the bracket moves him on.
                if (followsAWinnerGathered(f, now, g.before, after))
                    continue;
                // Else the copy's same bout (a bout entered by hand: the
                // copy's bout of its identity), as the main database takes it.
                std::optional<Record> copy;
                for (const Record& r : g.copy) {
                    bool same = false;
                    const std::optional<Record> there = standsFor(r, g.before, &same);
                    if (same && there->toInt("Kura_Key") == key)
                        copy = takenAs(r, before);
                }
                ASSERT_TRUE(copy.has_value())
                    << "the gathering changed " << f << " of bout " << key << ", not the copy's bout\n" << where();
                ASSERT_EQ(cellOf(now, f), cellOf(*copy, f)) << "bout " << key << " " << f << "\n" << where();
            }
        }
    }

    // Who fought a bout that stays decided, and in which corner, does not
    // change, at either computer: no exchange, copy or gathering seats
    // another athlete in it (its winner, scores and cards would stand
    // against other corners). The main database may take a new outcome of
    // the bout whole from the ring (the ring reset its own decision,
    // exchanged, decided again): then it holds the ring's sides, winner and
    // decision as they are.
    void checkDecidedBoutsKeepTheirAthletes(const Records& before, const char* which)
    {
        const bool main = QString(which) == "main";
        const std::map<int, Record> after = byKey(main ? now.main : now.ring);
        const std::map<int, Record> ring = byKey(now.ring);
        for (const Record& r : before) {
            const auto a = after.find(r.toInt("Kura_Key"));
            if (a == after.end() || !decidedRow(r) || !decidedRow(a->second))
                continue;
            if (main) {
                const auto here = ring.find(a->first);
                if (here != ring.end() && sameOutcome(here->second, a->second))
                    continue;
            }
            // (A name the office corrected is the same athlete.)
            for (const char* c : {"Ad1", "Sira1", "Ad2", "Sira2"})
                ASSERT_TRUE(sameAthleteName(cellOf(a->second, c), cellOf(r, c)))
                    << "the " << which << " database's bout " << a->first << ", decided (" << cellOf(r, "Galip") << " "
                    << cellOf(r, "Karar") << "), has another athlete in " << c << " now: " << cellOf(a->second, c)
                    << ", was " << cellOf(r, c) << "\n"
                    << where();
        }
    }

    // A ring's exchange whose two bouts differ: they reach the main
    // database together, or both wait. A bout of it may leave the list
    // alone only with no athlete moved: a later exchange undid the ring's
    // change of it, and the main database holds its athletes as the ring
    // does (on either side).
    void forgetExchangesOf(int key)
    {
        exchanges.erase(std::remove_if(exchanges.begin(), exchanges.end(),
                                       [key](const Exchange& e) { return e.first == key || e.second == key; }),
                        exchanges.end());
    }

    void checkExchangesGoTogether(const Records& mainBefore)
    {
        const std::map<int, Record> before = byKey(mainBefore);
        const std::map<int, Record> after = byKey(now.main);
        auto athletes = [](const Record& r) {
            QStringList seats{cellOf(r, "Sira1") + "|" + cellOf(r, "Ad1"), cellOf(r, "Sira2") + "|" + cellOf(r, "Ad2")};
            seats.sort();
            return seats;
        };
        auto written = [&](int key) {
            const auto b = before.find(key);
            const auto a = after.find(key);
            return b == before.end() || a == after.end() || athletes(b->second) != athletes(a->second);
        };
        const std::map<int, Record> ringRows = byKey(now.ring);
        auto holds = [&](int key, const QString& athlete) {
            const auto r = ringRows.find(key);
            return r != ringRows.end() && (whoSits(r->second, 1) == athlete || whoSits(r->second, 2) == athlete);
        };
        for (auto it = exchanges.begin(); it != exchanges.end();) {
            // Later exchanges took both athletes on: this one moves no one.
            if (!holds(it->first, it->intoFirst) && !holds(it->second, it->intoSecond)) {
                ++figures["ring exchanges whose athletes later exchanges moved on"];
                it = exchanges.erase(it);
                continue;
            }
            const bool first = now.pending.contains(QString::number(it->first));
            const bool second = now.pending.contains(QString::number(it->second));
            if (first != second && !written(first ? it->second : it->first)) {
                ++figures["ring exchanges with one bout undone by a later exchange"];
                it = exchanges.erase(it);
                continue;
            }
            if (first != second) {
                // One bout went alone: it may not take an athlete out of the
                // main database that waits to come with the other, nor bring
                // one in that the other still holds there.
                const int went = first ? it->second : it->first;
                const int waits = first ? it->first : it->second;
                ASSERT_TRUE(before.count(went) && after.count(went))
                    << "of the ring's exchange in bouts " << it->first << " and " << it->second << ", bout " << went
                    << " left the ring's list without the other\n" << where();
                QSet<QString> lost, gained;
                for (int n = 1; n <= 2; ++n) {
                    lost.insert(whoSits(before.at(went), n));
                    gained.insert(whoSits(after.at(went), n));
                }
                for (int n = 1; n <= 2; ++n) {
                    lost.remove(whoSits(after.at(went), n));
                    gained.remove(whoSits(before.at(went), n));
                }
                lost.remove(QString());
                gained.remove(QString());
                const auto mainWaits = after.find(waits);
                for (const QString& athlete : std::as_const(lost))
                    ASSERT_FALSE(holds(waits, athlete))
                        << "of the ring's exchange in bouts " << it->first << " and " << it->second << ", bout " << went
                        << " went without bout " << waits << ", and the main database lost athlete " << athlete
                        << " the other brings\n" << where();
                for (const QString& athlete : std::as_const(gained))
                    ASSERT_FALSE(mainWaits != after.end() && (whoSits(mainWaits->second, 1) == athlete ||
                                                               whoSits(mainWaits->second, 2) == athlete))
                        << "of the ring's exchange in bouts " << it->first << " and " << it->second << ", bout " << went
                        << " went without bout " << waits << ", and the main database holds athlete " << athlete
                        << " in both\n" << where();
                ++figures["ring exchanges one bout of which went alone, moving no athlete of the other"];
                it = exchanges.erase(it);
                continue;
            }
            it = first ? std::next(it) : exchanges.erase(it);
        }
    }

    // After a deletion, a pick, an exchange, a move or a backup: the step
    // did what it said, and only that.
    void checkUpkeep(const Step& s, const Context& c, const QStringList& kinds, const Records& stationBefore,
                     const Records& ringBefore, const std::optional<Pick>& picked)
    {
        const bool office = s.who == Writer::Office;
        const Records stationAfter = stationRowsOf(s.who);
        auto unchanged = [&](const char* what) {
            ASSERT_EQ(rowTexts(stationAfter), rowTexts(stationBefore))
                << "the " << nameOf(s.who) << "'s " << what << " changed bouts\n" << where();
        };
        if (s.kind == "delete") {
            ASSERT_EQ(c.gone, kinds.contains("bout deleted")) << where();
            ASSERT_EQ(kinds.contains("question"), c.nextDecided.isEmpty() && c.stranded.isEmpty())
                << "a deletion that would leave earlier winners with nowhere to go, or that its winner's decided "
                   "next bout refuses, is refused before its question\n"
                << where();
            if (!c.gone) {
                ASSERT_TRUE(kinds.contains(c.stranded.isEmpty() ? "deletion refused: next bout decided"
                                                                : "deletion refused: earlier winners would go nowhere"))
                    << where();
                ASSERT_NO_FATAL_FAILURE(unchanged("refused deletion"));
                return;
            }
            ++figures[QString("%1 deletions").arg(nameOf(s.who))];
            boutsLeftTheClass = true;
            if (office)
                return;
            // The bouts it changed wait for the main database; the bout
            // deleted, and what waited of it, leave the list.
            ASSERT_FALSE(now.pending.contains(QString::number(s.key))) << where();
            const std::map<int, Record> after = byKey(now.ring);
            for (const Record& r : ringBefore) {
                const auto a = after.find(r.toInt("Kura_Key"));
                if (a != after.end() && rowTexts({r}) != rowTexts({a->second})) {
                    ASSERT_TRUE(now.pending.contains(QString::number(a->first)))
                        << "bout " << a->first << ", changed by the ring's deletion, does not wait\n"
                        << where();
                }
            }
            if (notInMain.erase(s.key))
                ++figures["ring results deleted with their bout before they reached the main database"];
            sidesNotInMain.erase(s.key);
            settled.erase(s.key);
            forgetExchangesOf(s.key);
            for (auto it = emptiedSides.begin(); it != emptiedSides.end();)
                it = it->first.first == s.key ? emptiedSides.erase(it) : std::next(it);
            // The sides that followed it: emptied, while the main database
            // may hold the bout still; the other bout of an exchange with it
            // waits for it too.
            const Record deleted = byKey(ringBefore).at(s.key);
            ringDeleted[s.key] = deleted;
            for (const Record& r : ringBefore)
                for (int n = 1; n <= 2; ++n)
                    if (r.toInt("Kura_Key") != s.key &&
                        followsBout(r, n, s.key, BracketRules::Bout::of(deleted).label()))
                        emptiedSides[{r.toInt("Kura_Key"), n}] = deleted;
            const std::optional<Record> there = mainRowOf(s.key);
            if (there && samePlace(*there, deleted) && !decidedRow(*there))
                ++figures["ring deletions of undecided bouts the main database holds"];
        }
        if (s.kind == "rename") {
            // The name, and nothing else of who fought the bout and how it
            // ended.
            const Record before = byKey(stationBefore).at(s.key);
            const Record after = byKey(stationAfter).at(s.key);
            for (const QString& f : kOutcome)
                ASSERT_EQ(cellOf(after, f), f == QString("Ad%1").arg(s.side) ? s.name : cellOf(before, f))
                    << "the office's correction of a name in bout " << s.key << ", " << f << "\n" << where();
            if (s.key == ringBoard.key)
                ++figures["office names corrected in the bout open on the ring's scoreboard"];
            else if (ringRowOf(s.key) && decidedRow(*ringRowOf(s.key)))
                ++figures["office names corrected in a bout the ring decided"];
        }
        if (s.kind == "enter" && !office) {
            // The bout as typed, open on the ring's scoreboard.
            const int key = c.answer.value("entered").toInt();
            const std::optional<Record> entered = ringRowOf(key);
            ASSERT_TRUE(key != 0 && entered.has_value()) << where();
            ASSERT_EQ(entered->str("Ad1"), spelling(s.athlete, false)) << where();
            ASSERT_EQ(entered->str("Ad2"), spelling(s.red, false)) << where();
            ASSERT_EQ(entered->str("Brans"), classOfWeight(s.weight)) << where();
            ASSERT_TRUE(ringBoard.open && ringBoard.key == key) << where();
        }
        if (s.kind == "pick") {
            if (office) {
                ASSERT_EQ(KuraList->FSwapBoutKey, s.key) << where();
                officePick = Pick{s.key, KuraList->FSwapSide.toInt(), KuraList->FSwapAthlete, stationRowsOf(s.who)};
            } else {
                QStringList athlete;
                for (const QJsonValue& v : c.answer.value("picked").toArray())
                    athlete << v.toString();
                ringPick = Pick{s.key, s.side, athlete, now.ring};
            }
            const Pick& p = office ? *officePick : *ringPick;
            ASSERT_EQ(p.side, s.side) << where();
            ASSERT_EQ(p.athlete, athleteAt(byKey(stationBefore).at(s.key), s.side))
                << "\"Seç\" did not read the athlete as he stood\n" << where();
        }
        if (s.kind == "unpick")
            (office ? officePick : ringPick).reset();
        if (s.kind == "exchange") {
            (office ? officePick : ringPick).reset();
            ASSERT_EQ(!c.swapRefusal.isEmpty(),
                      kinds.contains("exchange refused: a bout decided or changed since the pick"))
                << where();
            if (!c.swapRefusal.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(unchanged("refused exchange"));
                return;
            }
            const std::map<int, Record> before = byKey(stationBefore);
            const std::map<int, Record> after = byKey(stationAfter);
            ASSERT_EQ(athleteAt(after.at(picked->key), picked->side), athleteAt(before.at(s.key), s.side)) << where();
            ASSERT_EQ(athleteAt(after.at(s.key), s.side), picked->athlete) << where();
            ++figures[QString("%1 exchanges").arg(nameOf(s.who))];
            if (picked->key == s.key)
                ++figures[QString("%1 exchanges of the two sides of one bout (its corners turned)").arg(nameOf(s.who))];
            if (byHand(before.at(s.key)))
                ++figures[QString("%1 exchanges of athletes of bouts entered by hand").arg(nameOf(s.who))];
            if (office)
                return;
            for (int key : {picked->key, s.key}) {
                ASSERT_TRUE(now.pending.contains(QString::number(key)))
                    << "bout " << key << " of the ring's exchange does not wait\n" << where();
                sidesNotInMain.insert(key);
            }

            if (picked->key != s.key)
                exchanges.push_back({picked->key, s.key, whoSits(after.at(picked->key), picked->side),
                                     whoSits(after.at(s.key), s.side)});

        }
        if (s.kind == "move" || s.kind == "movehand") {
            ASSERT_EQ(c.moved, !c.inBracket && !kinds.contains("move refused: its athlete already in that round there"))
                << where();
            if (!c.moved) {
                const auto row = db.first("select * from C_KURA where Kura_Key = :k", {{"k", s.key}});
                ASSERT_TRUE(row.has_value()) << where();
                ASSERT_EQ(rowTexts({*row}), rowTexts({c.boutBefore})) << where();
            } else if (s.kind == "move") {
                boutsLeftTheClass = true;
            }
        }
        if (s.kind == "backup") {
            // The copy holds the ring's bouts as they stand.
            Database copy;
            copy.open(copyPath(s.folder), true);
            const Records copied = copy.select("select * from C_KURA order by Kura_Key");
            copy.close();
            ASSERT_EQ(rowTexts(copied), rowTexts(ring.select("select * from C_KURA order by Kura_Key"))) << where();
            copies.insert(s.folder);
        }
    }

    // The bouts on the ring's list that leave it without reaching the main
    // database: the ring deleted them, or they hold neither an athlete nor
    // a result and main holds no such bout. "Aktarıldı" does not count them.
    int nothingToSend() const
    {
        const std::map<int, Record> main = byKey(now.main);
        int count = 0;
        for (const QString& k : now.pending) {
            const std::optional<Record> here = ringRowOf(k.toInt());
            if (!here) {
                ++count;
                continue;
            }
            const auto there = main.find(k.toInt());
            bool samePlace = there != main.end();
            for (const char* f : {"Brans", "Cinsiyet", "Tur", "Sira"})
                samePlace = samePlace && cellOf(*here, f) == cellOf(there->second, f);
            bool holds = false;
            for (const char* f : {"Galip", "Karar", "Sira1", "Sira2"})
                holds = holds || !cellOf(*here, f).isEmpty();
            count += !samePlace && !holds ? 1 : 0;
        }
        return count;
    }

    // One step, its texts checked, and the checks after it.
    void run(const Step& s)
    {
        ++stepNo;
        lastStep = s.text();
        const Records mainBefore = now.main;
        const Records handBefore = now.hand;
        const QStringList pendingBefore = now.pending;
        const std::map<int, QString> settledBefore = settled;
        std::set<int> mainKeysBefore;
        if (s.who == Writer::Ring)
            for (const Record& r : db.select("select Kura_Key from C_KURA"))
                mainKeysBefore.insert(r.toInt("Kura_Key"));
        Context c;
        c.step = s;
        c.pendingBefore = int(now.pending.size());
        c.nothingToSend = nothingToSend();
        if (s.who == Writer::Ring && s.kind == "open") {
            c.noteBefore = MainDatabaseCopy::keptBackNote(ring, s.key);
            c.boutBefore = *ringRowOf(s.key);
        }
        if (s.who == Writer::Ring && s.kind == "clear") {
            for (const Record& r : ring.select("select Kura_Key, Brans, Tur, Sira from C_KURA where Kura_Key in (select "
                                               "Kura_Key from C_BEKLEYEN) order by Kura_Key"))
                c.waitingBefore << r.str("Brans") + "/ " + MatchState::turMac(r.str("Tur"), r.str("Sira"));
        }
        // The station's bouts of the class as they stood (the hand-entered
        // ones for their move).
        const Records ringBefore = now.ring;
        const Records ringHandBefore = now.ringHand;
        const Records stationBefore = stationRowsOf(s.who);
        const std::map<int, Record> stationRows = byKey(stationBefore);
        if (const auto bout = stationRows.find(s.key); s.key != 0 && bout != stationRows.end())
            c.boutBefore = bout->second;
        else if (const std::optional<Record> own = s.who == Writer::Ring && s.key != 0 ? ringRowOf(s.key) : std::nullopt)
            c.boutBefore = *own;
        if (s.kind == "delete") {
            for (const Record& r : stationBefore)
                for (const char* n : {"1", "2"})
                    if (cellOf(r, QString("Tur_Key") + n) == QString::number(s.key) &&
                        BracketRules::Bout::of(r).decided())
                        c.nextDecided << BracketRules::Bout::of(r).label();
            if (s.who == Writer::Ring && now.pending.contains(QString::number(s.key)))
                c.waitingBefore << branch + "/ " + labelOf(s.key);
            c.stranded = strandedBy(stationBefore, s.key);
        }
        const std::optional<Pick> picked = s.who == Writer::Office ? officePick : ringPick;
        if (s.kind == "exchange") {
            const std::map<int, Record> seen = byKey(picked->view);
            c.swapRefusal = swapRefusal(seen.at(picked->key), picked->side, picked->athlete, seen.at(s.key), s.side,
                                        stationRows);
        }
        if (s.kind == "move" || s.kind == "movehand")
            c.inBracket = inBracket(stationBefore, c.boutBefore);
        Gathering gathering;
        if (s.kind == "gather") {
            Database copy;
            copy.open(copyPath(s.folder), true);
            gathering.copy = copy.select("select * from C_KURA order by Kura_Key");
            copy.close();
            gathering.before = byKey(db.select("select * from C_KURA"));
        }
        const int ringOpenBefore = ringBoard.key;
        QList<Said> said;
        if (s.who == Writer::Office)
            said = officeStep(s);
        else
            said = ringStep(s, c.answer);
        ASSERT_FALSE(HasFatalFailure()) << where();
        ASSERT_FALSE(ringLost) << where();
        // A bout entered by hand under a key the other computer gave its own
        // bout entered by hand in this round.
        if (s.kind == "enter") {
            const int key = s.who == Writer::Ring ? c.answer.value("entered").toInt()
                            : Kura_Kayit->FSaved == 1 ? Kura_Kayit->FSavedBoutKey
                                                      : 0;
            if (key != 0 && (s.who == Writer::Ring ? officeEntered : ringEntered).count(key))
                ++figures["bouts entered by hand at both computers under one key"];
            if (key != 0)
                (s.who == Writer::Ring ? ringEntered : officeEntered).insert(key);
            if (key != 0 && s.who == Writer::Ring)
                if (const auto row = ring.first("select * from C_KURA where Kura_Key = :k", {{"k", key}})) {
                    ringOwn.insert(cellOf(*row, "Kimlik"));
                    for (const char* n : {"Sira1", "Sira2"})
                        if (row->str("Brans") == branch && athleteNumbers.contains(cellOf(*row, n)))
                            ++figures["bouts entered by hand numbering a side as a drawn athlete of the class"];
                }
        }
        refresh();
        if (s.kind == "delete")
            c.gone = !byKey(s.who == Writer::Office ? now.main : now.ring).count(s.key);
        if (s.kind == "move" || s.kind == "movehand") {
            const auto row = db.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", s.key}});
            c.moved = row && row->str("Brans") == classOfWeight(s.weight) && row->str("Cinsiyet") == kMen;
        }
        if (s.kind == "gather") {
            ASSERT_NO_FATAL_FAILURE(expectGathering(gathering, c));
        }
        c.pendingAfter = int(now.pending.size());
        c.notesAfter = now.notes;
        // (The class's bouts entered by hand are in its plan too.)
        for (const Record& r : now.main + now.hand)
            if (r.str("Brans") == branch && r.str("Cinsiyet") == kMen)
                c.plannedAfter += r.str("Tar_Saat").startsWith(kPlanDay + " / ") ? 1 : 0;
        if (s.key != 0) {
            const std::map<int, Record> main = byKey(now.main);
            const auto there = main.find(s.key);
            const std::map<int, Record> ringRows = byKey(now.ring);
            const auto here = ringRows.find(s.key);
            c.mainLacks = there == main.end() ||
                          (here != ringRows.end() && (cellOf(here->second, "Tur") != cellOf(there->second, "Tur") ||
                                                      cellOf(here->second, "Sira") != cellOf(there->second, "Sira")));
            // (A bout entered by hand: none of its identity there.)
            if (const std::optional<Record> hand = ringRowOf(s.key); s.who == Writer::Ring && hand && byHand(*hand))
                c.mainLacks = !mainOfHand(*hand);
        }

        bool refused = false;
        QStringList kinds;
        for (const Said& m : said) {
            const QString kind = classify(m, c);
            ASSERT_FALSE(kind.isEmpty()) << "unexpected " << m.kind << ": " << m.text
                                         << (m.detail.isEmpty() ? QString() : "\n" + m.detail)
                                         << (s.kind == "gather" ? "\nexpected: " + c.gathered + "\n" + c.gatheredDetail
                                                                : QString())
                                         << "\n" << where();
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
        ASSERT_NO_FATAL_FAILURE(checkUpkeep(s, c, kinds, stationBefore, ringBefore, picked));
        if (s.kind == "gather") {
            ASSERT_NO_FATAL_FAILURE(checkGathering(gathering, said));
        }

        // Who last changed who fought each bout of the main database and
        // how it ended, column by column.
        const std::map<int, Record> mainAfter = byKey(now.main);
        for (const Record& r : mainBefore) {
            const auto after = mainAfter.find(r.toInt("Kura_Key"));
            for (const QString& column : kOutcome)
                if (after == mainAfter.end() || cellOf(r, column) != cellOf(after->second, column)) {
                    lastOutcomeWriter[{r.toInt("Kura_Key"), column}] = s.who;
                    forgottenByRing.erase({r.toInt("Kura_Key"), column});
                }
        }
        for (const auto& [key, r] : mainAfter)
            if (std::none_of(mainBefore.begin(), mainBefore.end(),
                             [key = key](const Record& b) { return b.toInt("Kura_Key") == key; }))
                for (const QString& column : kOutcome) {
                    lastOutcomeWriter[{key, column}] = s.who;
                    forgottenByRing.erase({key, column});
                }
        // The same of the bouts entered by hand, by their identity.
        {
            std::map<QString, QString> was;
            for (const Record& r : handBefore)
                was[cellOf(r, "Kimlik")] = outcomeOf(r);
            for (const Record& r : now.hand) {
                const auto w = was.find(cellOf(r, "Kimlik"));
                if (w == was.end() || w->second != outcomeOf(r)) {
                    handLastWriter[cellOf(r, "Kimlik")] = s.who;
                    forgottenHand.erase(cellOf(r, "Kimlik"));
                }
            }
        }

        if (s.who == Writer::Ring) {
            if (!refused && (s.kind == "winner" || s.kind == "evaluate") && ringBoard.decided)
                notInMain[ringOpenBefore] = "decision";
            if (!refused && s.kind == "reset")
                notInMain[s.key] = "reset";
            // The bouts taken from the main database hold what it holds.
            for (const QJsonValue& v : c.answer.value("aligned").toArray()) {
                notInMain.erase(v.toInt());
                const std::optional<Record> here = ringRowOf(v.toInt());
                ASSERT_TRUE(here.has_value()) << "bout " << v.toInt() << "\n" << where();
                // (A bout entered by hand takes the row of the bout of its
                // identity there, under its own key.)
                const std::optional<Record> there = byHand(*here) ? mainOfHand(*here)
                                                                  : db.first("select * from C_KURA where Kura_Key = :k",
                                                                             {{"k", v.toInt()}});
                ASSERT_TRUE(there.has_value()) << "bout " << v.toInt() << "\n" << where();
                for (const QString& f : here->fieldNames())
                    if (f.compare("Kura_Key", Qt::CaseInsensitive) != 0) {
                        ASSERT_EQ(cellOf(*here, f), cellOf(*there, f)) << "bout " << v.toInt() << " " << f << "\n" << where();
                    }
            }
            if (c.answer.contains("aligned")) {
                ++figures["ring alignments"];
                figures["ring bouts taken from the main database"] += int(c.answer.value("aligned").toArray().size());
            }
            if (s.kind == "away")
                away = true;
            if (s.kind == "back")
                away = false;
            // The ring holds what it held when the copy put back was made:
            // what it decided, reset, exchanged or deleted since is gone
            // with its file (what of it reached the main database is the
            // main computer's to the ring now).
            if (s.kind == "restore") {
                const RingState& was = keptStates.at(s.folder);
                for (const auto& [key, kind] : notInMain)
                    if (!was.notInMain.count(key))
                        ++figures["ring results gone with the older copy of its file put back"];
                notInMain = was.notInMain;
                settled = was.settled;
                sidesNotInMain = was.sidesNotInMain;
                exchanges = was.exchanges;
                emptiedSides = was.emptiedSides;
                ringDeleted = was.ringDeleted;
                agreedSeats = was.agreedSeats;
                ringPick.reset();
                for (const auto& [cell, writer] : lastOutcomeWriter)
                    if (writer == Writer::Ring)
                        forgottenByRing.insert(cell);
                for (const auto& [id, writer] : handLastWriter)
                    if (writer == Writer::Ring)
                        forgottenHand.insert(id);
            }
            // The ring's results were deleted with its bouts, its operator
            // told which.
            if (s.kind == "clear" && !refused) {
                notInMain.clear();
                settled.clear();
                sidesNotInMain.clear();
                exchanges.clear();
                emptiedSides.clear();
                ringDeleted.clear();
                agreedSeats.clear();
                refresh();
            }
            for (const QJsonValue& v : c.answer.value("aligned").toArray()) {
                sidesNotInMain.erase(v.toInt());
                forgetExchangesOf(v.toInt());
                forgetEmptiedSidesOf(v.toInt());
            }
        }
        if (s.who == Writer::Ring) {
            for (const Record& r : now.ringHand)
                ASSERT_NO_FATAL_FAILURE(noteAdded(r, mainKeysBefore));
        }
        if (s.who == Writer::Ring && s.kind != "align" && s.kind != "clear" && s.kind != "restore") {
            ASSERT_NO_FATAL_FAILURE(
                checkLeftTheList(pendingBefore, ringBefore + ringHandBefore, mainBefore, settledBefore, mainKeysBefore));
        }
        ASSERT_NO_FATAL_FAILURE(checkFaults(db, "main"));
        ASSERT_NO_FATAL_FAILURE(checkFaults(ring, "ring's"));
        ASSERT_NO_FATAL_FAILURE(checkNamesFollowNumbers(now.main, "main"));
        ASSERT_NO_FATAL_FAILURE(checkNamesFollowNumbers(now.ring, "ring's"));
        ASSERT_NO_FATAL_FAILURE(checkRingChanges());
        ASSERT_NO_FATAL_FAILURE(checkDecidedBoutsKeepTheirAthletes(mainBefore, "main"));
        // (The ring's operator takes the main database's rows whole, or
        // puts back an older copy of his file.)
        if (!(s.who == Writer::Ring && (s.kind == "align" || s.kind == "restore"))) {
            ASSERT_NO_FATAL_FAILURE(checkDecidedBoutsKeepTheirAthletes(ringBefore, "ring's"));
        }
        ASSERT_NO_FATAL_FAILURE(checkExchangesGoTogether(mainBefore));
        ASSERT_NO_FATAL_FAILURE(checkMainHoldsWhoFought());
        if (s.who == Writer::Ring) {
            ASSERT_NO_FATAL_FAILURE(checkPointsGoWithTheirAthletes(mainBefore, handBefore));
        }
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
            ASSERT_NO_FATAL_FAILURE(checkWhyBoutsWait());
        }
        noteWhatTheTwoHoldAlike();
        if (s.who == Writer::Ring && s.kind == "backup")
            keptStates[s.folder] = {notInMain, settled, sidesNotInMain, exchanges, emptiedSides, ringDeleted, agreedSeats};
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
        // The office's operator, an athlete picked, looks at his list while
        // the ring works on; then he exchanges.
        if (s.who == Writer::Office && officePick && pick(4) != 0)
            s.who = Writer::Ring;
        const bool office = s.who == Writer::Office;
        const std::optional<Pick>& picked = office ? officePick : ringPick;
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
        // The ring fights and resets the bouts it entered by hand too.
        if (!office)
            for (const Record& r : now.ringHand) {
                const BracketRules::Bout b = BracketRules::Bout::of(r);
                open << b.key;
                if (!b.decided())
                    openUndecided << b.key;
                else if (!(board.open && board.key == b.key))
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

        // The sides "Seç" takes (mostly those of the bout open on the other
        // computer's scoreboard, so that a decision may come between), and
        // those "Değiştir" meets on the list as it showed them at "Seç".
        // (The office exchanges athletes of its bouts entered by hand as
        // well, within one class on its screen; the ring those of the
        // class.)
        const int otherOpen = office ? ringBoard.key : officeBoard().key;
        QList<QPair<int, int>> free, freeOfTheOther, targets, turn;
        for (const Record& r : office ? now.main + now.hand : rows)
            for (int side : {1, 2})
                if (seatedUndecided(r, side) && !(board.open && board.key == r.toInt("Kura_Key"))) {
                    free << qMakePair(r.toInt("Kura_Key"), side);
                    if (r.toInt("Kura_Key") == otherOpen)
                        freeOfTheOther << qMakePair(r.toInt("Kura_Key"), side);
                }
        if (picked) {
            const std::map<int, Record> seen = byKey(picked->view);
            const Record& from = seen.at(picked->key);
            for (const Record& r : picked->view)
                for (int side : {1, 2})
                    if (seatedUndecided(r, side) && !(board.open && board.key == r.toInt("Kura_Key")) &&
                        !(r.toInt("Kura_Key") == picked->key && side == picked->side) &&
                        r.str("Brans") == from.str("Brans") && byHand(r) == byHand(from) &&
                        // (No operator exchanges an athlete with himself,
                        // entered by hand in two bouts, or with another of
                        // the very same name: without back numbers the
                        // two are one athlete, the exchange nothing.)
                        whoSits(r, side) != whoSits(from, picked->side)) {
                        targets << qMakePair(r.toInt("Kura_Key"), side);
                        // The other side of the same bout: its corners turned.
                        if (r.toInt("Kura_Key") == picked->key)
                            turn << qMakePair(r.toInt("Kura_Key"), side);
                    }
        }
        // The bouts "Sil" may take: not the one open on the computer's own
        // scoreboard, which the match screen refuses.
        QList<int> deletable;
        for (const Record& r : rows)
            if (!(board.open && board.key == r.toInt("Kura_Key")))
                deletable << r.toInt("Kura_Key");

        std::vector<std::pair<QString, int>> choices;
        if (picked) {
            // "Değiştir" next; the ring's operator may copy, take the main
            // database's result or lose drive M: first.
            choices.push_back({targets.isEmpty() ? "unpick" : "exchange", 12});
            if (!office) {
                choices.push_back({"link", 5});
                choices.push_back(away ? std::pair<QString, int>{"back", 8} : std::pair<QString, int>{"away", 3});
                if (!keptBack.isEmpty())
                    choices.push_back({"align", 6});
            }
        } else if (!board.open) {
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
        if (!picked && !decided.isEmpty())
            choices.push_back({"reset", board.open ? 6 : 14});
        if (!picked && !deletable.isEmpty() && (!office || !board.open))
            choices.push_back({"delete", office ? 1 : 2});
        if (!picked && !free.isEmpty() && (!office || !board.open))
            choices.push_back({"pick", 3});
        // The names the office's "Düzelt" corrects: an athlete the draw
        // seated, not in the bout open on its own scoreboard.
        QList<QPair<int, int>> named;
        if (office)
            for (const Record& r : now.main + now.hand)
                for (int side : {1, 2})
                    if (!cellOf(r, QString("Tip%1").arg(side)).isEmpty() &&
                        athleteOf(r.str(QString("Ad%1").arg(side))) >= 0 &&
                        !(board.open && board.key == r.toInt("Kura_Key")))
                        named << qMakePair(r.toInt("Kura_Key"), side);
        if (!picked && office) {
            // (A list the weigh-in did not make has nothing to correct there.)
            if (numbered)
                choices.push_back({"correct", 4});
            if (!named.isEmpty())
                choices.push_back({"rename", 3});
            // The rest of the office's day, between its bouts: once a round
            // at most, a new draw of the class.
            if (!board.open) {
                choices.push_back({"plan", 3});
                choices.push_back({"unplan", 2});
                choices.push_back({"enter", 2});
                if (!redrawn)
                    choices.push_back({"redraw", 1});
                if (!copies.empty())
                    choices.push_back({"gather", 2});
                if (!rows.isEmpty())
                    choices.push_back({"move", 2});
                if (!now.hand.isEmpty())
                    choices.push_back({"movehand", 2});
            }
        } else if (!picked) {
            choices.push_back({"link", 5});
            choices.push_back(away ? std::pair<QString, int>{"back", 8} : std::pair<QString, int>{"away", 3});
            if (!keptBack.isEmpty())
                choices.push_back({"align", 6});
            if (!board.open) {
                choices.push_back({"backup", 2});
                choices.push_back({"enter", 2});
                if (!copies.empty())
                    choices.push_back({"restore", 2});
            }
        }
        std::vector<int> weights;
        for (const auto& c : choices)
            weights.push_back(c.second);
        s.kind = choices[size_t(std::discrete_distribution<int>(weights.begin(), weights.end())(rng))].first;

        // (In a round of bouts entered by hand in the drawn class the ring
        // fights those often: their sides carry drawn athletes' numbers.)
        QList<int> handInTheClass;
        if (!office && handInClass)
            for (const Record& r : now.ringHand)
                if (r.str("Brans") == branch && !BracketRules::Bout::of(r).decided())
                    handInTheClass << r.toInt("Kura_Key");
        if (s.kind == "open" && !office && !handInTheClass.isEmpty() && pick(3) == 0)
            s.key = handInTheClass[pick(int(handInTheClass.size()))];
        else if (s.kind == "open" && !office && !feedOpen.isEmpty() && pick(3) == 0)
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
            // Now and then the bout as the other computer decided it: the
            // same athlete, in whichever corner this one seats him, and the
            // same decision.
            if (pick(3) == 0)
                decideAsTheOtherDid(s, board.key);
        } else if (s.kind == "point") {
            const int n = 1 + pick(3);
            for (int i = 0; i < n; ++i)
                s.points << qMakePair(1 + pick(3), pick(2));
        } else if (s.kind == "evaluate") {
            s.side = pick(2);
        } else if (s.kind == "correct") {
            // Mostly an athlete of the ring's exchanges when there are some:
            // the one picked there, or one seated in a bout exchanged.
            QList<int> exchanged;
            if (ringPick)
                exchanged << int(athleteNumbers.indexOf(ringPick->athlete.last()));
            for (const Record& r : now.ring)
                if (const auto agreed = agreedSeats.find(r.toInt("Kura_Key"));
                    agreed != agreedSeats.end() && agreed->second != seatsOf(r))
                    for (const char* n : {"1", "2"})
                        exchanged << int(athleteNumbers.indexOf(cellOf(r, QString("Sira") + n)));
            exchanged.removeAll(-1);
            s.athlete = !exchanged.isEmpty() && pick(2) == 0 ? exchanged[pick(int(exchanged.size()))] : pick(8);
            s.region = kRegions[pick(8)];
            s.club = pick(2);
        } else if (s.kind == "rename") {
            // Mostly a bout the ring is about to decide, or has decided.
            QList<QPair<int, int>> ringsBouts;
            const std::map<int, Record> officeRows = byKey(now.main + now.hand);
            for (const QPair<int, int>& side : std::as_const(named)) {
                const std::optional<Record> here = ringOfMain(officeRows.at(side.first));
                if ((here && here->toInt("Kura_Key") == ringBoard.key) || (here && decidedRow(*here)))
                    ringsBouts << side;
            }
            const auto& from = !ringsBouts.isEmpty() && pick(3) != 0 ? ringsBouts : named;
            const QPair<int, int> side = from[pick(int(from.size()))];
            s.key = side.first;
            s.side = side.second;
            const QString name = officeRows.at(s.key).str(QString("Ad%1").arg(s.side));
            const int a = athleteOf(name);
            s.name = name == spelling(a, false) ? spelling(a, true) : spelling(a, false);
        } else if (s.kind == "plan") {
            s.rings = 1 + pick(4);
        } else if (s.kind == "enter") {
            s.athlete = 8 + pick(8);
            s.red = 8 + (s.athlete - 8 + 1 + pick(7)) % 8;
            s.region = kRegions[pick(8)];
            // A bout of the class of its own, or (in a round of them) of the
            // drawn class.
            s.weight = handInClass && pick(2) == 0 ? roundWeight : kHandWeight;
        } else if (s.kind == "redraw") {
            s.seed = std::uint32_t(rng());
        } else if (s.kind == "delete") {
            // The ring mostly deletes an undecided bout the main database
            // holds, which a side of the class follows: the deletion waits.
            QList<int> heldThere;
            if (!office) {
                const std::map<int, Record> main = byKey(now.main);
                for (int key : std::as_const(deletable)) {
                    const Record here = byKey(rows).at(key);
                    const auto there = main.find(key);
                    bool followed = false;
                    for (const Record& r : rows)
                        for (int n = 1; n <= 2; ++n)
                            followed = followed || (r.toInt("Kura_Key") != key &&
                                                    followsBout(r, n, key, BracketRules::Bout::of(here).label()));
                    if (followed && !decidedRow(here) && there != main.end() && samePlace(here, there->second) &&
                        !decidedRow(there->second))
                        heldThere << key;
                }
            }
            const QList<int>& from = !heldThere.isEmpty() && pick(3) != 0 ? heldThere : deletable;
            s.key = from[pick(int(from.size()))];
        } else if (s.kind == "pick") {
            const auto& from = !freeOfTheOther.isEmpty() && pick(4) != 0 ? freeOfTheOther : free;
            const QPair<int, int> side = from[pick(int(from.size()))];
            s.key = side.first;
            s.side = side.second;
        } else if (s.kind == "exchange") {
            const auto& from = !turn.isEmpty() && pick(3) == 0 ? turn : targets;
            const QPair<int, int> side = from[pick(int(from.size()))];
            s.key = side.first;
            s.side = side.second;
        } else if (s.kind == "backup") {
            s.folder = 1 + pick(kCopyFolders);
        } else if (s.kind == "gather" || s.kind == "restore") {
            s.folder = *std::next(copies.begin(), pick(int(copies.size())));
        } else if (s.kind == "move") {
            s.key = rows[pick(int(rows.size()))].toInt("Kura_Key");
            s.weight = kMovedWeight;
        } else if (s.kind == "movehand") {
            s.key = now.hand[pick(int(now.hand.size()))].toInt("Kura_Key");
            s.weight = kHandMovedWeight;
        }
        return s;
    }

    // The winner and decision of the bout open on `s.who`'s scoreboard as
    // the other computer holds them decided, where it does.
    void decideAsTheOtherDid(Step& s, int key) const
    {
        const std::optional<Record> here = s.who == Writer::Ring ? ringRowOf(key) : std::nullopt;
        std::optional<Record> mine, other;
        if (s.who == Writer::Ring) {
            mine = here;
            if (here)
                other = byHand(*here) ? mainOfHand(*here) : mainRowOf(key);
        } else {
            for (const Record& r : now.main + now.hand)
                if (r.toInt("Kura_Key") == key)
                    mine = r;
            if (mine)
                other = ringOfMain(*mine);
        }
        if (!mine || !other || (byHand(*mine) != byHand(*other)) ||
            (!byHand(*mine) && !samePlace(*mine, *other)))
            return;
        const QString decision = cellOf(*other, "Karar");
        if (decision == "EVEN") {
            s.side = 2;
            s.decision = kDecisions[0];
            return;
        }
        const QString winner = winnerWho(*other);
        if (winner.isEmpty() || std::find(std::begin(kDecisions), std::end(kDecisions), decision) == std::end(kDecisions))
            return;
        for (int n = 1; n <= 2; ++n)
            if (whoSits(*mine, n) == winner) {
                s.side = n - 1;
                s.decision = decision;
            }
    }

    // --- The end of a round --------------------------------------------------

    void endRound()
    {
        if (officePick) {
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Office, "unpick")));
        }
        if (ringPick) {
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "unpick")));
        }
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
        // Where a deletion or a new draw left the two computers with other
        // bouts, the main database's rows may not fit the ring's bracket:
        // the ring cannot take them, and clears its bouts below.
        QSet<int> notTaken;
        for (int turn = 0; turn < 16; ++turn) {
            const QStringList pending = MainDatabaseCopy::pendingKeys(ring);
            const std::map<int, Record> there = byKey(now.main);
            QList<int> held;
            for (const QString& key : pending) {
                ASSERT_FALSE(MainDatabaseCopy::keptBackNote(ring, key.toInt()).isEmpty())
                    << "bout " << key << " waits, though drive M: is there and nothing was kept back\n"
                    << where();
                if (notTaken.contains(key.toInt()))
                    continue;
                // A bout entered by hand: where the main database holds the
                // bout of its identity.
                if (const std::optional<Record> hand = ringRowOf(key.toInt()); hand && byHand(*hand)) {
                    if (mainOfHand(*hand))
                        held << key.toInt();
                    continue;
                }
                const auto main = there.find(key.toInt());
                const Record here = byKey(now.ring).at(key.toInt());
                if (main != there.end() && cellOf(main->second, "Tur") == cellOf(here, "Tur") &&
                    cellOf(main->second, "Sira") == cellOf(here, "Sira"))
                    held << key.toInt();
            }
            if (held.isEmpty())
                break;
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "align", held.first())));
            if (now.pending.contains(QString::number(held.first()))) {
                ASSERT_TRUE(redrawn || boutsLeftTheClass)
                    << "the ring could not take bout " << held.first() << " from the main database, with no new draw, "
                    << "deletion or move\n"
                    << where();
                ++figures["end of round: bouts kept back the ring could not take, its bracket another"];
                notTaken << held.first();
                continue;
            }
            ++figures["end of round: bouts kept back taken from the main database"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
        }
        // After a new draw at the office, or bouts deleted or moved out of
        // the class: what the main database no longer holds waits for good,
        // the two computers hold other bouts; the ring's operator clears his
        // bouts and gets the office's class again.
        QList<int> ringKeys, mainKeys;
        for (const Record& r : now.ring)
            ringKeys << r.toInt("Kura_Key");
        for (const Record& r : now.main)
            mainKeys << r.toInt("Kura_Key");
        // (A new draw clears the bouts entered by hand too.)
        bool handLost = false;
        for (const Record& r : now.ringHand)
            handLost = handLost || !mainOfHand(r);
        if (!MainDatabaseCopy::pendingKeys(ring).isEmpty() || ringKeys != mainKeys || handLost) {
            ASSERT_TRUE(redrawn || boutsLeftTheClass)
                << "the ring's bouts are others than the main database's, with no new draw, deletion or move\n"
                << where();
            ++figures["end of round: the ring's bouts cleared after a new draw, a deletion or a move"];
            // (Nothing to clear where the ring's operator deleted every bout.)
            if (ring.scalar("select count(*) from C_KURA").toInt() > 0) {
                ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "clear")));
            }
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
                // A name the office corrected: the same athlete, whoever
                // wrote his name into the bout last.
                if ((c == "Ad1" || c == "Ad2" || c == "Salon") &&
                    sameAthleteName(cellOf(here, c), cellOf(there.at(key), c))) {
                    ++figures["end of round: names the office corrected, the ring's spelling another"];
                    continue;
                }
                // (Or the ring wrote it before its operator put back an
                // older copy of its file.)
                const auto last = lastOutcomeWriter.find({key, c});
                ASSERT_TRUE(last != lastOutcomeWriter.end() &&
                            (last->second == Writer::Office || forgottenByRing.count({key, c})))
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
        // The bouts entered by hand the ring holds: the main database holds
        // the bout of each one's identity; where its athletes or its result
        // differ there, the office changed them last, and the ring takes the
        // main database's row.
        refresh();
        for (const Record& here : Records(now.ringHand)) {
            const int key = here.toInt("Kura_Key");
            const std::optional<Record> main = mainOfHand(here);
            ASSERT_TRUE(main.has_value()) << "bout " << key << ", entered by hand, is in no bout of the main database\n"
                                          << where();
            if (sameAthletesOf(here, *main) && resultWho(here) == resultWho(*main))
                continue;
            const auto last = handLastWriter.find(cellOf(here, "Kimlik"));
            ASSERT_TRUE(last != handLastWriter.end() &&
                        (last->second == Writer::Office || forgottenHand.count(cellOf(here, "Kimlik"))))
                << "bout " << key << ", entered by hand, ended otherwise at the ring (" << outcomeOf(here)
                << ") than in the main database (" << outcomeOf(*main) << "), and the office did not change it there\n"
                << where();
            ++figures["end of round: bouts entered by hand the office changed, taken from the main database"];
            ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "align", key)));
            const std::optional<Record> after = ringRowOf(key);
            ASSERT_TRUE(after && sameAthletesOf(*after, *main) && resultWho(*after) == resultWho(*main)) << where();
        }
        EXPECT_TRUE(MainDatabaseCopy::pendingKeys(ring).isEmpty());
    }

    QTemporaryDir ringHome;
    QString ringFile;   // the ring's database file (host path)
    Database ring;
    QProcess helper;
    bool ringLost = false;
    bool ringCut = false;   // the last "cut" stopped the ring's program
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
    // A bout deleted at either computer, or moved out of the class at the
    // office: the two computers hold other bouts of the class.
    bool boutsLeftTheClass = false;
    std::set<int> sidesNotInMain;                 // bouts of the ring's exchanges the main database does not hold yet
    // The ring's exchanges of two bouts, both waiting: the bouts, and the
    // back number each received.
    struct Exchange {
        int first = 0;
        int second = 0;
        QString intoFirst;
        QString intoSecond;
    };
    std::vector<Exchange> exchanges;
    // What the test knows of the ring's side as it stood when the ring's
    // database was backed up into each folder: put back with the copy.
    struct RingState {
        std::map<int, QString> notInMain;
        std::map<int, QString> settled;
        std::set<int> sidesNotInMain;
        std::vector<Exchange> exchanges;
        std::map<std::pair<int, int>, Record> emptiedSides;
        std::map<int, Record> ringDeleted;
        std::map<int, std::pair<QString, QString>> agreedSeats;
    };
    std::map<int, RingState> keptStates;
    // What the ring wrote into the main database after the copy it put back
    // was made: to the ring, the main computer's (by bout and column; the
    // bouts entered by hand by identity).
    std::set<std::pair<int, QString>> forgottenByRing;
    std::set<QString> forgottenHand;
    std::optional<Pick> officePick;
    std::optional<Pick> ringPick;
    QTemporaryDir stick;        // the folders of the ring's backups
    std::set<int> copies;       // the folders that hold a backup of this round
    std::set<int> officeEntered;   // the keys of the bouts the office entered by hand in this round
    std::set<int> ringEntered;     // the keys of the ring's bouts entered by hand in this round
    // The identities of the bouts entered by hand in this round: at the
    // office, at the ring ("Sporcu Kayıt"), and all of them; and the key of
    // the bout of the main database each of the ring's became there, once it
    // left the ring's list.
    std::set<QString> officeIdentities;
    std::set<QString> ringOwn;
    std::set<QString> handIdentities;
    std::map<QString, int> handAddedAt;
    std::map<QString, Writer> handLastWriter;   // who last changed the outcome of each, in the main database
    // The round's class is weighed in with back numbers, bouts are entered
    // by hand in it (Round), and its weight.
    bool numbered = true;
    bool handInClass = false;
    QString roundWeight;
    // The class's athletes by back number, in the order of their weigh-in
    // rows.
    QStringList athleteNumbers;
    // The athletes the draw seats on each of the ring's bouts of the class
    // (back numbers; "" for a side that follows a bout), as the two
    // computers last held them alike.
    std::map<int, std::pair<QString, QString>> agreedSeats;
    // The sides of the ring's bouts that followed a bout the ring deleted,
    // with that bout as it stood.
    std::map<std::pair<int, int>, Record> emptiedSides;
    // The bouts the ring deleted in this round, as they stood.
    std::map<int, Record> ringDeleted;
};

TEST_F(TwoWriters, OfficeAndRingWorkOneClassAndTheBracketStaysWholeAndNothingTheRingDecidedIsLost)
{
    for (const Round& round : daysRounds()) {
        roundSeed = round.seed;
        stepNo = 0;
        recent.clear();
        notInMain.clear();
        settled.clear();
        lastOutcomeWriter.clear();
        redrawn = false;
        boutsLeftTheClass = false;
        officeEntered.clear();
        sidesNotInMain.clear();
        exchanges.clear();
        ringEntered.clear();
        officeIdentities.clear();
        ringOwn.clear();
        handIdentities.clear();
        handAddedAt.clear();
        handLastWriter.clear();
        keptStates.clear();
        forgottenByRing.clear();
        forgottenHand.clear();
        agreedSeats.clear();
        emptiedSides.clear();
        ringDeleted.clear();
        // The stick's backups are of the day's earlier classes: gone.
        for (int folder : copies)
            ASSERT_TRUE(QFile::remove(copyPath(folder)));
        copies.clear();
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

// The ring's program stopped at each point of the copy that adds a bout it
// entered by hand to the main database, as a power cut stops it: at every
// change the database engine makes of either database file (from the
// ring's list before the copy, through the main database's write, to the
// ring's notes after it), one after the other, and started again. Its next
// "Bağlantı" leaves the main database with the bout once and the ring's
// result in it, and nothing waits; the office's correction of a name in it
// and the ring's reset and decision of it again afterwards add nothing
// either. The office enters a bout by hand before each, so the main
// computer's bout counter runs ahead of the ring's and the ring's bout takes
// a key of the main database's own there; every check of the day above runs
// after each step.
TEST_F(TwoWriters, ARingStoppedAtAnyPointOfAddingItsOwnBoutAddsItOnce)
{
    const Round round{7, 88};
    roundSeed = round.seed;
    ASSERT_NO_FATAL_FAILURE(drawTheClass(round));
    refresh();
    int stops = 0;
    for (int point = 1;; ++point) {
        Step office = Step::of(Writer::Office, "enter");
        office.athlete = 8 + point % 8;
        office.red = 8 + (point + 3) % 8;
        office.region = kRegions[point % 8];
        office.weight = kHandWeight;
        ASSERT_NO_FATAL_FAILURE(run(office));
        Step own = office;
        own.who = Writer::Ring;
        own.athlete = 8 + (point + 1) % 8;
        own.red = 8 + (point + 5) % 8;
        ASSERT_NO_FATAL_FAILURE(run(own));
        const int key = ringBoard.key;
        ASSERT_NE(key, 0) << where();
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "away")));
        Step won = Step::of(Writer::Ring, "winner");
        won.side = 0;
        won.decision = "KO";
        ASSERT_NO_FATAL_FAILURE(run(won));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "close")));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "back")));
        ASSERT_EQ(now.pending, QStringList{QString::number(key)}) << where();

        Step cut = Step::of(Writer::Ring, "cut");
        cut.point = point;
        ASSERT_NO_FATAL_FAILURE(run(cut));
        // The copy made fewer changes: every point of it is passed.
        if (!ringCut) {
            ASSERT_TRUE(now.pending.isEmpty()) << where();
            break;
        }
        ++stops;
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
        auto heldOnce = [&](const char* when) {
            const std::optional<Record> here = ringRowOf(key);
            ASSERT_TRUE(here.has_value()) << where();
            ASSERT_TRUE(now.pending.isEmpty()) << "stopped at change " << point << ", " << when << ": bouts wait\n"
                                               << where();
            const std::optional<Record> there = mainOfHand(*here);
            ASSERT_TRUE(there.has_value()) << "stopped at change " << point << ", " << when << "\n" << where();
            ASSERT_TRUE(sameAthletesOf(*here, *there) && resultWho(*here) == resultWho(*there))
                << "stopped at change " << point << ", " << when << ": the main database holds " << boutText(*there)
                << "\nthe ring " << boutText(*here) << "\n" << where();
        };
        ASSERT_NO_FATAL_FAILURE(heldOnce("linked again"));

        // The office corrects the red athlete's name; the ring resets the
        // bout and decides it for him.
        Step rename = Step::of(Writer::Office, "rename", mainOfHand(*ringRowOf(key))->toInt("Kura_Key"));
        rename.side = 2;
        rename.name = spelling(own.red, true);
        ASSERT_NO_FATAL_FAILURE(run(rename));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "reset", key)));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "open", key)));
        won.side = 1;
        won.decision = "Points";
        ASSERT_NO_FATAL_FAILURE(run(won));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "close")));
        ASSERT_NO_FATAL_FAILURE(run(Step::of(Writer::Ring, "link")));
        ASSERT_NO_FATAL_FAILURE(heldOnce("decided again after the office's correction"));
    }
    ASSERT_NO_FATAL_FAILURE(endRound());
    // Some fifty changes of the two files: each a point the ring was stopped
    // at.
    figures["points of the copy the ring's program was stopped at"] = stops;
    EXPECT_GE(stops, 20);
    for (const auto& [what, count] : figures)
        std::cout << "  " << what.toStdString() << ": " << count << "\n";
}

} // namespace TwoWritersLocal

// A ring computer's copy into the main database, as the day grows: a main
// station whose database holds the day's draw, and a ring station scoring on
// a copy of that database (as a ring receives it), with drive M: mapped to
// the main station's folder as a network drive. The day holds 4, 1,000 or
// 12,000 bouts: the ring's class of four athletes (its two semi-finals, the
// third-place row and the final), and for the larger days classes of eight
// drawn by the program's draw beside it. Both databases hold the same bouts.
//
//   BM_RingDecision      the ring's operator decides the first semi-final on
//                        the scoreboard opened from the match screen ("OK"
//                        of the winner entry): the decision stored with its
//                        advancement, then copied into the main database.
//                        Between two decisions, untimed, the bout is reset
//                        ("Sıfırla"), which the main database takes as well.
//   BM_Activation        the match screen's activation mid-day (after a
//                        first one): everything it runs, with the send of
//                        the bouts waiting (none)
//   BM_FirstActivation   the activation right after the ring received its
//                        database: nothing noted of its bouts yet
//   BM_ActivationSend    the activation's part for the copy alone
//                        (MainDatabaseCopy::sendWaiting with an empty list),
//                        mid-day (arg first=0) and first (first=1)
//
// Times are given as real time ("Time") and processor time ("CPU"). Targets:
// the decision and the activation within 1.3 times their cost on the day of
// 4 bouts; the first activation under 0.2 s on the day of 12,000.
//
//   build-release/bench/bench_ringcopy
#include "BenchSupport.h"

#include "app/Screens.h"
#include "app/dialogs/Form5.h"
#include "app/kit/DbConventions.h"
#include "app/kit/DbGrid.h"
#include "app/kit/Session.h"
#include "competition/MatchState.h"
#include "platform/display/Display.h"
#include "platform/ui/Messages.h"
#include "scoring/KuraDraw.h"
#include "scoring/KuraList.h"
#include "scoring/LiveScoring.h"
#include "scoring/MainDatabaseCopy.h"
#include "scoring/RandomSource.h"
#include "scoring/Skor.h"
#include "scoring/SkorbGiris.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace {

const QString kMainOnM = QStringLiteral("M:\\QVX_PROG\\Fdr.mdb");
const QString kRingClass = QStringLiteral("60 KİLO ERKEK HALKA");
const QString kMen = QStringLiteral("ERKEK");

class FixedDisplay : public DisplayBackend {
public:
    QSize currentSize() override { return {1024, 768}; }
    bool changeSize(const QSize&) override { return true; }
};

// A weight class and its approved athletes, as the weigh-in leaves them.
void addClass(Database& db, const QString& branch, int count, std::mt19937& chance)
{
    db.insert("C_BRANS", {{"Durum_Key", Counters::next(db, "Sayi")}, {"Durum", branch}, {"E_B", "E"}});
    BenchSupport::addAthletes(db, branch, count, chance);
}

// The day: the main station's draw, the ring station on a copy of its
// database, the ring's screens on it.
struct RingDay {
    explicit RingDay(int bouts)
    {
        // The main computer weighs in and draws the day.
        DriveMap::setDataRoot(mainRoot.path());
        Registry::reload();
        Station::init();
        const QString mainFolder = DriveMap::toHost("C:\\CO");
        mainFile = DriveMap::toHost(Station::kDefaultDatabase);
        {
            Database main;
            main.open(Station::kDefaultDatabase);
            std::mt19937 chance(7);
            MatchState match;
            match.FScoringStation = 1;
            SeededRandom random(7);
            KuraDraw draw(main, match, random);
            draw.confirm = [](const QString&) { return true; };
            addClass(main, kRingClass, 4, chance);
            if (!draw.KuraCek(kRingClass, kMen))
                qFatal("the ring's class was not drawn");
            // Classes of eight until the day holds its bouts.
            for (int c = 0; main.scalar("select count(*) from C_KURA").toInt() < bouts; ++c) {
                const QString branch = QString("%1 KİLO ERKEK %2").arg(45 + c % 40).arg(c / 40 + 1, 3, 10, QChar('0'));
                addClass(main, branch, 8, chance);
                if (!draw.KuraCek(branch, kMen))
                    qFatal("class %d was not drawn", c);
            }
            boutsHeld = main.scalar("select count(*) from C_KURA").toInt();
            const auto semi = main.first(
                "select Kura_Key from C_KURA where Brans = :b and Sira1 is not null and Sira2 is not null order by "
                "Kura_Key",
                {{"b", kRingClass}});
            if (!semi)
                qFatal("the ring's class has no bout to score");
            boutKey = semi->toInt("Kura_Key");
        }

        // The ring receives the main database and maps M: to the main
        // computer's folder.
        DriveMap::setDataRoot(ringRoot.path());
        Registry::reload();
        Station::init();
        DriveMap::mapDrive('M', mainFolder, true);
        const QString ringFile = DriveMap::toHost(Station::kDefaultDatabase);
        QFile::remove(ringFile);
        if (!QFile::copy(mainFile, ringFile))
            qFatal("the ring did not receive the database");
        QFile(ringFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        Screens::createAll();
        session().db.open(Station::kDefaultDatabase);
        session().user.FIsAdmin = true;
        session().user.FUserName = "ADMIN";
        KuraList->FScoringStation = 1;
        KuraList->FRestrictedUser = 0;
        KuraList->live().setTimeSource(time);
        // The match screen as the main window opens it.
        KuraList->show();
        QApplication::processEvents();
    }
    ~RingDay()
    {
        if (Skor && Skor->isVisible())
            Skor->closeUnasked();
        if (KuraList)
            KuraList->hide();
        Screens::destroyAll();
    }

    Database& ring() { return session().db; }

    // The bout list shows the ring's class, on the bout.
    bool onTheBout()
    {
        QComboBox* classes = KuraList->DBLookupComboBox1;
        const int item = classes->findText(kRingClass);
        classes->setCurrentIndex(item);
        emit classes->activated(item);
        return KuraList->DBGrid1->locate("Kura_Key", boutKey);
    }

    // The bout opened on the scoreboard and ended ("X"), blue chosen as the
    // winner by points: "OK" decides it.
    bool readyToDecide()
    {
        if (!onTheBout())
            return false;
        KuraList->live().MsabakayEkranaYkle1Click();
        if (!KuraList->live().boutOpen())
            return false;
        Skor->Exit1Click();
        Skor->ComboBox1->setCurrentIndex(0);
        Skor->ComboBox2->setCurrentIndex(Skor->ComboBox2->findText("Points"));
        return Skor->BitBtn1->isVisible();
    }

    // The scoreboard closed and the bout reset from the bout popup.
    void resetTheBout()
    {
        Skor->closeUnasked();
        QApplication::processEvents();
        onTheBout();
        KuraList->live().SkorboardSfrla1Click();
    }

    QString mainWinner()
    {
        Database main;
        main.open(mainFile);
        return main.scalar("select Galip from C_KURA where Kura_Key = :k", {{"k", boutKey}}).toString();
    }

    QTemporaryDir mainRoot;
    QTemporaryDir ringRoot;
    QString mainFile;
    int boutsHeld = 0;
    int boutKey = 0;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
};

// One day at a time: the screens are global.
std::map<int, std::unique_ptr<RingDay>> days;

RingDay& day(int bouts)
{
    auto& d = days[bouts];
    if (!d) {
        days.clear();
        days[bouts] = std::make_unique<RingDay>(bouts);
        return *days[bouts];
    }
    return *d;
}

// What the operator was told during a timed step ("" when nothing).
QString told;

void BM_RingDecision(benchmark::State& state)
{
    RingDay& d = day(int(state.range(0)));
    // The operator opened his match screen before his first decision.
    KuraList->activateNow();
    for (auto _ : state) {
        state.PauseTiming();
        if (!d.readyToDecide()) {
            state.SkipWithError("the bout did not open");
            break;
        }
        told.clear();
        state.ResumeTiming();
        Skor->BitBtn1Click();
        state.PauseTiming();
        if (!told.isEmpty() || d.mainWinner().isEmpty()) {
            static std::string why;
            why = ("the decision did not reach the main database: " + told).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        d.resetTheBout();
        state.ResumeTiming();
    }
    state.counters["bouts"] = d.boutsHeld;
}

void BM_Activation(benchmark::State& state)
{
    RingDay& d = day(int(state.range(0)));
    KuraList->activateNow();
    for (auto _ : state)
        KuraList->activateNow();
    state.counters["bouts"] = d.boutsHeld;
}

void BM_FirstActivation(benchmark::State& state)
{
    RingDay& d = day(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.ring().exec("delete * from C_KURA_ESAS");
        state.ResumeTiming();
        KuraList->activateNow();
    }
    state.counters["bouts"] = d.boutsHeld;
}

void BM_ActivationSend(benchmark::State& state)
{
    RingDay& d = day(int(state.range(0)));
    const bool first = state.range(1) == 1;
    MainDatabaseCopy copy(d.ring(), KuraList->FProgramFolder, KuraList->FMainDatabasePath);
    copy.sendWaiting();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            d.ring().exec("delete * from C_KURA_ESAS");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(copy.sendWaiting());
    }
    state.counters["bouts"] = d.boutsHeld;
}

} // namespace

int main(int argc, char** argv)
{
    BenchSupport::offscreenUnlessSet();
    QApplication app(argc, argv);
    DisplayMode::setBackend(std::make_shared<FixedDisplay>());
    // Nobody reads the boxes; what a timed step told is kept.
    Messages::setHook([](const UiRequest& r) {
        if (r.kind <= UiRequest::Warning)
            told += r.text;
        return UiAnswer{true, {}};
    });
    ModalRunner::setHook([](QDialog* dialog) {
        if (dialog == Skorb_giris) {
            Skorb_giris->Edit8->setText("ORTA HAKEM");
            Skorb_giris->Edit1->setText("ALİ");
            Skorb_giris->Edit2->setText("VELİ");
            Skorb_giris->Edit3->setText("CEM");
            Skorb_giris->BitBtn4->click();
        } else if (dialog == Form5) {
            Form5->BitBtn1->click();
        } else {
            dialog->reject();
        }
        return true;
    });
    // The benchmarks of one day together: each day is made once.
    using benchmark::RegisterBenchmark;
    for (int bouts : {4, 1000, 12000}) {
        for (auto [name, run, iterations] : {std::tuple{"BM_RingDecision", &BM_RingDecision, 40},
                                             std::tuple{"BM_Activation", &BM_Activation, 40},
                                             std::tuple{"BM_FirstActivation", &BM_FirstActivation, 5}})
            RegisterBenchmark(name, run)->ArgName("bouts")->Arg(bouts)->Iterations(iterations)->Unit(
                benchmark::kMillisecond);
        for (int first : {0, 1})
            RegisterBenchmark("BM_ActivationSend", &BM_ActivationSend)
                ->ArgNames({"bouts", "first"})
                ->Args({bouts, first})
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
    }
    const int rc = BenchSupport::runBenchmarks(argc, argv);
    days.clear();
    return rc;
}

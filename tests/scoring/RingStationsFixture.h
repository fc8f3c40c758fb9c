#pragma once
// Two computers of a competition day in one test process: the main
// (office) computer and a ring computer, each a station of its own (a data
// root with its settings, as two BRIVEX_HOME folders) made with the station
// tool; the ring reaches the main computer's folder as the network drive M:.
//
// The office's commands go through its main window (match screen, the bout
// popup's "Sıfırla", the scoreboard the match screen opens, the posting
// from the menu). A process has one main window, so for the ring's
// operator at his own windows (his match screen, the scoreboard it opens,
// the bout popup, "Bağlantı") the process starts again as the ring: the
// screens made anew, signed in at the ring station. The ring's decisions
// that only set a test's stage go through its live scoring on a stand-in of
// its match screen.
#include "ReachFixture.h"

#include "app/Screens.h"
#include "app/dialogs/Form5.h"
#include "app/kit/DbConventions.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "scoring/Placings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

inline const QString kMainOnM = QStringLiteral("M:\\QVX_PROG\\Fdr.mdb");
inline const QDate kCompetitionDay{2026, 3, 6};

class RingStationsTest : public LiveTest {
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        ASSERT_TRUE(ringHome.isValid());
        // The main computer's draw: two semi-finals, the third-place row and
        // the final.
        addBout(1, {"AHMET", 11}, {"BEKİR", 12}, "YARI FİNAL", "1");
        addBout(2, {"CEM", 13}, {"DAVUT", 14}, "YARI FİNAL", "2");
        addBout(3, {"-", {}}, {"-", {}}, "3.'LÜK MAÇI", "1");
        addBout(4, {"YARI FİNAL 1.MAÇ", {}, "", ""}, {"YARI FİNAL 2.MAÇ", {}, "", ""}, "FİNAL", "1");
    }

    void TearDown() override
    {
        if (Skor && Skor->isVisible())
            Skor->closeUnasked();
        live.reset();
        ringMatch.reset();
        ring.close();
        beMain();
        LiveTest::TearDown();
    }

    // Runs the station tool for the ring station; returns its output.
    QString ringTool(const QStringList& args)
    {
        QProcess tool;
        tool.start(BRIVEX_STATION_TOOL, args + QStringList{"--home", ringHome.path()});
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // Drive M: of the ring is the main computer's "C:\CO\" folder.
    void mapMainAsM() { ringTool({"map-drive", "M", DriveMap::driveFolder('C') + "/CO", "--remote"}); }

    // This process acts as the ring station, then as the main one again.
    void beRing()
    {
        DriveMap::setDataRoot(ringHome.path());
        Registry::reload();
    }
    void beMain()
    {
        DriveMap::setDataRoot(dir.path());
        Registry::reload();
    }

    // Live scoring of the ring station on its database (the one its "DBQ"
    // names), as its match screen activates it.
    void startRingScoring()
    {
        beRing();
        if (ring.isOpen())
            ring.close();
        ring.open(RegistryValues::dbq());
        ringMatch = std::make_unique<FakeMatchScreen>(ring);
        ringMatch->shownBranch = QString();   // the bout found in any class
        live.reset();
        live = std::make_unique<LiveScoring>(ring, *state, *ringMatch, time);
        live->activate();
    }

    // The ring's operator opens a bout and decides it (side 0 blue, 1 red).
    void ringDecides(int key, int side, const QString& decision)
    {
        ringMatch->current = key;
        answerSettings();
        live->MsabakayEkranaYkle1Click();
        ASSERT_TRUE(live->boutOpen());
        decide(side, decision);
        Skor->closeUnasked();
    }

    static QByteArray fileHash(const QString& hostPath)
    {
        QFile f(hostPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // The ring station: a database of its own with the same draw, and the
    // main computer's folder as drive M:.
    void makeRingOnItsOwnDatabase()
    {
        ringTool({"init"});
        mapMainAsM();
        beRing();
        {
            Database own;
            own.open(RegistryValues::dbq());
            for (const Record& r : db.select("select * from C_KURA order by Kura_Key"))
                own.insert("C_KURA", r.toMap());
        }
        beMain();
    }

    Record row(Database& on, int key)
    {
        const auto r = on.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
        EXPECT_TRUE(r.has_value()) << "no bout " << key;
        return r.value_or(Record());
    }

    QTemporaryDir ringHome;
    Database ring;
    std::unique_ptr<FakeMatchScreen> ringMatch;
};


// --- The office corrects what a ring decided -----------------------------------------

inline const QString kAli = QStringLiteral("ALİ OSMAN KARAAĞAÇLIOĞLU ÇEŞMECİOĞULLARI");
inline const QString kHasan = QStringLiteral("HASAN HÜSEYİN ÇAKIRBEYLİOĞLU DEMİRCİLERİ");
inline const QString kOguzhan = QStringLiteral("OĞUZHAN ŞÜKRÜ DEMİRKAPILIOĞLU GÜRSOYLARI");
inline const QString kKemal = QStringLiteral("KEMAL İSMAİL ÖZBAĞIRTANOĞLU YILDIRIMLARI");

// What the ring's operator reads before he opens a bout whose athlete the
// main computer took out, and at the copy that keeps his decision waiting.
inline QString takenBackText(const QString& changed, const QString& athlete)
{
    return "Ana Bilgisayarda " + kBranch + "/ " + changed + " Müsabakası Değiştirilmiş, " + athlete +
           " Ana Sistemde Bu Müsabakada Değil. Müsabakanın Sonucu Ana Sistem Veritabanına Aktarılmayacak, "
           "Bekletilecektir. Lütfen Ana Bilgisayarla Görüşünüz ...!";
}
inline QString keptBackText(const QString& changed, const QString& kept)
{
    return "Ana Bilgisayarda " + kBranch + "/ " + changed + " Müsabakası Değiştirilmiş. Bu Ringdeki " + kBranch +
           "/ " + kept +
           " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz; Ana "
           "Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde " +
           kept + " Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!";
}

// What "Bağlantı" and the match screen's activation say of the bouts that
// wait, and of the bouts the main database took.
inline QString waitingText(int bouts)
{
    return QStringLiteral("Ana Sistem Veritabanına Aktarılmayı Bekleyen %1 Müsabaka Bulunmaktadır. Ana Sisteme "
                          "Bağlantı Sağlandığında Aktarılacaktır ...!")
        .arg(bouts);
}
inline QString sentText(int bouts)
{
    return QStringLiteral("Bekleyen %1 Müsabaka Ana Sistem Veritabanına Aktarıldı ...!").arg(bouts);
}

// The draw of the main computer with 40-letter names: the semi-finals
// ALİ (11) against HASAN (12) and OĞUZHAN (13) against KEMAL (14), the
// third-place row and the final; the four weighed in. The ring has the same
// draw on its own database.
class OfficeCorrectsARing : public RingStationsTest {
protected:
    void SetUp() override
    {
        RingStationsTest::SetUp();
        for (const QString& name : {kAli, kHasan, kOguzhan, kKemal})
            ASSERT_EQ(name.size(), 40) << name.toStdString();
        db.update("C_KURA", {{"Ad1", kAli}, {"Ad2", kHasan}}, "Kura_Key = 1");
        db.update("C_KURA", {{"Ad1", kOguzhan}, {"Ad2", kKemal}}, "Kura_Key = 2");
        // Each athlete with his person record (7-digit register numbers).
        int key = 900;
        for (const auto& [name, number] : {std::pair{kAli, 11}, std::pair{kHasan, 12}, std::pair{kOguzhan, 13},
                                           std::pair{kKemal, 14}}) {
            const int person = 2000000 + ++key;
            db.insert("C_MUSTERI", {{"Musteri_Key", person}, {"Ad_Soyad", name}});
            db.insert("C_LISTE", {{"Liste_Key", key}, {"Brans", kBranch}, {"Cinsiyet", kMen}, {"Ad", name},
                                  {"Sira", number}, {"Onay", 1}, {"Puan", 0}, {"Musteri_Key", person},
                                  {"Tarih", kCompetitionDay}});
        }
        if (db.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", kBranch}}).toInt() == 0)
            db.insert("C_BRANS", {{"Durum_Key", 960}, {"Durum", kBranch}, {"Kilo", 60.0}, {"AltKilo", 57.01},
                                  {"UstKilo", 60.0}, {"E_B", "E"}});
        // The competition, once for each posting a test makes: a posting
        // passes over the persons who hold its activity already.
        for (int activity : {kFirstPosting, kSecondPosting})
            db.insert("C_TURNUVA", {{"Turnuva_Key", activity},
                                    {"Adi", "TÜRKİYE KİCK BOKS ŞAMPİYONASI " + QString::number(activity)},
                                    {"Yer", "ANKARA"}, {"Tarih1", kCompetitionDay},
                                    {"Tarih2", kCompetitionDay}});
        ASSERT_NO_FATAL_FAILURE(makeRingOnItsOwnDatabase());
        // The ring knows the class as well (its match screen lists a class
        // by the gender its row gives).
        beRing();
        {
            Database own;
            own.open(RegistryValues::dbq());
            for (const Record& r : db.select("select * from C_BRANS where Durum = :d", {{"d", kBranch}}))
                if (own.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", kBranch}}).toInt() == 0)
                    own.insert("C_BRANS", r.toMap());
        }
        beMain();
    }

    void TearDown() override
    {
        if (Skor && Skor->isVisible())
            Skor->closeUnasked();
        live.reset();
        Reach::putAway(Main);
        RingStationsTest::TearDown();
    }

    static constexpr int kFirstPosting = 41;
    static constexpr int kSecondPosting = 42;

    // The office's results posting of the activity, from its main window
    // (shown and signed in on first use); then the places it credited.
    std::map<int, int> postedAtTheOffice(int activity)
    {
        atTheOffice();
        if (::testing::Test::HasFatalFailure())
            return {};
        ui().clear();
        MainWindowSteps::postResults(activity);
        EXPECT_EQ(ui().texts(), QStringList{TAktar1S::postedText(4, 0)});
        EXPECT_EQ(MainWindowSteps::placesWithoutTheirBout(db, activity, 4, {1, 2}), QStringList());
        return MainWindowSteps::creditedPlaces(db, activity);
    }

    // The office's main window on the main computer, shown and signed in
    // on first use (an office station); the ring's live scoring stopped,
    // as the scoreboard is the office's now.
    void atTheOffice() { runAs(Computer::Office); }

    // This process started as one of the two computers: the screens made
    // anew when it was the other one (a process has one main window), the
    // user signed in at that station's main window.
    enum class Computer { None, Office, Ring };
    void runAs(Computer station)
    {
        if (Skor && Skor->isVisible())
            Skor->closeUnasked();
        live.reset();
        if (m_running == station) {
            station == Computer::Office ? beMain() : beRing();
            return;
        }
        // The screens the test started with are the office's (its session
        // on the main database): the ring's are made anew even when the
        // ring is the first computer the process runs as.
        const bool anew = m_running != Computer::None || station == Computer::Ring;
        if (anew) {
            Reach::putAway(Main);
            Screens::destroyAll();
        }
        station == Computer::Office ? beMain() : beRing();
        if (anew)
            Screens::createAll();
        if (station == Computer::Office)
            StationKinds::write(StationKind::Office);
        KuraList->live().setTimeSource(time);
        m_running = station;
        MainWindowSteps::signIn("ADMIN", "1234");
    }
    Computer m_running = Computer::None;

    // At the office's match screen, the class chosen: "Sıfırla" of the bout
    // popup answered "Evet", or the bout opened on the scoreboard by a double
    // click and decided (0 blue, 1 red).
    void officeResets(int key, const QString& branch = kBranch)
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        MainWindowSteps::onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, branch));
            const int row = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
            ASSERT_GE(row, 0) << "bout " << key << " is not listed";
            modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
            ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, row, "Hakem", "Sıfırla"));
        });
    }
    void officeDecides(int key, int side, const QString& decision, const QString& branch = kBranch)
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(decideOnTheList(key, side, decision, branch)); });
    }
    // At a match screen, the class listed: the bout opened on the
    // scoreboard by a double click and decided (0 blue, 1 red, 2 even).
    static void decideOnTheList(int key, int item, const QString& decision, const QString& weightClass = kBranch)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(at, 0) << "bout " << key << " is not listed";
        MainWindowSteps::acceptBoutSettings();
        ASSERT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, at, "Ad1"));
        ASSERT_NO_FATAL_FAILURE(MainWindowSteps::decideOnTheBoard(item, decision));
    }

    // The ring decides both semi-finals for blue; both reach the main
    // database; the office resets the first.
    void semiFinalsDecidedThenResetAtTheOffice()
    {
        startRingScoring();
        ASSERT_NO_FATAL_FAILURE(ringDecides(1, 0, "KO"));
        ASSERT_NO_FATAL_FAILURE(ringDecides(2, 0, "KO"));
        ASSERT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        ASSERT_EQ(row(db, 4).str("Ad1"), kAli);
        ASSERT_EQ(row(db, 4).str("Ad2"), kOguzhan);

        ASSERT_NO_FATAL_FAILURE(officeResets(1));
        ASSERT_EQ(row(db, 1).str("Galip"), "");
        ASSERT_EQ(row(db, 4).str("Ad1"), "YARI FİNAL 1.MAÇ");
        ASSERT_NO_FATAL_FAILURE(expectNoContradiction());
    }

    // The main database holds no bout fought or won by an athlete whom it
    // holds out of the bout he came from, and no winner outside his bout.
    void expectNoContradiction()
    {
        for (const Record& b : db.select("select * from C_KURA order by Kura_Key")) {
            for (const char* side : {"1", "2"}) {
                const QString n(side);
                if (b.str("Sira" + n).isEmpty() || b.str("Tur_Key" + n).isEmpty())
                    continue;
                EXPECT_EQ(row(db, b.toInt("Tur_Key" + n)).str("Galip"), b.str("Sira" + n))
                    << "bout " << b.toInt("Kura_Key") << " side " << side << " holds " << b.str("Ad" + n).toStdString();
            }
            if (!b.str("Galip").isEmpty()) {
                EXPECT_TRUE(b.str("Galip") == b.str("Sira1") || b.str("Galip") == b.str("Sira2"))
                    << "bout " << b.toInt("Kura_Key") << " won by " << b.str("Galip").toStdString();
            }
        }
        // The places the results posting gives: first and second only to
        // the two athletes of a final decided in the main database.
        const Record final = row(db, 4);
        for (const Placings::Placing& p : Placings::ranking(db, {QString(), true})) {
            if (p.place != 1 && p.place != 2)
                continue;
            EXPECT_FALSE(final.str("Galip").isEmpty()) << "a place from an undecided final";
            EXPECT_TRUE(final.toInt("Sira1") == p.backNumber || final.toInt("Sira2") == p.backNumber)
                << p.backNumber << " placed " << p.place << " without being in the final";
        }
    }

    // The bouts hold the same values in both databases, but for `except`;
    // `placeMarks` false leaves out the places a results posting marks on
    // the main database's bouts (Derece1, Derece2), which no ring makes.
    void expectSameBoutsBut(int except, bool placeMarks = true)
    {
        for (const Record& here : ring.select("select * from C_KURA where Kura_Key <> :k order by Kura_Key",
                                              {{"k", except}})) {
            const Record there = row(db, here.toInt("Kura_Key"));
            for (const QString& f : here.fieldNames()) {
                if (!placeMarks && (f == "Derece1" || f == "Derece2"))
                    continue;
                EXPECT_EQ(there.value(f), here.value(f)) << "bout " << here.toInt("Kura_Key") << " " << f.toStdString();
            }
        }
    }
};

} // namespace

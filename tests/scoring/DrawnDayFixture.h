#pragma once
// A competition day of the office and a ring on its own database
// (RingStationsFixture.h), with one class of four drawn at the office as its
// operator draws it (KuraDraw with a seeded source): the semi-finals ALİ (11)
// against HASAN (12) and OĞUZHAN (13) against KEMAL (14), the third-place
// row and the final. The ring receives its database after the draw: the
// office's bouts and its bout counter. Both stations know the special code
// that opens the exchange ("Seç", "Değiştir"). The office gathers the
// results of a copy of the ring's database ("Sonuçlarının Toplanması").
#include "RingStationsFixture.h"

#include "app/dialogs/Form5.h"
#include "app/kit/DbGrid.h"
#include "competition/BracketRules.h"
#include "competition/KuraKayit.h"
#include "scoring/KuraDraw.h"
#include "scoring/RingDag.h"
#include "scoring/RandomSource.h"

#include <QDir>
#include <QFile>

namespace {
namespace DrawnDay {

constexpr std::uint32_t kDrawSeed = 41;
constexpr std::uint32_t kRedrawSeed = 2;   // the office's match screen draws again

// The drawn class.
constexpr int kSemiFinal1 = 1;
constexpr int kSemiFinal2 = 2;
constexpr int kThirdPlace = 3;
constexpr int kFinal = 4;

inline const QString kSemiFinal1Label = QStringLiteral("YARI FİNAL 1.MAÇ");
inline const QString kSemiFinal2Label = QStringLiteral("YARI FİNAL 2.MAÇ");
inline const QString kFinalLabel = QStringLiteral("FİNAL");

inline const QString kSpecialCode = QStringLiteral("4321");

// A bout entered by hand ("Sporcu Kayıt"): its athletes and class.
inline const QString kTarik = QStringLiteral("TARIK ZİYA KARABEKİROĞLU SÜTÇÜİMAMLILARI");
inline const QString kUmut = QStringLiteral("UMUT BAHADIR ÇELEBİOĞLU KIZILIRMAKLILARI");
inline const QString kHandClass = QStringLiteral("57 KG ERKEK GENÇLER");
inline const QString kHandLabel = QStringLiteral("Final 1.MAÇ");

inline QString athletesOf(const Record& bout)
{
    return bout.str("Ad1") + " / " + bout.str("Ad2");
}

// What a ring's operator reads of a bout, as "category/ label", and of a
// result that waits.
inline QString boutName(const QString& label, const QString& weightClass = kBranch)
{
    return weightClass + "/ " + label;
}
inline QString whatToDo(const QString& label)
{
    return "Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde " + label +
           " Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!";
}
// The main computer decided the bout otherwise: what it holds of it.
inline QString changedThereText(const QString& label, const QString& mainHolds, const QString& weightClass = kBranch)
{
    return "Ana Bilgisayarda " + boutName(label, weightClass) + " Müsabakası Değiştirilmiş (Ana Sistemde: " +
           mainHolds + "). Bu Ringdeki Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
           whatToDo(label);
}
// The main computer seats other athletes in the bout (as "<ad> / <ad>").
inline QString otherAthletesText(const QString& label, const QString& mainAthletes, const QString& weightClass = kBranch)
{
    return "Ana Bilgisayarda " + boutName(label, weightClass) +
           " Müsabakasının Sporcuları Değiştirilmiş (Ana Sistemde: " + mainAthletes +
           "). Bu Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " + whatToDo(label);
}
// The main database holds no such bout.
inline QString notThereText(const QString& label, const QString& weightClass = kBranch)
{
    return "Ana Sistemde " + boutName(label, weightClass) +
           " Müsabakası Bulunamadı. Bu Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana "
           "Bilgisayarla Görüşünüz; Sonuç Ana Sistemde İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!";
}
// The ring deleted the bout a side of `keptLabel` waited for; the main
// database holds it still.
inline QString sideEmptiedText(const QString& mainLabel, const QString& keptLabel)
{
    return "Ana Sistemde " + boutName(mainLabel) + " Müsabakası Duruyor; Bu Ringde Onu Bekleyen Taraf Boşaltılmış. Bu "
           "Ringdeki " + boutName(keptLabel) + " Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. " +
           whatToDo(keptLabel);
}
// "Ana Sistemdeki Sonucu Al": the question naming the bouts it changes and
// the results not yet in the main database it drops.
inline QString alignQuestion(const QString& bout, const QStringList& changed, const QStringList& dropped = {})
{
    QString text = "Bu Ringdeki " + bout + " Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                   "Değiştirilecektir:\n" + changed.join("\n");
    if (!dropped.isEmpty())
        text += "\n\nAna Sisteme Aktarılmamış Şu Sonuçlar Silinecektir:\n" + dropped.join("\n");
    return text + "\n\nEminmisiniz...?";
}
inline const QString kDeleted = QStringLiteral("Müsabaka Silindi ...!");
inline const QString kSaved = QStringLiteral("Sporcular Müsabakaya Kaydedildi ...!");

// The gathering of a station copy's results ("Sonuçlarının Toplanması"):
// its one box, the counts of the copy's decided bouts (with those held here
// alike when there are any) and, below them (its detail), the bouts left
// out under the heading of their cause.
inline QString gatheredText(int taken, int notTaken, int heldAlike = 0)
{
    QString text = QString("Aktarılan müsabaka sayısı: %1\nAKTARILAMAYAN MÜSABAKA SAYISI: %2").arg(taken).arg(notTaken);
    if (heldAlike > 0)
        text += QString("\nBu Sistemde Aynı Sonuçla Bulunan Müsabaka Sayısı: %1").arg(heldAlike);
    if (notTaken > 0)
        text += "\nAktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!";
    return text;
}
inline QString leftOutText(const QList<std::pair<QString, QStringList>>& groups)
{
    QStringList texts;
    for (const auto& [heading, bouts] : groups)
        texts << heading + "\n" + bouts.join("\n");
    return texts.join("\n\n");
}
inline const QString kNotHere = QStringLiteral("Bu Sistemde Bulunamayan Müsabakalar:");
inline const QString kOtherAthletesHere = QStringLiteral("Bu Sistemde Başka Sporcularla Bulunan Müsabakalar:");
inline const QString kDecidedHere = QStringLiteral("Bu Sistemde Karara Bağlanmış Müsabakalar:");
inline const QString kBreaksTheBracket = QStringLiteral("Kura Çizelgesini Bozacağından Aktarılmayan Müsabakalar:");

// The class's bracket faults as text, to compare and to show in a failure.
inline QStringList faultsOf(const Database& on)
{
    QStringList found;
    for (const BracketRules::Fault& f : BracketRules::faults(BracketRules::classBouts(on, kBranch, kMen)))
        found << f.id();
    return found;
}

// At a match screen listing the class: "WO" typed into the final's "Karar"
// cell, stored as when the operator leaves the list.
inline void typeWalkOverForTheFinal()
{
    TDBGrid* grid = KuraList->DBGrid1;
    ASSERT_TRUE(Reach::clickCell(grid, MainWindowSteps::rowOf(grid, kFinal), "Karar"));
    typeInto(grid, "WO");
    ASSERT_NE(grid->cellEditor(), nullptr);
    grid->postTyped();
}

} // namespace DrawnDay

class DrawnDayTest : public OfficeCorrectsARing {
protected:
    void SetUp() override
    {
        using namespace DrawnDay;
        OfficeCorrectsARing::SetUp();
        if (HasFatalFailure())
            return;
        // The day's bouts come from the draw, not from the bouts the two
        // stations were set up with.
        db.exec("delete * from C_KURA");
        db.exec("update C_SAYI set OzelKod = :c", {{"c", kSpecialCode}});
        onTheRingsFile([](Database& own) {
            own.exec("delete * from C_KURA");
            own.exec("update C_SAYI set OzelKod = :c", {{"c", kSpecialCode}});
        });
        m_officeFolder = DriveMap::driveFolder('C') + "/CO";
        ASSERT_NO_FATAL_FAILURE(beforeTheDraw());

        SeededRandom random(kDrawSeed);
        KuraDraw draw(db, *state, random);
        draw.today = [] { return kCompetitionDay; };
        ASSERT_TRUE(draw.KuraCek(kBranch, kMen)) << ui().texts().join(" | ");
        ui().clear();
        ASSERT_EQ(athletesOf(row(db, kSemiFinal1)), kAli + " / " + kHasan);
        ASSERT_EQ(athletesOf(row(db, kSemiFinal2)), kOguzhan + " / " + kKemal);
        ASSERT_EQ(row(db, kThirdPlace).str("Tur"), "3.'LÜK MAÇI");
        ASSERT_EQ(row(db, kFinal).str("Tur"), kFinalLabel);
        ASSERT_EQ(athletesOf(row(db, kFinal)), kSemiFinal1Label + " / " + kSemiFinal2Label);

        // The ring receives its database: the office's bouts and counters.
        const int counter = Counters::current(db, "sayi2");
        const Records drawn = bouts(db);
        onTheRingsFile([&](Database& own) {
            Transaction tx(own);
            for (const Record& r : drawn)
                own.insert("C_KURA", r.toMap());
            Counters::set(own, "sayi2", counter);
            tx.commit();
        });
    }

    // What a test's day holds before the office draws the class.
    virtual void beforeTheDraw() {}

    // Work on the ring's database file as its station names it.
    void onTheRingsFile(const std::function<void(Database&)>& work)
    {
        beRing();
        m_ringFile = DriveMap::toHost(RegistryValues::dbq());
        beMain();
        Database own;
        own.open(m_ringFile);
        work(own);
    }

    // The ring's database, open on `ring` (as its live scoring opens it).
    void openRing()
    {
        if (!ring.isOpen())
            ring.open(m_ringFile);
    }

    // Drive M: of the ring: mapped to a folder that is not there (the main
    // computer away), and to the main computer's folder again.
    void mainAway() { mapM(ringHome.path() + "/ana-bilgisayar-yok"); }
    void mainBack() { mapM(m_officeFolder); }
    void mapM(const QString& folder)
    {
        ringTool({"map-drive", "M", folder, "--remote"});
        DriveMap::reload();
    }

    // The next "Uyarı" question answered through its buttons: its text kept,
    // and what the operator had read when it was asked; `meanwhile` runs
    // while it is open.
    void answerForm5(bool yes, const std::function<void()>& meanwhile = {})
    {
        modals().expect("TForm5", [this, yes, meanwhile](QDialog*) {
            questions << Form5->Label1->text();
            readBeforeQuestion = ui().texts();
            if (meanwhile)
                meanwhile();
            ASSERT_TRUE(Reach::press(yes ? Form5->BitBtn1 : Form5->BitBtn2));
        });
    }

    // The bout's popup at a match screen whose bout list shows the class.
    void boutPopup(int key, const QString& item, const QString& weightClass = kBranch)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        ASSERT_GE(at, 0) << "bout " << key << " is not listed";
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, at, "Hakem", item));
    }

    Records bouts(Database& on) { return on.select("select * from C_KURA order by Kura_Key"); }

    // The bouts of a class as text, in key order.
    QStringList classRows(Database& on, const QString& weightClass)
    {
        return rowTexts(on.select("select * from C_KURA where Brans = :b order by Kura_Key", {{"b", weightClass}}));
    }

    // The office's "Düzelt" of the bout popup on a bout of `weightClass`:
    // `change` fills the dialog, "Kaydet"; the scoreboard's settings that
    // follow are left with "İptal".
    void officeCorrects(int key, const QString& weightClass, const std::function<void(TKura_Kayit*)>& change)
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        MainWindowSteps::onMatchScreen([&] {
            ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
            modals().expect("TKura_Kayit", [&](QDialog*) {
                change(Kura_Kayit);
                ui().clear();
                ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
                EXPECT_EQ(ui().texts(), QStringList{DrawnDay::kSaved});
            });
            modals().expect("TSkorb_giris", [](QDialog*) { ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn2)); });
            ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, key),
                                         "Tur_Mac", "Düzelt"));
        });
    }

    // "Ana Sistemdeki Sonucu Al" on the bout at the ring's match screen,
    // its question answered "Evet"; returns what the operator read.
    static QStringList takeTheMainResult(int key, const QString& weightClass = kBranch)
    {
        ui().clear();
        ui().answerYes();
        if (!Reach::choose(KuraList->DBLookupComboBox1, weightClass))
            return {"no class " + weightClass};
        const int at = MainWindowSteps::rowOf(KuraList->DBGrid1, key);
        if (at < 0 || !Reach::gridPopup(KuraList->DBGrid1, at, "Hakem", "Ana Sistemdeki Sonucu Al"))
            return {"no bout " + QString::number(key)};
        const QStringList read = ui().texts();
        ui().clear();
        return read;
    }

    // "Önceki Müsabakaların Silinmesi" from the main window's left tool bar:
    // the administrator password, the question answered "Evet".
    void clearPreviousBouts()
    {
        MainWindowSteps::givePassword("1234");
        answerForm5(true);
        ASSERT_TRUE(Reach::press(Main->toolButton("ToolButton8")));
    }
    // The office clears its bouts and draws the class again on its match
    // screen (the redraw's seed); `beforeTheDraw` changes the weigh-in first.
    void officeDrawsAgain(const std::function<void()>& beforeTheDraw = {})
    {
        ASSERT_NO_FATAL_FAILURE(atTheOffice());
        ASSERT_NO_FATAL_FAILURE(clearPreviousBouts());
        if (beforeTheDraw)
            beforeTheDraw();
        KuraList->setRandomSource(&redraw);
        MainWindowSteps::onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(MainWindowSteps::drawOnTheMatchScreen(kBranch)); });
    }

    // "Bağlantı" at the ring's match screen; what its operator read.
    static QStringList baglanti()
    {
        ui().clear();
        if (!Reach::press(KuraList->BitBtn15))
            return {"no Bağlantı"};
        const QStringList read = ui().texts();
        ui().clear();
        return read;
    }

    // The exchange at a match screen: the special code typed, "Seç" on a
    // side, "Değiştir" on another.
    static void pick(int key, const QString& side)
    {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, kBranch));
        if (KuraList->Edit5->text() != DrawnDay::kSpecialCode) {
            KuraList->Edit5->clear();
            ASSERT_TRUE(Reach::type(KuraList->Edit5, DrawnDay::kSpecialCode));
        }
        ASSERT_TRUE(Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, key), side, "Seç"));
    }
    static void exchangeWith(int key, const QString& side)
    {
        ASSERT_TRUE(
            Reach::gridPopup(KuraList->DBGrid1, MainWindowSteps::rowOf(KuraList->DBGrid1, key), side, "Değiştir"));
    }

    // " KURA " / "  Maçların Ringlere Dağıtılması" at the office: the day's
    // bouts of the class over two rings.
    void distributeOverTwoRings()
    {
        modals().expect("TRingDag", [this](QDialog*) {
            ASSERT_TRUE(Reach::pickDate(RingDag->DateTimePicker1, kCompetitionDay));
            ASSERT_TRUE(Reach::choose(RingDag->ComboBox1, "2"));
            int at = -1;
            for (int r = 0; r < RingDag->DBGrid1->rowCount(); ++r)
                if (RingDag->DBGrid1->record(r).str("Brans") == kBranch)
                    at = r;
            ASSERT_GE(at, 0);
            ASSERT_TRUE(Reach::clickCell(RingDag->DBGrid1, at, "Brans"));
            answerForm5(true);
            ASSERT_TRUE(Reach::press(RingDag->BitBtn1));
            ASSERT_TRUE(Reach::press(RingDag->BitBtn2));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " KURA ", "  Maçların Ringlere Dağıtılması"));
    }

    // The ring decides with the main computer away: the bouts wait.
    void ringDecidesAlone(const QList<std::tuple<int, int, QString>>& decisions)
    {
        startRingScoring();
        mainAway();
        for (const auto& [key, side, decision] : decisions)
            ASSERT_NO_FATAL_FAILURE(ringDecides(key, side, decision));
        ui().clear();
    }

    // The ring's database as a station copy file ("backup*.mdb").
    QString ringCopy()
    {
        const QString path = dir.path() + "/backup1.mdb";
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(m_ringFile, path));
        return path;
    }
    // "Bilgilerin Yedeklenmesi" at the ring's main window, into a folder of
    // the stick the office carries; returns the backup's file.
    QString ringBackup()
    {
        runAs(Computer::Ring);
        const QString folder = dir.path() + "/stick";
        QDir().mkpath(folder);
        ui().clear();
        ui().answerFile(folder);
        EXPECT_TRUE(Reach::press(Main->toolButton("ToolButton6")));
        EXPECT_EQ(ui().texts(), QStringList{"Bilgilerin Yedeklenmesi Tamamlandı ...!"});
        ui().clear();
        return folder + "/Fdr.mdb";
    }

    // " KURA " / "  Sonuçlarının Toplanması" at the office's main window:
    // the password, the question answered "Evet" (`meanwhile` runs while it
    // is open), the station copy chosen.
    void gatherFrom(const QString& copy, const std::function<void()>& meanwhile = {})
    {
        MainWindowSteps::givePassword("1234");
        answerForm5(true, meanwhile);
        ui().answerFile(copy);
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " KURA ", "  Sonuçlarının Toplanması"));
    }
    // What the gathering told: one box (a warning when it left bouts out),
    // its text and its detail.
    static void expectGathered(const QString& text, const QString& detail)
    {
        EXPECT_EQ(ui().texts(), QStringList{text});
        EXPECT_EQ(ui().details(), QStringList{detail});
        for (const UiRequest& r : ui().requests)
            if (r.kind <= UiRequest::Question) {
                EXPECT_EQ(r.kind, detail.isEmpty() ? UiRequest::Info : UiRequest::Warning);
            }
    }

    QStringList questions;
    QStringList readBeforeQuestion;
    SeededRandom redraw{DrawnDay::kRedrawSeed};
    QString m_officeFolder;   // what the ring's drive M: stands for
    QString m_ringFile;       // the ring's database file
};

} // namespace

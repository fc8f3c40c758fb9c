#pragma once
// A station driven from its main window as an operator drives it: the main
// window shown, the login answered through its window, every command reached
// through visible, enabled widgets (support/Reach.h), the reports saved as
// PDF from their preview and read back with pdftotext. The clock of live
// scoring moves only when the test says so, and the display is a stand-in.

#include "LiveFixture.h"

#include "app/Main.h"
#include "app/kit/DbGrid.h"
#include "app/kit/Formats.h"
#include "app/Sifre.h"
#include "app/kit/StationKind.h"
#include "app/dialogs/Agirlik.h"
#include "competition/Giris1.h"
#include "competition/KuraKayit.h"
#include "competition/KurSec.h"
#include "competition/MusteriGiris3.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportPreview.h"
#include "reports/Baslik1S.h"
#include "reports/Baslik3.h"
#include "scoring/Aktar1S.h"
#include "scoring/KuraList.h"
#include "scoring/RandomSource.h"
#include "scoring/Skor.h"
#include "scoring/SkorbGiris.h"
#include "support/PrintedTexts.h"
#include "support/Reach.h"
#include "support/Screenshot.h"

#include <QDate>
#include <QDateEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <map>

// Steps at the main window that fixtures of other kinds share.
namespace MainWindowSteps {

// The main window shown at 1024 x 768, and its first showing's login
// answered through the login window.
inline void signIn(const QString& user, const QString& password)
{
    modals().expect("TSifre", [user, password](QDialog*) {
        ASSERT_TRUE(Reach::choose(Sifre->DBLookupComboBox1, user));
        ASSERT_TRUE(Reach::type(Sifre->Edit1, password));
        ASSERT_TRUE(Reach::press(Sifre->BitBtn1));
    });
    showAtSize(Main, QSize(1024, 768));
    // The login runs from the loop, as the first thing it does.
    for (int turn = 0; turn < 10 && !Main->configured(); ++turn)
        QApplication::processEvents();
    ASSERT_TRUE(Main->configured()) << "the login did not sign the user in";
    ASSERT_TRUE(Main->isVisible());
}

// The administrator password dialog, answered.
inline void givePassword(const QString& password)
{
    modals().expect("TSifreCheck", [password](QDialog*) {
        ASSERT_TRUE(Reach::type(SifreCheck->Edit1, password));
        ASSERT_TRUE(Reach::press(SifreCheck->BitBtn1));
    });
}

// " TARTI " / "Turnuva Bilgilerinin Sporcu Sicillerine İşlenmesi" on an
// office station: the administrator password, the activity picked, "Tamam"
// and its question answered "Evet", then "Çıkış".
inline void postResults(int activityKey)
{
    givePassword("1234");
    modals().expect("TAktar1S", [activityKey](QDialog*) {
        const int item = Aktar1S->DBLookupComboBox1->findData(activityKey);
        ASSERT_GE(item, 0) << "activity " << activityKey << " is not offered";
        ASSERT_TRUE(Reach::choose(Aktar1S->DBLookupComboBox1, Aktar1S->DBLookupComboBox1->itemText(item)));
        modals().expect("TForm5", [](QDialog*) { ASSERT_TRUE(Reach::press(Form5->BitBtn1)); });
        ASSERT_TRUE(Reach::press(Aktar1S->BitBtn3));
        ASSERT_TRUE(Reach::press(Aktar1S->BitBtn1));
    });
    ASSERT_TRUE(Reach::menu(Main->MainMenu1, " TARTI ", "  Turnuva Bilgilerinin Sporcu Sicillerine İşlenmesi"));
}

// The places the persons' records hold for the activity, by back number.
inline std::map<int, int> creditedPlaces(Database& db, int activityKey)
{
    std::map<int, int> credited;
    for (const Record& r : db.select("select F_DER.Derece, C_LISTE.Sira from F_DER, C_LISTE where "
                                     "F_DER.Musteri_Key = C_LISTE.Musteri_Key and F_DER.Turnuva_Key = :t",
                                     {{"t", activityKey}})) {
        if (!r.str("Derece").trimmed().isEmpty())
            credited[r.toInt("Sira")] = r.toInt("Derece");
    }
    return credited;
}

// Whether the athlete reached the bout through the bracket: he sits on one
// of its sides, and that side is either his seat from the draw or was
// filled by a bout he won, which he reached the same way.
inline bool cameThrough(Database& db, int key, int number)
{
    const Record b = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}).value_or(Record());
    for (int side = 1; side <= 2; ++side) {
        const QString n = QString::number(side);
        if (b.isNull("Sira" + n) || b.toInt("Sira" + n) != number)
            continue;
        if (b.isNull("Tur_Key" + n))
            return b.str("Tip" + n) == "AD";
        const int feeder = b.toInt("Tur_Key" + n);
        const QString won =
            db.scalar("select Galip from C_KURA where Kura_Key = :k", {{"k", feeder}}).toString().trimmed();
        return won == QString::number(number) && cameThrough(db, feeder, number);
    }
    return false;
}

// The places credited for a bout the athlete did not reach: first and
// second for the final, third for one of the semi-finals.
inline QStringList placesWithoutTheirBout(Database& db, int activityKey, int final, const QList<int>& semiFinals)
{
    QStringList found;
    for (const auto& [number, place] : creditedPlaces(db, activityKey)) {
        bool through = false;
        if (place <= 2)
            through = cameThrough(db, final, number);
        else
            for (int semi : semiFinals)
                through = through || cameThrough(db, semi, number);
        if (!through)
            found << QString::number(number) + " is credited place " + QString::number(place) +
                         " for a bout he did not reach";
    }
    return found;
}

// The match screen through the left tool bar's "  MÜSABAKA EKRANI  ";
// `work` runs while it shows and closes it.
inline void onMatchScreen(const std::function<void()>& work)
{
    modals().expect("TKuraList", [work](QDialog*) {
        work();
        if (KuraList->isVisible())
            KuraList->close();
    });
    ASSERT_TRUE(Reach::press(Main->toolButton("ToolButton4")));
    EXPECT_FALSE(KuraList->isVisible());
}

// "Kura Çek" on the match screen for `weightClass`: the chosen class alone,
// one round a bout. Runs while the match screen shows.
inline void drawOnTheMatchScreen(const QString& weightClass)
{
    ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox2, weightClass));
    modals().expect("TKur_Sec", [](QDialog*) {
        ASSERT_TRUE(Reach::press(Kur_Sec->RadioButton1));
        Kur_Sec->Edit5->selectAll();
        ASSERT_TRUE(Reach::type(Kur_Sec->Edit5, "1"));
        ASSERT_TRUE(Reach::press(Kur_Sec->BitBtn4));
    });
    ASSERT_TRUE(Reach::press(KuraList->BitBtn7));
}

// The dialog of "Sporcu Kayıt" (a bout entered by hand), filled as an
// operator does: the weight, ERKEK, GENÇLER, the blue athlete typed with
// ANKARA picked, the red one with İZMİR, "Kaydet". Scripts the dialog the
// next command opens.
inline void expectBoutEntry(const QString& weight, const QString& blue, const QString& red)
{
    modals().expect("TKura_Kayit", [weight, blue, red](QDialog*) {
        ASSERT_TRUE(Reach::type(Kura_Kayit->Edit9, weight));
        ASSERT_TRUE(Reach::choose(Kura_Kayit->ComboBox4, "ERKEK"));
        ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox5, "GENÇLER"));
        ASSERT_TRUE(Reach::type(Kura_Kayit->Edit3, blue));
        ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox1, "ANKARA"));
        ASSERT_TRUE(Reach::type(Kura_Kayit->Edit5, red));
        ASSERT_TRUE(Reach::choose(Kura_Kayit->DBLookupComboBox2, "İZMİR"));
        ASSERT_TRUE(Reach::press(Kura_Kayit->BitBtn1));
    });
}

// The row of a bout in the bout grid; -1 when it is not listed.
inline int rowOf(TDBGrid* grid, int boutKey)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->record(row).toInt("Kura_Key") == boutKey)
            return row;
    return -1;
}

// The scoreboard's window as the station's display gives it: the display
// switched to 1024 x 768 for it, and the window maximised on it (the test
// platform's own screen stays 800 x 600).
inline void scoreboardOnItsDisplay()
{
    ASSERT_TRUE(Skor->isVisible());
    Skor->setWindowState(Qt::WindowNoState);
    Skor->setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
}

// The bout settings dialog of an opening: the referee and the judges typed,
// "Devam".
inline void acceptBoutSettings()
{
    modals().expect("TSkorb_giris", [](QDialog*) {
        for (auto [field, name] : {std::pair{Skorb_giris->Edit8, "ORTA HAKEM"}, std::pair{Skorb_giris->Edit1, "ALİ"},
                                   std::pair{Skorb_giris->Edit2, "VELİ"}, std::pair{Skorb_giris->Edit3, "CEM"}}) {
            field->clear();
            ASSERT_TRUE(Reach::type(field, name));
        }
        ASSERT_TRUE(Reach::press(Skorb_giris->BitBtn4));
    });
}

// A key on the scoreboard, through its window as the window system
// delivers it.
inline void scoreboardKey(Qt::Key key)
{
    QWindow* w = Skor->windowHandle();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key);
}

// The bout open on the scoreboard ended ("X"), the winner list's item chosen
// (0 blue, 1 red, 2 "EVEN") with the decision, "OK", and the scoreboard
// closed (Esc).
inline void decideOnTheBoard(int item, const QString& decision)
{
    ASSERT_NO_FATAL_FAILURE(scoreboardOnItsDisplay());
    scoreboardKey(Qt::Key_X);
    ASSERT_TRUE(Reach::choose(Skor->ComboBox1, Skor->ComboBox1->itemText(item)));
    ASSERT_TRUE(Reach::choose(Skor->ComboBox2, decision));
    ASSERT_TRUE(Reach::press(Skor->BitBtn1));
    scoreboardKey(Qt::Key_Escape);
    ASSERT_FALSE(Skor->isVisible());
}

} // namespace MainWindowSteps

class ReachTest : public ScreensTest {
protected:
    // The day of the competition: the scoreboard's day, picked for the ring
    // plan and its lists.
    static inline const QDate kCompetitionDay{2026, 3, 6};

    // The kind of station the test drives; set before SetUp runs.
    explicit ReachTest(StationKind kind) : m_kind(kind) {}

    void SetUp() override
    {
        ScreensTest::SetUp();
        // The program's start-up: the decimal comma, whatever the locale.
        m_separator = Formats::decimalSeparator();
        Formats::fix();
        ReportFormat::setDecimalSeparator(Formats::decimalSeparator());
        StationKinds::write(m_kind);
        display = std::make_shared<FakeDisplay>(QSize(1024, 768));
        DisplayMode::setBackend(display);
        time = std::make_shared<ManualTimeSource>();
        time->setToday(kCompetitionDay);
        KuraList->live().setTimeSource(time);
        KuraList->setRandomSource(&random);
        ASSERT_TRUE(pdfDir.isValid());
    }

    void TearDown() override
    {
        if (Skor->isVisible())
            Skor->closeUnasked();
        Reach::putAway(Main);
        DisplayMode::setBackend(nullptr);
        Formats::setDecimalSeparator(m_separator);
        ReportFormat::setDecimalSeparator(m_separator);
        ScreensTest::TearDown();
    }

    // The main window shown at 1024 x 768, and its first showing's login
    // answered through the login window.
    void signInThroughTheWindow(const QString& user, const QString& password)
    {
        MainWindowSteps::signIn(user, password);
    }

    // The weigh-in through " TARTI " / "  Sporcu TARTI Ekranı" for the
    // seniors of an inter-club activity; `work` runs while its window shows
    // and closes it ("Kapat"), then the preferences are left by "Devam".
    static void onWeighIn(const std::function<void(TMusteriGiris3*)>& work)
    {
        onWeighIn("BÜYÜKLER", "KULÜPLER ARASI", work);
    }
    // The same for the category and tournament kind chosen in the
    // preferences.
    static void onWeighIn(const QString& category, const QString& kind,
                          const std::function<void(TMusteriGiris3*)>& work)
    {
        modals().expect("TGiris1", [category, kind, work](QDialog*) {
            ASSERT_TRUE(Reach::choose(Giris1->DBLookupComboBox5, category));
            ASSERT_TRUE(Reach::choose(Giris1->DBLookupComboBox1, kind));
            modals().expect("TMusteriGiris3", [work](QDialog*) {
                work(MusteriGiris3);
                ASSERT_TRUE(Reach::press(MusteriGiris3->BitBtn5));
            });
            ASSERT_TRUE(Reach::press(Giris1->BitBtn4));
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, " TARTI ", "  Sporcu TARTI Ekranı"));
    }

    // One athlete weighed in as at the table: the register number typed and
    // entered, the weight typed into the box that asks for it, "Listeye Ekle".
    static void weighIn(TMusteriGiris3* w, const QString& registerNumber, const QString& weight)
    {
        ASSERT_TRUE(Reach::typeAndEnter(w->Edit6, registerNumber));
        modals().expect("TAgirlik", [weight](QDialog*) {
            ASSERT_TRUE(Reach::type(Agirlik->Edit1, weight));
            ASSERT_TRUE(Reach::press(Agirlik->BitBtn1));
        });
        ASSERT_TRUE(Reach::press(w->BitBtn2));
    }

    // The match screen through the left tool bar's "  MÜSABAKA EKRANI  ";
    // `work` runs while it shows and closes it.
    static void onMatchScreen(const std::function<void()>& work) { MainWindowSteps::onMatchScreen(work); }
    static void drawOnTheMatchScreen(const QString& weightClass)
    {
        MainWindowSteps::drawOnTheMatchScreen(weightClass);
    }

    // Answers the next yes/no question through its buttons, keeping its text.
    void answerNext(bool yes)
    {
        modals().expect("TForm5", [this, yes](QDialog*) {
            questions << Form5->Label1->text();
            Reach::press(yes ? Form5->BitBtn1 : Form5->BitBtn2);
        });
    }

    // The administrator password dialog, answered.
    static void givePassword(const QString& password) { MainWindowSteps::givePassword(password); }

    // The competition report title dialog: the title typed, "Tamam".
    static void expectListTitle(const QString& title)
    {
        modals().expect("TBaslik1S", [title](QDialog*) {
            Baslik1S->Edit8->clear();
            ASSERT_TRUE(Reach::type(Baslik1S->Edit8, title));
            ASSERT_TRUE(Reach::press(Baslik1S->BitBtn4));
        });
    }

    // The title dialog of the ring lists: the competition's day picked, the
    // title typed, "Tamam".
    static void expectRingListTitle(const QString& title)
    {
        modals().expect("TBaslik1S", [title](QDialog*) {
            ASSERT_TRUE(Reach::pickDate(Baslik1S->DateTimePicker1, kCompetitionDay));
            Baslik1S->Edit8->clear();
            ASSERT_TRUE(Reach::type(Baslik1S->Edit8, title));
            ASSERT_TRUE(Reach::press(Baslik1S->BitBtn4));
        });
    }

    // The preview that follows: saved as PDF under `name`, then closed. The
    // laid-out pages are kept in `printed[name]`.
    QString expectPdf(const QString& name)
    {
        const QString path = pdfDir.filePath(name + ".pdf");
        modals().expect("ReportPreview", [this, path, name](QDialog* d) {
            auto* preview = static_cast<ReportPreview*>(d);
            printed[name] = preview->document();
            ui().answerFile(path);
            ASSERT_TRUE(Reach::press(preview->SaveButton));
            ASSERT_TRUE(Reach::press(preview->CloseButton));
        });
        return path;
    }

    // The scoreboard's window as the station's display gives it: the display
    // switched to 1024 x 768 for it, and the window maximised on it (the
    // test platform's own screen stays 800 x 600).
    static void scoreboardOnItsDisplay() { MainWindowSteps::scoreboardOnItsDisplay(); }

    // The first row from `from` on of a bout that can be scored: both sides
    // with an athlete, no winner, no decision; -1 when none. With `drawn`
    // only bouts the draw seated both athletes in.
    static int openBout(TDBGrid* grid, int from = 0, bool drawn = false)
    {
        for (int row = from; row < grid->rowCount(); ++row) {
            const Record r = grid->record(row);
            const bool seated = drawn ? r.str("Tip1") == "AD" && r.str("Tip2") == "AD"
                                      : !r.str("Sira1").isEmpty() && !r.str("Sira2").isEmpty();
            if (seated && r.str("Bolge1") != "Pass" && r.str("Bolge2") != "Pass" && r.str("Salon").isEmpty() &&
                r.str("Karar").isEmpty())
                return row;
        }
        return -1;
    }
    // The row of a bout in the bout grid; -1 when it is not listed.
    static int rowOf(TDBGrid* grid, int boutKey) { return MainWindowSteps::rowOf(grid, boutKey); }

    // The bout settings dialog of an opening: the referee and the judges
    // typed, "Devam".
    static void acceptBoutSettings() { MainWindowSteps::acceptBoutSettings(); }

    // A key on the scoreboard, through its window as the window system
    // delivers it.
    static void scoreboardKey(Qt::Key key) { MainWindowSteps::scoreboardKey(key); }

    // The bout open on the scoreboard ended ("X"), blue named the winner on
    // points, and the scoreboard closed (Esc).
    static void decideForBlue() { MainWindowSteps::decideOnTheBoard(0, "Points"); }

    // The text of a PDF in the order it was written ("" when it cannot be
    // read): each text whole, where a laid-out reading would interleave
    // texts that overlap.
    static QString pdfText(const QString& path) { return pdftotext(path, {"-raw"}); }

    // Which of the texts the printed text lacks.
    static QStringList missing(const QString& printed, const QStringList& texts)
    {
        QStringList lacking;
        for (const QString& t : texts)
            if (!printed.contains(t))
                lacking << t;
        return lacking;
    }

    std::shared_ptr<FakeDisplay> display;
    std::shared_ptr<ManualTimeSource> time;
    SeededRandom random{40};       // the draw's chance
    QTemporaryDir pdfDir;
    QStringList questions;
    std::map<QString, ReportDocument> printed;

private:
    StationKind m_kind;
    QChar m_separator;
};

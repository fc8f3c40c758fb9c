// The activity screen as the clerk reaches it, from the main window's
// "FAALİYET" / "Faaliyet Giriş Ekranı": a row typed half-way is dropped with
// Esc wherever the keyboard is on the screen, and the category and type that
// filter the list come back when the screen is opened again.

#include "app/Main.h"
#include "app/kit/DbConventions.h"
#include "app/kit/StationKind.h"
#include "competition/TurnuvaGir.h"
#include "support/Reach.h"
#include "support/ScreenDriving.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>

namespace ActivityScreenFromMainTestLocal {

class ActivityScreenFromMain : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        StationKinds::write(StationKind::Office);
        national = db.scalar("select Tur_Key from C_TURTURU where Turu = 'TÜRKİYE ŞAMPİYONASI'").toInt();
        european = db.scalar("select Tur_Key from C_TURTURU where Turu = 'AVRUPA ŞAMPİYONASI'").toInt();
        seniors = db.scalar("select Durum_Key from C_BRANSADI where Durum = 'BÜYÜKLER'").toInt();
        activity(Counters::next(db, "Sayi"), "2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER", national);
        activity(Counters::next(db, "Sayi"), "2026 AVRUPA ŞAMPİYONASI BÜYÜKLER", european);
        ASSERT_TRUE(login("ADMIN", "1234"));
        showAtSize(Main, QSize(1024, 768));
        ui().clear();
    }
    void TearDown() override
    {
        Reach::putAway(Main);
        ScreensTest::TearDown();
    }
    void activity(int key, const QString& name, int type)
    {
        db.insert("C_TURNUVA", {{"Turnuva_Key", key}, {"Adi", name}, {"Tur_Key", type}, {"Durum_Key", seniors},
                                {"Yer", "ANKARA"}, {"Tarih1", QDate(2026, 3, 5)}, {"Tarih2", QDate(2026, 3, 8)},
                                {"Yili", 2026}});
    }
    // The screen from the main window; `work` runs while it shows.
    static void onActivities(const std::function<void(TTurnuvaGir*)>& work)
    {
        modals().expect("TTurnuvaGir", [work](QDialog* d) {
            QApplication::setActiveWindow(d);
            work(TurnuvaGir);
            if (d->isVisible()) {
                TurnuvaGir->DBGrid1->cancel();
                d->close();
            }
        });
        ASSERT_TRUE(Reach::menu(Main->MainMenu1, "FAALİYET", "Faaliyet Giriş Ekranı"));
        EXPECT_FALSE(TurnuvaGir->isVisible());
    }
    static QString seniorsCaption(TTurnuvaGir* s)
    {
        return s->DBLookupComboBox1->itemText(s->DBLookupComboBox1->findText("BÜYÜKLER", Qt::MatchEndsWith));
    }
    static QStringList listed(TDBGrid* grid)
    {
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row)
            names << grid->record(row).str("Adi");
        return names;
    }

    int national = 0;
    int european = 0;
    int seniors = 0;
};

TEST_F(ActivityScreenFromMain, EscapeDropsAHalfTypedRowWhereverTheKeyboardIsOnTheScreen)
{
    onActivities([&](TTurnuvaGir* s) {
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox1, seniorsCaption(s)));
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox2, "TÜRKİYE ŞAMPİYONASI"));
        TDBGrid* grid = s->DBGrid1;
        ASSERT_EQ(grid->rowCount(), 1);
        ASSERT_TRUE(Reach::gridPopupBelowRows(grid, "Yeni"));
        ASSERT_TRUE(Reach::clickCell(grid, grid->currentRow(), "Adi"));
        ASSERT_TRUE(Reach::type(grid, "İZMİR AÇIK TURNUVASI"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        // "Kapat" refuses the row without its place and dates.
        ASSERT_TRUE(Reach::press(s->BitBtn3));
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(ui().texts(), QStringList{"Eksik veya hatalı giriş yaptınız ...!"});
        ASSERT_EQ(grid->state(), TDBGrid::Insert);
        ASSERT_EQ(grid->rowCount(), 2);

        // The keyboard on "Kapat", where the click leaves it on a display:
        // Esc drops the row, the screen stays and says nothing.
        ui().clear();
        s->BitBtn3->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(s->BitBtn3, Qt::Key_Escape);
        EXPECT_EQ(grid->state(), TDBGrid::Browse);
        EXPECT_EQ(listed(grid), QStringList{"2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER"});
        EXPECT_TRUE(s->isVisible());
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_TRUE(grid->hasFocus()) << "the keyboard back on the list";

        // In a filter list too.
        ASSERT_TRUE(Reach::gridPopupBelowRows(grid, "Yeni"));
        ASSERT_TRUE(Reach::clickCell(grid, grid->currentRow(), "Adi"));
        ASSERT_TRUE(Reach::type(grid, "ANKARA KUPASI"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        s->DBLookupComboBox2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->DBLookupComboBox2, Qt::Key_Escape);
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_TRUE(s->isVisible());

        // With nothing typed, Esc closes the screen.
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    });
    EXPECT_EQ(db.scalar("select count(*) from C_TURNUVA where Turnuva_Key > 1").toInt(), 2) << "nothing stored";
}

// A new row typed into the activity list, then Esc with the keyboard in the
// list or on "Kapat": a row "Kapat" would store is stored and the screen
// closes, as "Kapat" does; a row it would refuse is dropped without a word
// and the screen stays.
struct EscCase {
    const char* name;
    bool complete;      // every field the row needs is typed
    bool onKapat;       // the keyboard on "Kapat" (else in the list)
};

class ActivityEsc : public ActivityScreenFromMain, public ::testing::WithParamInterface<EscCase> {
protected:
    // Types a cell of the current row as the clerk does: a click, the text,
    // Enter.
    static void typeCell(TDBGrid* grid, const QString& field, const QString& text)
    {
        ASSERT_TRUE(Reach::clickCell(grid, grid->currentRow(), field));
        ASSERT_TRUE(Reach::type(grid, text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Reach::settle();
    }
};

// 40 letters.
const char* const kNewActivity = "2026 KAHRAMANMARAŞ AÇIK KUPASI YILDIZLAR";

TEST_P(ActivityEsc, StoresARowThatCanBeStoredAndDropsOnlyOneThatWouldBeRefused)
{
    const EscCase& c = GetParam();
    ASSERT_EQ(QString(kNewActivity).size(), 40);
    onActivities([&](TTurnuvaGir* s) {
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox1, seniorsCaption(s)));
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox2, "TÜRKİYE ŞAMPİYONASI"));
        TDBGrid* grid = s->DBGrid1;
        ASSERT_TRUE(Reach::gridPopupBelowRows(grid, "Yeni"));
        typeCell(grid, "Adi", kNewActivity);
        if (c.complete) {
            typeCell(grid, "Yer", "KAHRAMANMARAŞ");
            typeCell(grid, "Tarih1", "04.09.2026");
            typeCell(grid, "Tarih2", "06.09.2026");
        }
        ASSERT_EQ(grid->state(), TDBGrid::Insert);
        ASSERT_EQ(grid->rowCount(), 2);
        QWidget* keyboard = grid;
        if (c.onKapat) {
            s->BitBtn3->setFocus(Qt::TabFocusReason);
            keyboard = s->BitBtn3;
        }
        ASSERT_TRUE(keyboard->hasFocus());
        QTest::keyClick(keyboard, Qt::Key_Escape);
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
        EXPECT_EQ(grid->state(), TDBGrid::Browse);
        if (c.complete) {
            EXPECT_FALSE(s->isVisible()) << "the screen closes, as after \"Kapat\"";
        } else {
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ(listed(grid), QStringList{"2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER"});
            EXPECT_TRUE(grid->hasFocus()) << "the keyboard back on the list";
        }
    });
    const auto stored = db.first("select * from C_TURNUVA where Adi = :a", {{"a", QString(kNewActivity)}});
    if (!c.complete) {
        EXPECT_FALSE(stored.has_value()) << "nothing stored";
        return;
    }
    ASSERT_TRUE(stored.has_value()) << "the row is stored";
    EXPECT_EQ(stored->str("Yer"), "KAHRAMANMARAŞ");
    EXPECT_EQ(stored->date("Tarih1"), QDate(2026, 9, 4));
    EXPECT_EQ(stored->date("Tarih2"), QDate(2026, 9, 6));
    EXPECT_EQ(stored->toInt("Tur_Key"), national);
    EXPECT_EQ(stored->toInt("Durum_Key"), seniors);
}

INSTANTIATE_TEST_SUITE_P(Rows, ActivityEsc,
                         ::testing::Values(EscCase{"CompleteInTheList", true, false},
                                           EscCase{"CompleteOnKapat", true, true},
                                           EscCase{"IncompleteInTheList", false, false},
                                           EscCase{"IncompleteOnKapat", false, true}),
                         [](const ::testing::TestParamInfo<EscCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityScreenFromMain, TheCategoryAndTypeThatFilterTheListComeBackWhenTheScreenOpensAgain)
{
    QString category;
    onActivities([&](TTurnuvaGir* s) {
        category = seniorsCaption(s);
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox1, category));
        ASSERT_TRUE(Reach::choose(s->DBLookupComboBox2, "AVRUPA ŞAMPİYONASI"));
        EXPECT_EQ(listed(s->DBGrid1), QStringList{"2026 AVRUPA ŞAMPİYONASI BÜYÜKLER"});
        ASSERT_TRUE(Reach::press(s->BitBtn3));
    });
    onActivities([&](TTurnuvaGir* s) {
        EXPECT_EQ(s->DBLookupComboBox1->currentText(), category);
        EXPECT_EQ(s->DBLookupComboBox2->currentText(), "AVRUPA ŞAMPİYONASI");
        EXPECT_EQ(s->Label2->palette().color(QPalette::WindowText), QColor(Qt::blue)) << "a chosen filter";
        EXPECT_EQ(listed(s->DBGrid1), QStringList{"2026 AVRUPA ŞAMPİYONASI BÜYÜKLER"});
        // Closed with Esc, the same.
        QTest::keyClick(s->DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(s->isVisible());
    });
    onActivities([&](TTurnuvaGir* s) {
        EXPECT_EQ(s->DBLookupComboBox2->currentText(), "AVRUPA ŞAMPİYONASI");
        EXPECT_EQ(listed(s->DBGrid1), QStringList{"2026 AVRUPA ŞAMPİYONASI BÜYÜKLER"});
    });
}

} // namespace ActivityScreenFromMainTestLocal

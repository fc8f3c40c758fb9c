// Every grid that limits how long its cells' texts may be, reached from the
// main window as the clerk reaches it: a text shown selected in a cell is
// replaced by what is typed over it, whichever way the cell was opened (a
// double click, F2, or the first key typed on the current cell), and the
// stored value is what was typed.

#include "app/Main.h"
#include "app/kit/DbConventions.h"
#include "app/kit/StationKind.h"
#include "app/setup/Metins.h"
#include "competition/TurnuvaGir.h"
#include "support/Reach.h"
#include "support/ScreenDriving.h"
#include "support/Screenshot.h"

#include <QLineEdit>
#include <QMenuBar>

namespace LimitedCellsTypingTestLocal {

// 70 letters, the most the activity's name takes, and 48 typed over it.
const QString kLongActivity = "2026 TÜRKİYE AÇIK KİCK BOKS ŞAMPİYONASI BÜYÜKLER VE GENÇLER KAHRAMANMA";
const QString kTypedActivity = "2026 AVRUPA KUPASI AFYONKARAHİSAR ETABI BÜYÜKLER";

enum class Screen { Activities, Texts };

struct LimitedCell {
    Screen screen;
    const char* field;
    QString stored;     // the text the cell shows, selected once opened
    QString typed;
};

enum class Opening { DoubleClick, F2, KeyOnTheCell };

std::string openingName(Opening o)
{
    switch (o) {
    case Opening::DoubleClick:
        return "DoubleClick";
    case Opening::F2:
        return "F2";
    case Opening::KeyOnTheCell:
        return "KeyOnTheCell";
    }
    return "";
}

class LimitedCellsTyping : public ScreensTest,
                           public ::testing::WithParamInterface<std::tuple<LimitedCell, Opening>> {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        StationKinds::write(StationKind::Office);
        ASSERT_EQ(kLongActivity.size(), 70);
        const int national = db.scalar("select Tur_Key from C_TURTURU where Turu = 'TÜRKİYE ŞAMPİYONASI'").toInt();
        const int seniors = db.scalar("select Durum_Key from C_BRANSADI where Durum = 'BÜYÜKLER'").toInt();
        const LimitedCell& c = cell();
        if (c.screen == Screen::Activities) {
            QVariantMap row{{"Adi", kLongActivity},
                            {"Tur_Key", national},
                            {"Durum_Key", seniors},
                            {"Yer", "AFYONKARAHİSAR"},
                            {"Tarih1", QDate(2026, 3, 5)},
                            {"Tarih2", QDate(2026, 3, 8)},
                            {"Yili", 2026},
                            {"WebBr_Key", "BÜYÜKLER, GENÇLER, ÜMİTLER, YILDIZLAR"}};
            row.insert(c.field, c.stored);
            key = Counters::next(db, "Sayi");
            row.insert("Turnuva_Key", key);
            db.insert("C_TURNUVA", row);
            db.insert("C_TURNUVA", {{"Turnuva_Key", Counters::next(db, "Sayi")},
                                    {"Adi", "2026 İSTANBUL AÇIK TURNUVASI BÜYÜKLER"},
                                    {"Tur_Key", national},
                                    {"Durum_Key", seniors},
                                    {"Yer", "İSTANBUL"},
                                    {"Tarih1", QDate(2026, 5, 1)},
                                    {"Tarih2", QDate(2026, 5, 3)},
                                    {"Yili", 2026}});
        } else {
            db.insert("METINLER", {{"Met_Key", 601}, {"Met_Adi", c.stored}});
            db.insert("METINLER", {{"Met_Key", 602}, {"Met_Adi", "ZİYARET BİLDİRİMİ"}});
        }
        ASSERT_TRUE(login("ADMIN", "1234"));
        showAtSize(Main, QSize(1024, 768));
        ui().clear();
    }
    void TearDown() override
    {
        Reach::putAway(Main);
        ScreensTest::TearDown();
    }
    static const LimitedCell& cell() { return std::get<0>(GetParam()); }
    static Opening opening() { return std::get<1>(GetParam()); }

    // The screen of the cell from the main window; `work` runs on its grid
    // while it shows.
    void onScreen(const std::function<void(QDialog*, TDBGrid*)>& work)
    {
        const bool activities = cell().screen == Screen::Activities;
        modals().expect(activities ? "TTurnuvaGir" : "TMetins", [&](QDialog* d) {
            QApplication::setActiveWindow(d);
            work(d, activities ? TurnuvaGir->DBGrid1 : Metins->DBGrid1);
            if (d->isVisible())
                d->close();
        });
        if (activities)
            ASSERT_TRUE(Reach::menu(Main->MainMenu1, "FAALİYET", "Faaliyet Giriş Ekranı"));
        else
            ASSERT_TRUE(Reach::menu(Main->MainMenu1, " Genel İşlemler ", "Mektup Metni"));
        EXPECT_EQ(modals().pending(), 0);
    }
    QString storedValue()
    {
        if (cell().screen == Screen::Activities)
            return db.scalar(QString("select %1 from C_TURNUVA where Turnuva_Key = :k")
                                 .arg(Database::identifier(cell().field)),
                             {{"k", key}})
                .toString();
        return db.scalar("select Met_Adi from METINLER where Met_Key = 601").toString();
    }

    int key = 0;    // the activity typed over
};

TEST_P(LimitedCellsTyping, TypingOverTheSelectedTextReplacesItAndStoresWhatWasTyped)
{
    const LimitedCell& c = cell();
    onScreen([&](QDialog*, TDBGrid* grid) {
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->record(r).str(c.field) == c.stored)
                row = r;
        ASSERT_GE(row, 0) << "the stored text is listed";
        const int other = row == 0 ? 1 : 0;
        // The clerk comes from another row: a click on the cell that is
        // current already would open it after a pause of its own.
        ASSERT_TRUE(Reach::clickCell(grid, other, c.field));

        QLineEdit* editor = nullptr;
        switch (opening()) {
        case Opening::DoubleClick:
            ASSERT_TRUE(Reach::clickCell(grid, row, c.field));
            Reach::settle();
            ASSERT_TRUE(Reach::doubleClickCell(grid, row, c.field));
            break;
        case Opening::F2:
            ASSERT_TRUE(Reach::clickCell(grid, row, c.field));
            QTest::keyClick(grid, Qt::Key_F2);
            break;
        case Opening::KeyOnTheCell:
            ASSERT_TRUE(Reach::clickCell(grid, row, c.field));
            // The first key opens the cell with its text selected and goes
            // into it; the cell's text must not be shown with it.
            ASSERT_TRUE(Reach::type(grid, c.typed.left(1)));
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the key opened the cell";
            EXPECT_EQ(editor->text(), c.typed.left(1)) << "the key replaced the cell's text";
            ASSERT_TRUE(Reach::type(editor, c.typed.mid(1)));
            break;
        }
        if (!editor) {
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the cell opened";
            ASSERT_TRUE(grid->isAncestorOf(editor));
            ASSERT_EQ(editor->text(), c.stored);
            ASSERT_EQ(editor->selectedText(), c.stored) << "the whole text shows selected";
            ASSERT_TRUE(Reach::type(editor, c.typed));
        }
        EXPECT_EQ(editor->text(), c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        Reach::settle();
        EXPECT_EQ(grid->currentRecord().str(c.field), c.typed);
        // Another row clicked: the row is stored.
        ASSERT_TRUE(Reach::clickCell(grid, other, c.field));
        EXPECT_EQ(grid->state(), TDBGrid::Browse);
        EXPECT_TRUE(ui().texts().isEmpty()) << ui().texts().join(" | ").toStdString();
    });
    EXPECT_EQ(storedValue(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLimitedGrid, LimitedCellsTyping,
    ::testing::Combine(
        ::testing::Values(LimitedCell{Screen::Activities, "Yer", "AFYONKARAHİSAR", "ANKARA"},
                          LimitedCell{Screen::Activities, "Adi", kLongActivity, kTypedActivity},
                          LimitedCell{Screen::Activities, "WebBr_Key", "BÜYÜKLER, GENÇLER, ÜMİTLER, YILDIZLAR",
                                      "YILDIZLAR"},
                          LimitedCell{Screen::Texts, "Met_Adi", "ŞAMPİYONA DAVET MEKTUBU", "KATILIM BELGESİ"}),
        ::testing::Values(Opening::DoubleClick, Opening::F2, Opening::KeyOnTheCell)),
    [](const ::testing::TestParamInfo<std::tuple<LimitedCell, Opening>>& info) {
        const LimitedCell& c = std::get<0>(info.param);
        return std::string(c.screen == Screen::Activities ? "Activities_" : "Texts_") + c.field + "_" +
               openingName(std::get<1>(info.param));
    });

} // namespace LimitedCellsTypingTestLocal

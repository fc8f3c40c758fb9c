// The data grid's columns are as wide as the values they show need, up to a
// cap, with the rest of the row behind the horizontal scroll bar; a value
// anywhere in a long list, or typed, widens its column once it shows.
#include "app/kit/DbGrid.h"
#include "app/kit/Formats.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <random>

namespace GridColumnWidthsTestLocal {

const QString kLongName = QStringLiteral("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kLongClub = QStringLiteral("ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V");

Record person(int key, const QString& name, const QString& number, const QDate& born, int belt,
              const QString& club = QString())
{
    return Record({"Key_No", "Ad_Soyad", "Sicil", "Dogum", "Kusak_Key", "Kulup"},
                  {key, name, number, born, belt, club});
}

class GridColumnWidths : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(700, 300);
        auto* layout = new QVBoxLayout(&window);
        grid = new TDBGrid(&window);
        layout->addWidget(grid);
        GridColumn born("Dogum", "Doğum", 40);
        born.date = true;
        GridColumn belt("Kusak_Adi", "Kuşak", 40);
        belt.keyField = "Kusak_Key";
        belt.lookup = {{1, "BEYAZ"}, {2, "SARI-TURUNCU (ARA KUŞAK)"}};
        GridColumn key("Key_No", "No", 30);
        key.text = [](const Record& r) { return "2026/" + r.str("Key_No").rightJustified(5, '0'); };
        grid->setColumns({{"Ad_Soyad", "Ad Soyad", 120}, {"Sicil", "Sicil No", 30}, born, belt, key,
                          {"Kulup", "Kulüp", 90}});
        window.show();
        QApplication::processEvents();
    }

    // The width the cell's text needs as the grid's own delegate measures
    // it, against the width the cell shows.
    static std::string cut(TDBGrid* g, int row, const QString& field)
    {
        const QModelIndex i = g->model()->index(row, g->columnOf(field));
        const int needed = g->sizeHintForIndex(i).width();
        const int shown = g->visualRect(i).width();
        if (shown >= needed)
            return std::string();
        return QString("%1 row %2: \"%3\" needs %4, shows %5")
            .arg(field)
            .arg(row)
            .arg(g->cellText(row, g->columnOf(field)))
            .arg(needed)
            .arg(shown)
            .toStdString();
    }

    // The widest cell of a column as the grid's delegate measures it.
    static int widestCell(TDBGrid* g, int column)
    {
        int widest = 0;
        for (int row = 0; row < g->rowCount(); ++row)
            widest = std::max(widest, g->sizeHintForIndex(g->model()->index(row, column)).width());
        return widest;
    }

    // Every cell of the list shows whole, and each column is no wider than
    // its design, its title or its widest cell needs (with the grid line's
    // pixel and two against rounding).
    void expectWholeAndNoWider(const QStringList& fields)
    {
        for (const QString& field : fields) {
            const int column = grid->columnOf(field);
            for (int row = 0; row < grid->rowCount(); ++row)
                EXPECT_EQ(cut(grid, row, field), "");
            const int least = std::max(grid->column(column).width, grid->horizontalHeader()->sectionSizeHint(column));
            EXPECT_LE(grid->columnWidth(column), std::max(least, widestCell(grid, column) + 4)) << field.toStdString();
        }
    }

    QWidget window;
    TDBGrid* grid = nullptr;
};

TEST_F(GridColumnWidths, EveryColumnIsAsWideAsItsValuesNeed)
{
    grid->setRecords({person(1, "ALİ EREN", "0001234", QDate(2026, 12, 12), 1),
                      person(124, kLongName, "1234567", QDate(1998, 4, 12), 2, kLongClub),
                      person(3, "CEM KAYA", "0000007", QDate(2001, 1, 1), 1)});
    for (int row = 0; row < grid->rowCount(); ++row)
        for (const char* field : {"Ad_Soyad", "Sicil", "Dogum", "Kusak_Adi", "Key_No", "Kulup"})
            EXPECT_EQ(cut(grid, row, field), "");
    EXPECT_EQ(grid->cellText(1, grid->columnOf("Kusak_Adi")), "SARI-TURUNCU (ARA KUŞAK)");
    EXPECT_EQ(grid->cellText(1, grid->columnOf("Key_No")), "2026/00124");
    EXPECT_EQ(grid->cellText(0, grid->columnOf("Dogum")), "12.12.2026");
    // The rest of the row is reached with the scroll bar.
    const QModelIndex last = grid->model()->index(1, grid->columnOf("Kulup"));
    grid->scrollTo(last);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last))) << "the last column scrolled into view";
}

TEST_F(GridColumnWidths, ShortValuesKeepTheDesignedWidthAndAListOfShortOnesNarrowsAgain)
{
    grid->setRecords({person(1, kLongName, "1", QDate(), 1)});
    EXPECT_GT(grid->columnWidth(0), 120);
    grid->setRecords({person(1, "ALİ", "1", QDate(), 1)});
    EXPECT_EQ(grid->columnWidth(0), 120) << "the designed width";
    EXPECT_EQ(grid->columnWidth(grid->columnOf("Kulup")), 90);
}

TEST_F(GridColumnWidths, AVeryLongValueWidensItsColumnOnlyUpToTheCap)
{
    // The cap is the grid's view, or some sixty letters in a narrower grid.
    const QString endless = QString("ÇOK UZUN BİR AÇIKLAMA ").repeated(12);
    grid->setRecords({person(1, endless, "1", QDate(), 1)});
    const QFontMetrics metrics(grid->font());
    int width = grid->columnWidth(0);
    ASSERT_GT(grid->viewport()->width(), 64 * metrics.averageCharWidth());
    EXPECT_EQ(width, grid->viewport()->width()) << "as wide as the view";
    EXPECT_LT(width, metrics.horizontalAdvance(endless) / 2) << "but capped";

    window.resize(300, 300);
    QApplication::processEvents();
    ASSERT_LT(grid->viewport()->width(), 60 * metrics.averageCharWidth());
    width = grid->columnWidth(0);
    EXPECT_GT(width, 60 * metrics.averageCharWidth()) << "wide in a narrow grid";
    EXPECT_LE(width, 70 * metrics.averageCharWidth());
}

TEST_F(GridColumnWidths, AValueTheViewCanShowWholeWidensItsColumnToItAnActivityWithItsPlace)
{
    // Seventy letters of an activity's name and fifty of its place, as the
    // person editor's career shows an activity: longer than sixty letters,
    // narrower than the view.
    const QString activity = QStringLiteral("2026 TÜRKİYE KİCK BOKS ŞAMPİYONASI BÜYÜKLER KİŞİSEL VE TAKIM YARIŞMASI")
                             + " /" + QStringLiteral("KAHRAMANMARAŞ ELBİSTAN ŞEHİT ÖĞRETMEN SPOR SALONU");
    window.resize(1000, 300);
    QApplication::processEvents();
    grid->setRecords({person(1, "ALİ EREN", "0001234", QDate(2026, 12, 12), 1, activity)});
    const QFontMetrics metrics(grid->font());
    ASSERT_GT(metrics.horizontalAdvance(activity), 64 * metrics.averageCharWidth());
    EXPECT_EQ(cut(grid, 0, "Kulup"), "");
    EXPECT_LE(grid->columnWidth(grid->columnOf("Kulup")), grid->viewport()->width());
}

TEST_F(GridColumnWidths, AValueAnywhereInALongListWidensItsColumnWhenItComesIntoView)
{
    // A register's list: short names, and long ones at rows no sample of the
    // list need hold; each shows whole once the operator scrolls to it.
    Records rows;
    for (int i = 0; i < 20000; ++i)
        rows << person(i, QString("ALİ VELİ %1").arg(i), QString::number(i).rightJustified(7, '0'), QDate(), 1);
    const QList<int> longOnes = {1237, 9871, 19997};
    for (int r : longOnes)
        rows[r] = person(r, kLongName + " " + QString::number(r), "1234567", QDate(), 2, kLongClub);
    grid->setRecords(rows);
    for (int r : longOnes) {
        grid->scrollTo(grid->model()->index(r, 0));
        QApplication::processEvents();
        EXPECT_EQ(cut(grid, r, "Ad_Soyad"), "");
        EXPECT_EQ(cut(grid, r, "Kulup"), "");
        EXPECT_EQ(cut(grid, r, "Kusak_Adi"), "");
    }
}

TEST_F(GridColumnWidths, TheWidestOfAThousandRealLengthValuesIsFoundAndNoMore)
{
    // A list as the register gives it: names, clubs and dates of every
    // length and letter, the widest of each column anywhere in the list.
    const QStringList first = {"ALİ", "İLKİM", "MÜMİN", "ŞÜKRÜ", "ÇAĞLAYAN", "WİLLİAM", "IŞIL", "ĞÖKMEN",
                               "MEHMET EMİN", "ABDURRAHMAN", "İİ", "MUHAMMED"};
    const QStringList last = {"YILMAZ", "ÖZTÜRKOĞLU", "İLİKLİ", "ÇÖMLEKÇİOĞLU", "AVCI", "TATAR", "WWM",
                              "KÜÇÜKMUSTAFAOĞULLARI", "IŞIK", "AY"};
    const QStringList clubs = {"ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V", "İLİ", "MUĞLA MEŞE SPOR",
                               "ANKARA AVCILAR ATATÜRK SPOR KULÜBÜ", "WMŞĞ", "İİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİİ"};
    std::mt19937 random(54);
    auto pick = [&](const QStringList& list) { return list[int(random() % list.size())]; };
    Records rows;
    for (int i = 0; i < 1000; ++i) {
        const QString name = pick(first) + (random() % 3 == 0 ? " " + pick(first) : QString()) + " " + pick(last);
        rows << person(i, name, QString::number(random() % 10000000).rightJustified(7, '0'),
                       QDate(1950, 1, 1).addDays(int(random() % 25000)), int(random() % 2) + 1, pick(clubs));
    }
    grid->setRecords(rows);
    expectWholeAndNoWider({"Ad_Soyad", "Sicil", "Dogum", "Kusak_Adi", "Key_No", "Kulup"});
}

TEST_F(GridColumnWidths, AShortValueOfWideLettersWidensItsColumnBeyondLongerOnesOfNarrowLetters)
{
    const QString narrow = QStringLiteral("İLİKLİ İLİŞİKLİ İLİTİLİ İLLİ");
    const QString wide = QStringLiteral("MÜMÜŞ ĞÖMÜŞ WMWM ÖMÜŞ");
    const QFontMetrics metrics(grid->font());
    ASSERT_LT(wide.size(), narrow.size());
    ASSERT_GT(metrics.horizontalAdvance(wide), metrics.horizontalAdvance(narrow));
    for (int at : {0, 1, 499, 999}) {
        Records rows;
        for (int i = 0; i < 1000; ++i)
            rows << person(i, i == at ? wide : narrow, "1", QDate(), 1);
        grid->setRecords(rows);
        EXPECT_EQ(cut(grid, at, "Ad_Soyad"), "") << "the wide one at row " << at;
        EXPECT_EQ(cut(grid, at == 0 ? 1 : 0, "Ad_Soyad"), "");
    }
}

TEST_F(GridColumnWidths, AValueWhoseLettersKernLessWidensItsColumnBeyondTheSameLettersKerned)
{
    // The same letters: set side by side as "AV", "TA" and "YA" they close
    // up, in the other order they do not. The letters' widths alone are the
    // same for all three values; only their kerned pairs tell them apart.
    // The nearly kerned one closes up all but three of its pairs: it needs
    // a few pixels more than the kerned one, more than the cell keeps to
    // spare, far less than the loose one. A column measured after the
    // kerned value widens for it only where the kerned pairs are added up
    // to the pixel: with that step a few pixels off, it stays cut.
    const QString kerned = QStringLiteral("AVAVAVAVAV TATATATA YAYAYA");
    const QString nearly = QStringLiteral("AVAVAVAVAV TATATATA YYYAAA");
    const QString loose = QStringLiteral("AAAAAVVVVV TTTTAAAA YYYAAA");
    const QFontMetrics metrics(grid->font());
    ASSERT_LT(metrics.horizontalAdvance(kerned), metrics.horizontalAdvance(loose)) << "the font kerns";
    const int more = metrics.horizontalAdvance(nearly) - metrics.horizontalAdvance(kerned);
    ASSERT_GE(more, 4) << "wider than the two pixels a cell keeps to spare";
    ASSERT_LE(more, 8) << "narrower than the kerned value and a few pixels";
    for (const auto& [one, other] : {std::pair{kerned, loose}, std::pair{loose, kerned}, std::pair{kerned, nearly},
                                     std::pair{nearly, kerned}}) {
        grid->setRecords({person(1, one, "1", QDate(), 1), person(2, other, "1", QDate(), 1)});
        EXPECT_EQ(cut(grid, 0, "Ad_Soyad"), "");
        EXPECT_EQ(cut(grid, 1, "Ad_Soyad"), "");
    }
}

TEST_F(GridColumnWidths, AFieldIsMeasuredByItsNameWhereverARowHoldsIt)
{
    // Rows of two lists side by side: the fields in another order, their
    // names in other letters.
    const Record other({"KULUP", "Key_No", "AD_SOYAD", "Sicil", "Dogum", "Kusak_Key"},
                       {kLongClub, 2, kLongName, "7", QDate(), 1});
    grid->setRecords({person(1, "ALİ", "1", QDate(), 1, "SPOR"), other, person(3, "CEM", "3", QDate(), 1, "KULÜP")});
    EXPECT_EQ(cut(grid, 1, "Ad_Soyad"), "");
    EXPECT_EQ(cut(grid, 1, "Kulup"), "");
    EXPECT_EQ(grid->cellText(1, grid->columnOf("Kulup")), kLongClub);
}

TEST_F(GridColumnWidths, ATypedOrAddedValueWidensItsColumn)
{
    grid->setRecords({person(1, "ALİ", "1", QDate(), 1)});
    grid->setReadOnly(false);
    grid->setNewRowHandler([](Record& row) {
        TDBGrid::setValue(row, "Key_No", 2);
        return true;
    });
    ASSERT_TRUE(grid->setFieldValue("Kulup", kLongClub));
    EXPECT_EQ(cut(grid, 0, "Kulup"), "") << "a value put into the row in edit";
    ASSERT_TRUE(grid->post());
    ASSERT_TRUE(grid->appendRow());
    ASSERT_TRUE(grid->setFieldValue("Ad_Soyad", kLongName));
    EXPECT_EQ(cut(grid, 1, "Ad_Soyad"), "") << "a new row";
}

TEST_F(GridColumnWidths, ARetitledOrRepointedColumnIsMeasuredAgain)
{
    grid->setRecords({person(1, "ALİ", "1", QDate(), 1, kLongClub)});
    const int i = grid->columnOf("Sicil");
    GridColumn c = grid->column(i);
    c.field = "Kulup";
    grid->setColumn(i, c);
    EXPECT_EQ(cut(grid, 0, "Kulup"), "");
    EXPECT_EQ(grid->columnOf("Kulup"), i) << "the first column showing the field";
}

TEST_F(GridColumnWidths, AColumnTheOperatorDraggedKeepsItsWidthUntilTheColumnsAreSetAgain)
{
    grid->setRecords({person(1, kLongName, "1", QDate(), 1)});
    QHeaderView* head = grid->horizontalHeader();
    const int measured = grid->columnWidth(0);
    // The operator drags the right edge of "Ad Soyad" to the left.
    const int edge = head->sectionViewportPosition(0) + head->sectionSize(0) - 1;
    const int y = head->height() / 2;
    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge - 150, y), head->viewport()->mapToGlobal(QPointF(edge - 150, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(head->viewport(), &drag);
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge - 150, y));
    const int dragged = grid->columnWidth(0);
    ASSERT_EQ(dragged, measured - 150) << "the drag resized the column";
    grid->setRecords({person(2, kLongName + " OĞLU", "1", QDate(), 1)});
    EXPECT_EQ(grid->columnWidth(0), dragged) << "the operator's width stays";
    grid->setColumns(grid->columns());
    EXPECT_EQ(cut(grid, 0, "Ad_Soyad"), "") << "columns set again: measured again";
}

} // namespace GridColumnWidthsTestLocal

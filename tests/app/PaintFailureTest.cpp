// A failure raised while a widget paints: it never reaches Qt's painting
// (whose painter would stay open), it is shown in one error box after the
// paint, never from inside it, and a widget that fails at every paint does
// not bring the box back at every repaint. The program goes on.

#include "app/kit/DbGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// A widget whose painting fails after it has begun, with no guard of its
// own: the application's event delivery is what catches it.
class FailingWidget : public QWidget {
public:
    explicit FailingWidget(QString text) : m_text(std::move(text)) { resize(120, 40); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        throw std::runtime_error(m_text.toStdString());
    }

private:
    QString m_text;
};

// A cell painter that fails inside its guard, after it began to draw.
class FailingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        Guard::painting([&] {
            painter->fillRect(option.rect, Qt::yellow);
            throw DbError("Alan bulunamadı: Resim");
        });
    }
};

class PaintFailure : public ::testing::Test {
protected:
    // Each test starts as a new set of screens does: no failure shown yet.
    void SetUp() override { Guard::forgetPaintFailures(); }
    void TearDown() override
    {
        if (m_savedHook)
            Messages::setHook(*m_savedHook);
    }
    // Every box while the program runs, as a real box does: while it shows,
    // its own loop paints the window behind it (here: `repaint` runs).
    void boxesRepaint(std::function<void()> repaint)
    {
        m_savedHook = Messages::hook();
        Messages::setHook([this, repaint](const UiRequest& r) {
            boxes << r.text;
            shownWhilePainting << Guard::isPainting();
            repaint();
            return UiAnswer{true, {}};
        });
    }
    // A grid with a row and a column whose text fails for it (the field is
    // not in the row) beside one that shows.
    TDBGrid* gridWithFailingColumn(QWidget* window)
    {
        auto* layout = new QVBoxLayout(window);
        auto* grid = new TDBGrid(window);
        layout->addWidget(grid);
        GridColumn mark("Dosya", "Dosya", 60);
        mark.text = [](const Record& r) { return r.str("Dosya"); };
        grid->setColumns({{"Ad", "Adı", 160}, mark});
        grid->setRecords({Record({"Ad"}, {"ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU"})});
        window->resize(400, 160);
        return grid;
    }

    QStringList boxes;
    QList<bool> shownWhilePainting;

private:
    std::optional<UiHook> m_savedHook;
};

TEST_F(PaintFailure, AWidgetThatFailsAtEveryPaintShowsOneBoxAfterThePaintAndTheProgramGoesOn)
{
    FailingWidget widget("Boyanamadı: SOL KÖŞE");
    boxesRepaint([&] { widget.grab(); });
    widget.grab();
    EXPECT_TRUE(boxes.isEmpty()) << "no box from inside the paint";
    widget.grab();
    widget.show();
    QApplication::processEvents();
    widget.repaint();
    QApplication::processEvents();
    EXPECT_GE(widget.paints, 4);
    EXPECT_EQ(boxes, QStringList{"Boyanamadı: SOL KÖŞE"});
    EXPECT_EQ(shownWhilePainting, QList<bool>{false});

    // The program goes on: the widget still paints (and fails quietly), and
    // a failure of a command is shown as ever, at once.
    const int before = widget.paints;
    widget.grab();
    EXPECT_GT(widget.paints, before);
    Guard::run([] { throw DbError("Kayıt yapılamadı ...!"); });
    EXPECT_EQ(boxes, (QStringList{"Boyanamadı: SOL KÖŞE", "Kayıt yapılamadı ...!"}));
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(PaintFailure, AGridCellWhoseTextFailsStaysEmptyAndTheRestOfTheGridPaints)
{
    QWidget window;
    TDBGrid* grid = gridWithFailingColumn(&window);
    boxesRepaint([&] { window.grab(); });
    window.show();
    QApplication::setActiveWindow(&window);
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_TRUE(boxes.isEmpty()) << "no box from inside the paint";
    EXPECT_FALSE(grid->viewport()->paintingActive()) << "no painter left open";
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        grid->viewport()->repaint();
    }
    QApplication::processEvents();
    EXPECT_EQ(boxes, QStringList{"Alan bulunamadı: Dosya"});
    EXPECT_EQ(shownWhilePainting, QList<bool>{false});

    const QRect nameCell = grid->visualRect(grid->model()->index(0, 0));
    ASSERT_FALSE(nameCell.isEmpty());
    // The name was drawn: its cell holds letters, pixels far from the
    // cell's own background.
    const QColor background = shot.pixelColor(nameCell.topLeft() + QPoint(1, 1));
    int letters = 0;
    for (int x = nameCell.left(); x <= nameCell.right(); ++x)
        for (int y = nameCell.top(); y <= nameCell.bottom(); ++y)
            if (std::abs(shot.pixelColor(x, y).lightness() - background.lightness()) > 80)
                ++letters;
    EXPECT_GT(letters, 20);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "");
}

TEST_F(PaintFailure, ACellPainterThatFailsInsideItsGuardLeavesNoPainterOpen)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TDBGrid(&window);
    layout->addWidget(grid);
    grid->setColumns({{"Ad", "Adı", 160}, {"Resim", "Resim", 60}});
    grid->setRecords({Record({"Ad", "Resim"}, {"AYŞE KAYA", "VAR"})});
    grid->setItemDelegateForColumn(1, new FailingDelegate(grid));
    boxesRepaint([&] { window.grab(); });
    window.show();
    for (int i = 0; i < 3; ++i) {
        window.grab();
        EXPECT_FALSE(grid->viewport()->paintingActive());
    }
    EXPECT_TRUE(boxes.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(boxes, QStringList{"Alan bulunamadı: Resim"});
    EXPECT_FALSE(grid->viewport()->paintingActive());
}

} // namespace

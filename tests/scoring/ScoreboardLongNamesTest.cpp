// The scoreboard with the longest names a federation registers: at 1024 x
// 768, and larger, every letter of the names, clubs, regions, category and
// officials stands inside its box on the board, drawn smaller where the box
// is too narrow, never cut.
#include "LiveFixture.h"
#include "app/kit/WholeTexts.h"
#include "support/ScreenDriving.h"
#include "support/Screenshot.h"

#include <QImage>
#include <QStyle>

namespace ScoreboardLongNamesLocal {

const QString kBlue = QStringLiteral("ABDURRAHMAN ŞÜKRÜ ÇAĞLAYANGİL ÖZTÜRKOĞLU");
const QString kRed = QStringLiteral("MUHAMMEDMUSTAFA ÇAĞATAY ŞEVKİ DÜĞÜNCÜOĞLU");
const QString kClub = QStringLiteral("ŞIRNAK GÜÇLÜ İĞDIR ÇÖMLEKÇİLER GENÇLİK V");
const QString kRegion = QStringLiteral("AFYONKARAHİSAR-SANDIKLI-ŞUHUT-DİNAR-BOLVADİN");
const QString kCategory = QStringLiteral("KADETLER ERKEKLER +94 KİLO ÇEYREK FİNAL KARŞILAŞMASI (TEKRAR)");
const QString kOfficial = QStringLiteral("GÜLŞEN ÇAĞLAYANGİL KARAMUSTAFAPAŞAOĞLU");   // the fields take 40

class ScoreboardLongNames : public LiveTest {
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        addBout(1, {kBlue, 1234567, kRegion, kClub}, {kRed, 7654321, kRegion, kClub}, "ÇEYREK FİNAL", "1", kCategory);
        match->shownBranch.clear();
    }
    void open(int display, const QSize& window)
    {
        Settings s;
        s.referee = s.judge1 = s.judge2 = s.judge3 = kOfficial;
        s.display = display;
        openBout(1, s);
        ASSERT_TRUE(Skor->isVisible());
        Skor->setWindowState(Qt::WindowNoState);
        Skor->setGeometry(QRect(QPoint(0, 0), window));
        QApplication::processEvents();
    }

    // What a label shows of its text: every letter inside the label and
    // the label inside the board, in the font it is drawn in; and on the
    // painted board no letter runs over the label's left or right edge
    // (the columns just inside its edges hold no pixel of the text's
    // colour).
    static std::string cutLetters(QLabel* label, const QImage& board)
    {
        const QString name = label->objectName();
        auto* fit = qobject_cast<FitLabel*>(label);
        if (!fit)
            return name.toStdString() + " is no fitting label";
        const double width = QFontMetricsF(fit->shownFont()).horizontalAdvance(label->text());
        if (width > fit->room())
            return QString("%1 \"%2\": %3 pixels in a box of %4").arg(name, label->text()).arg(width).arg(fit->room()).toStdString();
        const QRect onBoard(label->mapTo(Skor, QPoint(0, 0)), label->size());
        if (!Skor->rect().contains(onBoard))
            return name.toStdString() + " stands outside the board";
        const QRgb ink = ScoreboardLook::textColour(label).rgb();
        for (const int x : {onBoard.left(), onBoard.right()})
            for (int y = onBoard.top(); y <= onBoard.bottom(); ++y)
                if (board.pixel(x, y) == ink)
                    return QString("%1 \"%2\": a letter at its edge x=%3").arg(name, label->text()).arg(x).toStdString();
        return std::string();
    }

    QList<QLabel*> texts() const
    {
        return {Skor->Ad1, Skor->Ad2, Skor->Takim1, Skor->Takim2, Skor->Brans, Skor->Hakem,
                Skor->Label5, Skor->Label14, Skor->Label15};
    }

    // Where a one-line label inks its text: the text placed in the label's
    // box as its alignment places a line of that width and height, and the
    // letters' own outline on it.
    static QRectF inked(QLabel* label, const QFontMetricsF& metrics)
    {
        const QRectF box = label->contentsRect();
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const qreal width = metrics.horizontalAdvance(label->text());
        const qreal x = a & Qt::AlignRight     ? box.left() + box.width() - width
                        : a & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                               : box.left();
        const qreal y = a & Qt::AlignBottom     ? box.top() + box.height() - metrics.height()
                        : a & Qt::AlignVCenter ? box.top() + (box.height() - metrics.height()) / 2
                                               : box.top();
        return metrics.tightBoundingRect(label->text()).translated(x, y + metrics.ascent());
    }

    // Every text the board shows now, each in its box: a one-line text's
    // letters where the font it is drawn in (a fitting label's fitted font)
    // inks them, a text broken at blanks as tall as its lines; and the box
    // on the board.
    static QStringList textsOutsideTheirBoxes()
    {
        QStringList outside;
        for (QLabel* l : Skor->findChildren<QLabel*>()) {
            // The marks are squares and circles drawn 20 pixels apart. The
            // clock holds the time as "HH:MM:SS" and shows minutes and
            // seconds, the hours beyond its left edge, as designed.
            if (!l->isVisibleTo(Skor) || l->text().isEmpty() || qobject_cast<SymbolLabel*>(l) || l == Skor->n_time)
                continue;
            auto* fit = qobject_cast<FitLabel*>(l);
            const QFontMetricsF metrics(fit ? fit->shownFont() : l->font());
            const QRectF box = l->contentsRect();
            const QString what = QString("%1 \"%2\"").arg(l->objectName(), l->text());
            const QRectF needed = l->wordWrap()
                                      ? metrics.boundingRect(box, Qt::TextWordWrap | l->alignment(), l->text())
                                      : inked(l, metrics);
            if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(needed))
                outside << QString("%1 is inked at %2,%3 %4 x %5 in a box of %6 x %7")
                               .arg(what)
                               .arg(needed.x())
                               .arg(needed.y())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(box.width())
                               .arg(box.height());
            if (!Skor->rect().contains(QRect(l->mapTo(Skor, QPoint(0, 0)), l->size())))
                outside << what + " stands outside the board";
        }
        return outside;
    }
};

TEST_F(ScoreboardLongNames, EveryLetterOfTheNamesClubsAndOfficialsIsOnTheBoardAt1024x768)
{
    ASSERT_NO_FATAL_FAILURE(open(2, QSize(1024, 768)));
    EXPECT_EQ(Skor->Ad1->text(), kBlue);
    EXPECT_EQ(Skor->Ad2->text(), kRed);
    EXPECT_EQ(Skor->Takim1->text(), kClub);
    EXPECT_EQ(Skor->Label5->text(), kOfficial);
    EXPECT_TRUE(Skor->Hakem->text().endsWith(kOfficial));
    saveScreenshot(Skor, "BRIVEX_LONGNAMES_SCOREBOARD_SCREENSHOT", Skor->size());
    const QImage board = Skor->grab().toImage();
    for (QLabel* l : texts())
        EXPECT_EQ(cutLetters(l, board), "");
    // The names are as large as their boxes allow: not shrunk further.
    auto* blue = qobject_cast<FitLabel*>(Skor->Ad1);
    ASSERT_NE(blue, nullptr);
    QFont larger = blue->shownFont();
    larger.setPixelSize(larger.pixelSize() + 1);
    EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(kBlue), blue->room());
    // Sides swapped, and the regions under the names.
    Skor->closeUnasked();
    ASSERT_NO_FATAL_FAILURE(open(1, QSize(1024, 768)));
    live->EkranDegis();
    QApplication::processEvents();
    const QImage swapped = Skor->grab().toImage();
    EXPECT_EQ(Skor->Takim2->text(), kRegion);
    for (QLabel* l : texts())
        EXPECT_EQ(cutLetters(l, swapped), "") << "sides swapped";
}

TEST_F(ScoreboardLongNames, AJudgeAskedToDecideALevelCardIsNamedWholeOnTheStatusLine)
{
    // A bout of one round of two seconds; the judges' officials have names
    // of thirty letters.
    const QString judge = QStringLiteral("GÜLSÜM NURHAYAT ÇİFTÇİBAŞIOĞLU");
    ASSERT_EQ(judge.size(), 30);
    addBout(2, {kBlue, 1234567, kRegion, kClub}, {kRed, 7654321, kRegion, kClub}, "FİNAL", "2", kCategory,
            {{"n_time", "00:00:02"}, {"d_time", "00:00:02"}, {"Raunt_Say", 1}});
    match->current = 2;
    Settings s;
    s.referee = kOfficial;
    s.judge1 = judge;
    s.judge2 = s.judge3 = kOfficial;
    s.duration = "00:02";
    s.rounds = "1";
    s.display = 2;
    answerSettings(s);
    live->MsabakayEkranaYkle1Click();
    ASSERT_TRUE(Skor->isVisible());
    Skor->setWindowState(Qt::WindowNoState);
    Skor->setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the bout opened";

    // The judges press their hand boxes during the round: the first one
    // level, the second for blue, the third for red.
    live->SpeedButton1Click();
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the round running";
    judgePoint(1, true);
    judgePoint(1, false);
    judgePoint(2, true);
    judgePoint(3, false);
    time->advance(3);
    ASSERT_EQ(Skor->Label4->text(), "Referee-1 (" + judge + ") Decision?");
    QApplication::processEvents();
    saveScreenshot(Skor, "BRIVEX_LONGNAMES_DECISION_SCREENSHOT", Skor->size());
    const QImage board = Skor->grab().toImage();
    EXPECT_EQ(cutLetters(Skor->Label4, board), "");
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the judge asked";

    // His press decides; the winner is announced on the same line.
    judgePoint(1, true);
    EXPECT_EQ(Skor->Label4->text(), "WINNER by Points!");
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the winner announced";
}

TEST_F(ScoreboardLongNames, TheOperatorsWinnerEntryShowsEveryTextInItsBox)
{
    ASSERT_NO_FATAL_FAILURE(open(2, QSize(1024, 768)));
    key(Qt::Key_X);
    ASSERT_TRUE(Skor->ComboBox1->isVisible());
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the winner entry";
    Skor->ComboBox1->setCurrentIndex(1);
    Skor->ComboBox2->setCurrentIndex(Skor->ComboBox2->findText("RSC"));
    click(Skor->BitBtn1);
    EXPECT_EQ(Skor->Label4->text(), "WINNER by RSC!");
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the winner announced";
}

TEST_F(ScoreboardLongNames, ASemiContactBoutShowsEveryTextInItsBox)
{
    const QString branch = QStringLiteral("57 KİLO ERKEK SEMI CONTACT");
    addBout(3, {kBlue, 1234567, kRegion, kClub}, {kRed, 7654321, kRegion, kClub}, "FİNAL", "3", branch);
    match->shownBranch = branch;
    match->current = 3;
    Settings s;
    s.referee = s.judge1 = s.judge2 = kOfficial;
    s.judge3.clear();
    s.display = 2;
    answerSettings(s);
    live->MsabakayEkranaYkle1Click();
    ASSERT_TRUE(Skor->isVisible());
    ASSERT_EQ(live->FSemiContact, 1);
    Skor->setWindowState(Qt::WindowNoState);
    Skor->setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "the bout opened";
    // Points to two digits and a warning on each side.
    for (int i = 0; i < 4; ++i)
        live->M_Arti_Puan(3);
    live->K_Arti_Puan(2);
    live->selectPenalty(Foul);
    live->SpeedButton5Click();
    live->SpeedButton7Click();
    QApplication::processEvents();
    EXPECT_EQ(Skor->PuanS1->text(), "12");
    saveScreenshot(Skor, "BRIVEX_LONGNAMES_SEMI_SCREENSHOT", Skor->size());
    EXPECT_EQ(textsOutsideTheirBoxes(), QStringList()) << "points and warnings";
}

TEST_F(ScoreboardLongNames, ALargerScreenShowsTheNamesLargerAndStillWhole)
{
    ASSERT_NO_FATAL_FAILURE(open(2, QSize(1024, 768)));
    auto* blue = qobject_cast<FitLabel*>(Skor->Ad1);
    ASSERT_NE(blue, nullptr);
    const int small = blue->shownFont().pixelSize();
    Skor->setGeometry(0, 0, 1600, 1200);
    QApplication::processEvents();
    const QImage board = Skor->grab().toImage();
    for (QLabel* l : texts())
        EXPECT_EQ(cutLetters(l, board), "") << "1600 x 1200";
    EXPECT_GT(blue->shownFont().pixelSize(), small);
}

TEST_F(ScoreboardLongNames, AShortNameKeepsTheBoardsLargeType)
{
    addBout(2, {"ALİ", 11, "ANKARA", "ANKARA SPOR"}, {"CEM", 12, "İZMİR", "İZMİR SPOR"});
    match->current = 2;
    answerSettings();
    live->MsabakayEkranaYkle1Click();
    ASSERT_TRUE(Skor->isVisible());
    auto* blue = qobject_cast<FitLabel*>(Skor->Ad1);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->shownFont(), Skor->Ad1->font());
    EXPECT_EQ(Skor->Ad1->font().pixelSize(), 27);
}

} // namespace ScoreboardLongNamesLocal

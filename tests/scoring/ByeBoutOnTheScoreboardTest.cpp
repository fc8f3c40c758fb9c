// A bout against the draw's bye ("Tur Atlar") double-clicked on the bout
// list: the scoreboard opens nothing for it, and the box says how such a
// bout is decided (a decision typed into its "Karar" cell). A bout whose
// athletes are not known yet (a side still waiting for a winner) keeps its
// own text. The class made on the category screen and drawn on the match
// screen of an office station.
#include "DrawnClassFixture.h"

#include "competition/MatchState.h"

namespace ByeBoutOnTheScoreboard {

using namespace DrawnClass;

const QString kAgainstTheBye = QStringLiteral(
    "Rakibi 'Tur Atlar' Olan Müsabaka Skorboard'da Açılmaz. Bu Müsabaka, Müsabaka Listesinde 'Karar' Hücresine "
    "'WO' Gibi Bir Karar Yazılarak Sonuçlandırılır ...!");
const QString kNotKnownYet = QStringLiteral("Yarışacak Sporcular Belli Olmadığından Skorboard Açılamıyor ...!");

using ByeBoutsOnTheScoreboard = DrawnClassTest;

// Five athletes drawn: three quarter-finals against a bye (on either side,
// as the draw seats it), one fought. The semi-final that waits for the
// fought one's winner holds his label on one side.
TEST_F(ByeBoutsOnTheScoreboard, ABoutAgainstTheByeSaysItIsDecidedInItsKararCell)
{
    const QString weightClass = QStringLiteral("71 KİLO ERKEK BÜYÜKLER");
    ASSERT_NO_FATAL_FAILURE(makeClassOnTheCategoryScreen("KİLO"));
    approvedList(weightClass, 5);
    onMatchScreen([&] { ASSERT_NO_FATAL_FAILURE(drawOnTheMatchScreen(weightClass)); });

    QList<int> againstTheBye;
    int fought = 0;
    for (const Record& q : round(weightClass, Rounds::QuarterFinal)) {
        const bool bye = q.str("Ad1") == Bye::Name || q.str("Ad2") == Bye::Name;
        if (bye)
            againstTheBye << q.toInt("Kura_Key");
        else
            fought = q.toInt("Kura_Key");
    }
    ASSERT_EQ(againstTheBye.size(), 3);
    ASSERT_NE(fought, 0);
    const QString foughtLabel = MatchState::turMac(Rounds::QuarterFinal, bout(fought).str("Sira"));
    int waiting = 0;
    for (const Record& s : round(weightClass, Rounds::SemiFinal))
        if (s.str("Ad1") == foughtLabel || s.str("Ad2") == foughtLabel)
            waiting = s.toInt("Kura_Key");
    ASSERT_NE(waiting, 0) << "the semi-final after " << foughtLabel.toStdString();

    onMatchScreen([&] {
        ASSERT_TRUE(Reach::choose(KuraList->DBLookupComboBox1, weightClass));
        const auto opening = [](int key) {
            ui().clear();
            const int row = rowOf(KuraList->DBGrid1, key);
            EXPECT_GE(row, 0) << "bout " << key << " not listed";
            EXPECT_TRUE(Reach::doubleClickCell(KuraList->DBGrid1, row, "Ad1"));
            EXPECT_FALSE(Skor->isVisible());
            return ui().texts();
        };
        for (int key : againstTheBye)
            EXPECT_EQ(opening(key), QStringList{kAgainstTheBye}) << "bout " << key;
        EXPECT_EQ(opening(waiting), QStringList{kNotKnownYet});
    });
    EXPECT_EQ(Skor->FBoutOpen, 0);
}

} // namespace ByeBoutOnTheScoreboard

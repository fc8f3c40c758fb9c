#pragma once
// Winner advancement: recording the winner of a bout and moving him into the
// side of the next bout that waits for him, and taking that back.
//
// A waiting side holds the label (Tur_Mac) of the bout that feeds it; the
// advancement replaces the label with the winner's name and back number and
// notes the feeding bout in Tur_Key1 or Tur_Key2; removing the winner writes
// the label back. Each operation is one transaction.

#include "competition/BracketRules.h"
#include "platform/db/Database.h"

#include <functional>
#include <optional>

class MatchState;

class Advancement {
public:
    Advancement(Database& db, MatchState& state) : m_db(db), s(state) {}

    // Records FWinnerNo and FWinnerName as the winner of the bout (the
    // current row of the bout list) and advances him. A bout that already
    // has a winner is first undone (GalipSil). Afterwards FWinnerBoutKey is
    // the bout and FChangedBoutKeys (and the changed-key cells of FDrawWork)
    // list the rows written. Refuses, with its message and writing nothing, a
    // back number that is no number, a bout whose places are wrong, and
    // another winner for a bout whose next bout is decided
    // (winnerChangeRefusal). The same winner recorded again while his next
    // bout is decided leaves that bout as it is.
    bool GalipIs(int boutKey);

    // Removes the winner of bout FWinnerBoutKey and writes its label back
    // into the side it was advanced into. FChangedBoutKeys stays.
    void GalipSil();

    // Withdraws the winner an earlier decision recorded for the bout, when
    // it has one (GalipSil), for a decision renewed as even. Returns whether
    // there was one; FWinnerBoutKey is then the bout and FChangedBoutKeys
    // (and the changed-key cells) list the bout and the bout whose side got
    // its label back, as GalipIs lists the rows it wrote. A winner whose next
    // bout is decided is not withdrawn: nothing is written and false is
    // returned (callers ask winnerChangeRefusal first to tell the operator).
    bool withdrawWinner(int boutKey);

    // The field event of the winner column, on a bout row (column -> value)
    // whose Galip was changed: an empty back number empties the winner's
    // name; a number gives the name of the one side of the category that
    // holds it (blue sides first), else the name stays; a text that is no
    // number only shows its message. The third-place row is left alone.
    void galipChanged(QVariantMap& row) const;

    // Whether the winner of a bout may be taken back or replaced by
    // `newWinnerNo` (empty: taken back, as by a reset or an even decision):
    // "" when it may, else the message that names the next bout. A winner
    // whose next bout (the bout whose side holds him, Tur_Key1 or Tur_Key2)
    // is decided, by a winner or by an even decision, stays: taking him back
    // would leave that bout fought and won by an athlete no longer in it.
    // Recording the same winner again is not a change: the same back number,
    // and where it is no real one (0: a list the weigh-in did not make) the
    // same name, `newWinnerName` (BoutIdentity.h; not compared when not
    // given). Every command that takes back or changes a winner asks this
    // before it writes anything; GalipIs, withdrawWinner and the winner
    // popup refuse by it themselves.
    QString winnerChangeRefusal(int boutKey, const QString& newWinnerNo = QString(),
                                const QString& newWinnerName = QString()) const;
    static QString nextBoutDecidedText(const QString& nextBoutLabel);
    // Before a bout is deleted: "" when no later bout holds its winner, or
    // when that bout is undecided; else the message that names it (the
    // winner could not be taken back, as for a reset).
    static QString deleteRefusal(const Database& db, int boutKey);

    // The check before a bout row is stored: "" when the places are right,
    // else the message.
    static QString checkPlaces(const QVariant& place1, const QVariant& place2);

    // The winner popup of the bout list: whether it opens on a bout.
    bool winnerPopupOpens(const Record& bout) const;
    // Its items "Ad1" and "Ad2": the side's name as the caption when the side
    // has a back number, else an empty caption.
    static QString winnerItemCaption(const Record& bout, int side);
    // Choosing an item: records that side as the winner. Nothing happens for
    // an item with an empty caption.
    bool chooseWinner(int boutKey, int side);
    // "Galibi Sil": a restricted user needs the administrator password first;
    // a winner whose next bout is decided stays, with the message.
    void removeWinner(int boutKey, const std::function<bool()>& administratorPassword);
    // What the operator's screen showed when he chose in the winner popup
    // (BracketWrite::shown); none: a refusal is told as another station's
    // change.
    BracketRules::Shown shown;

private:
    // Runs a change of the winner popup in one transaction that keeps the
    // class's bracket whole (BracketGuard): a change that would break it is
    // rolled back and its message shown. Returns what `change` returned,
    // false when refused.
    bool guarded(int boutKey, const std::function<bool()>& change);
    // GalipSil; returns the key of the bout whose side got the label back,
    // 0 when no side held the winner.
    int takeBackWinner();
    // The bout the winner of `boutKey` was advanced into, when it is
    // decided (a winner or a decision): its row; else none.
    std::optional<Record> decidedNextBout(int boutKey) const { return decidedNextBout(m_db, boutKey); }
    static std::optional<Record> decidedNextBout(const Database& db, int boutKey);

    Database& m_db;
    MatchState& s;
};

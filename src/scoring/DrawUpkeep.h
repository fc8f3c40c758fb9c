#pragma once
// Upkeep of the bout rows outside the draw and live scoring: deleting one
// bout, deleting a category's draw, exchanging two seated athletes and
// marking an athlete absent. No widgets: the match screen asks its questions
// and shows its messages, then calls these.
//
//   DrawUpkeep upkeep(db);
//   if (const QString no = DrawUpkeep::deleteRefusal(bout, FRestrictedUser); !no.isEmpty()) ...
//   if (const QString no = DrawUpkeep::strandRefusal(db, key); !no.isEmpty()) ...
//   upkeep.deleteBout(key);
//
// Deleting a bout leaves nothing behind that points at it: the athlete it
// advanced is taken back out of the later bout, and that side, or a side
// still waiting for its winner, gets a bye ("Tur Atlar", as the draw writes
// one), since that bout will never be fought: the athlete of the other side
// wins the later bout as a bye's opponent does; a bout whose
// winner has fought his next bout is not deleted (that decision would stand
// against an empty side), nor a bout the winners of earlier bouts come on
// to while the class's bracket goes on after their round (a semi-final of
// a class of eight: its quarter-finals' winners could go nowhere; a
// first-round bout, whose athletes the draw seated, and a final may go).
// Each operation is one write through the bracket's
// rules (BracketRules.h): a change that would break the bracket, because
// another station changed the bouts meanwhile, stores nothing.

#include "competition/BracketRules.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <functional>

class DrawUpkeep {
public:
    explicit DrawUpkeep(Database& db) : m_db(db) {}

    // --- One bout ----------------------------------------------------------
    // Why a user may not delete the bout: a restricted user may not delete a
    // decided bout, whether the decision came from live scoring (Karar) or
    // its winner was set by the advancement (Galip, Salon; a bye's opponent
    // is advanced by the draw). "" when he may.
    static QString deleteRefusal(const Record& bout, int restrictedUser);
    // Why no user may delete the bout: the winners of earlier bouts come on
    // to it (it waits for them, or holds them), and without it they could
    // go nowhere (BracketRules::strandedWithout): strandsWinnersText naming
    // them. "" when it may go, or is not there.
    static QString strandRefusal(const Database& db, int boutKey);
    // "<kategori>/ <maç> Müsabakası Silinemez: <maç> ve <maç> Müsabakalarının
    // Galipleri Bu Müsabakaya Çıkar; ..."
    static QString strandsWinnersText(const QString& branch, const QString& boutLabel, const QStringList& earlier);
    // Deletes the bout and takes back what its advancement wrote: "" when
    // it is deleted (or not there), otherwise why not (deleteRefusal for a
    // restricted user, strandRefusal, Advancement's text for a decided next
    // bout, the rules' refusal), each read again inside the write.
    QString deleteBout(int boutKey, int restrictedUser = 0);

    // --- A category's draw --------------------------------------------------
    // Deletes every bout of the branch and gender, in Kura_Key order,
    // reporting deleted * 100 / count after each; weigh-in rows and counters
    // stay, so the category can be drawn again. Returns the count deleted.
    int deleteCategoryDraw(const QString& branch, const QString& gender,
                           const std::function<void(int percent)>& progress = nullptr);

    // --- Exchanging two athletes ---------------------------------------------
    // A side that may be picked or swapped: the bout exists, is undecided
    // (no winner, no decision: "EVEN" is one) and the side ("1" or "2") was
    // seated directly (Tip "AD") and holds no bye.
    static bool swappable(const Record& bout, const QString& side);
    // The five values the exchange moves, from a bout row: name, region,
    // club, Tip and back number of the side.
    static QStringList athleteOf(const Record& bout, const QString& side);
    // One side of an exchange as the operator saw it: its bout's row (as
    // read at "Seç", or as the bout list showed it at "Değiştir") and the
    // side, "1" (blue) or "2" (red).
    struct SwapSide {
        Record bout;
        QString side;
    };
    // Exchanges the athlete picked (his bout as read when he was picked, and
    // his side) with the one on the side of `other`. Both bouts are read
    // again first: each must still be there (its key holding the same class,
    // round and number), undecided, with its side seated by the draw, and
    // the picked side must still hold the athlete that was picked, as he was
    // (name, region, club, back number). Otherwise nothing is written and
    // the text returned names each bout that changed and what changed in it
    // ("<kategori>/ <maç> Müsabakası ..."), ending with kSwapPickAgain; ""
    // after the exchange.
    QString swap(const SwapSide& picked, const SwapSide& other);

    // --- Attendance --------------------------------------------------------
    // Marks the athlete of side 1 or 2 absent (Dis := 1) or present again
    // (emptied), through BracketWrite as every change of a bout (a ring
    // keeps it for the main database). False when there is no such bout.
    bool setAbsent(int boutKey, int side, bool absent);

    // What the operator's screen showed when he deleted or exchanged
    // (BracketWrite::shown).
    BracketRules::Shown shown;

    // Messages.
    static const QString kDecidedBout;
    static const QString kSwapPickAgain;

private:
    std::optional<Record> bout(int key) const;
    // Takes the athlete advanced out of bout `source` back out of the
    // sides that hold him (Tur_Key = source); where he had won that bout too,
    // his win goes with him and that bout waits for its own winner again.
    // The side holds the source's label afterwards, or a bye when the
    // source no longer exists (`sourceGone`).
    // The bouts it wrote are added to `changed`.
    void withdraw(const Record& source, bool sourceGone, QList<int>& changed);

    Database& m_db;
};

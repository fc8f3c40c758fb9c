#pragma once
// What a ring's copy into the main database writes, and which bouts it keeps
// back, worked out from the rows alone: no database, no widgets. The copy
// (MainDatabaseCopy) reads the ring's bouts and the main database's classes
// inside its write on the main database, asks plan(), writes what it says and
// tells the operator why a bout waits.
//
//   MainCopyPlan::Input in;
//   in.keys = {12, 14};                       // the waiting list, in its order
//   in.ring.insert(12, {ringRow, base, true}); // decided on the ring
//   in.main = ...;                            // main's bouts of their classes
//   const MainCopyPlan::Plan p = MainCopyPlan::plan(in);
//
// One bout, the same bout. A ring's change goes only into the bout it
// received: main's row under the bout's key must be of the same class, round
// and number, with the same athletes seated on it (by the draw or by hand)
// as when the two databases last agreed (without a base, of an older station
// file, its place alone is compared). A bout main does not hold, or holds
// with other athletes (a new draw that gave its key to another bout, an
// exchange at the main computer, a bout entered by hand at both), waits.
//
// What the ring changed, never over what main changed. The ring writes the
// columns it changed since the two last agreed (the base). Where main changed
// one of them too:
//   - a column a result is made of (the sides, the winner, his name, the
//     decision, the points and the round records) keeps the bout back, unless
//     main holds the bout's outcome as the ring does (the same sides, winner
//     and decision, undecided in both too): then main keeps its own;
//   - any other column (the ring and match code, the ring plan's day and
//     start time, the referee and judges, the clock, places, regions) stays
//     as main holds it: an opening or a ring plan at another station never
//     keeps a result back.
// The winner, his name and the decision go as one: when the ring changed one
// of them (or decided the bout again, `decidedHere`), all three go or the
// bout waits. Without a base (a station file of an earlier version) the ring's
// row is told from main's as it stands, and the bout waits when main holds
// another result of it.
//
// The bracket stays whole. The classes are worked out as the copy would
// leave them (BracketRules.h): a bout whose row would bring a fault in waits,
// and with it the bout it needs or the bout that needs it, until nothing
// written breaks a rule.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace MainCopyPlan {

// A bout as the ring and as main held it when the two last agreed.
struct Base {
    QVariantMap ring;
    QVariantMap main;
};

// A bout of the copy on the ring.
struct RingBout {
    QVariantMap row;                // as the ring holds it now
    std::optional<Base> base;       // none noted: an older station file
    bool decidedHere = false;       // decided on the ring since its last copy
};

struct Input {
    QList<int> keys;                // the bouts of the copy, in their order
    QHash<int, RingBout> ring;      // a key missing: the ring no longer holds the bout
    QHash<int, QVariantMap> main;   // main's bouts: those of the keys and every bout of their classes
    QSet<QString> mainColumns;      // main's columns of C_KURA, lower case
};

// Why a bout waits.
enum class Why {
    ChangedThere,   // main changed its result too (and holds another one)
    OtherAthletes,  // main holds the bout with other athletes
    NotThere,       // main holds no such bout
    WaitsFor,       // it needs a bout main changed (`changed`)
    SideEmptied     // its side was emptied on the ring while main still
                    // holds the bout it waited for (`changed`)
};

struct KeptBack {
    Why why = Why::ChangedThere;
    int changed = 0;    // WaitsFor: the bout main changed
    int toldWith = 0;   // the bout whose text tells this one: itself, or the
                        // kept-back bout its side comes from on the ring
};

struct Plan {
    QList<int> done;                  // main holds them after the copy: off the list, in their order
    QHash<int, QVariantMap> writes;   // of `done`, the columns written (none listed: nothing)
    QHash<int, KeptBack> kept;        // they wait on the list
    QList<int> gone;                  // no longer on the ring, or nothing of them to copy: off the list
};

Plan plan(const Input& in);

// Whether main's row `there` is the bout the ring held as `here`: the same
// class, round and number, and the same athletes seated on its sides (a side
// that waits for a bout or holds its winner is not compared: the bracket
// rules see to those).
bool sameBout(const QVariantMap& here, const QVariantMap& there);
// Whether the two rows are of the same class, round and number.
bool samePlace(const QVariantMap& a, const QVariantMap& b);
// Whether a result is made of the column (see above).
bool isResultColumn(const QString& column);

// A column of a row held as a map, whatever the case of its name.
QVariant column(const QVariantMap& row, const QString& name);
// A bout's label ("YARI FİNAL 1.MAÇ") and its name as "category/ label",
// the way the operator finds it on his list.
QString labelOf(const QVariantMap& row);
QString boutName(const QVariantMap& row);
// Whether side `n` of `row` follows the bout `from` (its key, or its label).
bool follows(const QVariantMap& row, int n, int from, const QString& label);

} // namespace MainCopyPlan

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
// received: main's row of the bout (under its key, or under the key main gave
// a bout the ring entered by hand, which the base notes) must be of the same
// round and number, with the same athletes seated on it (by the draw or by
// hand) as when the two databases last agreed, and of the same class, unless
// no bracket links it there (main moved it into another class with
// "Düzelt"). An athlete is his back number: a name corrected at the main
// computer changes no bout. Without a base (of an older station file) its
// place alone is compared. A bout main holds with other athletes (a new draw
// that gave its key to another bout, an exchange at the main computer) or
// does not hold waits. A bout the ring entered by hand goes as a bout of its
// own: into the bout main took of it before, or added to main under a key
// and back numbers of main's (never into a bout main entered under the same
// key).
//
// What the ring changed, never over what main changed. The ring writes the
// columns it changed since the two last agreed (the base). Where main changed
// one of them too:
//   - the athlete seated on a side, the winner, the decision, the points and
//     the round records keep the bout back, unless main holds the bout's
//     outcome as the ring does (the same athletes, winner and decision,
//     undecided in both too): then main keeps its own. Where main changed
//     nothing of the bout's result since the two last agreed, a value of
//     main's own it held beside the ring's then is no change of main's: the
//     ring's new decision (or its reset) goes with its points, cards and
//     records;
//   - any other column (the officials, the clock, places, regions) stays as
//     main holds it: an opening at another station never keeps a result
//     back. The ring plan's columns (its day and ring, the ring and match
//     code, the start time) stay as main holds them while main holds a plan
//     of the bout (a start time, which only the plan writes).
// An athlete's name, region and club go with his back number: where the ring
// seats an athlete (an advancement, an exchange) or names a winner, main
// writes them as it holds them for that number (corrected there perhaps),
// and the ring's own older spelling never replaces them.
// Points, cards and records go only into corners where main seats the
// athletes the ring does (as the copy leaves them; not while a side it
// seats waits): elsewhere main keeps its own.
// The winner, his name and the decision go as one: when the ring changed one
// of them (or decided the bout again, `decidedHere`), all go or the bout
// waits. Without a base (a station file of an earlier version) the ring's row
// is told from main's as it stands, and the bout waits when main holds
// another result of it.
//
// The bracket stays whole. The classes are worked out as the copy would
// leave them (BracketRules.h), side by side: a bout's two sides and the rest
// of its row are parts of it, and a part that would bring a fault in waits
// (with the part it needs or that needs it), while the rest of the bout goes.
// So a side the ring emptied by deleting the bout it waited for, which main
// still holds, waits, and the other side of that bout, filled by a result of
// the ring, goes. A decision never goes without its sides, nor its sides
// without it into a bout main holds decided (main's result, points and
// cards would stand with athletes seated otherwise). The sides that
// follow a bout whose decision the copy writes take its winner (or its
// label, for a decision taken back) as the advancement gives them: those of
// main's bouts outside the copy, and those a bout of the copy leaves as main
// holds them (the ring's side as the two last agreed on it, main's taken
// back since). Both bouts of a ring's exchange go, or wait, together.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace MainCopyPlan {

// A bout as the ring and as main held it when the two last agreed. `main`
// empty: the ring entered the bout by hand and main has not taken it yet.
// Main's row names its own key and back numbers: a bout the ring entered
// by hand is held in main under a key of main's.
struct Base {
    QVariantMap ring;
    QVariantMap main;
};

// A bout of the copy on the ring.
struct RingBout {
    QVariantMap row;                // as the ring holds it now
    std::optional<Base> base;       // none noted: an older station file
    bool decidedHere = false;       // decided on the ring since its last copy
    bool heldThere = false;         // entered by hand: main held a bout of its identity at an earlier copy

    // Entered by hand on the ring and not yet in main.
    bool own() const { return base && base->main.isEmpty(); }
};

struct Input {
    QList<int> keys;                // the bouts of the copy, in their order
    QHash<int, RingBout> ring;      // a key missing: the ring no longer holds the bout
    QHash<int, QVariantMap> main;   // main's bouts: those of the keys (and of the keys the bases name), and
                                    // every bout of their classes and of the ring's bouts' classes
    QSet<QString> mainColumns;      // main's columns of C_KURA, lower case
    QSet<int> ringHolds;            // the ring's bouts of the classes of the copy, by key
};

// Why a bout waits.
enum class Why {
    ChangedThere,    // main changed its result too (and holds another one)
    OtherAthletes,   // main holds the bout with other athletes
    NotThere,        // main holds no such bout
    WaitsFor,        // it needs a bout main changed (`changed`)
    SideEmptied,     // its side was emptied on the ring while main still
                     // holds the bout it waited for (`changed`)
    ExchangePartner, // the ring exchanged an athlete with the bout `changed`
                     // (a key of the ring), which waits: both go together
    DeletedPartner   // the ring exchanged an athlete with the bout `changed`
                     // and deleted that bout, which main still holds
};

struct KeptBack {
    Why why = Why::ChangedThere;
    int changed = 0;    // WaitsFor, SideEmptied, DeletedPartner: the bout of
                        // main's (its key there); ExchangePartner: the ring's
                        // other bout
    int toldWith = 0;   // the bout whose text tells this one: itself, or the
                        // kept-back bout its side comes from on the ring
};

struct Plan {
    QList<int> done;                  // main holds them after the copy: off the list, in their order
    QHash<int, int> target;           // the ring's key -> main's key of the same bout (every bout main holds)
    QHash<int, QVariantMap> writes;   // the columns written into main's bout (none listed: nothing); also
                                      // of kept-back bouts whose other parts go
    QList<int> added;                 // of `done`: bouts the ring entered by hand, added to main as they
                                      // stand (the copy gives them a key and back numbers of main's)
    QHash<int, KeptBack> kept;        // they wait on the list
    QHash<int, QStringList> held;     // of `kept`, partly written: the columns that wait
    QHash<int, QVariantMap> follow;   // main's key -> the sides written there for the winner of a bout the
                                      // copy decides (or its label, for one it takes back), where the
                                      // copy holds no row of that bout, or its row leaves that side as
                                      // main holds it
    QList<int> gone;                  // no longer on the ring, or nothing of them to copy: off the list
};

Plan plan(const Input& in);

// Whether main's row `there` is the bout the ring held as `here`: the same
// class, round and number, and the same athletes seated on its sides (a side
// that waits for a bout or holds its winner is not compared: the bracket
// rules see to those). An athlete is his back number, whatever the spelling
// of his name; only bouts entered by hand, whose back numbers each station
// gives from its own counter, are compared by their athletes' names too.
bool sameBout(const QVariantMap& here, const QVariantMap& there);
// Whether the two rows are of the same class, round and number.
bool samePlace(const QVariantMap& a, const QVariantMap& b);
// Whether a result is made of the column (see above).
bool isResultColumn(const QString& column);
// Whether the row is a bout entered by hand ("Sporcu Kayıt": the round
// "Final" of its own, back numbers following its key).
bool enteredByHand(const QVariantMap& row);
// The side (1, 2) a column belongs to: the athlete seated there, his
// region, club, attendance and place; 0 for the bout's own columns.
int sideOf(const QString& column);

// A column of a row held as a map, whatever the case of its name.
QVariant column(const QVariantMap& row, const QString& name);
// A bout's label ("YARI FİNAL 1.MAÇ") and its name as "category/ label",
// the way the operator finds it on his list.
QString labelOf(const QVariantMap& row);
QString boutName(const QVariantMap& row);
// Whether side `n` of `row` follows the bout `from` (its key, or its label).
bool follows(const QVariantMap& row, int n, int from, const QString& label);

} // namespace MainCopyPlan

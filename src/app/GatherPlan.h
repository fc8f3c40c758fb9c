#pragma once
// What the gathering of results from a station copy ("Sonuçlarının
// Toplanması") writes into this station's bouts, and what it tells of each
// result of the copy, worked out from the rows alone: no database, no
// widgets. StationUpkeep::gatherResults reads the copy and this station's
// bouts inside its write (BracketWrite), asks plan() and writes what it says.
//
//   GatherPlan::Input in;
//   in.copy = ...;          // the copy's bouts, in its order
//   in.here = ...;          // this station's bouts (see Input)
//   in.columns = ...;       // this station's columns of C_KURA
//   const GatherPlan::Plan p = GatherPlan::plan(in);
//   for (auto it = p.writes.constBegin(); ...) db.update("C_KURA", it.value(), ...);
//
// Which bout is the copy's. Who fought is told by BoutIdentity's
// rule: an athlete is his back number where it is a real one, his name
// otherwise.
//   - A drawn bout is this station's bout under its key, where that one is
//     the same bout (MainCopyPlan::sameBout: its class, round and number,
//     the same athletes seated).
//   - A bout entered by hand is this station's bout of its identity (the
//     column Kimlik), wherever this station keeps it, whatever its key,
//     class, numbers or names are here. Each station numbers such a bout's
//     two athletes from its own counter following the bout's key, so an
//     athlete is the same where his number is the same one of the bout's own
//     two at both stations (a name corrected keeps it, corners turned move
//     it), or where the copy holds one of this station's own two as it is
//     (its station took the bout with this station's numbering), or any
//     number of this station's as it is under this station's key of the
//     bout (its station received the bout with this station's key and
//     numbers, an athlete exchanged in included), or, for
//     an athlete exchanged in from another bout, where the
//     names agree; an athlete known by neither is another athlete, and the
//     bout is held here with other athletes. One without an identity (a
//     file of an earlier version) is this station's bout under its key, by
//     its numbers and names.
//
// What is taken. A result (a bout of the copy with a decision) goes whole
// into the same bout where this station holds it undecided; a bout entered
// by hand keeps this station's key, class, back numbers and names (its
// points and cards go into the corner their athlete sits in here, its
// winner is his side's athlete here). A winner the copy advanced goes into
// a side that still waits here; a result taken moves its winner on into
// the sides here that wait for its bout (their label, or its key in
// Tur_Key), as a decision does, where the copy does not seat them itself
// (a copy without the later bout). A bout's write has three parts: its own
// columns (the result, with the winner it moves on) and its two sides. A
// part goes only where the brackets stay whole with it (BracketRules.h): a
// part that would bring a fault in is left out, and so is what needs it (a
// result needs its two sides as the copy holds them, a side seating a
// winner needs that winner's result), while the rest of the copy goes,
// whatever else it holds. A fault that names no part written is put down
// to the parts of its class without which it is gone; nothing of another
// class goes with it.
//
// What is told. Every decided bout of the copy (a winner or a decision,
// a bout won against a bye included, but for the draw's bye bouts, which
// the draw decides at both stations alike) is taken, held here as the copy
// holds it, or left out with its cause, in the copy's order.

#include "app/StationUpkeep.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace GatherPlan {

struct Input {
    QList<QVariantMap> copy;            // the copy's bouts, in its order
    QHash<int, QVariantMap> here;       // this station's bouts, by key: those under the copy's keys, those of
                                        // the identities of its bouts entered by hand, and every bout of their
                                        // classes and of the copy's classes
    QHash<QString, QString> columns;    // this station's columns of C_KURA: lower case -> spelling
};

// What came of a decided bout of the copy.
struct Verdict {
    enum Kind { Taken, AlreadyHere, LeftOut };
    Kind kind = LeftOut;
    LeftOutBout bout;                   // its name; left out: the cause and what is held here
};

struct Plan {
    QHash<int, QVariantMap> writes;     // this station's key -> the columns written (its spelling)
    QList<Verdict> verdicts;            // the copy's decided bouts, in its order
};

Plan plan(const Input& in);

// Whether the copy's bout is a result the gathering accounts for: a winner
// (not the third-place row's "-") or a decision, but for the draw's bye
// bouts (a side the draw seated with its bye, "Tur Atlar" under a back
// number, decided for the other side without a decision typed).
bool counted(const QVariantMap& row);

} // namespace GatherPlan

#pragma once
// The rules a class's bracket keeps, whoever writes its bouts.
//
// A bout's side either seats an athlete of the draw, or follows the bout
// whose winner it waits for: it holds that bout's label (Tur_Mac, "YARI
// FİNAL 1.MAÇ") while the bout has no winner, and the winner himself (his
// back number in Sira1/2, the bout's key in Tur_Key1/2) once it has one. A
// side follows the bout its Tur_Key names, or the bout of the class whose
// label it holds. The bracket of a class is whole when
//
//   - every winner (Galip) is one of his bout's two athletes,
//   - a decided bout (a winner, or a decision: "EVEN" too) has two athletes,
//     or one against a bye,
//   - a side that follows a bout holds its winner when it has one, and its
//     label when not (so no bout waits for the winner of a decided bout, and
//     none holds an athlete who did not win the bout he came from); a
//     winner without a real back number (0: a list the weigh-in did not
//     make) is his name, as the bout holds it (BoutIdentity.h),
//   - a side follows a bout of its own class: its Tur_Key names one, and a
//     label it holds names one,
//   - no side is empty, nor a bye ("Tur Atlar"), while a bout of the round
//     before its own, which some side should follow, is followed by none
//     (the side that waited for it was emptied while it still exists; the
//     draw seats byes in the first round only, and a side that waited for a
//     deleted bout gets a bye),
//   - an athlete sits in at most one bout of a round (bouts entered by hand
//     are of no round: their numbers are the bout counter's, which every
//     station keeps on its own, so two of them may share one),
//   - a bout of the draw's rounds before the final is followed by a side of
//     the class while the class holds a bout of a later round of the draw:
//     its winner has a bout to go on to (deleting the semi-final of a class
//     of eight would leave its two quarter-finals with winners who can go
//     nowhere). The last round the class holds ends its bracket (a final
//     deleted leaves its semi-finals the last bouts), and a bout with no
//     athlete to come on either side (byes, the draw's "-") has no winner
//     to lose. Bouts entered by hand (round "Final") are of no round of the
//     draw.
//
// The third-place row ("3.'LÜK MAÇI") stands outside these rules.
//
// Every change of a class's bouts keeps what it found whole, through one
// routine (BracketWrite below): it opens the write transaction, notes the
// faults of the classes the change touches, runs the change, asks the rules
// and commits. A fault the class held before the change (a database from an
// earlier version) does not stop it; a new one does: the change is rolled
// back and its refusal is shown after the rollback.
//
// The refusal names the rule the change breaks and the bout (faultText).
// A writer whose operator acted on what his screen showed (the bout list,
// the scoreboard, the bout dialog) says what that was (shown): when a bout
// of the fault stood otherwise inside the write, another station changed it
// after the screen read it, and the refusal says so (refusalText). A writer
// that shows nothing (the copy to the main database, the gathering, the
// draw) gets that text too.
//
//   const QString refusal = BracketWrite(db).watchBout(key).shown(view).run([&](BracketWrite&) {
//       ... the change, reading what it needs again inside the write ...
//       return QString();             // or why it stops: nothing stored
//   });
//   if (!refusal.isEmpty())
//       Messages::error(refusal);
//
// Every change recorded where it must go on. A station whose changes of
// its bouts go on elsewhere (a ring computer on a database of its own keeps
// them on its waiting list for the main database) learns of each one from
// the write itself, so no writer can leave one out: the layer that keeps
// the list registers a recorder once at start-up (setRecorder), and every
// write on a database the recorder takes
//
//   - lets it note the classes watched as they stand before the change
//     (`before`, inside the write, as each class is watched), and
//   - gives it, once the rules took the change and before the commit, the
//     bouts the change wrote (`record`, Changes): it joins the write, so
//     what it records is stored with the change or not at all.
//
//   BracketWrite::setRecorder({
//       [](Database& db) { return ... whether db's changes go on ...; },
//       [](Database& db, const QString& branch, const QString& gender) { ... },
//       [](Database& db, const BracketWrite::Changes& changed) { ... }});
//
// A bout is changed when a column of its row differs after the change (its
// class too: a bout moved into another class watched), and when the change
// added it; a bout it deleted is not recorded (whoever deletes takes it off
// the list himself). A decision is a winner or "EVEN" newly written, or a
// bout the writer says it decided (decides(): also where the row reads as
// it did, a bout decided again as before); a reset takes a bout's winner,
// his name and its decision away. A write whose rows are no change of the
// station's own (the main database's rows taken over, a class the station
// draws for itself) is not recorded (notRecorded()).

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace BracketRules {

// One bout of a class, as far as its bracket is concerned.
struct Bout {
    int key = 0;
    QString round;          // Tur
    QString order;          // Sira
    QString name[2];        // Ad1, Ad2: an athlete's name or a label
    QString number[2];      // Sira1, Sira2: the back numbers ("" none)
    QString region[2];      // Bolge1, Bolge2 (a bye's is "Pass")
    QString from[2];        // Tur_Key1, Tur_Key2 ("" none)
    QString winner;         // Galip ("" none)
    QString winnerName;     // Salon ("" none, or not read)
    QString decision;       // Karar

    QString label() const;
    bool outsideTheRules() const;   // the third-place row
    bool hasWinner() const;
    bool decided() const;
    // Whether side `i` (0, 1) holds nothing: no name, no number, no bout.
    bool empty(int i) const;
    // Whether side `i` is the draw's bye ("Tur Atlar").
    bool bye(int i) const;

    static Bout of(const Record& row);
    static Bout of(const QVariantMap& row);
};

struct Fault {
    enum Kind {
        WinnerNotInBout,        // the winner is neither of the bout's athletes
        DecidedWithoutAthletes, // decided, but a side holds no athlete
        SideWithoutWinner,      // a side follows a bout with a winner and does not hold him
        SideWithoutLabel,       // a side follows a bout without a winner and holds no label
        SideFollowsNothing,     // a side's Tur_Key or label names no bout of the class
        SideEmptied,            // a side is empty while a bout of the round before is followed by none
        AthleteTwice,           // an athlete sits in another bout of the same round too
        WinnerGoesNowhere       // no side follows the bout while the bracket goes on after its round
    };
    Kind kind;
    int bout = 0;           // the bout whose row breaks the rule
    int side = 0;           // 1 or 2 for the side rules
    int from = 0;           // the bout that side follows (SideEmptied: the bout
                            // followed by none; AthleteTwice: the other bout;
                            // WinnerGoesNowhere: the bout of the next round the
                            // draw seats its winner in, with `side` the side
                            // there, 0 when the class holds none: deleted, or
                            // the bout is a preliminary)

    // The same fault, whatever else changed.
    QString id() const;
};

// The place of one of the draw's rounds among them (the preliminaries
// first, the final last); -1 for a round the draw does not name.
int roundRank(const QString& round);

// Whether a text is a label of a bout of the draw's rounds before the final
// ("ÖN ELEME 2.MAÇ", "1. TUR 4.MAÇ", "ÇEYREK FİNAL 1.MAÇ", "YARI FİNAL
// 2.MAÇ"), as a side that waits for that bout holds it.
bool isDrawLabel(const QString& text);

// A text's form for comparing two cells: a back number stored as 11,
// 11.0 or "11" reads "11"; no value reads "".
QString cell(const QVariant& value);
// A column of a row held as a map, whatever the case of its name (no
// value for a column the row does not hold).
QVariant column(const QVariantMap& row, const QString& name);

// The faults of one class's bouts.
QList<Fault> faults(const QList<Bout>& bouts);

// What an operator's screen showed of the bouts when he gave a command:
// their C_KURA rows as read for the screen. With `wholeClasses` the rows are
// every bout of their classes (the bout list of a class), so a bout of such
// a class that is not among them came after the screen read them. No rows:
// the screen showed none.
struct Shown {
    Records rows;
    bool wholeClasses = false;
};
// The bouts of a class as `db` holds them.
QList<Bout> classBouts(const Database& db, const QString& branch, const QString& gender);
// The faults in `after` that `before` did not hold.
QList<Fault> added(const QList<Fault>& before, const QList<Fault>& after);

// Whether the bout is part of its class's bracket: a side of the class
// follows it, or one of its sides follows a bout of the class.
bool linked(const QList<Bout>& bouts, int boutKey);

// The bouts whose change would bring a fault in: the bout that breaks a
// side rule and the bout that side follows; a bout whose winner goes
// nowhere and the bout its winner goes on to by the draw; the bout itself
// otherwise.
QList<int> boutsOf(const Fault& fault);

// The bouts of the class whose winners could go nowhere were the bout
// `boutKey` deleted: those whose winners it waits for (or holds), while the
// class's bracket goes on after their round (WinnerGoesNowhere the
// deletion brings in), in key order. None for a bout of the draw's first
// round, for a final, for a bout entered by hand.
QList<int> strandedWithout(const QList<Bout>& bouts, int boutKey);

// Changes proposed for a class's bouts (key -> the columns written), and the
// bouts of them to leave out so that the rest, written, brings no fault in
// that `rows` (every bout of the classes concerned, as they stand) did not
// hold. Each is given with the fault that left it out and the pass that
// found it: a bout left out may make another one break a rule, found in a
// later pass. `writes` keeps the rest.
struct LeftOut {
    int bout = 0;
    Fault fault;
    int pass = 0;
};
QList<LeftOut> leaveOut(const QHash<int, QVariantMap>& rows, QHash<int, QVariantMap>& writes);

} // namespace BracketRules

// Keeps the brackets a write transaction touches whole (see above).
class BracketGuard {
public:
    explicit BracketGuard(const Database& db) : m_db(db) {}

    // Notes the faults the class holds now. Call it inside the write
    // transaction, before the change.
    void watch(const QString& branch, const QString& gender);
    // What the operator's screen showed (see above); none: the change is
    // refused as another station's (refusalText).
    void setShown(const BracketRules::Shown& shown);
    // The same for the class of a bout (nothing for a bout not there).
    void watchBout(int boutKey);

    // After the change, before the commit: "" when no class watched holds
    // a fault it did not hold before; otherwise the message that says the
    // change is not stored. Reads the classes again.
    QString refusal() const;
    // The bout labels of the faults the change brought in ("" none).
    QStringList addedFaults() const;

    // The message of a refused change: the class and the bout whose row
    // another station changed meanwhile.
    static QString refusalText(const QString& branch, const QString& boutLabel);
    // The message of a change that breaks a rule itself: the class, the
    // bout and what is wrong with it, by the fault's kind. `bouts` are the
    // class's bouts with the change (the bouts the fault names).
    static QString faultText(const QString& branch, const BracketRules::Fault& fault,
                             const QList<BracketRules::Bout>& bouts);

private:
    struct Watched {
        QString branch;
        QString gender;
        QList<BracketRules::Bout> bouts;    // as they stood before the change
        QList<BracketRules::Fault> before;
    };
    // Whether a bout of the fault stood, before the change, otherwise than
    // the operator's screen showed it.
    bool changedSinceShown(const BracketRules::Fault& fault) const;

    struct ShownBout {
        QString branch;
        QString gender;
        BracketRules::Bout bout;
    };
    const Database& m_db;
    QList<Watched> m_watched;
    bool m_hasShown = false;
    QHash<int, ShownBout> m_shown;
    QSet<QPair<QString, QString>> m_shownClasses;   // the classes shown whole
};

// The one routine every writer of a class's bouts goes through (see above).
// Watch the classes the change writes before it runs (a bout's class with
// watchBout, a class it moves bouts into with watch, also from inside the
// change before it writes there).
class BracketWrite {
public:
    explicit BracketWrite(Database& db) : m_db(db), m_guard(db) {}

    BracketWrite& watch(const QString& branch, const QString& gender);
    BracketWrite& watchBout(int boutKey);
    BracketWrite& watchBouts(const QList<int>& boutKeys);
    // What the operator's screen showed when he gave the command (see above).
    BracketWrite& shown(const BracketRules::Shown& view);
    // The write's rows are no change of the station's own: nothing of it
    // is recorded (see above).
    BracketWrite& notRecorded();
    // The change decides the bout (a winner or "EVEN"), recorded as a
    // decision also where its row reads as it did. Call it from inside the
    // change.
    BracketWrite& decides(int boutKey);

    // What one write changed of the bouts (see above), as the recorder gets it.
    struct Changes {
        QList<int> bouts;       // every bout changed or added: those of decides()
                                // first, then those watched by key, then the rest
                                // in key order
        QSet<int> added;        // of them, those the change added
        QSet<int> decided;      // of them, those it decided
        QSet<int> reset;        // of them, those whose winner and decision it took away
        QHash<int, QStringList> columns;    // of each, the columns that differ (all of one added)
        bool isEmpty() const { return bouts.isEmpty(); }
    };
    struct Recorder {
        // Whether the changes of the database's bouts are recorded.
        std::function<bool(Database&)> records;
        // A class watched, before the change writes it.
        std::function<void(Database&, const QString& branch, const QString& gender)> before;
        // What the change wrote, before the commit.
        std::function<void(Database&, const Changes&)> record;
    };
    // Registers the recorder (none: nothing is recorded).
    static void setRecorder(Recorder recorder);

    // Runs `change` in one write transaction (joining the caller's): the
    // watched classes' faults are noted first, inside the write. The change
    // returns "" to go on or its own refusal; the rules are asked after it.
    // Returns "" when the change is committed, otherwise the refusal, with
    // nothing of the change stored. A database error (a lock held past the
    // busy time) rolls back and is thrown.
    QString run(const std::function<QString(BracketWrite&)>& change);

    // The faults the change brought in (for a writer that says more than
    // the rules' text), as BracketGuard::addedFaults().
    QStringList addedFaults() const { return m_guard.addedFaults(); }
    // What the committed change gave the recorder (nothing when the
    // database's changes are not recorded).
    const Changes& recorded() const { return m_recorded; }

private:
    // Watches a class inside the write: its faults, and for the recorder
    // its rows as they stand before the change.
    void watchInside(const QString& branch, const QString& gender);
    void watchBoutInside(int boutKey);
    // The bouts the change wrote, from the rows of the classes watched.
    Changes changes() const;

    Database& m_db;
    BracketGuard m_guard;
    QList<QPair<QString, QString>> m_classes;
    QList<int> m_bouts;
    bool m_running = false;
    bool m_notRecorded = false;
    bool m_recording = false;                   // the recorder takes this write
    QList<QPair<QString, QString>> m_noted;     // the classes whose rows are noted
    QHash<int, QVariantMap> m_before;           // their rows before the change
    QList<int> m_decides;
    Changes m_recorded;
};

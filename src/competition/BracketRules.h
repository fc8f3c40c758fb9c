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
//   - a side that follows a bout holds its winner when it has one, and its
//     label when not (so no bout waits for the winner of a decided bout, and
//     none holds an athlete who did not win the bout he came from).
//
// The third-place row ("3.'LÜK MAÇI") stands outside these rules.
//
// Every change of a class's bouts keeps what it found whole: a writer opens
// its write transaction, notes the class's faults (BracketGuard), changes
// the bouts, and asks the guard before it commits. A fault the class held
// before the change (a database from an earlier version) does not stop it;
// a new one does, and the change is rolled back with the guard's message:
//
//   Transaction tx(db);
//   BracketGuard guard(db);
//   guard.watchBout(key);
//   ... the change ...
//   if (const QString refusal = guard.refusal(); !refusal.isEmpty()) {
//       Messages::error(refusal);
//       return;                      // tx rolls back
//   }
//   tx.commit();

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantMap>

namespace BracketRules {

// One bout of a class, as far as its bracket is concerned.
struct Bout {
    int key = 0;
    QString round;          // Tur
    QString order;          // Sira
    QString name[2];        // Ad1, Ad2: an athlete's name or a label
    QString number[2];      // Sira1, Sira2: the back numbers ("" none)
    QString from[2];        // Tur_Key1, Tur_Key2 ("" none)
    QString winner;         // Galip ("" none)
    QString decision;       // Karar

    QString label() const;
    bool outsideTheRules() const;   // the third-place row
    bool hasWinner() const;
    bool decided() const;

    static Bout of(const Record& row);
    static Bout of(const QVariantMap& row);
};

struct Fault {
    enum Kind {
        WinnerNotInBout,        // the winner is neither of the bout's athletes
        DecidedWithoutAthletes, // decided, but a side holds no athlete
        SideWithoutWinner,      // a side follows a bout with a winner and does not hold him
        SideWithoutLabel        // a side follows a bout without a winner and holds no label
    };
    Kind kind;
    int bout = 0;           // the bout whose row breaks the rule
    int side = 0;           // 1 or 2 for the side rules
    int from = 0;           // the bout that side follows

    // The same fault, whatever else changed.
    QString id() const;
};

// A text's form for comparing two cells: a back number stored as 11,
// 11.0 or "11" reads "11"; no value reads "".
QString cell(const QVariant& value);

// The faults of one class's bouts.
QList<Fault> faults(const QList<Bout>& bouts);
// The bouts of a class as `db` holds them.
QList<Bout> classBouts(const Database& db, const QString& branch, const QString& gender);
// The faults in `after` that `before` did not hold.
QList<Fault> added(const QList<Fault>& before, const QList<Fault>& after);

// The bouts whose change would bring a fault in: the bout that breaks a
// side rule and the bout that side follows; the bout itself otherwise.
QList<int> boutsOf(const Fault& fault);

} // namespace BracketRules

// Keeps the brackets a write transaction touches whole (see above).
class BracketGuard {
public:
    explicit BracketGuard(const Database& db) : m_db(db) {}

    // Notes the faults the class holds now. Call it inside the write
    // transaction, before the change.
    void watch(const QString& branch, const QString& gender);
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

private:
    struct Watched {
        QString branch;
        QString gender;
        QList<BracketRules::Fault> before;
    };
    const Database& m_db;
    QList<Watched> m_watched;
};

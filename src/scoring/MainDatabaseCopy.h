#pragma once
// The copy of decided bouts into the competition's main database.
//
// A ring computer that scores on a database of its own (its program folder
// on drive C) keeps the main computer's database "M:\QVX_PROG\Fdr.mdb"
// current: after a decision has advanced its winner, the decided bout is
// copied whole and the bouts the winner moved into get the sides that the
// advancement filled. An even decision is copied whole too. A decision
// renewed as even, and the score reset ("Sıfırla") of a decided bout,
// withdraw the winner an earlier decision advanced: the bout is copied whole
// (the reset one as the reset left it, without winner or decision), and the
// side of the next bout that the copy had given him gets its label back
// (only a side whose Tur_Key names that bout: sides other rings filled stay).
// Columns are matched by name, so the two files may hold them in different
// orders or one may have columns the other lacks.
//
// When the station is linked to a main database (drive M: is mapped, or the
// file is there), every bout to be copied first goes on the waiting list
// C_BEKLEYEN of the station's own database; the decision puts its bouts
// there in its own transaction (queue()), so a decision that is stored is
// never left off the main database, even when the program is killed before
// the copy. A copy takes every bout of the list and removes the bouts from
// it only after the main database holds them; a main database that cannot be
// reached or written keeps them waiting for the next copy (the operator is
// told). The copy is one transaction on the main database, so a lost
// connection leaves no half-made copy there, and a bout copied twice changes
// nothing.
//
// A copy never makes the main database contradict itself. The main computer
// may have changed a bout since the ring last saw it (a reset, a decision
// for the other athlete): before writing, the copy compares the bouts as
// the main database would hold them afterwards. A bout whose side would
// hold an athlete whom the main database does not hold as the winner of the
// bout that side comes from (Tur_Key1, Tur_Key2), a decided bout whose
// winner the main database holds as another athlete in the next round, and
// a side written into a bout the main database holds as decided, stay on
// the waiting list (with the bouts that follow from them) and the operator
// is told which bout was changed at the main computer; every later copy
// tries them again, so they go once the main database holds the bouts they
// come from as the ring does. A reset bout goes even then: only the side the
// main database took back keeps the main database's athlete or label.
//
// Bouts still waiting when no later decision comes (the day's last decision,
// a ring stopped right after one) go with sendWaiting(), which the match
// screen runs at its activation and on "Bağlantı".

#include <QString>
#include <QStringList>

class Database;
class Record;

class MainDatabaseCopy {
public:
    enum class Result {
        NotLinked,      // the station works on the main database, or has none
        Copied,         // every waiting bout reached the main database
        Pending,        // the main database was not reached; the bouts wait
        Busy,           // other rings held the main database through every
                        // try; the bouts wait, quietly, for the next copy
        KeptBack        // the main database was reached, but bouts that
                        // would contradict it wait (keptBackMessages())
    };
    // How often a copy meets a busy main database before the bouts wait.
    static constexpr int kBusyAttempts = 3;

    MainDatabaseCopy(Database& station, QString programFolder, QString mainDatabasePath);

    // Whether the station scores on a database of its own and the main
    // database file exists (the match screen's station link).
    bool reachable() const;

    // Whether the station scores on a database of its own and copies its
    // bouts into a main database: drive M: is mapped (reached now or not)
    // and the main database is not the station's own file.
    bool linked() const;

    // Puts the bouts of `changedKeys` ("12,14", the keys the last advancement
    // wrote) on the waiting list, after the bouts already there, when the
    // station is linked to a main database; otherwise does nothing. Joins the
    // caller's transaction on the station's database. `resetKey`, one of
    // them, is a bout whose decision a reset emptied: its row goes whole,
    // though it has no decision any more.
    void queue(const QString& changedKeys, int resetKey = 0);

    // Puts the bouts of `changedKeys` on the waiting list and copies every
    // bout of the list.
    Result copy(const QString& changedKeys);

    // Copies the bouts already waiting and says nothing when they cannot be
    // sent (the caller tells the operator what it needs: waitingMessage).
    // Reads only the list when it is empty. NotLinked for a station without
    // a main database of its own to copy to.
    Result sendWaiting();

    // How long each try waits for another ring's lock on the main database
    // (ms); the database's busy timeout unless set.
    void setBusyWait(int ms) { m_busyWait = ms; }

    // The bouts waiting for the main database, in their order.
    static QStringList pendingKeys(const Database& station);

    // Whether a copy wrote the bout's row whole into the main database (a
    // decision or a reset): a reset of it goes whole again.
    static bool heldByMain(const Database& station, int boutKey);

    // What the last copy kept back, one text per bout changed at the main
    // computer ("" entries never); copy() has shown them already.
    QStringList keptBackMessages() const { return m_keptBack; }

    // Before a bout is opened on the scoreboard: when the main database is
    // reachable and holds the bout one of the bout's athletes comes from as
    // undecided or won by another, the text that tells the operator so;
    // otherwise "". Bouts still waiting on the list count as the ring holds
    // them. Never throws: a main database that cannot be read says nothing.
    QString takenBackMessage(const Record& bout) const;

    static QString unreachableMessage();
    // A copy kept back: `changedBout` and `keptBout` as "category/ label".
    static QString keptBackMessage(const QString& changedBout, const QString& keptBout);
    // The bout about to be opened: `athlete` comes from `changedBout`.
    static QString takenBackText(const QString& changedBout, const QString& athlete);
    // How many bouts wait for the main database.
    static QString waitingMessage(int bouts);

private:
    // The copy: the bouts of `changedKeys` and the waiting list; `tell`:
    // the operator is told when the main database cannot be reached.
    Result send(const QString& changedKeys, bool tell);
    void takeOverSettingsList();
    // Writes the bouts of `keys` into the main database and returns the keys
    // it copied or reported missing; `whole` gets the keys written whole.
    // The bouts it kept back are left out of the result.
    QStringList copyRows(Database& main, const QStringList& keys, QStringList* whole);

    Database& m_station;
    QString m_programFolder;
    QString m_mainPath;
    int m_busyWait = -1;
    QStringList m_keptBack;
};

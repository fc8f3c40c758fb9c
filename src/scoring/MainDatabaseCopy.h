#pragma once
// The copy of decided bouts into the competition's main database.
//
// A ring computer that scores on a database of its own (its program folder
// on drive C) keeps the main computer's database "M:\QVX_PROG\Fdr.mdb"
// current: after a decision has advanced its winner, the decided bout and
// the bouts the winner moved into are copied; so are a decision renewed as
// even and the score reset ("Sıfırla") of a decided bout, which withdraw the
// winner an earlier decision advanced. Columns are matched by name, so the
// two files may hold them in different orders or one may have columns the
// other lacks.
//
// When the station is linked to a main database (drive M: is mapped, or the
// file is there), every bout to be copied first goes on the waiting list
// C_BEKLEYEN of the station's own database. Every change of the ring's
// bouts puts them there in its own transaction: the write every writer goes
// through (BracketWrite, BracketRules.h) records what it changed through
// the recorder recordEveryWrite() registers at start-up, so a change that is
// stored (a decision on the scoreboard or typed into the bout list, a reset,
// the winner popup, "Sil", "Değiştir", "Sporcu Kayıt", "Düzelt", the
// attendance) is never left off the main database, even when the program is
// killed before the copy. The scoreboard's points and clock, written while
// the bout is fought, go with its decision or reset. A copy takes every bout of the list and removes the bouts from
// it only after the main database holds them; a main database that cannot be
// reached or written keeps them waiting for the next copy (the operator is
// told). The copy is one transaction on the main database, so a lost
// connection leaves no half-made copy there, and a bout copied twice changes
// nothing.
//
// What the ring changed, and nothing else. The station keeps, for every
// bout, the row as the ring held it and as the main database held it when
// the two last agreed (C_KURA_ESAS): when the ring received its database
// (noted at the match screen's activation and before a bout is opened or
// reset, while the ring has not changed it), and after each copy of the
// bout. A copy writes only the columns the ring changed since then, so a
// correction made at the main computer in another column (a region at the
// weigh-in, a side another ring filled) stays. When the main computer
// changed one of those columns as well, to another value (a reset, a
// decision for the other athlete, a decision of its own), the bout is kept
// back: the ring never removes or replaces what the main computer changed,
// also not a value the main database held beside the ring's at the last
// copy of the bout, but where the ring decides or resets the bout again and
// the main computer changed nothing of its result since (then the ring's
// result goes whole). The winner, his name and the decision go as one: when
// the ring changed one of them, the main database takes all three or the
// bout is kept back, so it never holds one computer's winner beside the
// other's decision.
//
// The bracket stays whole. The copy reads the main database inside its
// write and works out the classes' bouts as they would be afterwards; a
// bout whose columns would break a rule of the bracket (BracketRules.h: a
// winner outside his bout, a decided bout without two athletes, a side that
// does not hold the winner or the label of the bout it follows) is kept
// back, and with it a bout it needs. A semi-final whose final side the main
// computer changed goes with the side of the final that agrees with it.
//
// Kept-back bouts stay on the waiting list and every later copy tries them
// again, so they go once the main database holds the bouts they need as the
// ring does. The operator is told once, when a bout is kept back
// (changedThereText, otherAthletesText, notThereText, waitsForText: the bout the main computer changed,
// the ring's bout kept back and what he can do), again on "Bağlantı" and
// when he opens that bout on the scoreboard, not at every later copy. A
// cause is told once per decision, wherever it is told first: one the
// opening told, or one noted for a bout already on the list, is not told
// again by the copy for another bout kept back with it. The
// copy runs one way only; the ring's own database is changed only by the
// operator's "Ana Sistemdeki Sonucu Al" (alignment(), align()): a bout and
// the bouts that follow from it take the main database's rows, and what
// the ring held of them and had not copied is dropped, as he chose.
//
// Bouts still waiting when no later decision comes (the day's last decision,
// a ring stopped right after one) go with sendWaiting(), which the match
// screen runs at its activation and on "Bağlantı".

#include "platform/db/Database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace MainCopyPlan {
struct Input;
struct KeptBack;
struct Plan;
}

class MainDatabaseCopy {
public:
    enum class Result {
        NotLinked,      // the station works on the main database, or has none
        Copied,         // every waiting bout reached the main database
        Pending,        // the main database was not reached; the bouts wait
        Busy,           // another station held the main database through
                        // every try; the bouts wait for the next copy
        KeptBack        // the main database was reached, but bouts that
                        // would contradict it wait (keptBackTexts())
    };
    // How often a copy meets a busy main database before the bouts wait:
    // the tries wait kTryWait each, so a copy never holds the window longer
    // than about a second, however long another station keeps the file.
    static constexpr int kBusyAttempts = 3;

    MainDatabaseCopy(Database& station, QString programFolder, QString mainDatabasePath);

    // The main computer's database as a ring station reaches it.
    static QString mainDatabasePath() { return QStringLiteral("M:\\QVX_PROG\\Fdr.mdb"); }

    // Registers the ring's waiting list as the recorder of every write of
    // a class's bouts (BracketRules.h), once at start-up: on the database of
    // a station linked to a main database (this station's program folder
    // and mainDatabasePath()), each class a write watches is noted as the
    // ring received it before the write changes it (noteReceived), and the
    // bouts it changed go on the waiting list in its transaction (queue()):
    // a decision as a decision, a reset as a reset; not a bout that waits
    // for nothing and that the change only took back to what the two
    // databases last agreed on (nothing of it for the main database).
    static void recordEveryWrite();

    // Whether the station scores on a database of its own and the main
    // database file exists (the match screen's station link).
    bool reachable() const;

    // Whether the station scores on a database of its own and copies its
    // bouts into a main database: drive M: is mapped (reached now or not)
    // and the main database is not the station's own file.
    bool linked() const;

    // Notes the bouts of a class as the ring received them, where nothing is
    // noted of them yet (or what is noted belongs to another bout under the
    // key) and they do not wait: the rows its later changes are told from.
    // Every write of the ring's bouts notes the classes it watches, inside
    // it, before it changes them (recordEveryWrite()); the opening of a bout
    // on the scoreboard notes its class before it writes its settings. A
    // class the ring never changes costs nothing. Does nothing at a station
    // that is not linked. Never throws: a station database that cannot be
    // written now notes them at the next call.
    void noteReceived(const QString& branch, const QString& gender);
    // The same for the classes of the bouts (before the ring changes them).
    void noteReceivedOf(const QList<int>& boutKeys);
    // Notes a bout entered by hand on the ring ("Sporcu Kayıt"): the main
    // database never held it, and takes it as a bout of its own, under a key
    // and back numbers of its own counter (the main computer's bout under
    // the same key is another one). Never throws, as noteReceived.
    void noteEnteredHere(int boutKey);

    // Puts the bouts of `changedKeys` ("12,14", the keys a write changed) on
    // the waiting list, after the bouts already there, when the station is
    // linked to a main database; otherwise does nothing. Joins the caller's
    // transaction on the station's database. `boutKey`, one of them, was
    // decided here (a winner or "EVEN") or reset: a decision goes to the
    // main database as one even when the ring decided the bout as it had at
    // its last copy (the main computer may have changed it since: the bout
    // then waits, told), a reset as what it changed. The writes of the
    // ring's bouts call it through their recorder (recordEveryWrite()).
    enum class Mark { None, Decision, Reset };
    void queue(const QString& changedKeys, int boutKey = 0, Mark how = Mark::None);

    // Puts the bouts of `changedKeys` on the waiting list and copies every
    // bout of the list. Tells the operator of the bouts it keeps back for
    // the first time.
    Result copy(const QString& changedKeys);

    // Copies the bouts already waiting and says nothing (the caller tells
    // the operator what it needs: waitingMessage, keptBackTexts). Reads
    // only the list when it is empty. NotLinked for a station without a main
    // database of its own to copy to.
    Result sendWaiting();

    // "Bağlantı": copies the bouts waiting and tells the operator all of
    // it: the main database not reached (with how many bouts wait), every
    // bout still kept back, how many wait, how many went. Pending when the
    // main database is not reached.
    Result sendOnRequest();

    // How long each try waits for another station's lock on the main
    // database (ms): kTryWait unless set. Every read of the main database
    // (the opening's check, "Ana Sistemdeki Sonucu Al") waits as long.
    void setBusyWait(int ms) { m_busyWait = ms; }
    static constexpr int kTryWait = 300;

    // The bouts waiting for the main database, in their order.
    static QStringList pendingKeys(const Database& station);

    // Whether a copy wrote the bout's scores or decision into the main
    // database: a reset of it goes there as well, decided or not.
    static bool heldByMain(const Database& station, int boutKey);

    // What the last copy kept back, one text per bout changed at the main
    // computer; and those of them it kept back for the first time (or for
    // another reason than before), which copy() has shown.
    QStringList keptBackTexts() const { return m_keptBack; }
    QStringList newlyKeptBackTexts() const { return m_newlyKeptBack; }
    // How many bouts of the waiting list the last copy brought into the main
    // database (not those it kept back, nor those the ring deleted).
    int taken() const { return m_taken; }

    // The text the operator was told when the bout was kept back ("" for a
    // bout not kept back).
    static QString keptBackNote(const Database& station, int boutKey);
    // What the operator can do about it, as the copy noted it with the text.
    static QString keptBackTopic(const Database& station, int boutKey);

    // The bouts among `keys` whose change waits on the list, as
    // "category/ label": before the ring deletes them the operator is told
    // (waitsOnDeleteText) that their results will not reach the main
    // database.
    static QStringList waitingAmong(const Database& station, const QList<int>& keys);
    // Every bout whose change waits on the list.
    static QStringList waitingAmong(const Database& station);
    // Takes bouts the ring deleted off the list and drops what was noted of
    // them. Joins the caller's transaction; does nothing on a station file
    // without the list.
    static void forget(Database& station, const QList<int>& keys);
    // The same for every bout (the ring's bouts cleared).
    static void forgetAll(Database& station);

    // Before a bout is opened on the scoreboard: when the main database is
    // reachable and holds the bout one of the bout's athletes comes from as
    // undecided or won by another, the text that tells the operator so;
    // otherwise "". Bouts still waiting on the list count as the ring holds
    // them. Never throws: a main database that cannot be read says nothing.
    // `topic`, when given, gets what the operator can do about it, in the
    // form the copy notes for a kept-back bout (told(): he is not told the
    // same again when the bout's decision is kept back for that cause).
    QString beforeOpening(const Record& bout, QString* topic = nullptr) const;
    // The operator was told of a cause before the copy (`topic`: what the
    // opening told him, in the form the copy notes): no bout the copy keeps
    // back for that cause is told again, neither the bout itself nor a bout
    // kept back with it (the bout its winner moved on to).
    void told(const QString& topic) { m_toldBefore.insert(topic); }

    // "Ana Sistemdeki Sonucu Al" for a bout: the bout and every bout that
    // follows from it (a side that holds its winner or its label, in either
    // database, and so on to the final), with every bout one of them takes a
    // side from whose winner the ring holds otherwise than the main database
    // (the ring's bracket stays whole: no side of the main database's rows
    // follows a bout the ring holds another winner of); every bout of the
    // class main holds when one of them has other athletes there (main drew
    // the class again); those of them whose
    // row on the ring differs from the main database's, and those whose
    // change on the ring waits on the list and is dropped. Names as
    // "category/ label". Reads the main database; throws DbError when it
    // cannot be read.
    struct Alignment {
        QList<int> bouts;       // every bout of the chain, the first one first
        QStringList changed;    // the bouts whose row on the ring changes
        QStringList dropped;    // the bouts whose waiting change is dropped
        bool notThere = false;  // the main database holds no such bout
        bool nothingToDo() const { return changed.isEmpty() && dropped.isEmpty(); }
        bool operator==(const Alignment& other) const;
    };
    Alignment alignment(int boutKey) const;
    // Takes the main database's rows of those bouts into the station's
    // database as the main database holds them now, takes them off the
    // waiting list and notes them as received, in one write through the
    // bracket's rules on the station's database. The bouts are worked out
    // again inside that write from the rows it takes: when they are not
    // what the operator was asked about (`asked`: the main computer changed
    // them meanwhile), nothing is written and alignChangedText() returned;
    // rows that would break the ring's bracket with its other bouts return
    // alignBreaksText(). "" once written. The main database is not changed. Throws
    // DbError when either database cannot be used.
    QString align(int boutKey, const Alignment& asked);

    // The command itself, after the operator's rights are checked: reads
    // what it would change (the main database unreachable: noLinkMessage()),
    // says when main holds no such bout or nothing differs, asks
    // alignQuestion() and aligns on "Evet"; asked again when the main
    // computer changed the bouts while the question was open.
    // `boutName` is the bout as "category/ label". Returns what it aligned
    // (nothing when it asked nothing, was answered "Hayır" or failed, each
    // told).
    Alignment takeMainResult(int boutKey, const QString& boutName);

    static QString unreachableMessage();
    // Why the last copy could not reach the main database ("" when it did):
    // the file held by another station through every try, read-only, on a
    // full disk, damaged, no database (each told as it is; failureText), or
    // not reached at all (unreachableMessage).
    QString failure() const { return m_failure; }
    // What kept the last copy from the file when it is there (Other: it
    // was not reached, or nothing failed).
    DbError::Kind failureKind() const { return m_failureKind; }
    static QString failureText(DbError::Kind kind);
    // The same for "Ana Sistemdeki Sonucu Al" (noLinkMessage for a file not
    // reached).
    static QString alignFailureText(DbError::Kind kind);
    // The main database on drive M: cannot be reached ("Bağlantı", "Ana
    // Sistemdeki Sonucu Al").
    static QString noLinkMessage();
    // "Ana Sistemdeki Sonucu Al" while a bout is open on the scoreboard.
    static QString scoreboardOpenText();

    // Why a bout waits, as its operator reads it (every bout as
    // "category/ label", `label` for what he can do):
    // the main computer changed the bout's result too; `mainHolds` is what
    // the main database holds of it ("Galip <name> (<decision>)",
    // "Karar EVEN", "Sonuçlanmamış", heldText());
    static QString changedThereText(const QString& bout, const QString& mainHolds, const QString& label);
    // the main database holds the bout with other athletes (athletesText());
    static QString otherAthletesText(const QString& bout, const QString& mainAthletes, const QString& label);
    // the main database holds no such bout;
    static QString notThereText(const QString& bout);
    // the bout needs `changedBout`, which the main computer changed;
    static QString waitsForText(const QString& changedBout, const QString& keptBout, const QString& keptLabel);
    // the ring emptied the bout's side (it deleted the bout the side waited
    // for) while the main database still holds `mainBout`;
    static QString sideEmptiedText(const QString& mainBout, const QString& keptBout, const QString& keptLabel);
    // the ring exchanged an athlete of the bout with `partnerBout`, which
    // waits: the two go together.
    static QString exchangePartnerText(const QString& bout, const QString& partnerBout, const QString& partnerLabel);
    // the ring took an athlete of `mainBout` into the bout and deleted
    // `mainBout`, which the main database still holds with him.
    static QString deletedPartnerText(const QString& mainBout, const QString& keptBout, const QString& keptLabel);
    static QString heldText(const QVariantMap& mainRow);
    static QString athletesText(const QVariantMap& mainRow);

    // Before the bout is opened: `athlete` comes from `changedBout`, which
    // the main computer changed.
    static QString athleteTakenBackText(const QString& changedBout, const QString& athlete);
    // How many bouts wait for the main database: while it is not reached,
    // and while its file is there but cannot be used now (held by another
    // station, read-only, ...: told first, by failure()).
    static QString waitingMessage(int bouts);
    static QString waitingThereMessage(int bouts);
    // What the operator reads of the bouts still waiting after the last
    // copy: why the copy could not reach or use the main database, and how
    // many wait.
    QString waitingText(int bouts) const;
    // Before the ring deletes bouts whose results wait on the list.
    static QString waitsOnDeleteText(const QStringList& bouts);
    // "Ana Sistemdeki Sonucu Al": the question, the answer when the ring
    // already holds what the main database holds, and when the main database
    // holds no such bout.
    static QString alignQuestion(const QString& bout, const QStringList& changed, const QStringList& dropped);
    static QString alignedAlreadyText(const QString& bout);
    static QString alignNotThereText(const QString& bout);
    static QString alignChangedText();
    // The rows taken would break the ring's bracket with its other bouts.
    static QString alignBreaksText(const QString& bout);

    // The base table and its upkeep, for the station's schema.
    static constexpr const char* kBaseTable = "C_KURA_ESAS";

private:
    // The copy: the bouts of `changedKeys` and the waiting list; `tell`:
    // the operator is told when the main database cannot be reached, and of
    // newly kept-back bouts.
    Result send(const QString& changedKeys, bool tell);
    void takeOverSettingsList();

    struct Base {
        QVariantMap ring;   // the row as the ring held it
        QVariantMap main;   // and as the main database held it
    };
    struct Partly {
        QVariantMap mainAfter;              // the main database's row after the copy
        QStringList held;                   // the columns that wait
    };
    struct Outcome {
        QList<int> done;                    // the main database holds them now
        QList<int> written;                 // those the copy wrote into (some of them kept back in part)
        QHash<int, QVariantMap> mainAfter;  // the main database's rows of `done` after the copy
        QHash<int, QString> kept;           // kept back -> the text told
        QHash<int, QString> topics;         // kept back -> what the operator can do about it
        QHash<int, Partly> partly;          // kept back, but what of them does not wait went
        QList<int> gone;                    // no longer on the ring, or nothing of them to copy
        QList<int> heldThere;               // kept back, entered by hand: main holds a bout of their identity
    };
    // Writes what the ring changed of the bouts of `keys` into the main
    // database, in one transaction there.
    Outcome copyRows(Database& main, const QStringList& keys) const;
    // The bases of the station's bouts of `keys` (missing keys: none noted).
    QHash<int, Base> bases(const QStringList& keys) const;
    // Main's key of the ring's bout: its own, or the one main gave a bout the
    // ring entered by hand.
    int mainKeyOf(int boutKey) const;
    // The text a kept-back bout's operator reads, and what he can do about
    // it (the kind of cause, the bout it names and the bout he acts on): he
    // is told again only when that changes.
    static QString keptBackText(const MainCopyPlan::Input& in, const MainCopyPlan::Plan& plan,
                                const MainCopyPlan::KeptBack& kept);
    static QString topicOf(const MainCopyPlan::Input& in, const MainCopyPlan::Plan& plan,
                           const MainCopyPlan::KeptBack& kept);
    // Adds a bout the ring entered by hand to the main database under a key
    // and back numbers of its own counter, never a key the ring's notes
    // (`noted`) give another of its bouts there; returns the row added.
    static QVariantMap addToMain(Database& main, const QVariantMap& ringRow, const QSet<QString>& columns,
                                 const QSet<int>& noted = {});
    // Adds the ring's class row of such a bout to the main database where
    // it has none of that class (the office corrects the bout by it).
    static void addClassRow(Database& main, const QVariantMap& classRow);

    // Opens the main database, each read waiting m_busyWait at most.
    void openMain(Database& main) const;

    Database& m_station;
    QString m_programFolder;
    QString m_mainPath;
    int m_busyWait = kTryWait;
    QString m_failure;
    DbError::Kind m_failureKind = DbError::Kind::Other;
    QSet<QString> m_toldBefore;     // the causes told before the copy
    QStringList m_keptBack;
    QStringList m_newlyKeptBack;
    int m_taken = 0;
};

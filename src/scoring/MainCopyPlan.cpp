#include "scoring/MainCopyPlan.h"

#include "competition/BoutIdentity.h"
#include "competition/BracketRules.h"
#include "competition/MatchState.h"

#include <algorithm>
#include <array>
#include <functional>

namespace MainCopyPlan {

using BracketRules::cell;

namespace {

bool isKeyColumn(const QString& name)
{
    return name.compare("Kura_Key", Qt::CaseInsensitive) == 0;
}

bool is(const QString& name, const char* column)
{
    return name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
}

// The columns of a bout's outcome that count: its winner and the decision.
// The winner's name (Salon) follows his back number.
const char* const kDecisionColumns[] = {"Galip", "Karar"};

// What a result is made of: the sides, the decision, the points, the
// judges' cards and warnings, the round records.
const char* const kResultColumns[] = {"Ad1",  "Ad2",  "Sira1", "Sira2", "Tur_Key1", "Tur_Key2", "Galip", "Salon",
                                      "Karar", "Puan1", "Puan2", "Foul1", "Foul2",   "H1M",      "H2M",   "H3M",
                                      "H1K",  "H2K",  "H3K",   "C1M",   "C2M",      "C3M",      "C1K",   "C2K",
                                      "C3K",  "R1",   "R2",    "R3",    "R4"};

// The ring plan's columns: the day and ring, the ring and match code, the
// start time. The office's plan stays while main holds one for the bout.
const char* const kPlanColumns[] = {"Tar_Saat", "Skor", "StartTime"};

// What goes with a side's athlete: who sits there (his back number, the bout
// he came from, his name or the label he waits under), how he was seated,
// his region, club, attendance, kata and place.
const char* const kSideColumns[] = {"Ad", "Sira", "Tur_Key", "Bolge", "Klup", "Tip", "Dis", "Kata", "Derece"};

// Where a bout stands in its draw: its class, round and number.
const char* const kPlaceColumns[] = {"Brans", "Cinsiyet", "Tur", "Sira"};

// Whether two rows hold the same values in the columns.
template <std::size_t N>
bool sameIn(const QVariantMap& a, const QVariantMap& b, const char* const (&columns)[N])
{
    for (const char* c : columns)
        if (cell(column(a, c)) != cell(column(b, c)))
            return false;
    return true;
}

template <std::size_t N>
bool isOneOf(const QString& name, const char* const (&columns)[N])
{
    for (const char* c : columns)
        if (is(name, c))
            return true;
    return false;
}

// Who won: the athlete, by BoutIdentity's rule; "" without a winner.
QString winnerOf(const QVariantMap& row)
{
    return BoutIdentity::winner(row);
}

QString decisionOf(const QVariantMap& row)
{
    return column(row, "Karar").toString().trimmed();
}

bool decided(const QVariantMap& row)
{
    return !winnerOf(row).isEmpty() || !decisionOf(row).isEmpty();
}

// Whether the two rows hold one decision: the same winner (the athlete, not
// his corner or the number alone) and the same decision.
bool sameDecision(const QVariantMap& a, const QVariantMap& b)
{
    return winnerOf(a) == winnerOf(b) && decisionOf(a) == decisionOf(b);
}

// Who sits on side `n`: an athlete (BoutIdentity::athlete: his real back
// number, the counter's number on a bout entered by hand, or his name) and
// the bout he came from; or the label, "-", bye or nothing the side holds. A
// name is no part of it where a real number is: the same athlete, whatever
// the spelling.
QString seat(const QVariantMap& row, int n)
{
    const QString side = QString::number(n);
    const QString from = cell(column(row, "Tur_Key" + side));
    const QString athlete = BoutIdentity::athlete(row, n);
    if (!athlete.isEmpty())
        return athlete + "/" + from;
    return "@" + column(row, "Ad" + side).toString().trimmed() + "/" + from;
}

// Whether the two rows hold one outcome: the same athletes, winner and
// decision; a bout decided alike is one also with its corners the other way
// round.
bool sameOutcome(const QVariantMap& a, const QVariantMap& b)
{
    if (!sameDecision(a, b))
        return false;
    return (seat(a, 1) == seat(b, 1) && seat(a, 2) == seat(b, 2)) ||
           (decided(a) && seat(a, 1) == seat(b, 2) && seat(a, 2) == seat(b, 1));
}

// The athlete seated on side `n` (by the draw or by hand); "" for a side
// that waits for a bout, holds its winner, a label, "-" or nothing.
QString seatedAthlete(const QVariantMap& row, int n)
{
    return BoutIdentity::seated(row, n);
}

using BoutIdentity::cornersTurned;
using BoutIdentity::nameDistance;

// Whether the two stations' rows of one bout entered by hand, as the two
// last agreed on it, seat its athletes each in the other's corner. Their
// numbers are each station's own, so the athletes are told by their names
// (the other side's name still tells where one corrected at main sits;
// both corrected there, each is nearer his own spelling than the other
// athlete's name), else by the winner both held.
bool agreedTurned(const QVariantMap& ring, const QVariantMap& main)
{
    auto name = [](const QVariantMap& row, int n) { return column(row, "Ad" + QString::number(n)).toString().trimmed(); };
    int straight = 0;
    int crossed = 0;
    for (int n = 1; n <= 2; ++n) {
        if (name(ring, n).isEmpty())
            continue;
        straight += name(ring, n) == name(main, n) ? 1 : 0;
        crossed += name(ring, n) == name(main, 3 - n) ? 1 : 0;
    }
    if (straight != crossed)
        return crossed > straight;
    if (!name(ring, 1).isEmpty() && !name(ring, 2).isEmpty() && !name(main, 1).isEmpty() &&
        !name(main, 2).isEmpty()) {
        const int apart = nameDistance(name(ring, 1), name(main, 1)) + nameDistance(name(ring, 2), name(main, 2));
        const int across = nameDistance(name(ring, 1), name(main, 2)) + nameDistance(name(ring, 2), name(main, 1));
        if (apart != across)
            return across < apart;
    }
    const int here = BoutIdentity::winnerSide(ring);
    const int there = BoutIdentity::winnerSide(main);
    return straight == 0 && here != 0 && there != 0 && here != there;
}

// The names of the athletes seated on a bout entered by hand.
bool sameNames(const QVariantMap& a, const QVariantMap& b)
{
    for (const char* c : {"Ad1", "Ad2"})
        if (column(a, c).toString().trimmed() != column(b, c).toString().trimmed())
            return false;
    return true;
}

// Whether the same athletes are seated on both rows' sides (rows of one
// numbering: a bout entered by hand is numbered by each station's counter).
bool sameAthletes(const QVariantMap& a, const QVariantMap& b)
{
    return seatedAthlete(a, 1) == seatedAthlete(b, 1) && seatedAthlete(a, 2) == seatedAthlete(b, 2);
}

// Whether the column is one of the figures a bout is scored with: the
// points, fouls, judges' cards, warnings and round records, held by corner.
bool figureColumn(const QString& name)
{
    return isResultColumn(name) && sideOf(name) == 0 && !isOneOf(name, kDecisionColumns) && !is(name, "Salon");
}

// Whether the two rows (of one numbering, one oriented as the other) seat
// the same athlete in each corner (BoutIdentity::athlete), or nobody in
// both: a side holding a label, the bye or nothing holds nobody.
bool sameCorners(const QVariantMap& a, const QVariantMap& b)
{
    for (int n = 1; n <= 2; ++n)
        if (BoutIdentity::athlete(a, n) != BoutIdentity::athlete(b, n))
            return false;
    return true;
}

// The row oriented as `reference` seats its athletes: its corners turned
// where it seats the same two athletes the other way round.
QVariantMap orientedAs(const QVariantMap& row, const QVariantMap& reference)
{
    return cornersTurned(row, reference) ? BoutIdentity::turned(row) : row;
}

// A bout's figures: the points, fouls, judges' cards and warnings held by
// corner (blue's column first), and the round records.
const std::pair<const char*, const char*> kFigurePairs[] = {
    {"Puan1", "Puan2"}, {"Foul1", "Foul2"}, {"H1M", "H1K"}, {"H2M", "H2K"}, {"H3M", "H3K"},
    {"C1M", "C1K"},     {"C2M", "C2K"},     {"C3M", "C3K"}};
const char* const kRecordColumns[] = {"R1", "R2", "R3", "R4"};

// The figures of `row` as they go with its athletes into the corners `after`
// seats them in, where one of them moves into the other corner and the
// other leaves the bout: the corner his place is taken in holds what
// `newcomers` holds there (none of main's figures are the newcomer's). The
// row as it stands where nobody changes corners, turned where both do.
QVariantMap figuresWithTheirAthletes(const QVariantMap& row, const QVariantMap& after, const QVariantMap& newcomers)
{
    int from[3] = {0, 0, 0};
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 2; ++j)
            if (const QString a = BoutIdentity::athlete(after, k); !a.isEmpty() && a == BoutIdentity::athlete(row, j))
                from[k] = j;
    if (cornersTurned(row, after))
        return BoutIdentity::turned(row);
    if (from[1] != 2 && from[2] != 1)
        return row;
    QVariantMap out = row;
    // The row's own spelling of a column it holds.
    auto set = [&](const QString& name, const QVariant& value) {
        for (auto it = out.begin(); it != out.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                it.value() = value;
                return;
            }
    };
    // Corner k's value of a column pair: from the corner its athlete sat in,
    // else the newcomer's.
    auto source = [&](int k) -> const QVariantMap& { return from[k] != 0 ? row : newcomers; };
    auto corner = [&](int k) { return from[k] != 0 ? from[k] : k; };
    for (const auto& [blue, red] : kFigurePairs) {
        const QString names[3] = {QString(), QString::fromLatin1(blue), QString::fromLatin1(red)};
        for (int k = 1; k <= 2; ++k)
            set(names[k], column(source(k), names[corner(k)]));
    }
    // A round record: the judges' blue and red points, then blue's and
    // red's warning counts (a newcomer without one: none).
    for (const char* r : kRecordColumns) {
        if (cell(column(row, r)).isEmpty())
            continue;
        QString records[3];
        for (int k = 1; k <= 2; ++k) {
            records[k] = cell(column(source(k), r));
            if (from[k] == 0 && records[k].split(';').size() != 12)
                records[k] = QStringList(12, QStringLiteral("0")).join(';');
        }
        const QString record = BoutIdentity::recordOfCorners(records[1], corner(1), records[2], corner(2));
        if (!record.isEmpty())
            set(QString::fromLatin1(r), record);
    }
    return out;
}

// Whether the ring's bout holds anything main would need: a result or an
// athlete.
bool holdsSomething(const QVariantMap& row)
{
    for (const char* c : {"Galip", "Karar", "Sira1", "Sira2"})
        if (!cell(column(row, c)).isEmpty())
            return true;
    return false;
}

QString classOf(const QVariantMap& row)
{
    return column(row, "Brans").toString() + "\n" + column(row, "Cinsiyet").toString();
}

// The parts of a bout's write: 0 its own columns, 1 and 2 its sides.
constexpr int kParts = 3;

// How one of the ring's bouts goes: its columns, and what of it waits.
struct BoutPlan {
    std::optional<Why> whole;          // the whole bout waits
    QVariantMap fields;                // the columns the ring changed and main did not
    std::optional<KeptBack> side[3];   // a side that waits (1, 2), and why
};

struct Planner {
    explicit Planner(const Input& input) : in(input) {}

    const Input& in;
    Plan out;

    // Main's athletes by class and back number, as main holds them now:
    // where the draw or a hand entry seated him, else wherever he sits.
    struct Athlete {
        QVariant name, region, club;
        bool seatedThere = false;
    };
    QHash<QString, Athlete> athletes;
    // Main's bouts by class (in key order), and those a bracket links.
    QHash<QString, QList<int>> classes;
    QSet<int> linkedThere;
    // The ring's bouts by main's key of the same bout.
    QHash<int, int> ringOf;
    // Main's bouts entered by hand, by their identity.
    QHash<QString, int> byIdentity;

    void learnMain()
    {
        QList<int> keys = in.main.keys();
        std::sort(keys.begin(), keys.end());
        for (int key : keys) {
            const QVariantMap& row = in.main[key];
            classes[classOf(row)] << key;
            for (int n = 1; n <= 2; ++n) {
                const QString side = QString::number(n);
                const QString number = cell(column(row, "Sira" + side));
                const QString name = column(row, "Ad" + side).toString().trimmed();
                // Only a real back number is one athlete's in the class:
                // not 0, nor a number of a bout entered by hand.
                if (!BoutIdentity::realNumber(row, n) || name.isEmpty())
                    continue;
                const bool seatedHere = cell(column(row, "Tur_Key" + side)).isEmpty();
                const QString id = classOf(row) + "\n" + number;
                const auto known = athletes.constFind(id);
                if (known != athletes.constEnd() && (known->seatedThere || !seatedHere))
                    continue;
                athletes.insert(id, {column(row, "Ad" + side), column(row, "Bolge" + side),
                                     column(row, "Klup" + side), seatedHere});
            }
        }
        // Main's bouts entered by hand by their identity (the first key where
        // an earlier version added one twice).
        if (in.mainColumns.contains(BoutIdentity::kColumn.toLower()))
            for (int key : keys)
                if (const QString id = BoutIdentity::of(in.main[key]); !id.isEmpty() && !byIdentity.contains(id))
                    byIdentity.insert(id, key);
        for (auto it = classes.constBegin(); it != classes.constEnd(); ++it) {
            QList<BracketRules::Bout> bouts;
            for (int key : it.value())
                bouts << BracketRules::Bout::of(in.main[key]);
            for (int key : it.value())
                if (BracketRules::linked(bouts, key))
                    linkedThere.insert(key);
        }
    }

    // --- Which of main's bouts is the ring's --------------------------------------

    // A bout the ring entered by hand carries back numbers of main's there:
    // the ring's numbers of such bouts in main's numbering, as the bases
    // note them, and for a bout main holds under its identity with nothing
    // noted (a ring file restored from an older copy, a ring stopped before
    // it noted main's bout), by its athletes' names. (A drawn bout's numbers
    // are the weigh-in's, the same at every station.) A number main's
    // numbering does not know reads "?" and the number: nobody there.
    QHash<QString, QString> mainNumbers;
    // The same for each bout by its own notes (its key and the number): a
    // ring's bout that took main's row with "Ana Sistemdeki Sonucu Al"
    // holds numbers of main's counter, which the ring's own counter may
    // give another of its bouts, so a number is first the one its own bout
    // noted.
    QHash<QString, QString> boutNumbers;
    static QString boutNumber(int key, const QString& number) { return QString::number(key) + "\n" + number; }

    void learnNumbers()
    {
        for (auto b = in.ring.constBegin(); b != in.ring.constEnd(); ++b) {
            if (!enteredByHand(b->row) || !b->base || b->base->main.isEmpty())
                continue;
            // The two may have agreed on the bout with its corners the other
            // way round at main (turned there since it was added): a number
            // is the athlete's, not his corner's.
            const bool turnedThere = agreedTurned(b->base->ring, b->base->main);
            for (int n = 1; n <= 2; ++n) {
                const QString here = cell(column(b->base->ring, "Sira" + QString::number(n)));
                const QString there = cell(column(b->base->main, "Sira" + QString::number(turnedThere ? 3 - n : n)));
                if (!here.isEmpty() && !there.isEmpty()) {
                    mainNumbers.insert(here, there);
                    boutNumbers.insert(boutNumber(b.key(), here), there);
                }
            }
        }
        for (auto t = out.target.constBegin(); t != out.target.constEnd(); ++t) {
            const RingBout& b = in.ring[t.key()];
            if (!enteredByHand(b.row) || (b.base && !b.base->main.isEmpty()))
                continue;
            const QVariantMap& there = in.main[t.value()];
            for (int n = 1; n <= 2; ++n) {
                const QString side = QString::number(n);
                const QString here = cell(column(b.row, "Sira" + side));
                if (here.isEmpty() || mainNumbers.contains(here))
                    continue;
                // Received with main's database: main's numbers.
                if (t.key() == t.value() && cell(column(there, "Sira" + side)) == here) {
                    mainNumbers.insert(here, here);
                    continue;
                }
                const QString name = column(b.row, "Ad" + side).toString().trimmed();
                for (int m : {n, 3 - n}) {
                    const QString other = QString::number(m);
                    if (column(there, "Ad" + other).toString().trimmed() == name &&
                        !cell(column(there, "Sira" + other)).isEmpty()) {
                        mainNumbers.insert(here, cell(column(there, "Sira" + other)));
                        break;
                    }
                }
            }
            // One athlete found by his name, the other's name corrected at
            // the office: where both stations still seat him under the
            // number their own counter gave the bout (neither exchanged
            // another athlete in), he is main's athlete of the other side.
            for (int n = 1; n <= 2; ++n) {
                const QString here = cell(column(b.row, "Sira" + QString::number(n)));
                const QString found = cell(column(b.row, "Sira" + QString::number(3 - n)));
                if (here.isEmpty() || mainNumbers.contains(here) || !mainNumbers.contains(found) ||
                    !counterNumber(b.row, t.key(), n))
                    continue;
                for (int m = 1; m <= 2; ++m) {
                    const QString other = cell(column(there, "Sira" + QString::number(3 - m)));
                    if (!other.isEmpty() && other == mainNumbers.value(found) && counterNumber(there, t.value(), m)) {
                        mainNumbers.insert(here, cell(column(there, "Sira" + QString::number(m))));
                        break;
                    }
                }
            }
        }
    }
    // Whether side `n` of a bout entered by hand under `key` holds a number
    // the station's counter gave that bout (the key's next two).
    static bool counterNumber(const QVariantMap& row, int key, int n)
    {
        bool read = false;
        const int number = cell(column(row, "Sira" + QString::number(n))).toInt(&read);
        return read && (number == key + 1 || number == key + 2);
    }
    QString mainNumber(const RingBout& b, const QString& number) const
    {
        if (number.isEmpty() || !enteredByHand(b.row))
            return number;
        const int key = column(b.row, "Kura_Key").toInt();
        if (const auto own = boutNumbers.constFind(boutNumber(key, number)); own != boutNumbers.constEnd())
            return *own;
        const auto it = mainNumbers.constFind(number);
        if (it != mainNumbers.constEnd())
            return *it;
        // A bout main holds under its identity, nothing noted of this
        // number: nobody main knows. Otherwise the number is main's (the
        // bout came with main's database), or the bout is not main's yet.
        if (identified(b) && out.target.contains(key) && !(b.base && !b.base->main.isEmpty()))
            return "?" + number;
        return number;
    }
    // The ring's row of the bout in main's numbering.
    QVariantMap asMain(const RingBout& b, QVariantMap row) const
    {
        if (!enteredByHand(b.row))
            return row;
        for (const char* c : {"Sira1", "Sira2", "Galip"}) {
            const QString value = cell(column(row, c));
            if (!value.isEmpty() && value != "-")
                row.insert(c, mainNumber(b, value));
        }
        const int ringKey = column(b.row, "Kura_Key").toInt();
        if (out.target.contains(ringKey))
            row.insert("Kura_Key", out.target.value(ringKey));
        else if (b.base && !b.base->main.isEmpty())
            row.insert("Kura_Key", column(b.base->main, "Kura_Key"));
        return row;
    }

    // Whether the ring's bout carries an identity main can find it by.
    bool identified(const RingBout& b) const
    {
        return !BoutIdentity::of(b.row).isEmpty() && in.mainColumns.contains(BoutIdentity::kColumn.toLower());
    }

    // Whether the ring entered the bout by hand and main has not taken it
    // yet (main holds no bout of it: mainKeyOf is 0). A bout with an
    // identity main held, by the ring's notes (those of the two last agreed,
    // or of a copy that found it there and kept it back: a ring file put
    // back from an older copy learns it again so), is main's bout it
    // deleted since. A bout without one: noted as the ring's own, or of a
    // station file of an earlier version (nothing noted, or noted as
    // received from main, which holds no such bout).
    bool ownBout(int key) const
    {
        const RingBout& b = in.ring[key];
        if (identified(b))
            return !b.heldThere && !(b.base && !b.base->main.isEmpty() &&
                                     BoutIdentity::of(b.base->main) == BoutIdentity::of(b.row));
        return b.own() || enteredByHand(b.row);
    }

    // Whether main's row `there` stands where the ring's bout stands: its
    // class, round and number; or, for a bout entered by hand, its round and
    // number in another class, into which main moved it ("Düzelt"), with the
    // athletes it had.
    bool samePlaceThere(const RingBout& b, const QVariantMap& there, int mainKey) const
    {
        const QVariantMap& agreed = b.base && !b.base->main.isEmpty() ? b.base->main : b.row;
        // A bout entered by hand is its athletes: under its key main may
        // hold another one (its bouts cleared and others entered since).
        if (enteredByHand(b.row) && !sameNames(agreed, there))
            return false;
        if (samePlace(b.row, there))
            return true;
        if (!enteredByHand(b.row) || cell(column(b.row, "Tur")) != cell(column(there, "Tur")) ||
            cell(column(b.row, "Sira")) != cell(column(there, "Sira")) || linkedThere.contains(mainKey))
            return false;
        return !seatedAthlete(there, 1).isEmpty() && sameAthletes(agreed, there);
    }

    // Main's key of the ring's bout `key`, 0 when main holds none. A bout
    // entered by hand with an identity is main's bout of that identity,
    // wherever main keeps it; one without is found as an earlier version
    // found it.
    int mainKeyOf(int key) const
    {
        const RingBout& b = in.ring[key];
        if (identified(b))
            return byIdentity.value(BoutIdentity::of(b.row));
        if (b.own())
            return addedBefore(b);
        if (!b.base && enteredByHand(b.row)) {
            const auto there = in.main.constFind(key);
            if (there == in.main.constEnd() || !sameBout(b.row, *there))
                return addedBefore(b);
        }
        int mainKey = key;
        if (b.base && !b.base->main.isEmpty())
            if (const int noted = cell(column(b.base->main, "Kura_Key")).toInt(); noted != 0)
                mainKey = noted;
        const auto there = in.main.constFind(mainKey);
        if (there != in.main.constEnd() && samePlaceThere(b, *there, mainKey))
            return mainKey;
        return enteredByHand(b.row) ? addedBefore(b) : 0;
    }

    // Main's bout that already holds a bout the ring entered by hand, its
    // note of main's key lost with a station write that failed after main's
    // commit: the row the copy added, the ring's row in every column but the
    // key and the back numbers main gave it (a bout the office entered with
    // the same athletes differs in its times, its region or its date).
    int addedBefore(const RingBout& b) const
    {
        for (int key : classes.value(classOf(b.row))) {
            const QVariantMap& there = in.main[key];
            if (ringOf.contains(key) || !BoutIdentity::of(there).isEmpty())
                continue;
            bool same = true;
            for (auto it = b.row.constBegin(); it != b.row.constEnd() && same; ++it) {
                const QString& name = it.key();
                if (isKeyColumn(name) || is(name, "Sira1") || is(name, "Sira2") || is(name, "Galip") ||
                    !in.mainColumns.contains(name.toLower()))
                    continue;
                same = cell(it.value()) == cell(column(there, name));
            }
            for (int n = 1; n <= 2 && same; ++n) {
                const QString side = QString::number(n);
                const bool wonHere = cell(column(b.row, "Galip")) == cell(column(b.row, "Sira" + side));
                const bool wonThere = cell(column(there, "Galip")) == cell(column(there, "Sira" + side));
                same = wonHere == wonThere;
            }
            if (same)
                return key;
        }
        return 0;
    }

    // --- What of a bout goes ------------------------------------------------------

    // The name, region and club of the athlete on side `n` of `row` as main
    // holds them, where it knows him in the class of `there` by a real back
    // number (an athlete without one is his name: BoutIdentity.h).
    const Athlete* athleteThere(const QVariantMap& there, const QVariantMap& row, int n) const
    {
        if (!BoutIdentity::realNumber(row, n))
            return nullptr;
        const auto it = athletes.constFind(classOf(there) + "\n" + cell(column(row, "Sira" + QString::number(n))));
        return it == athletes.constEnd() ? nullptr : &*it;
    }

    // Side `n` of the ring's row (in main's numbering) as main takes it: who
    // sits there, and what else of the side the ring changed with him. An
    // athlete goes with his name as main holds it; one seated there (an
    // exchange) with his region and club too, as the draw seats them.
    void writeSide(const QVariantMap& ring, const QVariantMap& before, const QVariantMap& there, int n,
                   QVariantMap& fields) const
    {
        const QString side = QString::number(n);
        const Athlete* a = athleteThere(there, ring, n);
        const bool seated = !seatedAthlete(ring, n).isEmpty();
        for (const char* c : kSideColumns) {
            const QString name = QString::fromLatin1(c) + side;
            if (!in.mainColumns.contains(name.toLower()) || is(c, "Derece"))
                continue;
            const bool who = is(c, "Ad") || is(c, "Sira") || is(c, "Tur_Key");
            const bool home = a && seated && (is(c, "Bolge") || is(c, "Klup"));
            if (!who && !home && cell(column(ring, name)) == cell(column(before, name)))
                continue;
            QVariant value = column(ring, name);
            if (a && is(c, "Ad"))
                value = a->name;
            else if (a && is(c, "Bolge"))
                value = a->region;
            else if (a && is(c, "Klup"))
                value = a->club;
            fields.insert(name, value);
        }
    }

    // The bout of main's that side `n` of `row` follows: its Tur_Key, or the
    // label of a bout of the class of `there` (main's row of the bout); 0
    // for a side that seats an athlete, holds nothing or a bye.
    int followedThere(const QVariantMap& row, int n, const QVariantMap& there = {}) const
    {
        const QString side = QString::number(n);
        if (const int from = cell(column(row, "Tur_Key" + side)).toInt(); from != 0)
            return from;
        const QString label = column(row, "Ad" + side).toString();
        if (!cell(column(row, "Sira" + side)).isEmpty() || !BracketRules::isDrawLabel(label))
            return 0;
        for (int other : classes.value(classOf(there.isEmpty() ? row : there)))
            if (labelOf(in.main[other]) == label)
                return other;
        return 0;
    }

    // Whether the ring and main hold the drawn bout `key` decided with one
    // outcome (BoutIdentity's athletes, winner and decision).
    bool decidedAlike(int key) const
    {
        if (!in.ring.contains(key) || !in.main.contains(key) || enteredByHand(in.ring[key].row))
            return false;
        const QVariantMap& there = in.main[key];
        return decided(there) && sameOutcome(there, in.ring[key].row);
    }

    // Why side `n`, which the ring and main changed each its own way, waits:
    // main seated another athlete (the bout the side follows changed there),
    // or the ring emptied it while main still holds the bout it waits for.
    KeptBack sideWaits(int key, const QVariantMap& ring, const QVariantMap& now, int n) const
    {
        const QString side = QString::number(n);
        int from = cell(column(now, "Tur_Key" + side)).toInt();
        if (from == 0)
            for (int other : classes.value(classOf(now)))
                if (labelOf(in.main[other]) == column(now, "Ad" + side).toString())
                    from = other;
        if (from == 0)
            from = cell(column(ring, "Tur_Key" + side)).toInt();
        if (from == 0 || !in.main.contains(from))
            return {Why::ChangedThere, 0, key};
        if (cell(column(ring, "Sira" + side)).isEmpty() && cell(column(ring, "Tur_Key" + side)).isEmpty() &&
            !BracketRules::isDrawLabel(column(ring, "Ad" + side).toString()))
            return {Why::SideEmptied, from, key};
        return {Why::WaitsFor, from, key};
    }

    // The columns of one bout the ring changed and main did not, or what
    // of it waits and why.
    BoutPlan columnsOf(int key, const QVariantMap& now) const
    {
        const RingBout& here = in.ring[key];
        BoutPlan p;
        QVariantMap& fields = p.fields;
        const QVariantMap ring = asMain(here, here.row);
        const bool based = here.base && !here.base->main.isEmpty() && samePlace(here.base->ring, here.row);
        // Main holds the bout's outcome as the ring does (its athletes, its
        // winner and decision; undecided in both too): nothing of it is in
        // dispute, and main keeps its own points and records.
        const bool sameResult = sameOutcome(now, ring);
        // The athletes the two last agreed on, by number: a name main
        // corrected is the same athlete. Without a base nothing tells whose
        // change a side is: its place alone says it is the same bout.
        // (Its corners turned there, or main seating the ring's athletes the
        // other way round, are the same athletes.)
        if (based && !sameResult && !sameAthletes(here.base->main, now) && !cornersTurned(here.base->main, now) &&
            !cornersTurned(now, ring)) {
            p.whole = Why::OtherAthletes;
            return p;
        }
        const QVariantMap ringBefore = based ? asMain(here, here.base->ring) : now;
        const QVariantMap& mainBefore = based ? here.base->main : now;
        // Without a base nothing tells who changed what: main's own result
        // stays, the ring's goes where main holds none.
        if (!based && decided(now) && !sameResult) {
            p.whole = Why::ChangedThere;
            return p;
        }
        const bool decisionChanged = here.decidedHere || !sameDecision(ring, ringBefore);
        // Main decided the bout otherwise since the two last agreed. A bout
        // main holds undecided (reset there to be fought again, or scored
        // there and left) takes the decision the ring made since, whole:
        // the result of the bout fought.
        const bool fought = here.decidedHere && !decided(now);
        // (A result main took back, where the ring holds none either, is
        // nothing in dispute.)
        const bool decidedThere =
            (!sameDecision(now, mainBefore) || !sameDecision(mainBefore, ringBefore)) &&
            !fought && (decided(now) || decided(ring));
        // Main changed nothing of the bout's result since the two last
        // agreed on it (the points, cards and records it held beside the
        // ring's then were its own before, not a decision since): the ring's
        // new decision, or its reset, goes with the points, cards and
        // records it was fought with.
        bool resultAsAgreed = based && decisionChanged && !decidedThere;
        for (const char* c : kResultColumns)
            if (resultAsAgreed && sideOf(c) == 0 && cell(column(now, c)) != cell(column(mainBefore, c)))
                resultAsAgreed = false;
        bool sideChanged[3] = {false, false, false};
        for (int n = 1; n <= 2; ++n)
            sideChanged[n] = seat(ring, n) != seat(ringBefore, n);
        // Main holds the ring's two athletes the other way round: the ring
        // turned the corners and the two agreed on a result since, or both
        // seated them since, each in its own corners. Points, cards and
        // records are by corner: a bout the ring fought again goes with its
        // corners into the bout main holds undecided; else nothing by corner
        // goes, and main keeps its corners. (The ring alone turning them
        // round is its exchange, which goes as one.)
        const bool mainSeated = seat(now, 1) != seat(mainBefore, 1) || seat(now, 2) != seat(mainBefore, 2);
        const bool turned = ((!sideChanged[1] && !sideChanged[2]) || mainSeated) && cornersTurned(now, ring);
        const bool takeCorners = turned && fought;
        if (takeCorners)
            for (int n = 1; n <= 2; ++n)
                writeSide(ring, ringBefore, now, n, fields);
        // A bout's sides and its decision are one outcome too: sides the
        // ring changed (an exchange, a winner taken back) never go into a
        // bout main decided meanwhile, which would stand with athletes it
        // was not fought by. (A result main holds as the two last agreed on
        // it, which the ring took back, goes back with it.)
        if (!sameResult && (sideChanged[1] || sideChanged[2]) &&
            (decidedThere || (decided(now) && !fought && !resultAsAgreed))) {
            p.whole = Why::ChangedThere;
            return p;
        }

        // The decision: the winner, his name and the decision go as one. A
        // decision made here goes as one too when the ring decided the bout
        // again as it had before: main's change since is not the ring's.
        bool decisionGoes = false;
        if (decisionChanged && !sameDecision(now, ring)) {
            // The ring's decision was fought by the athletes it holds on its
            // sides: where main holds another one on a side the ring left
            // as it was (the bout that side comes from deleted or changed
            // there), the decision waits.
            for (int n = 1; n <= 2 && !sameResult && !turned; ++n)
                if (!sideChanged[n] && seat(now, n) != seat(ring, n) && decided(ring)) {
                    p.side[n] = sideWaits(key, ring, now, n);
                    writeSide(ring, ringBefore, now, n, fields);
                }
            if (decidedThere && !sameResult) {
                p.whole = Why::ChangedThere;
                return p;
            }
            for (const char* c : kDecisionColumns)
                fields.insert(c, column(ring, c));
            decisionGoes = true;
        }

        // The sides: who sits there goes with his name, region and club. A
        // side main changed too waits; the other side goes.
        for (int n = 1; n <= 2; ++n) {
            // A bout main decided as the ring did keeps its corners.
            if (!sideChanged[n] || seat(now, n) == seat(ring, n) || (sameResult && decided(now)) || turned)
                continue;
            // A side that waits for a bout in both, the same one, holds what
            // that bout's outcome gives it: the bracket's rules see to it.
            const int followed = followedThere(now, n);
            const bool sameSource = followed != 0 && followed == followedThere(ring, n, now);
            // The bout it follows decided alike in both: main seats its
            // winner there as main names him, whatever spelling of his
            // name the ring carried on.
            if (sameSource && decidedAlike(followed))
                continue;
            if (!sameSource &&
                (seat(now, n) != seat(mainBefore, n) || seat(mainBefore, n) != seat(ringBefore, n))) {
                if (sameResult)
                    continue;
                p.side[n] = sideWaits(key, ring, now, n);
            }
            writeSide(ring, ringBefore, now, n, fields);
        }

        // Main's row as the copy leaves it, seated as the sides written say.
        QVariantMap mainAfter = now;
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            mainAfter.insert(it.key(), it.value());
        // The winner's name is his own bout's: the name main holds (or
        // takes) on the side he sits on there, not a name another athlete
        // of the class carries with the same number.
        if (decisionGoes)
            fields.insert("Salon", winnerNameIn(ring, mainAfter));

        // The rest, column by column. Points, cards and records are by
        // corner: they go with the athlete who scored them, into the corner
        // main seats him in (the ring may seat him in the other one).
        const QVariantMap ringO = orientedAs(ring, mainAfter);
        const QVariantMap ringBeforeO = orientedAs(ringBefore, mainAfter);
        const QVariantMap mainBeforeO = orientedAs(mainBefore, mainAfter);
        // Main's own points, cards and records, where it keeps them, stay
        // with its athletes when the sides written turn its corners, or
        // move one of them into the other corner and seat another athlete
        // where he sat (who holds none of them: the ring's for him).
        const QVariantMap nowO = figuresWithTheirAthletes(now, mainAfter, ringO);
        auto keepMains = [&](const QString& name) {
            if (cell(column(nowO, name)) != cell(column(now, name)))
                fields.insert(name, column(nowO, name));
        };
        const bool planned = !cell(column(now, "StartTime")).isEmpty();
        for (auto it = ringO.constBegin(); it != ringO.constEnd(); ++it) {
            const QString& name = it.key();
            if (isKeyColumn(name) || !in.mainColumns.contains(name.toLower()) || fields.contains(name) ||
                isOneOf(name, kDecisionColumns) || is(name, "Salon"))
                continue;
            const int side = sideOf(name);
            // Who sits on a side is worked out above; the name of an
            // athlete is his number's, as main holds it.
            if (side != 0 && (sideChanged[side] || turned || name.startsWith("Sira", Qt::CaseInsensitive) ||
                              name.startsWith("Tur_Key", Qt::CaseInsensitive) ||
                              name.startsWith("Ad", Qt::CaseInsensitive)))
                continue;
            if (turned && !takeCorners && isResultColumn(name))
                continue;   // by corner, the ring's the other way round
            const QString value = cell(it.value());
            // The bout the ring fought goes with its points, cards and
            // records as the ring holds them.
            if (fought && side == 0 && isResultColumn(name)) {
                if (value != cell(column(now, name)))
                    fields.insert(name, it.value());
                continue;
            }
            // Points, cards and records are the athletes' the ring seats:
            // where main seats another athlete in a corner (the bout he
            // waited for decided there, his place the ring emptied), none
            // of the ring's go there, and main keeps its own.
            if (figureColumn(name) && !sameCorners(ringO, mainAfter)) {
                keepMains(name);
                continue;
            }
            const QString ringHeld = cell(column(ringBeforeO, name));
            if (value == ringHeld) {
                keepMains(name);
                continue;   // not changed on the ring
            }
            const QString there = cell(column(now, name));
            if (there == value)
                continue;   // main holds it already
            // The office's ring plan of the bout (its start time is the
            // plan's alone) stays as main holds it.
            if (isOneOf(name, kPlanColumns) && planned)
                continue;
            // Main changed it too: since the two last agreed, or before, in
            // a column the ring did not change then (the base keeps main's
            // own value of it beside the ring's).
            const QString agreed = cell(column(mainBeforeO, name));
            const QString thereO = cell(column(nowO, name));
            if (thereO == agreed && (agreed == ringHeld || (resultAsAgreed && side == 0 && isResultColumn(name)))) {
                fields.insert(name, it.value());
                continue;
            }
            // (Points scored on a bout neither holds decided are no result
            // yet: the decision goes with the ring's own.)
            if (!isResultColumn(name) || side != 0 || sameResult || (!decided(now) && !decided(ring))) {
                keepMains(name);
                continue;   // main keeps its own
            }
            p.whole = Why::ChangedThere;
            return p;
        }
        // An athlete main's numbering does not know is nobody there: the
        // bout waits rather than seat or crown him under a number of the
        // ring's.
        for (const char* c : {"Sira1", "Sira2", "Galip"})
            if (cell(fields.value(c)).startsWith('?')) {
                p = BoutPlan();
                p.whole = Why::OtherAthletes;
                return p;
            }
        return p;
    }

    // The name of the ring's winner in main's row `after` (the side main
    // seats him on: by a real back number as main holds the athlete in the
    // class, else as that side holds him), or the ring's own spelling where
    // main seats him nowhere.
    QVariant winnerNameIn(const QVariantMap& ring, const QVariantMap& after) const
    {
        const QString winner = winnerOf(ring);
        if (!winner.isEmpty())
            for (int n = 1; n <= 2; ++n)
                if (BoutIdentity::athlete(after, n) == winner) {
                    const Athlete* a = athleteThere(after, after, n);
                    return a ? a->name : column(after, "Ad" + QString::number(n));
                }
        return column(ring, "Salon");
    }

    // --- The bracket, part by part ---------------------------------------------------

    // Of each bout written, the parts that go: its own columns, side 1,
    // side 2. Each bout's first part kept back, and why.
    QHash<int, std::array<bool, kParts>> going;
    QHash<int, KeptBack> why;
    // The ring's bouts an exchange kept back with the other bout of it, and
    // the pairs of the ring's exchanges.
    QHash<int, int> exchangeOf;
    QList<QPair<int, int>> pairs;

    bool hasColumns(int key, int part) const
    {
        const QVariantMap& all = out.writes[key];
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            if (sideOf(it.key()) == part)
                return true;
        return false;
    }

    QVariantMap goingOf(int key) const
    {
        QVariantMap fields;
        const auto parts = going.value(key);
        const QVariantMap& all = out.writes[key];
        // The figures go with the athletes the write seats: not while a
        // side it seats waits (main keeps another athlete there).
        bool figuresGo = true;
        for (int n = 1; n <= 2; ++n)
            figuresGo = figuresGo && (parts[n] || !hasColumns(key, n));
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            if (parts[sideOf(it.key())] && (figuresGo || !figureColumn(it.key())))
                fields.insert(it.key(), it.value());
        return fields;
    }

    bool anyGoing(int key) const { return !goingOf(key).isEmpty(); }

    // Whether a part of the ring's bout that changes main waits.
    bool waits(int key) const
    {
        if (!going.contains(key))
            return out.kept.contains(key);
        for (int part = 0; part < kParts; ++part)
            if (!going.value(key)[part] && hasColumns(key, part))
                return true;
        return false;
    }

    bool writesDecision(int key) const
    {
        for (const char* c : kDecisionColumns)
            if (out.writes[key].contains(c))
                return true;
        return false;
    }

    // Main's bouts of a class as the copy would leave them.
    QList<BracketRules::Bout> project(const QList<int>& keys, bool withWrites) const
    {
        QList<BracketRules::Bout> bouts;
        for (int key : keys) {
            QVariantMap row = in.main[key];
            if (withWrites)
                for (int owner : followedBy.value(key))
                    if (going.value(owner)[0]) {
                        const QVariantMap fields = followers.value(owner).value(key);
                        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                            row.insert(it.key(), it.value());
                    }
            if (withWrites)
                if (const int ring = ringOf.value(key); ring != 0 && going.contains(ring)) {
                    const QVariantMap fields = goingOf(ring);
                    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                        row.insert(it.key(), it.value());
                }
            bouts << BracketRules::Bout::of(row);
        }
        return bouts;
    }

    // The sides of main's bouts that follow a bout whose decision the copy
    // writes, or takes back: they take its new winner, or its label again,
    // as the advancement gives them (the ring's row of that bout is not of
    // the copy: it agreed with main, or the ring deleted it). By the ring's
    // bout whose decision they follow, then main's key.
    QHash<int, QHash<int, QVariantMap>> followers;
    QHash<int, QList<int>> followedBy;   // main's key -> the ring's bouts whose decision it follows

    void followTheDecisions()
    {
        for (int key : std::as_const(in.keys)) {
            const auto written = out.writes.constFind(key);
            if (written == out.writes.constEnd() || !written->contains("Galip"))
                continue;
            const int bout = out.target.value(key);
            const QVariantMap& boutRow = in.main[bout];
            QString winner = cell(written->value("Galip"));
            if (winner == "-")
                winner.clear();
            const QString label = labelOf(boutRow);
            for (int other : classes.value(classOf(boutRow))) {
                const QVariantMap& row = in.main[other];
                // A bout of the copy takes its sides as the ring holds them
                // where it writes them; a side it leaves as main holds it
                // (the ring's side is as the two last agreed on it, main's
                // changed since: the bout it follows taken back there, and
                // decided again on the ring) follows the decision written
                // like a side of main's own. A bout fought at main keeps the
                // athletes it was fought by.
                if (other == bout || decided(row) || BracketRules::Bout::of(row).outsideTheRules())
                    continue;
                const int ringBout = ringOf.value(other);
                for (int n = 1; n <= 2; ++n) {
                    const QString side = QString::number(n);
                    if (ringBout != 0 && (hasColumns(ringBout, n) ||
                                          !follows(in.ring[ringBout].row, n, key, labelOf(in.ring[key].row))))
                        continue;
                    const QString from = cell(column(row, "Tur_Key" + side));
                    const bool follower = from == QString::number(bout) ||
                                          (from.isEmpty() && cell(column(row, "Sira" + side)).isEmpty() &&
                                           column(row, "Ad" + side).toString() == label);
                    if (!follower)
                        continue;
                    QVariantMap want;
                    if (!winner.isEmpty()) {
                        // The winner's name as his own bout holds it now.
                        want = {{"Ad" + side, written->value("Salon")},
                                {"Sira" + side, winner.toInt()},
                                {"Tur_Key" + side, bout}};
                    } else {
                        want = {{"Ad" + side, label}, {"Sira" + side, QVariant()}, {"Tur_Key" + side, QVariant()}};
                    }
                    QVariantMap after = row;
                    for (auto it = want.constBegin(); it != want.constEnd(); ++it)
                        after.insert(it.key(), it.value());
                    if (seat(after, n) == seat(row, n))
                        continue;
                    for (auto it = want.constBegin(); it != want.constEnd(); ++it)
                        followers[key][other].insert(it.key(), it.value());
                    if (!followedBy[other].contains(key))
                        followedBy[other] << key;
                }
            }
        }
    }

    // Keeps a part of a ring's bout back; `dropped` when it held columns.
    void drop(int key, int part, const BracketRules::Fault& f, bool& dropped)
    {
        if (key == 0 || !going.contains(key) || !going[key][part])
            return;
        going[key][part] = false;
        if (!hasColumns(key, part))
            return;
        if (!faultOf.contains(key))
            faultOf.insert(key, f);
        dropped = true;
    }
    QHash<int, BracketRules::Fault> faultOf;

    void leaveOut(const BracketRules::Fault& f, bool& anyDropped)
    {
        using K = BracketRules::Fault;
        bool dropped = false;
        struct Tell {
            bool& mine;
            bool& any;
            ~Tell() { any = any || mine; }
        } tell{dropped, anyDropped};
        const int bout = ringOf.value(f.bout);
        const int from = ringOf.value(f.from);
        // A side the copy fills for a decision it writes, which would break a
        // rule of that bout: the decision waits. (A bout whose winner goes
        // nowhere breaks no rule by its own sides.)
        if (f.kind != K::SideEmptied && f.kind != K::SideFollowsNothing && f.kind != K::WinnerGoesNowhere)
            for (int owner : followedBy.value(f.bout))
                drop(owner, 0, f, dropped);
        switch (f.kind) {
        case K::SideWithoutWinner:
        case K::SideWithoutLabel:
            // The side and the bout it follows go together.
            drop(bout, f.side, f, dropped);
            drop(from, 0, f, dropped);
            break;
        case K::SideFollowsNothing:
        case K::SideEmptied:
            drop(bout, f.side, f, dropped);
            break;
        case K::WinnerGoesNowhere:
            // The side of the bout its winner goes on to, which the ring
            // made wait for another (none there: the class waits).
            drop(from, f.side, f, dropped);
            break;
        case K::AthleteTwice:
            drop(bout, f.side, f, dropped);
            if (!dropped)
                for (int n = 1; n <= 2; ++n)
                    drop(from, n, f, dropped);
            break;
        case K::WinnerNotInBout:
        case K::DecidedWithoutAthletes:
            drop(bout, 0, f, dropped);
            if (!dropped)
                for (int part = 1; part < kParts; ++part)
                    drop(bout, part, f, dropped);
            break;
        }
    }

    // A fault none of whose bouts' parts the copy writes any more: a write
    // elsewhere in the class brought it in. Every write of the class waits.
    void leaveTheClassOut(const BracketRules::Fault& f, const QList<int>& classKeys, bool& dropped)
    {
        for (int key : classKeys)
            for (int part = 0; part < kParts; ++part)
                drop(ringOf.value(key), part, f, dropped);
    }

    // Whether main holds the ring's bout with the ring's athletes.
    bool sameSides(int key) const
    {
        const QVariantMap& there = in.main[out.target.value(key)];
        const QVariantMap ring = asMain(in.ring[key], in.ring[key].row);
        return seat(there, 1) == seat(ring, 1) && seat(there, 2) == seat(ring, 2);
    }

    // Leaves out, part by part, what would bring a fault into a class, until
    // nothing written breaks a rule.
    void keepTheBracketsWhole()
    {
        QHash<QString, QList<BracketRules::Fault>> before;
        for (auto c = classes.constBegin(); c != classes.constEnd(); ++c)
            before.insert(c.key(), BracketRules::faults(project(c.value(), false)));
        pairs = exchanges();
        for (;;) {
            bool dropped = false;
            for (auto c = classes.constBegin(); c != classes.constEnd(); ++c) {
                const QList<BracketRules::Fault> fresh =
                    BracketRules::added(before.value(c.key()), BracketRules::faults(project(c.value(), true)));
                bool here = false;
                for (const BracketRules::Fault& f : fresh)
                    leaveOut(f, here);
                if (!here && !fresh.isEmpty())
                    leaveTheClassOut(fresh.first(), c.value(), here);
                dropped = dropped || here;
            }
            // A decision never goes without its sides.
            for (auto it = going.constBegin(); it != going.constEnd(); ++it) {
                const int key = it.key();
                const bool sideHeld =
                    (!it.value()[1] && hasColumns(key, 1)) || (!it.value()[2] && hasColumns(key, 2));
                if (sideHeld && it.value()[0] && writesDecision(key))
                    drop(key, 0, faultOf.value(key), dropped);
            }
            // Nor do its sides go without it into a bout main holds
            // decided: main's decision, points and cards (by corner) would
            // stand with athletes seated otherwise than they were fought.
            for (auto it = going.constBegin(); it != going.constEnd(); ++it) {
                const int key = it.key();
                if (it.value()[0] || !writesDecision(key) || !decided(in.main[out.target.value(key)]))
                    continue;
                for (int n = 1; n <= 2; ++n)
                    drop(key, n, faultOf.value(key), dropped);
            }
            // Both bouts of an exchange go, or neither: an athlete the ring
            // moved never vanishes from main, nor sits there twice. A bout
            // main already holds with the ring's sides moves no one.
            for (const auto& [bout, partner] : pairs) {
                if (!waits(partner) || !going.contains(bout) || !anyGoing(bout) || sameSides(bout))
                    continue;
                if (!faultOf.contains(bout) && !why.contains(bout))
                    exchangeOf.insert(bout, partner);
                for (int part = 0; part < kParts; ++part)
                    going[bout][part] = false;
                dropped = true;
            }
            if (!dropped)
                return;
        }
    }

    // The bouts whose seated athlete the ring changed, each with the bout
    // the athlete sat in when the two last agreed, and with the bout the
    // athlete who left sits in now (that one may have no base: received
    // from an older station file, or taken back).
    QList<QPair<int, int>> exchanges() const
    {
        QList<QPair<int, int>> pairs;
        for (auto b = in.ring.constBegin(); b != in.ring.constEnd(); ++b) {
            if (!b->base || b->own() || !samePlace(b->base->ring, b->row))
                continue;
            for (int n = 1; n <= 2; ++n) {
                const QString athlete = seatedAthlete(b->row, n);
                if (athlete.isEmpty() || athlete == seatedAthlete(b->base->ring, n))
                    continue;
                for (auto p = in.ring.constBegin(); p != in.ring.constEnd(); ++p)
                    if (p.key() != b.key() && p->base &&
                        (seatedAthlete(p->base->ring, 1) == athlete || seatedAthlete(p->base->ring, 2) == athlete))
                        pairs << qMakePair(b.key(), p.key());
            }
            for (int n = 1; n <= 2; ++n) {
                const QString left = seatedAthlete(b->base->ring, n);
                if (left.isEmpty() || left == seatedAthlete(b->row, 1) || left == seatedAthlete(b->row, 2))
                    continue;
                for (auto p = in.ring.constBegin(); p != in.ring.constEnd(); ++p)
                    if (p.key() != b.key() && (seatedAthlete(p->row, 1) == left || seatedAthlete(p->row, 2) == left))
                        pairs << qMakePair(b.key(), p.key());
            }
        }
        return pairs;
    }

    // A bout the ring decided whose athlete main holds out of it: the bout
    // that side follows there, which main changed (main's key; 0: none).
    int sideChangedThere(int key) const
    {
        const QVariantMap& there = in.main[out.target.value(key)];
        const QVariantMap here = asMain(in.ring[key], in.ring[key].row);
        for (int n = 1; n <= 2; ++n) {
            const QString side = QString::number(n);
            if (cell(column(there, "Sira" + side)) == cell(column(here, "Sira" + side)))
                continue;
            for (const QVariantMap* row : {&there, &here}) {
                const QString from = cell(column(*row, "Tur_Key" + side));
                if (!from.isEmpty() && in.main.contains(from.toInt()))
                    return from.toInt();
            }
            const QString name = column(there, "Ad" + side).toString();
            for (int other : classes.value(classOf(there)))
                if (other != out.target.value(key) && labelOf(in.main[other]) == name)
                    return other;
        }
        return 0;
    }

    // Why each bout kept back by the bracket, whole or in part, waits: with
    // the bout it needs when that one waits, for the bout main changed, or
    // because main changed the bout itself. Nothing yet when it waits with
    // a bout whose reason is still open.
    std::optional<KeptBack> reasonOf(int key, const QList<int>& open) const
    {
        using K = BracketRules::Fault;
        if (why.contains(key))
            return why.value(key);
        if (exchangeOf.contains(key))
            return KeptBack{Why::ExchangePartner, exchangeOf.value(key), key};
        // The other bout of its exchange waits for a cause of its own: this
        // one waits with it.
        for (const auto& [bout, partner] : pairs)
            if (bout == key && partner != key && out.kept.contains(partner) &&
                out.kept.value(partner).why != Why::ExchangePartner)
                return KeptBack{Why::ExchangePartner, partner, key};
        const K f = faultOf.value(key);
        const int mainKey = out.target.value(key);
        // Its winner would go into a bout main changed meanwhile.
        if (f.bout != 0 && followedBy.value(f.bout).contains(key) && !ringOf.contains(f.bout))
            return KeptBack{Why::WaitsFor, f.bout, key};
        // An athlete the ring took out of a bout it deleted since, which
        // main still holds with him.
        if (f.kind == K::AthleteTwice && mainKey == f.bout && f.from != 0 && !in.ringHolds.isEmpty() &&
            !in.ringHolds.contains(f.from) && !ringOf.contains(f.from))
            return KeptBack{Why::DeletedPartner, f.from, key};
        const bool sideRule = f.kind == K::SideWithoutWinner || f.kind == K::SideWithoutLabel;
        const int other = !sideRule ? 0 : (mainKey == f.bout ? f.from : f.bout);
        const int changed = other != 0 ? other : sideChangedThere(key);
        const int otherRing = ringOf.value(changed);
        if (f.kind == K::SideEmptied && mainKey == f.bout && f.from != 0)
            return KeptBack{Why::SideEmptied, f.from, key};
        if (otherRing != 0 && out.kept.contains(otherRing))
            return out.kept.value(otherRing);
        if (changed != 0 && otherRing == 0)
            return KeptBack{Why::WaitsFor, changed, key};
        if (otherRing != 0 && otherRing != key && open.contains(otherRing))
            return std::nullopt;
        return KeptBack{Why::ChangedThere, 0, key};
    }

    void keptOfTheBracket()
    {
        QList<int> open;
        for (int key : in.keys)
            if (going.contains(key) && !out.kept.contains(key) && waits(key))
                open << key;
        while (!open.isEmpty()) {
            bool told = false;
            for (auto it = open.begin(); it != open.end();) {
                if (const std::optional<KeptBack> kept = reasonOf(*it, open)) {
                    out.kept.insert(*it, *kept);
                    it = open.erase(it);
                    told = true;
                } else {
                    ++it;
                }
            }
            // Bouts that wait only for each other: the first as its own.
            if (!told) {
                const int key = open.takeFirst();
                out.kept.insert(key, {Why::ChangedThere, 0, key});
            }
        }
    }

    // A kept-back bout whose side comes (on the ring) from another kept-back
    // bout is told with that bout: one text for the chain, which the
    // operator brings in line from its first bout. Side 1's bout first, the
    // chain followed back to its first bout: the same text whatever else
    // is kept back. A bout partly written, or waiting with the other bout of
    // its exchange, has a cause of its own.
    void tellChainsOnce()
    {
        QHash<int, int> firstOf;
        std::function<int(int, QSet<int>&)> first = [&](int key, QSet<int>& seen) -> int {
            if (const auto it = firstOf.constFind(key); it != firstOf.constEnd())
                return *it;
            if (seen.contains(key))
                return key;
            seen.insert(key);
            const QVariantMap& ring = in.ring.value(key).row;
            int found = key;
            for (int n = 1; n <= 2 && found == key; ++n) {
                for (int from : std::as_const(in.keys)) {
                    if (from == key || !out.kept.contains(from))
                        continue;
                    if (follows(ring, n, from, labelOf(in.ring.value(from).row))) {
                        found = first(from, seen);
                        break;
                    }
                }
            }
            firstOf.insert(key, found);
            return found;
        };
        QHash<int, KeptBack> told;
        for (int key : std::as_const(in.keys)) {
            if (!out.kept.contains(key))
                continue;
            const KeptBack own = out.kept.value(key);
            if (own.why == Why::SideEmptied || own.why == Why::ExchangePartner || own.why == Why::DeletedPartner ||
                out.writes.contains(key)) {
                told.insert(key, own);
                continue;
            }
            QSet<int> seen;
            const int chainStart = first(key, seen);
            told.insert(key, chainStart == key ? own : out.kept.value(chainStart));
        }
        for (auto it = told.constBegin(); it != told.constEnd(); ++it)
            out.kept[it.key()] = it.value();
    }

    void run()
    {
        learnMain();
        // Main's bout of each of the ring's.
        for (int key : in.keys) {
            const auto here = in.ring.constFind(key);
            if (here == in.ring.constEnd()) {
                out.gone << key;
                continue;
            }
            const int mainKey = mainKeyOf(key);
            if (mainKey != 0) {
                out.target.insert(key, mainKey);
                ringOf.insert(mainKey, key);
            } else if (!holdsSomething(here->row)) {
                out.gone << key;
            } else if (ownBout(key)) {
                out.added << key;   // a bout of its own in main
            } else {
                out.kept.insert(key, {Why::NotThere, 0, key});
            }
        }
        learnNumbers();
        // What of each goes.
        for (int key : in.keys) {
            if (!out.target.contains(key))
                continue;
            BoutPlan p = columnsOf(key, in.main[out.target[key]]);
            if (p.whole) {
                out.kept.insert(key, {*p.whole, 0, key});
                continue;
            }
            out.writes.insert(key, p.fields);
            going.insert(key, {true, true, true});
            for (int n = 1; n <= 2; ++n) {
                if (!p.side[n])
                    continue;
                going[key][n] = false;
                if (!why.contains(key))
                    why.insert(key, *p.side[n]);
            }
        }
        followTheDecisions();
        keepTheBracketsWhole();
        keptOfTheBracket();
        for (auto it = followers.constBegin(); it != followers.constEnd(); ++it)
            if (going.value(it.key())[0])
                for (auto f = it->constBegin(); f != it->constEnd(); ++f)
                    for (auto c = f->constBegin(); c != f->constEnd(); ++c)
                        out.follow[f.key()].insert(c.key(), c.value());
        // What goes of the bouts kept back in part; what waits of them.
        for (auto it = going.constBegin(); it != going.constEnd(); ++it) {
            const int key = it.key();
            if (!out.kept.contains(key))
                continue;
            const QVariantMap all = out.writes.value(key);
            const QVariantMap fields = goingOf(key);
            QStringList held;
            for (auto c = all.constBegin(); c != all.constEnd(); ++c)
                if (!fields.contains(c.key()))
                    held << c.key();
            if (fields.isEmpty())
                out.writes.remove(key);
            else
                out.writes.insert(key, fields);
            held.sort();
            if (!fields.isEmpty())
                out.held.insert(key, held);
        }
        tellChainsOnce();
        for (int key : in.keys)
            if (!out.kept.contains(key) && !out.gone.contains(key))
                out.done << key;
    }
};

} // namespace

QVariant column(const QVariantMap& row, const QString& name)
{
    return BracketRules::column(row, name);
}

QString labelOf(const QVariantMap& row)
{
    return MatchState::turMac(column(row, "Tur").toString(), column(row, "Sira").toString());
}

QString boutName(const QVariantMap& row)
{
    return column(row, "Brans").toString() + "/ " + labelOf(row);
}

bool follows(const QVariantMap& row, int n, int from, const QString& label)
{
    const QString side = QString::number(n);
    const QString key = cell(column(row, "Tur_Key" + side));
    if (!key.isEmpty())
        return key == QString::number(from);
    return column(row, "Ad" + side).toString() == label;
}

bool samePlace(const QVariantMap& a, const QVariantMap& b)
{
    return sameIn(a, b, kPlaceColumns);
}

bool enteredByHand(const QVariantMap& row)
{
    return BoutIdentity::enteredByHand(row);
}

bool sameBout(const QVariantMap& here, const QVariantMap& there)
{
    // Bouts entered by hand: their identity, where either has one; else
    // (bouts of an earlier version) their place, numbers and names.
    if (enteredByHand(here) && enteredByHand(there)) {
        const QString a = BoutIdentity::of(here);
        const QString b = BoutIdentity::of(there);
        if (!a.isEmpty() || !b.isEmpty())
            return a == b;
        return samePlace(here, there) && sameAthletes(here, there) && sameNames(here, there);
    }
    return samePlace(here, there) && sameAthletes(here, there);
}

bool isResultColumn(const QString& name)
{
    return isOneOf(name, kResultColumns);
}

int sideOf(const QString& name)
{
    for (const char* c : kSideColumns) {
        const QLatin1String stem(c);
        if (name.size() == stem.size() + 1 && name.startsWith(stem, Qt::CaseInsensitive)) {
            if (name.endsWith('1'))
                return 1;
            if (name.endsWith('2'))
                return 2;
        }
    }
    return 0;
}

Plan plan(const Input& in)
{
    Planner p(in);
    p.run();
    return p.out;
}

} // namespace MainCopyPlan

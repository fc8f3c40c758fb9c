#include "scoring/MainCopyPlan.h"

#include "competition/BracketRules.h"
#include "competition/MatchState.h"

#include <algorithm>
#include <functional>

namespace MainCopyPlan {

using BracketRules::cell;

namespace {

bool isKeyColumn(const QString& name)
{
    return name.compare("Kura_Key", Qt::CaseInsensitive) == 0;
}

// The columns of a bout's outcome: its winner, his name, the decision.
const char* const kDecisionColumns[] = {"Galip", "Salon", "Karar"};

bool isDecisionColumn(const QString& name)
{
    for (const char* c : kDecisionColumns)
        if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A bout's sides.
const char* const kSideColumns[] = {"Ad1", "Sira1", "Tur_Key1", "Ad2", "Sira2", "Tur_Key2"};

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

// What a result is made of: the sides, the decision, the points, the
// judges' cards and warnings, the round records.
const char* const kResultColumns[] = {"Ad1",  "Ad2",  "Sira1", "Sira2", "Tur_Key1", "Tur_Key2", "Galip", "Salon",
                                      "Karar", "Puan1", "Puan2", "Foul1", "Foul2",   "H1M",      "H2M",   "H3M",
                                      "H1K",  "H2K",  "H3K",   "C1M",   "C2M",      "C3M",      "C1K",   "C2K",
                                      "C3K",  "R1",   "R2",    "R3",    "R4"};

QString winnerOf(const QVariantMap& row)
{
    const BracketRules::Bout b = BracketRules::Bout::of(row);
    return b.hasWinner() ? b.winner : QString();
}

QString decisionOf(const QVariantMap& row)
{
    return column(row, "Karar").toString().trimmed();
}

bool decided(const QVariantMap& row)
{
    return !winnerOf(row).isEmpty() || !decisionOf(row).isEmpty();
}

// Whether the two rows hold one outcome: the same sides, winner and decision.
bool sameOutcome(const QVariantMap& a, const QVariantMap& b)
{
    return winnerOf(a) == winnerOf(b) && decisionOf(a) == decisionOf(b) && sameIn(a, b, kSideColumns);
}

// The back number of the athlete seated on side `n` (by the draw or by
// hand); "" for a side that waits for a bout, holds its winner, a label, "-"
// or nothing.
QString seatedNumber(const QVariantMap& row, int n)
{
    const QString side = QString::number(n);
    if (!cell(column(row, "Tur_Key" + side)).isEmpty())
        return QString();
    return cell(column(row, "Sira" + side));
}

// The athlete seated on side `n`: his back number and name; "" as above.
QString seated(const QVariantMap& row, int n)
{
    const QString number = seatedNumber(row, n);
    if (number.isEmpty())
        return QString();
    return number + "|" + column(row, "Ad" + QString::number(n)).toString().trimmed();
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

struct Planner {
    const Input& in;
    Plan out;
    // The columns of one bout the ring changed and main did not, or the
    // reason it waits.
    std::optional<Why> columnsOf(const RingBout& here, const QVariantMap& now, QVariantMap& fields) const
    {
        const QVariantMap& ring = here.row;
        const bool based = here.base && samePlace(here.base->ring, ring);
        // Main holds the bout's outcome as the ring does (its sides, its
        // winner and decision; undecided in both too): nothing of it is in
        // dispute, and main keeps its own points and records.
        const bool sameResult = sameOutcome(now, ring);
        // The athletes the two last agreed on. Without a base nothing tells
        // whose change a side is: its place alone says it is the same bout.
        if (based && !sameResult && !sameBout(here.base->main, now))
            return Why::OtherAthletes;
        const QVariantMap& ringBefore = based ? here.base->ring : now;
        const QVariantMap& mainBefore = based ? here.base->main : now;
        // Without a base nothing tells who changed what: main's own result
        // stays, the ring's goes where main holds none.
        if (!based && decided(now) && !sameResult)
            return Why::ChangedThere;
        // A decision is one: the winner, his name and the decision go
        // together when the ring changed one of them, so that main never
        // holds one computer's winner beside the other's decision. A
        // decision made here goes as one too when the ring decided the bout
        // again as it had before: main's change since is not taken for the
        // ring's.
        const bool decisionChanged = here.decidedHere || !sameIn(ring, ringBefore, kDecisionColumns);
        // A bout's sides and its decision are one outcome too: sides the
        // ring changed (an exchange, a winner taken back) never go into a
        // bout main decided meanwhile, which would stand with athletes it
        // was not fought by.
        if (!sameResult) {
            const bool sidesChanged = !sameIn(ring, ringBefore, kSideColumns);
            const bool decidedThere =
                !sameIn(now, mainBefore, kDecisionColumns) || !sameIn(mainBefore, ringBefore, kDecisionColumns);
            if (sidesChanged && decidedThere)
                return Why::ChangedThere;
        }
        for (auto it = ring.constBegin(); it != ring.constEnd(); ++it) {
            if (isKeyColumn(it.key()) || !in.mainColumns.contains(it.key().toLower()))
                continue;
            const QString value = cell(it.value());
            const QString ringHeld = cell(column(ringBefore, it.key()));
            if (value == ringHeld && !(decisionChanged && isDecisionColumn(it.key())))
                continue;   // not changed on the ring
            const QString there = cell(column(now, it.key()));
            if (there == value)
                continue;   // main holds it already
            // Main changed it too: since the two last agreed, or before, in
            // a column the ring did not change then (the base keeps main's
            // own value of it beside the ring's).
            const QString agreed = cell(column(mainBefore, it.key()));
            if (there == agreed && agreed == ringHeld) {
                fields.insert(it.key(), it.value());
                continue;
            }
            if (!isResultColumn(it.key()) || sameResult)
                continue;   // main keeps its own
            return Why::ChangedThere;
        }
        return std::nullopt;
    }

    // A bout the ring decided whose athlete main holds out of it: the bout
    // that side follows there, which main changed (0: none).
    int sideChangedThere(int key) const
    {
        const QVariantMap& there = in.main[key];
        const QVariantMap& here = in.ring[key].row;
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
            for (auto it = in.main.constBegin(); it != in.main.constEnd(); ++it)
                if (it.key() != key && labelOf(*it) == name && column(*it, "Brans") == column(there, "Brans") &&
                    column(*it, "Cinsiyet") == column(there, "Cinsiyet"))
                    return it.key();
        }
        return 0;
    }

    // A bout whose row would break the bracket waits, and so does the bout
    // its side follows (or the bout that follows it) when the copy writes
    // that one too; until nothing written breaks it.
    void keepTheBracketsWhole()
    {
        const QList<QPair<int, int>> pairs = exchanges();
        for (;;) {
            leaveOutWhatBreaksTheBrackets();
            // Both bouts of an exchange go, or neither: an athlete the ring
            // moved never vanishes from main, nor sits there twice. A bout
            // main already holds with the ring's sides moves no one.
            bool split = false;
            for (const auto& [bout, partner] : pairs) {
                if (out.writes.contains(bout) && out.kept.contains(partner) && !sameSides(bout)) {
                    out.writes.remove(bout);
                    out.kept.insert(bout, out.kept.value(partner));
                    split = true;
                }
            }
            if (!split)
                return;
        }
    }

    // Whether main holds the ring's bout with the ring's sides.
    bool sameSides(int key) const { return sameIn(in.main[key], in.ring[key].row, kSideColumns); }

    // The bouts whose seated athlete the ring changed, each with the bout
    // the athlete sat in when the two last agreed, and with the bout the
    // athlete who left sits in now (that one may have no base: received
    // from an older station file, or taken back).
    QList<QPair<int, int>> exchanges() const
    {
        QList<QPair<int, int>> pairs;
        for (auto b = in.ring.constBegin(); b != in.ring.constEnd(); ++b) {
            if (!b->base || !samePlace(b->base->ring, b->row))
                continue;
            for (int n = 1; n <= 2; ++n) {
                const QString athlete = seatedNumber(b->row, n);
                if (athlete.isEmpty() || athlete == seatedNumber(b->base->ring, n))
                    continue;
                for (auto p = in.ring.constBegin(); p != in.ring.constEnd(); ++p)
                    if (p.key() != b.key() && p->base &&
                        (seatedNumber(p->base->ring, 1) == athlete || seatedNumber(p->base->ring, 2) == athlete))
                        pairs << qMakePair(b.key(), p.key());
            }
            for (int n = 1; n <= 2; ++n) {
                const QString left = seatedNumber(b->base->ring, n);
                if (left.isEmpty() || left == seatedNumber(b->row, 1) || left == seatedNumber(b->row, 2))
                    continue;
                for (auto p = in.ring.constBegin(); p != in.ring.constEnd(); ++p)
                    if (p.key() != b.key() && (seatedNumber(p->row, 1) == left || seatedNumber(p->row, 2) == left))
                        pairs << qMakePair(b.key(), p.key());
            }
        }
        return pairs;
    }

    void leaveOutWhatBreaksTheBrackets()
    {
        const QList<BracketRules::LeftOut> left = BracketRules::leaveOut(in.main, out.writes);
        // Pass by pass: a bout left out in a later pass may wait with one of
        // an earlier pass.
        QHash<int, KeptBack> earlier;
        int pass = 0;
        for (const BracketRules::LeftOut& l : left) {
            if (l.pass != pass) {
                out.kept.insert(earlier);
                earlier.clear();
                pass = l.pass;
            }
            const BracketRules::Fault& f = l.fault;
            const bool sideRule = f.kind == BracketRules::Fault::SideWithoutWinner ||
                                  f.kind == BracketRules::Fault::SideWithoutLabel;
            const int other = !sideRule ? 0 : (l.bout == f.bout ? f.from : f.bout);
            const int changed = other != 0 ? other : sideChangedThere(l.bout);
            KeptBack kept;
            if (f.kind == BracketRules::Fault::SideEmptied && l.bout == f.bout && f.from != 0) {
                kept.why = Why::SideEmptied;
                kept.changed = f.from;
                kept.toldWith = l.bout;
            } else if (changed != 0 && out.kept.contains(changed)) {
                kept = out.kept.value(changed);   // waits with the bout it needs
            } else if (changed != 0 && !out.writes.contains(changed) && !isLeftOut(left, changed, l.pass)) {
                kept.why = Why::WaitsFor;
                kept.changed = changed;
                kept.toldWith = l.bout;
            } else {
                kept.toldWith = l.bout;
            }
            earlier.insert(l.bout, kept);
        }
        out.kept.insert(earlier);
    }

    // Whether `key` was still written in that pass (left out in it or later).
    static bool isLeftOut(const QList<BracketRules::LeftOut>& left, int key, int pass)
    {
        for (const BracketRules::LeftOut& l : left)
            if (l.bout == key && l.pass >= pass)
                return true;
        return false;
    }

    // A kept-back bout whose side comes (on the ring) from another kept-back
    // bout is told with that bout: one text for the chain, which the
    // operator brings in line from its first bout. Side 1's bout first, the
    // chain followed back to its first bout: the same text whatever else
    // is kept back.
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
            QSet<int> seen;
            const int chainStart = first(key, seen);
            told.insert(key, chainStart == key ? out.kept.value(key) : out.kept.value(chainStart));
        }
        for (auto it = told.constBegin(); it != told.constEnd(); ++it)
            out.kept[it.key()] = it.value();
    }

    void run()
    {
        for (int key : in.keys) {
            const auto here = in.ring.constFind(key);
            if (here == in.ring.constEnd()) {
                out.gone << key;
                continue;
            }
            const auto there = in.main.constFind(key);
            if (there == in.main.constEnd() || !samePlace(here->row, *there)) {
                if (holdsSomething(here->row))
                    out.kept.insert(key, {Why::NotThere, 0, key});
                else
                    out.gone << key;
                continue;
            }
            QVariantMap fields;
            if (const std::optional<Why> why = columnsOf(*here, *there, fields))
                out.kept.insert(key, {*why, 0, key});
            else
                out.writes.insert(key, fields);
        }
        keepTheBracketsWhole();
        tellChainsOnce();
        for (int key : in.keys)
            if (!out.kept.contains(key) && !out.gone.contains(key))
                out.done << key;
    }
};

} // namespace

QVariant column(const QVariantMap& row, const QString& name)
{
    const auto exact = row.constFind(name);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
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

bool sameBout(const QVariantMap& here, const QVariantMap& there)
{
    return samePlace(here, there) && seated(here, 1) == seated(there, 1) && seated(here, 2) == seated(there, 2);
}

bool isResultColumn(const QString& name)
{
    for (const char* c : kResultColumns)
        if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Plan plan(const Input& in)
{
    Planner p{in, {}};
    p.run();
    return p.out;
}

} // namespace MainCopyPlan

#include "app/GatherPlan.h"

#include "competition/BoutIdentity.h"
#include "competition/BracketRules.h"
#include "scoring/MainCopyPlan.h"
#include "scoring/MainDatabaseCopy.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace GatherPlan {

namespace {

using BracketRules::cell;
using MainCopyPlan::column;

QString side(int n)
{
    return QString::number(n);
}

QString text(const QVariantMap& row, const QString& name)
{
    return cell(column(row, name));
}

QString nameOn(const QVariantMap& row, int n)
{
    return column(row, "Ad" + side(n)).toString().trimmed();
}

QString decisionOf(const QVariantMap& row)
{
    return column(row, "Karar").toString().trimmed();
}

// Sets a column of the row under the row's own spelling of it.
void put(QVariantMap& row, const QString& name, const QVariant& value)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    row.insert(name, value);
}

// Decided here by any means: a decision, or a winner (chosen without a
// decision too). The gathering never changes such a bout.
bool decidedHere(const QVariantMap& row)
{
    return !decisionOf(row).isEmpty() || !column(row, "Salon").toString().trimmed().isEmpty() ||
           !text(row, "Galip").isEmpty();
}

// The same outcome: the same athlete won (BoutIdentity's rule), with the
// same decision.
bool sameDecision(const QVariantMap& a, const QVariantMap& b)
{
    return BoutIdentity::winner(a) == BoutIdentity::winner(b) && decisionOf(a) == decisionOf(b);
}

QString classOf(const QVariantMap& row)
{
    return column(row, "Brans").toString() + "\n" + column(row, "Cinsiyet").toString();
}

// The number on side `n` of a bout entered by hand as one of the bout's own
// two (1, 2): the counter gives such a bout its key and then its two
// athletes' numbers. 0 for another number: an athlete exchanged in from
// another bout, or numbers another station gave.
int ownNumber(const QVariantMap& row, int n)
{
    bool keyRead = false;
    bool numberRead = false;
    const int key = text(row, "Kura_Key").toInt(&keyRead);
    const int number = text(row, "Sira" + side(n)).toInt(&numberRead);
    if (!keyRead || !numberRead)
        return 0;
    const int own = number - key;
    return own == 1 || own == 2 ? own : 0;
}

// Where the athletes of the copy's bout entered by hand sit in this
// station's bout of its identity: at[n - 1] is the side here of the copy's
// side n, 0 where that athlete is not in the bout here.
struct Seating {
    int at[2] = {0, 0};

    bool same() const { return at[0] != 0 && at[1] != 0 && at[0] != at[1]; }
    bool turned() const { return same() && at[0] == 2; }
};

Seating seatingOf(const QVariantMap& copied, const QVariantMap& here)
{
    Seating s;
    const QString c1 = nameOn(copied, 1);
    const QString c2 = nameOn(copied, 2);
    const QString h1 = nameOn(here, 1);
    const QString h2 = nameOn(here, 2);
    // Both names as the two stations hold them: side by side, or each in
    // the other's corner.
    if (c1 != c2 && !c1.isEmpty() && !c2.isEmpty()) {
        if (c1 == h1 && c2 == h2) {
            s.at[0] = 1;
            s.at[1] = 2;
            return s;
        }
        if (c1 == h2 && c2 == h1) {
            s.at[0] = 2;
            s.at[1] = 1;
            return s;
        }
    }
    // Else by the bout's own numbers (a name corrected keeps his number):
    // the copy's own two as this station's own two, or one of this
    // station's own two the copy holds as it is (the copy's station took
    // the bout with this station's numbering); a number the copy holds as
    // it is under this station's key of the bout (its station received the
    // bout with this station's key and numbers, an athlete exchanged in
    // here included); and an athlete exchanged in from another bout by his
    // name.
    const bool keyHere = !text(copied, "Kura_Key").isEmpty() && text(copied, "Kura_Key") == text(here, "Kura_Key");
    for (int n = 1; n <= 2; ++n) {
        const int own = ownNumber(copied, n);
        const QString number = text(copied, "Sira" + side(n));
        for (int m = 1; m <= 2; ++m) {
            if (own != 0 ? ownNumber(here, m) == own
                         : (ownNumber(here, m) != 0 || keyHere) && !number.isEmpty() &&
                               number == text(here, "Sira" + side(m)))
                s.at[n - 1] = m;
        }
    }
    // A copy that holds one of this station's own two as it is, not as
    // one of its own station's, took the bout with this station's
    // numbering: its other number is this station's too (an athlete
    // exchanged in here, his name corrected since).
    bool ourNumbering = false;
    for (int n = 1; n <= 2; ++n)
        for (int m = 1; m <= 2; ++m)
            if (ownNumber(copied, n) == 0 && ownNumber(here, m) != 0 && s.at[n - 1] == m)
                ourNumbering = true;
    for (int n = 1; n <= 2 && ourNumbering; ++n) {
        const QString number = text(copied, "Sira" + side(n));
        for (int m = 1; m <= 2 && s.at[n - 1] == 0; ++m)
            if (s.at[2 - n] != m && !number.isEmpty() && number == text(here, "Sira" + side(m)))
                s.at[n - 1] = m;
    }
    for (int n = 1; n <= 2; ++n) {
        if (s.at[n - 1] != 0)
            continue;
        for (int m : {n, 3 - n})
            if (s.at[2 - n] != m && !nameOn(copied, n).isEmpty() && nameOn(copied, n) == nameOn(here, m)) {
                s.at[n - 1] = m;
                break;
            }
    }
    return s;
}

// The copy's bout entered by hand as this station's bout `here` of its
// identity would hold it: this station's key, place and identity; on each
// side the back number and the name, region and club this station holds
// for that athlete; the rest of the corners' columns turned where the
// athletes sit the other way round here; the winner this station's number
// and name of his side.
QVariantMap asHere(const QVariantMap& copied, const QVariantMap& here, const Seating& seating)
{
    QVariantMap row = seating.turned() ? BoutIdentity::turned(copied) : copied;
    const int winner = BoutIdentity::winnerSide(row);
    const QString galip = text(row, "Galip");
    for (const QString& c : {QStringLiteral("Kura_Key"), QStringLiteral("Brans"), QStringLiteral("Cinsiyet"),
                             QStringLiteral("Tur"), QStringLiteral("Sira"), BoutIdentity::kColumn})
        put(row, c, column(here, c));
    for (int n = 1; n <= 2; ++n)
        for (const char* stem : {"Ad", "Sira", "Bolge", "Klup"})
            put(row, QString::fromLatin1(stem) + side(n), column(here, QString::fromLatin1(stem) + side(n)));
    if (winner != 0) {
        put(row, "Galip", text(here, "Sira" + side(winner)));
        put(row, "Salon", column(here, "Ad" + side(winner)));
    } else if (!galip.isEmpty() && galip != "-") {
        // A winner on neither side (a row an earlier version broke): none
        // of this station's numbers, so the bracket's rules keep it out.
        put(row, "Galip", "?" + galip);
    }
    return row;
}

// The columns of a side that seat a winner the copy advanced.
const char* const kSeatColumns[] = {"Ad", "Sira", "Tur_Key", "Dis", "Bolge", "Klup", "Tip"};

// Whether side `n` of a bout waits for the bout `from` (labelled `label`):
// it names that bout (Tur_Key), or holds its label and no athlete.
bool waitsFor(const QVariantMap& row, int n, int from, const QString& label)
{
    const QString key = text(row, "Tur_Key" + side(n));
    if (!key.isEmpty())
        return key == QString::number(from);
    return text(row, "Sira" + side(n)).isEmpty() && !label.isEmpty() && column(row, "Ad" + side(n)).toString() == label;
}

// What the copy brings to one of this station's bouts.
struct Proposal {
    QVariantMap row;            // the copy's bout as this station would hold it
    bool result = false;        // its own columns go (the result), with both sides
    bool side[2] = {false, false};
    bool seatable[2] = {false, false};   // the side seats a winner into a side still waiting here
};

struct Planner {
    const Input& in;
    Plan out;

    QList<int> keys;                       // this station's bouts, in key order
    QHash<QString, int> byIdentity;        // this station's bouts entered by hand, by identity (the first key)
    QHash<int, Proposal> proposals;        // by this station's key
    QList<int> targets;                    // of each row of the copy: this station's same bout, 0 none
    QList<int> resultOf;                   // of each row of the copy: the key its result was proposed for, 0 none
    // The sides here that wait for a bout whose result the copy brings:
    // (bout, side) -> that bout. A result taken moves its winner on into
    // them, as a decision does, where the copy does not seat that side
    // itself (a copy without the later bout: a ring that deleted it, or a
    // copy of a station that holds only some bouts of the class).
    QHash<QPair<int, int>, int> moves;

    explicit Planner(const Input& input) : in(input)
    {
        keys = in.here.keys();
        std::sort(keys.begin(), keys.end());
        if (hasIdentities())
            for (int key : std::as_const(keys))
                if (const QString id = BoutIdentity::of(in.here[key]); !id.isEmpty() && !byIdentity.contains(id))
                    byIdentity.insert(id, key);
    }

    bool hasIdentities() const { return in.columns.contains(BoutIdentity::kColumn.toLower()); }

    // Whether this station finds the copy's bout by its identity.
    bool identified(const QVariantMap& row) const
    {
        return hasIdentities() && BoutIdentity::enteredByHand(row) && !BoutIdentity::of(row).isEmpty();
    }

    // The copy's row as compared with this station's: without an identity
    // this station cannot hold.
    QVariantMap comparable(QVariantMap row) const
    {
        if (!hasIdentities())
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(BoutIdentity::kColumn, Qt::CaseInsensitive) == 0) {
                    row.erase(it);
                    break;
                }
        return row;
    }

    // This station's bout of the copy's, 0 for none.
    int sameBoutHere(const QVariantMap& row) const
    {
        if (identified(row)) {
            const int key = byIdentity.value(BoutIdentity::of(row));
            return key != 0 && seatingOf(row, in.here[key]).same() ? key : 0;
        }
        const int key = text(row, "Kura_Key").toInt();
        const auto it = in.here.constFind(key);
        return it != in.here.constEnd() && MainCopyPlan::sameBout(comparable(row), *it) ? key : 0;
    }

    // The copy's bout as this station's bout `key` would hold it.
    QVariantMap asHereIn(const QVariantMap& row, int key) const
    {
        if (!identified(row))
            return row;
        const QVariantMap& here = in.here[key];
        return asHere(row, here, seatingOf(row, here));
    }

    // --- What the copy brings -------------------------------------------------------

    void propose()
    {
        QSet<int> claimed;
        for (int i = 0; i < int(in.copy.size()); ++i) {
            const QVariantMap& row = in.copy[i];
            const int key = sameBoutHere(row);
            targets << key;
            resultOf << 0;
            if (key == 0 || claimed.contains(key) || decidedHere(in.here[key]))
                continue;
            claimed.insert(key);
            const QVariantMap& here = in.here[key];
            Proposal p;
            p.row = asHereIn(row, key);
            for (int n = 1; n <= 2; ++n)
                p.seatable[n - 1] = !text(row, "Sira" + side(n)).isEmpty() && text(here, "Sira" + side(n)).isEmpty();
            if (!decisionOf(row).isEmpty()) {
                p.result = true;
                p.side[0] = p.side[1] = true;
                resultOf[i] = key;
            } else {
                p.side[0] = p.seatable[0];
                p.side[1] = p.seatable[1];
            }
            if (p.result || p.side[0] || p.side[1])
                proposals.insert(key, p);
        }
        for (auto it = proposals.constBegin(); it != proposals.constEnd(); ++it) {
            if (!it->result || BoutIdentity::winnerSide(it->row) == 0)
                continue;
            const QVariantMap& decided = in.here[it.key()];
            const QString label = BracketRules::Bout::of(decided).label();
            for (int key : std::as_const(keys)) {
                const QVariantMap& next = in.here[key];
                if (key == it.key() || classOf(next) != classOf(decided) || decidedHere(next))
                    continue;
                for (int n = 1; n <= 2; ++n)
                    if (waitsFor(next, n, it.key(), label))
                        moves.insert(qMakePair(key, n), it.key());
            }
        }
    }

    // Whether the proposal for bout `key` writes part `part` of it itself.
    bool proposes(int key, int part) const
    {
        const auto it = proposals.constFind(key);
        return it != proposals.constEnd() && (part == 0 ? it->result : it->side[part - 1]);
    }

    // The bout whose result moves its winner into side `n` of bout `key`
    // here, 0 for none (no result taken waits there, or the copy seats
    // that side itself).
    int movedFrom(int key, int n) const
    {
        const int from = moves.value(qMakePair(key, n));
        return from != 0 && proposes(from, 0) && !proposes(key, n) ? from : 0;
    }

    // The columns a part of a proposal writes: 0 its own, 1 and 2 a side's
    // (the whole side with a result, else the seat of an advanced winner).
    QVariantMap fieldsOf(const Proposal& p, int part) const
    {
        QVariantMap fields;
        for (auto it = p.row.constBegin(); it != p.row.constEnd(); ++it) {
            const QString lower = it.key().toLower();
            const auto here = in.columns.constFind(lower);
            if (here == in.columns.constEnd() || lower == "kura_key")
                continue;
            const int of = MainCopyPlan::sideOf(it.key());
            if (of != part)
                continue;
            if (part != 0 && !p.result) {
                bool seat = false;
                for (const char* c : kSeatColumns)
                    seat = seat || lower == QString::fromLatin1(c).toLower() + side(part);
                if (!seat)
                    continue;
            }
            fields.insert(*here, it.value());
        }
        return fields;
    }

    // What the proposals write: into every bout, or only into `only`.
    QHash<int, QVariantMap> writes(const QSet<int>* only = nullptr) const
    {
        QHash<int, QVariantMap> all;
        for (auto it = proposals.constBegin(); it != proposals.constEnd(); ++it) {
            if (only && !only->contains(it.key()))
                continue;
            QVariantMap fields;
            if (it->result)
                fields.insert(fieldsOf(*it, 0));
            for (int n = 1; n <= 2; ++n)
                if (it->side[n - 1])
                    fields.insert(fieldsOf(*it, n));
            if (!fields.isEmpty())
                all.insert(it.key(), fields);
        }
        // A winner taken moves on: his name and number as the bout taken
        // holds them, and the bout he comes from.
        for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
            const auto [key, n] = it.key();
            const int from = movedFrom(key, n);
            if (from == 0 || (only && !only->contains(key)))
                continue;
            const QVariantMap& taken = proposals[from].row;
            const QString w = side(BoutIdentity::winnerSide(taken));
            QVariantMap& fields = all[key];
            for (const auto& [stem, value] : {std::pair{QStringLiteral("Ad"), column(taken, "Ad" + w)},
                                              std::pair{QStringLiteral("Sira"), column(taken, "Sira" + w)},
                                              std::pair{QStringLiteral("Tur_Key"), QVariant(from)}})
                if (const auto c = in.columns.constFind((stem + side(n)).toLower()); c != in.columns.constEnd())
                    fields.insert(*c, value);
        }
        return all;
    }

    // Leaves a part out, and what needs it: a result needs both its sides;
    // without its result, a side goes only where it seats an advanced
    // winner into a side still waiting here. Whether anything was left out.
    bool leaveOut(int key, int part)
    {
        // A side the winner of a result taken would move into: that result.
        if (part != 0)
            if (const int from = movedFrom(key, part); from != 0)
                return leaveOut(from, 0);
        const auto it = proposals.find(key);
        if (it == proposals.end())
            return false;
        Proposal& p = *it;
        const bool had = part == 0 ? p.result : p.side[part - 1];
        if (!had)
            return false;
        if (part != 0)
            p.side[part - 1] = false;
        if (p.result) {
            p.result = false;
            for (int n = 1; n <= 2; ++n)
                p.side[n - 1] = p.side[n - 1] && p.seatable[n - 1];
        }
        return true;
    }

    // Every part of the proposals for these bouts. Whether anything was
    // left out.
    bool leaveOutAll(const QList<int>& bouts)
    {
        bool any = false;
        for (int key : bouts)
            for (int part = 0; part <= 2; ++part)
                any = leaveOut(key, part) || any;
        return any;
    }

    // The parts a fault names as those that may bring it in, written or
    // not: the side or result of its bout, and for a side without the
    // winner it follows, that bout's result; for a winner who can go
    // nowhere, the side of the next bout that waited for him.
    static QList<QPair<int, int>> named(const BracketRules::Fault& f)
    {
        switch (f.kind) {
        case BracketRules::Fault::WinnerNotInBout:
        case BracketRules::Fault::DecidedWithoutAthletes:
            return {{f.bout, 0}};
        case BracketRules::Fault::SideWithoutWinner:
            return {{f.bout, f.side}, {f.from, 0}};
        case BracketRules::Fault::WinnerGoesNowhere:
            return f.from != 0 ? QList<QPair<int, int>>{{f.from, f.side}} : QList<QPair<int, int>>();
        default:
            return {{f.bout, f.side}};
        }
    }

    // Whether a part of bout `key` is written: its result, or a side the
    // copy seats or a winner taken moves into.
    bool written(int key, int part) const
    {
        return proposes(key, part) || (part != 0 && movedFrom(key, part) != 0);
    }

    // Only what keeps the brackets whole: the faults the writes would bring
    // into a class are found and each is put down to the part that brings
    // it in: of the parts it names (named), the first without which it is
    // gone; else every part of its class without which it is gone, each
    // tried alone (a side left unfollowed by a write elsewhere); else the
    // parts it names, then those of its bouts, then its class's. That part
    // is left out with what needs it, and the rest asked again, until no
    // fault is brought in. Nothing of another class goes with it.
    void keepBracketsWhole()
    {
        QHash<QString, QList<int>> classes;
        for (int key : std::as_const(keys))
            classes[classOf(in.here[key])] << key;
        auto project = [&](const QList<int>& bouts, const QHash<int, QVariantMap>* writes) {
            QList<BracketRules::Bout> projected;
            for (int key : bouts) {
                QVariantMap row = in.here[key];
                if (writes)
                    if (const auto w = writes->constFind(key); w != writes->constEnd())
                        row.insert(*w);
                projected << BracketRules::Bout::of(row);
            }
            return projected;
        };
        QHash<QString, QList<BracketRules::Fault>> before;
        QHash<QString, QSet<int>> members;
        for (auto c = classes.constBegin(); c != classes.constEnd(); ++c) {
            before.insert(c.key(), BracketRules::faults(project(c.value(), nullptr)));
            members.insert(c.key(), QSet<int>(c.value().constBegin(), c.value().constEnd()));
        }
        // The faults the proposals as they stand bring into a class.
        auto freshIn = [&](const QString& c) {
            const QHash<int, QVariantMap> w = writes(&members[c]);
            return w.isEmpty() ? QList<BracketRules::Fault>()
                               : BracketRules::added(before[c], BracketRules::faults(project(classes[c], &w)));
        };
        auto holds = [&](const QString& c, const QString& id) {
            for (const BracketRules::Fault& f : freshIn(c))
                if (f.id() == id)
                    return true;
            return false;
        };
        // Whether the fault is gone without the part (nothing is left out).
        auto goneWithout = [&](const QString& c, const QString& id, int key, int part) {
            if (!written(key, part))
                return false;
            const QHash<int, Proposal> kept = proposals;
            leaveOut(key, part);
            const bool gone = !holds(c, id);
            proposals = kept;
            return gone;
        };
        for (;;) {
            bool found = false;
            bool any = false;
            for (auto c = classes.constBegin(); c != classes.constEnd(); ++c) {
                const QList<BracketRules::Fault> fresh = freshIn(c.key());
                found = found || !fresh.isEmpty();
                for (const BracketRules::Fault& f : fresh) {
                    const QString id = f.id();
                    if (!holds(c.key(), id))
                        continue;   // gone with a part left out for another fault
                    QList<QPair<int, int>> causes;
                    for (const auto& [key, part] : named(f))
                        if (causes.isEmpty() && goneWithout(c.key(), id, key, part))
                            causes << qMakePair(key, part);
                    if (causes.isEmpty())
                        for (int key : c.value())
                            for (int part = 0; part <= 2; ++part)
                                if (goneWithout(c.key(), id, key, part))
                                    causes << qMakePair(key, part);
                    if (causes.isEmpty())
                        causes = named(f);
                    bool left = false;
                    for (const auto& [key, part] : std::as_const(causes))
                        left = leaveOut(key, part) || left;
                    if (!left)
                        left = leaveOutAll(BracketRules::boutsOf(f));
                    if (!left)
                        left = leaveOutAll(c.value());
                    any = any || left;
                }
            }
            if (!found || !any)
                return;
        }
    }

    // --- What is told -----------------------------------------------------------------

    // Why a decided bout of the copy this station does not hold as the same
    // bout is left out: what stands in its place here.
    LeftOutBout notHeld(const QVariantMap& row, const QString& name) const
    {
        const QVariantMap copied = comparable(row);
        std::optional<QVariantMap> placed;
        if (identified(row)) {
            // Its identity here holds other athletes; else it is not here.
            if (const int key = byIdentity.value(BoutIdentity::of(row)); key != 0)
                placed = in.here[key];
        } else {
            const auto it = in.here.constFind(text(row, "Kura_Key").toInt());
            if (it != in.here.constEnd() && MainCopyPlan::samePlace(copied, *it)) {
                placed = *it;
            } else if (!BoutIdentity::enteredByHand(row)) {
                // A bout of the draw: what holds its class, round and number
                // here, the same athletes under another key first (a new draw).
                for (int key : keys)
                    if (MainCopyPlan::samePlace(copied, in.here[key]) &&
                        (!placed || MainCopyPlan::sameBout(copied, in.here[key])))
                        placed = in.here[key];
                if (placed && MainCopyPlan::sameBout(copied, *placed))
                    return {LeftOutBout::DrawnAgain, name, QString()};
            }
        }
        if (!placed)
            return {LeftOutBout::NotThere, name, QString()};
        return {LeftOutBout::OtherAthletes, name, nameOn(*placed, 1) + " / " + nameOn(*placed, 2)};
    }

    void tell()
    {
        const QHash<int, QVariantMap> w = writes();
        out.writes = w;
        for (int i = 0; i < int(in.copy.size()); ++i) {
            const QVariantMap& row = in.copy[i];
            if (!counted(row))
                continue;
            const QString name = MainCopyPlan::boutName(row);
            Verdict v;
            v.bout = {LeftOutBout::BreaksBracket, name, QString()};
            const int key = targets[i];
            if (key == 0) {
                v.bout = notHeld(row, name);
            } else if (resultOf[i] != 0 && proposals.value(resultOf[i]).result) {
                v.kind = Verdict::Taken;
            } else if (const QVariantMap& here = in.here[key]; !decidedHere(here)) {
                if (decisionOf(row).isEmpty())
                    v.bout.cause = LeftOutBout::WithoutDecision;
            } else if (sameDecision(asHereIn(row, key), here)) {
                v.kind = Verdict::AlreadyHere;
            } else {
                v.bout = {LeftOutBout::DecidedHere, name, MainDatabaseCopy::heldText(here)};
            }
            out.verdicts << v;
        }
    }
};

} // namespace

bool counted(const QVariantMap& row)
{
    const BracketRules::Bout b = BracketRules::Bout::of(row);
    const bool typed = !b.decision.trimmed().isEmpty();
    if (!b.hasWinner() && !typed)
        return false;
    // The draw's bye bout: decided by the draw, alike at every station.
    for (int i = 0; i < 2; ++i)
        if (b.bye(i) && !b.number[i].isEmpty() && !typed)
            return false;
    return true;
}

Plan plan(const Input& in)
{
    Planner p(in);
    p.propose();
    p.keepBracketsWhole();
    p.tell();
    return p.out;
}

} // namespace GatherPlan

#include "scoring/Placings.h"

#include "competition/MatchState.h"

#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

using BracketRules::Bout;

// The draw's empty side (a category of one athlete): nobody.
const QString kNoAthlete = QStringLiteral("-");

// Whether side `i` (0, 1) seats an athlete who can be placed.
bool seated(const Bout& b, int i)
{
    return !b.number[i].isEmpty() && !b.bye(i) && b.name[i].trimmed() != kNoAthlete;
}

QString cornerOf(int i)
{
    return i == 0 ? QStringLiteral("Mavi") : QStringLiteral("Kırmızı");
}

// Where a side of a bout comes from: a bout of the bracket, none (a side
// the draw seated, a bye, a label of no bout of the draw's rounds), or a
// bout the bracket cannot tell (why).
struct Origin {
    const Bout* bout = nullptr;
    QString broken;
};

// The drawn bouts of a category and which follows which.
class Bracket {
public:
    explicit Bracket(const QList<Bout>& drawn) : m_bouts(drawn)
    {
        for (const Bout& b : std::as_const(m_bouts)) {
            m_byKey.insert(b.key, &b);
            m_byLabel.insert(b.label().trimmed(), &b);
        }
        for (const Bout& b : std::as_const(m_bouts)) {
            for (int i = 0; i < 2; ++i) {
                if (!b.from[i].isEmpty()) {
                    m_followed.insert(b.from[i].toInt());
                } else if (b.number[i].isEmpty()) {
                    const QList<const Bout*> named = m_byLabel.values(b.name[i].trimmed());
                    if (named.size() == 1)
                        m_followed.insert(named.first()->key);
                }
            }
        }
    }

    const QList<Bout>& bouts() const { return m_bouts; }

    // The bout side `i` of `b` comes from.
    Origin origin(const Bout& b, int i) const
    {
        const QString side = b.label() + " Müsabakasının " + cornerOf(i) + " Köşesi";
        if (!b.from[i].isEmpty()) {
            const Bout* from = m_byKey.value(b.from[i].toInt());
            if (!from || from == &b)
                return {nullptr, side + "nin Geldiği Müsabaka Kategoride Bulunmuyor"};
            return {from, {}};
        }
        if (b.number[i].isEmpty()) {
            // The label of the bout whose winner it waits for.
            const QString name = b.name[i].trimmed();
            const QList<const Bout*> named = m_byLabel.values(name);
            if (named.size() > 1)
                return {nullptr, side + "nin Beklediği " + name + " Adında Birden Fazla Müsabaka Var"};
            if (named.size() == 1 && named.first() != &b)
                return {named.first(), {}};
            if (BracketRules::isDrawLabel(name))
                return {nullptr, side + "nin Beklediği " + name + " Müsabakası Kategoride Bulunmuyor"};
            return {};
        }
        if (b.bye(i))
            return {};
        // An athlete put there without the bout's key (a row of an older
        // version): the bout of an earlier round that he won and no side
        // follows, the latest of them.
        const int rank = BracketRules::roundRank(b.round);
        const Bout* found = nullptr;
        bool twice = false;
        for (const Bout& o : m_bouts) {
            if (&o == &b || o.winner != b.number[i] || m_followed.contains(o.key))
                continue;
            const int r = BracketRules::roundRank(o.round);
            if (r < 0 || r >= rank)
                continue;
            const int best = found ? BracketRules::roundRank(found->round) : -1;
            if (r > best) {
                found = &o;
                twice = false;
            } else if (r == best) {
                twice = true;
            }
        }
        if (twice)
            return {nullptr, side + "ndeki " + b.name[i].trimmed() + " Sporcusunun Hangi Müsabakadan Geldiği Belli Değil"};
        return {found, {}};
    }

private:
    QList<Bout> m_bouts;
    QHash<int, const Bout*> m_byKey;
    QMultiHash<QString, const Bout*> m_byLabel;
    QSet<int> m_followed;
};

Placings::ClassPlaces unplaceable(const QString& why)
{
    Placings::ClassPlaces out;
    out.source = Placings::ClassPlaces::Unplaceable;
    out.why = why;
    return out;
}

// Marks are applied in bout order, as the rows are read.
void sortMarks(QList<Placings::Mark>& marks)
{
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Placings::Mark& a, const Placings::Mark& b) { return a.bout < b.bout; });
}

// The champion and the runner-up of a decided final: marks 1 and 2, and the
// side (0, 1) of the runner-up (-1 none). Nothing while it is undecided.
int finalMarks(const Bout& final, QList<Placings::Mark>& marks)
{
    if (!final.hasWinner())
        return -1;
    for (int i = 0; i < 2; ++i) {
        if (!seated(final, i) || final.number[i] != final.winner)
            continue;
        marks.append({final.key, i + 1, 1, final.number[i].toInt()});
        if (seated(final, 1 - i)) {
            marks.append({final.key, 2 - i, 2, final.number[1 - i].toInt()});
            return 1 - i;
        }
        return -1;
    }
    return -1;
}

// A category of bouts entered by hand only: the last is the final, the two
// before it give the third places.
Placings::ClassPlaces byHand(QList<Bout> bouts)
{
    std::sort(bouts.begin(), bouts.end(), [](const Bout& a, const Bout& b) { return a.key < b.key; });
    Placings::ClassPlaces out;
    out.source = Placings::ClassPlaces::EnteredByHand;
    const Bout& final = bouts.last();
    finalMarks(final, out.marks);
    QSet<QString> numbers;
    QSet<QString> names;
    for (const Placings::Mark& m : std::as_const(out.marks)) {
        numbers.insert(final.number[m.side - 1]);
        names.insert(final.name[m.side - 1].trimmed());
    }
    for (qsizetype at = bouts.size() - 2; at >= 0 && at >= bouts.size() - 3; --at) {
        const Bout& b = bouts[at];
        for (int i = 0; i < 2; ++i)
            if (seated(b, i) && !numbers.contains(b.number[i]) && !names.contains(b.name[i].trimmed()))
                out.marks.append({b.key, i + 1, 3, b.number[i].toInt()});
    }
    sortMarks(out.marks);
    return out;
}

// The one approved weigh-in row of the category with the back number.
const Placings::Entrant* entrantOf(const QList<Placings::Entrant>& entrants, int number)
{
    const Placings::Entrant* found = nullptr;
    for (const Placings::Entrant& e : entrants) {
        if (!e.approved || e.number != number)
            continue;
        if (found)
            return nullptr;
        found = &e;
    }
    return found;
}

// One category: its weigh-in rows (Liste_Key order) and bouts (Kura_Key order).
struct Category {
    QString brans;
    QString cinsiyet;
    QList<Placings::Entrant> entrants;
    QList<Bout> bouts;
};

int backNumber(const Record& r, const QString& field)
{
    return BracketRules::cell(r.value(field)).toInt();
}

// Every category of the weigh-in lists with its rows and bouts.
QList<Category> readCategories(const Database& db)
{
    QList<Category> categories;
    std::map<std::pair<QString, QString>, int> index;
    for (const Record& r : db.select("select Liste_Key, Brans, Cinsiyet, Sira, Onay from C_LISTE order by Liste_Key")) {
        const auto key = std::make_pair(r.str("Cinsiyet"), r.str("Brans"));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, int(categories.size())).first;
            categories.append({r.str("Brans"), r.str("Cinsiyet"), {}, {}});
        }
        categories[it->second].entrants.append({r.toInt("Liste_Key"), backNumber(r, "Sira"), r.toInt("Onay") == 1});
    }
    for (const Record& r : db.select("select Kura_Key, Brans, Cinsiyet, Tur, Sira, Ad1, Ad2, Sira1, Sira2, Bolge1, "
                                     "Bolge2, Tur_Key1, Tur_Key2, Galip, Karar from C_KURA order by Kura_Key")) {
        const auto it = index.find(std::make_pair(r.str("Cinsiyet"), r.str("Brans")));
        if (it != index.end())
            categories[it->second].bouts.append(Bout::of(r));
    }
    return categories;
}

// Clears the category's place marks on its bouts and writes the new ones.
void writeMarks(Database& db, const Category& c, const QList<Placings::Mark>& marks)
{
    db.exec("update C_KURA set Derece1 = null, Derece2 = null where Brans = :b and Cinsiyet = :g",
            {{"b", c.brans}, {"g", c.cinsiyet}});
    for (const Placings::Mark& m : marks)
        db.update("C_KURA", {{QString("Derece%1").arg(m.side), m.place}}, "Kura_Key = :w_k", {{"w_k", m.bout}});
}

bool lowerPlacesIn(const Category& c, const Placings::RankingOptions& o)
{
    return o.FBranchFilter.isEmpty() || c.brans == o.FBranchFilter;
}

} // namespace

bool Placings::enteredByHand(const BracketRules::Bout& bout)
{
    return bout.round == Rounds::ByHand;
}

Placings::ClassPlaces Placings::medals(const QList<BracketRules::Bout>& bouts)
{
    QList<Bout> drawn;
    QList<Bout> hand;
    for (const Bout& b : bouts) {
        if (b.outsideTheRules())
            continue;
        (enteredByHand(b) ? hand : drawn).append(b);
    }
    if (drawn.isEmpty())
        return hand.isEmpty() ? ClassPlaces() : byHand(hand);

    const Bracket bracket(drawn);
    const Bout* final = nullptr;
    for (const Bout& b : bracket.bouts()) {
        if (b.round.trimmed() != Rounds::Final)
            continue;
        if (final)
            return unplaceable(QStringLiteral("Kategoride Birden Fazla Final Müsabakası Var"));
        final = &b;
    }
    if (!final)
        return unplaceable(QStringLiteral("Kategoride Final Müsabakası Yok"));
    if (final->hasWinner() && final->winner != final->number[0] && final->winner != final->number[1])
        return unplaceable(final->label() + " Müsabakasının Galibi O Müsabakanın Sporcularından Biri Değil");
    Origin semiFinal[2];
    for (int i = 0; i < 2; ++i) {
        semiFinal[i] = bracket.origin(*final, i);
        if (!semiFinal[i].broken.isEmpty())
            return unplaceable(semiFinal[i].broken);
    }

    ClassPlaces out;
    out.source = ClassPlaces::Bracket;
    const int runnerUp = finalMarks(*final, out.marks);
    QSet<QString> medallists;
    for (const Mark& m : std::as_const(out.marks))
        medallists.insert(final->number[m.side - 1]);
    for (int i = 0; i < 2; ++i) {
        const Bout* semi = semiFinal[i].bout;
        if (!semi || (i == 1 && semi == semiFinal[0].bout))
            continue;
        if (i == runnerUp)
            out.runnerUpSemiFinal = semi->key;
        for (int j = 0; j < 2; ++j)
            if (seated(*semi, j) && !medallists.contains(semi->number[j]))
                out.marks.append({semi->key, j + 1, 3, semi->number[j].toInt()});
        for (int j = 0; j < 2; ++j)
            if (const Bout* quarter = bracket.origin(*semi, j).bout)
                for (int k = 0; k < 2; ++k)
                    if (seated(*quarter, k))
                        out.quarterFinalists.append(quarter->number[k].toInt());
    }
    sortMarks(out.marks);
    return out;
}

QHash<int, int> Placings::places(const ClassPlaces& medals, const QList<Entrant>& entrants, bool fullRanking,
                                 bool lowerPlaces)
{
    QHash<int, int> place;
    if (!medals.placeable())
        return place;
    for (const Mark& m : medals.marks)
        if (const Entrant* e = entrantOf(entrants, m.number); e && !place.contains(e->listeKey))
            place.insert(e->listeKey, m.place);
    if (!lowerPlaces)
        return place;

    // Fourth: of the two thirds, the one in the runner-up's semi-final.
    if (fullRanking && medals.runnerUpSemiFinal != 0) {
        QList<const Entrant*> thirds;
        for (const Entrant& e : entrants)
            if (place.value(e.listeKey) == 3)
                thirds.append(&e);
        if (thirds.size() == 2)
            for (const Entrant* t : thirds)
                for (const Mark& m : medals.marks)
                    if (m.bout == medals.runnerUpSemiFinal && m.place == 3 && m.number == t->number)
                        place[t->listeKey] = 4;
    }

    // Fifth: in a category of more than eight weigh-in rows (approved or
    // not) the quarter-finalists without a place; otherwise every row of the
    // category without a place, unapproved rows included.
    auto fifth = [&](const Entrant& e) {
        if (place.value(e.listeKey) == 0)
            place[e.listeKey] = 5;
    };
    if (entrants.size() > 8) {
        for (int number : medals.quarterFinalists)
            if (const Entrant* e = entrantOf(entrants, number))
                fifth(*e);
    } else {
        for (const Entrant& e : entrants)
            fifth(e);
    }
    return place;
}

QList<Placings::Unplaced> Placings::DerecePuanla(Database& db, const PlacePoints& points)
{
    QList<Unplaced> unplacedClasses;
    Transaction tx(db);
    for (const Category& c : readCategories(db)) {
        const ClassPlaces m = medals(c.bouts);
        writeMarks(db, c, m.marks);
        if (!m.placeable()) {
            unplacedClasses.append({c.brans, c.cinsiyet, m.why});
            continue;
        }
        for (const Mark& mark : m.marks) {
            const Entrant* e = entrantOf(c.entrants, mark.number);
            if (!e)
                continue;
            const int add = mark.place == 1   ? points.FFirstPlacePoints
                            : mark.place == 2 ? points.FSecondPlacePoints
                                              : points.FThirdPlacePoints;
            db.exec("update C_LISTE set Puan = Nz(Puan, 0) + :p where Liste_Key = :k",
                    {{"p", add}, {"k", e->listeKey}});
        }
    }
    tx.commit();
    return unplacedClasses;
}

QList<Placings::Unplaced> Placings::Derecele(Database& db, const RankingOptions& options)
{
    QList<Unplaced> unplacedClasses;
    Transaction tx(db);
    db.exec("Update C_LISTE set Puan = 0");
    for (const Category& c : readCategories(db)) {
        const ClassPlaces m = medals(c.bouts);
        writeMarks(db, c, m.marks);
        if (!m.placeable())
            unplacedClasses.append({c.brans, c.cinsiyet, m.why});
        const QHash<int, int> place = places(m, c.entrants, options.FFullRanking, lowerPlacesIn(c, options));
        for (auto it = place.constBegin(); it != place.constEnd(); ++it)
            db.exec("update C_LISTE set Puan = :p where Liste_Key = :k", {{"p", it.value()}, {"k", it.key()}});
    }
    tx.commit();
    return unplacedClasses;
}

QList<Placings::Placing> Placings::ranking(const Database& db, const RankingOptions& options)
{
    QList<Placing> out;
    std::map<int, Placing> byKey;
    for (const Category& c : readCategories(db)) {
        const QHash<int, int> place =
            places(medals(c.bouts), c.entrants, options.FFullRanking, lowerPlacesIn(c, options));
        for (const Entrant& e : c.entrants)
            byKey[e.listeKey] = {e.listeKey, c.brans, c.cinsiyet, e.number, place.value(e.listeKey)};
    }
    for (const auto& [key, p] : byKey)
        out.append(p);
    return out;
}

QList<Placings::Unplaced> Placings::unplaced(const Database& db)
{
    QList<Unplaced> out;
    for (const Category& c : readCategories(db))
        if (const ClassPlaces m = medals(c.bouts); !m.placeable())
            out.append({c.brans, c.cinsiyet, m.why});
    return out;
}

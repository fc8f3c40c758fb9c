#include "competition/BracketRules.h"

#include "competition/BoutIdentity.h"
#include "competition/MatchState.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace BracketRules {

namespace {

// The draw's empty side (a class of one athlete, the third-place row): no
// athlete, and none to wait for.
const QString kNoAthlete = QStringLiteral("-");

QVariant columnOf(const QVariantMap& row, const QString& name)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

template <typename Get>
Bout boutFrom(Get get)
{
    Bout b;
    b.key = cell(get("Kura_Key")).toInt();
    b.round = get("Tur").toString();
    b.order = cell(get("Sira"));
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        b.name[i] = get("Ad" + n).toString();
        b.number[i] = cell(get("Sira" + n));
        b.region[i] = get("Bolge" + n).toString().trimmed();
        b.from[i] = cell(get("Tur_Key" + n));
    }
    b.winner = cell(get("Galip"));
    b.winnerName = get("Salon").toString().trimmed();
    b.decision = get("Karar").toString().trimmed();
    return b;
}

} // namespace

QString cell(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return value.toString().trimmed();
}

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

QString Bout::label() const
{
    return MatchState::turMac(round, order);
}

bool Bout::outsideTheRules() const
{
    return round.startsWith(Rounds::ThirdPlacePrefix);
}

bool Bout::hasWinner() const
{
    return !winner.isEmpty() && winner != kNoAthlete;
}

bool Bout::decided() const
{
    return hasWinner() || !decision.isEmpty();
}

bool Bout::empty(int i) const
{
    return name[i].trimmed().isEmpty() && number[i].isEmpty() && from[i].isEmpty();
}

bool Bout::bye(int i) const
{
    return region[i] == Bye::Region || name[i].trimmed() == Bye::Name;
}

int roundRank(const QString& round)
{
    const QString r = round.trimmed();
    if (r == Rounds::Preliminary)
        return 0;
    if (r == Rounds::QuarterFinal)
        return 1000;
    if (r == Rounds::SemiFinal)
        return 1001;
    if (r == Rounds::Final)
        return 1002;
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. TUR$"));
    if (const QRegularExpressionMatch m = numbered.match(r); m.hasMatch())
        return m.captured(1).toInt();
    return -1;
}

bool isDrawLabel(const QString& text)
{
    static const QRegularExpression label(QStringLiteral("^(%1|%2|%3|\\d+\\. TUR) \\d+\\.MAÇ$")
                                              .arg(QRegularExpression::escape(Rounds::Preliminary),
                                                   QRegularExpression::escape(Rounds::QuarterFinal),
                                                   QRegularExpression::escape(Rounds::SemiFinal)));
    return label.match(text.trimmed()).hasMatch();
}

Bout Bout::of(const Record& row)
{
    return boutFrom([&](const QString& c) { return row.has(c) ? row.value(c) : QVariant(); });
}

Bout Bout::of(const QVariantMap& row)
{
    return boutFrom([&](const QString& c) { return columnOf(row, c); });
}

QString Fault::id() const
{
    // An emptied side is the same fault whichever bout is left unfollowed;
    // a bout whose winner goes nowhere, whichever bout stands where he
    // would have gone.
    const int followed = kind == SideEmptied || kind == WinnerGoesNowhere ? 0 : from;
    const int at = kind == WinnerGoesNowhere ? 0 : side;
    return QStringLiteral("%1/%2/%3/%4").arg(int(kind)).arg(bout).arg(at).arg(followed);
}

QList<Fault> faults(const QList<Bout>& bouts)
{
    QHash<int, const Bout*> byKey;
    QHash<QString, const Bout*> byLabel;
    QSet<QString> ambiguous;
    for (const Bout& b : bouts) {
        byKey.insert(b.key, &b);
        if (b.outsideTheRules())
            continue;
        const QString label = b.label();
        if (byLabel.contains(label))
            ambiguous.insert(label);
        byLabel.insert(label, &b);
    }
    QList<Fault> found;
    for (const Bout& b : bouts) {
        if (b.outsideTheRules())
            continue;
        if (b.hasWinner() && b.winner != b.number[0] && b.winner != b.number[1])
            found.append({Fault::WinnerNotInBout, b.key, 0, 0});
        // A bye is no athlete to wait for: a bout against it is decided for
        // the athlete of its other side, as the draw decides its bye bouts.
        if (b.decided()) {
            bool missing = b.number[0].isEmpty() && b.number[1].isEmpty();
            for (int i = 0; i < 2; ++i)
                missing = missing || (b.number[i].isEmpty() && b.name[i].trimmed() != kNoAthlete && !b.bye(i));
            if (missing)
                found.append({Fault::DecidedWithoutAthletes, b.key, 0, 0});
        }
        for (int i = 0; i < 2; ++i) {
            const Bout* from = nullptr;
            if (!b.from[i].isEmpty()) {
                from = byKey.value(b.from[i].toInt());
                if (!from) {
                    found.append({Fault::SideFollowsNothing, b.key, i + 1, b.from[i].toInt()});
                    continue;
                }
            } else if (!ambiguous.contains(b.name[i])) {
                from = byLabel.value(b.name[i]);
            }
            if (!from && b.number[i].isEmpty() && isDrawLabel(b.name[i]) && !ambiguous.contains(b.name[i])) {
                found.append({Fault::SideFollowsNothing, b.key, i + 1, 0});
                continue;
            }
            if (!from || from == &b || from->outsideTheRules())
                continue;
            const QString fromKey = QString::number(from->key);
            if (from->hasWinner()) {
                // A winner without a real back number is told by his name.
                const bool otherName = !BoutIdentity::realNumber(from->winner) && !from->winnerName.isEmpty() &&
                                       b.name[i].trimmed() != from->winnerName;
                if (b.number[i] != from->winner || b.from[i] != fromKey || otherName)
                    found.append({Fault::SideWithoutWinner, b.key, i + 1, from->key});
            } else if (b.name[i] != from->label() || !b.number[i].isEmpty() || !b.from[i].isEmpty()) {
                found.append({Fault::SideWithoutLabel, b.key, i + 1, from->key});
            }
        }
    }
    // A side emptied while the bout it waited for still exists: a bout of
    // the draw's rounds before the final that no side follows.
    QSet<int> followed;
    for (const Bout& b : bouts) {
        if (b.outsideTheRules())
            continue;
        for (int i = 0; i < 2; ++i) {
            if (!b.from[i].isEmpty())
                followed.insert(b.from[i].toInt());
            else if (const Bout* from = byLabel.value(b.name[i]); from && !ambiguous.contains(b.name[i]))
                followed.insert(from->key);
        }
    }
    // An empty side waited for a bout of the round before its own: the one
    // the draw seats there (side 1 of bout j of a round waits for bout
    // 2j-1 of the round before, side 2 for bout 2j; the preliminaries,
    // numbered as they come, for any of them). A bye there counts as
    // emptied too: the draw seats byes in the first round only, so a bye in
    // a later round stands for a bout that was deleted.
    QList<int> ranks;
    for (const Bout& b : bouts)
        if (!b.outsideTheRules() && roundRank(b.round) >= 0 && !ranks.contains(roundRank(b.round)))
            ranks << roundRank(b.round);
    std::sort(ranks.begin(), ranks.end());
    QHash<QPair<int, int>, const Bout*> byPlace;   // round rank, order -> bout
    QHash<int, int> unfollowed;                    // round rank -> the first unfollowed bout of it
    for (const Bout& b : bouts) {
        if (b.outsideTheRules() || roundRank(b.round) < 0)
            continue;
        byPlace.insert(qMakePair(roundRank(b.round), b.order.toInt()), &b);
        if (!isDrawLabel(b.label()) || followed.contains(b.key))
            continue;
        const int rank = roundRank(b.round);
        if (!unfollowed.contains(rank) || b.key < unfollowed.value(rank))
            unfollowed.insert(rank, b.key);
    }
    // The round the draw names before a round (none: -1).
    auto roundBefore = [&ranks](int rank) {
        if (rank == roundRank(Rounds::Final) || rank == roundRank(Rounds::SemiFinal))
            return rank - 1;
        if (rank == roundRank(Rounds::QuarterFinal)) {
            int numbered = roundRank(Rounds::Preliminary);
            for (int r : ranks)
                if (r > numbered && r < rank)
                    numbered = r;
            return numbered;
        }
        return rank > 0 ? rank - 1 : -1;
    };
    if (!unfollowed.isEmpty()) {
        for (const Bout& b : bouts) {
            if (b.outsideTheRules() || roundRank(b.round) < 0)
                continue;
            const int before = roundBefore(roundRank(b.round));
            if (before < 0 || !ranks.contains(before))
                continue;
            for (int i = 0; i < 2; ++i) {
                if (!b.empty(i) && !b.bye(i))
                    continue;
                int waitedFor = 0;
                if (before == roundRank(Rounds::Preliminary)) {
                    waitedFor = unfollowed.value(before);
                } else if (const Bout* feeder = byPlace.value(qMakePair(before, 2 * b.order.toInt() - 1 + i));
                           feeder && !followed.contains(feeder->key)) {
                    waitedFor = feeder->key;
                }
                if (waitedFor != 0)
                    found.append({Fault::SideEmptied, b.key, i + 1, waitedFor});
            }
        }
    }
    // An athlete in two bouts of one round (byes and the draw's empty sides
    // carry no athlete). Bouts entered by hand are of no round of the draw,
    // and their numbers are the bout counter's, which every station keeps on
    // its own: one number in two of them (a ring's bout that took a number
    // of the main database's counter with "Ana Sistemdeki Sonucu Al", and
    // the ring's next bout entered by hand) is two athletes.
    QHash<QString, QList<QPair<int, int>>> seats;   // round + number -> (bout, side)
    for (const Bout& b : bouts) {
        if (b.outsideTheRules() || b.round.trimmed() == Rounds::ByHand)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (b.number[i].isEmpty() || b.number[i] == "0" || b.bye(i) || b.name[i].trimmed() == kNoAthlete)
                continue;
            seats[b.round.trimmed() + "\n" + b.number[i]] << qMakePair(b.key, i + 1);
        }
    }
    for (const QList<QPair<int, int>>& at : std::as_const(seats)) {
        for (const auto& [key, side] : at) {
            int other = 0;
            for (const auto& [k, sd] : at)
                if (k != key && (other == 0 || k < other))
                    other = k;
            if (other != 0)
                found.append({Fault::AthleteTwice, key, side, other});
        }
    }
    // A bout of the draw's rounds before the final whose winner no side
    // follows while the class holds a bout of a later round: he can go
    // nowhere. A side follows it by its key, or by its label (two bouts of
    // one label both count as followed: which one the side waits for is
    // another rule's question); a winner seated in a bout of a later round
    // without its key (a row of an earlier version) went on all the same.
    QSet<int> byKeyFollowed;
    QSet<QString> labelsHeld;
    QHash<QString, int> latestSeat;     // back number -> the latest round he sits in without a key
    for (const Bout& b : bouts) {
        if (b.outsideTheRules())
            continue;
        for (int i = 0; i < 2; ++i) {
            if (!b.from[i].isEmpty())
                byKeyFollowed.insert(b.from[i].toInt());
            else if (b.number[i].isEmpty())
                labelsHeld.insert(b.name[i]);
            else if (!b.bye(i))
                latestSeat[b.number[i]] = std::max(latestSeat.value(b.number[i], -1), roundRank(b.round));
        }
    }
    const int lastRank = ranks.isEmpty() ? -1 : ranks.last();
    for (const Bout& b : bouts) {
        if (b.outsideTheRules() || !isDrawLabel(b.label()))
            continue;
        const int rank = roundRank(b.round);
        if (rank < 0 || rank >= lastRank || byKeyFollowed.contains(b.key) || labelsHeld.contains(b.label()) ||
            (b.hasWinner() && latestSeat.value(b.winner, -1) > rank))
            continue;
        bool athlete = false;
        for (int i = 0; i < 2; ++i)
            athlete = athlete || !(b.empty(i) || b.bye(i) || b.name[i].trimmed() == kNoAthlete);
        if (!athlete)
            continue;
        // Where the draw seats its winner: bout j of the next round takes
        // the winners of bouts 2j-1 (side 1) and 2j (side 2); the
        // preliminaries go to round 1 as they come.
        int next = 0;
        int side = 0;
        if (rank != roundRank(Rounds::Preliminary)) {
            const int order = b.order.toInt();
            int nextRank = -1;
            for (int r : ranks)
                if (r > rank && (nextRank < 0 || r < nextRank))
                    nextRank = r;
            if (const Bout* there = byPlace.value(qMakePair(nextRank, (order + 1) / 2)); there && order > 0) {
                next = there->key;
                side = order % 2 == 1 ? 1 : 2;
            }
        }
        found.append({Fault::WinnerGoesNowhere, b.key, side, next});
    }
    return found;
}

QList<Bout> classBouts(const Database& db, const QString& branch, const QString& gender)
{
    QList<Bout> bouts;
    for (const Record& r :
         db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g", {{"b", branch}, {"g", gender}}))
        bouts.append(Bout::of(r));
    return bouts;
}

QList<Fault> added(const QList<Fault>& before, const QList<Fault>& after)
{
    QSet<QString> held;
    for (const Fault& f : before)
        held.insert(f.id());
    QList<Fault> fresh;
    for (const Fault& f : after)
        if (!held.contains(f.id()))
            fresh.append(f);
    return fresh;
}

bool linked(const QList<Bout>& bouts, int boutKey)
{
    const Bout* bout = nullptr;
    for (const Bout& b : bouts)
        if (b.key == boutKey)
            bout = &b;
    if (!bout || bout->outsideTheRules())
        return false;
    auto follows = [](const Bout& b, int i, const Bout& from) {
        if (!b.from[i].isEmpty())
            return b.from[i].toInt() == from.key;
        return b.number[i].isEmpty() && !b.name[i].trimmed().isEmpty() && b.name[i] == from.label();
    };
    for (const Bout& b : bouts) {
        if (b.key == boutKey || b.outsideTheRules())
            continue;
        for (int i = 0; i < 2; ++i)
            if (follows(b, i, *bout) || follows(*bout, i, b))
                return true;
    }
    return false;
}

QList<int> boutsOf(const Fault& fault)
{
    if (fault.kind == Fault::SideWithoutWinner || fault.kind == Fault::SideWithoutLabel)
        return {fault.bout, fault.from};
    if (fault.kind == Fault::WinnerGoesNowhere && fault.from != 0)
        return {fault.bout, fault.from};
    return {fault.bout};
}

QList<int> strandedWithout(const QList<Bout>& bouts, int boutKey)
{
    QList<Bout> without;
    for (const Bout& b : bouts)
        if (b.key != boutKey)
            without << b;
    QList<int> stranded;
    for (const Fault& f : added(faults(bouts), faults(without)))
        if (f.kind == Fault::WinnerGoesNowhere && !stranded.contains(f.bout))
            stranded << f.bout;
    std::sort(stranded.begin(), stranded.end());
    return stranded;
}

QList<LeftOut> leaveOut(const QHash<int, QVariantMap>& rows, QHash<int, QVariantMap>& writes)
{
    // The classes of the rows, each with its bouts in key order.
    QList<QPair<QString, QString>> names;
    QList<QList<int>> classes;
    QList<int> keys = rows.keys();
    std::sort(keys.begin(), keys.end());
    for (int key : keys) {
        const QVariantMap& row = rows[key];
        const QPair<QString, QString> c{columnOf(row, "Brans").toString(), columnOf(row, "Cinsiyet").toString()};
        qsizetype at = names.indexOf(c);
        if (at < 0) {
            names << c;
            classes << QList<int>();
            at = names.size() - 1;
        }
        classes[at] << key;
    }
    auto project = [&](int c, bool withWrites) {
        QList<Bout> bouts;
        for (int key : classes[c]) {
            QVariantMap row = rows[key];
            if (withWrites && writes.contains(key)) {
                const QVariantMap& fields = writes[key];
                for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                    row.insert(it.key(), it.value());
            }
            bouts << Bout::of(row);
        }
        return bouts;
    };
    QList<QList<Fault>> before;
    for (int c = 0; c < int(classes.size()); ++c)
        before << faults(project(c, false));
    QList<LeftOut> out;
    for (int pass = 0;; ++pass) {
        QList<LeftOut> found;
        for (int c = 0; c < int(classes.size()); ++c) {
            for (const Fault& f : added(before[c], faults(project(c, true)))) {
                for (int b : boutsOf(f)) {
                    bool listed = false;
                    for (const LeftOut& l : found)
                        listed = listed || l.bout == b;
                    if (writes.contains(b) && !listed)
                        found.append({b, f, pass});
                }
            }
        }
        if (found.isEmpty())
            return out;
        for (const LeftOut& l : found)
            writes.remove(l.bout);
        out << found;
    }
}

} // namespace BracketRules

void BracketGuard::watch(const QString& branch, const QString& gender)
{
    for (const Watched& w : m_watched)
        if (w.branch == branch && w.gender == gender)
            return;
    const QList<BracketRules::Bout> bouts = BracketRules::classBouts(m_db, branch, gender);
    m_watched.append({branch, gender, bouts, BracketRules::faults(bouts)});
}

void BracketGuard::setShown(const BracketRules::Shown& shown)
{
    // No rows: the writer showed nothing.
    if (shown.rows.isEmpty())
        return;
    m_hasShown = true;
    m_shown.clear();
    m_shownClasses.clear();
    for (const Record& r : shown.rows) {
        const ShownBout b{r.str("Brans"), r.str("Cinsiyet"), BracketRules::Bout::of(r)};
        m_shown.insert(b.bout.key, b);
        if (shown.wholeClasses)
            m_shownClasses.insert(qMakePair(b.branch, b.gender));
    }
}

namespace {

// Whether two rows of a bout read the same in every column the rules read.
bool sameForTheRules(const BracketRules::Bout& a, const BracketRules::Bout& b)
{
    if (a.round.trimmed() != b.round.trimmed() || a.order != b.order || a.winner != b.winner ||
        a.decision != b.decision)
        return false;
    for (int i = 0; i < 2; ++i)
        if (a.name[i] != b.name[i] || a.number[i] != b.number[i] || a.region[i] != b.region[i] ||
            a.from[i] != b.from[i])
            return false;
    return true;
}

const BracketRules::Bout* boutIn(const QList<BracketRules::Bout>& bouts, int key)
{
    for (const BracketRules::Bout& b : bouts)
        if (b.key == key)
            return &b;
    return nullptr;
}

} // namespace

bool BracketGuard::changedSinceShown(const BracketRules::Fault& fault) const
{
    using BracketRules::Fault;
    QList<int> keys{fault.bout};
    if (fault.from != 0 && fault.kind != Fault::SideFollowsNothing)
        keys << fault.from;
    for (int key : keys) {
        // The bout as it stood before the change, in whichever class watched
        // held it (a bout moved between two classes is in the one it left).
        const Watched* in = nullptr;
        const BracketRules::Bout* before = nullptr;
        for (const Watched& w : m_watched) {
            if (const BracketRules::Bout* b = boutIn(w.bouts, key)) {
                in = &w;
                before = b;
                break;
            }
        }
        const auto shown = m_shown.constFind(key);
        if (shown == m_shown.constEnd()) {
            // Not on the screen: a bout of a class shown whole came since.
            if (before && m_shownClasses.contains(qMakePair(in->branch, in->gender)))
                return true;
            continue;
        }
        if (!before || shown->branch != in->branch || shown->gender != in->gender ||
            !sameForTheRules(shown->bout, *before))
            return true;
    }
    return false;
}

void BracketGuard::watchBout(int boutKey)
{
    if (const auto b = m_db.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", boutKey}}))
        watch(b->str("Brans"), b->str("Cinsiyet"));
}

QStringList BracketGuard::addedFaults() const
{
    QStringList labels;
    for (const Watched& w : m_watched) {
        const QList<BracketRules::Bout> bouts = BracketRules::classBouts(m_db, w.branch, w.gender);
        for (const BracketRules::Fault& f : BracketRules::added(w.before, BracketRules::faults(bouts))) {
            for (const BracketRules::Bout& b : bouts) {
                if (b.key == f.bout) {
                    labels << w.branch + "/ " + b.label();
                    break;
                }
            }
        }
    }
    return labels;
}

QString BracketGuard::refusal() const
{
    for (const Watched& w : m_watched) {
        const QList<BracketRules::Bout> bouts = BracketRules::classBouts(m_db, w.branch, w.gender);
        const QList<BracketRules::Fault> fresh = BracketRules::added(w.before, BracketRules::faults(bouts));
        if (fresh.isEmpty())
            continue;
        // Another station's change the operator did not see is told as
        // such; otherwise the change itself breaks the rule.
        for (const BracketRules::Fault& f : fresh) {
            if (m_hasShown && !changedSinceShown(f))
                continue;
            if (const BracketRules::Bout* b = boutIn(bouts, f.bout))
                return refusalText(w.branch, b->label());
        }
        return faultText(w.branch, fresh.first(), bouts);
    }
    return QString();
}

QString BracketGuard::refusalText(const QString& branch, const QString& boutLabel)
{
    return QStringLiteral("%1/ %2 Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu Değişiklik Kura Çizelgesini "
                          "Bozacağından Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip Tekrar Deneyiniz ...!")
        .arg(branch, boutLabel);
}

QString BracketGuard::faultText(const QString& branch, const BracketRules::Fault& fault,
                                const QList<BracketRules::Bout>& bouts)
{
    using BracketRules::Fault;
    const BracketRules::Bout* bout = boutIn(bouts, fault.bout);
    const BracketRules::Bout* other = boutIn(bouts, fault.from);
    const QString label = bout ? bout->label() : QString();
    const QString otherLabel = other ? other->label() : QString();
    QString wrong;
    switch (fault.kind) {
    case Fault::WinnerNotInBout:
        wrong = QStringLiteral("Kendi Sporcularından Biri Olmayan Bir Galiple Sonuçlanamaz.");
        break;
    case Fault::DecidedWithoutAthletes:
        wrong = QStringLiteral("İki Sporcusu Belli Olmadan Karara Bağlanamaz.");
        break;
    case Fault::SideWithoutWinner:
        wrong = QStringLiteral("%1 Müsabakasından Gelen Tarafında O Müsabakanın Galibini Tutmuyor.").arg(otherLabel);
        break;
    case Fault::SideWithoutLabel:
        wrong = QStringLiteral("Sonuçlanmamış %1 Müsabakasını Bekleyen Tarafında O Müsabakanın Adını Tutmuyor.")
                    .arg(otherLabel);
        break;
    case Fault::SideFollowsNothing:
        wrong = QStringLiteral("Bir Tarafında Bu Kategoride Bulunmayan Bir Müsabakayı Bekliyor.");
        break;
    case Fault::SideEmptied:
        wrong = QStringLiteral("%1 Müsabakası Dururken Onu Bekleyen Tarafı Boş Kalamaz.").arg(otherLabel);
        break;
    case Fault::AthleteTwice: {
        const QString athlete = bout && fault.side >= 1 && fault.side <= 2 ? bout->name[fault.side - 1] : QString();
        wrong = QStringLiteral("Aynı Turdaki %1 Müsabakasında da Bulunan %2 Sporcusunu Tutamaz.")
                    .arg(otherLabel, athlete.trimmed());
        break;
    }
    case Fault::WinnerGoesNowhere:
        wrong = QStringLiteral("Kura Sonraki Turlarda Sürerken Galibinin Çıkacağı Bir Müsabaka Olmadan Kalamaz.");
        break;
    }
    return QStringLiteral("%1/ %2 Müsabakası %3 Bu Değişiklik Kura Çizelgesini Bozacağından Kaydedilmedi ...!")
        .arg(branch, label, wrong);
}

namespace {

BracketWrite::Recorder& recorder()
{
    static BracketWrite::Recorder r;
    return r;
}

// Whether a bout holds a result: a winner, his name or a decision.
bool holdsResult(const QVariantMap& row)
{
    const BracketRules::Bout b = BracketRules::Bout::of(row);
    return b.decided() || !BracketRules::columnOf(row, "Salon").toString().trimmed().isEmpty();
}

// Whether the change wrote a decision: a winner, or "EVEN", that the bout
// did not hold before.
bool newlyDecided(const QVariantMap& before, const QVariantMap& after)
{
    const BracketRules::Bout was = BracketRules::Bout::of(before);
    const BracketRules::Bout now = BracketRules::Bout::of(after);
    if (now.hasWinner() && now.winner != was.winner)
        return true;
    return now.decision.compare(QStringLiteral("EVEN"), Qt::CaseInsensitive) == 0 &&
           was.decision.compare(QStringLiteral("EVEN"), Qt::CaseInsensitive) != 0;
}

} // namespace

void BracketWrite::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

BracketWrite& BracketWrite::watch(const QString& branch, const QString& gender)
{
    if (!m_classes.contains(qMakePair(branch, gender)))
        m_classes << qMakePair(branch, gender);
    if (m_running)
        watchInside(branch, gender);
    return *this;
}

BracketWrite& BracketWrite::watchBout(int boutKey)
{
    if (!m_bouts.contains(boutKey))
        m_bouts << boutKey;
    if (m_running)
        watchBoutInside(boutKey);
    return *this;
}

BracketWrite& BracketWrite::watchBouts(const QList<int>& boutKeys)
{
    for (int key : boutKeys)
        watchBout(key);
    return *this;
}

BracketWrite& BracketWrite::shown(const BracketRules::Shown& view)
{
    m_guard.setShown(view);
    return *this;
}

BracketWrite& BracketWrite::notRecorded()
{
    m_notRecorded = true;
    return *this;
}

BracketWrite& BracketWrite::decides(int boutKey)
{
    if (!m_decides.contains(boutKey))
        m_decides << boutKey;
    return *this;
}

void BracketWrite::watchInside(const QString& branch, const QString& gender)
{
    m_guard.watch(branch, gender);
    if (!m_recording || m_noted.contains(qMakePair(branch, gender)))
        return;
    m_noted << qMakePair(branch, gender);
    if (recorder().before)
        recorder().before(m_db, branch, gender);
    for (const Record& r : m_db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g",
                                       {{"b", branch}, {"g", gender}}))
        m_before.insert(r.toInt("Kura_Key"), r.toMap());
}

void BracketWrite::watchBoutInside(int boutKey)
{
    if (const auto b = m_db.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", boutKey}}))
        watchInside(b->str("Brans"), b->str("Cinsiyet"));
}

BracketWrite::Changes BracketWrite::changes() const
{
    QHash<int, QVariantMap> after;
    for (const auto& [branch, gender] : m_noted)
        for (const Record& r : m_db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g",
                                           {{"b", branch}, {"g", gender}}))
            after.insert(r.toInt("Kura_Key"), r.toMap());
    // A bout decided again as it stood counts, wherever its class is.
    for (int key : m_decides)
        if (!after.contains(key))
            if (const auto r = m_db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}))
                after.insert(key, r->toMap());

    Changes c;
    QList<int> changed;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const auto was = m_before.constFind(it.key());
        const bool added = was == m_before.constEnd();
        const QVariantMap before = added ? QVariantMap() : *was;
        const bool decided = m_decides.contains(it.key());
        if (!added && !decided && before == *it)
            continue;
        changed << it.key();
        QStringList& columns = c.columns[it.key()];
        for (auto col = it->constBegin(); col != it->constEnd(); ++col)
            if (added || before.value(col.key()) != col.value())
                columns << col.key();
        if (added)
            c.added.insert(it.key());
        if (decided || newlyDecided(before, *it))
            c.decided.insert(it.key());
        else if (holdsResult(before) && !holdsResult(*it))
            c.reset.insert(it.key());
    }
    std::sort(changed.begin(), changed.end());
    for (int key : m_decides)
        if (changed.contains(key) && !c.bouts.contains(key))
            c.bouts << key;
    for (int key : m_bouts)
        if (changed.contains(key) && !c.bouts.contains(key))
            c.bouts << key;
    for (int key : changed)
        if (!c.bouts.contains(key))
            c.bouts << key;
    return c;
}

QString BracketWrite::run(const std::function<QString(BracketWrite&)>& change)
{
    Transaction tx(m_db);
    m_running = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{m_running};
    m_recorded = Changes();
    m_noted.clear();
    m_before.clear();
    m_recording = !m_notRecorded && recorder().records && recorder().records(m_db);
    // What the classes hold, read inside the write: another station's change
    // committed before it counts as theirs.
    for (const auto& [branch, gender] : std::as_const(m_classes))
        watchInside(branch, gender);
    for (int key : std::as_const(m_bouts))
        watchBoutInside(key);
    if (const QString own = change(*this); !own.isEmpty())
        return own;
    if (const QString refusal = m_guard.refusal(); !refusal.isEmpty())
        return refusal;
    // Recorded in the change's own transaction: stored with it, or not at all.
    Changes changed;
    if (m_recording) {
        changed = changes();
        if (!changed.isEmpty() && recorder().record)
            recorder().record(m_db, changed);
    }
    tx.commit();
    m_recorded = changed;
    return QString();
}

#include "competition/BracketRules.h"

#include "competition/MatchState.h"

#include <QHash>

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
        b.from[i] = cell(get("Tur_Key" + n));
    }
    b.winner = cell(get("Galip"));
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
    return QStringLiteral("%1/%2/%3/%4").arg(int(kind)).arg(bout).arg(side).arg(from);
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
        if (b.decided()) {
            for (int i = 0; i < 2; ++i) {
                if (b.number[i].isEmpty() && b.name[i].trimmed() != kNoAthlete) {
                    found.append({Fault::DecidedWithoutAthletes, b.key, 0, 0});
                    break;
                }
            }
        }
        for (int i = 0; i < 2; ++i) {
            const Bout* from = nullptr;
            if (!b.from[i].isEmpty())
                from = byKey.value(b.from[i].toInt());
            else if (!ambiguous.contains(b.name[i]))
                from = byLabel.value(b.name[i]);
            if (!from || from == &b || from->outsideTheRules())
                continue;
            const QString fromKey = QString::number(from->key);
            if (from->hasWinner()) {
                if (b.number[i] != from->winner || b.from[i] != fromKey)
                    found.append({Fault::SideWithoutWinner, b.key, i + 1, from->key});
            } else if (b.name[i] != from->label() || !b.number[i].isEmpty() || !b.from[i].isEmpty()) {
                found.append({Fault::SideWithoutLabel, b.key, i + 1, from->key});
            }
        }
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

QList<int> boutsOf(const Fault& fault)
{
    if (fault.kind == Fault::SideWithoutWinner || fault.kind == Fault::SideWithoutLabel)
        return {fault.bout, fault.from};
    return {fault.bout};
}

} // namespace BracketRules

void BracketGuard::watch(const QString& branch, const QString& gender)
{
    for (const Watched& w : m_watched)
        if (w.branch == branch && w.gender == gender)
            return;
    m_watched.append({branch, gender, BracketRules::faults(BracketRules::classBouts(m_db, branch, gender))});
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
        for (const BracketRules::Bout& b : bouts)
            if (b.key == fresh.first().bout)
                return refusalText(w.branch, b.label());
    }
    return QString();
}

QString BracketGuard::refusalText(const QString& branch, const QString& boutLabel)
{
    return QStringLiteral("%1/ %2 Müsabakası Başka Bir Bilgisayarda Değiştirilmiş. Bu Değişiklik Kura Çizelgesini "
                          "Bozacağından Kaydedilmedi; Lütfen Müsabaka Listesini Yenileyip Tekrar Deneyiniz ...!")
        .arg(branch, boutLabel);
}

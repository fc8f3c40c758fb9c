#include "scoring/Advancement.h"

#include "competition/BoutIdentity.h"
#include "competition/BracketRules.h"
#include "competition/MatchState.h"
#include "platform/ui/Messages.h"

namespace {

const QString kBadBackNumber = QStringLiteral("Hatalı Sırt Numarası Girdiniz. Lütfen Sırt Numarasını Sayı Giriniz ...!");
const QString kBadPlace = QStringLiteral("Hatalı Derece Girdiniz. Lütfen Düzeltiniz ...!");
const QString kAdminOnly = QStringLiteral("Galibi Admin Kullanıcı silebilir...!");

bool isThirdPlaceRound(const QString& tur)
{
    return tur.size() > 5 && tur.startsWith(Rounds::ThirdPlacePrefix);
}

// A back number as stored in an integer column: no value when empty.
QVariant backNumberValue(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant field(const QVariantMap& row, const QString& column)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

void setField(QVariantMap& row, const QString& column, const QVariant& value)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    row.insert(column, value);
}

} // namespace

QString Advancement::checkPlaces(const QVariant& place1, const QVariant& place2)
{
    for (const QVariant& p : {place1, place2}) {
        const QString t = p.isNull() ? QString() : p.toString().trimmed();
        if (!t.isEmpty() && t != "1" && t != "2" && t != "3")
            return kBadPlace;
    }
    return QString();
}

bool Advancement::GalipIs(int boutKey)
{
    const auto bout = m_db.first(
        "select Kura_Key, Brans, Cinsiyet, Tur, Sira, Galip, Salon, Derece1, Derece2 from C_KURA where Kura_Key = :k",
        {{"k", boutKey}});
    if (!bout)
        return false;
    const QString tur = bout->str("Tur");
    // A winner is recorded by his back number: a bout row never gets a
    // winner without one, nor a text where the number belongs.
    if (!isThirdPlaceRound(tur) && backNumberValue(s.FWinnerNo).isNull()) {
        Messages::error(kBadBackNumber);
        return false;
    }
    const QString placeError = checkPlaces(bout->value("Derece1"), bout->value("Derece2"));
    if (!placeError.isEmpty()) {
        Messages::error(placeError);
        return false;
    }

    const QString refusal = winnerChangeRefusal(boutKey, s.FWinnerNo, s.FWinnerName);
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return false;
    }

    Transaction tx(m_db);
    s.FWinnerBoutKey = boutKey;
    const QString label = MatchState::turMac(tur, bout->str("Sira"));
    CellSection changed = s.changedKeys();
    int count = 0;
    const QString winnerNo = s.FWinnerNo.trimmed();
    // The same winner again while his next bout is decided: that bout keeps
    // its side as it is (taking him back would empty the side's place), and
    // only the bout itself is written, as for a bout that advances nobody.
    const bool decided = !bout->str("Galip").trimmed().isEmpty() || !bout->str("Salon").trimmed().isEmpty();
    if (decided && decidedNextBout(boutKey)) {
        changed.clear();
        m_db.update("C_KURA", {{"Galip", winnerNo}, {"Salon", s.FWinnerName}}, "Kura_Key = :w_k", {{"w_k", boutKey}});
        changed.set(++count, boutKey);
        s.FChangedBoutKeys = QString::number(boutKey);
        tx.commit();
        return true;
    }
    if (!bout->str("Salon").isEmpty())
        GalipSil();

    changed.clear();
    m_db.update("C_KURA", {{"Galip", winnerNo}, {"Salon", s.FWinnerName}}, "Kura_Key = :w_k", {{"w_k", boutKey}});
    changed.set(++count, boutKey);

    // The side that waits for this bout holds its label; blue sides are
    // searched first, then red ones. Labels compare exactly.
    const Records waiting =
        m_db.select("select Kura_Key, Ad1, Ad2 from C_KURA where Brans = :b and Cinsiyet = :g and "
                    "(Ad1 = :l or Ad2 = :l) order by Kura_Key",
                    {{"b", bout->str("Brans")}, {"g", bout->str("Cinsiyet")}, {"l", label}});
    for (int side = 1; side <= 2; ++side) {
        const QString n = QString::number(side);
        const auto it = std::find_if(waiting.begin(), waiting.end(),
                                     [&](const Record& r) { return r.str("Ad" + n) == label; });
        if (it == waiting.end())
            continue;
        const int next = it->toInt("Kura_Key");
        m_db.update("C_KURA",
                    {{"Ad" + n, s.FWinnerName}, {"Sira" + n, backNumberValue(winnerNo)}, {"Tur_Key" + n, boutKey}},
                    "Kura_Key = :w_k", {{"w_k", next}});
        changed.set(++count, next);
        break;
    }

    QStringList keys;
    for (int i = 1; i <= count; ++i)
        keys << changed.text(i);
    s.FChangedBoutKeys = keys.join(",");
    tx.commit();
    return true;
}

void Advancement::GalipSil()
{
    takeBackWinner();
}

bool Advancement::withdrawWinner(int boutKey)
{
    const auto bout = m_db.first("select Galip, Salon from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!bout || (bout->str("Galip").trimmed().isEmpty() && bout->str("Salon").trimmed().isEmpty()))
        return false;
    if (!winnerChangeRefusal(boutKey).isEmpty())
        return false;
    Transaction tx(m_db);
    s.FWinnerBoutKey = boutKey;
    const int next = takeBackWinner();
    CellSection changed = s.changedKeys();
    changed.clear();
    changed.set(1, boutKey);
    QStringList keys{QString::number(boutKey)};
    if (next != 0) {
        changed.set(2, next);
        keys << QString::number(next);
    }
    s.FChangedBoutKeys = keys.join(",");
    tx.commit();
    return true;
}

QString Advancement::nextBoutDecidedText(const QString& nextBoutLabel)
{
    return nextBoutLabel + QStringLiteral(" maçı sonuçlanmış: önce o maçı sıfırlayınız ...!");
}

std::optional<Record> Advancement::decidedNextBout(const Database& db, int boutKey)
{
    const auto bout = db.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!bout)
        return std::nullopt;
    // The side that holds the winner, found as the take-back finds it: blue
    // sides first, then red ones.
    const Records fed = db.select(
        "select Kura_Key, Tur, Sira, Tur_Key1, Tur_Key2, Galip, Salon, Karar from C_KURA where Brans = :b and "
        "Cinsiyet = :g and (Tur_Key1 = :k or Tur_Key2 = :k) order by Kura_Key",
        {{"b", bout->str("Brans")}, {"g", bout->str("Cinsiyet")}, {"k", boutKey}});
    for (int side = 1; side <= 2; ++side) {
        const QString n = QString::number(side);
        const auto it = std::find_if(fed.begin(), fed.end(), [&](const Record& r) {
            return !r.isNull("Tur_Key" + n) && r.toInt("Tur_Key" + n) == boutKey;
        });
        if (it == fed.end())
            continue;
        const bool decided = !it->str("Galip").trimmed().isEmpty() || !it->str("Salon").trimmed().isEmpty() ||
                             !it->str("Karar").trimmed().isEmpty();
        return decided ? std::optional<Record>(*it) : std::nullopt;
    }
    return std::nullopt;
}

QString Advancement::deleteRefusal(const Database& db, int boutKey)
{
    const auto next = decidedNextBout(db, boutKey);
    return next ? nextBoutDecidedText(MatchState::turMac(next->str("Tur"), next->str("Sira"))) : QString();
}

QString Advancement::winnerChangeRefusal(int boutKey, const QString& newWinnerNo, const QString& newWinnerName) const
{
    const auto bout = m_db.first("select Galip, Salon from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!bout)
        return QString();
    const QString current = bout->str("Galip").trimmed();
    if (current.isEmpty() && bout->str("Salon").trimmed().isEmpty())
        return QString();
    const QString wanted = newWinnerNo.trimmed();
    // A winner without a real back number is told by his name.
    const bool sameName = newWinnerName.isNull() || BoutIdentity::realNumber(current) ||
                          newWinnerName.trimmed() == bout->str("Salon").trimmed();
    if (!wanted.isEmpty() && wanted == current && sameName)
        return QString();
    const auto next = decidedNextBout(boutKey);
    if (!next)
        return QString();
    return nextBoutDecidedText(MatchState::turMac(next->str("Tur"), next->str("Sira")));
}

int Advancement::takeBackWinner()
{
    const int key = s.FWinnerBoutKey;
    const auto bout = m_db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
    if (!bout)
        return 0;
    const QString label = MatchState::turMac(bout->str("Tur"), bout->str("Sira"));

    Transaction tx(m_db);
    m_db.update("C_KURA", {{"Galip", QString()}, {"Salon", QString()}}, "Kura_Key = :w_k", {{"w_k", key}});
    const Records fed = m_db.select(
        "select Kura_Key, Tur_Key1, Tur_Key2 from C_KURA where Brans = :b and Cinsiyet = :g and "
        "(Tur_Key1 = :k or Tur_Key2 = :k) order by Kura_Key",
        {{"b", bout->str("Brans")}, {"g", bout->str("Cinsiyet")}, {"k", key}});
    int next = 0;
    for (int side = 1; side <= 2; ++side) {
        const QString n = QString::number(side);
        const auto it = std::find_if(fed.begin(), fed.end(), [&](const Record& r) {
            return !r.isNull("Tur_Key" + n) && r.toInt("Tur_Key" + n) == key;
        });
        if (it == fed.end())
            continue;
        next = it->toInt("Kura_Key");
        m_db.update("C_KURA",
                    {{"Ad" + n, label}, {"Sira" + n, QVariant()}, {"Tur_Key" + n, QVariant()}, {"Derece" + n, QVariant()}},
                    "Kura_Key = :w_k", {{"w_k", next}});
        break;
    }
    tx.commit();
    return next;
}

void Advancement::galipChanged(QVariantMap& row) const
{
    if (isThirdPlaceRound(field(row, "Tur").toString()))
        return;
    const QVariant galip = field(row, "Galip");
    const QString text = galip.isNull() ? QString() : galip.toString().trimmed();
    if (text.isEmpty()) {
        setField(row, "Salon", QString());
        return;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok) {
        Messages::error(kBadBackNumber);
        return;
    }
    const QVariantMap params{{"n", number}, {"b", field(row, "Brans")}, {"g", field(row, "Cinsiyet")}};
    for (int side = 1; side <= 2; ++side) {
        const QString n = QString::number(side);
        const Records rows = m_db.select(
            QString("select Kura_Key,Sira%1,Ad%1 from C_KURA where Sira%1 = :n and Brans = :b and Cinsiyet = :g").arg(n),
            params);
        if (rows.size() == 1) {
            setField(row, "Salon", rows.first().str("Ad" + n));
            return;
        }
    }
}

bool Advancement::winnerPopupOpens(const Record& bout) const
{
    if (s.FScoringStation == 1 || bout.isEmpty() || bout.isNull("Kura_Key"))
        return false;
    return bout.str("Salon") != "-" && bout.str("Tur") != Rounds::ThirdPlace;
}

QString Advancement::winnerItemCaption(const Record& bout, int side)
{
    const QString n = QString::number(side);
    return bout.str("Sira" + n).isEmpty() ? QString() : bout.str("Ad" + n);
}

bool Advancement::chooseWinner(int boutKey, int side)
{
    const auto bout = m_db.first("select * from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!bout || winnerItemCaption(*bout, side).isEmpty())
        return false;
    const QString n = QString::number(side);
    s.FWinnerNo = bout->str("Sira" + n);
    s.FWinnerName = bout->str("Ad" + n);
    return guarded(boutKey, [&] { return GalipIs(boutKey); });
}

bool Advancement::guarded(int boutKey, const std::function<bool()>& change)
{
    // A change that found nothing to do stores nothing and says nothing.
    const QString nothingDone = QStringLiteral("-");
    const QString refusal = BracketWrite(m_db).watchBout(boutKey).shown(shown).run(
        [&](BracketWrite&) { return change() ? QString() : nothingDone; });
    if (refusal == nothingDone)
        return false;
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return false;
    }
    return true;
}

void Advancement::removeWinner(int boutKey, const std::function<bool()>& administratorPassword)
{
    const QString refusal = winnerChangeRefusal(boutKey);
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    if (s.FRestrictedUser == 1 && !(administratorPassword && administratorPassword())) {
        Messages::error(kAdminOnly);
        return;
    }
    s.FWinnerBoutKey = boutKey;
    guarded(boutKey, [&] {
        GalipSil();
        return true;
    });
}

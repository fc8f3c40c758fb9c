#include "scoring/DrawUpkeep.h"

#include "competition/BracketRules.h"
#include "competition/MatchState.h"
#include "scoring/Advancement.h"
#include "scoring/MainCopyPlan.h"
#include "scoring/MainDatabaseCopy.h"

#include <QSet>

const QString DrawUpkeep::kDecidedBout =
    QStringLiteral("Karara bağlanmış müsabakayı silme yetkiniz bulunmamaktadır...!");
const QString DrawUpkeep::kSwapPickAgain =
    QStringLiteral("Sporcular Değiştirilmedi; Lütfen Sporcuyu Yeniden Seçiniz ...!");

namespace {

// A back number as an integer column holds it: no value when empty.
QVariant storedBackNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

QString labelOf(const Record& bout)
{
    return MatchState::turMac(bout.str("Tur"), bout.str("Sira"));
}

// Side `n` of a bout as the draw writes a bye: its name and region, no
// club, seated ("AD", so that the charts draw it in its place), and no bout
// it waits for. The draw's bye has the back number of a weigh-in row it
// deletes again; this one has none: no one is there to be named winner.
QVariantMap byeSide(const QString& n)
{
    return {{"Ad" + n, Bye::Name},    {"Bolge" + n, Bye::Region}, {"Klup" + n, QString()},
            {"Tip" + n, QStringLiteral("AD")}, {"Sira" + n, QVariant()},   {"Tur_Key" + n, QVariant()}};
}

} // namespace

std::optional<Record> DrawUpkeep::bout(int key) const
{
    return m_db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
}

QString DrawUpkeep::deleteRefusal(const Record& bout, int restrictedUser)
{
    if (restrictedUser != 1)
        return QString();
    const bool decided = !bout.str("Karar").trimmed().isEmpty() || !bout.str("Salon").trimmed().isEmpty() ||
                         !bout.str("Galip").trimmed().isEmpty();
    return decided ? kDecidedBout : QString();
}

QString DrawUpkeep::strandRefusal(const Database& db, int boutKey)
{
    const std::optional<Record> b = db.first("select * from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!b)
        return QString();
    const QList<BracketRules::Bout> bouts = BracketRules::classBouts(db, b->str("Brans"), b->str("Cinsiyet"));
    QStringList earlier;
    for (int key : BracketRules::strandedWithout(bouts, boutKey))
        for (const BracketRules::Bout& other : bouts)
            if (other.key == key)
                earlier << other.label();
    return earlier.isEmpty() ? QString() : strandsWinnersText(b->str("Brans"), labelOf(*b), earlier);
}

QString DrawUpkeep::strandsWinnersText(const QString& branch, const QString& boutLabel, const QStringList& earlier)
{
    QStringList names = earlier;
    const QString last = names.takeLast();
    const QString listed = names.isEmpty() ? last : names.join(", ") + " ve " + last;
    const QString comeOn = earlier.size() == 1
                               ? QStringLiteral("Müsabakasının Galibi Bu Müsabakaya Çıkar; Silinirse Bir Sonraki Tura "
                                                "Çıkacağı Müsabaka Kalmaz.")
                               : QStringLiteral("Müsabakalarının Galipleri Bu Müsabakaya Çıkar; Silinirse Bir Sonraki "
                                                "Tura Çıkacakları Müsabaka Kalmaz.");
    return QStringLiteral("%1/ %2 Müsabakası Silinemez: %3 %4 Kura Değişecekse Kura Listesini Silip Yeniden Kura "
                          "Çekiniz ...!")
        .arg(branch, boutLabel, listed, comeOn);
}

void DrawUpkeep::withdraw(const Record& source, bool sourceGone, QList<int>& changed)
{
    // The chain of wins runs forward through the bracket; a row pointing
    // back at a bout already visited is not followed twice.
    QSet<int> visited;
    std::function<void(const Record&, bool)> takeBack = [&](const Record& from, bool gone) {
        const int key = from.toInt("Kura_Key");
        if (visited.contains(key))
            return;
        visited.insert(key);
        const Records fed = m_db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g and "
                                        "(Tur_Key1 = :k or Tur_Key2 = :k) order by Kura_Key",
                                        {{"b", from.str("Brans")}, {"g", from.str("Cinsiyet")}, {"k", key}});
        for (const Record& next : fed) {
            for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
                if (next.isNull("Tur_Key" + n) || next.toInt("Tur_Key" + n) != key)
                    continue;
                const QString athlete = next.str("Sira" + n).trimmed();
                if (!changed.contains(next.toInt("Kura_Key")))
                    changed << next.toInt("Kura_Key");
                QVariantMap side = gone ? byeSide(n)
                                        : QVariantMap{{"Ad" + n, labelOf(from)}, {"Sira" + n, QVariant()},
                                                      {"Tur_Key" + n, QVariant()}};
                side.insert("Derece" + n, QVariant());
                m_db.update("C_KURA", side, "Kura_Key = :w_k", {{"w_k", next.toInt("Kura_Key")}});
                // He had won that bout too: the win was his, so it goes, and
                // the bout after it waits for that bout's winner again.
                if (!athlete.isEmpty() && next.str("Galip").trimmed() == athlete) {
                    m_db.update("C_KURA", {{"Galip", QString()}, {"Salon", QString()}}, "Kura_Key = :w_k",
                                {{"w_k", next.toInt("Kura_Key")}});
                    takeBack(next, false);
                }
            }
        }
    };
    takeBack(source, sourceGone);
}

QString DrawUpkeep::deleteBout(int boutKey, int restrictedUser)
{
    QList<int> changed;
    return BracketWrite(m_db).watchBout(boutKey).shown(shown).run([&](BracketWrite&) {
        const std::optional<Record> b = bout(boutKey);
        if (!b)
            return QString();
        // Decided since the question was asked: a restricted user may not
        // delete it now either.
        if (const QString refusal = deleteRefusal(*b, restrictedUser); !refusal.isEmpty())
            return refusal;
        // Earlier bouts whose winners come on to it would be left with
        // nowhere to go (the bracket rules refuse it too; this names them).
        if (const QString refusal = strandRefusal(m_db, boutKey); !refusal.isEmpty())
            return refusal;
        // A winner who has fought his next bout since cannot be taken back,
        // as for a reset: that bout's decision would stand against an empty
        // side.
        if (const QString refusal = Advancement::deleteRefusal(m_db, boutKey); !refusal.isEmpty())
            return refusal;
        // What its winner's advancement wrote goes; no side is left waiting
        // for a bout that will not be fought: it gets a bye, as the draw
        // gives one to an athlete without an opponent.
        withdraw(*b, true, changed);
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
            const Records waiting = m_db.select(
                QString("select Kura_Key from C_KURA where Brans = :b and Cinsiyet = :g and Ad%1 = :l and Sira%1 is "
                        "null and Kura_Key <> :k")
                    .arg(n),
                {{"b", b->str("Brans")}, {"g", b->str("Cinsiyet")}, {"l", labelOf(*b)}, {"k", boutKey}});
            for (const Record& r : waiting) {
                m_db.update("C_KURA", byeSide(n), "Kura_Key = :w_k", {{"w_k", r.toInt("Kura_Key")}});
                if (!changed.contains(r.toInt("Kura_Key")))
                    changed << r.toInt("Kura_Key");
            }
        }
        m_db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", boutKey}});
        // Whatever of it waited for the main database goes with it; a ring
        // copies the bouts it changed (the write records them), or tells why
        // they wait.
        MainDatabaseCopy::forget(m_db, {boutKey});
        return QString();
    });
}

int DrawUpkeep::deleteCategoryDraw(const QString& branch, const QString& gender,
                                   const std::function<void(int)>& progress)
{
    int deleted = 0;
    BracketWrite(m_db).watch(branch, gender).run([&](BracketWrite&) {
        const Records keys = m_db.select(
            "select Kura_Key from C_KURA where Brans = :b and Cinsiyet = :g order by Kura_Key",
            {{"b", branch}, {"g", gender}});
        const int count = int(keys.size());
        QList<int> gone;
        for (const Record& r : keys) {
            m_db.exec("delete * from C_KURA where Kura_Key = :k", {{"k", r.toInt("Kura_Key")}});
            gone << r.toInt("Kura_Key");
            ++deleted;
            if (progress)
                progress(deleted * 100 / count);
        }
        MainDatabaseCopy::forget(m_db, gone);
        return QString();
    });
    return deleted;
}

bool DrawUpkeep::swappable(const Record& bout, const QString& side)
{
    if (bout.isEmpty() || (side != "1" && side != "2"))
        return false;
    // Undecided: no winner, no name of one, no decision ("EVEN" too). A bye
    // is no athlete to exchange.
    return bout.str("Salon").trimmed().isEmpty() && bout.str("Galip").trimmed().isEmpty() &&
           bout.str("Karar").trimmed().isEmpty() && bout.str("Tip" + side) == "AD" &&
           !BracketRules::Bout::of(bout).bye(side.toInt() - 1);
}

QStringList DrawUpkeep::athleteOf(const Record& bout, const QString& side)
{
    return {bout.str("Ad" + side), bout.str("Bolge" + side), bout.str("Klup" + side), bout.str("Tip" + side),
            bout.str("Sira" + side)};
}

namespace {

QString sideName(const QString& side)
{
    return side == "1" ? QStringLiteral("Mavi") : QStringLiteral("Kırmızı");
}

// What a decided bout holds: "Galip <name> (<decision>)", or "Karar
// <decision>" without a winner.
QString outcomeOf(const Record& bout)
{
    QString winner = bout.str("Salon").trimmed();
    if (winner.isEmpty())
        winner = bout.str("Galip").trimmed();
    const QString decision = bout.str("Karar").trimmed();
    if (winner.isEmpty())
        return "Karar " + decision;
    return "Galip " + winner + (decision.isEmpty() ? QString() : " (" + decision + ")");
}

// Why the bout the operator saw (`seen`) takes no exchange now: gone, or
// decided. "" when it may.
QString boutChange(const Record& seen, const std::optional<Record>& now)
{
    const QString name = MainCopyPlan::boutName(seen.toMap());
    if (!now || !MainCopyPlan::samePlace(now->toMap(), seen.toMap()))
        return QStringLiteral("%1 Müsabakası Bu Arada Silinmiş.").arg(name);
    if (!now->str("Salon").trimmed().isEmpty() || !now->str("Galip").trimmed().isEmpty() ||
        !now->str("Karar").trimmed().isEmpty())
        return QStringLiteral("%1 Müsabakası Bu Arada Karara Bağlanmış: %2.").arg(name, outcomeOf(*now));
    return QString();
}

// Why a side of a bout still there and undecided takes no exchange now: it
// holds no athlete seated by the draw, or (`picked`: the athlete picked
// there) another athlete, or the picked one with other details. "" when it
// may.
QString sideChange(const Record& now, const QString& side, const QStringList* picked)
{
    const QString name = MainCopyPlan::boutName(now.toMap());
    const QString held = now.str("Ad" + side).trimmed();
    if (now.str("Tip" + side) != "AD" || BracketRules::Bout::of(now).bye(side.toInt() - 1))
        return QStringLiteral("%1 Müsabakasının %2 Tarafında Artık Kura İle Yerleştirilmiş Sporcu Yok (Şimdi: %3).")
            .arg(name, sideName(side), held.isEmpty() ? QStringLiteral("Boş") : held);
    if (!picked)
        return QString();
    const QStringList athlete = DrawUpkeep::athleteOf(now, side);
    if (athlete == *picked)
        return QString();
    const QString pickedName = picked->value(0).trimmed();
    const QString pickedNumber = picked->value(4).trimmed();
    const QString number = athlete.value(4).trimmed();
    if (held == pickedName && number == pickedNumber)
        return QStringLiteral("%1 Müsabakasının %2 Tarafındaki %3 Sporcusunun Bölge veya Kulüp Bilgisi Bu Arada "
                              "Değiştirilmiş.")
            .arg(name, sideName(side), pickedName);
    // A namesake is told apart by his back number.
    const bool namesakes = held == pickedName;
    auto who = [namesakes](const QString& person, const QString& backNumber) {
        if (person.isEmpty())
            return QStringLiteral("Boş");
        return namesakes ? person + " (" + backNumber + ")" : person;
    };
    return QStringLiteral("%1 Müsabakasının %2 Tarafında Seçilen %3 Artık Yok (Şimdi: %4).")
        .arg(name, sideName(side), who(pickedName, pickedNumber), who(held, number));
}

} // namespace

QString DrawUpkeep::swap(const SwapSide& picked, const SwapSide& other)
{
    const int pickedKey = picked.bout.toInt("Kura_Key");
    const int boutKey = other.bout.toInt("Kura_Key");
    const QString& pickedSide = picked.side;
    const QString& side = other.side;
    const QStringList pickedAthlete = athleteOf(picked.bout, pickedSide);
    return BracketWrite(m_db).watchBouts({pickedKey, boutKey}).shown(shown).run([&](BracketWrite&) {
        const std::optional<Record> from = bout(pickedKey);
        const std::optional<Record> to = bout(boutKey);
        // Each bout the operator saw, as it stands now: what changed in it.
        QStringList changes;
        const QString fromChange = boutChange(picked.bout, from);
        if (!fromChange.isEmpty())
            changes << fromChange;
        else if (const QString c = sideChange(*from, pickedSide, &pickedAthlete); !c.isEmpty())
            changes << c;
        if (boutKey != pickedKey) {
            if (const QString c = boutChange(other.bout, to); !c.isEmpty())
                changes << c;
            else if (const QString c2 = sideChange(*to, side, nullptr); !c2.isEmpty())
                changes << c2;
        } else if (fromChange.isEmpty() && side != pickedSide) {
            if (const QString c = sideChange(*to, side, nullptr); !c.isEmpty())
                changes << c;
        }
        if (!changes.isEmpty())
            return changes.join(' ') + ' ' + kSwapPickAgain;
        if (pickedKey == boutKey && pickedSide == side)
            return QString();
        auto write = [this](int key, const QString& n, const QStringList& a) {
            m_db.update("C_KURA",
                        {{"Ad" + n, a[0]}, {"Bolge" + n, a[1]}, {"Klup" + n, a[2]}, {"Tip" + n, a[3]},
                         {"Sira" + n, storedBackNumber(a[4])}},
                        "Kura_Key = :w_k", {{"w_k", key}});
        };
        write(pickedKey, pickedSide, athleteOf(*to, side));
        write(boutKey, side, pickedAthlete);
        // Both bouts go to the main database together, or neither: the
        // write records both.
        return QString();
    });
}

bool DrawUpkeep::setAbsent(int boutKey, int side, bool absent)
{
    if (side != 1 && side != 2)
        return false;
    int rows = 0;
    BracketWrite(m_db).watchBout(boutKey).run([&](BracketWrite&) {
        rows = m_db.update("C_KURA", {{QString("Dis%1").arg(side), absent ? QVariant(1) : QVariant()}},
                           "Kura_Key = :w_k", {{"w_k", boutKey}});
        return QString();
    });
    return rows > 0;
}

#include "scoring/DrawUpkeep.h"

#include "competition/BracketRules.h"
#include "competition/MatchState.h"
#include "scoring/Advancement.h"
#include "scoring/MainDatabaseCopy.h"

#include <QSet>

const QString DrawUpkeep::kDecidedBout =
    QStringLiteral("Karara bağlanmış müsabakayı silme yetkiniz bulunmamaktadır...!");
const QString DrawUpkeep::kSwapChanged = QStringLiteral(
    "Seçilen Müsabakalardan Biri Karara Bağlanmış veya Sporcusu Değişmiş. Lütfen Sporcuyu Yeniden Seçiniz ...!");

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
        // copies the bouts it changed, or tells why they wait.
        MainDatabaseCopy::forget(m_db, {boutKey});
        if (queueChanged)
            queueChanged(changed);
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

QString DrawUpkeep::swap(int pickedKey, const QString& pickedSide, const QStringList& picked, int boutKey,
                         const QString& side)
{
    return BracketWrite(m_db).watchBouts({pickedKey, boutKey}).shown(shown).run([&](BracketWrite&) {
        const std::optional<Record> from = bout(pickedKey);
        const std::optional<Record> to = bout(boutKey);
        if (!from || !to || !swappable(*from, pickedSide) || !swappable(*to, side) ||
            athleteOf(*from, pickedSide) != picked)
            return kSwapChanged;
        if (pickedKey == boutKey && pickedSide == side)
            return QString();
        auto write = [this](int key, const QString& n, const QStringList& a) {
            m_db.update("C_KURA",
                        {{"Ad" + n, a[0]}, {"Bolge" + n, a[1]}, {"Klup" + n, a[2]}, {"Tip" + n, a[3]},
                         {"Sira" + n, storedBackNumber(a[4])}},
                        "Kura_Key = :w_k", {{"w_k", key}});
        };
        write(pickedKey, pickedSide, athleteOf(*to, side));
        write(boutKey, side, picked);
        // Both bouts go to the main database together, or neither.
        if (queueChanged)
            queueChanged(pickedKey == boutKey ? QList<int>{boutKey} : QList<int>{pickedKey, boutKey});
        return QString();
    });
}

bool DrawUpkeep::setAbsent(int boutKey, int side, bool absent)
{
    if (side != 1 && side != 2)
        return false;
    return m_db.update("C_KURA", {{QString("Dis%1").arg(side), absent ? QVariant(1) : QVariant()}}, "Kura_Key = :w_k",
                       {{"w_k", boutKey}}) > 0;
}

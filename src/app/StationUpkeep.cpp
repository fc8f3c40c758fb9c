#include "app/StationUpkeep.h"

#include "app/kit/DbConventions.h"
#include "competition/BracketRules.h"
#include "competition/MatchState.h"
#include "scoring/MainCopyPlan.h"
#include "scoring/MainDatabaseCopy.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const char* const kUpkeepTables[] = {"C_LISTE", "C_KURA", "C_SAYI"};

// The columns of `table` here, by lower-case name, with their spelling.
QHash<QString, QString> upkeepColumns(Database& db, const QString& table)
{
    QHash<QString, QString> columns;
    for (const QString& c : db.columns(table))
        columns.insert(c.toLower(), c);
    return columns;
}

// The values of `row` for the columns `table` has here.
QVariantMap upkeepFieldsOf(const Record& row, const QHash<QString, QString>& columns,
                           const QStringList& only = QStringList())
{
    QVariantMap fields;
    for (int i = 0; i < row.fieldNames().size(); ++i) {
        const QString name = row.fieldNames().at(i).toLower();
        const auto it = columns.find(name);
        if (it == columns.end())
            continue;
        if (!only.isEmpty() && !only.contains(name))
            continue;
        fields.insert(it.value(), row.value(i));
    }
    return fields;
}

QString upkeepDateText(const QVariant& value)
{
    const Record r({"d"}, {value});
    const QDate d = r.date("d");
    return d.isValid() ? d.toString("dd.MM.yyyy") : r.str("d");
}

} // namespace

namespace StationUpkeep {

void ListTemizle(Database& db)
{
    Transaction tx(db);
    db.exec("delete * from C_LISTE");
    Counters::set(db, "sayi1", 0);
    Counters::set(db, "sayi3", 0);
    tx.commit();
}

void KuraTemizle(Database& db)
{
    Transaction tx(db);
    db.exec("delete * from C_KURA");
    // A ring's waiting results and what it noted of its bouts go with them.
    MainDatabaseCopy::forgetAll(db);
    Counters::set(db, "sayi2", 0);
    tx.commit();
}

QString weighInPeriod(Database& db)
{
    const QVariant earliest = db.scalar("select min(Tarih) as Tar from C_LISTE");
    const QVariant latest = db.scalar("select max(Tarih) as Tar from C_LISTE");
    if (earliest.isNull() && latest.isNull())
        return QString();
    const QString first = upkeepDateText(earliest);
    const QString last = upkeepDateText(latest);
    if (first != last)
        return first + " ile " + last + " Tarihleri Arasında";
    return first + " Tarihinde";
}

QString clearListsQuestion(const QString& period)
{
    return period + " Oluşturulan Önceki Tartı " + "\n" + " Listeleri Silinecektir. Eminmisiniz ...?";
}

int athletesWithCounts(Database& db)
{
    return db.scalar("select count(*) as c1 from C_MUSTERI where E50<>'' and Kullanici<>0").toInt();
}

void resetCounts(Database& db)
{
    Transaction tx(db);
    db.exec("Update C_MUSTERI SET Kullanici=0 where E50<>'' and Kullanici<>0");
    tx.commit();
}

StationCopy readCopy(const QString& hostPath)
{
    if (!QFileInfo(hostPath).isFile())
        throw DbError("Seçilen dosya bulunamadı: " + hostPath);
    StationCopy copy;
    Database source;
    try {
        source.open(hostPath, true);
        // A damaged file is found here, before anything changes.
        const QVariant check = source.scalar("PRAGMA quick_check");
        if (check.toString() != "ok")
            throw DbError(check.toString());
        for (const char* table : kUpkeepTables)
            if (!source.hasTable(table))
                throw DbError(QString("%1 tablosu yok").arg(table));
        copy.lists = source.select("select * from C_LISTE order by Liste_Key");
        copy.bouts = source.select("select * from C_KURA order by Kura_Key");
        copy.sayi1 = Counters::current(source, "sayi1");
        copy.sayi2 = Counters::current(source, "sayi2");
        copy.sayi3 = Counters::current(source, "sayi3");
    } catch (const DbError& e) {
        throw DbError("Seçilen dosya bu programın bir veritabanı değil ya da okunamıyor: "
                      + QFileInfo(hostPath).fileName() + "\n" + e.message());
    }
    return copy;
}

void replaceFromCopy(Database& db, const StationCopy& copy)
{
    Transaction tx(db);
    ListTemizle(db);
    KuraTemizle(db);
    const QHash<QString, QString> listColumns = upkeepColumns(db, "C_LISTE");
    for (const Record& row : copy.lists)
        db.insert("C_LISTE", upkeepFieldsOf(row, listColumns));
    const QHash<QString, QString> boutColumns = upkeepColumns(db, "C_KURA");
    for (const Record& row : copy.bouts)
        db.insert("C_KURA", upkeepFieldsOf(row, boutColumns));
    Counters::set(db, "sayi1", copy.sayi1);
    Counters::set(db, "sayi2", copy.sayi2);
    Counters::set(db, "sayi3", copy.sayi3);
    tx.commit();
}

GatherOutcome gatherWeighIns(Database& db, const StationCopy& copy)
{
    GatherOutcome out;
    const QHash<QString, QString> columns = upkeepColumns(db, "C_LISTE");
    Transaction tx(db);
    for (const Record& row : copy.lists) {
        const QVariant athlete = row.value("Musteri_Key");
        const QString name = row.str("Ad");
        const QString category = row.str("Brans");
        if (db.first("select Musteri_Key, Ad, Brans from C_LISTE where Musteri_Key = :k and Ad = :a and Brans = :b",
                     {{"k", athlete}, {"a", name}, {"b", category}}))
            continue;
        const Records persons = db.select(
            "select Musteri_Key, Ad_Soyad from C_MUSTERI where Musteri_Key = :k and Ad_Soyad = :a",
            {{"k", athlete}, {"a", name}});
        if (persons.size() != 1) {
            out.missing << name + " adlı sporcu sistemde bulunamadığı için aktarılmadı." + "\n" + "Branşı: "
                               + category + "\n" + "LÜTFEN BU BİLGİLERİ NOT ALINIZ VE GEREKLİ DÜZENLEMEYİ YAPINIZ.";
            continue;
        }
        const int key = Counters::next(db, "sayi1");
        // One back number per athlete: the one he has here already, else
        // the new key (the back-number counter never goes back).
        int backNumber = db.scalar("select Sira from C_LISTE where Musteri_Key = :k and Sira is not null",
                                   {{"k", athlete}})
                             .toInt();
        if (backNumber == 0) {
            backNumber = key;
            if (Counters::current(db, "sayi3") < key)
                Counters::set(db, "sayi3", key);
        }
        QVariantMap fields = upkeepFieldsOf(row, columns);
        fields.insert(columns.value("liste_key", "Liste_Key"), key);
        fields.insert(columns.value("sira", "Sira"), backNumber);
        db.insert("C_LISTE", fields);
        ++out.transferred;
    }
    tx.commit();
    out.notTransferred = std::max(0, int(copy.lists.size()) - out.transferred);
    return out;
}

QString weighInsOutcomeText(const GatherOutcome& outcome)
{
    return "Aktarılan sporcu sayısı: " + QString::number(outcome.transferred) + "\n"
           + "AKTARILAMAYAN SPORCU SAYISI: " + QString::number(outcome.notTransferred);
}

GatherOutcome gatherResults(Database& db, const StationCopy& copy)
{
    GatherOutcome out;
    const QHash<QString, QString> columns = upkeepColumns(db, "C_KURA");
    auto decided = [](const Record& r) {
        return !r.str("Karar").trimmed().isEmpty() || !r.str("Salon").trimmed().isEmpty() ||
               !r.str("Galip").trimmed().isEmpty();
    };
    // The copy's bouts the outcome counts: the decided ones (a winner or a
    // decision), but for the bouts of a bye, which the draw decides.
    auto counted = [](const Record& r) {
        const BracketRules::Bout b = BracketRules::Bout::of(r);
        return (b.hasWinner() || !b.decision.trimmed().isEmpty()) && !b.bye(0) && !b.bye(1);
    };
    // The verdict on each of them, in the copy's order, but for those held
    // here as in the copy: taken (true; left out for the bracket when the
    // rules refuse the write after all), or left out.
    QList<std::pair<bool, LeftOutBout>> verdicts;
    auto leftOut = [](const LeftOutBout& bout) { return std::pair<bool, LeftOutBout>{false, bout}; };
    const QString refusal = BracketWrite(db).run([&](BracketWrite& write) {
        // This station's bouts of the copy's keys and every bout of their
        // classes, read inside the write.
        QHash<int, QVariantMap> rows;
        QList<QPair<QString, QString>> classes;
        for (const Record& row : copy.bouts) {
            if (const auto here = db.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k",
                                           {{"k", row.toInt("Kura_Key")}})) {
                const QPair<QString, QString> c{here->str("Brans"), here->str("Cinsiyet")};
                if (!classes.contains(c))
                    classes << c;
            }
        }
        for (const auto& [branch, gender] : classes) {
            write.watch(branch, gender);
            for (const Record& r :
                 db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g", {{"b", branch}, {"g", gender}}))
                rows.insert(r.toInt("Kura_Key"), r.toMap());
        }
        // What the copy brings: its decided bouts, whole, where the same bout
        // here is undecided; the winners it advanced, into sides still
        // waiting here.
        QHash<int, QVariantMap> proposed;
        QSet<int> results;
        QHash<int, Record> from;
        QHash<int, Record> here;
        // The sides of a copy's bout that hold a winner it advanced, where
        // the side here still waits; with `only`, just the sides whose bout
        // holds that winner here once `writes` are written.
        auto advancedSides = [&](const Record& row, const Record& mine, const QHash<int, QVariantMap>* only) {
            QVariantMap fields;
            for (const char* side : {"1", "2"}) {
                const QString n(side);
                if (row.str("Sira" + n).isEmpty() || !mine.str("Sira" + n).isEmpty())
                    continue;
                if (only) {
                    const int source = row.toInt("Tur_Key" + n);
                    QVariantMap fed = rows.value(source);
                    if (const auto w = only->constFind(source); w != only->constEnd())
                        fed.insert(*w);
                    if (source == 0 || BracketRules::cell(MainCopyPlan::column(fed, "Galip")) !=
                                           BracketRules::cell(row.value("Sira" + n)))
                        continue;
                }
                QStringList columnsOfSide;
                for (const char* c : {"Ad", "Sira", "Tur_Key", "Dis", "Bolge", "Klup", "Tip"})
                    columnsOfSide << (QString(c) + n).toLower();
                fields.insert(upkeepFieldsOf(row, columns, columnsOfSide));
            }
            return fields;
        };
        for (const Record& row : copy.bouts) {
            const int key = row.toInt("Kura_Key");
            const auto it = rows.constFind(key);
            // A bout of another draw under the same key is not this bout.
            const bool same = it != rows.constEnd() && MainCopyPlan::sameBout(row.toMap(), *it);
            const Record mine = same ? Record(it->keys(), it->values()) : Record();
            if (!row.str("Karar").isEmpty()) {
                // Decided here by any means (a winner chosen without a
                // decision too): never changed.
                if (!same || decided(mine))
                    continue;
                QVariantMap fields = upkeepFieldsOf(row, columns);
                fields.remove(columns.value("kura_key", "Kura_Key"));
                proposed.insert(key, fields);
                results.insert(key);
                from.insert(key, row);
                here.insert(key, mine);
                continue;
            }
            if (!same || decided(mine))
                continue;
            if (const QVariantMap fields = advancedSides(row, mine, nullptr); !fields.isEmpty()) {
                proposed.insert(key, fields);
                from.insert(key, row);
                here.insert(key, mine);
            }
        }
        // Only what keeps the brackets whole here. A decided bout that cannot
        // be taken whole (its other side comes from a bout decided otherwise
        // here) still seats the winners of the bouts that are taken: it is
        // worked out again with its seats alone, so that the bouts before it
        // are not left out for its sake.
        QHash<int, QVariantMap> writes;
        QList<BracketRules::LeftOut> left;
        for (;;) {
            writes = proposed;
            left = BracketRules::leaveOut(rows, writes);
            // The decided bouts left out first: the others may follow them.
            int first = -1;
            for (const BracketRules::LeftOut& l : std::as_const(left))
                if (results.contains(l.bout) && (first < 0 || l.pass < first))
                    first = l.pass;
            if (first < 0)
                break;
            QList<int> downgraded;
            for (const BracketRules::LeftOut& l : std::as_const(left))
                if (l.pass == first && results.contains(l.bout))
                    downgraded << l.bout;
            for (int key : std::as_const(downgraded)) {
                results.remove(key);
                proposed.remove(key);
            }
            for (int key : std::as_const(downgraded))
                if (const QVariantMap seats = advancedSides(from[key], here[key], &proposed); !seats.isEmpty())
                    proposed.insert(key, seats);
        }
        // Every decided bout of the copy: taken, held here as the copy holds
        // it, or left out for what this station holds of it (before the
        // gathering writes).
        for (const Record& row : copy.bouts) {
            if (!counted(row))
                continue;
            const int key = row.toInt("Kura_Key");
            const QString name = MainCopyPlan::boutName(row.toMap());
            if (results.contains(key) && writes.contains(key)) {
                verdicts.push_back({true, LeftOutBout{LeftOutBout::BreaksBracket, name, QString()}});
                continue;
            }
            const auto it = rows.constFind(key);
            if (it != rows.constEnd() && MainCopyPlan::sameBout(row.toMap(), *it)) {
                const Record mine(it->keys(), it->values());
                if (!decided(mine)) {
                    verdicts << leftOut(LeftOutBout{row.str("Karar").isEmpty() ? LeftOutBout::WithoutDecision
                                                                       : LeftOutBout::BreaksBracket,
                                            name, QString()});
                } else if (BracketRules::cell(mine.value("Galip")) == BracketRules::cell(row.value("Galip")) &&
                           mine.str("Karar").trimmed() == row.str("Karar").trimmed()) {
                    ++out.alreadyHere;
                } else {
                    verdicts << leftOut(LeftOutBout{LeftOutBout::DecidedHere, name, MainDatabaseCopy::heldText(*it)});
                }
                continue;
            }
            // Not this bout here: what holds its class, round and number.
            std::optional<Record> placed;
            if (it != rows.constEnd() && MainCopyPlan::samePlace(row.toMap(), *it)) {
                placed = Record(it->keys(), it->values());
            } else {
                const Records found = db.select(
                    "select * from C_KURA where Brans = :b and Cinsiyet = :g and Tur = :t and Sira = :s order by "
                    "Kura_Key",
                    {{"b", row.value("Brans")}, {"g", row.value("Cinsiyet")}, {"t", row.value("Tur")},
                     {"s", row.value("Sira")}});
                for (const Record& r : found)
                    if (!placed || MainCopyPlan::sameBout(row.toMap(), r.toMap()))
                        placed = r;
            }
            if (!placed)
                verdicts << leftOut(LeftOutBout{LeftOutBout::NotThere, name, QString()});
            else if (MainCopyPlan::sameBout(row.toMap(), placed->toMap()))
                verdicts << leftOut(LeftOutBout{LeftOutBout::DrawnAgain, name, QString()});
            else
                verdicts << leftOut(LeftOutBout{LeftOutBout::OtherAthletes, name,
                                        placed->str("Ad1").trimmed() + " / " + placed->str("Ad2").trimmed()});
        }
        for (auto it = writes.constBegin(); it != writes.constEnd(); ++it)
            db.update("C_KURA", it.value(), "Kura_Key = :w_k", {{"w_k", it.key()}});
        return QString();
    });
    // Nothing was stored when the rules refused: what was to be taken is
    // left out for the bracket, as they say.
    out.refusal = refusal;
    for (const auto& [taken, bout] : std::as_const(verdicts)) {
        if (taken && refusal.isEmpty())
            ++out.transferred;
        else
            out.leftOut << bout;
    }
    out.notTransferred = int(out.leftOut.size());
    return out;
}

QString brokenBracketText(const QStringList& bouts)
{
    return "Kura Çizelgesini Bozacağından Aktarılmayan Müsabakalar:\n" + bouts.join("\n");
}

QString resultsOutcomeText(const GatherOutcome& outcome)
{
    QString text = "Aktarılan müsabaka sayısı: " + QString::number(outcome.transferred) + "\n" +
                   "AKTARILAMAYAN MÜSABAKA SAYISI: " + QString::number(outcome.notTransferred);
    if (outcome.alreadyHere > 0)
        text += "\nBu Sistemde Aynı Sonuçla Bulunan Müsabaka Sayısı: " + QString::number(outcome.alreadyHere);
    if (!outcome.refusal.isEmpty())
        text = outcome.refusal + "\n" + text;
    if (!outcome.leftOut.isEmpty())
        text += "\nAktarılamayan Müsabakalar ve Nedenleri Aşağıda Listelenmiştir ...!";
    return text;
}

QString resultsDetailText(const GatherOutcome& outcome)
{
    const QList<QPair<LeftOutBout::Cause, QString>> headings{
        {LeftOutBout::NotThere, "Bu Sistemde Bulunamayan Müsabakalar:"},
        {LeftOutBout::OtherAthletes, "Bu Sistemde Başka Sporcularla Bulunan Müsabakalar:"},
        {LeftOutBout::DrawnAgain, "Bu Sistemde Kurası Yeniden Çekilmiş Müsabakalar:"},
        {LeftOutBout::DecidedHere, "Bu Sistemde Karara Bağlanmış Müsabakalar:"},
        {LeftOutBout::WithoutDecision,
         "Kararı Girilmeden Galibi Seçilmiş Müsabakalar (Yalnız Kararı Olan Sonuçlar Aktarılır):"},
        {LeftOutBout::BreaksBracket, QString()}};
    QStringList groups;
    for (const auto& [cause, heading] : headings) {
        QStringList bouts;
        for (const LeftOutBout& b : outcome.leftOut)
            if (b.cause == cause)
                bouts << (b.held.isEmpty() ? b.bout : b.bout + "\n    Bu Sistemde: " + b.held);
        if (bouts.isEmpty())
            continue;
        groups << (cause == LeftOutBout::BreaksBracket ? brokenBracketText(bouts) : heading + "\n" + bouts.join("\n"));
    }
    return groups.join("\n\n");
}

}

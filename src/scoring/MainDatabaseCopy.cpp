#include "scoring/MainDatabaseCopy.h"

#include "competition/BracketRules.h"
#include "competition/MatchState.h"
#include "platform/db/Database.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

using BracketRules::cell;

// Where an earlier version kept the waiting list: the station's settings.
const QString kOldListKey = QStringLiteral("\\Software\\Brivex\\Scoring");
const QString kOldListValue = QStringLiteral("PendingMainCopy");

QStringList boutKeys(const QString& text)
{
    QStringList keys;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = part.trimmed().toInt(&ok);
        if (ok && !keys.contains(QString::number(key)))
            keys << QString::number(key);
    }
    return keys;
}

// A column of a row held as a map, whatever the case of its name.
QVariant column(const QVariantMap& row, const QString& name)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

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

QString labelOf(const QVariantMap& row)
{
    return MatchState::turMac(column(row, "Tur").toString(), column(row, "Sira").toString());
}

// A bout as "category/ label", the way the operator finds it on his list.
QString boutName(const QVariantMap& row)
{
    return column(row, "Brans").toString() + "/ " + labelOf(row);
}

QString rowText(const QVariantMap& row)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
}

QVariantMap rowFrom(const QVariant& text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}

// A base noted under a bout's key belongs to that bout while its place in
// the bracket is the same (a new draw may give its key to another bout).
bool sameBout(const QVariantMap& a, const QVariantMap& b)
{
    for (const char* c : {"Brans", "Cinsiyet", "Tur", "Sira"})
        if (cell(column(a, c)) != cell(column(b, c)))
            return false;
    return true;
}

// Whether side `n` of `row` follows the bout `from` (its key and its label).
bool follows(const QVariantMap& row, int n, int from, const QString& label)
{
    const QString side = QString::number(n);
    const QString key = cell(column(row, "Tur_Key" + side));
    if (!key.isEmpty())
        return key == QString::number(from);
    return column(row, "Ad" + side).toString() == label;
}

QString inList(const QStringList& keys)
{
    return "(" + keys.join(',') + ")";
}

void noteBase(Database& station, int key, const QVariantMap& ring, const QVariantMap& main)
{
    station.exec("delete * from C_KURA_ESAS where Kura_Key = :k", {{"k", key}});
    station.insert(MainDatabaseCopy::kBaseTable, {{"Kura_Key", key}, {"Ring", rowText(ring)}, {"Ana", rowText(main)}});
}

} // namespace

MainDatabaseCopy::MainDatabaseCopy(Database& station, QString programFolder, QString mainDatabasePath)
    : m_station(station), m_programFolder(std::move(programFolder)), m_mainPath(std::move(mainDatabasePath))
{
}

// --- Texts ----------------------------------------------------------------------------

QString MainDatabaseCopy::unreachableMessage()
{
    return QStringLiteral("Ana Sistem Veritabanına Ulaşılamadı. Müsabaka Sonucu Bekletiliyor, Ana Sisteme "
                          "Bağlantı Sağlandığında Aktarılacaktır ...!");
}

QString MainDatabaseCopy::noLinkMessage()
{
    return QStringLiteral(
        "Ana Sistem bağlantınsı sağlanamadı. Lütfen M sürücüsü oluşturulduğundan emin olunuz ...!");
}

QString MainDatabaseCopy::scoreboardOpenText()
{
    return QStringLiteral(
        "Skorboard Açıkken Ana Sistemdeki Sonuç Alınamaz. Lütfen Önce Skorboard'ı Kapatınız ...!");
}

QString MainDatabaseCopy::waitingMessage(int bouts)
{
    return QStringLiteral("Ana Sistem Veritabanına Aktarılmayı Bekleyen %1 Müsabaka Bulunmaktadır. Ana Sisteme "
                          "Bağlantı Sağlandığında Aktarılacaktır ...!")
        .arg(bouts);
}

namespace {

QString whatToDo(const QString& label)
{
    return QStringLiteral("Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde "
                          "%1 Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!")
        .arg(label);
}

} // namespace

QString MainDatabaseCopy::keptBackMessage(const QString& changedBout, const QString& keptBout, const QString& keptLabel)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş. Bu Ringdeki %2 Müsabakası Ana Sistem "
                          "Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(changedBout, keptBout) +
           whatToDo(keptLabel);
}

QString MainDatabaseCopy::changedHereMessage(const QString& bout, const QString& mainHolds, const QString& label)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş (Ana Sistemde: %2). Bu Ringdeki "
                          "Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(bout, mainHolds) +
           whatToDo(label);
}

QString MainDatabaseCopy::heldText(const QVariantMap& mainRow)
{
    const QString winner = cell(column(mainRow, "Galip"));
    const QString decision = column(mainRow, "Karar").toString().trimmed();
    if (!winner.isEmpty() && winner != "-") {
        QString name = column(mainRow, "Salon").toString().trimmed();
        if (name.isEmpty())
            name = winner;
        return "Galip " + name + (decision.isEmpty() ? QString() : " (" + decision + ")");
    }
    if (!decision.isEmpty())
        return "Karar " + decision;
    return QStringLiteral("Sonuçlanmamış");
}

QString MainDatabaseCopy::takenBackText(const QString& changedBout, const QString& athlete)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş, %2 Ana Sistemde Bu Müsabakada Değil. "
                          "Müsabakanın Sonucu Ana Sistem Veritabanına Aktarılmayacak, Bekletilecektir. Lütfen Ana "
                          "Bilgisayarla Görüşünüz ...!")
        .arg(changedBout, athlete);
}

QString MainDatabaseCopy::alignQuestion(const QString& bout, const QStringList& changed, const QStringList& dropped)
{
    QString text = QStringLiteral("Bu Ringdeki %1 Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdeki Haliyle "
                                  "Değiştirilecektir:\n%2")
                       .arg(bout, changed.isEmpty() ? QStringLiteral("-") : changed.join("\n"));
    if (!dropped.isEmpty())
        text += QStringLiteral("\n\nAna Sisteme Aktarılmamış Şu Sonuçlar Silinecektir:\n") + dropped.join("\n");
    return text + QStringLiteral("\n\nEminmisiniz...?");
}

QString MainDatabaseCopy::alignedAlreadyText(const QString& bout)
{
    return QStringLiteral("Bu Ringdeki %1 Müsabakası ve Ona Bağlı Müsabakalar Ana Sistemdekiyle Aynı ...!")
        .arg(bout);
}

// --- The list -------------------------------------------------------------------------

bool MainDatabaseCopy::heldByMain(const Database& station, int boutKey)
{
    // A database from before the list is upgraded at the next login.
    if (!station.hasTable("C_AKTARILAN"))
        return false;
    return station.scalar("select count(*) from C_AKTARILAN where Kura_Key = :k", {{"k", boutKey}}).toInt() > 0;
}

QStringList MainDatabaseCopy::pendingKeys(const Database& station)
{
    QStringList keys;
    for (const Record& r : station.select("select Kura_Key from C_BEKLEYEN order by Sira, Kura_Key"))
        keys << QString::number(r.toInt("Kura_Key"));
    return keys;
}

QString MainDatabaseCopy::keptBackNote(const Database& station, int boutKey)
{
    try {
        if (const auto r = station.first("select Mesaj from C_BEKLEYEN where Kura_Key = :k", {{"k", boutKey}}))
            return r->str("Mesaj");
    } catch (const DbError&) {
        // A station file from before the column: nothing was noted.
    }
    return QString();
}

void MainDatabaseCopy::queue(const QString& changedKeys, int boutKey, Mark how)
{
    const QStringList keys = boutKeys(changedKeys);
    if (keys.isEmpty() || !linked())
        return;
    Transaction tx(m_station);
    int next = m_station.scalar("select Nz(Max(Sira), 0) from C_BEKLEYEN").toInt();
    for (const QString& k : keys) {
        if (m_station.scalar("select count(*) from C_BEKLEYEN where Kura_Key = :k", {{"k", k.toInt()}}).toInt() == 0)
            m_station.insert("C_BEKLEYEN", {{"Kura_Key", k.toInt()}, {"Sira", ++next}});
    }
    if (how != Mark::None && keys.contains(QString::number(boutKey)))
        m_station.update("C_BEKLEYEN", {{"Tum", how == Mark::Decision ? 1 : 0}}, "Kura_Key = :w_k",
                         {{"w_k", boutKey}});
    tx.commit();
}

void MainDatabaseCopy::takeOverSettingsList()
{
    Registry reg(Registry::HKEY_CURRENT_USER);
    if (!reg.openKeyReadOnly(kOldListKey) || !reg.valueExists(kOldListValue))
        return;
    const QString keys = reg.readString(kOldListValue);
    queue(keys);
    // Once the list is in the database the settings no longer hold it.
    Registry writable(Registry::HKEY_CURRENT_USER);
    if (writable.openKey(kOldListKey, false))
        writable.deleteValue(kOldListValue);
}

bool MainDatabaseCopy::reachable() const
{
    return m_programFolder.startsWith('C', Qt::CaseInsensitive) && DriveMap::exists(m_mainPath);
}

bool MainDatabaseCopy::linked() const
{
    if (!m_programFolder.startsWith('C', Qt::CaseInsensitive) || m_mainPath.isEmpty())
        return false;
    if (!DriveMap::exists(m_mainPath))
        return !DriveMap::driveFolder(m_mainPath.left(1).at(0)).isEmpty();
    // A main database that is the station's own file needs no copy.
    const QString own = QFileInfo(m_station.hostPath()).canonicalFilePath();
    return own.isEmpty() || own != QFileInfo(DriveMap::toHost(m_mainPath)).canonicalFilePath();
}

// --- The bases ------------------------------------------------------------------------

void MainDatabaseCopy::noteReceived(const QString& branch, const QString& gender)
{
    try {
        if (!linked() || !m_station.hasTable(kBaseTable))
            return;
        QString where = QStringLiteral("Kura_Key not in (select Kura_Key from C_BEKLEYEN)");
        QVariantMap params;
        if (!branch.isEmpty()) {
            where += QStringLiteral(" and Brans = :b and Cinsiyet = :g");
            params = {{"b", branch}, {"g", gender}};
        }
        // Bouts without a base, and (within a class) bouts whose base was
        // noted for another bout under the same key.
        QList<QVariantMap> fresh;
        if (branch.isEmpty()) {
            for (const Record& r : m_station.select("select * from C_KURA where " + where +
                                                    " and Kura_Key not in (select Kura_Key from C_KURA_ESAS)"))
                fresh << r.toMap();
        } else {
            QHash<int, QVariantMap> noted;
            for (const Record& r : m_station.select(
                     "select Kura_Key, Ring from C_KURA_ESAS where Kura_Key in (select Kura_Key from C_KURA where "
                     "Brans = :b and Cinsiyet = :g)",
                     params))
                noted.insert(r.toInt("Kura_Key"), rowFrom(r.value("Ring")));
            for (const Record& r : m_station.select("select * from C_KURA where " + where, params)) {
                const QVariantMap row = r.toMap();
                const auto it = noted.constFind(r.toInt("Kura_Key"));
                if (it == noted.constEnd() || !sameBout(*it, row))
                    fresh << row;
            }
        }
        const bool orphans =
            branch.isEmpty() &&
            m_station.scalar("select count(*) from C_KURA_ESAS where Kura_Key not in (select Kura_Key from C_KURA)")
                    .toInt() > 0;
        if (fresh.isEmpty() && !orphans)
            return;
        Transaction tx(m_station);
        for (const QVariantMap& row : fresh)
            noteBase(m_station, column(row, "Kura_Key").toInt(), row, row);
        if (orphans)
            m_station.exec("delete * from C_KURA_ESAS where Kura_Key not in (select Kura_Key from C_KURA)");
        tx.commit();
    } catch (const DbError&) {
        // Held by another station now: noted at the next call. A bout
        // changed meanwhile is copied as it differs from the main database.
    }
}

QHash<int, MainDatabaseCopy::Base> MainDatabaseCopy::bases(const QStringList& keys) const
{
    QHash<int, Base> found;
    if (keys.isEmpty() || !m_station.hasTable(kBaseTable))
        return found;
    for (const Record& r : m_station.select("select * from C_KURA_ESAS where Kura_Key in " + inList(keys)))
        found.insert(r.toInt("Kura_Key"), {rowFrom(r.value("Ring")), rowFrom(r.value("Ana"))});
    return found;
}

// --- The copy -------------------------------------------------------------------------

MainDatabaseCopy::Result MainDatabaseCopy::copy(const QString& changedKeys)
{
    if (!linked())
        return Result::NotLinked;
    return send(changedKeys, true);
}

MainDatabaseCopy::Result MainDatabaseCopy::sendWaiting()
{
    // A station on the main database itself, or one without any, has
    // nothing to send. Bouts that wait while drive M: is not there at all
    // are still waiting: the caller tells how many.
    if (!m_programFolder.startsWith('C', Qt::CaseInsensitive) || m_mainPath.isEmpty())
        return Result::NotLinked;
    if (reachable() && !linked())
        return Result::NotLinked;
    return send(QString(), false);
}

MainDatabaseCopy::Result MainDatabaseCopy::sendOnRequest()
{
    try {
        if (!reachable()) {
            QString text = noLinkMessage();
            if (const int waiting = int(pendingKeys(m_station).size()); waiting > 0)
                text += "\n" + waitingMessage(waiting);
            Messages::error(text);
            return Result::Pending;
        }
        const int before = int(pendingKeys(m_station).size());
        const Result result = sendWaiting();
        const int waiting = int(pendingKeys(m_station).size());
        if (result == Result::KeptBack)
            for (const QString& text : keptBackMessages())
                Messages::warning(text);
        else if (result != Result::NotLinked && waiting > 0)
            Messages::warning(waitingMessage(waiting));
        const int sent = result == Result::NotLinked ? 0 : std::max(0, before - waiting);
        if (sent > 0)
            Messages::info(QStringLiteral("Bekleyen %1 Müsabaka Ana Sistem Veritabanına Aktarıldı ...!").arg(sent));
        return result;
    } catch (const DbError&) {
        // The station's own database is held by another station: the bouts
        // stay where they are, for the next try.
        return Result::Busy;
    }
}

MainDatabaseCopy::Result MainDatabaseCopy::send(const QString& changedKeys, bool tell)
{
    m_keptBack.clear();
    m_newlyKeptBack.clear();
    // The waiting list is on disk before the main database is tried. When
    // the station's database cannot take the bouts now (another station
    // holds it), the copy is still tried with them: only a copy that reaches
    // the main database keeps them safe then.
    QStringList keys;
    try {
        // The settings' list goes into the database only where queue() puts
        // it there (a station linked to a main database).
        if (linked())
            takeOverSettingsList();
        queue(changedKeys);
        // The bouts not on the list are noted as received: a bout the ring
        // changes later is told from them (those on the list are not).
        noteReceived();
        keys = pendingKeys(m_station);
    } catch (const DbError&) {
        try {
            keys = pendingKeys(m_station);
        } catch (const DbError&) {
        }
    }
    for (const QString& k : boutKeys(changedKeys))
        if (!keys.contains(k))
            keys << k;
    if (keys.isEmpty())
        return Result::Copied;

    // The main database is written whole or not at all; a busy one is tried
    // again a few times before the bouts wait for the next copy, quietly:
    // the ring is not away, only busy, and telling the operator at every
    // decision would not help him.
    Outcome outcome;
    for (int attempt = 0;; ++attempt) {
        try {
            Database main;
            main.open(m_mainPath, true);
            if (m_busyWait >= 0)
                main.setBusyTimeout(m_busyWait);
            outcome = copyRows(main, keys);
            main.close();
            break;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Busy) {
                if (tell)
                    Messages::warning(unreachableMessage());
                return Result::Pending;
            }
            if (attempt + 1 >= kBusyAttempts)
                return Result::Busy;
        }
    }

    // The copied bouts leave the list and are noted as the two databases
    // hold them now; the kept-back ones keep what their operator was told.
    // One transaction. A list that cannot be cleared now copies the same
    // bouts again next time, which changes nothing in the main database.
    QSet<QString> told;
    QStringList keptKeys;
    for (const QString& k : keys)
        if (outcome.kept.contains(k.toInt()))
            keptKeys << k;
    try {
        for (const QString& k : keptKeys)
            if (keptBackNote(m_station, k.toInt()) == outcome.kept.value(k.toInt()))
                told.insert(k);
        Transaction tx(m_station);
        if (!outcome.done.isEmpty())
            m_station.exec("delete * from C_BEKLEYEN where Kura_Key in " + inList(outcome.done));
        const bool bases = m_station.hasTable(kBaseTable);
        for (const QString& k : outcome.done) {
            const int key = k.toInt();
            if (bases && outcome.mainAfter.contains(key)) {
                const auto ring = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
                if (ring)
                    noteBase(m_station, key, ring->toMap(), outcome.mainAfter.value(key));
            }
        }
        for (const QString& k : outcome.written)
            if (m_station.hasTable("C_AKTARILAN") && !heldByMain(m_station, k.toInt()))
                m_station.insert("C_AKTARILAN", {{"Kura_Key", k.toInt()}});
        for (const QString& k : keptKeys)
            m_station.update("C_BEKLEYEN", {{"Mesaj", outcome.kept.value(k.toInt())}}, "Kura_Key = :w_k",
                             {{"w_k", k.toInt()}});
        tx.commit();
    } catch (const DbError&) {
    }
    for (const QString& k : keptKeys) {
        const QString text = outcome.kept.value(k.toInt());
        if (!m_keptBack.contains(text))
            m_keptBack << text;
        if (!told.contains(k) && !m_newlyKeptBack.contains(text))
            m_newlyKeptBack << text;
    }
    for (const QString& m : outcome.missing)
        Messages::error(m);
    if (m_keptBack.isEmpty())
        return Result::Copied;
    if (tell)
        for (const QString& m : m_newlyKeptBack)
            Messages::warning(m);
    return Result::KeptBack;
}

MainDatabaseCopy::Outcome MainDatabaseCopy::copyRows(Database& main, const QStringList& keys) const
{
    Outcome out;
    QHash<int, QVariantMap> ringRows;
    for (const Record& r : m_station.select("select * from C_KURA where Kura_Key in " + inList(keys)))
        ringRows.insert(r.toInt("Kura_Key"), r.toMap());
    const QHash<int, Base> noted = bases(keys);
    // The bouts the ring decided (not only changed) since their last copy.
    QSet<int> decided;
    for (const Record& r :
         m_station.select("select Kura_Key from C_BEKLEYEN where Tum = 1 and Kura_Key in " + inList(keys)))
        decided.insert(r.toInt("Kura_Key"));
    QSet<QString> mainColumns;
    for (const QString& c : main.columns("C_KURA"))
        mainColumns.insert(c.toLower());

    Transaction tx(main);
    // The main database's rows, read inside the copy's write: the bouts of
    // the copy and every bout of their classes.
    QHash<int, QVariantMap> mainRows;
    for (const Record& r : main.select("select * from C_KURA where Kura_Key in " + inList(keys)))
        mainRows.insert(r.toInt("Kura_Key"), r.toMap());
    QList<QPair<QString, QString>> classes;
    for (const QString& k : keys) {
        const auto it = mainRows.constFind(k.toInt());
        if (it == mainRows.constEnd())
            continue;
        const QPair<QString, QString> c{column(*it, "Brans").toString(), column(*it, "Cinsiyet").toString()};
        if (!classes.contains(c))
            classes << c;
    }
    QHash<int, QVariantMap> classRows;   // every bout of those classes
    QList<QList<int>> classKeys;
    for (const auto& [branch, gender] : classes) {
        QList<int> inClass;
        for (const Record& r :
             main.select("select * from C_KURA where Brans = :b and Cinsiyet = :g", {{"b", branch}, {"g", gender}})) {
            classRows.insert(r.toInt("Kura_Key"), r.toMap());
            inClass << r.toInt("Kura_Key");
        }
        classKeys << inClass;
    }

    // What the ring changed since the two databases last agreed on a bout,
    // where the main database has not changed it too.
    QHash<int, QVariantMap> writes;
    QHash<int, QString>& kept = out.kept;
    for (const QString& k : keys) {
        const int key = k.toInt();
        const auto ringIt = ringRows.constFind(key);
        if (ringIt == ringRows.constEnd())
            continue;
        const QVariantMap& ring = *ringIt;
        const auto mainIt = mainRows.constFind(key);
        if (mainIt == mainRows.constEnd()) {
            const bool hasSomething = !cell(column(ring, "Galip")).isEmpty() ||
                                      !cell(column(ring, "Karar")).isEmpty() ||
                                      !cell(column(ring, "Sira1")).isEmpty() || !cell(column(ring, "Sira2")).isEmpty();
            if (hasSomething)
                out.missing << column(ring, "Brans").toString() + "/ " + column(ring, "Tur").toString() +
                                   ", Sistemde bulunamadı...!";
            continue;
        }
        const QVariantMap& now = *mainIt;
        // Without a base (a list from an earlier version) the ring's row is
        // told from the main database's as it stands.
        const auto baseIt = noted.constFind(key);
        const bool based = baseIt != noted.constEnd() && sameBout(baseIt->ring, ring);
        const QVariantMap& ringBefore = based ? baseIt->ring : now;
        const QVariantMap& mainBefore = based ? baseIt->main : now;
        // A decision is one: the winner, his name and the decision go
        // together when the ring changed one of them, so that the main
        // database never holds one computer's winner beside the other's
        // decision ("Galip" of one athlete, "Karar" EVEN).
        // A decision made here goes as one too when the ring decided the bout
        // again as it had before: the main computer's change since is not
        // taken for the ring's.
        bool decisionChanged = decided.contains(key);
        for (const char* c : kDecisionColumns)
            decisionChanged = decisionChanged || cell(column(ring, c)) != cell(column(ringBefore, c));
        QVariantMap fields;
        bool conflict = false;
        for (auto it = ring.constBegin(); it != ring.constEnd(); ++it) {
            if (isKeyColumn(it.key()) || !mainColumns.contains(it.key().toLower()))
                continue;
            const QString value = cell(it.value());
            const QString ringHeld = cell(column(ringBefore, it.key()));
            if (value == ringHeld && !(decisionChanged && isDecisionColumn(it.key())))
                continue;   // not changed on the ring
            const QString there = cell(column(now, it.key()));
            if (there == value)
                continue;   // the main database holds it already
            // The main computer changed it too: since the two last agreed,
            // or before, in a column the ring did not change then (the base
            // keeps the main database's own value of it beside the ring's).
            const QString agreed = cell(column(mainBefore, it.key()));
            if (there != agreed || agreed != ringHeld) {
                conflict = true;
                break;
            }
            fields.insert(it.key(), it.value());
        }
        if (conflict)
            kept.insert(key, changedHereMessage(boutName(now), heldText(now), labelOf(now)));
        else
            writes.insert(key, fields);
    }

    // The classes as the copy would leave them: a bout whose row would
    // break the bracket is kept back, and so is the bout its side follows
    // (or the bout that follows it) when the copy writes that one too. Until
    // nothing written breaks it.
    QList<QList<BracketRules::Fault>> before;
    auto project = [&](int c, bool withWrites) {
        QList<BracketRules::Bout> bouts;
        for (int key : classKeys[c]) {
            QVariantMap row = classRows.value(key);
            if (withWrites && writes.contains(key))
                for (auto it = writes[key].constBegin(); it != writes[key].constEnd(); ++it)
                    row.insert(it.key(), it.value());
            bouts << BracketRules::Bout::of(row);
        }
        return bouts;
    };
    for (int c = 0; c < int(classKeys.size()); ++c)
        before << BracketRules::faults(project(c, false));
    auto nameOf = [&](int key) { return boutName(classRows.value(key)); };
    // A bout the ring decided whose athlete the main database holds out of
    // it: the bout that side follows there, which the main computer
    // changed (0: none).
    auto sideChangedThere = [&](int key) {
        const QVariantMap& there = classRows.value(key);
        const QVariantMap& here = ringRows.value(key);
        for (int n = 1; n <= 2; ++n) {
            const QString side = QString::number(n);
            if (cell(column(there, "Sira" + side)) == cell(column(here, "Sira" + side)))
                continue;
            for (const QVariantMap* row : {&there, &here}) {
                const QString from = cell(column(*row, "Tur_Key" + side));
                if (!from.isEmpty() && classRows.contains(from.toInt()))
                    return from.toInt();
            }
            for (auto it = classRows.constBegin(); it != classRows.constEnd(); ++it)
                if (it.key() != key && labelOf(*it) == column(there, "Ad" + side).toString())
                    return it.key();
        }
        return 0;
    };
    for (;;) {
        QList<QPair<int, QString>> culprits;
        for (int c = 0; c < int(classKeys.size()); ++c) {
            for (const BracketRules::Fault& f : BracketRules::added(before[c], BracketRules::faults(project(c, true)))) {
                for (int b : BracketRules::boutsOf(f)) {
                    if (!writes.contains(b))
                        continue;
                    bool listed = false;
                    for (const auto& [k, text] : culprits)
                        listed = listed || k == b;
                    if (listed)
                        continue;
                    const bool sideRule = f.kind == BracketRules::Fault::SideWithoutWinner ||
                                          f.kind == BracketRules::Fault::SideWithoutLabel;
                    const int other = !sideRule ? 0 : (b == f.bout ? f.from : f.bout);
                    const QVariantMap& row = classRows.value(b);
                    const int changed = other != 0 ? other : sideChangedThere(b);
                    QString text;
                    if (changed != 0 && kept.contains(changed))
                        text = kept.value(changed);   // kept back with the bout it needs
                    else if (changed != 0 && !writes.contains(changed))
                        text = keptBackMessage(nameOf(changed), nameOf(b), labelOf(row));
                    else
                        text = changedHereMessage(nameOf(b), heldText(row), labelOf(row));
                    culprits << qMakePair(b, text);
                }
            }
        }
        if (culprits.isEmpty())
            break;
        for (const auto& [key, text] : culprits) {
            writes.remove(key);
            kept.insert(key, text);
        }
    }

    // A kept-back bout whose side comes (on the ring) from another kept-back
    // bout is told with that bout: one text for the chain, which the
    // operator brings in line from its first bout.
    for (int round = 0; round < int(kept.size()); ++round) {
        bool renamed = false;
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const QVariantMap& ring = ringRows.value(it.key());
            for (auto from = kept.constBegin(); from != kept.constEnd(); ++from) {
                if (from.key() == it.key() || from.value() == it.value())
                    continue;
                const QString label = labelOf(ringRows.value(from.key()));
                if (follows(ring, 1, from.key(), label) || follows(ring, 2, from.key(), label)) {
                    it.value() = from.value();
                    renamed = true;
                    break;
                }
            }
        }
        if (!renamed)
            break;
    }

    // In the order the bouts were decided and advanced.
    for (const QString& k : keys) {
        const int key = k.toInt();
        if (kept.contains(key))
            continue;
        out.done << k;
        if (!writes.contains(key))
            continue;
        QVariantMap after = mainRows.value(key);
        const QVariantMap& fields = writes[key];
        if (!fields.isEmpty()) {
            main.update("C_KURA", fields, "Kura_Key = :w_k", {{"w_k", key}});
            out.written << k;
            for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                after.insert(it.key(), it.value());
        }
        out.mainAfter.insert(key, after);
    }
    tx.commit();
    return out;
}

// --- Before a bout is opened ----------------------------------------------------------

QString MainDatabaseCopy::takenBackMessage(const Record& bout) const
{
    try {
        if (!linked() || !reachable())
            return QString();
        QStringList feeders;
        for (const char* side : {"1", "2"}) {
            const QString n(side);
            if (!bout.isNull("Tur_Key" + n) && !bout.str("Tur_Key" + n).isEmpty() && !bout.str("Sira" + n).isEmpty())
                feeders << n;
        }
        if (feeders.isEmpty())
            return QString();
        // The bouts still waiting go as the ring holds them: they are checked
        // at their copy.
        const QStringList waiting = pendingKeys(m_station);
        Database main;
        main.open(m_mainPath, true);
        if (m_busyWait >= 0)
            main.setBusyTimeout(m_busyWait);
        for (const QString& n : feeders) {
            const int from = bout.toInt("Tur_Key" + n);
            if (waiting.contains(QString::number(from)))
                continue;
            const auto there = main.first("select * from C_KURA where Kura_Key = :k", {{"k", from}});
            if (!there)
                continue;
            if (cell(there->value("Galip")) != cell(bout.value("Sira" + n)))
                return takenBackText(boutName(there->toMap()), bout.str("Ad" + n));
        }
    } catch (const DbError&) {
    }
    return QString();
}

// --- "Ana Sistemdeki Sonucu Al" -------------------------------------------------------

MainDatabaseCopy::Alignment MainDatabaseCopy::alignment(int boutKey) const
{
    Alignment a;
    const auto first = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!first)
        return a;
    const QVariantMap params{{"b", first->str("Brans")}, {"g", first->str("Cinsiyet")}};
    const QString inClass = QStringLiteral("select * from C_KURA where Brans = :b and Cinsiyet = :g order by Kura_Key");
    QHash<int, QVariantMap> ringRows;
    QList<int> order;
    for (const Record& r : m_station.select(inClass, params)) {
        ringRows.insert(r.toInt("Kura_Key"), r.toMap());
        order << r.toInt("Kura_Key");
    }
    Database main;
    main.open(m_mainPath, true);
    if (m_busyWait >= 0)
        main.setBusyTimeout(m_busyWait);
    QHash<int, QVariantMap> mainRows;
    for (const Record& r : main.select(inClass, params))
        mainRows.insert(r.toInt("Kura_Key"), r.toMap());

    // The bout, and every bout one of whose sides follows a bout of the
    // chain in either database. A bout of the chain takes its sides as the
    // main database holds them: the bout a side follows joins the chain as
    // well when the ring holds another winner of it (or none, or one where
    // the main database has none), or the ring would keep a side that does
    // not hold the winner of the bout it follows.
    QHash<QString, int> byLabel;
    for (int key : order)
        byLabel.insert(labelOf(ringRows.value(key)), key);
    auto winnerOf = [](const QHash<int, QVariantMap>& rows, int key) {
        const BracketRules::Bout b = BracketRules::Bout::of(rows.value(key));
        return b.hasWinner() ? b.winner : QString();
    };
    QList<int> chain{boutKey};
    for (int i = 0; i < int(chain.size()); ++i) {
        const int from = chain[i];
        const QString label = labelOf(ringRows.value(from));
        for (int key : order) {
            if (chain.contains(key))
                continue;
            for (const QHash<int, QVariantMap>* rows : {&ringRows, &mainRows}) {
                const auto it = rows->constFind(key);
                if (it != rows->constEnd() && (follows(*it, 1, from, label) || follows(*it, 2, from, label))) {
                    chain << key;
                    break;
                }
            }
        }
        for (const QHash<int, QVariantMap>* rows : {&ringRows, &mainRows}) {
            const auto it = rows->constFind(from);
            if (it == rows->constEnd())
                continue;
            for (const char* n : {"1", "2"}) {
                const QString key = cell(column(*it, QStringLiteral("Tur_Key") + n));
                const int source =
                    !key.isEmpty() ? key.toInt() : byLabel.value(column(*it, QStringLiteral("Ad") + n).toString());
                if (source != 0 && source != from && !chain.contains(source) && ringRows.contains(source) &&
                    mainRows.contains(source) && winnerOf(ringRows, source) != winnerOf(mainRows, source))
                    chain << source;
            }
        }
    }
    const QStringList waiting = pendingKeys(m_station);
    for (int key : chain) {
        const auto there = mainRows.constFind(key);
        if (there == mainRows.constEnd())
            continue;
        a.bouts << key;
        const QVariantMap& here = ringRows[key];
        bool differs = false;
        for (auto it = there->constBegin(); it != there->constEnd() && !differs; ++it) {
            if (isKeyColumn(it.key()))
                continue;
            for (auto h = here.constBegin(); h != here.constEnd(); ++h) {
                if (h.key().compare(it.key(), Qt::CaseInsensitive) == 0) {
                    differs = cell(h.value()) != cell(it.value());
                    break;
                }
            }
        }
        if (differs)
            a.changed << boutName(*there);
        if (waiting.contains(QString::number(key)))
            a.dropped << boutName(*there);
    }
    return a;
}

void MainDatabaseCopy::align(const Alignment& alignment)
{
    if (alignment.bouts.isEmpty())
        return;
    QStringList keys;
    for (int key : alignment.bouts)
        keys << QString::number(key);
    // The main database's rows as they stand now.
    Database main;
    main.open(m_mainPath, true);
    if (m_busyWait >= 0)
        main.setBusyTimeout(m_busyWait);
    QHash<int, QVariantMap> mainRows;
    for (const Record& r : main.select("select * from C_KURA where Kura_Key in " + inList(keys)))
        mainRows.insert(r.toInt("Kura_Key"), r.toMap());
    main.close();

    QSet<QString> stationColumns;
    for (const QString& c : m_station.columns("C_KURA"))
        stationColumns.insert(c.toLower());
    const bool bases = m_station.hasTable(kBaseTable);
    Transaction tx(m_station);
    for (int key : alignment.bouts) {
        const auto there = mainRows.constFind(key);
        if (there == mainRows.constEnd())
            continue;
        QVariantMap fields;
        for (auto it = there->constBegin(); it != there->constEnd(); ++it)
            if (!isKeyColumn(it.key()) && stationColumns.contains(it.key().toLower()))
                fields.insert(it.key(), it.value());
        m_station.update("C_KURA", fields, "Kura_Key = :w_k", {{"w_k", key}});
        m_station.exec("delete * from C_BEKLEYEN where Kura_Key = :k", {{"k", key}});
        if (bases)
            if (const auto ring = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}))
                noteBase(m_station, key, ring->toMap(), *there);
    }
    tx.commit();
}

MainDatabaseCopy::Alignment MainDatabaseCopy::takeMainResult(int boutKey, const QString& boutName)
{
    Alignment a;
    try {
        if (!reachable())
            throw DbError(noLinkMessage());
        a = alignment(boutKey);
    } catch (const DbError&) {
        Messages::error(noLinkMessage());
        return {};
    }
    if (a.nothingToDo()) {
        Messages::info(alignedAlreadyText(boutName));
        return {};
    }
    if (!Messages::ask(alignQuestion(boutName, a.changed, a.dropped)))
        return {};
    try {
        align(a);
    } catch (const DbError& e) {
        Messages::error(e.message());
        return {};
    }
    return a;
}

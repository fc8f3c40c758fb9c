#include "scoring/MainDatabaseCopy.h"

#include "scoring/MainCopyPlan.h"

#include "app/kit/DbConventions.h"
#include "competition/BoutIdentity.h"
#include "competition/BracketRules.h"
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

using MainCopyPlan::boutName;
using MainCopyPlan::column;
using MainCopyPlan::follows;
using MainCopyPlan::labelOf;

bool isKeyColumn(const QString& name)
{
    return name.compare("Kura_Key", Qt::CaseInsensitive) == 0;
}

QString rowText(const QVariantMap& row)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
}

QVariantMap rowFrom(const QVariant& text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}

// What the operator can do about a kept-back bout: the kind of cause, the
// bout it names and the bout he acts on.
QString topicText(MainCopyPlan::Why why, const QString& named, const QString& bout)
{
    return QString::number(int(why)) + "\n" + named + "\n" + bout;
}

QString inList(const QStringList& keys)
{
    return "(" + keys.join(',') + ")";
}

QString inList(const QList<int>& keys)
{
    QStringList texts;
    for (int key : keys)
        texts << QString::number(key);
    return inList(texts);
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

namespace {

// What is wrong with the main database's file, when it is there.
QString mainFileText(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Kind::Busy:
        return QStringLiteral("Ana Sistem Veritabanı Şu Anda Başka Bir Bilgisayarın Kullanımında.");
    case DbError::Kind::ReadOnly:
        return QStringLiteral("Ana Sistem Veritabanı Dosyasına Yazılamıyor (Dosya ya da Klasörü Salt Okunur).");
    case DbError::Kind::DiskFull:
        return QStringLiteral("Ana Sistem Bilgisayarının Diskinde Yer Kalmadı.");
    case DbError::Kind::Damaged:
        return QStringLiteral("Ana Sistem Veritabanı Dosyası Bozuk.");
    case DbError::Kind::NotADatabase:
        return QStringLiteral("Ana Sistemdeki Dosya Bir Veritabanı Değil (Boş ya da Başka Türde Bir Dosya).");
    case DbError::Kind::Other:
        break;
    }
    return QString();
}

} // namespace

QString MainDatabaseCopy::failureText(DbError::Kind kind)
{
    if (kind == DbError::Kind::Other)
        return unreachableMessage();
    return mainFileText(kind) +
           QStringLiteral(" Müsabaka Sonucu Bekletiliyor, Ana Sisteme Aktarılabildiğinde Aktarılacaktır ...!");
}

QString MainDatabaseCopy::alignFailureText(DbError::Kind kind)
{
    if (kind == DbError::Kind::Other)
        return noLinkMessage();
    return mainFileText(kind) + QStringLiteral(" Ana Sistemdeki Sonuç Alınamadı ...!");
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

QString MainDatabaseCopy::waitingThereMessage(int bouts)
{
    return QStringLiteral("Ana Sistem Veritabanına Aktarılmayı Bekleyen %1 Müsabaka Bulunmaktadır ...!").arg(bouts);
}

QString MainDatabaseCopy::waitingText(int bouts) const
{
    // A file that is there but cannot be used now is told as it is: the
    // connection is there, only the copy waits.
    if (m_failureKind == DbError::Kind::Other)
        return waitingMessage(bouts);
    return m_failure + "\n" + waitingThereMessage(bouts);
}

namespace {

QString whatToDo(const QString& label)
{
    return QStringLiteral("Lütfen Ana Bilgisayarla Görüşünüz; Ana Sistemdeki Sonuç Geçerliyse Müsabaka Listesinde "
                          "%1 Müsabakasına Sağ Tıklayıp \"Ana Sistemdeki Sonucu Al\" Seçiniz ...!")
        .arg(label);
}

} // namespace

QString MainDatabaseCopy::waitsForText(const QString& changedBout, const QString& keptBout, const QString& keptLabel)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş. Bu Ringdeki %2 Müsabakası Ana Sistem "
                          "Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(changedBout, keptBout) +
           whatToDo(keptLabel);
}

QString MainDatabaseCopy::changedThereText(const QString& bout, const QString& mainHolds, const QString& label)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş (Ana Sistemde: %2). Bu Ringdeki "
                          "Değişiklik Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(bout, mainHolds) +
           whatToDo(label);
}

QString MainDatabaseCopy::otherAthletesText(const QString& bout, const QString& mainAthletes, const QString& label)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakasının Sporcuları Değiştirilmiş (Ana Sistemde: %2). Bu "
                          "Ringdeki Sonuç Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(bout, mainAthletes) +
           whatToDo(label);
}

QString MainDatabaseCopy::sideEmptiedText(const QString& mainBout, const QString& keptBout, const QString& keptLabel)
{
    return QStringLiteral("Ana Sistemde %1 Müsabakası Duruyor; Bu Ringde Onu Bekleyen Taraf Boşaltılmış. Bu Ringdeki "
                          "%2 Müsabakası Ana Sistem Veritabanına Aktarılmadı, Bekletiliyor. ")
               .arg(mainBout, keptBout) +
           whatToDo(keptLabel);
}

QString MainDatabaseCopy::exchangePartnerText(const QString& bout, const QString& partnerBout,
                                              const QString& partnerLabel)
{
    return QStringLiteral("Bu Ringdeki %1 Müsabakasının Sporcusu %2 Müsabakasıyla Değiştirilmiş; %2 Müsabakası "
                          "Bekletildiğinden Bu Müsabaka da Ana Sistem Veritabanına Aktarılmadı, Onunla Birlikte "
                          "Bekletiliyor. ")
               .arg(bout, partnerBout) +
           whatToDo(partnerLabel);
}

QString MainDatabaseCopy::deletedPartnerText(const QString& mainBout, const QString& keptBout,
                                             const QString& keptLabel)
{
    return QStringLiteral("Ana Sistemde %1 Müsabakası Duruyor; Bu Ringde Silinmiş, Sporcusu Bu Ringdeki %2 "
                          "Müsabakasına Alınmış. Bu Ringdeki %2 Müsabakası Ana Sistem Veritabanına Aktarılmadı, "
                          "Bekletiliyor. ")
               .arg(mainBout, keptBout) +
           whatToDo(keptLabel);
}

QString MainDatabaseCopy::notThereText(const QString& bout)
{
    return QStringLiteral("Ana Sistemde %1 Müsabakası Bulunamadı. Bu Ringdeki Sonuç Ana Sistem Veritabanına "
                          "Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz; Sonuç Ana Sistemde "
                          "İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!")
        .arg(bout);
}

QString MainDatabaseCopy::athletesText(const QVariantMap& mainRow)
{
    return column(mainRow, "Ad1").toString().trimmed() + " / " + column(mainRow, "Ad2").toString().trimmed();
}

QString MainDatabaseCopy::waitsOnDeleteText(const QStringList& bouts)
{
    QStringList lines;
    for (const QString& bout : bouts)
        lines << QStringLiteral("%1 Müsabaka Sonucu Ana Sisteme Aktarılmayı Bekliyor").arg(bout);
    return lines.join("\n") +
           QStringLiteral("\nSilinen Müsabakaların Sonuçları Ana Sisteme Aktarılmayacaktır ...!");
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

QString MainDatabaseCopy::athleteTakenBackText(const QString& changedBout, const QString& athlete)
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

QString MainDatabaseCopy::alignNotThereText(const QString& bout)
{
    return QStringLiteral("Ana Sistemde %1 Müsabakası Bulunamadı; Alınacak Sonuç Yok. Lütfen Ana Bilgisayarla "
                          "Görüşünüz; Sonuç Ana Sistemde İşlendiyse Müsabakayı Bu Ringde Silebilirsiniz ...!")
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

namespace {

// A column of the bout's row on the waiting list ("" for a bout not on it).
QString waitingNote(const Database& station, int boutKey, const QString& column)
{
    try {
        if (const auto r = station.first("select " + column + " from C_BEKLEYEN where Kura_Key = :k", {{"k", boutKey}}))
            return r->str(column);
    } catch (const DbError&) {
        // A station file from before the column: nothing was noted.
    }
    return QString();
}

} // namespace

QString MainDatabaseCopy::keptBackNote(const Database& station, int boutKey)
{
    return waitingNote(station, boutKey, QStringLiteral("Mesaj"));
}

QString MainDatabaseCopy::keptBackTopic(const Database& station, int boutKey)
{
    return waitingNote(station, boutKey, QStringLiteral("Konu"));
}

QStringList MainDatabaseCopy::waitingAmong(const Database& station, const QList<int>& keys)
{
    QStringList bouts;
    if (keys.isEmpty() || !station.hasTable("C_BEKLEYEN"))
        return bouts;
    for (const Record& r : station.select("select * from C_KURA where Kura_Key in " + inList(keys) +
                                          " and Kura_Key in (select Kura_Key from C_BEKLEYEN) order by Kura_Key"))
        bouts << boutName(r.toMap());
    return bouts;
}

QStringList MainDatabaseCopy::waitingAmong(const Database& station)
{
    QStringList bouts;
    if (!station.hasTable("C_BEKLEYEN"))
        return bouts;
    for (const Record& r : station.select("select * from C_KURA where Kura_Key in (select Kura_Key from C_BEKLEYEN) "
                                          "order by Kura_Key"))
        bouts << boutName(r.toMap());
    return bouts;
}

void MainDatabaseCopy::forget(Database& station, const QList<int>& keys)
{
    if (keys.isEmpty())
        return;
    for (const char* table : {"C_BEKLEYEN", kBaseTable, "C_AKTARILAN"})
        if (station.hasTable(table))
            station.exec(QStringLiteral("delete * from %1 where Kura_Key in ").arg(table) + inList(keys));
}

void MainDatabaseCopy::forgetAll(Database& station)
{
    for (const char* table : {"C_BEKLEYEN", kBaseTable, "C_AKTARILAN"})
        if (station.hasTable(table))
            station.exec(QStringLiteral("delete * from %1").arg(table));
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

void MainDatabaseCopy::openMain(Database& main) const
{
    // Set before the file is opened: opening reads it too.
    main.setBusyTimeout(m_busyWait);
    main.open(m_mainPath, true);
}

// --- Every write of the ring's bouts ---------------------------------------------------

void MainDatabaseCopy::recordEveryWrite()
{
    // The station as its screens see it: its program folder, the main
    // database on drive M:.
    auto of = [](Database& db) { return MainDatabaseCopy(db, Folders::programFolder(), mainDatabasePath()); };
    BracketWrite::setRecorder(
        {[of](Database& db) { return db.hasTable("C_BEKLEYEN") && of(db).linked(); },
         [of](Database& db, const QString& branch, const QString& gender) { of(db).noteReceived(branch, gender); },
         [of](Database& db, const BracketWrite::Changes& changed) {
             MainDatabaseCopy copy = of(db);
             QStringList keys;
             for (int key : changed.bouts)
                 keys << QString::number(key);
             // A change that only takes a bout that waits for nothing back to
             // what the two databases last agreed on has nothing for the main
             // database (the scores of a bout never copied, reset).
             const QStringList waiting = pendingKeys(db);
             const QHash<int, Base> agreed = copy.bases(keys);
             keys.clear();
             for (int key : changed.bouts) {
                 const auto base = agreed.constFind(key);
                 if (base != agreed.constEnd() && !waiting.contains(QString::number(key)) &&
                     !changed.decided.contains(key) && !changed.added.contains(key)) {
                     const auto row = db.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
                     bool back = row.has_value();
                     for (const QString& c : changed.columns.value(key))
                         back = back && cell(column(base->ring, c)) == cell(row->value(c));
                     if (back)
                         continue;
                 }
                 keys << QString::number(key);
             }
             copy.queue(keys.join(','));
             for (int key : changed.bouts) {
                 if (!keys.contains(QString::number(key)))
                     continue;
                 if (changed.decided.contains(key))
                     copy.queue(QString::number(key), key, Mark::Decision);
                 else if (changed.reset.contains(key))
                     copy.queue(QString::number(key), key, Mark::Reset);
             }
         }});
}

// --- The bases ------------------------------------------------------------------------

void MainDatabaseCopy::noteReceived(const QString& branch, const QString& gender)
{
    try {
        if (!linked() || !m_station.hasTable(kBaseTable))
            return;
        const QVariantMap params{{"b", branch}, {"g", gender}};
        // Bouts without a base, and bouts whose base was noted for another
        // bout under the same key.
        QHash<int, QVariantMap> noted;
        for (const Record& r : m_station.select(
                 "select Kura_Key, Ring from C_KURA_ESAS where Kura_Key in (select Kura_Key from C_KURA where "
                 "Brans = :b and Cinsiyet = :g)",
                 params))
            noted.insert(r.toInt("Kura_Key"), rowFrom(r.value("Ring")));
        QList<QVariantMap> fresh;
        for (const Record& r : m_station.select("select * from C_KURA where Brans = :b and Cinsiyet = :g and Kura_Key "
                                                "not in (select Kura_Key from C_BEKLEYEN)",
                                                params)) {
            const QVariantMap row = r.toMap();
            const auto it = noted.constFind(r.toInt("Kura_Key"));
            if (it == noted.constEnd() || !MainCopyPlan::samePlace(*it, row))
                fresh << row;
        }
        if (fresh.isEmpty())
            return;
        Transaction tx(m_station);
        for (const QVariantMap& row : fresh)
            noteBase(m_station, column(row, "Kura_Key").toInt(), row, row);
        tx.commit();
    } catch (const DbError&) {
        // Held by another station now: noted at the next call. A bout
        // changed meanwhile is copied as it differs from the main database.
    }
}

void MainDatabaseCopy::noteReceivedOf(const QList<int>& boutKeys)
{
    try {
        if (boutKeys.isEmpty() || !linked())
            return;
        for (const Record& r : m_station.select("select Brans, Cinsiyet from C_KURA where Kura_Key in " +
                                                inList(boutKeys) + " group by Brans, Cinsiyet"))
            noteReceived(r.str("Brans"), r.str("Cinsiyet"));
    } catch (const DbError&) {
    }
}

void MainDatabaseCopy::noteEnteredHere(int boutKey)
{
    try {
        if (!linked() || !m_station.hasTable(kBaseTable))
            return;
        const auto row = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", boutKey}});
        if (!row)
            return;
        Transaction tx(m_station);
        noteBase(m_station, boutKey, row->toMap(), QVariantMap());
        tx.commit();
    } catch (const DbError&) {
        // The station's file held by another station right now: the bout is
        // noted as received at its opening, and the copy finds the main
        // database's bout under its key by the athletes' back numbers.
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
        const Result result = sendWaiting();
        const int waiting = int(pendingKeys(m_station).size());
        if (result == Result::KeptBack)
            for (const QString& text : keptBackTexts())
                Messages::warning(text);
        else if (result != Result::NotLinked && waiting > 0)
            Messages::warning(waitingText(waiting));
        // Only the bouts the main database took: not those the ring deleted
        // or the copy kept back.
        const int sent = result == Result::NotLinked ? 0 : m_taken;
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
    m_taken = 0;
    m_failure.clear();
    m_failureKind = DbError::Kind::Other;
    // The waiting list is on disk before the main database is tried. When
    // the station's database cannot take the bouts now (another station
    // holds it), the copy is still tried with them: only a copy that reaches
    // the main database keeps them safe then.
    QStringList keys;
    QStringList listed;
    try {
        // The settings' list goes into the database only where queue() puts
        // it there (a station linked to a main database).
        if (linked())
            takeOverSettingsList();
        queue(changedKeys);
        keys = pendingKeys(m_station);
        listed = keys;
    } catch (const DbError&) {
        try {
            keys = pendingKeys(m_station);
            listed = keys;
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
            openMain(main);
            outcome = copyRows(main, keys);
            main.close();
            break;
        } catch (const DbError& e) {
            m_failureKind = e.kind();
            if (e.kind() != DbError::Kind::Busy) {
                m_failure = failureText(e.kind());
                if (tell)
                    Messages::warning(m_failure);
                return Result::Pending;
            }
            if (attempt + 1 >= kBusyAttempts) {
                m_failure = failureText(e.kind());
                if (tell)
                    Messages::warning(m_failure);
                return Result::Busy;
            }
        }
    }
    for (int key : outcome.done)
        if (listed.contains(QString::number(key)))
            ++m_taken;

    // The copied bouts leave the list and are noted as the two databases
    // hold them now; those the ring no longer holds leave it too; the
    // kept-back ones keep what their operator was told. One transaction. A
    // list that cannot be cleared now copies the same bouts again next time,
    // which changes nothing in the main database.
    QSet<int> told;
    QList<int> keptKeys;
    for (const QString& k : keys)
        if (outcome.kept.contains(k.toInt()))
            keptKeys << k.toInt();
    try {
        // A cause is told once, wherever it was told first: at the opening,
        // or by an earlier copy for a bout still on the list (this one, or
        // another kept back for it: the bout its winner moved on to).
        QSet<QString> toldBefore = m_toldBefore;
        if (!keptKeys.isEmpty() && m_station.hasTable("C_BEKLEYEN"))
            for (const Record& r : m_station.select("select Konu from C_BEKLEYEN"))
                if (!r.str("Konu").isEmpty())
                    toldBefore.insert(r.str("Konu"));
        for (int key : keptKeys)
            if (toldBefore.contains(outcome.topics.value(key)))
                told.insert(key);
        Transaction tx(m_station);
        const QList<int> off = outcome.done + outcome.gone;
        if (!off.isEmpty())
            m_station.exec("delete * from C_BEKLEYEN where Kura_Key in " + inList(off));
        if (m_station.hasTable(kBaseTable)) {
            for (int key : outcome.done) {
                if (!outcome.mainAfter.contains(key))
                    continue;
                if (const auto ring = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}))
                    noteBase(m_station, key, ring->toMap(), outcome.mainAfter.value(key));
            }
            // A bout kept back in part: what went is agreed on, what waits
            // stays as the two last agreed on it.
            QStringList partlyKeys;
            for (auto it = outcome.partly.constBegin(); it != outcome.partly.constEnd(); ++it)
                partlyKeys << QString::number(it.key());
            const QHash<int, Base> before = bases(partlyKeys);
            for (auto it = outcome.partly.constBegin(); it != outcome.partly.constEnd(); ++it) {
                const auto ring = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", it.key()}});
                if (!ring)
                    continue;
                QVariantMap ringAgreed = ring->toMap();
                QVariantMap mainAgreed = it->mainAfter;
                const auto old = before.constFind(it.key());
                for (const QString& c : it->held) {
                    ringAgreed.insert(c, old != before.constEnd() ? column(old->ring, c) : column(it->mainAfter, c));
                    mainAgreed.insert(c, old != before.constEnd() ? column(old->main, c) : column(it->mainAfter, c));
                }
                noteBase(m_station, it.key(), ringAgreed, mainAgreed);
            }
        }
        for (int key : outcome.written + outcome.heldThere)
            if (m_station.hasTable("C_AKTARILAN") && !heldByMain(m_station, key))
                m_station.insert("C_AKTARILAN", {{"Kura_Key", key}});
        for (int key : keptKeys)
            m_station.update("C_BEKLEYEN", {{"Mesaj", outcome.kept.value(key)}, {"Konu", outcome.topics.value(key)}},
                             "Kura_Key = :w_k", {{"w_k", key}});
        tx.commit();
    } catch (const DbError&) {
    }
    for (int key : keptKeys) {
        const QString text = outcome.kept.value(key);
        if (!m_keptBack.contains(text))
            m_keptBack << text;
        if (!told.contains(key) && !m_newlyKeptBack.contains(text))
            m_newlyKeptBack << text;
    }
    if (m_keptBack.isEmpty())
        return Result::Copied;
    if (tell)
        for (const QString& m : m_newlyKeptBack)
            Messages::warning(m);
    return Result::KeptBack;
}

MainDatabaseCopy::Outcome MainDatabaseCopy::copyRows(Database& main, const QStringList& keys) const
{
    MainCopyPlan::Input in;
    for (const QString& k : keys)
        in.keys << k.toInt();
    const QHash<int, Base> noted = bases(keys);
    // The bouts the ring decided (not only changed) since their last copy.
    QSet<int> decided;
    for (const Record& r :
         m_station.select("select Kura_Key from C_BEKLEYEN where Tum = 1 and Kura_Key in " + inList(keys)))
        decided.insert(r.toInt("Kura_Key"));
    // Main's keys to read: the ring's, and those main gave the bouts the
    // ring entered by hand; main's classes to read: theirs and the ring's.
    QList<int> mainKeys;
    QStringList identities;
    QList<QPair<QString, QString>> ringClasses;
    for (const Record& r : m_station.select("select * from C_KURA where Kura_Key in " + inList(keys))) {
        const int key = r.toInt("Kura_Key");
        MainCopyPlan::RingBout bout{r.toMap(), std::nullopt, decided.contains(key)};
        bout.heldThere = MainCopyPlan::enteredByHand(bout.row) && heldByMain(m_station, key);
        mainKeys << key;
        if (const QString id = BoutIdentity::of(bout.row); !id.isEmpty())
            identities << id;
        if (const auto it = noted.constFind(key); it != noted.constEnd()) {
            bout.base = MainCopyPlan::Base{it->ring, it->main};
            if (const int there = cell(column(it->main, "Kura_Key")).toInt(); there != 0 && there != key)
                mainKeys << there;
        }
        in.ring.insert(key, bout);
        const QPair<QString, QString> c{r.str("Brans"), r.str("Cinsiyet")};
        if (!ringClasses.contains(c))
            ringClasses << c;
    }
    for (const QString& c : main.columns("C_KURA"))
        in.mainColumns.insert(c.toLower());
    if (!in.mainColumns.contains(BoutIdentity::kColumn.toLower()))
        identities.clear();   // a main database of an earlier version
    // The class rows of the ring's bouts, for a bout it adds to main in a
    // class main has no row for.
    QHash<QString, QVariantMap> classRowsHere;
    for (const auto& [branch, gender] : ringClasses)
        if (const auto r = m_station.first("select * from C_BRANS where Durum = :d", {{"d", branch}}))
            classRowsHere.insert(branch, r->toMap());
    for (const auto& [branch, gender] : ringClasses)
        for (const Record& r : m_station.select("select Kura_Key from C_KURA where Brans = :b and Cinsiyet = :g",
                                                {{"b", branch}, {"g", gender}}))
            in.ringHolds.insert(r.toInt("Kura_Key"));

    // One write on the main database through the bracket's rules: the
    // plan keeps the brackets whole, and the rules check what it wrote.
    Outcome out;
    const QString refusal = BracketWrite(main).notRecorded().run([&](BracketWrite& write) {
        // The main database's rows, read inside the copy's write: the bouts
        // of the copy and every bout of their classes.
        QList<QPair<QString, QString>> classes = ringClasses;
        Records mainRows = main.select("select * from C_KURA where Kura_Key in " + inList(mainKeys));
        // A bout entered by hand is main's bout of its identity, wherever
        // main keeps it.
        for (const QString& id : std::as_const(identities))
            mainRows += main.select("select * from C_KURA where " + BoutIdentity::kColumn + " = :id", {{"id", id}});
        for (const Record& r : std::as_const(mainRows)) {
            in.main.insert(r.toInt("Kura_Key"), r.toMap());
            const QPair<QString, QString> c{r.str("Brans"), r.str("Cinsiyet")};
            if (!classes.contains(c))
                classes << c;
        }
        for (const auto& [branch, gender] : classes) {
            write.watch(branch, gender);
            for (const Record& r : main.select("select * from C_KURA where Brans = :b and Cinsiyet = :g",
                                               {{"b", branch}, {"g", gender}}))
                in.main.insert(r.toInt("Kura_Key"), r.toMap());
        }

        const MainCopyPlan::Plan plan = MainCopyPlan::plan(in);
        out.gone = plan.gone;
        for (auto it = plan.kept.constBegin(); it != plan.kept.constEnd(); ++it) {
            const MainCopyPlan::KeptBack& told = plan.kept.value(it.value().toldWith, it.value());
            out.kept.insert(it.key(), keptBackText(in, plan, told));
            out.topics.insert(it.key(), topicOf(in, plan, told));
            const QVariantMap& row = in.ring.value(it.key()).row;
            if (plan.target.contains(it.key()) && MainCopyPlan::enteredByHand(row) && !BoutIdentity::of(row).isEmpty())
                out.heldThere << it.key();
        }
        // The sides that take the winner of a bout the copy decides.
        for (auto it = plan.follow.constBegin(); it != plan.follow.constEnd(); ++it) {
            main.update("C_KURA", it.value(), "Kura_Key = :w_k", {{"w_k", it.key()}});
            QVariantMap& row = in.main[it.key()];
            for (auto c = it->constBegin(); c != it->constEnd(); ++c)
                row.insert(c.key(), c.value());
        }
        // What goes, in the order the bouts were decided and advanced; the
        // bouts kept back in part go with what of them does not wait.
        // The keys of main the ring knows its other bouts by.
        QSet<int> noted;
        for (auto it = in.ring.constBegin(); it != in.ring.constEnd(); ++it)
            if (it->base && !it->base->main.isEmpty())
                noted.insert(cell(column(it->base->main, "Kura_Key")).toInt());
        for (int key : in.keys) {
            if (plan.added.contains(key)) {
                const QVariantMap ringRow = in.ring.value(key).row;
                addClassRow(main, classRowsHere.value(column(ringRow, "Brans").toString()));
                const QVariantMap row = addToMain(main, ringRow, in.mainColumns, noted);
                out.done << key;
                out.written << key;
                out.mainAfter.insert(key, row);
                continue;
            }
            if (!plan.target.contains(key) || !(plan.done.contains(key) || plan.writes.contains(key)))
                continue;
            const int there = plan.target.value(key);
            QVariantMap after = in.main.value(there);
            const QVariantMap fields = plan.writes.value(key);
            if (!fields.isEmpty()) {
                main.update("C_KURA", fields, "Kura_Key = :w_k", {{"w_k", there}});
                out.written << key;
                for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                    after.insert(it.key(), it.value());
            }
            if (plan.done.contains(key)) {
                out.done << key;
                out.mainAfter.insert(key, after);
            } else {
                out.partly.insert(key, {after, plan.held.value(key)});
            }
        }
        return QString();
    });
    if (!refusal.isEmpty()) {
        // Nothing was written: every bout waits, told why.
        Outcome none;
        for (int key : in.keys) {
            none.kept.insert(key, refusal);
            none.topics.insert(key, refusal);
        }
        return none;
    }
    return out;
}

QVariantMap MainDatabaseCopy::addToMain(Database& main, const QVariantMap& ringRow, const QSet<QString>& columns,
                                        const QSet<int>& noted)
{
    // A bout entered by hand takes three values of the counter: its key and
    // its two athletes' back numbers, as "Sporcu Kayıt" gives them.
    // A key no bout holds there (a counter set back by hand leaves keys in
    // use ahead of it), and none the ring still knows another of its bouts
    // by (a bout main has lost since, its bouts cleared).
    int key = Counters::next(main, "sayi2", 3);
    while (noted.contains(key) ||
           main.scalar("select count(*) from C_KURA where Kura_Key = :k", {{"k", key}}).toInt() > 0)
        key = Counters::next(main, "sayi2", 3);
    QVariantMap row;
    for (auto it = ringRow.constBegin(); it != ringRow.constEnd(); ++it)
        if (columns.contains(it.key().toLower()))
            row.insert(it.key(), it.value());
    const QString winner = cell(column(ringRow, "Galip"));
    row.insert("Kura_Key", key);
    for (int n = 1; n <= 2; ++n) {
        const QString side = QString::number(n);
        const QString number = cell(column(ringRow, "Sira" + side));
        if (number.isEmpty())
            continue;
        row.insert("Sira" + side, key + n);
        if (winner == number)
            row.insert("Galip", QString::number(key + n));
    }
    main.insert("C_KURA", row);
    return row;
}

void MainDatabaseCopy::addClassRow(Database& main, const QVariantMap& classRow)
{
    // The office corrects a bout ("Düzelt") by its class's weight and gender:
    // a class main has no row for gets the ring's, under a key of main's.
    const QString name = column(classRow, "Durum").toString();
    if (name.isEmpty() || !main.hasTable("C_BRANS") ||
        main.scalar("select count(*) from C_BRANS where Durum = :d", {{"d", name}}).toInt() > 0)
        return;
    QSet<QString> columns;
    for (const QString& c : main.columns("C_BRANS"))
        columns.insert(c.toLower());
    QVariantMap row;
    for (auto it = classRow.constBegin(); it != classRow.constEnd(); ++it)
        if (columns.contains(it.key().toLower()) && it.key().compare("Durum_Key", Qt::CaseInsensitive) != 0)
            row.insert(it.key(), it.value());
    row.insert("Durum_Key", Counters::next(main, "Sayi"));
    main.insert("C_BRANS", row);
}

QString MainDatabaseCopy::topicOf(const MainCopyPlan::Input& in, const MainCopyPlan::Plan& plan,
                                  const MainCopyPlan::KeptBack& kept)
{
    // What the operator can do about it: the bout it names and the bout he
    // acts on, by the kind of cause.
    const QVariantMap ring = in.ring.value(kept.toldWith).row;
    QString named;
    switch (kept.why) {
    case MainCopyPlan::Why::WaitsFor:
    case MainCopyPlan::Why::SideEmptied:
    case MainCopyPlan::Why::DeletedPartner:
        named = boutName(in.main.value(kept.changed));
        break;
    case MainCopyPlan::Why::ExchangePartner:
        named = boutName(in.ring.value(kept.changed).row);
        break;
    default:
        named = boutName(in.main.value(plan.target.value(kept.toldWith)));
        break;
    }
    return topicText(kept.why, named, boutName(ring));
}

QString MainDatabaseCopy::keptBackText(const MainCopyPlan::Input& in, const MainCopyPlan::Plan& plan,
                                       const MainCopyPlan::KeptBack& kept)
{
    using MainCopyPlan::Why;
    const int key = kept.toldWith;
    const QVariantMap ring = in.ring.value(key).row;
    const QVariantMap there = in.main.value(plan.target.value(key));
    const QString label = labelOf(ring);
    switch (kept.why) {
    case Why::NotThere:
        return notThereText(boutName(ring));
    case Why::OtherAthletes:
        return otherAthletesText(boutName(ring), athletesText(there), label);
    case Why::WaitsFor:
        return waitsForText(boutName(in.main.value(kept.changed)), boutName(ring), label);
    case Why::SideEmptied:
        return sideEmptiedText(boutName(in.main.value(kept.changed)), boutName(ring), label);
    case Why::ExchangePartner: {
        const QVariantMap partner = in.ring.value(kept.changed).row;
        return exchangePartnerText(boutName(ring), boutName(partner), labelOf(partner));
    }
    case Why::DeletedPartner:
        return deletedPartnerText(boutName(in.main.value(kept.changed)), boutName(ring), label);
    case Why::ChangedThere:
        break;
    }
    return changedThereText(boutName(there), heldText(there), label);
}

// --- Before a bout is opened ----------------------------------------------------------

QString MainDatabaseCopy::beforeOpening(const Record& bout, QString* topic) const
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
        openMain(main);
        for (const QString& n : feeders) {
            const int from = bout.toInt("Tur_Key" + n);
            if (waiting.contains(QString::number(from)))
                continue;
            const auto there = main.first("select * from C_KURA where Kura_Key = :k", {{"k", from}});
            if (!there)
                continue;
            // Main's bout of that key is another one (a class drawn again
            // there, or a bout entered by hand under it): the copy finds
            // the bout and tells what waits.
            const auto here = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", from}});
            if (!here || !MainCopyPlan::samePlace(here->toMap(), there->toMap()))
                continue;
            if (cell(there->value("Galip")) != cell(bout.value("Sira" + n))) {
                if (topic)
                    *topic = topicText(MainCopyPlan::Why::WaitsFor, boutName(there->toMap()), boutName(bout.toMap()));
                return athleteTakenBackText(boutName(there->toMap()), bout.str("Ad" + n));
            }
        }
    } catch (const DbError&) {
    }
    return QString();
}

// --- "Ana Sistemdeki Sonucu Al" -------------------------------------------------------

namespace {

// The bouts of a class, by key.
struct ClassRows {
    QHash<int, QVariantMap> rows;
    QList<int> order;   // the keys in key order
};

ClassRows classRows(const Database& db, const QString& branch, const QString& gender)
{
    ClassRows c;
    for (const Record& r : db.select("select * from C_KURA where Brans = :b and Cinsiyet = :g order by Kura_Key",
                                     {{"b", branch}, {"g", gender}})) {
        c.rows.insert(r.toInt("Kura_Key"), r.toMap());
        c.order << r.toInt("Kura_Key");
    }
    return c;
}

// Main's bouts of the ring's bout's class, by the ring's keys. A bout entered
// by hand is main's bout of its athletes under its key or under a key of
// main's own (`mainKey`: the ring entered it), also one main moved into
// another class; its row keeps main's key.
QHash<int, QVariantMap> mainRowsOf(const Database& main, int boutKey, int mainKey, const ClassRows& ring)
{
    const QVariantMap here = ring.rows.value(boutKey);
    QHash<int, QVariantMap> rows =
        classRows(main, column(here, "Brans").toString(), column(here, "Cinsiyet").toString()).rows;
    // Bouts entered by hand: each of the ring's is main's bout of its
    // identity, wherever main keeps it (main's keys of such bouts mean
    // nothing at the ring).
    const bool identities = main.columns("C_KURA").contains(BoutIdentity::kColumn, Qt::CaseInsensitive);
    if (identities) {
        for (int key : ring.order) {
            const QVariantMap& row = ring.rows[key];
            const QString id = BoutIdentity::of(row);
            if (!MainCopyPlan::enteredByHand(row) || id.isEmpty())
                continue;
            rows.remove(key);
            if (const auto there = main.first("select * from C_KURA where " + BoutIdentity::kColumn +
                                                  " = :id order by Kura_Key",
                                              {{"id", id}}))
                rows.insert(key, there->toMap());
        }
        if (!BoutIdentity::of(here).isEmpty())
            return rows;
    }
    // One of an earlier version (no identity) is its athletes: main's bout
    // under its key (or the key main gave it) by their names, or none.
    if (MainCopyPlan::enteredByHand(here)) {
        rows.remove(boutKey);
        const std::optional<Record> there = main.first("select * from C_KURA where Kura_Key = :k", {{"k", mainKey}});
        if (there && MainCopyPlan::enteredByHand(there->toMap()) &&
            cell(column(there->toMap(), "Sira")) == cell(column(here, "Sira"))) {
            const QVariantMap row = there->toMap();
            bool same = true;
            for (const char* c : {"Ad1", "Ad2"})
                same = same && column(row, c).toString().trimmed() == column(here, c).toString().trimmed();
            if (same)
                rows.insert(boutKey, row);
        }
    }
    return rows;
}

// "Ana Sistemdeki Sonucu Al" worked out from the rows: the ring's class and
// the main database's, and the ring's waiting list.
MainDatabaseCopy::Alignment alignmentOf(int boutKey, const ClassRows& ring, QHash<int, QVariantMap> mainRows,
                                        const QStringList& waiting)
{
    MainDatabaseCopy::Alignment a;
    const QHash<int, QVariantMap>& ringRows = ring.rows;
    // A key main holds for a bout of another round is not this bout.
    for (auto it = mainRows.begin(); it != mainRows.end();) {
        const QVariantMap here = ringRows.value(it.key());
        if (here.isEmpty() || (column(here, "Tur") == column(*it, "Tur") &&
                               cell(column(here, "Sira")) == cell(column(*it, "Sira"))))
            ++it;
        else
            it = mainRows.erase(it);
    }
    if (!ringRows.contains(boutKey) || !mainRows.contains(boutKey)) {
        a.notThere = true;
        return a;
    }

    // The bout, and every bout one of whose sides follows a bout of the
    // chain in either database. A bout of the chain takes its sides as the
    // main database holds them: the bout a side follows joins the chain as
    // well when the ring holds another winner of it (or none, or one where
    // the main database has none), or the ring would keep a side that does
    // not hold the winner of the bout it follows.
    const QHash<int, QVariantMap>& mainView = mainRows;
    // A side's label names a bout of the ring's, or one main holds that the
    // ring deleted.
    QHash<QString, int> byLabel;
    for (auto it = mainRows.constBegin(); it != mainRows.constEnd(); ++it)
        if (!ringRows.contains(it.key()))
            byLabel.insert(labelOf(*it), it.key());
    for (int key : ring.order)
        byLabel.insert(labelOf(ringRows.value(key)), key);
    auto winnerOf = [](const QHash<int, QVariantMap>& rows, int key) {
        const BracketRules::Bout b = BracketRules::Bout::of(rows.value(key));
        return b.hasWinner() ? b.winner : QString();
    };
    QList<int> chain{boutKey};
    for (int i = 0; i < int(chain.size()); ++i) {
        const int from = chain[i];
        const QString label = labelOf(ringRows.value(from));
        for (int key : ring.order) {
            if (chain.contains(key))
                continue;
            for (const QHash<int, QVariantMap>* rows : {&ringRows, &mainView}) {
                const auto it = rows->constFind(key);
                if (it != rows->constEnd() && (follows(*it, 1, from, label) || follows(*it, 2, from, label))) {
                    chain << key;
                    break;
                }
            }
        }
        for (const QHash<int, QVariantMap>* rows : {&ringRows, &mainView}) {
            const auto it = rows->constFind(from);
            if (it == rows->constEnd())
                continue;
            for (const char* n : {"1", "2"}) {
                const QString key = cell(column(*it, QStringLiteral("Tur_Key") + n));
                const int source =
                    !key.isEmpty() ? key.toInt() : byLabel.value(column(*it, QStringLiteral("Ad") + n).toString());
                if (source == 0 || source == from || chain.contains(source) || !mainRows.contains(source))
                    continue;
                // A bout the ring deleted comes back as main holds it.
                if (!ringRows.contains(source) || winnerOf(ringRows, source) != winnerOf(mainRows, source))
                    chain << source;
            }
        }
    }
    // A bout entered by hand stands alone, but for the other bout of an
    // exchange at the main computer: a bout of the ring's that seats in the
    // same round an athlete main seats in a bout of the chain comes along
    // (the ring would hold him twice).
    for (int i = 0; i < int(chain.size()); ++i) {
        const QVariantMap there = mainRows.value(chain[i]);
        if (!MainCopyPlan::enteredByHand(there))
            continue;
        for (const char* n : {"Sira1", "Sira2"}) {
            const QString number = cell(column(there, n));
            if (number.isEmpty())
                continue;
            for (int key : ring.order) {
                const QVariantMap& row = ringRows[key];
                if (chain.contains(key) || !mainRows.contains(key) || column(row, "Tur") != column(there, "Tur"))
                    continue;
                if (cell(column(row, "Sira1")) == number || cell(column(row, "Sira2")) == number)
                    chain << key;
            }
        }
    }
    // A bout of the chain main holds with other athletes: main drew the
    // class again. The ring takes every bout of it main holds. (A bout
    // entered by hand is found by its identity, and stands alone.)
    for (int key : std::as_const(chain)) {
        if (MainCopyPlan::enteredByHand(ringRows.value(key)))
            continue;
        if (mainRows.contains(key) && !MainCopyPlan::sameBout(ringRows.value(key), mainRows.value(key))) {
            for (int other : ring.order)
                if (!chain.contains(other))
                    chain << other;
            break;
        }
    }
    for (int key : chain) {
        const auto there = mainRows.constFind(key);
        if (there == mainRows.constEnd())
            continue;
        a.bouts << key;
        const QVariantMap here = ringRows.value(key);
        bool differs = here.isEmpty();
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

} // namespace

bool MainDatabaseCopy::Alignment::operator==(const Alignment& other) const
{
    return bouts == other.bouts && changed == other.changed && dropped == other.dropped &&
           notThere == other.notThere;
}

MainDatabaseCopy::Alignment MainDatabaseCopy::alignment(int boutKey) const
{
    const auto first = m_station.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!first)
        return {};
    const ClassRows ring = classRows(m_station, first->str("Brans"), first->str("Cinsiyet"));
    Database main;
    openMain(main);
    return alignmentOf(boutKey, ring, mainRowsOf(main, boutKey, mainKeyOf(boutKey), ring), pendingKeys(m_station));
}

int MainDatabaseCopy::mainKeyOf(int boutKey) const
{
    const QHash<int, Base> noted = bases({QString::number(boutKey)});
    const int there = noted.contains(boutKey) ? cell(column(noted.value(boutKey).main, "Kura_Key")).toInt() : 0;
    return there != 0 ? there : boutKey;
}


QString MainDatabaseCopy::align(int boutKey, const Alignment& asked)
{
    const auto first = m_station.first("select Brans, Cinsiyet from C_KURA where Kura_Key = :k", {{"k", boutKey}});
    if (!first)
        return alignChangedText();
    const QString branch = first->str("Brans");
    const QString gender = first->str("Cinsiyet");
    // The main database's rows as they stand now.
    QHash<int, QVariantMap> mainRows;
    {
        Database main;
        openMain(main);
        mainRows = mainRowsOf(main, boutKey, mainKeyOf(boutKey), classRows(m_station, branch, gender));
    }
    QSet<QString> stationColumns;
    for (const QString& c : m_station.columns("C_KURA"))
        stationColumns.insert(c.toLower());
    const bool bases = m_station.hasTable(kBaseTable);
    // The bouts to take are worked out again inside the write, from the rows
    // taken: what the operator was asked about, or he is asked again. They
    // are the main database's rows: nothing of them goes on the list.
    const QString refusal = BracketWrite(m_station).watch(branch, gender).notRecorded().run([&](BracketWrite&) {
        const Alignment now = alignmentOf(boutKey, classRows(m_station, branch, gender), mainRows,
                                          pendingKeys(m_station));
        if (!(now == asked))
            return alignChangedText();
        for (int key : now.bouts) {
            const QVariantMap& there = mainRows[key];
            QVariantMap fields;
            for (auto it = there.constBegin(); it != there.constEnd(); ++it)
                if (!isKeyColumn(it.key()) && stationColumns.contains(it.key().toLower()))
                    fields.insert(it.key(), it.value());
            if (m_station.first("select Kura_Key from C_KURA where Kura_Key = :k", {{"k", key}})) {
                m_station.update("C_KURA", fields, "Kura_Key = :w_k", {{"w_k", key}});
            } else {
                // A bout the ring deleted, which main still holds.
                fields.insert("Kura_Key", key);
                m_station.insert("C_KURA", fields);
            }
            m_station.exec("delete * from C_BEKLEYEN where Kura_Key = :k", {{"k", key}});
            if (bases)
                if (const auto ring = m_station.first("select * from C_KURA where Kura_Key = :k", {{"k", key}}))
                    noteBase(m_station, key, ring->toMap(), there);
        }
        return QString();
    });
    // The rules refused the rows taken beside the ring's other bouts of the
    // class (an athlete twice, a side following nothing).
    if (!refusal.isEmpty() && refusal != alignChangedText())
        return alignBreaksText(MainCopyPlan::boutName(classRows(m_station, branch, gender).rows.value(boutKey)));
    return refusal;
}

MainDatabaseCopy::Alignment MainDatabaseCopy::takeMainResult(int boutKey, const QString& boutName)
{
    for (;;) {
        Alignment a;
        try {
            if (!reachable())
                throw DbError(noLinkMessage());
            a = alignment(boutKey);
        } catch (const DbError& e) {
            // A file that is there but cannot be used is not a missing drive.
            Messages::error(e.kind() == DbError::Kind::Other ? noLinkMessage() : alignFailureText(e.kind()));
            return {};
        }
        if (a.notThere) {
            Messages::warning(alignNotThereText(boutName));
            return {};
        }
        if (a.nothingToDo()) {
            Messages::info(alignedAlreadyText(boutName));
            return {};
        }
        if (!Messages::ask(alignQuestion(boutName, a.changed, a.dropped)))
            return {};
        QString refusal;
        try {
            refusal = align(boutKey, a);
        } catch (const DbError& e) {
            Messages::error(e.kind() == DbError::Kind::Other ? e.message() : alignFailureText(e.kind()));
            return {};
        }
        if (refusal.isEmpty())
            return a;
        Messages::warning(refusal);
        // The main computer changed the bouts while the question was open:
        // the operator is asked again about what they hold now.
        if (refusal != alignChangedText())
            return {};
    }
}

QString MainDatabaseCopy::alignBreaksText(const QString& bout)
{
    return QStringLiteral("Ana Sistemdeki %1 Müsabakası ve Ona Bağlı Müsabakalar Bu Ringdeki Diğer Müsabakalarla "
                          "Uyuşmadığından Alınmadı; Kura Çizelgesi Bozulurdu. Lütfen Ana Bilgisayarla Görüşünüz; "
                          "Ana Sistem Veritabanının Güncel Bir Kopyasıyla Çalışınız ...!")
        .arg(bout);
}

QString MainDatabaseCopy::alignChangedText()
{
    return QStringLiteral("Soru Ekrandayken Ana Sistemdeki Sonuçlar Değişmiş. Alınacak Müsabakalar Yeniden "
                          "Sorulacaktır ...!");
}

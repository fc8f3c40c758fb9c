#include "scoring/MainDatabaseCopy.h"

#include "competition/MatchState.h"
#include "platform/db/Database.h"
#include "platform/paths/DriveMap.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Where an earlier version kept the waiting list: the station's settings.
const QString kOldListKey = QStringLiteral("\\Software\\Brivex\\Scoring");
const QString kOldListValue = QStringLiteral("PendingMainCopy");
const QString kThirdPlace = QStringLiteral("3.'LÜK MAÇI");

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

// A back number or winner as text, for comparing an integer side with the
// winner's text column.
QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A column of a row held as a map, whatever the case of its name.
QVariant column(const QVariantMap& row, const QString& name, bool* found = nullptr)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return it.value();
        }
    }
    if (found)
        *found = false;
    return QVariant();
}

// A bout as "category/ label", the way the operator finds it on his list.
QString boutName(const QVariantMap& row)
{
    return column(row, "Brans").toString() + "/ " +
           MatchState::turMac(column(row, "Tur").toString(), column(row, "Sira").toString());
}

void removeColumn(QVariantMap& row, const QString& name)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            row.erase(it);
            return;
        }
    }
}

const QStringList kSideColumns{"Ad", "Sira", "Tur_Key", "Dis", "Bolge", "Klup", "Tip", "Derece"};

} // namespace

MainDatabaseCopy::MainDatabaseCopy(Database& station, QString programFolder, QString mainDatabasePath)
    : m_station(station), m_programFolder(std::move(programFolder)), m_mainPath(std::move(mainDatabasePath))
{
}

QString MainDatabaseCopy::unreachableMessage()
{
    return QStringLiteral("Ana Sistem Veritabanına Ulaşılamadı. Müsabaka Sonucu Bekletiliyor, Ana Sisteme "
                          "Bağlantı Sağlandığında Aktarılacaktır ...!");
}

QString MainDatabaseCopy::waitingMessage(int bouts)
{
    return QStringLiteral("Ana Sistem Veritabanına Aktarılmayı Bekleyen %1 Müsabaka Bulunmaktadır. Ana Sisteme "
                          "Bağlantı Sağlandığında Aktarılacaktır ...!")
        .arg(bouts);
}

QString MainDatabaseCopy::keptBackMessage(const QString& changedBout, const QString& keptBout)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş. Bu Ringdeki %2 Müsabakası Ana Sistem "
                          "Veritabanına Aktarılmadı, Bekletiliyor. Lütfen Ana Bilgisayarla Görüşünüz ...!")
        .arg(changedBout, keptBout);
}

QString MainDatabaseCopy::takenBackText(const QString& changedBout, const QString& athlete)
{
    return QStringLiteral("Ana Bilgisayarda %1 Müsabakası Değiştirilmiş, %2 Ana Sistemde Bu Müsabakada Değil. "
                          "Müsabakanın Sonucu Ana Sistem Veritabanına Aktarılmayacak, Bekletilecektir. Lütfen Ana "
                          "Bilgisayarla Görüşünüz ...!")
        .arg(changedBout, athlete);
}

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

void MainDatabaseCopy::queue(const QString& changedKeys, int resetKey)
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
    if (resetKey != 0 && keys.contains(QString::number(resetKey)))
        m_station.update("C_BEKLEYEN", {{"Tum", 1}}, "Kura_Key = :w_k", {{"w_k", resetKey}});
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

MainDatabaseCopy::Result MainDatabaseCopy::send(const QString& changedKeys, bool tell)
{
    m_keptBack.clear();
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
    if (!reachable()) {
        if (tell)
            Messages::warning(unreachableMessage());
        return Result::Pending;
    }
    // A main database that another ring is writing is only busy: the copy is
    // tried again, and a lock that outlasts the tries leaves the bouts
    // waiting for the next copy without telling the operator it is lost.
    QStringList copied;
    QStringList whole;
    for (int attempt = 0;; ++attempt) {
        try {
            Database main;
            main.open(m_mainPath, true);
            if (m_busyWait >= 0)
                main.setBusyTimeout(m_busyWait);
            m_keptBack.clear();
            whole.clear();
            copied = copyRows(main, keys, &whole);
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
    // The copied bouts leave the list, and those written whole are noted as
    // held by the main database, in one transaction. A list that cannot be
    // cleared now copies the same bouts again next time, which changes
    // nothing in the main database. Bouts kept back stay on the list.
    try {
        Transaction tx(m_station);
        if (!copied.isEmpty())
            m_station.exec("delete * from C_BEKLEYEN where Kura_Key in (" + copied.join(',') + ")");
        for (const QString& k : whole)
            if (m_station.hasTable("C_AKTARILAN") && !heldByMain(m_station, k.toInt()))
                m_station.insert("C_AKTARILAN", {{"Kura_Key", k.toInt()}});
        tx.commit();
    } catch (const DbError&) {
    }
    if (m_keptBack.isEmpty())
        return Result::Copied;
    if (tell)
        for (const QString& m : m_keptBack)
            Messages::warning(m);
    return Result::KeptBack;
}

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
            if (numberText(there->value("Galip")) != numberText(bout.value("Sira" + n)))
                return takenBackText(boutName(there->toMap()), bout.str("Ad" + n));
        }
    } catch (const DbError&) {
    }
    return QString();
}

QStringList MainDatabaseCopy::copyRows(Database& main, const QStringList& keys, QStringList* whole)
{
    const QString list = keys.join(',');
    const Records stationRows = m_station.select("select * from C_KURA where Kura_Key in (" + list + ")");
    QHash<int, Record> stationByKey;
    for (const Record& r : stationRows)
        stationByKey.insert(r.toInt("Kura_Key"), r);
    QSet<QString> mainColumns;
    for (const QString& c : main.columns("C_KURA"))
        mainColumns.insert(c.toLower());

    // Bouts a reset emptied: they go whole, as the reset left it.
    QSet<int> reset;
    for (const Record& r :
         m_station.select("select Kura_Key from C_BEKLEYEN where Tum = 1 and Kura_Key in (" + list + ")"))
        reset.insert(r.toInt("Kura_Key"));
    const bool mainLinksSides = mainColumns.contains("tur_key1") && mainColumns.contains("tur_key2");

    Transaction tx(main);
    // The main database's rows: the bouts of the copy, and the bouts their
    // sides come from, as they are read.
    QHash<int, QVariantMap> mainByKey;
    for (const Record& r : main.select("select * from C_KURA where Kura_Key in (" + list + ")"))
        mainByKey.insert(r.toInt("Kura_Key"), r.toMap());
    auto mainRow = [&](int key) -> const QVariantMap* {
        if (!mainByKey.contains(key)) {
            const auto r = main.first("select * from C_KURA where Kura_Key = :k", {{"k", key}});
            if (!r)
                return nullptr;
            mainByKey.insert(key, r->toMap());
        }
        return &mainByKey[key];
    };
    // The bouts of the main database whose sides come from a bout of the
    // copy.
    QHash<int, QList<QPair<int, QString>>> nextOf;   // bout -> (next bout, side)
    if (mainLinksSides) {
        for (const Record& r : main.select("select * from C_KURA where Tur_Key1 in (" + list + ") or Tur_Key2 in (" +
                                           list + ")")) {
            mainByKey.insert(r.toInt("Kura_Key"), r.toMap());
            for (const char* side : {"1", "2"}) {
                const QString n(side);
                if (!r.isNull("Tur_Key" + n) && !r.str("Tur_Key" + n).isEmpty())
                    nextOf[r.toInt("Tur_Key" + n)] << qMakePair(r.toInt("Kura_Key"), n);
            }
        }
    }

    // What the copy writes, for the bouts it does not keep back.
    QSet<int> keptBack;
    QHash<int, QVariantMap> writes;
    QStringList missing;
    QSet<QString> told;
    auto fieldsFor = [&](const Record& row, const QSet<int>& withoutWinner, bool* missingThere) {
        const int key = row.toInt("Kura_Key");
        *missingThere = false;
        QVariantMap fields;
        const bool inMain = mainByKey.contains(key);
        if (!row.str("Galip").isEmpty() || !row.str("Karar").isEmpty() || reset.contains(key)) {
            // A decided bout (an even one has no winner), or one a reset
            // emptied: every column, matched by name.
            if (!inMain) {
                *missingThere = true;
                return fields;
            }
            for (int i = 0; i < row.fieldNames().size(); ++i) {
                const QString& name = row.fieldNames()[i];
                if (name.compare("Kura_Key", Qt::CaseInsensitive) != 0 && mainColumns.contains(name.toLower()))
                    fields.insert(name, row.value(i));
            }
            return fields;
        }
        // A bout the winner moved into: the sides that have an athlete, and
        // a side whose winner was withdrawn here.
        if (row.str("Ad1") == "-" || row.str("Ad2") == "-")
            return fields;
        // A side of the main database that still holds the winner of a bout
        // of this copy whose winner was withdrawn here: it gets its label
        // back.
        auto withdrawnSide = [&](const QString& n) {
            if (!mainLinksSides || !inMain)
                return false;
            const QVariantMap& there = mainByKey[key];
            const QVariant fed = column(there, "Tur_Key" + n);
            if (fed.isNull() || fed.toString().isEmpty())
                return false;
            return withoutWinner.contains(fed.toInt()) && row.str("Tur_Key" + n) != fed.toString();
        };
        const bool withdrawn1 = withdrawnSide("1");
        const bool withdrawn2 = withdrawnSide("2");
        if (row.str("Sira1").isEmpty() && row.str("Sira2").isEmpty() && !withdrawn1 && !withdrawn2)
            return fields;
        if (!inMain) {
            *missingThere = true;
            return fields;
        }
        const bool thirdPlace = row.str("Tur") == kThirdPlace;
        for (const char* side : {"1", "2"}) {
            const QString n(side);
            const bool withdrawn = n == "1" ? withdrawn1 : withdrawn2;
            if (row.str("Sira" + n).isEmpty() && !thirdPlace && !withdrawn)
                continue;
            QStringList columns{"Ad", "Sira", "Tur_Key", "Dis", "Bolge", "Klup", "Tip"};
            if (withdrawn)
                columns << "Derece";
            for (const QString& c : columns) {
                const QString name = c + n;
                if (mainColumns.contains(name.toLower()))
                    fields.insert(name, row.value(name));
            }
        }
        return fields;
    };

    // Until nothing the copy writes contradicts the main database: a bout
    // that would is kept back, which may keep back the bouts that follow
    // from it.
    for (;;) {
        QSet<int> withoutWinner;
        for (const QString& k : keys) {
            const int key = k.toInt();
            if (!keptBack.contains(key) && stationByKey.contains(key) && stationByKey[key].str("Galip").isEmpty())
                withoutWinner.insert(key);
        }
        writes.clear();
        missing.clear();
        for (const QString& k : keys) {
            const int key = k.toInt();
            if (keptBack.contains(key) || !stationByKey.contains(key))
                continue;
            const Record& row = stationByKey[key];
            bool missingThere = false;
            const QVariantMap fields = fieldsFor(row, withoutWinner, &missingThere);
            if (missingThere)
                missing << row.str("Brans") + "/ " + row.str("Tur") + ", Sistemde bulunamadı...!";
            else if (!fields.isEmpty())
                writes.insert(key, fields);
        }
        if (!mainLinksSides)
            break;

        // A value as the main database holds it after the copy.
        auto after = [&](int key, const QString& name, bool* known) -> QVariant {
            *known = true;
            if (writes.contains(key)) {
                bool found = false;
                const QVariant v = column(writes[key], name, &found);
                if (found)
                    return v;
            }
            const QVariantMap* there = mainRow(key);
            if (!there) {
                *known = false;
                return QVariant();
            }
            return column(*there, name);
        };
        QList<QPair<int, int>> found;   // (bout kept back, bout changed at the main computer; 0: none to name)
        for (auto it = writes.constBegin(); it != writes.constEnd(); ++it) {
            const int key = it.key();
            const QVariantMap& fields = it.value();
            bool wholeRow = false;
            column(fields, "Galip", &wholeRow);
            // A reset bout goes whatever its sides: a side the main database
            // took back keeps what the main database holds.
            const bool resetRow = wholeRow && reset.contains(key) &&
                                  numberText(column(fields, "Galip")).isEmpty() &&
                                  numberText(column(fields, "Karar")).isEmpty();
            for (const char* side : {"1", "2"}) {
                const QString n(side);
                bool written = false;
                const QString sira = numberText(column(fields, "Sira" + n, &written));
                if (!written || sira.isEmpty())
                    continue;
                bool known = false;
                const QVariant from = after(key, "Tur_Key" + n, &known);
                if (from.isNull() || from.toString().trimmed().isEmpty())
                    continue;
                const int fromKey = from.toInt();
                const QString winner = numberText(after(fromKey, "Galip", &known));
                if (!known || winner == sira)
                    continue;
                if (resetRow) {
                    for (const QString& c : kSideColumns)
                        removeColumn(writes[key], c + n);
                    continue;
                }
                // The bout the side comes from is named unless the copy kept
                // it back itself.
                found << qMakePair(key, keptBack.contains(fromKey) ? 0 : fromKey);
            }
            if (wholeRow) {
                // The next round's bouts the main database filled from this
                // one hold its winner.
                const QString winner = numberText(column(fields, "Galip"));
                for (const auto& [next, n] : nextOf.value(key)) {
                    bool overwritten = false;
                    if (writes.contains(next))
                        column(writes[next], "Tur_Key" + n, &overwritten);
                    if (overwritten)
                        continue;
                    const QVariantMap* there = mainRow(next);
                    const QString sira = there ? numberText(column(*there, "Sira" + n)) : QString();
                    if (!sira.isEmpty() && sira != winner)
                        found << qMakePair(key, keptBack.contains(next) ? 0 : key);
                }
            } else if (const QVariantMap* there = mainRow(key)) {
                // A bout the main database holds as decided keeps its sides.
                const bool decidedThere = !numberText(column(*there, "Galip")).isEmpty() ||
                                          !numberText(column(*there, "Karar")).isEmpty();
                if (decidedThere) {
                    for (const char* side : {"1", "2"}) {
                        const QString n(side);
                        bool written = false;
                        const QVariant v = column(fields, "Sira" + n, &written);
                        if (written && (numberText(v) != numberText(column(*there, "Sira" + n)) ||
                                        column(fields, "Ad" + n).toString() != column(*there, "Ad" + n).toString()))
                            found << qMakePair(key, key);
                    }
                }
            }
        }
        if (found.isEmpty())
            break;
        for (const auto& [kept, changed] : found) {
            keptBack.insert(kept);
            if (changed == 0)
                continue;
            const QVariantMap* changedRow = mainRow(changed);
            const QString text =
                keptBackMessage(changedRow ? boutName(*changedRow) : QString::number(changed),
                                MatchState::turMac(stationByKey[kept].str("Tur"), stationByKey[kept].str("Sira")));
            if (!told.contains(text)) {
                told.insert(text);
                m_keptBack << text;
            }
        }
    }

    // In the order the bouts were decided and advanced.
    QStringList done;
    for (const QString& k : keys) {
        const int key = k.toInt();
        if (keptBack.contains(key))
            continue;
        done << k;
        if (!writes.contains(key))
            continue;
        const QVariantMap& fields = writes[key];
        main.update("C_KURA", fields, "Kura_Key = :w_k", {{"w_k", key}});
        bool wholeRow = false;
        column(fields, "Galip", &wholeRow);
        if (wholeRow && whole)
            *whole << k;
    }
    tx.commit();
    for (const QString& m : missing)
        Messages::error(m);
    return done;
}

#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

#include <QHash>
#include <QSet>

const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void Schema::addTable(const TableDef& table)
{
    for (TableDef& t : m_tables) {
        if (t.name.compare(table.name, Qt::CaseInsensitive) == 0) {
            // A later definition of the same table adds its columns.
            for (const ColumnDef& c : table.columns)
                if (!t.column(c.name))
                    t.columns.append(c);
            if (t.primaryKey.isEmpty())
                t.primaryKey = table.primaryKey;
            for (const QString& i : table.indexes)
                if (!t.indexes.contains(i))
                    t.indexes.append(i);
            return;
        }
    }
    m_tables.append(table);
}

void Schema::addView(const ViewDef& view)
{
    for (ViewDef& v : m_views) {
        if (v.name.compare(view.name, Qt::CaseInsensitive) == 0) {
            v = view;
            return;
        }
    }
    m_views.append(view);
}

const TableDef* Schema::table(const QString& name) const
{
    for (const TableDef& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

static QString literal(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return "NULL";
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? "-1" : "0";
    default: {
        QString s = v.toString();
        s.replace("'", "''");
        return "'" + s + "'";
    }
    }
}

QString Schema::columnSql(const ColumnDef& c)
{
    QString sql = Database::identifier(c.name) + " ";
    switch (c.type) {
    case ColumnDef::Text:
    case ColumnDef::Memo:
        sql += "TEXT COLLATE TURKISH";
        break;
    case ColumnDef::Integer:
    case ColumnDef::Bool:
        sql += "INTEGER";
        break;
    case ColumnDef::Double:
        sql += "REAL";
        break;
    case ColumnDef::Date:
        sql += "DATETIME";
        break;
    case ColumnDef::Time:
        sql += "TEXT";
        break;
    }
    if (c.defaultValue.isValid())
        sql += " DEFAULT " + literal(c.defaultValue);
    return sql;
}

QString Schema::createSql(const TableDef& t)
{
    QStringList parts;
    for (const ColumnDef& c : t.columns) {
        QString col = columnSql(c);
        if (!t.primaryKey.isEmpty() && c.name.compare(t.primaryKey, Qt::CaseInsensitive) == 0)
            col += " PRIMARY KEY";
        parts << col;
    }
    return QString("create table %1 (%2)").arg(Database::identifier(t.name), parts.join(", "));
}

// An index of a table: its name and its columns as they stand in a statement.
static QPair<QString, QString> indexOf(const TableDef& t, const QString& index)
{
    QStringList cols;
    for (const QString& c : index.split(','))
        cols << Database::identifier(c.trimmed());
    return {"ix_" + t.name + "_" + cols.join("_").remove('[').remove(']').remove('/'), cols.join(", ")};
}

static void createIndexes(Database& db, const TableDef& t)
{
    for (const QString& index : t.indexes) {
        const auto [name, cols] = indexOf(t, index);
        db.exec(QString("create index if not exists %1 on %2 (%3)").arg(name, Database::identifier(t.name), cols));
    }
}

// A view's statement as it is made, in the Jet dialect (the database layer
// translates it once); the stored text keeps it as given, its first words
// in capitals.
static QString viewSql(const ViewDef& v)
{
    return QString("CREATE VIEW %1 as %2").arg(Database::identifier(v.name), v.select);
}

static bool viewIsCurrent(const Database& db, const ViewDef& v)
{
    const auto stored = db.first("select sql from sqlite_master where type = 'view' and name = :n collate nocase",
                                 {{"n", v.name}});
    return stored && stored->str("sql") == JetSql::translate(viewSql(v));
}

static bool hasColumn(const QStringList& existing, const QString& name)
{
    for (const QString& e : existing)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Schema::create(Database& db) const
{
    Transaction tx(db);
    for (const TableDef& t : m_tables) {
        db.exec(createSql(t));
        createIndexes(db, t);
    }
    for (const ViewDef& v : m_views)
        db.exec(QString("CREATE VIEW %1 as %2").arg(Database::identifier(v.name), v.select));
    tx.commit();
}

QStringList Schema::missing(Database& db) const
{
    // One read of the file: its shared lock is taken once for the whole
    // check, not once for each of the hundreds of statements (on a network
    // drive every lock is a round trip to the file server).
    const ReadTransaction read(db);
    // The file's tables, views and indexes, read at once; names compare
    // without regard to case, as the engine's do.
    QSet<QString> tables;
    QSet<QString> indexes;
    QHash<QString, QString> views;
    for (const Record& r : db.select("select type, name, sql from sqlite_master")) {
        const QString type = r.str("type");
        const QString name = r.str("name").toLower();
        if (type == "table" || type == "view")
            tables.insert(name);
        if (type == "index")
            indexes.insert(name);
        if (type == "view")
            views.insert(name, r.str("sql"));
    }
    QStringList wanted;
    for (const TableDef& t : m_tables) {
        if (!tables.contains(t.name.toLower())) {
            wanted << t.name;
            continue;
        }
        const QStringList existing = db.columns(t.name);
        for (const ColumnDef& c : t.columns)
            if (!hasColumn(existing, c.name))
                wanted << t.name + "." + c.name;
        for (const QString& index : t.indexes) {
            const QString name = indexOf(t, index).first;
            if (!indexes.contains(name.toLower()))
                wanted << name;
        }
    }
    for (const ViewDef& v : m_views) {
        const auto stored = views.constFind(v.name.toLower());
        if (stored == views.constEnd() || *stored != JetSql::translate(viewSql(v)))
            wanted << v.name;
    }
    return wanted;
}

QStringList Schema::upgrade(Database& db) const
{
    // A file that lacks nothing is only read: no write transaction, so
    // that a station signs in while another holds the file's write lock.
    if (missing(db).isEmpty())
        return {};
    QStringList added;
    Transaction tx(db);
    for (const TableDef& t : m_tables) {
        if (!db.hasTable(t.name)) {
            db.exec(createSql(t));
            createIndexes(db, t);
            added << t.name;
            continue;
        }
        const QStringList existing = db.columns(t.name);
        for (const ColumnDef& c : t.columns) {
            if (!hasColumn(existing, c.name)) {
                db.exec(QString("alter table %1 add column %2").arg(Database::identifier(t.name), columnSql(c)));
                added << t.name + "." + c.name;
            }
        }
        createIndexes(db, t);
    }
    // Views hold no data: one whose definition changed is made anew, so that
    // the change reaches older station files. An unchanged one is left alone,
    // so that a login writes nothing to a database other stations share.
    for (const ViewDef& v : m_views) {
        if (viewIsCurrent(db, v))
            continue;
        if (!db.hasTable(v.name))
            added << v.name;
        db.exec(QString("drop view if exists %1").arg(Database::identifier(v.name)));
        db.exec(viewSql(v));
    }
    tx.commit();
    return added;
}

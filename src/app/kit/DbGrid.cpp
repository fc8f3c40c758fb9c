#include "app/kit/DbGrid.h"

#include "app/kit/Formats.h"
#include "app/kit/TurkishEntry.h"
#include "app/kit/WholeTexts.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Whether two field values are the same (a key read as a number matches the
// same key read as text).
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// Sets a flag for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Whether the operator holds a mouse button on the column titles (a column
// resized meanwhile is resized by the operator).
class HeaderPress : public QObject {
public:
    HeaderPress(QObject* parent, bool& pressed) : QObject(parent), m_pressed(pressed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressed = true;
            break;
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool& m_pressed;
};

// The rows measured for the column widths when rows are set: the first
// ones, and as many spread evenly over the rest.
constexpr int kSampleHead = 500;
constexpr int kSampleSpread = 500;
// A range of changed rows up to this size is measured whole.
constexpr int kMeasuredWhole = 64;
// Values widen a column up to this many average letters, or to the width of
// the grid's view where that is more.
constexpr int kCapLetters = 64;

// A field's value; nothing when the row has no such field.
QVariant fieldValue(const Record& r, const QString& field)
{
    return r.has(field) ? r.value(field) : QVariant();
}

} // namespace

// ---------------------------------------------------------------------------
// The model: the grid's rows and columns as Qt sees them.

class TDBGrid::Model : public QAbstractTableModel {
public:
    explicit Model(TDBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        // A cell is asked for while the grid paints: a column's text or mark
        // that fails (a field a new row does not have yet) leaves the cell
        // empty and is reported once, never into Qt's painting.
        return Guard::painting([&] { return cellData(index, role); });
    }

    QVariant cellData(const QModelIndex& index, int role) const
    {
        const GridColumn& c = m_grid->m_columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return m_grid->cellText(index.row(), index.column());
        case Qt::EditRole:
            return m_grid->editText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return c.color.isValid() ? QVariant(c.color) : QVariant();
        case Qt::FontRole:
            if (c.struckOut && c.struckOut(m_grid->m_rows.at(index.row()))) {
                QFont f = m_grid->font();
                f.setStrikeOut(true);
                return f;
            }
            return QVariant();
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->m_columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        const GridColumn& c = m_grid->m_columns.at(section);
        if (role == Qt::DisplayRole)
            return c.shownTitle();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.titleAlignment | Qt::AlignVCenter);
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (m_grid->editable(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        if (m_grid->setCell(index.row(), index.column(), value))
            return true;
        m_grid->m_cellRefused = true;
        return false;
    }

    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    void rowChangedData(int row)
    {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void insertAt(int row, const Record& r)
    {
        beginInsertRows(QModelIndex(), row, row);
        m_grid->m_rows.insert(row, r);
        endInsertRows();
    }
    void removeAt(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_grid->m_rows.removeAt(row);
        endRemoveRows();
    }
    void columnChanged(int column)
    {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
    }

private:
    TDBGrid* m_grid;
};

// ---------------------------------------------------------------------------
// The delegate: cell editors (a line, or a drop-down for pick lists and
// lookups).

class TDBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn& c = m_grid->m_columns.at(index.column());
        QWidget* editor = nullptr;
        if (!c.keyField.isEmpty()) {
            auto* combo = new QComboBox(parent);
            for (const auto& item : c.lookup)
                combo->addItem(item.second);
            // Closed in its cell, a long name ends with "…" as every closed
            // list's does, never with half a letter.
            WholeTexts::closedText(combo);
            editor = combo;
        } else if (!c.pickList.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(c.pickList);
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        if (editor) {
            editor->setObjectName("InplaceEditor");
            editor->installEventFilter(m_grid);
            for (QWidget* w : editor->findChildren<QWidget*>())
                w->installEventFilter(m_grid);
            m_grid->m_editor = editor;
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            const int i = combo->findText(text);
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(i);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (m_grid->m_editor == editor)
            m_grid->m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    TDBGrid* m_grid;
};

// ---------------------------------------------------------------------------
// The measure: what a text needs in the grid's font, looked up letter by
// letter where that tells enough (see "Column widths").

class TDBGrid::Measure {
public:
    explicit Measure(const QFont& f) : font(f), m_metrics(f), m_shaping(f) { m_letters.fill(-1); }

    // Whether the text, set in the font, could be wider than `pixels` once
    // rounded to whole pixels (as QFontMetrics gives its width).
    bool couldExceed(const QString& text, int pixels)
    {
        const qreal limit = pixels + 0.5 - kExact;
        qreal sum = 0;
        bool ligature = false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (!inTable(u))
                return true;    // set as text
            sum += letter(u);
            ligature = ligature || u == u'f';
        }
        // A text is as wide as its letters, give or take its kerned pairs.
        // Most pairs close up; the few that open ("AA", "LA", "-J") add
        // well under a pixel each, less than two pixels to a value, and the
        // cell keeps two pixels to spare on top (see the margin).
        if (sum + kPairsWiden < limit)
            return false;
        // The letters with their kerned pairs: what the text's setting adds
        // up to, but where an "f" may join the next letter into one sign
        // (fi, fl, ff) that kerns as a whole: such a text is set.
        if (ligature)
            return true;
        for (qsizetype i = 1; i < text.size(); ++i)
            sum += pair(text[i - 1].unicode(), text[i].unicode());
        return sum >= limit;
    }

    // The text's width as the cell shows it.
    int width(const QString& text) const { return m_shaping.horizontalAdvance(text); }

    const QFont font;

private:
    // Letters looked up one by one: the Latin letters of Turkish and the
    // western languages, digits and signs; control characters and the rest
    // are set as text.
    static constexpr char16_t kTableEnd = 0x180;
    // Sums of fractions of a pixel compared with a width.
    static constexpr qreal kExact = 1.0 / 128;
    static constexpr qreal kPairsWiden = 2;

    static bool inTable(char16_t u) { return u >= 0x20 && u < kTableEnd && !(u >= 0x7f && u < 0xa0); }

    qreal letter(char16_t u)
    {
        qreal& w = m_letters[u];
        if (w < 0)
            w = m_metrics.horizontalAdvance(QChar(u));
        return w;
    }

    // What setting two letters side by side adds to their widths (their
    // kerning).
    qreal pair(char16_t a, char16_t b)
    {
        const quint32 key = (quint32(a) << 16) | b;
        const auto it = m_pairs.constFind(key);
        if (it != m_pairs.constEnd())
            return *it;
        const QChar both[2] = {QChar(a), QChar(b)};
        const qreal k = m_metrics.horizontalAdvance(QString(both, 2)) - letter(a) - letter(b);
        m_pairs.insert(key, k);
        return k;
    }

    QFontMetricsF m_metrics;
    QFontMetrics m_shaping;
    std::array<qreal, kTableEnd> m_letters;
    QHash<quint32, qreal> m_pairs;
};

// ---------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setReadOnly(true);

    // Column widths follow the values shown (see "Column widths" below).
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureRows(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { measureRows(from.row(), to.row()); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureVisibleRows(); });
    horizontalHeader()->viewport()->installEventFilter(new HeaderPress(this, m_headerPressed));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_layingOut && m_headerPressed && column >= 0 && column < m_operatorWidths.size())
            m_operatorWidths[column] = size;
    });
}

TDBGrid::~TDBGrid() = default;

// --- Columns ----------------------------------------------------------------

void TDBGrid::setColumns(const QList<GridColumn>& columns)
{
    discardEditor();
    m_model->reset([&] { m_columns = columns; });
    m_operatorWidths.clear();
    applyColumnLayout();
    if (!m_rows.isEmpty()) {
        const int row = qBound(0, m_lastRow, rowCount() - 1);
        moveCurrent(row, firstVisibleColumn());
    }
}

int TDBGrid::columnOf(const QString& field, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, cs) == 0)
            return i;
    return -1;
}

void TDBGrid::setColumn(int index, const GridColumn& column)
{
    if (index < 0 || index >= m_columns.size())
        return;
    discardEditor();
    m_columns[index] = column;
    if (index < m_valueWidths.size()) {
        m_valueWidths[index] = 0;
        m_operatorWidths[index] = -1;
    }
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    setColumnHidden(index, !column.visible);
    m_model->columnChanged(index);     // measures the column's values again
    setColumnWidth(index, shownWidth(index));
}

bool TDBGrid::setColumnVisible(const QString& field, bool visible, Qt::CaseSensitivity cs)
{
    bool found = false;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, cs) != 0)
            continue;
        GridColumn c = m_columns[i];
        c.visible = visible;
        setColumn(i, c);
        found = true;
    }
    return found;
}

bool TDBGrid::setColumnReadOnly(const QString& field, bool readOnly, Qt::CaseSensitivity cs)
{
    bool found = false;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, cs) != 0)
            continue;
        GridColumn c = m_columns[i];
        c.readOnly = readOnly;
        setColumn(i, c);
        found = true;
    }
    return found;
}

void TDBGrid::applyColumnLayout()
{
    m_valueWidths = QList<int>(m_columns.size(), 0);
    if (m_operatorWidths.size() != m_columns.size())
        m_operatorWidths = QList<int>(m_columns.size(), -1);
    measureSample();
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    for (int i = 0; i < m_columns.size(); ++i) {
        setColumnHidden(i, !m_columns[i].visible);
        setColumnWidth(i, shownWidth(i));
    }
}

int TDBGrid::shownWidth(int column) const
{
    if (column < m_operatorWidths.size() && m_operatorWidths[column] >= 0)
        return m_operatorWidths[column];
    // The column's width, or what its title needs when that is more (a
    // title is never cut), or what its values need, up to the cap.
    const int designed = m_columns[column].width;
    const int values = column < m_valueWidths.size() ? std::min(m_valueWidths[column], valueCap()) : 0;
    return std::max({designed, horizontalHeader()->sectionSizeHint(column), values});
}

// --- Column widths ----------------------------------------------------------
//
// A value needs its text's width in the grid's font (a struck-out cell has
// the same letters) and the margins the cell keeps around it. Measuring
// every row of a long list would cost more than reading it: the grid
// measures a bounded sample when rows are set, then every row that comes
// into view and every row added or changed. Of those, only a value that
// could widen its column counts: one wider than the widest value so far and
// than what the column shows anyway (its width, its title). The values are
// read straight from the rows (a date put together directly), a value's
// letters are looked up in a table of the font's letters, and only when
// their sum comes near what the column shows are its kerned pairs added (a
// table too); a text is set as a whole only when that sum says it is wider,
// each distinct text once. A list whose values are all of one width (dates,
// register numbers) or narrower than the column costs no text setting.

QString TDBGrid::measuredText(int row, int column) const
{
    // A computed text that fails is not measured here: the cell's paint
    // says why (see Guard::painting), once, and leaves the cell empty.
    try {
        return cellText(row, column);
    } catch (...) {
        return QString();
    }
}

int TDBGrid::valueCap() const
{
    // A value as wide as the grid's view is read whole after a scroll (an
    // activity's name with its place, seventy letters and fifty); only a
    // longer one, a note, is cut there. A narrow grid still widens a column
    // to some sixty letters, read with the horizontal scroll bar.
    return std::max(fontMetrics().averageCharWidth() * kCapLetters, viewport()->width());
}

TDBGrid::Measure& TDBGrid::measure()
{
    if (!m_measure || m_measure->font != font())
        m_measure = std::make_unique<Measure>(font());
    return *m_measure;
}

void TDBGrid::measureColumns(const QList<int>& rows)
{
    if (m_valueWidths.size() != m_columns.size())
        return;
    const int cap = valueCap();
    // The delegate draws the text inside a margin on each side, and the
    // grid line takes a pixel; two more keep rounding from eliding.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 3;

    // What one column keeps while the rows are gone through. The rows of
    // one list share their field names, so a field's place is looked up
    // once.
    struct Column {
        int column = 0;
        const GridColumn* c = nullptr;
        int widest = 0;
        int shown = 0;      // what the column shows without its values: a value no wider changes nothing
        bool plain = true;  // its text is a field's value, read straight from the row
        qsizetype index = -1;
        const QString* namesOfIndex = nullptr;
        QSet<QString> set;  // the texts set as a whole
    };
    std::vector<Column> columns;
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn& c = m_columns[i];
        if (!c.visible || m_valueWidths[i] >= cap)
            continue;
        const int widest = m_valueWidths[i];
        Column k;
        k.column = i;
        k.c = &c;
        k.widest = widest;
        k.shown = std::max({widest, c.width, horizontalHeader()->sectionSizeHint(i)});
        k.plain = !c.text && c.keyField.isEmpty();
        columns.push_back(std::move(k));
    }
    if (columns.empty() || rows.isEmpty())
        return;
    Measure& m = measure();

    // The cell's text (cellText), read straight from the row where the
    // column shows a field.
    QString made;
    auto textOf = [&](Column& k, const Record& r, int row) -> const QString& {
        if (!k.plain) {
            made = measuredText(row, k.column);
            return made;
        }
        const QStringList& names = r.fieldNames();
        if (names.constData() != k.namesOfIndex || names.isEmpty()) {
            k.namesOfIndex = names.constData();
            k.index = r.indexOf(k.c->field);
        }
        made.clear();
        if (k.index < 0 || k.index >= r.values().size())
            return made;
        const QVariant& v = r.values().at(k.index);
        if (!v.isValid() || v.isNull())
            return made;
        if (k.c->date)
            made = Formats::dateToStr(r.date(int(k.index)));
        else if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        else if (v.typeId() == QMetaType::Double)
            made = Formats::floatToStr(v.toDouble());
        else
            made = v.toString();
        return made;
    };
    // A row's values and their letters lie apart in memory, each row's
    // together: they are asked for a few rows ahead, so that going through
    // a list just read waits for memory once per stretch, not per value.
    constexpr qsizetype kAhead = 8;
    auto askAhead = [&](qsizetype n) {
        if (n >= rows.size())
            return;
        const int row = rows[n];
        if (row < 0 || row >= m_rows.size())
            return;
        const QVariantList& values = rowAt(row).values();
        __builtin_prefetch(values.constData());
        if (n < kAhead)
            return;
        // The row asked for before this one: its texts' letters.
        const int earlier = rows[n - kAhead / 2];
        if (earlier < 0 || earlier >= m_rows.size())
            return;
        const QVariantList& known = rowAt(earlier).values();
        for (const Column& k : columns)
            if (k.plain && k.index >= 0 && k.index < known.size()) {
                const QVariant& v = known.at(k.index);
                if (v.typeId() == QMetaType::QString)
                    __builtin_prefetch(static_cast<const QString*>(v.constData())->constData());
            }
    };

    for (qsizetype n = 0; n < kAhead; ++n)
        askAhead(n);
    qsizetype open = qsizetype(columns.size());     // columns not yet at the cap
    for (qsizetype n = 0; n < rows.size() && open > 0; ++n) {
        askAhead(n + kAhead);
        const int row = rows[n];
        if (row < 0 || row >= m_rows.size())
            continue;
        const Record& r = rowAt(row);
        for (Column& k : columns) {
            if (k.widest >= cap)
                continue;
            const QString& text = textOf(k, r, row);
            if (text.isEmpty() || !m.couldExceed(text, k.shown - margin) || k.set.contains(text))
                continue;
            k.set.insert(text);
            const int needs = m.width(text) + margin;
            k.widest = std::max(k.widest, needs);
            k.shown = std::max(k.shown, needs);
            if (k.widest >= cap)
                --open;
        }
    }
    for (const Column& k : columns)
        m_valueWidths[k.column] = k.widest;
}

void TDBGrid::measureSample()
{
    const int n = rowCount();
    QList<int> rows;
    const int head = std::min(n, kSampleHead);
    rows.reserve(head + kSampleSpread);
    for (int r = 0; r < head; ++r)
        rows << r;
    const int rest = n - head;
    if (rest > 0) {
        const int step = std::max(1, rest / kSampleSpread);
        for (int r = head; r < n; r += step)
            rows << r;
    }
    measureColumns(rows);
}

void TDBGrid::measureRows(int first, int last)
{
    if (m_valueWidths.size() != m_columns.size() || first < 0 || last < first)
        return;
    QList<int> rows;
    if (last - first < kMeasuredWhole) {
        for (int r = first; r <= last; ++r)
            rows << r;
    } else {
        // A whole column shown anew (a column changed): a sample of it and
        // the rows in view.
        const int step = std::max(1, (last - first + 1) / (kSampleHead + kSampleSpread));
        for (int r = first; r <= last; r += step)
            rows << r;
        const int top = std::max(first, QTableView::rowAt(0));
        const int bottom = QTableView::rowAt(viewport()->height() - 1);
        for (int r = top; r <= std::min(last, bottom < 0 ? last : bottom); ++r)
            rows << r;
    }
    measureColumns(rows);
    widenColumns();
}

void TDBGrid::measureVisibleRows()
{
    if (m_rows.isEmpty())
        return;
    const int first = std::max(0, QTableView::rowAt(0));
    int last = QTableView::rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rowCount() - 1;
    measureRows(first, last);
}

void TDBGrid::widenColumns()
{
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns[c].visible)
            continue;
        const int w = shownWidth(c);
        if (columnWidth(c) != w)
            setColumnWidth(c, w);
    }
}

void TDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    measureVisibleRows();
}

int TDBGrid::firstVisibleColumn() const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].visible)
            return i;
    return 0;
}

bool TDBGrid::editable(int column) const
{
    if (m_readOnly || column < 0 || column >= m_columns.size())
        return false;
    const GridColumn& c = m_columns[column];
    return !c.readOnly && !c.text;
}

QString TDBGrid::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QString();
    const Record& r = rowAt(row);
    const GridColumn& c = m_columns[column];
    if (c.text)
        return c.text(r);
    if (!c.keyField.isEmpty()) {
        const QVariant key = fieldValue(r, c.keyField);
        for (const auto& item : c.lookup)
            if (sameValue(item.first, key))
                return item.second;
        return QString();
    }
    const QVariant v = fieldValue(r, c.field);
    if (!v.isValid() || v.isNull())
        return QString();
    if (c.date)
        return Formats::dateToStr(r.date(c.field));
    if (v.typeId() == QMetaType::Double)
        return Formats::floatToStr(v.toDouble());
    return v.toString();
}

QVariant TDBGrid::editText(int row, int column) const
{
    return cellText(row, column);
}

// --- Rows -------------------------------------------------------------------

const Record& TDBGrid::rowAt(int row) const
{
    return row == m_editRow && m_state != Browse ? m_buffer : m_rows.at(row);
}

void TDBGrid::setRecords(const Records& rows)
{
    discardEditor();
    ++m_generation;
    m_moving = true;
    m_model->reset([&] {
        m_rows = rows;
        m_buffer = Record();
        m_editRow = -1;
        m_state = Browse;
        m_modified = false;
        if (!rows.isEmpty())
            m_fieldNames = rows.first().fieldNames();
    });
    applyColumnLayout();
    if (!m_rows.isEmpty())
        selectionModel()->setCurrentIndex(m_model->index(0, firstVisibleColumn()), programMove());
    m_moving = false;
    notifyRow(true);
}

int TDBGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

Record TDBGrid::currentRecord() const
{
    const int r = currentRow();
    return r < 0 ? Record() : rowAt(r);
}

Record TDBGrid::record(int row) const
{
    return row < 0 || row >= m_rows.size() ? Record() : rowAt(row);
}

QString TDBGrid::currentField() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() && i.column() < m_columns.size() ? m_columns[i.column()].field : QString();
}

bool TDBGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (row == currentRow())
        return true;
    int target = row;
    if (!leaveEditRow(target))
        return false;
    const QModelIndex cur = currentIndex();
    moveCurrent(target, cur.isValid() ? cur.column() : firstVisibleColumn());
    notifyRow();
    return true;
}

bool TDBGrid::locate(const QString& field, const QVariant& value)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (sameValue(fieldValue(rowAt(i), field), value))
            return setCurrentRow(i);
    return false;
}

void TDBGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (on)
        setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TDBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QList<int> TDBGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QItemSelectionModel::SelectionFlags TDBGrid::programMove() const
{
    // With several rows selectable, only the operator's clicks and keys
    // select: the program moving the current row leaves the selection alone
    // (a new list starts with none).
    if (selectionMode() == QAbstractItemView::ExtendedSelection)
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void TDBGrid::moveCurrent(int row, int column)
{
    const bool was = m_moving;
    m_moving = true;
    if (row < 0 || row >= m_rows.size())
        selectionModel()->clearCurrentIndex();
    else
        selectionModel()->setCurrentIndex(m_model->index(row, column), programMove());
    m_moving = was;
}

void TDBGrid::notifyRow(bool force)
{
    const int r = currentRow();
    if (!force && r == m_lastRow)
        return;
    m_lastRow = r;
    Q_EMIT rowChanged(r);
}

// --- Editing ----------------------------------------------------------------

void TDBGrid::setReadOnly(bool readOnly)
{
    discardEditor();
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void TDBGrid::setValue(Record& row, const QString& field, const QVariant& value)
{
    QStringList names = row.fieldNames();
    QVariantList values = row.values();
    const int i = row.indexOf(field);
    if (i < 0) {
        names << field;
        values << value;
    } else {
        values[i] = value;
    }
    row = Record(names, values);
}

QStringList TDBGrid::newRowFields() const
{
    if (!m_fieldNames.isEmpty())
        return m_fieldNames;
    QStringList names;
    for (const GridColumn& c : m_columns) {
        if (!c.field.isEmpty() && !c.text && c.keyField.isEmpty() && !names.contains(c.field, Qt::CaseInsensitive))
            names << c.field;
        if (!c.keyField.isEmpty() && !names.contains(c.keyField, Qt::CaseInsensitive))
            names << c.keyField;
    }
    return names;
}

bool TDBGrid::startNewRow(int position)
{
    if (m_readOnly)
        return false;
    commitEditor();
    if (m_state != Browse) {
        if (!m_modified) {
            // The row in edit was not changed: it is left as it was (an
            // untouched new row disappears).
            const int dropped = m_editRow;
            const bool wasInsert = m_state == Insert;
            dropEdit();
            if (wasInsert && position > dropped)
                --position;
        } else if (!post()) {
            return false;
        }
    }
    const QStringList names = newRowFields();
    Record row(names, QVariantList(names.size()));
    if (m_newRow) {
        const int generation = m_generation;
        try {
            if (!m_newRow(row))
                return false;
        } catch (const DbError& e) {
            Messages::error(e.message());
            return false;
        }
        if (generation != m_generation)
            return false;  // the handler reloaded the grid
    }
    position = qBound(0, position, rowCount());
    m_moving = true;
    m_model->insertAt(position, row);
    m_editRow = position;
    m_buffer = row;
    m_state = Insert;
    m_modified = false;
    moveCurrent(position, currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn());
    m_moving = false;
    notifyRow(true);
    return true;
}

bool TDBGrid::appendRow()
{
    return startNewRow(rowCount());
}

bool TDBGrid::insertRow()
{
    const int r = currentRow();
    return startNewRow(r < 0 ? 0 : r);
}

bool TDBGrid::editRow()
{
    const int r = currentRow();
    if (m_readOnly || r < 0)
        return false;
    if (m_state != Browse)
        return r == m_editRow;
    m_buffer = m_rows.at(r);
    m_editRow = r;
    m_state = Edit;
    m_modified = false;
    return true;
}

bool TDBGrid::setFieldValue(const QString& field, const QVariant& value)
{
    if (m_state == Browse && !editRow())
        return false;
    setValue(m_buffer, field, value);
    m_modified = true;
    m_model->rowChangedData(m_editRow);
    return true;
}

bool TDBGrid::setCell(int row, int column, const QVariant& value)
{
    if (!editable(column) || row < 0 || row >= m_rows.size())
        return false;
    const GridColumn& c = m_columns[column];
    QString field = c.field;
    QVariant stored = value;
    if (!c.keyField.isEmpty()) {
        field = c.keyField;
        stored = QVariant();
        for (const auto& item : c.lookup)
            if (item.second == value.toString())
                stored = item.first;
    } else if (c.date) {
        const QString text = value.toString().trimmed();
        QDate d;
        if (text.isEmpty() || text == "..")
            stored = QVariant();
        else if (Formats::tryStrToDate(text, d))
            stored = d;
        else {
            Messages::error("Hatalı Tarih Girdiniz ...!");
            return false;
        }
    }
    bool unchanged;
    if (c.date) {
        const QDate oldDate = rowAt(row).has(field) ? rowAt(row).date(field) : QDate();
        unchanged = stored.isValid() ? oldDate == stored.toDate() : !oldDate.isValid();
    } else {
        // An editor closed on an empty cell leaves it empty.
        const QVariant old = fieldValue(rowAt(row), field);
        const bool oldEmpty = !old.isValid() || old.isNull() || old.toString().isEmpty();
        const bool newEmpty = !stored.isValid() || stored.isNull() || stored.toString().isEmpty();
        unchanged = oldEmpty || newEmpty ? oldEmpty == newEmpty : sameValue(old, stored);
    }
    if (unchanged)
        return true;
    if (m_state != Browse && row != m_editRow) {
        int target = row;
        if (!leaveEditRow(target) || target != row)
            return false;
    }
    if (m_state == Browse) {
        m_buffer = m_rows.at(row);
        m_editRow = row;
        m_state = Edit;
    }
    setValue(m_buffer, field, stored);
    m_modified = true;
    m_model->rowChangedData(row);
    return true;
}

bool TDBGrid::post()
{
    if (m_state == Browse)
        return true;
    if (m_posting)
        return false;
    commitEditor();
    if (m_state == Browse)
        return true;
    Record row = m_buffer;
    const State state = m_state;
    const int editRow = m_editRow;
    const int generation = m_generation;
    bool passed = false;
    {
        FlagScope posting(m_posting);
        try {
            passed = !m_check || m_check(row);
        } catch (const DbError& e) {
            Messages::error(e.message());
            return false;
        }
    }
    if (m_state == Browse || generation != m_generation)
        return false;  // the check dropped the edit itself
    m_buffer = row;
    m_model->rowChangedData(editRow);
    if (!passed)
        return false;
    if (m_writer) {
        try {
            FlagScope posting(m_posting);
            m_writer(row, state == Insert);
        } catch (const DbError& e) {
            Messages::error(e.message());
            return false;
        }
        if (generation != m_generation) {
            // The writer showed the rows anew: the row is stored.
            Q_EMIT afterPost(row, state == Insert);
            return true;
        }
    }
    m_rows[editRow] = row;
    m_state = Browse;
    m_editRow = -1;
    m_modified = false;
    m_buffer = Record();
    m_model->rowChangedData(editRow);
    Q_EMIT afterPost(row, state == Insert);
    return true;
}

bool TDBGrid::postTyped()
{
    // A refused value is not dropped for the old one: the window stays with
    // the value typed, for the operator to put right or drop (Esc).
    if (!commitEditor(true))
        return false;
    if (m_state == Browse || !m_modified)
        return true;
    return post();
}

bool TDBGrid::wouldRefuse() const
{
    if (m_state == Browse || !m_check)
        return false;
    Record row = m_buffer;
    const Messages::Quiet quiet;
    try {
        return !m_check(row);
    } catch (const DbError&) {
        // Storing it shows the failure and keeps the row.
        return false;
    }
}

void TDBGrid::cancel()
{
    discardEditor();
    if (m_state == Browse)
        return;
    const bool wasInsert = m_state == Insert;
    dropEdit();
    if (wasInsert)
        notifyRow(true);
}

void TDBGrid::dropEdit()
{
    const int row = m_editRow;
    const bool wasInsert = m_state == Insert;
    m_state = Browse;
    m_editRow = -1;
    m_modified = false;
    m_buffer = Record();
    const bool was = m_moving;
    m_moving = true;
    if (wasInsert)
        m_model->removeAt(row);
    else
        m_model->rowChangedData(row);
    m_moving = was;
}

bool TDBGrid::leaveEditRow(int& target)
{
    if (m_state == Browse || target == m_editRow)
        return true;
    commitEditor();
    if (m_state == Browse)
        return true;
    if (!m_modified) {
        const int dropped = m_editRow;
        const bool wasInsert = m_state == Insert;
        dropEdit();
        if (wasInsert && target > dropped)
            --target;
        return true;
    }
    return post();
}

bool TDBGrid::commitEditor(bool keepRefused)
{
    QWidget* e = m_editor;
    if (!e)
        return true;
    m_cellRefused = false;
    commitData(e);
    const bool refused = m_cellRefused;
    m_cellRefused = false;
    if (refused && keepRefused)
        return false;
    closeEditor(e, QAbstractItemDelegate::NoHint);
    return !refused;
}

void TDBGrid::discardEditor()
{
    if (QWidget* e = m_editor)
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void TDBGrid::setTurkishUpper()
{
    if (m_turkish)
        return;
    m_turkish = true;
    TurkishEntry::grid(this);
}

// --- Events -----------------------------------------------------------------

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_moving)
        return;
    const int row = current.isValid() ? current.row() : -1;
    if (row != m_lastRow && m_state != Browse && row != m_editRow) {
        // A move the view made on its own: the row in edit is left now.
        int target = row;
        const int editRow = m_editRow;
        if (!leaveEditRow(target)) {
            moveCurrent(editRow, previous.isValid() ? previous.column() : firstVisibleColumn());
            return;
        }
        if (target != row)
            moveCurrent(target, current.column());
    }
    notifyRow();
}

QModelIndex TDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next.row() != currentRow() && m_state != Browse) {
        int target = next.row();
        if (!leaveEditRow(target))
            return currentIndex();
        next = m_model->index(target, next.column());
    }
    return next;
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    bool consumed = false;
    Q_EMIT keyPressed(event, &consumed);
    if (consumed) {
        event->accept();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (!m_readOnly && m_newRow && plain) {
        const int r = currentRow();
        if (event->key() == Qt::Key_Down && r == rowCount() - 1) {
            // Down past the last row starts a new row (unless the last row
            // is an untouched new row already).
            if (!(m_state == Insert && !m_modified && m_editRow == r))
                appendRow();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Insert) {
            insertRow();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && m_state != Browse && !m_editor) {
        // A changed row the check takes is not thrown away: it is stored,
        // and the Esc goes on to the screen, which closes as with nothing
        // typed. A writer's failure (its message shown) keeps the row.
        if (m_modified && !wouldRefuse()) {
            if (post())
                event->ignore();
            else
                event->accept();
            return;
        }
        cancel();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid() && idx.row() != currentRow() && m_state != Browse) {
        int target = idx.row();
        if (!leaveEditRow(target)) {
            event->accept();
            return;
        }
        if (target != idx.row()) {
            moveCurrent(target, idx.column());
            notifyRow();
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && m_editor && w && (w == m_editor || m_editor->isAncestorOf(w))) {
        bool consumed = false;
        Q_EMIT keyPressed(static_cast<QKeyEvent*>(event), &consumed);
        if (consumed)
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

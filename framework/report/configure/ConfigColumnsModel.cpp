/*
 * Shows the controller's TConfigColumns, held by reference, as a four-column table with Spanish
 * texts for yes/no and for totals. Edits arrive as those same texts and are parsed back into the
 * columns. flags ties what is editable to each row's Visible and CanGroup. setData therefore
 * announces the whole row as changed, so views re-read the flags. replaceColumns and setAllVisible
 * write straight into the controller's columns.
 */
#include "framework/report/configure/ConfigColumnsModel.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// Built on first use and shared, so data() shows exactly the texts that setData compares against.
const QString& yes() {
    static const QString text = u"Sí"_s;
    return text;
}

const QString& no() {
    static const QString text = u"No"_s;
    return text;
}

struct TotalText {
    TSumarization total;
    const char16_t* name;
};

// Each total paired with its text. totalName and totalOfName search this table in either
// direction: an unknown total gives an empty string, an unknown name gives nullopt.
const TotalText TotalTexts[] = {
    {TSumarization::tsNone, u"Ninguna"}, {TSumarization::tsSum, u"Suma"},
    {TSumarization::tsCount, u"Cuenta"}, {TSumarization::tsMin, u"Mínimo"},
    {TSumarization::tsMax, u"Máximo"},
};

}  // namespace

// Only a reference is kept, so the columns must outlive the model.
ConfigColumnsModel::ConfigColumnsModel(TConfigColumns& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

void ConfigColumnsModel::replaceColumns(TConfigColumns columns) {
    beginResetModel();
    // Assigning through the reference replaces the controller's own columns.
    m_columns = std::move(columns);
    endResetModel();
}

// An empty reset makes views re-read every cell.
void ConfigColumnsModel::reload() {
    beginResetModel();
    endResetModel();
}

void ConfigColumnsModel::setAllVisible(bool visible) {
    for (TConfigColumn& column : m_columns)
        column.Visible = visible;
    // With no rows, index(-1, …) would be invalid, so nothing is announced.
    if (!m_columns.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

QString ConfigColumnsModel::totalName(TSumarization total) {
    for (const TotalText& text : TotalTexts) {
        if (text.total == total)
            return QString::fromUtf16(text.name);
    }
    return QString();
}

std::optional<TSumarization> ConfigColumnsModel::totalOfName(const QString& name) {
    for (const TotalText& text : TotalTexts) {
        if (name == QString::fromUtf16(text.name))
            return text.total;
    }
    return std::nullopt;
}

QStringList ConfigColumnsModel::totalNames(const TConfigColumn& column) {
    // Order: Ninguna, Cuenta, then Suma, Mínimo and Máximo only for numeric columns.
    QStringList names{totalName(TSumarization::tsNone), totalName(TSumarization::tsCount)};
    if (column.IsNumeric) {
        names << totalName(TSumarization::tsSum) << totalName(TSumarization::tsMin)
              << totalName(TSumarization::tsMax);
    }
    return names;
}

QString ConfigColumnsModel::yesNo(bool value) {
    return value ? yes() : no();
}

int ConfigColumnsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

int ConfigColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ConfigColumnsModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty variant.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TConfigColumn& column = m_columns[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (index.column()) {
                case TitleColumn:
                    return column.Title;
                case VisibleColumn:
                    return yesNo(column.Visible);
                case TotalColumn:
                    return totalName(column.Total);
                case GroupColumn:
                    return yesNo(column.ForGroup);
                default:
                    return QVariant();
            }
        // Title cells offer no choices, so the delegate edits them as free text.
        case ChoicesRole:
            switch (index.column()) {
                case VisibleColumn:
                case GroupColumn:
                    return QStringList{yes(), no()};
                case TotalColumn:
                    return totalNames(column);
                default:
                    return QVariant();
            }
        case CanGroupRole:
            return column.CanGroup;
        default:
            return QVariant();
    }
}

bool ConfigColumnsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    TConfigColumn& column = m_columns[size_t(index.row())];
    const QString text = value.toString();
    switch (index.column()) {
        case TitleColumn:
            // Blank or whitespace-only titles are refused.
            if (text.trimmed().isEmpty())
                return false;
            // Titles are cut to the limit: a 60-character title keeps its first 50.
            column.Title = text.left(MaxTitleLength);
            break;
        case VisibleColumn:
        case GroupColumn: {
            // Only the exact texts "Sí" and "No" are accepted.
            if (text != yes() && text != no())
                return false;
            (index.column() == VisibleColumn ? column.Visible : column.ForGroup) = text == yes();
            break;
        }
        case TotalColumn: {
            // The name must be allowed for this column, so "Suma" on a non-numeric column is
            // refused. Every allowed name is in the table, so the dereference below always has a
            // value.
            if (!totalNames(column).contains(text))
                return false;
            column.Total = *totalOfName(text);
            break;
        }
        default:
            return false;
    }
    // Visibility decides what else the row may edit.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags ConfigColumnsModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    const TConfigColumn& column = m_columns[size_t(index.row())];
    // Every valid cell is enabled and selectable; only editability varies.
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    bool editable = false;
    switch (index.column()) {
        case VisibleColumn:
            editable = true;
            break;
        case TitleColumn:
        case TotalColumn:
            // Title and total are editable only while the column is visible.
            editable = column.Visible;
            break;
        case GroupColumn:
            // Grouping also needs the column to be able to group.
            editable = column.Visible && column.CanGroup;
            break;
        default:
            break;
    }
    return editable ? shown | Qt::ItemIsEditable : shown;
}

QVariant ConfigColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles are left to Qt.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case TitleColumn:
            return u"Título"_s;
        case VisibleColumn:
            return u"Visible"_s;
        case TotalColumn:
            return u"Función de Totalización"_s;
        case GroupColumn:
            return u"Agrupación"_s;
        default:
            return QVariant();
    }
}

}  // namespace fw::report

#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>

#include "framework/report/TConfigColumn.h"

namespace fw::report {

// The configured columns of a report as an editable table: one row per column, with its title,
// visibility, total and group break. The rows are the controller's own columns; the table never
// adds or removes any.
class ConfigColumnsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { TitleColumn, VisibleColumn, TotalColumn, GroupColumn, ColumnCount };
    enum Role {
        // The texts a pick-list cell offers; none for a text cell.
        ChoicesRole = Qt::UserRole,
        // Whether the row's column may break groups.
        CanGroupRole,
    };
    static constexpr int MaxTitleLength = 50;

    ConfigColumnsModel(TConfigColumns& columns, QObject* parent = nullptr);

    const TConfigColumns& columns() const { return m_columns; }
    // The list shows `columns` from now on, in place of the columns it held.
    void replaceColumns(TConfigColumns columns);
    // The columns changed behind the list's back.
    void reload();
    void setAllVisible(bool visible);

    static QString totalName(TSumarization total);
    static std::optional<TSumarization> totalOfName(const QString& name);
    // The totals a column may have: counting for every column, arithmetic only for numbers.
    static QStringList totalNames(const TConfigColumn& column);
    static QString yesNo(bool value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An empty title is refused: every printed column needs a heading.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TConfigColumns& m_columns;
};

}  // namespace fw::report

#pragma once

#include <QString>
#include <QStringList>

#include "framework/report/TConfigColumn.h"
#include "framework/report/layouts/TxCustomConfiguracion.h"
#include "framework/report/layouts/TxDetconfiguracions.h"

namespace fw::report {

// A stored report layout of a grid with its columns: listing a grid's layouts, loading one,
// fitting its columns to the grid, and storing the dialog's settings as a new layout.
class TxConfiguracion : public TxCustomConfiguracion {
public:
    TxConfiguracion();
    ~TxConfiguracion() override;

    // Descriptions (cut before their first "\") and "key;number" ids of the grid's layouts,
    // ordered by description; untouched while no database is open for the main alias.
    static void ListConfigurations(const QString& key, QStringList& names, QStringList& ids);

    // Also splits the description into its text with suffix and its format part.
    bool LoadConfiguration(int number, const QString& key);
    // The loaded layout's columns as stored.
    void LoadColumns(TConfigColumns& columns);
    // The loaded layout's columns fitted to the grid's present ones by title: one per grid
    // column, in the grid's order; stored columns the grid lacks are left out.
    void MergeColumns(TConfigColumns& columns, const TConfigColumns& gridColumns);
    // The dialog's columns become the layout's details.
    void CollectColumns(const TConfigColumns& columns);
    // Store the current object as a new layout; errors leave both tables as they were.
    void SaveWordExcel(const QString& key, const QString& description, bool word, bool excel,
                       int formatIndex);
    void SaveOpenOffice(const QString& key, const QString& description, bool writer, bool calc,
                        const QString& formatName);
    void DeleteConfiguration();

    bool HasWord() const;
    bool HasExcel() const;
    bool HasOOWriter() const;
    bool HasOOCalc() const;
    bool NoDestination() const;
    int WordFormatIndex() const { return m_wordFormatIndex; }
    QString WriterFormatName() const { return m_writerFormatName; }

    TxDetconfiguracions& Details() { return m_details; }

private:
    void readDetails();
    // Deletes the rows of this key and number, details first.
    void deleteRows();
    // Numbers the layout MAX + 1 and inserts it with its details in one transaction.
    void insertRows();

    TxDetconfiguracions m_details;
    int m_wordFormatIndex = 0;
    QString m_writerFormatName;
};

}  // namespace fw::report

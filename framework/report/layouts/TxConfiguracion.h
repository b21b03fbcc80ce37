#pragma once

// The stored report layouts of a grid (tables CONFIGURACION and DETCONFIGURACION). This header
// states the operations the configuration dialog and the report commands use; the record
// classes behind them are built on the record-object layer.

#include <QString>
#include <QStringList>
#include <vector>

#include "framework/report/TConfigColumn.h"

namespace fw::report {

class TxConfiguracion {
public:
    TxConfiguracion();
    ~TxConfiguracion();

    // Descriptions (cut before their first "\") and "key;number" ids of the grid's layouts,
    // ordered by description; untouched while no database is open for the main alias.
    static void ListConfigurations(const QString& key, QStringList& names, QStringList& ids);

    bool LoadConfiguration(int number, const QString& key);
    // The loaded layout's columns as stored.
    void LoadColumns(TConfigColumns& columns);
    // The loaded layout's columns fitted to the grid's present ones.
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
    int WordFormatIndex() const;
    QString WriterFormatName() const;

    int Idformcontador() const;
    QString Idformulario() const;
    QString Descripcion() const;
    QString Fecha() const;
    void setFecha(const QString& value);
    // "M": the stored date prints; "A": today's.
    QString Fechamanual() const;
    void setFechamanual(const QString& value);
    // "H": landscape; "V": portrait.
    QString Orientacion() const;
    void setOrientacion(const QString& value);
    QString Titulo() const;
    void setTitulo(const QString& value);
    // "M": the stored title; "A": the grid's own.
    QString Titulomanual() const;
    void setTitulomanual(const QString& value);

private:
    // One DETCONFIGURACION row.
    struct Detail {
        int Idcontador = 0;
        bool Forgroup = false;
        QString Title;
        QString Total;
        bool Visible = true;
    };

    std::vector<Detail> readDetails() const;
    // Deletes the rows of this key and number, details first.
    void deleteRows() const;
    // Numbers the layout MAX + 1 and writes it with its details in one transaction.
    void insertRows();
    QString insertLayoutStatement() const;
    QString insertDetailStatement(const Detail& detail) const;

    int m_idformcontador = 0;
    QString m_idformulario;
    int m_auxiliar = 0;
    QString m_descripcion;
    QString m_fecha;
    QString m_fechamanual;
    QString m_orientacion;
    QString m_titulo;
    QString m_titulomanual;
    std::vector<Detail> m_details;
    int m_wordFormatIndex = 0;
    QString m_writerFormatName;
};

}  // namespace fw::report

#include "framework/report/layouts/TxConfiguracion.h"

#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/report/layouts/LayoutDescription.h"
#include "framework/report/layouts/TotalCode.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

QString mainAlias() {
    return fw::db::GlobalDataBase().MainAlias;
}

QString keyCondition(const QString& key, int number) {
    return u"IdFormulario = "_s + fw::util::QuotedSQL(key) + u" AND  IdFormContador = "_s +
           QString::number(number);
}

// Runs `work` in a transaction of the main alias: committed when it ends, rolled back and
// passed on when it raises.
template <typename Work>
void inTransaction(Work work) {
    fw::db::BeginMainTransaction();
    try {
        work();
    } catch (...) {
        fw::db::RollbackMainTransaction();
        throw;
    }
    fw::db::CommitMainTransaction();
}

}  // namespace

TxConfiguracion::TxConfiguracion() = default;
TxConfiguracion::~TxConfiguracion() = default;

void TxConfiguracion::ListConfigurations(const QString& key, QStringList& names, QStringList& ids) {
    if (!fw::db::SessionDatabase(mainAlias()))
        return;
    names.clear();
    ids.clear();
    const auto query = fw::db::OpenSQLText(
        u"SELECT Descripcion,IdFormulario,IdFormContador\rFROM CONFIGURACION WHERE IDFORMULARIO = "_s +
        fw::util::QuotedSQL(key) + u" order by Descripcion"_s);
    fw::db::Dataset& rows = query->dataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        names << LayoutDescription::listed(rows.value(u"Descripcion"_s).toString());
        ids << rows.value(u"IdFormulario"_s).toString() + u';' +
                   QString::number(rows.value(u"IdFormContador"_s).toInt());
    }
}

bool TxConfiguracion::LoadConfiguration(int number, const QString& key) {
    m_idformcontador = number;
    m_idformulario = key;
    const auto query =
        fw::db::OpenSQLOn(mainAlias(), u"SELECT * FROM CONFIGURACION WHERE IDFORMULARIO = "_s +
                                           fw::util::QuotedSQL(key) + u" AND IDFORMCONTADOR = "_s +
                                           QString::number(number));
    fw::db::Dataset& rows = query->dataset();
    rows.first();
    if (rows.eof())
        return false;
    m_auxiliar = rows.value(u"Auxiliar"_s).toInt();
    m_descripcion = rows.value(u"Descripcion"_s).toString();
    m_fecha = rows.value(u"Fecha"_s).toString();
    m_fechamanual = rows.value(u"FechaManual"_s).toString();
    m_orientacion = rows.value(u"Orientacion"_s).toString();
    m_titulo = rows.value(u"Titulo"_s).toString();
    m_titulomanual = rows.value(u"TituloManual"_s).toString();

    m_wordFormatIndex = 0;
    m_writerFormatName.clear();
    const qsizetype backslash = m_descripcion.indexOf(u'\\');
    if (backslash < 0)
        return true;
    const QString format = m_descripcion.mid(backslash + 1);
    m_descripcion.truncate(backslash);
    if (HasWord() || HasExcel())
        m_wordFormatIndex = fw::util::StrToIntZero(format);
    else if (HasOOWriter() || HasOOCalc())
        m_writerFormatName = format;
    return true;
}

std::vector<TxConfiguracion::Detail> TxConfiguracion::readDetails() const {
    const auto query = fw::db::OpenSQLOn(
        mainAlias(), u"SELECT * FROM DETCONFIGURACION WHERE IdFormulario="_s +
                         fw::util::QuotedSQL(m_idformulario) + u" and IdFormContador="_s +
                         QString::number(m_idformcontador));
    std::vector<Detail> details;
    fw::db::Dataset& rows = query->dataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        Detail detail;
        detail.Idcontador = rows.value(u"IdContador"_s).toInt();
        detail.Forgroup = rows.value(u"ForGroup"_s).toBool();
        detail.Title = rows.value(u"Title"_s).toString();
        detail.Total = rows.value(u"Total"_s).toString();
        detail.Visible = rows.value(u"Visible"_s).toBool();
        details.push_back(detail);
    }
    return details;
}

void TxConfiguracion::LoadColumns(TConfigColumns& columns) {
    m_details = readDetails();
    columns.clear();
    for (const Detail& detail : m_details) {
        TConfigColumn column;
        column.Title = detail.Title;
        column.ForGroup = detail.Forgroup;
        column.Visible = detail.Visible;
        column.Total = TotalOfCode(detail.Total);
        column.CanGroup = detail.Forgroup;
        columns.push_back(column);
    }
}

void TxConfiguracion::MergeColumns(TConfigColumns& columns, const TConfigColumns& gridColumns) {
    m_details = readDetails();
    if (m_details.size() < gridColumns.size()) {
        // The grid gained columns since the layout was stored: its details follow the grid's
        // columns by title, and a new column shows as the grid has it.
        std::vector<Detail> fitted;
        for (const TConfigColumn& gridColumn : gridColumns) {
            Detail detail;
            detail.Total = TotalCode(TSumarization::tsNone);
            for (const Detail& stored : m_details) {
                if (stored.Title == gridColumn.Title) {
                    detail = stored;
                    break;
                }
            }
            fitted.push_back(detail);
        }
        m_details = std::move(fitted);
    }
    columns.clear();
    for (size_t i = 0; i < m_details.size(); ++i) {
        const Detail& detail = m_details[i];
        TConfigColumn column;
        column.Title =
            detail.Title.isEmpty() && i < gridColumns.size() ? gridColumns[i].Title : detail.Title;
        column.ForGroup = detail.Forgroup;
        column.CanGroup = detail.Forgroup;
        column.Visible = detail.Visible;
        column.Total = TotalOfCode(detail.Total);
        columns.push_back(column);
    }
}

void TxConfiguracion::CollectColumns(const TConfigColumns& columns) {
    m_details.clear();
    for (const TConfigColumn& column : columns) {
        Detail detail;
        detail.Title = column.Title;
        detail.Forgroup = column.ForGroup;
        detail.Visible = column.Visible;
        detail.Total = TotalCode(column.Total);
        m_details.push_back(detail);
    }
}

void TxConfiguracion::SaveWordExcel(const QString& key, const QString& description, bool word,
                                    bool excel, int formatIndex) {
    m_idformulario = key;
    m_descripcion = LayoutDescription::withWordExcelSuffix(description, word, excel);
    if (HasWord())
        m_descripcion += u'\\' + QString::number(formatIndex);
    insertRows();
}

void TxConfiguracion::SaveOpenOffice(const QString& key, const QString& description, bool writer,
                                     bool calc, const QString& formatName) {
    m_idformulario = key;
    m_descripcion = LayoutDescription::withOpenOfficeSuffix(description, writer, calc);
    if (HasOOWriter())
        m_descripcion += u'\\' + formatName;
    insertRows();
}

void TxConfiguracion::deleteRows() const {
    for (const QString& table : {u"DETCONFIGURACION"_s, u"CONFIGURACION"_s})
        fw::db::ExecSQLOn(mainAlias(), u"DELETE FROM "_s + table + u"\nWhere "_s +
                                           keyCondition(m_idformulario, m_idformcontador));
}

void TxConfiguracion::insertRows() {
    const auto next =
        fw::db::OpenSQLOn(mainAlias(), u"Select MAX( IdFormContador ) + 1 From Configuracion"_s);
    next->dataset().first();
    m_idformcontador = next->dataset().eof() ? 0 : next->dataset().value(0).toInt();
    inTransaction([this] {
        deleteRows();
        fw::db::ExecSQLOn(mainAlias(), insertLayoutStatement());
        for (size_t i = 0; i < m_details.size(); ++i) {
            if (m_details[i].Idcontador == 0)
                m_details[i].Idcontador = int(i) + 1;
            fw::db::ExecSQLOn(mainAlias(), insertDetailStatement(m_details[i]));
        }
    });
}

namespace {

QString insertStatement(const QString& table, const QStringList& columns,
                        const QStringList& values) {
    return u"INSERT INTO "_s + table + u"\n("_s + columns.join(u',') + u" )\nVALUES\n("_s +
           values.join(u',') + u" )"_s;
}

}  // namespace

QString TxConfiguracion::insertLayoutStatement() const {
    using fw::util::QuotedSQL;
    return insertStatement(
        u"CONFIGURACION"_s,
        {u"IDFORMCONTADOR"_s, u"IDFORMULARIO"_s, u"AUXILIAR"_s, u"DESCRIPCION"_s, u"FECHA"_s,
         u"FECHAMANUAL"_s, u"ORIENTACION"_s, u"TITULO"_s, u"TITULOMANUAL"_s},
        {QString::number(m_idformcontador), QuotedSQL(m_idformulario), QString::number(m_auxiliar),
         QuotedSQL(m_descripcion), QuotedSQL(m_fecha), QuotedSQL(m_fechamanual),
         QuotedSQL(m_orientacion), QuotedSQL(m_titulo), QuotedSQL(m_titulomanual)});
}

QString TxConfiguracion::insertDetailStatement(const Detail& detail) const {
    using fw::util::QuotedSQL;
    return insertStatement(
        u"DETCONFIGURACION"_s,
        {u"IDCONTADOR"_s, u"IDFORMCONTADOR"_s, u"IDFORMULARIO"_s, u"FORGROUP"_s, u"TITLE"_s,
         u"TOTAL"_s, u"VISIBLE"_s},
        {QString::number(detail.Idcontador), QString::number(m_idformcontador),
         QuotedSQL(m_idformulario), QString::number(int(detail.Forgroup)), QuotedSQL(detail.Title),
         QuotedSQL(detail.Total), QString::number(int(detail.Visible))});
}

void TxConfiguracion::DeleteConfiguration() {
    inTransaction([this] { deleteRows(); });
}

bool TxConfiguracion::HasWord() const {
    return LayoutDescription::HasWord(m_descripcion);
}

bool TxConfiguracion::HasExcel() const {
    return LayoutDescription::HasExcel(m_descripcion);
}

bool TxConfiguracion::HasOOWriter() const {
    return LayoutDescription::HasOOWriter(m_descripcion);
}

bool TxConfiguracion::HasOOCalc() const {
    return LayoutDescription::HasOOCalc(m_descripcion);
}

bool TxConfiguracion::NoDestination() const {
    return !HasWord() && !HasExcel() && !HasOOWriter() && !HasOOCalc();
}

int TxConfiguracion::WordFormatIndex() const {
    return m_wordFormatIndex;
}

QString TxConfiguracion::WriterFormatName() const {
    return m_writerFormatName;
}

int TxConfiguracion::Idformcontador() const {
    return m_idformcontador;
}

QString TxConfiguracion::Idformulario() const {
    return m_idformulario;
}

QString TxConfiguracion::Descripcion() const {
    return m_descripcion;
}

QString TxConfiguracion::Fecha() const {
    return m_fecha;
}

void TxConfiguracion::setFecha(const QString& value) {
    m_fecha = value;
}

QString TxConfiguracion::Fechamanual() const {
    return m_fechamanual;
}

void TxConfiguracion::setFechamanual(const QString& value) {
    m_fechamanual = value;
}

QString TxConfiguracion::Orientacion() const {
    return m_orientacion;
}

void TxConfiguracion::setOrientacion(const QString& value) {
    m_orientacion = value;
}

QString TxConfiguracion::Titulo() const {
    return m_titulo;
}

void TxConfiguracion::setTitulo(const QString& value) {
    m_titulo = value;
}

QString TxConfiguracion::Titulomanual() const {
    return m_titulomanual;
}

void TxConfiguracion::setTitulomanual(const QString& value) {
    m_titulomanual = value;
}

}  // namespace fw::report

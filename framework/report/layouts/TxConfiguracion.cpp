#include "framework/report/layouts/TxConfiguracion.h"

#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/records/TBDECtrlException.h"
#include "framework/report/layouts/LayoutDescription.h"
#include "framework/report/layouts/TotalCode.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

QString mainAlias() {
    return fw::db::GlobalDataBase().MainAlias;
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

TConfigColumn columnOf(const TxDetconfiguracion& detail, const QString& title) {
    TConfigColumn column;
    column.Title = title;
    column.ForGroup = detail.forgroup();
    column.CanGroup = detail.forgroup();
    column.Visible = detail.visible();
    column.Total = TotalOfCode(detail.total());
    return column;
}

}  // namespace

TxConfiguracion::TxConfiguracion() {
    m_details.setOwningRecord(this);
    setDetails(&m_details);
}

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
    const bool found = Load(number, key);
    m_wordFormatIndex = 0;
    m_writerFormatName.clear();
    const QString description = Descripcion();
    const qsizetype backslash = description.indexOf(u'\\');
    if (!found || backslash < 0)
        return found;
    BeginUpdate();
    setDescripcion(description.left(backslash));
    EndUpdate();
    ClearChanges();
    const QString format = description.mid(backslash + 1);
    if (HasWord() || HasExcel())
        m_wordFormatIndex = fw::util::StrToIntZero(format);
    else if (HasOOWriter() || HasOOCalc())
        m_writerFormatName = format;
    return true;
}

void TxConfiguracion::readDetails() {
    m_details.LoadSQL(u"SELECT * FROM DETCONFIGURACION WHERE IdFormulario="_s +
                      fw::util::QuotedSQL(Idformulario()) + u" and IdFormContador="_s +
                      QString::number(Idformcontador()));
}

void TxConfiguracion::LoadColumns(TConfigColumns& columns) {
    readDetails();
    columns.clear();
    for (qsizetype i = 0; i < m_details.Count(); ++i)
        columns.push_back(columnOf(m_details.Detail(i), m_details.Detail(i).title()));
}

void TxConfiguracion::MergeColumns(TConfigColumns& columns, const TConfigColumns& gridColumns) {
    readDetails();
    if (m_details.Count() < qsizetype(gridColumns.size())) {
        // The grid gained columns since the layout was stored: its details follow the grid's
        // columns by title, and a new column shows as the grid has it.
        TConfigColumns fitted;
        for (const TConfigColumn& gridColumn : gridColumns) {
            TConfigColumn column;
            column.Title.clear();
            for (qsizetype i = 0; i < m_details.Count(); ++i) {
                if (m_details.Detail(i).title() == gridColumn.Title) {
                    column = columnOf(m_details.Detail(i), m_details.Detail(i).title());
                    break;
                }
            }
            fitted.push_back(column);
        }
        CollectColumns(fitted);
    }
    columns.clear();
    for (qsizetype i = 0; i < m_details.Count(); ++i) {
        const TxDetconfiguracion& detail = m_details.Detail(i);
        const bool untitled = detail.title().isEmpty() && i < qsizetype(gridColumns.size());
        columns.push_back(
            columnOf(detail, untitled ? gridColumns[size_t(i)].Title : detail.title()));
    }
}

void TxConfiguracion::CollectColumns(const TConfigColumns& columns) {
    m_details.Clear();
    for (const TConfigColumn& column : columns) {
        auto& detail = static_cast<TxDetconfiguracion&>(m_details.Add());
        detail.setTitle(column.Title);
        detail.setForgroup(column.ForGroup);
        detail.setVisible(column.Visible);
        detail.setTotal(TotalCode(column.Total));
    }
}

void TxConfiguracion::SaveWordExcel(const QString& key, const QString& description, bool word,
                                    bool excel, int formatIndex) {
    setIdformulario(key);
    setDescripcion(LayoutDescription::withWordExcelSuffix(description, word, excel));
    if (HasWord())
        setDescripcion(Descripcion() + u'\\' + QString::number(formatIndex));
    insertRows();
}

void TxConfiguracion::SaveOpenOffice(const QString& key, const QString& description, bool writer,
                                     bool calc, const QString& formatName) {
    setIdformulario(key);
    setDescripcion(LayoutDescription::withOpenOfficeSuffix(description, writer, calc));
    if (HasOOWriter())
        setDescripcion(Descripcion() + u'\\' + formatName);
    insertRows();
}

void TxConfiguracion::deleteRows() {
    const QString condition = u"IdFormulario = "_s + fw::util::QuotedSQL(Idformulario()) +
                              u" AND  IdFormContador = "_s + QString::number(Idformcontador());
    // A refused delete is told with the pharmacy's own text and may be tried again.
    for (const QString& table : {u"DETCONFIGURACION"_s, u"CONFIGURACION"_s})
        writeStatement(fw::records::TBDECtrlException::DeleteOperation,
                       {u"DELETE FROM "_s + table, u"Where "_s + condition});
}

void TxConfiguracion::insertRows() {
    const auto next =
        fw::db::OpenSQLOn(mainAlias(), u"Select MAX( IdFormContador ) + 1 From Configuracion"_s);
    next->dataset().first();
    setIdformcontador(next->dataset().eof() ? 0 : next->dataset().value(0).toInt());
    // A layout is never overwritten: it goes in as a new row, whatever it was loaded from.
    setState(TState::New);
    inTransaction([this] {
        deleteRows();
        Save();
        for (qsizetype i = 0; i < m_details.Count(); ++i) {
            TxDetconfiguracion& detail = m_details.Detail(i);
            detail.setIdformulario(Idformulario());
            detail.setIdformcontador(Idformcontador());
            if (detail.idcontador() == 0)
                detail.setIdcontador(int(i) + 1);
            detail.setState(TState::New);
            detail.Save();
        }
    });
}

void TxConfiguracion::DeleteConfiguration() {
    inTransaction([this] { deleteRows(); });
}

bool TxConfiguracion::HasWord() const {
    return LayoutDescription::HasWord(Descripcion());
}

bool TxConfiguracion::HasExcel() const {
    return LayoutDescription::HasExcel(Descripcion());
}

bool TxConfiguracion::HasOOWriter() const {
    return LayoutDescription::HasOOWriter(Descripcion());
}

bool TxConfiguracion::HasOOCalc() const {
    return LayoutDescription::HasOOCalc(Descripcion());
}

bool TxConfiguracion::NoDestination() const {
    return !HasWord() && !HasExcel() && !HasOOWriter() && !HasOOCalc();
}

}  // namespace fw::report

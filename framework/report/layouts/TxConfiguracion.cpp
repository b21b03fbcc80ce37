/*
 * Reads and writes report layouts in the CONFIGURACION table, and their columns in
 * DETCONFIGURACION, through the main alias. A layout's description carries its destinations and,
 * after a backslash, a format part. LoadConfiguration splits that part off into the word format
 * index or the writer format name, and the save methods join it back on. Columns go from the
 * details collection to TConfigColumns through columnOf and back through CollectColumns, while
 * MergeColumns matches stored columns to the grid's by title. Both save methods insert a new
 * numbered layout, and every delete and insert runs inside a main-alias transaction.
 */
#include "framework/report/layouts/TxConfiguracion.h"

#include <vector>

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

// ForGroup and CanGroup both come from the stored forgroup flag; an unknown or empty total code
// reads as no total.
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

// The details collection is tied to this record as its owner and set as its details before
// anything is loaded.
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
        // An id pairs key and number, so key "F1" with number 7 gives "F1;7"; the name stored
        // beside it is cut before its backslash.
        ids << rows.value(u"IdFormulario"_s).toString() + u';' +
                   QString::number(rows.value(u"IdFormContador"_s).toInt());
    }
}

bool TxConfiguracion::LoadConfiguration(int number, const QString& key) {
    const bool found = Load(number, key);
    // The format fields are reset first, so a failed load or a description without a backslash
    // leaves index 0 and an empty name.
    m_wordFormatIndex = 0;
    m_writerFormatName.clear();
    const QString description = Descripcion();
    const qsizetype backslash = description.indexOf(u'\\');
    if (!found || backslash < 0)
        return found;
    BeginUpdate();
    // Example: "Ventas ( Word )\2" keeps "Ventas ( Word )" as the description and gives the format
    // text "2".
    setDescripcion(description.left(backslash));
    EndUpdate();
    ClearChanges();
    const QString format = description.mid(backslash + 1);
    // The suffix left in the description picks how the format is read: as a number through
    // StrToIntZero for Word or Excel, or as the text itself for Writer or Calc. A description with
    // no known suffix fills neither.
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
    const qsizetype stored = m_details.Count();
    // Each grid column takes the stored column of its title. Positions say nothing once the
    // grid has gained or lost columns: taken by position, every figure after a removed column
    // would print under its neighbour's heading.
    std::vector<qsizetype> source(gridColumns.size(), -1);
    std::vector<bool> taken(size_t(stored), false);
    // Example: stored titles A, B, C against grid titles A, C, D. A takes stored 0, C takes stored
    // 2, and D finds nothing. A title takes the first stored column not yet taken, so duplicate
    // titles pair off in order.
    for (size_t g = 0; g < gridColumns.size(); ++g) {
        for (qsizetype i = 0; i < stored; ++i) {
            if (!taken[size_t(i)] && m_details.Detail(i).title() == gridColumns[g].Title) {
                source[g] = i;
                taken[size_t(i)] = true;
                break;
            }
        }
    }
    // With as many columns as the grid, a renamed heading or one left empty (the grid's own)
    // still stands for the grid column at its position.
    if (stored == qsizetype(gridColumns.size())) {
        // Example: stored A, X against grid A, B. B has no match and stored 1 is free, so B gets
        // X's settings and, because X is not empty, keeps the heading X. Indexing taken by the
        // grid position is valid only because both sizes are equal here.
        for (size_t g = 0; g < gridColumns.size(); ++g) {
            if (source[g] < 0 && !taken[g]) {
                source[g] = qsizetype(g);
                taken[g] = true;
            }
        }
    }
    // Stored columns the grid no longer has are left out; a new grid column shows as the grid
    // has it.
    TConfigColumns fitted;
    for (size_t g = 0; g < gridColumns.size(); ++g) {
        if (source[g] < 0) {
            TConfigColumn column;
            column.Title = gridColumns[g].Title;
            fitted.push_back(column);
            continue;
        }
        const TxDetconfiguracion& detail = m_details.Detail(source[g]);
        fitted.push_back(
            columnOf(detail, detail.title().isEmpty() ? gridColumns[g].Title : detail.title()));
    }
    // The fitted list also replaces the in-memory details, so a later save stores the grid's
    // columns rather than the old ones.
    CollectColumns(fitted);
    columns = std::move(fitted);
}

void TxConfiguracion::CollectColumns(const TConfigColumns& columns) {
    // Existing details are cleared first, so the result holds exactly one detail per column, in
    // the given order; their keys are filled in at save time.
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
    // Example: "Ventas" with Word only and format 2 becomes "Ventas ( Word )\2", and with both it
    // becomes "Ventas ( Word + Excel )\2". Excel only gives "Ventas ( Excel )" with no format
    // part. HasWord reads the description just set.
    setDescripcion(LayoutDescription::withWordExcelSuffix(description, word, excel));
    if (HasWord())
        setDescripcion(Descripcion() + u'\\' + QString::number(formatIndex));
    insertRows();
}

void TxConfiguracion::SaveOpenOffice(const QString& key, const QString& description, bool writer,
                                     bool calc, const QString& formatName) {
    setIdformulario(key);
    setDescripcion(LayoutDescription::withOpenOfficeSuffix(description, writer, calc));
    // Likewise only a layout with Writer gets the format name; a Calc-only layout is stored as
    // "text ( OOCalc )".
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
    // The number is MAX + 1 over the whole table, not per key; when no row comes back it is 0.
    setIdformcontador(next->dataset().eof() ? 0 : next->dataset().value(0).toInt());
    // A layout is never overwritten: it goes in as a new row, whatever it was loaded from.
    setState(TState::New);
    inTransaction([this] {
        // Inside the transaction, any rows already under this key and new number are deleted
        // before the insert, and a failure anywhere rolls back header and details together.
        deleteRows();
        Save();
        for (qsizetype i = 0; i < m_details.Count(); ++i) {
            TxDetconfiguracion& detail = m_details.Detail(i);
            detail.setIdformulario(Idformulario());
            detail.setIdformcontador(Idformcontador());
            // Details without a counter are numbered by position, so the third detail gets 3; a
            // counter already set is kept.
            if (detail.idcontador() == 0)
                detail.setIdcontador(int(i) + 1);
            // Each detail is marked new so that it too is inserted under the new number instead of
            // updating its old row.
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
    // True when the description carries none of the six suffixes, as with a plain "Ventas".
    return !HasWord() && !HasExcel() && !HasOOWriter() && !HasOOCalc();
}

}  // namespace fw::report

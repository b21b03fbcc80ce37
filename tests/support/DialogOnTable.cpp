/*
 * Builds a configuration dialog over a three-row in-memory table for tests. The constructor fills
 * the source, defaults the controller's columns and opens TFrConfigurar under a fixed layout key
 * with the given office set. groupByLaboratorySummingUnits edits the columns and notifies the
 * dialog. printedLines runs the report from the dialog's options and returns the cell texts.
 */
#include "tests/support/DialogOnTable.h"

#include "framework/report/PreparedReport.h"

using namespace Qt::StringLiterals;

namespace test {

DialogOnTable::DialogOnTable(fw::report::InstalledOffice office, QStringList titles) {
    // An empty list keeps the source's own titles.
    if (!titles.isEmpty())
        source.titles = std::move(titles);
    source.rows = {{u"001"_s, {}, u"Norte"_s, u"1.200"_s},
                   {u"002"_s, {}, u"Norte"_s, u"100"_s},
                   {u"003"_s, {}, u"Sur"_s, u"5"_s}};
    // Columns are defaulted after the rows are set and before the dialog is built on the
    // controller.
    controller.DefaultColumns();
    dialog = std::make_unique<fw::report::TFrConfigurar>(
        controller, u"FrVentasODBGVentas"_s, fw::report::OfficeApplications::Known(office));
    dialog->setTitle(controller.reportTitle());
}

void DialogOnTable::groupByLaboratorySummingUnits() {
    for (fw::report::TConfigColumn& column : controller.Columns()) {
        if (column.Title == u"Laboratorio"_s)
            column.ForGroup = true;
        if (column.Title == u"Unidades"_s)
            column.Total = fw::report::TSumarization::tsSum;
    }
    // The columns were edited on the controller directly, so the dialog is told they changed.
    dialog->columnsChanged();
}

std::vector<QStringList> DialogOnTable::printedLines() {
    // The report follows the dialog's current layout options, so changes made in the dialog show
    // up in the lines.
    controller.BuildFromLayout(dialog->layoutOptions());
    const std::unique_ptr<fw::report::PreparedReport> pages = controller.Run();
    std::vector<QStringList> lines;
    for (const fw::report::ReportLine& line : pages->table().lines)
        lines.push_back(line.cells);
    return lines;
}

QStringList DialogOnTable::messages() const {
    QStringList texts;
    for (const fw::forms::MessageRequest& request : responder->requests)
        texts << request.text;
    return texts;
}

}  // namespace test

#pragma once

#include <QApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/forms/messages/MessageResponder.h"
#include "framework/report/OfficeApplications.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ReportSource.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "tests/support/RecordingResponder.h"

namespace test {

using namespace Qt::StringLiterals;

// Rows held in memory with a record pointer, as a grid's dataset answers a report: Código,
// an untitled column, Laboratorio (the order column) and Unidades (numeric).
class TableSource final : public fw::report::ReportSource {
public:
    QStringList titles{u"Código"_s, QString(), u"Laboratorio"_s, u"Unidades"_s};
    std::vector<QStringList> rows;
    int record = 0;

    QString GetReportTitle() const override { return u"Ventas del año"_s; }
    QStringList GetColumnTitles() const override { return titles; }
    QString GetCellText(int column) const override {
        return record < int(rows.size()) ? rows[size_t(record)].value(column) : QString();
    }
    QString GetColumnDisplayFormat(int column) const override {
        return column == 3 ? u"###,###,##0"_s : QString();
    }
    Qt::Alignment GetColumnAlignment(int column) const override {
        return column == 3 ? Qt::AlignRight : Qt::AlignLeft;
    }
    QList<int> GetColumnTextWidths() const override { return {6, 4, 12, 6}; }
    int GetOrderColumnIndex() const override { return 2; }
    bool IsNumericColumn(int column) const override { return column == 3; }
    void BeginScan() override { record = 0; }
    bool ScanNext() override {
        if (record >= int(rows.size()))
            return false;
        ++record;
        return true;
    }
    bool ScanAdvance() override {
        ++record;
        return record < int(rows.size());
    }
    void EndScan() override {}
};

// A controller over three rows with its default columns, the dialog on it as the grid's
// "&Configurar" opens it, and a responder that answers and keeps every message.
class DialogOnTable {
public:
    // `titles` replaces the source's column titles when given.
    explicit DialogOnTable(fw::report::InstalledOffice office = {}, QStringList titles = {}) {
        if (!titles.isEmpty())
            source.titles = std::move(titles);
        fw::report::OfficeApplications::setInstalled(office);
        auto recording = std::make_unique<fw::forms::RecordingResponder>();
        responder = recording.get();
        fw::forms::SetMessageResponder(std::move(recording));
        source.rows = {{u"001"_s, {}, u"Norte"_s, u"1.200"_s},
                       {u"002"_s, {}, u"Norte"_s, u"100"_s},
                       {u"003"_s, {}, u"Sur"_s, u"5"_s}};
        controller.DefaultColumns();
        dialog = std::make_unique<fw::report::TFrConfigurar>(controller, u"FrVentasODBGVentas"_s);
        dialog->setTitle(controller.reportTitle());
    }
    ~DialogOnTable() {
        dialog.reset();
        fw::forms::SetMessageResponder(nullptr);
        fw::report::OfficeApplications::setInstalled({});
    }

    // The report grouped by laboratory with the units summed, as the dialog shows it.
    void groupByLaboratorySummingUnits() {
        for (fw::report::TConfigColumn& column : controller.Columns()) {
            if (column.Title == u"Laboratorio"_s)
                column.ForGroup = true;
            if (column.Title == u"Unidades"_s)
                column.Total = fw::report::TSumarization::tsSum;
        }
        dialog->columnsChanged();
    }

    // The cells of every line the printed report shows with the dialog's settings.
    std::vector<QStringList> printedLines() {
        controller.BuildFromLayout(dialog->layoutOptions());
        const std::unique_ptr<fw::report::PreparedReport> pages = controller.Run();
        std::vector<QStringList> lines;
        for (const fw::report::ReportLine& line : pages->table().lines)
            lines.push_back(line.cells);
        return lines;
    }

    // The texts of the message boxes shown so far.
    QStringList messages() const {
        QStringList texts;
        for (const fw::forms::MessageRequest& request : responder->requests)
            texts << request.text;
        return texts;
    }

    // The first top-level window of that class, nullptr when none is open.
    template <typename Window>
    static Window* openWindow() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    TableSource source;
    fw::report::TConfigSQR controller{source};
    fw::forms::RecordingResponder* responder = nullptr;
    std::unique_ptr<fw::report::TFrConfigurar> dialog;
};

}  // namespace test

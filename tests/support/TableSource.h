#pragma once

#include <QStringList>
#include <vector>

#include "framework/report/ReportSource.h"
#include "framework/util/Errors.h"

namespace test {

using namespace Qt::StringLiterals;

// Rows held in memory with a record pointer, as a grid's dataset answers a report: Código,
// an untitled column, Laboratorio (the order column) and Unidades (numeric).
class TableSource final : public fw::report::ReportSource {
public:
    QStringList titles{u"Código"_s, QString(), u"Laboratorio"_s, u"Unidades"_s};
    std::vector<QStringList> rows;
    // The record whose text raises, as a failing database read would; -1 for none.
    int failingRecord = -1;
    int record = 0;
    int scans = 0;
    bool scanning = false;

    QString GetReportTitle() const override { return u"Ventas del año"_s; }
    QStringList GetColumnTitles() const override { return titles; }
    QString GetCellText(int column) const override {
        if (record == failingRecord)
            throw fw::Error(u"Se ha perdido la conexión."_s);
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
    void BeginScan() override {
        ++scans;
        scanning = true;
        record = 0;
    }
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
    void EndScan() override { scanning = false; }
};

}  // namespace test

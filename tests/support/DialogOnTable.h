#pragma once

#include <QApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/report/OfficeApplications.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "tests/support/ScopedResponder.h"
#include "tests/support/TableSource.h"

namespace test {

// A controller over three rows with its default columns, the dialog on it as the grid's
// "&Configurar" opens it for a machine with `office`, and a responder that answers and keeps
// every message.
class DialogOnTable {
public:
    // `titles` replaces the source's column titles when given.
    explicit DialogOnTable(fw::report::InstalledOffice office = {}, QStringList titles = {});

    // The report grouped by laboratory with the units summed, as the dialog shows it.
    void groupByLaboratorySummingUnits();
    // The cells of every line the printed report shows with the dialog's settings.
    std::vector<QStringList> printedLines();
    // The texts of the message boxes shown so far.
    QStringList messages() const;

    // The first top-level window of that class, nullptr when none is open.
    template <typename Window>
    static Window* openWindow() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Outlives the dialog, whose messages it answers.
    ScopedResponder<> responder;
    TableSource source;
    fw::report::TConfigSQR controller{source};
    std::unique_ptr<fw::report::TFrConfigurar> dialog;
};

}  // namespace test

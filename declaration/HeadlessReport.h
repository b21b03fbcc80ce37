#pragma once

#include <QString>
#include <memory>

#include "declaration/CommandLine.h"

class QWidget;

namespace fw::grid {
class TOrderDBGrid;
}

namespace fw::report {
class TConfigSQR;
}

namespace quorvial {

class DeclarationSession;

// The short or complete declaration report without windows: the declaration grid is built as
// the window builds it, ordered and reshaped as the window's report run does, and the options
// take the place of the configuration dialog.
class HeadlessReport {
public:
    enum Status { Written = 0, BadRequest = 2, OutputFailed = 3 };

    HeadlessReport(DeclarationSession& session, ReportRequest request);
    ~HeadlessReport();

    // Shows what went wrong through the message responder.
    Status run();

private:
    // The grid column with that heading or field name, letter case ignored; -1 for none.
    int gridColumn(const QString& name) const;
    // The configured column of that name; raises fw::Error naming it when there is none.
    int configuredColumn(const fw::report::TConfigSQR& config, const QString& name) const;
    void configure(fw::report::TConfigSQR& config) const;
    // Runs the built report and writes every output asked for; false when one failed.
    bool write(fw::report::TConfigSQR& config);

    DeclarationSession& m_session;
    ReportRequest m_request;
    std::unique_ptr<QWidget> m_window;
    fw::grid::TOrderDBGrid* m_grid = nullptr;
};

}  // namespace quorvial

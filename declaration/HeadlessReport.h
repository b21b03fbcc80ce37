#pragma once

#include <QString>
#include <optional>

#include "declaration/CommandLine.h"
#include "framework/grid/GridContent.h"
#include "framework/report/TConfigSQR.h"

namespace quorvial {

class DeclarationSession;

// The short or complete declaration report without windows: the declaration grid's content is
// built as the window builds it, without any widget, ordered and reshaped as the window's
// report run does, and the options take the place of the configuration dialog.
class HeadlessReport {
public:
    // Interrupted: a termination signal ended the run; nothing more was made.
    enum Status { Written = 0, BadRequest = 2, OutputFailed = 3, Interrupted = 4 };

    HeadlessReport(DeclarationSession& session, ReportRequest request);

    // Shows what went wrong through the message responder.
    Status run();

private:
    // The grid column with that heading or field name, letter case ignored; -1 for none.
    int gridColumn(const QString& name) const;
    // The configured column of that name; raises fw::Error naming it when there is none.
    int configuredColumn(const fw::report::TConfigSQR& config, const QString& name) const;
    // The title and the layout options the report is built with, from a stored layout and the
    // command line.
    struct Choices {
        std::optional<QString> title;
        fw::report::TConfigSQR::LayoutOptions layout;
    };
    // The command line's totals, group, title, date and orientation, over the layout's.
    void configure(fw::report::TConfigSQR& config, Choices& choices) const;
    void applyStoredLayout(fw::report::TConfigSQR& config, Choices& choices) const;
    void saveLayout(const fw::report::TConfigSQR& config, const Choices& choices) const;
    // Runs the built report and writes every output asked for, the office exports last;
    // false when one failed.
    bool write(fw::report::TConfigSQR& config, const Choices& choices);
    // The Word table format --formato-tabla names, "Cuadrícula 1" without it; a name that is
    // none of the formats is a bad request.
    int wordTableFormat() const;

    DeclarationSession& m_session;
    ReportRequest m_request;
    fw::grid::GridContent m_content;
};

}  // namespace quorvial

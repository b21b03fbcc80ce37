#include "declaration/HeadlessRun.h"

#include "declaration/DeclarationCsv.h"
#include "declaration/DeclarationSession.h"
#include "declaration/HeadlessCriteria.h"
#include "declaration/HeadlessReport.h"
#include "declaration/TerminationSignals.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/DeferredWrites.h"
#include "framework/util/Errors.h"

namespace quorvial {

namespace {

// The filter boxes ticked in the window's order: the stock boxes exclude each other, so the
// later one wins.
DeclarationSession::Filters filtersOf(const CommandLine& options) {
    DeclarationSession::Filters filters;
    filters.withMovement = options.withMovement;
    if (options.inStock)
        filters.inStock = true;
    if (options.inStockSimilar) {
        filters.inStockSimilar = true;
        filters.inStock = false;
    }
    return filters;
}

}  // namespace

int HeadlessRun::run() {
    // These signals close the session as the window's "Salir" does, and end the writing of the
    // outputs afterwards.
    TerminationSignals termination;
    // The outputs are composed during the session and opened once it has closed.
    fw::util::DeferredWrites outputs;
    int status = Ready;
    if (const std::optional<int> ended = runSession(status))
        return *ended;
    // Written once the session has closed, so that an output that blocks (a pipe nobody reads
    // yet) holds no work objects in the database; a signal ends the wait and what is left.
    try {
        for (const QString& failure : outputs.WriteAll()) {
            fw::forms::ShowError(failure);
            status = OutputFailed;
        }
    } catch (const fw::InterruptedError&) {
        return TerminationSignals::exitStatus();
    }
    return status;
}

std::optional<int> HeadlessRun::runSession(int& status) {
    DeclarationSession session(DeclarationSession::newHandle());
    const QStringList files = m_options.listFiles;
    session.setListFileChooser([files] { return files; });
    if (!session.start())
        return TerminationSignals::received() != 0 ? TerminationSignals::exitStatus() : StartFailed;
    // Asked between the steps, since no event loop runs to hear the signal.
    auto terminated = [&session] {
        if (TerminationSignals::received() == 0)
            return false;
        session.close();
        return true;
    };
    if (terminated())
        return TerminationSignals::exitStatus();
    if (const std::optional<int> refused = narrow(session))
        return refused;
    if (terminated())
        return TerminationSignals::exitStatus();
    if (m_options.createList) {
        // Without a name the proposed one is taken, as the name dialog's default answer.
        const QString name =
            m_options.listName.isEmpty() ? session.proposedListName() : m_options.listName;
        if (!session.createArticleList(name))
            status = OutputFailed;
    }
    if (terminated())
        return TerminationSignals::exitStatus();
    if (!m_options.csvPath.isEmpty())
        DeclarationCsv::write(m_options.csvPath,
                              DeclarationCsv::text(session.columns(), session.query().dataset()));
    if (m_options.report) {
        // A report request that cannot be followed is a usage error and wins over the rest.
        const HeadlessReport::Status reported = HeadlessReport(session, *m_options.report).run();
        if (reported == HeadlessReport::Interrupted || terminated())
            return TerminationSignals::exitStatus();
        if (reported == HeadlessReport::BadRequest)
            status = UsageError;
        else if (reported == HeadlessReport::OutputFailed && status == Ready)
            status = OutputFailed;
    }
    if (terminated())
        return TerminationSignals::exitStatus();
    session.close();
    if (TerminationSignals::received() != 0)
        return TerminationSignals::exitStatus();
    return std::nullopt;
}

std::optional<int> HeadlessRun::narrow(DeclarationSession& session) const {
    bool criteriaTaken = true;
    try {
        const DeclarationSession::Filters filters = filtersOf(m_options);
        // The start opened the view without filters; opening it again for the same rows would
        // cost a second evaluation of the whole view.
        if (filters != session.filters())
            session.setFilters(filters);
        // The column criteria narrow what the boxes show, as typing into the grid does.
        criteriaTaken = HeadlessCriteria(m_options.criteria).apply(session);
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
        session.close();
        return StartFailed;
    }
    if (!criteriaTaken) {
        session.close();
        return UsageError;
    }
    return std::nullopt;
}

}  // namespace quorvial

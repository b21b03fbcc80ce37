#include "declaration/HeadlessRun.h"

#include "declaration/DeclarationCsv.h"
#include "declaration/DeclarationSession.h"
#include "declaration/HeadlessCriteria.h"
#include "declaration/HeadlessReport.h"
#include "declaration/TerminationSignals.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/Errors.h"

namespace quorvial {

int HeadlessRun::run() {
    int status = Ready;
    QString csv;
    {
        // Until the session has closed, these signals close it as the window's "Salir" does.
        TerminationSignals termination;
        DeclarationSession session(DeclarationSession::newHandle());
        const QStringList files = m_options.listFiles;
        session.setListFileChooser([files] { return files; });
        if (!session.start())
            return TerminationSignals::received() != 0 ? TerminationSignals::exitStatus()
                                                       : StartFailed;
        // Asked between the steps, since no event loop runs to hear the signal.
        auto terminated = [&session] {
            if (TerminationSignals::received() == 0)
                return false;
            session.close();
            return true;
        };
        if (terminated())
            return TerminationSignals::exitStatus();
        // The boxes are ticked in the window's order; the stock boxes exclude each other, so
        // the later one wins.
        DeclarationSession::Filters filters;
        filters.withMovement = m_options.withMovement;
        if (m_options.inStock)
            filters.inStock = true;
        if (m_options.inStockSimilar) {
            filters.inStockSimilar = true;
            filters.inStock = false;
        }
        bool criteriaTaken = true;
        try {
            // The start opened the view without filters; opening it again for the same rows
            // would cost a second evaluation of the whole view.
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
            csv = DeclarationCsv::text(session.columns(), session.query().dataset());
        if (m_options.report) {
            // A report request that cannot be followed is a usage error and wins over the rest.
            const HeadlessReport::Status reported =
                HeadlessReport(session, *m_options.report).run();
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
    }
    // Written once the session has closed, so that an output that blocks (a pipe nobody reads
    // yet) holds no work objects in the database.
    if (!m_options.csvPath.isEmpty()) {
        try {
            DeclarationCsv::write(m_options.csvPath, csv);
        } catch (const fw::Error& error) {
            fw::forms::ShowError(error.message());
            status = OutputFailed;
        }
    }
    return status;
}

}  // namespace quorvial

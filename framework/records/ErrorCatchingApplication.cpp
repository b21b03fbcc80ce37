/*
 * Delivers each event through QApplication::notify, handing any escaping std::exception to the
 * shared translator.
 */
#include "framework/records/ErrorCatchingApplication.h"

#include "framework/records/TBDECtrlException.h"

namespace fw::records {

ErrorCatchingApplication::ErrorCatchingApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool ErrorCatchingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        TBDECtrlException::instance().HandleException(error);
    }
    // Reached only after a caught error; the event then counts as unhandled.
    return false;
}

}  // namespace fw::records

#include "framework/report/configure/TFrModalForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QScopeGuard>

namespace fw::report {

bool TFrModalForm::ShowModal() {
    m_accepted = false;
    // Modality takes effect when the window is shown.
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Events run while the window is shown and may have closed it already.
    if (isVisible()) {
        QEventLoop loop;
        m_loop = &loop;
        const auto clear = qScopeGuard([this] { m_loop = nullptr; });
        loop.exec();
    }
    return m_accepted;
}

void TFrModalForm::acceptModal() {
    m_accepted = true;
    close();
}

void TFrModalForm::rejectModal() {
    m_accepted = false;
    close();
}

void TFrModalForm::closeEvent(QCloseEvent* event) {
    TFrGenericForm::closeEvent(event);
    if (event->isAccepted() && m_loop != nullptr) {
        m_loop->quit();
    }
}

}  // namespace fw::report

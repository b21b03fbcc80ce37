/*
 * Holds the items taken out of a collection until their rows are deleted. Add takes ownership of
 * an item, DeleteAll deletes each row starting from the front with an optional progress window,
 * and Clear frees the items without touching the table.
 */
#include "framework/records/TBaseDeletedCollection.h"

#include <QScopeGuard>

#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/records/TBaseClass.h"

namespace fw::records {

TBaseDeletedCollection::TBaseDeletedCollection() = default;

TBaseDeletedCollection::~TBaseDeletedCollection() = default;

void TBaseDeletedCollection::Add(std::unique_ptr<TBaseClass> item) {
    m_items.push_back(std::move(item));
}

void TBaseDeletedCollection::DeleteAll(bool showProgress, const QString& caption) {
    if (m_items.empty())
        return;
    if (showProgress)
        fw::forms::ProgressStart(caption, int(m_items.size()));
    // The guard closes the progress window on every way out of the loop, including when an item's
    // Delete throws partway through.
    const auto ended = qScopeGuard([showProgress] {
        if (showProgress)
            fw::forms::ProgressEnd();
    });
    while (!m_items.empty()) {
        m_items.front()->Delete();
        // An item is erased only after its Delete returns, so a failure leaves that item and every
        // later one in the list.
        m_items.erase(m_items.begin());
        if (showProgress)
            fw::forms::ProgressStep();
    }
}

void TBaseDeletedCollection::Clear() {
    m_items.clear();
}

}  // namespace fw::records

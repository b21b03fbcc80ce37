/*
 * Stores each listener in a shared entry with an ended flag. Ending a subscription marks the entry
 * and erases it from the list if the list still exists, and notify walks a snapshot and skips
 * marked entries.
 */
#include "framework/db/CursorListeners.h"

#include <algorithm>

namespace fw::db {

Subscription CursorListeners::subscribe(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    m_entries->push_back(entry);
    // The list is held weakly, so a subscription that outlives the dataset only sets its entry's
    // flag.
    return Subscription([list = std::weak_ptr<Entries>(m_entries), entry] {
        entry->ended = true;
        if (const std::shared_ptr<Entries> entries = list.lock())
            entries->erase(std::remove(entries->begin(), entries->end(), entry), entries->end());
    });
}

void CursorListeners::notify(qsizetype row) const {
    // A listener may end subscriptions, or the dataset itself, while the others wait.
    const Entries listening = *m_entries;
    for (const std::shared_ptr<Entry>& entry : listening) {
        if (!entry->ended)
            entry->listener(row);
    }
}

}  // namespace fw::db

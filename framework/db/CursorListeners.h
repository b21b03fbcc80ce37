#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "framework/db/Subscription.h"

namespace fw::db {

// The views that follow a dataset's current record. Each listens through its subscription
// until that ends; the dataset may go first. The listeners belong to the object they listen
// to, not to its values: a copy starts without any, and an assignment (a query read anew) keeps
// the ones of the object assigned to.
class CursorListeners {
public:
    using Listener = std::function<void(qsizetype row)>;

    CursorListeners() : m_entries(std::make_shared<Entries>()) {}
    CursorListeners(const CursorListeners&) : CursorListeners() {}
    CursorListeners(CursorListeners&&) noexcept : CursorListeners() {}
    CursorListeners& operator=(const CursorListeners&) { return *this; }
    CursorListeners& operator=(CursorListeners&&) noexcept { return *this; }

    [[nodiscard]] Subscription subscribe(Listener listener);
    // Tells every listener in the order they subscribed. One that ends its own or another's
    // subscription meanwhile is not told any more; one added meanwhile is told from the next
    // move on.
    void notify(qsizetype row) const;
    bool empty() const { return m_entries->empty(); }

private:
    struct Entry {
        Listener listener;
        bool ended = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<Entries> m_entries;
};

}  // namespace fw::db

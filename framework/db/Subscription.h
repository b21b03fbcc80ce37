#pragma once

#include <functional>
#include <utility>

namespace fw::db {

// A subscriber's hold on what it listens to: the listening ends when the handle goes, or when
// it is reset. Move-only, so that exactly one owner ends it.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : m_end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : m_end(std::exchange(other.m_end, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_end = std::exchange(other.m_end, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (const std::function<void()> end = std::exchange(m_end, {}))
            end();
    }
    bool active() const { return bool(m_end); }

private:
    std::function<void()> m_end;
};

}  // namespace fw::db

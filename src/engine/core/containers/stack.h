// A stack that never grows and remembers that it was once too small.
#pragma once

#include "engine/core/memory.h"

#include <optional>

namespace pictarelle {

template <class T> class CDynStack {
public:
    // Not valid, and always full, when there is no memory.
    explicit CDynStack(int capacity) : m_storage(capacity) {}

    bool isValid() const { return m_storage.isValid(); }
    int count() const { return static_cast<int>(m_count); }
    // Whether a push has failed since the last reset.
    bool overflowed() const { return m_overflowed; }

    bool reset() {
        m_count = 0;
        m_overflowed = false;
        return isValid();
    }

    bool push(const T& record) {
        if (m_count == m_storage.size()) {
            m_overflowed = true;
            return false;
        }
        m_storage[m_count++] = record;
        return true;
    }

    std::optional<T> pop() {
        if (m_count == 0) return std::nullopt;
        return m_storage[--m_count];
    }

private:
    CBuffer<T> m_storage;
    size_t m_count = 0;
    bool m_overflowed = false;
};

} // namespace pictarelle

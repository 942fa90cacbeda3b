// A history to undo and redo through, which forgets its oldest records beyond a set number.
#pragma once

#include "engine/core/memory.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace pictarelle {

// The back count is the number of records up to and including the current one; the forward count is the number that
// were stepped back over. Until it is allocated every operation fails and changes nothing.
template <class T> class CRingBuf {
public:
    bool isReady() const { return m_storage.isValid(); }
    int backCount() const { return m_back; }
    int forwardCount() const { return m_forward; }

    // Drops every record. The ring is as it was when the counts are refused, and not ready when memory is short.
    bool allocate(int keep, int room) {
        if (keep < 1 || room < 0) return false;
        free();
        return resize(keep, room);
    }

    // Keeps the newest records behind the cursor and the nearest ones ahead. After false nothing has changed; that is
    // also the answer when there would be records ahead but no current one.
    bool resize(int keep, int room) {
        if (keep < 1 || room < 0) return false;
        if (keep == m_keep && room == m_room) return true;
        const int back = std::min(m_back, keep);
        const int forward = std::min(m_forward, room);
        if (forward > 0 && back < 1) return false;
        CBuffer<T> storage(int64_t{keep} + room);
        if (!storage) return false;
        for (int i = 0; i < back + forward; ++i) storage[i] = m_storage[slotAt(i - back + 1)];
        m_storage = std::move(storage);
        m_keep = keep;
        m_room = room;
        m_back = back;
        m_forward = forward;
        m_cursor = std::max(back - 1, 0);
        return true;
    }

    void free() { *this = {}; }

    bool reset() {
        m_cursor = m_back = m_forward = 0;
        return isReady();
    }

    // Makes the record current and drops those ahead.
    bool push(const T& record) {
        if (!isReady()) return false;
        m_cursor = slotAt(1);
        m_storage[m_cursor] = record;
        m_back = std::min(m_back + 1, m_keep);
        m_forward = 0;
        return true;
    }

    bool replaceCurrent(const T& record) {
        if (!isReady()) return false;
        m_storage[m_cursor] = record;
        m_back = std::max(m_back, 1);
        return true;
    }

    // Drops the records ahead too.
    bool dropCurrent() {
        if (!stepBack()) return false;
        m_forward = 0;
        return true;
    }

    // Returns how many there were.
    int dropForward() { return std::exchange(m_forward, 0); }

    bool stepBack() { return m_back > 0 && step(-1); }
    bool stepForward() { return m_forward > 0 && step(1); }

    // The record under the cursor even when the back count is 0; zero when the ring is not ready.
    T current() const { return isReady() ? m_storage[m_cursor] : T{}; }

    std::optional<T> readCurrent() const { return readAt(0); }

    // A negative offset reads back from the current record, a positive one ahead of it.
    std::optional<T> readAt(int offset) const {
        if (offset <= -m_back || offset > m_forward) return std::nullopt;
        return m_storage[slotAt(offset)];
    }

private:
    int slotAt(int offset) const {
        const auto length = static_cast<int64_t>(m_storage.size());
        return static_cast<int>(((int64_t{m_cursor} + offset) % length + length) % length);
    }

    bool step(int direction) {
        m_cursor = slotAt(direction);
        m_back += direction;
        m_forward -= direction;
        return true;
    }

    CBuffer<T> m_storage;
    int m_keep = 0, m_room = 0;
    int m_back = 0, m_forward = 0;
    int m_cursor = 0;
};

using CRingBufDWORD = CRingBuf<uint32_t>;

} // namespace pictarelle

// Memory whose size comes from a picture or a file. Running out of it is an ordinary result here, not an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pictarelle {

// No single block is larger, so a byte offset into one always fits an int.
inline constexpr int64_t kMaxBlockBytes = 0x7FFFFFFF;

// A zeroed block for std::free; null when the count is not positive, the block too large, or memory short.
[[nodiscard]] void* tryGetMem(int64_t count, size_t elementSize);
// The same, not cleared: for memory that is written whole before it is read, whose pages are then first touched by
// the thread that writes them.
[[nodiscard]] void* tryGetUnclearedMem(int64_t count, size_t elementSize);

// An owned array of plain values that start as zero bytes, unless it is made uncleared.
template <class T> class CBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CBuffer() = default;
    // Not valid when tryGetMem refuses.
    explicit CBuffer(int64_t count) : CBuffer(count, tryGetMem(count, sizeof(T))) {}
    // Its values are whatever the memory held, for a buffer that is written whole before it is read.
    static CBuffer uncleared(int64_t count) { return CBuffer(count, tryGetUnclearedMem(count, sizeof(T))); }
    CBuffer(CBuffer&& other) noexcept : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)) {}
    CBuffer& operator=(CBuffer&& other) noexcept {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    bool isValid() const { return m_data != nullptr; }
    explicit operator bool() const { return isValid(); }
    size_t size() const { return m_size; }
    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    std::span<T> span() { return {data(), m_size}; }
    std::span<const T> span() const { return {data(), m_size}; }

private:
    struct SFree {
        void operator()(T* block) const { std::free(block); }
    };
    CBuffer(int64_t count, void* memory)
        : m_data(static_cast<T*>(memory)), m_size(m_data ? static_cast<size_t>(count) : 0) {}

    std::unique_ptr<T, SFree> m_data;
    size_t m_size = 0;
};

// Gives the system back the pages that freed memory has left unused, which the allocator keeps otherwise, scattered
// among the blocks still in use. It walks every heap, so it is for the moments when much has just been freed.
void returnFreedMemory();

// While one lives, each thread's heap also gives back its free end as it grows, which it otherwise keeps up to a
// threshold of tens of megabytes: a picture read on every thread leaves such an end in each of their heaps. When it
// ends, freed memory is returned.
class CReturnAsFreed {
public:
    CReturnAsFreed();
    ~CReturnAsFreed();
    CReturnAsFreed(const CReturnAsFreed&) = delete;
    CReturnAsFreed& operator=(const CReturnAsFreed&) = delete;
};

// While it lives, tryGetMem on this thread first asks `allow` and fails when it says no. This is how the paths that
// handle a lack of memory are exercised. Gates nest; the innermost one decides.
class CAllocationGate {
public:
    explicit CAllocationGate(std::function<bool(size_t bytes)> allow);
    ~CAllocationGate();
    CAllocationGate(const CAllocationGate&) = delete;
    CAllocationGate& operator=(const CAllocationGate&) = delete;

private:
    std::function<bool(size_t)> m_allow;
    const std::function<bool(size_t)>* m_outer;
};

// The innermost gate on this thread, or null: parallelFor hands it on to the threads that help.
const std::function<bool(size_t bytes)>* currentAllocationGate();

// While it lives, warnOutOfMemory on this thread goes to `warn`. Sinks nest; the innermost one is told.
class COutOfMemorySink {
public:
    explicit COutOfMemorySink(std::function<void(std::string_view text)> warn);
    ~COutOfMemorySink();
    COutOfMemorySink(const COutOfMemorySink&) = delete;
    COutOfMemorySink& operator=(const COutOfMemorySink&) = delete;

private:
    std::function<void(std::string_view)> m_warn;
    const std::function<void(std::string_view)>* m_outer;
};

inline constexpr std::string_view kOutOfMemoryWarning = "由于内存不足发生障碍！\r或许之后的动作会不稳定...";

// Tells the user that work goes on without memory it needed. With no sink the warning is developer output.
void warnOutOfMemory(std::string_view text = kOutOfMemoryWarning);

// A text for developers, never for the user; it goes to standard error as it stands.
void debugOutput(std::string_view text);

} // namespace pictarelle

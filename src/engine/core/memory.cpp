#include "engine/core/memory.h"

#include "engine/core/releaser.h"

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pictarelle {
namespace {

// Both belong to the innermost scoped object, which puts the previous one back.
thread_local const std::function<bool(size_t)>* currentGate = nullptr;
thread_local const std::function<void(std::string_view)>* currentSink = nullptr;

// A picture that has just been closed may still be giving its memory back, so a lack of memory is concluded only once
// that is done. A gate is asked once, after the wait, so that a test's count of allocations stays the same.
void* allocate(int64_t count, size_t elementSize, bool cleared) {
    if (count <= 0 || count > kMaxBlockBytes / static_cast<int64_t>(elementSize)) return nullptr;
    const size_t bytes = static_cast<size_t>(count) * elementSize;
    if (currentGate) {
        waitForReleases();
        if (!(*currentGate)(bytes)) return nullptr;
    }
    const auto attempt = [&] { return cleared ? std::calloc(bytes, 1) : std::malloc(bytes); };
    void* block = attempt();
    return block || !waitForReleases() ? block : attempt();
}

} // namespace

void* tryGetMem(int64_t count, size_t elementSize) {
    return allocate(count, elementSize, true);
}

void* tryGetUnclearedMem(int64_t count, size_t elementSize) {
    return allocate(count, elementSize, false);
}

void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

#ifdef __GLIBC__
namespace {

// Setting a threshold ends the allocator's own adjustment of both, so they are set to where that adjustment ends once
// it has freed a large block: blocks below 32 MB come from the heaps, whose ends are kept up to twice that.
constexpr int kMappedFrom = 32 << 20;
constexpr int kKeptEnd = 2 * kMappedFrom;
constexpr int kKeptEndWhileReturning = 1 << 20;

} // namespace

CReturnAsFreed::CReturnAsFreed() {
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptEndWhileReturning);
}

CReturnAsFreed::~CReturnAsFreed() {
    mallopt(M_TRIM_THRESHOLD, kKeptEnd);
    returnFreedMemory();
}
#else
CReturnAsFreed::CReturnAsFreed() = default;
CReturnAsFreed::~CReturnAsFreed() {
    returnFreedMemory();
}
#endif

CAllocationGate::CAllocationGate(std::function<bool(size_t)> allow)
    : m_allow(std::move(allow)), m_outer(std::exchange(currentGate, &m_allow)) {}

CAllocationGate::~CAllocationGate() {
    currentGate = m_outer;
}

const std::function<bool(size_t)>* currentAllocationGate() {
    return currentGate;
}

COutOfMemorySink::COutOfMemorySink(std::function<void(std::string_view)> warn)
    : m_warn(std::move(warn)), m_outer(std::exchange(currentSink, &m_warn)) {}

COutOfMemorySink::~COutOfMemorySink() {
    currentSink = m_outer;
}

void warnOutOfMemory(std::string_view text) {
    if (currentSink)
        (*currentSink)(text);
    else
        debugOutput("Out of memory.\n");
}

void debugOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace pictarelle

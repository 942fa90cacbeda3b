// A set of block numbers, one bit each, so that work on a few blocks of a huge image need not visit the others.
#pragma once

#include "engine/core/memory.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace pictarelle {

class CBlockSet {
public:
    CBlockSet() = default;
    explicit CBlockSet(int capacity) : m_words(capacity / kWordBits + 1) {}

    bool isValid() const { return m_words.isValid(); }
    bool contains(int number) const { return (m_words[wordOf(number)] & bitOf(number)) != 0; }
    void set(int number, bool member) {
        uint64_t& word = m_words[wordOf(number)];
        word = member ? word | bitOf(number) : word & ~bitOf(number);
    }

    // The first number from `from` on that is in the set, or not in it; `end` if there is none before that.
    int nextMember(int from, int end) const { return next(from, end, 0); }
    int nextGap(int from, int end) const { return next(from, end, ~uint64_t{0}); }

private:
    static constexpr int kWordBits = 64;

    static size_t wordOf(int number) { return static_cast<size_t>(number) / kWordBits; }
    static uint64_t bitOf(int number) { return uint64_t{1} << (number % kWordBits); }

    int next(int from, int end, uint64_t flip) const {
        while (from < end) {
            const uint64_t rest = (m_words[wordOf(from)] ^ flip) >> (from % kWordBits);
            if (rest != 0) return std::min(from + std::countr_zero(rest), end);
            from += kWordBits - from % kWordBits;
        }
        return end;
    }

    CBuffer<uint64_t> m_words;
};

} // namespace pictarelle

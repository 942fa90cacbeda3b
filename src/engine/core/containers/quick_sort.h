// The sort whose order of equal elements decides polygon pixels. It is not stable, and no other sort may take its
// place there.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

namespace pictarelle {

// compare(a, b) is positive when a sorts after b, negative when before, and 0 when they are equal.
template <class T, class Compare> void selectionSort(std::span<T> items, Compare compare) {
    for (size_t end = items.size(); end > 1; --end) {
        size_t largest = 0;
        for (size_t i = 1; i < end; ++i)
            if (compare(items[i], items[largest]) > 0) largest = i;
        std::swap(items[largest], items[end - 1]);
    }
}

// Partitions around the middle element and returns where that element ends up.
template <class T, class Compare> size_t partitionAtMiddle(std::span<T> items, Compare compare) {
    std::swap(items[0], items[items.size() / 2]);
    size_t front = 0;
    size_t back = items.size();
    while (true) {
        do ++front;
        while (front < items.size() && compare(items[front], items[0]) <= 0);
        do --back;
        while (back > 0 && compare(items[back], items[0]) >= 0);
        if (front >= back) break;
        std::swap(items[front], items[back]);
    }
    std::swap(items[0], items[back]);
    return back;
}

template <class T, class Compare> void quickSort(std::span<T> items, Compare compare) {
    constexpr size_t kLargestSelectionSort = 8;
    while (items.size() > kLargestSelectionSort) {
        const size_t pivot = partitionAtMiddle(items, compare);
        std::span<T> smaller = items.first(pivot);
        items = items.subspan(pivot + 1);
        // Recursing into the smaller part only keeps the depth logarithmic.
        if (smaller.size() > items.size()) std::swap(smaller, items);
        quickSort(smaller, compare);
    }
    selectionSort(items, compare);
}

} // namespace pictarelle

#pragma once
// A stable merge sort that stays inside its array whatever the comparison
// answers: the grid's row comparison mixes index order with value order,
// which is not always a consistent order.

#include <algorithm>
#include <vector>

namespace zara_grid {

// Sorts the n elements from items by less(a, b); elements that compare
// equal keep their order.
template <class T, class Less>
void StableSort(T* items, size_t n, Less less)
{
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    T* pFrom = items;
    T* pTo = buffer.data();
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // The right run's element goes first only when strictly less.
            while (i < mid && j < hi)
                pTo[k++] = less(pFrom[j], pFrom[i]) ? pFrom[j++] : pFrom[i++];
            while (i < mid)
                pTo[k++] = pFrom[i++];
            while (j < hi)
                pTo[k++] = pFrom[j++];
        }
        std::swap(pFrom, pTo);
    }
    if (pFrom != items)
        std::copy(pFrom, pFrom + n, items);
}

}  // namespace zara_grid

#pragma once
// A stable sort for the short lists whose order a fight depends on (a node's programs, the node registry).
// Insertion sort: equal elements keep their order, and nothing is allocated.
#include <iterator>
#include <utility>

namespace zq {

template <class It, class Less> void StableSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        while (j != first) {
            It prev = std::prev(j);
            if (!less(value, *prev)) break;
            *j = std::move(*prev);
            j = prev;
        }
        *j = std::move(value);
    }
}

} // namespace zq

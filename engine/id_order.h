// Lists kept in id order (timers, tweens): ids only grow, so appending keeps the order and a lookup
// is a binary search.
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// The entry with this id in a list kept in id order, or the list's end.
template <class List>
auto byId(List& list, std::uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const auto& entry, std::uint64_t v) { return entry.id < v; });
    return it != list.end() && it->id == id ? it : list.end();
}

}  // namespace engine

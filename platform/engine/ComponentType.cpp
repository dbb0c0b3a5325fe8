#include "platform/engine/ComponentType.h"

#include <atomic>
#include <vector>

namespace {

enum class Relation : std::uint8_t { Unknown, Derives, Unrelated };

// relations[wanted][actual], grown as new types meet.
std::vector<std::vector<Relation>>& Relations() {
    static std::vector<std::vector<Relation>> table;
    return table;
}

}  // namespace

namespace ComponentTypes {

ComponentTypeId Next() {
    // 0 is never handed out, so a component that was never typed matches nothing by id.
    static std::atomic<ComponentTypeId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool Derives(ComponentTypeId wanted, ComponentTypeId actual, const Component& sample,
             bool (*test)(const Component&)) {
    auto& table = Relations();
    if (table.size() <= wanted) table.resize(wanted + 1);
    std::vector<Relation>& row = table[wanted];
    if (row.size() <= actual) row.resize(actual + 1, Relation::Unknown);
    if (row[actual] == Relation::Unknown) {
        row[actual] = test(sample) ? Relation::Derives : Relation::Unrelated;
    }
    return row[actual] == Relation::Derives;
}

}  // namespace ComponentTypes

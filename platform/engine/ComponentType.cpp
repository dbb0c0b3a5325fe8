#include "platform/engine/ComponentType.h"

#include <atomic>
#include <vector>

namespace ComponentTypes {

std::vector<std::vector<Relation>> relations;

ComponentTypeId Next() {
    // 0 is never handed out, so a component that was never typed matches nothing by id.
    static std::atomic<ComponentTypeId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool LearnDerives(ComponentTypeId wanted, ComponentTypeId actual, const Component& sample,
                  bool (*test)(const Component&)) {
    auto& table = relations;
    if (table.size() <= wanted) table.resize(wanted + 1);
    std::vector<Relation>& row = table[wanted];
    if (row.size() <= actual) row.resize(actual + 1, Relation::Unknown);
    if (row[actual] == Relation::Unknown) {
        row[actual] = test(sample) ? Relation::Derives : Relation::Unrelated;
    }
    return row[actual] == Relation::Derives;
}

}  // namespace ComponentTypes

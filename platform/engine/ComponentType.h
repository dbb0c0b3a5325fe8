#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

class Component;

// A small number for every component class, handed out the first time the class is named, so a
// lookup by type compares numbers instead of walking the class's type information.
using ComponentTypeId = std::uint32_t;

namespace ComponentTypes {

ComponentTypeId Next();

enum class Relation : std::uint8_t { Unknown, Derives, Unrelated };
// relations[wanted][actual], grown as new types meet.
extern std::vector<std::vector<Relation>> relations;
// Asks test(sample) and writes the answer into the table.
bool LearnDerives(ComponentTypeId wanted, ComponentTypeId actual, const Component& sample,
                  bool (*test)(const Component&));

// Whether a component of the dynamic type `actual` is a `wanted`: the answer of test(sample) the
// first time the two types meet, a table read from then on (inline, as every lookup by type
// asks it of each component it passes). Types never change their bases, so one sample of the
// actual type answers for all.
inline bool Derives(ComponentTypeId wanted, ComponentTypeId actual, const Component& sample,
                    bool (*test)(const Component&)) {
    if (wanted < relations.size()) {
        const std::vector<Relation>& row = relations[wanted];
        if (actual < row.size() && row[actual] != Relation::Unknown) {
            return row[actual] == Relation::Derives;
        }
    }
    return LearnDerives(wanted, actual, sample, test);
}

}  // namespace ComponentTypes

template <class T>
ComponentTypeId ComponentTypeOf() {
    static const ComponentTypeId id = ComponentTypes::Next();
    return id;
}

#pragma once

#include <cstdint>
#include <type_traits>

class Component;

// A small number for every component class, handed out the first time the class is named, so a
// lookup by type compares numbers instead of walking the class's type information.
using ComponentTypeId = std::uint32_t;

namespace ComponentTypes {

ComponentTypeId Next();
// Whether a component of the dynamic type `actual` is a `wanted`: the answer of test(sample) the
// first time the two types meet, a table read from then on. Types never change their bases, so
// one sample of the actual type answers for all.
bool Derives(ComponentTypeId wanted, ComponentTypeId actual, const Component& sample,
             bool (*test)(const Component&));

}  // namespace ComponentTypes

template <class T>
ComponentTypeId ComponentTypeOf() {
    static const ComponentTypeId id = ComponentTypes::Next();
    return id;
}

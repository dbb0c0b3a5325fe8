/*
 * Looks up states and parameters by exact name with a linear scan, returning positions that stay
 * valid while the lists are unchanged.
 */
#include "platform/render/AnimatorController.h"

namespace {

template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first of several equal names wins.
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    return IndexByName(states, name);
}

int AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(parameters, name);
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    // An unknown name gives -1 although states exist.
    return FindState(defaultState);
}

/*
 * Runs `ready` before Load returns; an empty function throws std::bad_function_call.
 */
#include "platform/storage/PersistentFolder.h"

void PersistentFolder::Load(std::function<void()> ready) {
    ready();
}

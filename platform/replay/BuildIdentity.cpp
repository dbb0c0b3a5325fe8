/*
 * Hands out the build's commit constant as a std::string.
 */
#include "platform/replay/BuildIdentity.h"

#include <replay/BuildCommit.h>

std::string BuildIdentity() {
    return kBuildCommit;
}

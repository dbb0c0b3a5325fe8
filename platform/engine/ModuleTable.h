#pragma once

#include <cstdint>

// The head of the table a loadable module's factory returns: the version of the table the
// module was built for. A module's own table starts with it, so the loader can check the
// version before it reads anything else.
struct ModuleTable {
    std::uint32_t version;
};

// Marks a module's factory as the one symbol the module exports.
#define TAVORO_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

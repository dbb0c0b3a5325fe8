/*
 * Turns leak tracking off and on for the current thread; the calls nest, so guards may overlap, as
 * when SdlBackend::Open calls Close.
 */
#include "platform/backend/SdlDriverAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

SdlDriverAllocations::SdlDriverAllocations() {
    __lsan_disable();
}

SdlDriverAllocations::~SdlDriverAllocations() {
    __lsan_enable();
}
#else
SdlDriverAllocations::SdlDriverAllocations() = default;
SdlDriverAllocations::~SdlDriverAllocations() = default;
#endif

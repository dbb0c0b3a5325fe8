#pragma once

// While one of these lives, the leak checker of a sanitizer build does not count the memory
// allocated: it wraps calls into SDL and the OpenGL driver, which keep allocations for the
// life of the process and unload their libraries before the check could name them. Our own
// code never runs inside one, so its leaks are still found. In other builds it does nothing.
class SdlDriverAllocations {
public:
    SdlDriverAllocations();
    ~SdlDriverAllocations();
    SdlDriverAllocations(const SdlDriverAllocations&) = delete;
    SdlDriverAllocations& operator=(const SdlDriverAllocations&) = delete;
};

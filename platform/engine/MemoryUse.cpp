#include "platform/engine/MemoryUse.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#ifdef __EMSCRIPTEN__
// A page's allocator keeps the older form of the call, and its whole memory is the wasm heap,
// which only ever grows: its size now is also its peak.
MemoryUse MemoryUse::Now() {
    MemoryUse use;
    const struct mallinfo info = mallinfo();
    use.heapBytes = static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
    use.residentBytes = emscripten_get_heap_size();
    use.peakResidentBytes = use.residentBytes;
    return use;
}
#else
MemoryUse MemoryUse::Now() {
    MemoryUse use;
    const struct mallinfo2 info = mallinfo2();
    use.heapBytes = info.uordblks + info.hblkhd;
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (statm >> pages >> resident) {
        use.residentBytes = resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }
    rusage usage{};
    // Linux counts the peak in KiB.
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        use.peakResidentBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    }
    return use;
}
#endif

std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

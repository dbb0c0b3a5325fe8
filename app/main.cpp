#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/LaunchClock.h"
#include "platform/backend/LaunchArguments.h"
#include "platform/engine/CountingAllocator.h"
#include "platform/engine/StopSignals.h"
#include "platform/storage/PersistentFolder.h"

namespace {

// A page cannot be started again with better options: it says in one line what it refused and
// plays as with none.
CommandLine PageOptions(const std::string& query) {
    const ParseResult parsed = ParsePageQuery(query);
    if (parsed.options) return *parsed.options;
    std::fprintf(stderr, "tavoro: %s; playing with no options\n", parsed.error.c_str());
    return CommandLine{};
}

}  // namespace

int main(int argc, char** argv) {
    // First, so a stop asked for at any moment of a start is heard; the handlers only note it.
    StopSignals::Install();
    LaunchClock::Start();
    const LaunchArguments launch = LaunchArguments::Of(argc, argv);
    CommandLine options;
    if (launch.pageQuery) {
        options = PageOptions(*launch.pageQuery);
    } else {
        const ParseResult parsed = ParseCommandLine(launch.words);
        if (!parsed.options) {
            std::fprintf(stderr, "tavoro: %s\n", parsed.error.c_str());
            return 2;
        }
        options = *parsed.options;
    }
    // Outlives main: in a page the game starts once the browser's stored data folder is in
    // place, after main has returned, and its frames run after that.
    static int code = 0;
    PersistentFolder::Load([options] { code = RunApp(options); });
    return code;
}

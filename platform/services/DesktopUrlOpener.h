#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/UrlOpener.h"

// Opens http and https addresses with the desktop's default handler (xdg-open). The address
// goes to xdg-open as its own argument, never through a shell, and only after it passed
// UrlOpener::IsWebAddress; anything else is refused with an info line.
class DesktopUrlOpener : public UrlOpener {
public:
    // Starts a program with these arguments (the first is the program, looked up on PATH)
    // without waiting for it. Returns 0 when it started, else the errno value why not.
    using Spawn = std::function<int(const std::vector<std::string>& arguments)>;

    DesktopUrlOpener();  // uses SpawnDetached
    explicit DesktopUrlOpener(Spawn spawn);

    void Open(std::string_view url) override;

    // Starts the program with posix_spawnp and leaves a detached thread to reap it, so no
    // zombie stays behind and the caller never waits.
    static int SpawnDetached(const std::vector<std::string>& arguments);

private:
    Spawn spawn_;
};

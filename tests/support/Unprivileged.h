#pragma once

#include <functional>
#include <string>

// Runs `body` in a child process that cannot override file permissions: when the tests run as
// root, the child first becomes the user "nobody", so a read-only folder is read-only for it as
// it is for a player. Returns what `body` returned, or a text starting with "child:" that says
// how the child failed. Nothing `body` writes to memory reaches this process.
std::string RunUnprivileged(const std::function<std::string()>& body);

#pragma once

#include <functional>
#include <string>

// Runs `body` in a forked child of the test and returns what it returned, or a text starting
// with "child:" that says how the child failed. Nothing the child changes in memory, in its
// user or in its mounts reaches this process.
std::string RunInChild(const std::function<std::string()>& body);

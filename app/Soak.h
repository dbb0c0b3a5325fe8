#pragma once

#include "app/CommandLine.h"

// `--soak N`: headless, the bot of every game that has one plays N levels (matches, quizzes) of
// it, one game after the other, and the run reports the heap at the start, after the 100th
// level and at the end, so a leak shows as growth. Exit code 1 when a bot stops ending levels.
int RunSoak(const CommandLine& options);

#pragma once

#include "app/CommandLine.h"

// What a copy of the game started on a data folder another copy holds returns, having written
// nothing.
inline constexpr int kFolderInUseExitCode = 3;
// What a replay returns when the run departs from its recording.
inline constexpr int kReplayDepartsExitCode = 4;

// Runs the game as the command line asks and returns the process's exit code.
int RunApp(const CommandLine& options);

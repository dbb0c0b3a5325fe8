#pragma once

// The first scene of a run: the splash. It brings the sound player, which then lives for the
// whole run, asks for the bottom banner and continues to the hub.
void BuildStartupScene();

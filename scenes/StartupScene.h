#pragma once

// The first scene of a run: it brings the sound player, which then lives for the whole run.
void BuildStartupScene();

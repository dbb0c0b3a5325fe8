#pragma once

#include <string>

// Which build of the game this is: the commit it was built from ("-dirty" when the tree had
// changes of its own), "unknown" outside a repository. A replay names the build that recorded
// it; another build replays it all the same, and the world's checks tell whether it plays alike.
std::string BuildIdentity();

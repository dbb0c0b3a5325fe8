#pragma once

// Picks an index from a list of count entries the way every random choice in the game does:
// a uniform integer in [0, count], with count itself folded onto the last entry, so the last
// entry comes up twice as often as each other one. Returns 0 for an empty list.
int RandomPickIndex(int count);

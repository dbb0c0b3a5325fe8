#pragma once

// The scenes that are no game, by their place in the scene list. 0 and 1 are fixed: the game
// starts at 0, and the games' home buttons load 1. The games' places are in their registry
// entries.
struct SceneIndex {
    static constexpr int kStartup = 0;
    static constexpr int kHub = 1;
    static constexpr int kShop = 3;
};

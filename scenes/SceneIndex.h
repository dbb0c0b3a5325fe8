#pragma once

// Where each scene stands in the scene list. 0 and 1 are fixed: the game starts at 0, and the
// games' home buttons load 1.
struct SceneIndex {
    static constexpr int kStartup = 0;
    static constexpr int kHub = 1;
    static constexpr int kBakiak = 2;
    static constexpr int kShop = 3;
};

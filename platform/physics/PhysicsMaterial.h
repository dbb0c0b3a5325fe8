#pragma once

// How a surface rubs and bounces. Where two surfaces touch, each value is the average of theirs.
struct PhysicsMaterial {
    float friction = 0.6f;
    // 0 stops dead, 1 gives back all of the speed it hit with.
    float bounciness = 0.0f;
};

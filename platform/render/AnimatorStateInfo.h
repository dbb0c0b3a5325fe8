#pragma once

#include <string>
#include <string_view>

// A snapshot of where an animator is: which state, and how far into it.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;  // Animator::StringToHash(name)
    // Loops played plus the fraction of the current one: 2.25 is a quarter into the third
    // loop. Non-looping states keep counting past 1 while they hold their last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

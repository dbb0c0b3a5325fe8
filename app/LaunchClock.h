#pragma once

// When this run of the program began, for the cold start figure the window reports. Start is
// the first thing main does; what the loader did before main is not in it (the cold start
// benchmark times the whole process, from exec).
class LaunchClock {
public:
    static void Start();
    static double MillisecondsSinceStart();
};

/*
 * Copies the command line's words, leaving out the program name.
 */
#include "platform/backend/LaunchArguments.h"

LaunchArguments LaunchArguments::Of(int argc, char** argv) {
    LaunchArguments launch;
    if (argc > 1) launch.words.assign(argv + 1, argv + argc);
    return launch;
}

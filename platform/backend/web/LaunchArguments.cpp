/*
 * Fills the launch arguments from the page's query string, ignoring the command line.
 */
#include "platform/backend/LaunchArguments.h"

#include "platform/backend/web/PageShell.h"

LaunchArguments LaunchArguments::Of(int, char**) {
    LaunchArguments launch;
    launch.pageQuery = PageShell::QueryString();
    return launch;
}

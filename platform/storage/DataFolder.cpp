#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

namespace {

constexpr const char* kFolderName = "tavoro";
// Used only when neither XDG_DATA_HOME nor HOME is set: the data then stays next to where the
// game was started, not in a temporary folder that a reboot empties.
constexpr const char* kHomelessFolderName = "tavoro-data";

std::filesystem::path& Chosen() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute;
}

std::filesystem::path DefaultFromEnvironment() {
    std::filesystem::path folder =
        DataFolder::DefaultFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.empty()) return folder;
    folder = Absolute(kHomelessFolderName);
    static bool reported = false;
    if (!reported) {
        Log::Error("neither XDG_DATA_HOME nor HOME is set; keeping game data in " +
                   folder.string());
    }
    reported = true;
    return folder;
}

void CreateReportingFailureOnce(const std::filesystem::path& folder) {
    static std::filesystem::path lastFailure;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return;
    // Get may be asked often; one line per folder is enough to see the problem.
    if (folder != lastFailure) {
        Log::Error("could not create the data folder " + folder.string() + ": " + error.message());
    }
    lastFailure = folder;
}

}  // namespace

std::filesystem::path DataFolder::Get() {
    std::filesystem::path folder = Chosen().empty() ? DefaultFromEnvironment() : Chosen();
    CreateReportingFailureOnce(folder);
    return folder;
}

void DataFolder::Set(const std::filesystem::path& folder) {
    Chosen() = folder.empty() ? folder : Absolute(folder);
}

std::filesystem::path DataFolder::DefaultFor(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return {};
}

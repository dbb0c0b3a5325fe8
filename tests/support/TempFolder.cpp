/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <random>
#include <string>

TempFolder::TempFolder() {
    // Test programs run side by side, so each process draws its own random prefix.
    static const std::string process = std::to_string(std::random_device{}());
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tavoro-test-" + process + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Gives back owner rights that a test may have taken away, which could block the removal; the
    // error codes keep both calls from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

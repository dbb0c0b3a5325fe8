/*
 * Hands the body to RunInChild and drops root inside the child, so the calling process keeps its
 * own rights.
 */
#include "tests/support/Unprivileged.h"

#include <unistd.h>

#include "tests/support/ChildRun.h"

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& body) {
    return RunInChild([&body]() -> std::string {
        // The group changes first, because setgid would be refused once the user is no longer
        // root.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return "child: could not give up root";
        }
        return body();
    });
}

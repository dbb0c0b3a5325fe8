/*
 * Checks which addresses the desktop opener passes to xdg-open and which it refuses. The fixture
 * replaces the process launcher with a callback that records the argument list and returns a
 * chosen error code, so no browser starts. SpawnDetached, the real launcher, is tested separately
 * with harmless programs. The fake opener does no checking and simply remembers what it was given.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fakes/FakeUrlOpener.h"
#include "platform/services/DesktopUrlOpener.h"

namespace {

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    LogCapture log;
    std::vector<std::vector<std::string>> spawned;
    // Returned by the launcher callback, where 0 means started and anything else is an errno
    // value. It is read at call time, so a test can change it after the opener exists.
    int spawnResult = 0;
    DesktopUrlOpener opener{[this](const std::vector<std::string>& arguments) {
        spawned.push_back(arguments);
        return spawnResult;
    }};
};

TEST_F(DesktopUrlOpenerTest, WebAddressesGoToXdgOpenAsOneArgument) {
    // The scheme is matched without regard to case, yet the address is passed on unchanged. The
    // shell characters in the last one must arrive literally, within a single argument.
    const std::vector<std::string> addresses = {
        "http://example.com",
        "https://play.example.com/store/apps/details?id=com.tavoro.game&hl=id",
        "HTTPS://Example.COM/Path#Part",
        "hTTp://127.0.0.1:8080/$(reboot);`id`|x",
    };
    for (const std::string& address : addresses) opener.Open(address);
    ASSERT_EQ(spawned.size(), addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        EXPECT_EQ(spawned[i], (std::vector<std::string>{"xdg-open", addresses[i]}));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopUrlOpenerTest, OtherSchemesAndMalformedAddressesAreRefused) {
    struct Case {
        std::string address;
        const char* reason;
    };
    const char* scheme = "refused to open address with unsupported scheme: ";
    const char* malformed = "refused to open malformed address: ";
    for (const Case& c :
         {Case{"", scheme}, Case{"example.com", scheme}, Case{"file:///etc/passwd", scheme},
          Case{"ftp://example.com", scheme}, Case{"javascript:alert(1)", scheme},
          Case{"market://details?id=com.tavoro.game", scheme},
          Case{"-x https://example.com", scheme}, Case{"http:/example.com", scheme},
          Case{"http://", malformed}, Case{"https:///etc/passwd", malformed},
          Case{"https://?q", malformed}, Case{"http://exa mple.com", malformed},
          Case{"http://example.com/\n--forged", malformed}, Case{"https://a\tb", malformed},
          Case{"https://x\x7f", malformed}}) {
        // Each case must produce exactly one line of its own, so earlier lines are removed first.
        log.Clear();
        opener.Open(c.address);
        EXPECT_FALSE(UrlOpener::IsWebAddress(c.address)) << c.address;
        ASSERT_EQ(log.Lines().size(), 1u) << c.address;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
        // Position 0 means the reason opens the message; the refused address comes after it.
        EXPECT_EQ(log.Lines()[0].text.find(c.reason), 0u) << log.Lines()[0].text;
        // The address with a line break in it must not be able to start a second line in the log.
        EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(spawned.empty());
}

TEST_F(DesktopUrlOpenerTest, FailureToStartIsReported) {
    // ENOENT is what a missing xdg-open would give.
    spawnResult = ENOENT;
    opener.Open("https://example.com");
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(log.Contains("could not start xdg-open for https://example.com"));
}

TEST(DesktopUrlOpenerSpawnTest, StartsAProgramWithoutWaitingAndReportsAMissingOne) {
    EXPECT_EQ(DesktopUrlOpener::SpawnDetached({"true", "https://example.com"}), 0);
    EXPECT_EQ(DesktopUrlOpener::SpawnDetached({"tavoro-no-such-program", "x"}), ENOENT);
    // Without a program name there is nothing to start, so the empty list is reported as an
    // invalid argument.
    EXPECT_EQ(DesktopUrlOpener::SpawnDetached({}), EINVAL);
}

TEST(FakeUrlOpenerTest, RemembersEveryAddressAsGiven) {
    FakeUrlOpener opener;
    opener.Open("https://example.com");
    opener.Open("not even an address");
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{"https://example.com", "not even an address"}));
    opener.Clear();
    EXPECT_TRUE(opener.Opened().empty());
}

}  // namespace

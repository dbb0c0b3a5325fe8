/*
 * Checks the rules that decide which addresses may be fetched, how large a body may grow and how a
 * status becomes a response. Apart from the last test these are plain function calls with no
 * transfer behind them. The last one goes through HttpTransfers to show that the address rule is
 * applied when a request starts.
 */
#include "platform/net/HttpRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/net/HttpTransfers.h"
#include "tests/support/NetTestSupport.h"

namespace {

TEST(HttpRulesTest, OnlyHttpAndHttpsAddressesAreFetched) {
    struct Case {
        const char* url;
        bool fetched;
    };
    // The scheme matches in any letter case, but it must stand at the very start and be followed
    // by both slashes.
    const Case cases[] = {
        {"http://127.0.0.1/a", true},
        {"https://example.invalid/", true},
        {"HTTPS://EXAMPLE.INVALID", true},
        {"hTtP://x", true},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/a", false},
        {"data:text/plain,hi", false},
        {"javascript:alert(1)", false},
        {"blob:https://x/1", false},
        {"http:/one-slash", false},
        {" http://x", false},
        {"httpx://x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpRules::IsHttpUrl(c.url), c.fetched) << c.url;
}

TEST(HttpRulesTest, ABodyPassesTheCapOnlyWhenItWouldHoldMoreThanTheCap) {
    constexpr std::size_t kCap = 100;
    constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
    struct Case {
        std::size_t received, arriving;
        bool passes;
    };
    // The cap itself is allowed: 0 + 100 fits and 0 + 101 does not. The huge values would wrap if
    // simply added, (max - 1) + 10 giving 8, and so seem to fit.
    const Case cases[] = {
        {0, 0, false},  {0, 100, false}, {0, 101, true},        {99, 1, false},    {100, 0, false},
        {100, 1, true}, {101, 0, true},  {kHuge - 1, 10, true}, {10, kHuge, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpRules::PassesBodyCap(c.received, c.arriving, kCap), c.passes)
            << c.received << " + " << c.arriving;
    }
    EXPECT_EQ(HttpRules::BodyTooLarge(65536), "the answer is larger than 65536 bytes");
}

TEST(HttpRulesTest, AWholeAnswerWithAnErrorStatusKeepsItsBodyAndNamesItself) {
    // An error status is a failure but not a network error, since the server did answer in full.
    const HttpResponse missing = HttpRules::Answer(404, "not here");
    EXPECT_FALSE(missing.networkError);
    EXPECT_TRUE(missing.Failed());
    EXPECT_EQ(missing.error, "HTTP 404");
    EXPECT_EQ(missing.body, "not here");
    const HttpResponse fine = HttpRules::Answer(200, "hello");
    EXPECT_FALSE(fine.Failed());
    EXPECT_TRUE(fine.error.empty());
}

TEST(HttpRulesTest, AnAddressOfAnotherSchemeNeverReachesTheClient) {
    HttpTransfers transfers;
    const HttpOptions options = ShortHttpOptions();
    // A refused address still gets an id, and its failure is collected with Take like any other
    // outcome.
    const HttpTransfers::Id id = transfers.Start("file:///etc/passwd", options);
    EXPECT_EQ(transfers.InFlight(), 0u);
    const std::optional<HttpResponse> response = transfers.Take(id);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->networkError);
    EXPECT_EQ(response->error, HttpRules::kSchemeRefusal);
}

}  // namespace

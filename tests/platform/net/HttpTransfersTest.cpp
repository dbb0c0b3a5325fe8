/*
 * Runs HttpTransfers against local servers, with a fake clock in charge of its time limits. A test
 * starts a request, calls Perform until it has moved on, and collects the outcome once with Take,
 * which gives nothing while the transfer is still running. The tests cover answers that end by
 * themselves, deadlines, size caps, cancelling, transfers side by side and a transfer library that
 * cannot be loaded.
 */
#include "platform/net/HttpTransfers.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/net/NetModule.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ScopedModuleFolder.h"
#include "tests/support/TempFolder.h"

namespace {

class HttpTransfersTest : public ::testing::Test {
protected:
    HttpTransfersTest() {
        server.Serve("/hello", "hello");
        server.Redirect("/to-hello", "/hello");
        server.AddHostileRoutes();
        server.Start();
    }

    // Gives an empty optional if the transfer has not ended by the time RunToEnd gives up.
    std::optional<HttpResponse> Fetch(const std::string& url) {
        return RunToEnd(transfers, transfers.Start(url, options), options);
    }

    // The order of these members matters: the clock is built on transfers, so it must come after
    // it and be destroyed before it.
    LocalHttpServer server;
    HttpTransfers transfers;
    FakeHttpClock clock{transfers};
    HttpOptions options = ShortHttpOptions();
};

// The clock stands still, so no time limit can end these: each ends on its own.
TEST_F(HttpTransfersTest, EveryAnswerThatEndsOnItsOwnHasTheRightOutcome) {
    struct Case {
        std::string url;
        bool networkError;
        long status;
        std::string body;
    };
    // A network error leaves the body empty but keeps the last status seen: 200 when the body went
    // wrong, 302 when a redirect was not followed to its end, and 0 when no answer came at all.
    // Error statuses with a complete body are not network errors.
    const Case cases[] = {
        {server.url("/hello"), false, 200, "hello"},
        {server.url("/to-hello"), false, 200, "hello"},
        {server.url("/hostile/missing"), false, 404, "not here"},
        {server.url("/hostile/broken"), false, 500, "oops"},
        {server.url("/hostile/endless"), true, 200, ""},
        {server.url("/hostile/large"), true, 200, ""},
        {server.url("/hostile/short"), true, 200, ""},
        {server.url("/hostile/to-file"), true, 302, ""},
        {server.url("/hostile/loop"), true, 302, ""},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello", true, 0, ""},
        {"", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto response = Fetch(c.url);
        ASSERT_TRUE(response) << "the transfer did not end on its own";
        EXPECT_EQ(response->networkError, c.networkError) << response->error;
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.body);
        EXPECT_EQ(response->Failed(), c.status >= 400 || c.networkError);
        // The error text is filled in exactly when the response counts as failed.
        EXPECT_EQ(response->error.empty(), !response->Failed());
    }
    EXPECT_EQ(transfers.InFlight(), 0u);
}

TEST_F(HttpTransfersTest, ASilentOrSlowAnswerEndsExactlyAtItsDeadline) {
    using namespace std::chrono_literals;
    SilentServer silent;
    HttpOptions slowAllowed = options;
    // With no minimum speed, the trickling answer gets past the speed window and lives on until
    // the total limit.
    slowAllowed.lowSpeedBytesPerSecond = 0;
    struct Case {
        std::string url;
        HttpOptions options;
        std::chrono::milliseconds deadline;
        long status;
        std::string error;
    };
    // Each case reaches a different limit: the wait for an answer, the speed window and the total
    // time. The status is 0 only where no headers ever arrive.
    const Case cases[] = {
        {silent.url("/catalogue"), options, options.connectTimeout, 0, "no answer within 1000 ms"},
        {server.url("/hostile/trickle"), options, options.lowSpeedWindow, 200,
         "the answer came slower than 16 bytes a second for 1 s"},
        {server.url("/hostile/trickle"), slowAllowed, options.totalTimeout, 200,
         "the transfer took longer than 2000 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Read before the request starts, because the count carries over from earlier cases and
        // only an increase shows that this answer has begun.
        const int trickling = server.TrickleAnswers();
        const HttpTransfers::Id id = transfers.Start(c.url, c.options);
        // The silent server sends nothing, so there are no headers to wait for in its case.
        if (c.status != 0) {
            // The headers are out once the answer has begun; the next pass reads them.
            ASSERT_TRUE(StepUntil([&] { transfers.Perform(); },
                                  [&] { return server.TrickleAnswers() > trickling; }, 2s));
            transfers.Perform();
        }
        // For a limit of 1000 ms the clock goes to 999, where the transfer must still be running,
        // and then to 1000, where it must have ended.
        clock.Advance(c.deadline - 1ms);
        transfers.Perform();
        ASSERT_FALSE(transfers.Take(id)) << "ended before its deadline";
        clock.Advance(1ms);
        transfers.Perform();
        const std::optional<HttpResponse> response = transfers.Take(id);
        ASSERT_TRUE(response) << "outlived its deadline";
        EXPECT_TRUE(response->networkError);
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->error, c.error);
        EXPECT_EQ(response->body, "");
    }
    EXPECT_EQ(transfers.InFlight(), 0u);
}

TEST_F(HttpTransfersTest, AnErrorStatusNamesItself) {
    const auto response = Fetch(server.url("/hostile/missing"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->IsHttpError());
    EXPECT_EQ(response->error, "HTTP 404");
}

TEST_F(HttpTransfersTest, ABodyPastTheCapSaysSo) {
    for (const char* path : {"/hostile/endless", "/hostile/large"}) {
        SCOPED_TRACE(path);
        const auto response = Fetch(server.url(path));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->networkError);
        EXPECT_FALSE(response->error.empty());
    }
    // The endless answer can only be stopped by the cap, so its exact text is checked here, while
    // the loop above asks only for some explanation.
    const auto endless = Fetch(server.url("/hostile/endless"));
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless->error, "the answer is larger than 65536 bytes");
}

TEST_F(HttpTransfersTest, ACancelledTransferIsForgotten) {
    const HttpTransfers::Id id = transfers.Start(server.url("/hostile/trickle"), options);
    transfers.Perform();
    EXPECT_EQ(transfers.InFlight(), 1u);
    // Asking for the answer too early gives nothing and leaves the transfer running.
    EXPECT_FALSE(transfers.Take(id));
    transfers.Cancel(id);
    EXPECT_EQ(transfers.InFlight(), 0u);
    // Another pass after the cancel must not bring the transfer back or leave an answer behind.
    transfers.Perform();
    EXPECT_FALSE(transfers.Take(id));
    transfers.Cancel(id);  // a second cancel does nothing
}

TEST_F(HttpTransfersTest, TransfersInFlightTogetherEachGetTheirOwnAnswer) {
    const HttpTransfers::Id hello = transfers.Start(server.url("/hello"), options);
    const HttpTransfers::Id missing = transfers.Start(server.url("/hostile/missing"), options);
    // The later request is waited for first. The other may finish in the meantime, and its answer
    // must be kept until it is asked for.
    const auto second = RunToEnd(transfers, missing, options);
    const auto first = RunToEnd(transfers, hello, options);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->body, "hello");
    EXPECT_EQ(second->status, 404);
}

TEST_F(HttpTransfersTest, WithoutTheNetworkModuleEveryRequestEndsAsANetworkErrorThatSaysWhy) {
    // The loader is pointed at an empty folder, so the library cannot be found. The folder is
    // declared first because it must outlast the override that uses its path.
    const TempFolder empty;
    const ScopedModuleFolder missing(NetModule::Loader(), empty.path());
    const LogCapture log;
    // A new object is used so that its first request comes after the loader has been redirected.
    HttpTransfers offline;
    const HttpTransfers::Id first = offline.Start(server.url("/hello"), options);
    const HttpTransfers::Id second = offline.Start(server.url("/hello"), options);
    const HttpTransfers::Id cancelled = offline.Start(server.url("/hello"), options);
    EXPECT_NE(first, second);
    EXPECT_EQ(offline.InFlight(), 0u);
    // The failure is already waiting to be collected at this point, and cancelling must discard
    // it.
    offline.Cancel(cancelled);
    offline.Perform();
    for (const HttpTransfers::Id id : {first, second}) {
        const std::optional<HttpResponse> response = offline.Take(id);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->networkError);
        EXPECT_TRUE(response->Failed());
        EXPECT_TRUE(response->error.starts_with("the transfer library is not available ("))
            << response->error;
        // An outcome can be taken only once.
        EXPECT_FALSE(offline.Take(id));
    }
    EXPECT_FALSE(offline.Take(cancelled));
    // Three requests failed for the same reason, but the log mentions it once.
    EXPECT_EQ(log.Count("http: the transfer library is not available ("), 1);
    EXPECT_TRUE(server.RequestedTargets().empty());
}

}  // namespace

#include "platform/net/HttpTransfers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "tests/support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

HttpOptions ShortOptions() {
    HttpOptions options;
    options.connectTimeout = 1s;
    options.totalTimeout = 3s;
    options.lowSpeedBytesPerSecond = 16;
    options.lowSpeedWindow = 1s;
    options.maxBodyBytes = 64 * 1024;
    options.maxRedirects = 3;
    return options;
}

// Runs the transfer to its end, as frames would, giving up one second past its total timeout.
std::optional<HttpResponse> RunToEnd(HttpTransfers& transfers, HttpTransfers::Id id,
                                     const HttpOptions& options) {
    const auto deadline = Clock::now() + options.totalTimeout + 1s;
    while (Clock::now() < deadline) {
        transfers.Perform();
        if (auto response = transfers.Take(id)) return response;
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

class HttpTransfersTest : public ::testing::Test {
protected:
    HttpTransfersTest() {
        server.Serve("/hello", "hello");
        server.Serve("/missing", "not here", 404);
        server.Serve("/broken", "oops", 500);
        server.Redirect("/to-hello", "/hello");
        server.Redirect("/to-file", "file:///etc/passwd");
        server.Redirect("/loop", "/loop");
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                return server.Pause(1s) && sink.write("x", 1);
            });
        });
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'v');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Serve("/large", std::string(65 * 1024, 'l'));
        server.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Ten bytes of the thousand announced, then hang up.
                                         if (offset == 0) sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        server.Start();
    }

    LocalHttpServer server;
    HttpTransfers transfers;
};

TEST_F(HttpTransfersTest, EveryAnswerEndsWithinItsTimeoutWithTheRightOutcome) {
    SilentServer silent;
    struct Case {
        std::string url;
        bool networkError;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {server.url("/hello"), false, 200, "hello"},
        {server.url("/to-hello"), false, 200, "hello"},
        {server.url("/missing"), false, 404, "not here"},
        {server.url("/broken"), false, 500, "oops"},
        {silent.url("/catalogue"), true, 0, ""},
        {server.url("/trickle"), true, 200, ""},
        {server.url("/endless"), true, 200, ""},
        {server.url("/large"), true, 200, ""},
        {server.url("/short"), true, 200, ""},
        {server.url("/to-file"), true, 302, ""},
        {server.url("/loop"), true, 302, ""},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello", true, 0, ""},
        {"", true, 0, ""},
    };
    const HttpOptions options = ShortOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto response = RunToEnd(transfers, transfers.Start(c.url, options), options);
        ASSERT_TRUE(response) << "the transfer outlived its timeout";
        EXPECT_EQ(response->networkError, c.networkError) << response->error;
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.body);
        EXPECT_EQ(response->Failed(), c.status >= 400 || c.networkError);
        EXPECT_EQ(response->error.empty(), !response->Failed());
    }
    EXPECT_EQ(transfers.InFlight(), 0u);
}

TEST_F(HttpTransfersTest, AnErrorStatusNamesItself) {
    const HttpOptions options = ShortOptions();
    const auto response =
        RunToEnd(transfers, transfers.Start(server.url("/missing"), options), options);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->IsHttpError());
    EXPECT_EQ(response->error, "HTTP 404");
}

TEST_F(HttpTransfersTest, ABodyPastTheCapSaysSo) {
    const HttpOptions options = ShortOptions();
    for (const char* path : {"/endless", "/large"}) {
        SCOPED_TRACE(path);
        const auto response =
            RunToEnd(transfers, transfers.Start(server.url(path), options), options);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->networkError);
        EXPECT_FALSE(response->error.empty());
    }
    const auto endless =
        RunToEnd(transfers, transfers.Start(server.url("/endless"), options), options);
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless->error, "the answer is larger than 65536 bytes");
}

TEST_F(HttpTransfersTest, ACancelledTransferIsForgotten) {
    const HttpOptions options = ShortOptions();
    const HttpTransfers::Id id = transfers.Start(server.url("/trickle"), options);
    transfers.Perform();
    EXPECT_EQ(transfers.InFlight(), 1u);
    EXPECT_FALSE(transfers.Take(id));
    transfers.Cancel(id);
    EXPECT_EQ(transfers.InFlight(), 0u);
    transfers.Perform();
    EXPECT_FALSE(transfers.Take(id));
    transfers.Cancel(id);  // a second cancel does nothing
}

TEST_F(HttpTransfersTest, TransfersInFlightTogetherEachGetTheirOwnAnswer) {
    const HttpOptions options = ShortOptions();
    const HttpTransfers::Id hello = transfers.Start(server.url("/hello"), options);
    const HttpTransfers::Id missing = transfers.Start(server.url("/missing"), options);
    const auto second = RunToEnd(transfers, missing, options);
    const auto first = RunToEnd(transfers, hello, options);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->body, "hello");
    EXPECT_EQ(second->status, 404);
}

}  // namespace

/*
 * Tests awaiting HTTP requests from coroutines, with a real server on this machine and frames
 * stepped by hand. A Fetcher starts a request and suspends; later frames move the transfer on and
 * resume the routine, which stores the response in got. The tests watch that field, and the count
 * of transfers in flight, to see when a request ends or is cancelled.
 */
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/NetTestSupport.h"

namespace {

class Fetcher : public Component {
public:
    // The address is taken by value because the routine outlives the call: a reference to the
    // caller's temporary string would dangle once the routine suspends.
    Routine Fetch(std::string url) {
        ++started;
        got = co_await Http::Get(url, ShortHttpOptions());
    }
    Routine FetchRefused() { got = co_await HttpRequest::Refused("no server"); }

    int started = 0;
    // Empty until the awaited request has ended, whether well or badly.
    std::optional<HttpResponse> got;
};

class HttpRequestTest : public ::testing::Test {
protected:
    // The routes are set up before the server starts to answer.
    HttpRequestTest() {
        server.Serve("/hello", "hello");
        server.AddHostileRoutes();
        server.Start();
        fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    }

    // Returns false if no answer came before the deadline, so callers assert on it before they
    // read got.
    bool RunUntilAnswered() {
        return StepUntil([this] { h.backend.RunFrame(); },
                         [this] { return fetcher->got.has_value(); },
                         TransferDeadline(ShortHttpOptions()));
    }

    // Declared first, so it exists before the constructor body creates the Fetcher and is
    // destroyed after the server.
    Harness h;
    LocalHttpServer server;
    Fetcher* fetcher = nullptr;
};

TEST_F(HttpRequestTest, ARoutineResumesWithTheAnswer) {
    fetcher->StartCoroutine(fetcher->Fetch(server.url("/hello")));
    EXPECT_FALSE(fetcher->got);  // the request went out; the answer comes in a later pass
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_FALSE(fetcher->got->Failed());
    EXPECT_EQ(fetcher->got->text(), "hello");
}

TEST_F(HttpRequestTest, ARefusedRequestFailsInTheRoutinePass) {
    fetcher->StartCoroutine(fetcher->FetchRefused());
    EXPECT_FALSE(fetcher->got);
    // A refusal needs no transfer, yet it still takes a frame to arrive, so callers see the same
    // order of events as with a real answer.
    h.backend.RunFrame();
    ASSERT_TRUE(fetcher->got);
    EXPECT_TRUE(fetcher->got->networkError);
    EXPECT_EQ(fetcher->got->error, "no server");
}

TEST_F(HttpRequestTest, AStoppedRoutineOrADestroyedObjectCancelsItsTransfer) {
    enum class End { Stop, Destroy, Deactivate };
    for (const End end : {End::Stop, End::Destroy, End::Deactivate}) {
        SCOPED_TRACE(static_cast<int>(end));
        Fetcher* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
        // The trickling answer keeps the transfer open, so it is the ending below that brings the
        // count to zero and not a finished download.
        const Coroutine handle = f->StartCoroutine(f->Fetch(server.url("/hostile/trickle")));
        h.backend.RunFrames(3);
        // Each round must begin with exactly one transfer, or the zero checked afterwards would
        // prove nothing.
        ASSERT_EQ(HttpTransfers::Main().InFlight(), 1u);
        switch (end) {
            case End::Stop:
                f->StopCoroutine(handle);
                break;
            case End::Destroy:
                Destroy(f->gameObject());
                break;
            case End::Deactivate:
                f->gameObject()->SetActive(false);
                break;
        }
        h.backend.RunFrames(2);
        EXPECT_EQ(HttpTransfers::Main().InFlight(), 0u);
    }
}

TEST_F(HttpRequestTest, TransfersAwaitedTogetherAllFinish) {
    std::vector<Fetcher*> fetchers;
    for (int i = 0; i < 4; ++i) {
        fetchers.push_back(GameObject::Create("Fetcher")->AddComponent<Fetcher>());
        fetchers.back()->StartCoroutine(
            fetchers.back()->Fetch(server.url(i % 2 ? "/hello" : "/hostile/missing")));
    }
    const bool all =
        StepUntil([this] { h.backend.RunFrame(); },
                  [&] {
                      return std::all_of(fetchers.begin(), fetchers.end(),
                                         [](const Fetcher* f) { return f->got.has_value(); });
                  },
                  TransferDeadline(ShortHttpOptions()));
    ASSERT_TRUE(all);
    // Even fetchers asked for the missing page and odd ones for the greeting, so a mixed-up answer
    // shows as a wrong status.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fetchers[i]->got->status, i % 2 ? 200 : 404);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/CPManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/NetTestSupport.h"

// A cross-promotion manager on a panel with a video player and a name label, fetching from a
// loopback content server under short network limits, whose clock moves only when the test
// says, in a harness with the fakes. Every
// event it raises is recorded in order as "Event:id" (id -1 for none).
class CPManagerFixture : public ::testing::Test {
protected:
    static constexpr const char* kIdentifier = "com.tavoro.test";
    static constexpr const char* kCataloguePath = "/datavideo/Data/com.tavoro.test";

    CPManagerFixture();
    ~CPManagerFixture() override;

    // An entry whose video the server serves at /videos/<id>.mp4 and caches at <id>.mp4.
    static AdsVideoData Entry(int id, const std::string& server);
    static std::string CatalogueText(const std::vector<AdsVideoData>& entries);
    // Serves the catalogue and, for each entry, a real clip at its file_url path.
    void ServeCatalogue(const std::vector<AdsVideoData>& entries);
    // The shipped clips' bytes.
    static std::string ClipBytes();
    // Puts a complete video at the entry's cache path, as a former run would have.
    void Cache(const AdsVideoData& entry, const std::string& bytes = ClipBytes()) const;

    // Builds the manager, with the built-in catalogue as both its text and its stored copy,
    // and starts the server. Its Start runs in the first frame.
    CPManager* Build(const std::string& builtIn);
    void StartServer();
    // Frames until the condition holds, or the network limits plus a second pass.
    bool RunUntil(const std::function<bool()>& done);
    // Frames until the catalogue is in and the pass over its videos is over: no download has
    // been under way for a few frames, giving each entry of the stored copy (at least one) the
    // network limits plus a second.
    bool RunUntilPassEnds();
    // Runs until the one transfer in flight has stalled, on a silent server (it went out) or
    // on /hostile/trickle (its answer began), then moves the network clock to the limit that
    // ends it: the connect timeout or the slow-answer window.
    void StallUntilTheDeadline(bool silent);
    void RunSeconds(float seconds) { h.backend.RunSeconds(seconds); }

    // The files in the data folder and below, relative to it, with the store's own left out.
    std::vector<std::string> DataFiles() const;
    std::string ServerBase() const { return server.url(""); }

    Harness h;
    LocalHttpServer server;
    FakeHttpClock httpClock{HttpTransfers::Main()};
    CPManager* manager = nullptr;
    GameObject* panel = nullptr;
    VideoPlayer* player = nullptr;
    Text* name = nullptr;
    std::vector<std::string> events;
};

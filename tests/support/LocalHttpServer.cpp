/*
 * Runs an httplib server on the loopback address for tests, with ready-made good and bad answers.
 * The constructor takes the port and hooks in the recording of request targets; routes come next,
 * and Start hands the listening loop to a thread. Handlers run on the library's threads while the
 * test reads the counts, so the targets, the trickle count and the stopping flag share one mutex.
 * Beside it stand a socket that listens without ever accepting, and an address whose port was just
 * given back.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

struct LocalHttpServer::State {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable wake;
    // Set once, by the destructor, and never cleared; it is the condition that Pause waits for on
    // wake.
    bool stopping = false;
    std::vector<std::string> targets;
    int trickleAnswers = 0;
};

LocalHttpServer::LocalHttpServer() : state_(std::make_unique<State>()) {
    // One request per connection, so stopping never waits for an idle connection to time out.
    state_->server.set_keep_alive_max_count(1);
    // Runs before a route is looked up, so a target is noted even when it ends in a 404 for want
    // of a route.
    state_->server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(state_->mutex);
            state_->targets.push_back(request.target);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    // Bound at once, so addresses are known while routes are added.
    port_ = state_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the local test server could not bind a port");
}

LocalHttpServer::~LocalHttpServer() {
    // The library closes its listening socket only when it has been listening.
    if (!state_->thread.joinable()) Start();
    {
        // Changing the flag under the mutex keeps a handler from testing it, missing the
        // notification and then sleeping its full time. Waking comes before the join, because the
        // listening loop ends only after its running handlers have returned.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

void LocalHttpServer::Get(const std::string& pattern, Handler handler) {
    state_->server.Get(pattern, std::move(handler));
}

// The path is used as a pattern, so characters special to regular expressions keep that meaning.
// The handler owns the body and copies it into each answer, so a route can be asked again and
// again.
void LocalHttpServer::Serve(const std::string& path, std::string body, int status) {
    Get(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/octet-stream");
    });
}

void LocalHttpServer::Redirect(const std::string& path, const std::string& location) {
    Get(path, [location](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(location);
    });
}

// Returns only once the library reports that it is running, so a stop() right afterwards finds a
// loop to end and the destructor's join can return.
void LocalHttpServer::Start() {
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
    while (!state_->server.is_running()) std::this_thread::yield();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::RequestedTargets() const {
    std::lock_guard lock(state_->mutex);
    return state_->targets;
}

int LocalHttpServer::TrickleAnswers() const {
    std::lock_guard lock(state_->mutex);
    return state_->trickleAnswers;
}

// Counts on a copy, so the lock is not held meanwhile. The match is exact and includes the query:
// "/a?x=1" does not count towards "/a".
int LocalHttpServer::RequestCount(const std::string& target) const {
    const std::vector<std::string> targets = RequestedTargets();
    return static_cast<int>(std::count(targets.begin(), targets.end(), target));
}

const std::vector<std::string>& LocalHttpServer::HostilePaths() {
    static const std::vector<std::string> paths = {
        "/hostile/trickle", "/hostile/endless", "/hostile/large",   "/hostile/short",
        "/hostile/to-file", "/hostile/loop",    "/hostile/missing", "/hostile/broken",
    };
    return paths;
}

void LocalHttpServer::AddHostileRoutes() {
    Get("/hostile/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // The library calls the provider again for each piece, passing the bytes sent so
                // far; offset 0 therefore marks the first call, and an answer is counted once.
                if (offset == 0) {
                    std::lock_guard lock(state_->mutex);
                    ++state_->trickleAnswers;
                }
                // False ends the answer, either because the server is stopping or because the
                // client has gone.
                return Pause(std::chrono::seconds(1)) && sink.write("x", 1);
            });
    });
    Get("/hostile/endless", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            // Nothing here marks the body as done, so it runs until a write fails. At 16 KiB a
            // call, the fifth call passes the 64 KiB cap of ShortHttpOptions.
            static const std::string chunk(16 * 1024, 'v');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    Serve("/hostile/large", std::string(kHostileLargeBytes, 'l'));
    Get("/hostile/short", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Ten bytes of the thousand announced, then hang up.
                                     if (offset == 0) sink.write("0123456789", 10);
                                     // False breaks off the answer with 990 announced bytes
                                     // unsent.
                                     return false;
                                 });
    });
    Redirect("/hostile/to-file", "file:///etc/passwd");
    Redirect("/hostile/loop", "/hostile/loop");
    Serve("/hostile/missing", "not here", 404);
    Serve("/hostile/broken", "oops", 500);
}

bool LocalHttpServer::Pause(std::chrono::milliseconds duration) const {
    std::unique_lock lock(state_->mutex);
    // wait_for gives the flag's value, so true here means the whole duration passed. The mutex is
    // released during the wait, so other requests are still recorded.
    return !state_->wake.wait_for(lock, duration, [this] { return state_->stopping; });
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address leaves its port at zero, so the kernel picks a free one at bind; getsockname
    // writes the choice back into address, where port_ is read from.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the silent test server could not listen");
    }
    port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    if (socket_ >= 0) ::close(socket_);
}

// Lets the kernel pick a free port by binding to port zero, then closes the socket without ever
// listening on it.
std::string UnreachableAddress(const std::string& path) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port for an unreachable address");
    }
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

std::string SilentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

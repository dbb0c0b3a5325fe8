#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// An HTTP server on 127.0.0.1 at a free port, answering on its own threads from Start until it
// goes, for tests of the network code. Its port is taken when it is made, so addresses are
// known before Start. Nothing it serves leaves the machine.
class LocalHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalHttpServer();
    ~LocalHttpServer();  // stops, waking any handler held in Pause
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Routes GET requests whose path matches the regular expression. Add routes before Start.
    void Get(const std::string& pattern, Handler handler);
    // Serves fixed text with a status.
    void Serve(const std::string& path, std::string body, int status = 200);
    // Answers with a 302 to the given address.
    void Redirect(const std::string& path, const std::string& location);
    // The answers no client should have to live with, each under kHostilePaths: a byte a
    // second, a body without a length that never ends, a body longer than the length cap
    // allows, a body shorter than its announced length, a redirect to a file address, a
    // redirect to itself, 404 and 500.
    void AddHostileRoutes();
    static const std::vector<std::string>& HostilePaths();
    // The size of /hostile/large, past any cap a test sets (a cap of 64 KiB at most).
    static constexpr std::size_t kHostileLargeBytes = 65 * 1024;
    void Start();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // Every request target (path and query) asked for so far, in order of arrival.
    std::vector<std::string> RequestedTargets() const;
    int RequestCount(const std::string& target) const;
    // How many /hostile/trickle answers have begun: their headers are out, the first byte of
    // their body a second away.
    int TrickleAnswers() const;

    // Sleeps in a handler; returns false at once when the server is stopping.
    bool Pause(std::chrono::milliseconds duration) const;

private:
    struct State;
    std::unique_ptr<State> state_;
    int port_ = 0;
};

// A port that takes connections and never answers: the kernel accepts them on the listening
// socket, nobody reads or writes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens: connecting is refused at once.
std::string UnreachableAddress(const std::string& path);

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
    bool stopping = false;
    std::vector<std::string> paths;
};

LocalHttpServer::LocalHttpServer() : state_(std::make_unique<State>()) {
    // One request per connection, so stopping never waits for an idle connection to time out.
    state_->server.set_keep_alive_max_count(1);
    state_->server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(state_->mutex);
            state_->paths.push_back(request.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
}

LocalHttpServer::~LocalHttpServer() {
    {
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

void LocalHttpServer::Start() {
    port_ = state_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the local test server could not bind a port");
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
    while (!state_->server.is_running()) std::this_thread::yield();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::RequestedPaths() const {
    std::lock_guard lock(state_->mutex);
    return state_->paths;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    const std::vector<std::string> paths = RequestedPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

bool LocalHttpServer::Pause(std::chrono::milliseconds duration) const {
    std::unique_lock lock(state_->mutex);
    return !state_->wake.wait_for(lock, duration, [this] { return state_->stopping; });
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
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

std::string SilentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpDeadlines.h"
#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

// Every HTTP GET in flight, moved along without blocking by Perform, which the frame calls
// once (through the waits that await the transfers), and ended there once a time limit of its
// HttpOptions passes (HttpDeadlines). Only http and https are spoken, also after a redirect;
// TLS peers are verified. Main thread only. libcurl's code is the network module's
// (NetModule.h), opened at the first Start; without the module every request ends as a
// network error that says why.
class HttpTransfers {
public:
    using Id = HttpClient::Id;  // 0 names no transfer
    using Clock = HttpDeadlines::Clock;
    using Now = std::function<Clock::time_point()>;

    HttpTransfers();
    ~HttpTransfers();  // cancels whatever is still in flight
    HttpTransfers(const HttpTransfers&) = delete;
    HttpTransfers& operator=(const HttpTransfers&) = delete;

    // The transfers of the running game.
    static HttpTransfers& Main();

    Id Start(const std::string& url, const HttpOptions& options);
    // Stops the transfer and forgets it; an unknown or finished id is harmless.
    void Cancel(Id id) noexcept;
    // Sends and receives what is ready on every transfer, without waiting.
    void Perform();
    // Performs at most once per engine frame, however many waits ask in that frame.
    void PerformOncePerFrame();

    // The outcome of a finished transfer, taken once; none while it runs or for an unknown id.
    std::optional<HttpResponse> Take(Id id);
    std::size_t InFlight() const;

    // The clock the time limits read: the steady clock, unless a test drives one of its own.
    // Transfers in flight keep the times they started at, so change it with none in flight.
    void UseClock(Now now);

private:
    // Ends every transfer whose time limit has passed.
    void KeepDeadlines();

    // The module's client, made at the first Start; nullptr when there is none.
    HttpClient* Client();

    std::unique_ptr<HttpClient> client_;
    Now now_ = Clock::now;
    HttpDeadlines deadlines_;
    bool asked_ = false;
    // Why a request cannot go out, once the client is known to be missing.
    std::string refusal_;
    // Requests that never went out, with their outcome, until taken.
    std::map<Id, HttpResponse> refused_;
    Id nextId_ = 1;
    std::uint64_t lastFrame_ = ~std::uint64_t{0};
};

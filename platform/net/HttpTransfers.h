#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

// Every HTTP GET in flight, moved along without blocking by Perform, which the frame calls
// once (through the waits that await the transfers). Only http and https are spoken, also
// after a redirect; TLS peers are verified. Main thread only.
class HttpTransfers {
public:
    using Id = std::uint64_t;  // 0 names no transfer
    struct Transfer;           // one transfer's handle, body so far and outcome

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

private:
    void CollectFinished();
    void Finish(Transfer& transfer, int code);

    void* multi_ = nullptr;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
    Id nextId_ = 1;
    std::uint64_t lastFrame_ = ~std::uint64_t{0};
};

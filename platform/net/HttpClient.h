#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

// What a transfer in flight has received so far, which its deadlines (HttpDeadlines) read.
struct HttpProgress {
    bool answering = false;      // the server's headers are in
    std::uint64_t received = 0;  // body bytes so far
};

// The network module's transfers, behind HttpTransfers (which says what each call does). The
// caller names each transfer by an id of its own, never 0 and never used twice.
class HttpClient {
public:
    using Id = std::uint64_t;

    virtual ~HttpClient() = default;

    virtual void Start(Id id, const std::string& url, const HttpOptions& options) = 0;
    virtual void Cancel(Id id) noexcept = 0;
    virtual void Perform() = 0;
    // How far a transfer in flight has come; none once it has finished or for an unknown id.
    virtual std::optional<HttpProgress> Progress(Id id) const = 0;
    // Ends a transfer in flight as a network error that says `why` (a deadline passed).
    virtual void Stop(Id id, const std::string& why) = 0;
    virtual std::optional<HttpResponse> Take(Id id) = 0;
    virtual std::size_t InFlight() const = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"

// The network module's transfers, behind HttpTransfers (which says what each call does). The
// caller names each transfer by an id of its own, never 0 and never used twice.
class HttpClient {
public:
    using Id = std::uint64_t;

    virtual ~HttpClient() = default;

    virtual void Start(Id id, const std::string& url, const HttpOptions& options) = 0;
    virtual void Cancel(Id id) noexcept = 0;
    virtual void Perform() = 0;
    virtual std::optional<HttpResponse> Take(Id id) = 0;
    virtual std::size_t InFlight() const = 0;
};

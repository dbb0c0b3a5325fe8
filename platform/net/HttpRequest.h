#pragma once

#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransfers.h"

// An HTTP GET awaited inside a routine:
//     HttpResponse answer = co_await Http::Get(url);
// The request goes out when it is made; the routine pass moves every transfer along once per
// frame and resumes the routine when its answer is complete. A routine stopped while it waits,
// or whose object is destroyed, cancels its transfer, and nothing of the answer is kept.
class HttpRequest : public EngineWait {
public:
    HttpRequest(const std::string& url, const HttpOptions& options);
    // A request refused before it reached the network; it ends as a network error with `why`
    // in the routine pass, like any other.
    static HttpRequest Refused(std::string why);
    ~HttpRequest() override;
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool Ready() override;
    void Cancel() noexcept override;
    HttpResponse await_resume();

private:
    HttpRequest() = default;

    HttpTransfers::Id id_ = 0;
    std::optional<HttpResponse> response_;
};

namespace Http {
HttpRequest Get(const std::string& url, const HttpOptions& options);
}  // namespace Http

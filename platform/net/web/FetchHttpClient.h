#pragma once

#include <map>
#include <memory>

#include "platform/net/HttpClient.h"

struct emscripten_fetch_t;

// HttpTransfers' work in a page, on emscripten's fetch API (the browser's XMLHttpRequest): every
// transfer runs in the browser, which calls back between frames, so nothing ever waits. The
// limits are the desktop's: HttpTransfers ends a transfer past its time limits (the browser's
// own timeout is only a backstop, a second later); a body is counted as it arrives and dropped,
// the transfer stopped, once it passes the cap. Redirects are the browser's to follow, and it
// follows only http and https ones.
class FetchHttpClient final : public HttpClient {
public:
    struct Transfer;  // one transfer's fetch, progress and outcome

    FetchHttpClient();
    ~FetchHttpClient() override;  // cancels whatever is still in flight
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Start(Id id, const std::string& url, const HttpOptions& options) override;
    void Cancel(Id id) noexcept override;
    void Perform() override;
    std::optional<HttpProgress> Progress(Id id) const override;
    void Stop(Id id, const std::string& why) override;
    std::optional<HttpResponse> Take(Id id) override;
    std::size_t InFlight() const override;

private:
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
};

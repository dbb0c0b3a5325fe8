#pragma once

#include <map>
#include <memory>

#include "platform/net/HttpClient.h"

// HttpTransfers' work on libcurl's multi interface, inside the network module.
class CurlClient final : public HttpClient {
public:
    struct Transfer;  // one transfer's handle, body so far and outcome

    // A client whose multi handle is ready; nullptr when libcurl cannot start.
    static CurlClient* New();
    ~CurlClient() override;  // cancels whatever is still in flight
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    void Start(Id id, const std::string& url, const HttpOptions& options) override;
    void Cancel(Id id) noexcept override;
    void Perform() override;
    std::optional<HttpProgress> Progress(Id id) const override;
    void Stop(Id id, const std::string& why) override;
    std::optional<HttpResponse> Take(Id id) override;
    std::size_t InFlight() const override;

private:
    explicit CurlClient(void* multi);
    void CollectFinished();
    void Finish(Transfer& transfer, int code);
    static long StatusOf(const Transfer& transfer);
    // Hands the transfer's handle back to curl; its outcome stays until taken.
    void Release(Transfer& transfer);

    void* multi_;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
};

/*
 * Ties one awaited GET to the shared transfers through id_, which is non-zero only while the
 * transfer runs or its outcome waits to be taken.
 */
#include "platform/net/HttpRequest.h"

#include <utility>

HttpRequest::HttpRequest(const std::string& url, const HttpOptions& options)
    : id_(HttpTransfers::Main().Start(url, options)) {}

HttpRequest HttpRequest::Refused(std::string why) {
    HttpRequest request;
    request.response_ = HttpResponse::NetworkFailure(std::move(why));
    return request;
}

// The source gives up its id, so its destructor does not cancel the moved transfer.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : id_(std::exchange(other.id_, 0)), response_(std::move(other.response_)) {}

HttpRequest::~HttpRequest() {
    Cancel();
}

bool HttpRequest::Ready() {
    if (response_) return true;
    HttpTransfers& transfers = HttpTransfers::Main();
    transfers.PerformOncePerFrame();
    response_ = transfers.Take(id_);
    // The outcome can be taken only once; with id_ at 0 a later Cancel leaves the transfers alone.
    if (response_) id_ = 0;
    return response_.has_value();
}

void HttpRequest::Cancel() noexcept {
    if (id_ != 0) HttpTransfers::Main().Cancel(id_);
    id_ = 0;
}

HttpResponse HttpRequest::await_resume() {
    return response_ ? std::move(*response_) : HttpResponse::NetworkFailure("cancelled");
}

namespace Http {

HttpRequest Get(const std::string& url, const HttpOptions& options) {
    return HttpRequest(url, options);
}

}  // namespace Http

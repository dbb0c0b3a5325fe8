#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// How a finished transfer ended. A network error means no complete answer arrived (refused,
// timed out, cut short, too large, a scheme other than http or https, cancelled); otherwise
// status is the server's HTTP status, and 400 or above counts as an error too.
struct HttpResponse {
    bool networkError = false;
    long status = 0;    // 0 when no answer arrived
    std::string error;  // why it failed, empty on success
    std::string body;   // what arrived, even on an error status

    bool IsHttpError() const { return !networkError && status >= 400; }
    bool Failed() const { return networkError || IsHttpError(); }

    std::string_view text() const { return body; }
    std::span<const std::byte> bytes() const {
        return std::as_bytes(std::span<const char>(body.data(), body.size()));
    }

    // A transfer that never reached the network, with its reason.
    static HttpResponse NetworkFailure(std::string why) {
        HttpResponse response;
        response.networkError = true;
        response.error = std::move(why);
        return response;
    }
};

#include "platform/net/web/FetchHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/net/HttpRules.h"

namespace {

constexpr unsigned short kHeadersReceived = 2;  // the XMLHttpRequest's readyState
constexpr unsigned short kDone = 4;
// HttpTransfers keeps the time limits; the browser's own timeout, this much later, only backs
// them up should Perform stop being called.
constexpr std::chrono::seconds kBackstop{1};

}  // namespace

// Stops the browser's request behind a fetch. emscripten_fetch_close alone leaves it running,
// and it would write its answer into the freed fetch.
// Whether the browser can parse the address at all; it throws on one it cannot.
// clang-format off
EM_JS(int, tavoro_is_fetchable, (const char* url), {
    try {
        new URL(UTF8ToString(url));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, tavoro_abort_fetch, (unsigned int id), {
    if (typeof Fetch === "undefined" || !Fetch.xhrs) return;
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});
// clang-format on

struct FetchHttpClient::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    HttpOptions options;
    std::uint64_t received = 0;
    bool answering = false;  // the server's headers are in
    bool done = false;
    HttpResponse response;

    static Transfer* Of(emscripten_fetch_t* fetch) {
        return static_cast<Transfer*>(fetch->userData);
    }

    // The status of an answer, 0 before its headers arrived.
    static long Status(const emscripten_fetch_t* of) {
        if (!of || of->readyState < kHeadersReceived) return 0;
        const long status = of->status;
        return status >= 100 && status <= 599 ? status : 0;
    }

    // Ends the transfer as a network error; the browser's request is stopped at once.
    void Stop(const std::string& why) {
        if (done) return;
        const long status = Status(fetch);
        done = true;
        if (fetch) tavoro_abort_fetch(fetch->id);
        response = HttpResponse::NetworkFailure(why);
        response.status = status;
    }

    // The fetch is freed only once its request can no longer call back.
    void Release() {
        if (!fetch) return;
        if (!done) tavoro_abort_fetch(fetch->id);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        fetch = nullptr;
    }

    void Arrived(std::uint64_t loaded, std::uint64_t announced) {
        answering = true;
        received = loaded;
        const std::size_t cap = options.maxBodyBytes;
        if (HttpRules::PassesBodyCap(0, received, cap) ||
            HttpRules::PassesBodyCap(0, announced, cap))
            Stop(HttpRules::BodyTooLarge(cap));
    }

    // `of` is this transfer's fetch, which the browser may end before emscripten_fetch returns.
    void Complete(const emscripten_fetch_t* of) {
        if (done) return;
        const long status = Status(of);
        const std::uint64_t bytes = of->numBytes;
        if (HttpRules::PassesBodyCap(0, bytes, options.maxBodyBytes)) {
            Stop(HttpRules::BodyTooLarge(options.maxBodyBytes));
            return;
        }
        done = true;
        response = HttpRules::Answer(status, std::string(of->data, bytes));
    }

    void Failed(const emscripten_fetch_t* of) {
        if (done) return;
        // The browser reports an error status of a whole answer as an error too.
        if (of->readyState == kDone && Status(of) >= 300) {
            Complete(of);
            return;
        }
        Stop("the browser could not fetch it (refused, unreachable or not allowed)");
    }
};

namespace {

void OnSuccess(emscripten_fetch_t* fetch) {
    if (auto* transfer = FetchHttpClient::Transfer::Of(fetch)) transfer->Complete(fetch);
}

void OnError(emscripten_fetch_t* fetch) {
    if (auto* transfer = FetchHttpClient::Transfer::Of(fetch)) transfer->Failed(fetch);
}

void OnProgress(emscripten_fetch_t* fetch) {
    if (auto* transfer = FetchHttpClient::Transfer::Of(fetch))
        transfer->Arrived(fetch->dataOffset + fetch->numBytes, fetch->totalBytes);
}

void OnReadyStateChange(emscripten_fetch_t* fetch) {
    auto* transfer = FetchHttpClient::Transfer::Of(fetch);
    if (transfer && fetch->readyState >= kHeadersReceived) transfer->answering = true;
}

}  // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    while (!transfers_.empty()) Cancel(transfers_.begin()->first);
}

void FetchHttpClient::Start(Id id, const std::string& url, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->options = options;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network; without it emscripten first looks for the address in
    // a cache of its own in IndexedDB, and reports a miss there as a 404 of the answer.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<std::uint32_t>((options.totalTimeout + kBackstop).count());
    attr.userData = transfer.get();
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.onreadystatechange = OnReadyStateChange;
    Transfer& started = *transfers_.emplace(id, std::move(transfer)).first->second;
    if (!tavoro_is_fetchable(url.c_str())) {
        started.Stop("the address cannot be read");
        return;
    }
    started.fetch = emscripten_fetch(&attr, url.c_str());
    if (!started.fetch && !started.done) started.Stop("the transfer could not be set up");
}

void FetchHttpClient::Cancel(Id id) noexcept {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    found->second->Release();
    transfers_.erase(found);
}

void FetchHttpClient::Perform() {
    for (auto& [id, transfer] : transfers_) {
        if (transfer->done) transfer->Release();
    }
}

std::optional<HttpProgress> FetchHttpClient::Progress(Id id) const {
    const auto found = transfers_.find(id);
    if (found == transfers_.end() || found->second->done) return std::nullopt;
    return HttpProgress{found->second->answering, found->second->received};
}

void FetchHttpClient::Stop(Id id, const std::string& why) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end() || found->second->done) return;
    found->second->Stop(why);
    found->second->Release();
}

std::optional<HttpResponse> FetchHttpClient::Take(Id id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end() || !found->second->done) return std::nullopt;
    found->second->Release();
    HttpResponse response = std::move(found->second->response);
    transfers_.erase(found);
    return response;
}

std::size_t FetchHttpClient::InFlight() const {
    std::size_t count = 0;
    for (const auto& [id, transfer] : transfers_) count += transfer->done ? 0 : 1;
    return count;
}

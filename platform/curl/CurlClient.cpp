/*
 * Runs HTTP transfers on one libcurl multi handle without blocking its caller. Start sets up an
 * easy handle and files it under the caller's id; Perform moves the transfers along and turns
 * those that finished into responses, which wait in the map until Take removes them. Stop ends a
 * transfer but leaves a failure to be taken, while Cancel drops it with no response. Nothing
 * advances between calls to Perform.
 */
#include "platform/curl/CurlClient.h"

#include <curl/curl.h>

#include <chrono>

#include "platform/net/HttpRules.h"

namespace {

constexpr const char* kWebSchemes = "http,https";
constexpr const char* kUserAgent = "tavoro";
// HttpTransfers keeps the time limits; curl's own, this much later, only back them up should
// Perform stop being called.
constexpr std::chrono::seconds kBackstop{1};

// Adding seconds to milliseconds gives milliseconds, so a limit of 5000 becomes 6000.
long BackstopMilliseconds(std::chrono::milliseconds limit) {
    return static_cast<long>((limit + kBackstop).count());
}

// Ours checks the speed window by window, so a slow answer may run two windows before it ends;
// curl's averages over its span.
long BackstopSeconds(std::chrono::seconds lowSpeedWindow) {
    // A window of 10 seconds becomes 2 * 10 + 1 = 21.
    return static_cast<long>((2 * lowSpeedWindow + kBackstop).count());
}

bool GlobalInit() {
    // The static is initialised once, even when threads race to it, and a failure is remembered
    // rather than tried again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

// easy is set while the transfer is in flight and null once done is true. curl holds the address
// of this struct and of errorText, so it lives behind a unique_ptr and must outlast its easy
// handle.
struct CurlClient::Transfer {
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    bool done = false;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// curl's own size limit trusts the announced length; this one counts what really arrives.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before the append, so a chunk that fails the check is never stored.
    if (HttpRules::PassesBodyCap(transfer->body.size(), bytes, transfer->maxBody)) {
        transfer->tooLarge = true;
        return 0;  // anything short of `bytes` makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void Configure(CURL* easy, const std::string& url, const HttpOptions& options,
               CurlClient::Transfer& transfer) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
    // Redirects are followed, so their schemes are limited too; an answer must not lead curl on to
    // a file or another protocol.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, BackstopMilliseconds(options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, BackstopMilliseconds(options.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, BackstopSeconds(options.lowSpeedWindow));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Timeouts must not raise signals in a game with other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

}  // namespace

CurlClient* CurlClient::New() {
    CURLM* multi = GlobalInit() ? curl_multi_init() : nullptr;
    return multi ? new CurlClient(multi) : nullptr;
}

CurlClient::CurlClient(void* multi) : multi_(multi) {}

// Each Cancel erases one entry, which ends the loop. The easy handles must leave the multi handle
// before it is cleaned up.
CurlClient::~CurlClient() {
    while (!transfers_.empty()) Cancel(transfers_.begin()->first);
    curl_multi_cleanup(multi_);
}

// The id must not be one the map still holds, because emplace leaves an existing entry as it is.
void CurlClient::Start(Id id, const std::string& url, const HttpOptions& options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->maxBody = options.maxBodyBytes;
    CURL* easy = curl_easy_init();
    // A failed setup is filed as a transfer already done, so the caller learns of it through Take
    // like any other failure.
    if (!easy) {
        transfer->done = true;
        transfer->response = HttpResponse::NetworkFailure("the transfer could not be set up");
        transfers_.emplace(id, std::move(transfer));
        return;
    }
    transfer->easy = easy;
    Configure(easy, url, options, *transfer);
    // The id travels with the handle, so CollectFinished can get from curl's message back to the
    // map entry.
    curl_easy_setopt(easy, CURLOPT_PRIVATE,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_multi_add_handle(multi_, easy);
    transfers_.emplace(id, std::move(transfer));
}

// Works at any stage: an unknown id is ignored, and a finished transfer has no handle left, so
// only its entry goes. A live handle is taken off the multi handle before it is freed.
void CurlClient::Cancel(Id id) noexcept {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    if (CURL* easy = found->second->easy) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    transfers_.erase(found);
}

void CurlClient::Perform() {
    if (transfers_.empty()) return;
    int running = 0;
    // The running count is not needed, since finished transfers are read from curl's message
    // queue.
    curl_multi_perform(multi_, &running);
    CollectFinished();
}

void CurlClient::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* tag = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
        const auto found = transfers_.find(static_cast<Id>(reinterpret_cast<std::uintptr_t>(tag)));
        // The result is passed by value because the message does not survive Finish removing its
        // handle.
        if (found != transfers_.end()) Finish(*found->second, message->data.result);
    }
}

std::optional<HttpProgress> CurlClient::Progress(Id id) const {
    const auto found = transfers_.find(id);
    // A finished transfer has no handle to ask for a status, so it reports no progress, just like
    // an unknown id.
    if (found == transfers_.end() || found->second->done) return std::nullopt;
    const Transfer& transfer = *found->second;
    // The status stays 0 until a response's status line has arrived, so the first field tells
    // whether the server has begun to answer.
    return HttpProgress{StatusOf(transfer) != 0, transfer.body.size()};
}

void CurlClient::Stop(Id id, const std::string& why) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end() || found->second->done) return;
    Transfer& transfer = *found->second;
    transfer.response = HttpResponse::NetworkFailure(why);
    // Set after the failure, which replaces the whole response, and before Release, which frees
    // the handle the status is read from.
    transfer.response.status = StatusOf(transfer);
    Release(transfer);
}

// Needs a live handle, so callers ask before Release.
long CurlClient::StatusOf(const Transfer& transfer) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Called once per transfer, while it is still in flight. Clearing the body also covers the
// moved-from string a successful Finish leaves.
void CurlClient::Release(Transfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    transfer.body.clear();
    transfer.done = true;
}

void CurlClient::Finish(Transfer& transfer, int code) {
    HttpResponse& response = transfer.response;
    const long status = StatusOf(transfer);
    if (code == CURLE_OK) {
        response = HttpRules::Answer(status, std::move(transfer.body));
    } else {
        // Whatever part of a body arrived must never pass for the whole of it.
        response.status = status;
        response.networkError = true;
        // Asked first, because curl itself would report only a failed write when WriteBody refuses
        // a chunk.
        if (transfer.tooLarge) {
            response.error = HttpRules::BodyTooLarge(transfer.maxBody);
        } else if (transfer.errorText[0] != '\0') {
            response.error = transfer.errorText;
        } else {
            response.error = curl_easy_strerror(static_cast<CURLcode>(code));
        }
    }
    Release(transfer);
}

// Gives each response once: the entry goes with it, so a second call for the same id returns
// nothing, as does a call while the transfer is still running.
std::optional<HttpResponse> CurlClient::Take(Id id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end() || !found->second->done) return std::nullopt;
    HttpResponse response = std::move(found->second->response);
    transfers_.erase(found);
    return response;
}

// Responses waiting to be taken do not count: three entries with one done give 2.
std::size_t CurlClient::InFlight() const {
    std::size_t count = 0;
    for (const auto& [id, transfer] : transfers_) count += transfer->done ? 0 : 1;
    return count;
}

/*
 * Gives each request an id and sends it one of two ways: to the client, with its time limits
 * watched, or into refused_ with its outcome ready. Perform lets the client work and then ends
 * what is past its limits. Take and Cancel look in both places, so a caller handles a refusal like
 * any other failed transfer.
 */
#include "platform/net/HttpTransfers.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ModuleLoader.h"
#include "platform/net/HttpRules.h"
#include "platform/net/NetModule.h"

HttpTransfers::HttpTransfers() = default;

HttpTransfers::~HttpTransfers() = default;

HttpTransfers& HttpTransfers::Main() {
    static HttpTransfers transfers;
    return transfers;
}

HttpClient* HttpTransfers::Client() {
    // The client is asked for once; after a failure each later http or https Start gets nullptr
    // here and reuses the stored refusal_.
    if (asked_) return client_.get();
    asked_ = true;
    const NetModule* module = NetModule::Open();
    if (!module) {
        refusal_ = NetModule::Loader().failure();
        return nullptr;
    }
    client_.reset(module->newClient());
    if (!client_) {
        refusal_ = "the transfer could not be set up";
        Log::Error("http: the transfer library could not start; no request will be sent");
    }
    return client_.get();
}

HttpTransfers::Id HttpTransfers::Start(const std::string& url, const HttpOptions& options) {
    const Id id = nextId_++;
    if (!HttpRules::IsHttpUrl(url)) {
        refused_.emplace(id, HttpResponse::NetworkFailure(HttpRules::kSchemeRefusal));
    } else if (HttpClient* client = Client()) {
        client->Start(id, url, options);
        deadlines_.Watch(id, options, now_());
    } else {
        refused_.emplace(id, HttpResponse::NetworkFailure(refusal_));
    }
    return id;
}

void HttpTransfers::Cancel(Id id) noexcept {
    refused_.erase(id);
    deadlines_.Forget(id);
    if (client_) client_->Cancel(id);
}

void HttpTransfers::Perform() {
    if (!client_) return;
    client_->Perform();
    // Runs after the client's own work, so an answer completed in this pass is kept even if its
    // limit has just passed.
    KeepDeadlines();
}

void HttpTransfers::KeepDeadlines() {
    const Clock::time_point now = now_();
    // Watched returns a list of its own, so Forget may remove entries during the loop.
    for (const Id id : deadlines_.Watched()) {
        const std::optional<HttpProgress> progress = client_->Progress(id);
        if (!progress) {
            deadlines_.Forget(id);  // it ended on its own
        } else if (const std::optional<std::string> why = deadlines_.Check(id, *progress, now)) {
            client_->Stop(id, *why);
            deadlines_.Forget(id);
        }
    }
}

void HttpTransfers::PerformOncePerFrame() {
    if (Engine::Exists()) {
        const std::uint64_t frame = Time::frameCount();
        // lastFrame_ starts at the largest 64-bit value, so frame 0 still performs. Without an
        // engine every call performs.
        if (frame == lastFrame_) return;
        lastFrame_ = frame;
    }
    Perform();
}

std::optional<HttpResponse> HttpTransfers::Take(Id id) {
    // Looked up before the client check, since a refused request has an outcome even when no
    // client exists.
    const auto refused = refused_.find(id);
    if (refused != refused_.end()) {
        HttpResponse response = std::move(refused->second);
        refused_.erase(refused);
        return response;
    }
    if (!client_) return std::nullopt;
    std::optional<HttpResponse> response = client_->Take(id);
    if (response) deadlines_.Forget(id);
    return response;
}

std::size_t HttpTransfers::InFlight() const {
    return client_ ? client_->InFlight() : 0;
}

void HttpTransfers::UseClock(Now now) {
    now_ = std::move(now);
}

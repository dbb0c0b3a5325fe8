#include "services/CPManager.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ContainedPath.h"
#include "platform/storage/ContentReader.h"
#include "platform/ui/Texture2D.h"
#include "services/NetworkSettings.h"
#include "services/PromoStill.h"

namespace {

constexpr int kOpeningPickCount = 7;  // the opening shows the entry with an id from 0 to 6
constexpr const char* kCatalogueName = "the cross-promotion catalogue";
constexpr const char* kBuiltInName = "the built-in cross-promotion catalogue";

std::string Id(const AdsVideoData& data) {
    return std::to_string(data.id);
}

// Text with no characters counts as blank too. The unsigned char parameter matters: std::isspace
// is undefined for negative values other than EOF, which bytes of UTF-8 text can give as plain
// char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void ReportCustomEvent(const char* event, const AdsVideoData& data) {
    if (AnalyticsService* analytics = Service<AnalyticsService>::Get())
        analytics->CustomEvent(event, {{data.name, 1}});
}

// Without a content server the fetch fails in the routine pass, as a failed transfer would.
HttpRequest CatalogueRequest() {
    const std::string address = CPManager::CatalogueAddress();
    if (address.empty()) return HttpRequest::Refused("no content server is set");
    return Http::Get(address, NetworkSettings::Current().CatalogueOptions());
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string CPManager::CatalogueAddress() {
    const NetworkSettings& settings = NetworkSettings::Current();
    if (settings.contentServer.empty()) return {};
    return settings.contentServer + "/datavideo/Data/" + Application::identifier();
}

std::filesystem::path CPManager::CacheFolder() {
    return Application::persistentDataPath() / kCacheFolder;
}

std::optional<std::filesystem::path> CPManager::CachePath(const AdsVideoData& Data) {
    return ContainedPath(CacheFolder(), Data.file_path);
}

bool CPManager::CacheIsLink() {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(CacheFolder(), error));
}

void CPManager::Start() {
    if (CacheIsLink()) {
        Log::Error("cross-promotion: " + CacheFolder().string() +
                   " is a link, not a folder of the game's own; no clip is kept or shown from it");
    }
    AtomicFile::RemovePartialFiles(CacheFolder());
    if (VideoPlayer::ClipsInThisBuild()) {
        CopyBuiltInVideos();
    } else {
        Log::Info("cross-promotion: this build plays no clips; each game shows on a still");
    }
    // The fetch sends its request and waits, so the steps below run before any answer.
    DownloadJson();
    StartCoroutine(ILoadVideos());
    ShowAdsById(Random::Range(0, kOpeningPickCount));
    AdsShowTime = 0.0f;
}

void CPManager::DownloadJson() {
    StartCoroutine(IDownloadJson());
}

Routine CPManager::IDownloadJson() {
    HttpRequest request = CatalogueRequest();
    HttpResponse response = co_await request;
    const bool fetched = !response.Failed();
    if (fetched) {
        Log::Info("Json Data UpdatedSuccesfully");
    } else {
        Log::Info("Failed To Load Json Data, Error: " + response.error);
    }
    LoadedData = ParseCatalogue(fetched ? response.body : JsonData, fetched);
    // Raised once LoadedData is in place, since ILoadVideos copies the list as soon as it sees
    // this. A failed fetch raises it as well, so the built-in catalogue's videos still get their
    // pass.
    JsonDownloaded = true;
}

// A fetched text that is refused falls through to the built-in catalogue, just as a failed fetch
// does. The empty catalogue is the last resort: the video pass then has no entries and Update
// starts no show.
AdsJsonData CPManager::ParseCatalogue(const std::string& text, bool fetched) const {
    if (fetched) {
        ContentResult<AdsJsonData> result = ReadAdsJsonData(text, kCatalogueName);
        if (result.value) return std::move(*result.value);
        LogRefusedContent(kCatalogueName, result.problems);
    }
    ContentResult<AdsJsonData> builtIn = ReadAdsJsonData(JsonData, kBuiltInName);
    if (builtIn.value) return std::move(*builtIn.value);
    LogRefusedContent(kBuiltInName, builtIn.problems);
    return AdsJsonData{};
}

// The copies wait for the disk (each clip is synced before it takes its name), so they run on
// the manager's own thread; what shows or fetches a clip waits for them in its routine.
void CPManager::CopyBuiltInVideos() {
    if (BuiltInVideos.empty()) return;
    const ContentResult<AdsJsonData> builtIn = ReadAdsJsonData(JsonData, kBuiltInName);
    if (!builtIn.value) return;
    std::vector<ClipCopy> copies;
    for (const AdsVideoData& entry : builtIn.value->promote_assets) {
        std::optional<std::filesystem::path> cached = CachePath(entry);
        std::optional<std::filesystem::path> shipped =
            ContainedPath(BuiltInVideos, entry.file_path);
        if (cached && shipped) copies.push_back({entry.file_path, *shipped, *cached});
    }
    if (copies.empty()) return;
    CopyingBuiltInVideos = true;
    ClipCopier.Post([this, copies = std::move(copies)] {
        for (const ClipCopy& copy : copies) {
            if (Leaving) break;
            CopyBuiltInVideo(copy);
        }
        CopyingBuiltInVideos = false;
    });
}

// The scene goes after the clip being copied, not after all of them: the rest are copied at
// the next start.
void CPManager::OnDestroy() {
    Leaving = true;
}

void CPManager::CopyBuiltInVideo(const ClipCopy& copy) {
    if (IsFile(copy.cached) || !IsFile(copy.shipped)) return;
    std::vector<std::string> problems;
    const std::optional<std::string> bytes =
        ReadContentBytes(copy.shipped, copy.filePath, problems);
    std::error_code error;
    std::filesystem::create_directories(copy.cached.parent_path(), error);
    std::string why;
    if (!bytes || !AtomicFile::Write(copy.cached, std::as_bytes(std::span(*bytes)), why)) {
        Log::Info("could not copy the built-in video " + copy.filePath +
                  " to the cache: " + (problems.empty() ? why : problems.front()));
    }
}

Routine CPManager::IWaitForBuiltInVideos() {
    if (CopyingBuiltInVideos) co_await WaitUntil([this] { return !CopyingBuiltInVideos; });
}

void CPManager::LoadVideos() {
    StartCoroutine(ILoadVideos());
}

Routine CPManager::ILoadVideos() {
    co_await WaitUntil([this] { return JsonDownloaded; });
    // The pass goes through the list as it stands now; a rotation replaces the list, not this.
    const std::vector<AdsVideoData> entries = LoadedData.promote_assets;
    for (const AdsVideoData& entry : entries) {
        DownloadVideo(entry);
        // This keeps the downloads one at a time: IDownloadVideo raises LoadingVideos before its
        // first wait, so the flag is up by the time it is tested here. An entry that is refused or
        // already cached leaves it down, and the loop moves on.
        co_await WaitUntil([this] { return !LoadingVideos; });
    }
}

void CPManager::DownloadVideo(AdsVideoData Data) {
    StartCoroutine(IDownloadVideo(std::move(Data)));
}

Routine CPManager::IDownloadVideo(AdsVideoData Data) {
    // A clip nothing can play (or prove) here is not worth the player's storage.
    if (DownloadedVideo > MaximumDownloadPerSession || !VideoPlayer::CanPlay() || CacheIsLink()) {
        co_return;
    }
    const std::optional<std::filesystem::path> path = CachePath(Data);
    if (!path) {
        Log::Info("Refused Video Path, Id:" + Id(Data) + " (" + Data.file_path + ")");
        co_return;
    }
    LoadingVideos = true;
    co_await IWaitForBuiltInVideos();
    if (IsFile(*path)) {
        LoadingVideos = false;
        OnAdLoaded.Invoke(&Data);
        Log::Info("Video Loaded Succesfully, Id:" + Id(Data));
        co_return;
    }
    std::error_code error;
    std::filesystem::create_directories(path->parent_path(), error);
    HttpResponse response =
        co_await Http::Get(Data.file_url, NetworkSettings::Current().VideoOptions());
    std::string why = response.error;
    if (!response.Failed() && KeepClip(*path, response.bytes(), why)) {
        Log::Info("Video Downloaded Succesfully, Id:" + Id(Data));
        OnAdLoaded.Invoke(&Data);
        ++DownloadedVideo;
        LoadingVideos = false;
        co_return;
    }
    Log::Info("Failed To Load Video, Id:" + Id(Data) + " Error : " + why);
    OnAdFailedToLoad.Invoke(&Data);
    LoadingVideos = false;
}

// Only a clip the panel's player shows takes its place in the cache: a body that is no video
// (garbage, nothing at all) is deleted before it gets the clip's name, so a later run fetches
// it again.
bool CPManager::KeepClip(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         std::string& why) const {
    const VideoDecoder::Limits limits =
        AdsVideoPlayer ? AdsVideoPlayer->limits : VideoDecoder::Limits{};
    bool refused = false;
    const auto shows = [&](const std::filesystem::path& temporary, std::string& error) {
        if (VideoPlayer::Decodes(temporary, limits, error)) return true;
        error = "the download is no clip the player can show (" + error + "); it was deleted";
        refused = true;
        return false;
    };
    if (AtomicFile::Write(path, bytes, why, shows)) return true;
    if (!refused) why = "the video could not be stored: " + why;
    return false;
}

// Shuffles by drawing a random key for each entry and sorting on the keys: 0.7, 0.1 and 0.4 put
// the second entry first, then the third, then the first, and the second is shown. The entries are
// moved out of LoadedData and back with no wait in between, so no coroutine meets the emptied
// ones.
void CPManager::Update() {
    AdsShowTime += Time::deltaTime();
    if (AdsShowTime < kShowSeconds) return;
    std::vector<std::pair<float, AdsVideoData>> keyed;
    keyed.reserve(LoadedData.promote_assets.size());
    for (AdsVideoData& entry : LoadedData.promote_assets)
        keyed.emplace_back(Random::Value(), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AdsVideoData> reordered;
    reordered.reserve(keyed.size());
    for (auto& [key, entry] : keyed) reordered.push_back(std::move(entry));
    LoadedData.promote_assets = std::move(reordered);
    // An empty catalogue has nothing to show; the panel stays as it is.
    if (!LoadedData.promote_assets.empty()) ShowAds(LoadedData.promote_assets.front());
    AdsShowTime = 0.0f;
}

void CPManager::ShowAdsById(int VideoId) {
    for (const AdsVideoData& entry : LoadedData.promote_assets) {
        if (entry.id == VideoId) {
            ShowAds(entry);
            return;
        }
    }
}

void CPManager::ShowAds(AdsVideoData Data) {
    StartCoroutine(IShowAds(std::move(Data)));
}

Routine CPManager::IShowAds(AdsVideoData Data) {
    if (NativeAdsPanel) NativeAdsPanel->SetActive(false);
    co_await WaitUntil([this] { return !LoadingVideos; });
    co_await IWaitForBuiltInVideos();
    if (!VideoPlayer::CanPlay()) {
        ShowStill(Data);
        co_return;
    }
    const std::optional<std::filesystem::path> path = CachePath(Data);
    if (!path || !IsFile(*path)) {
        OnAdNotShowed.Invoke(&Data);
        Log::Info("Failed To Show Video, Id:" + Id(Data) + " Error:FileNotFound");
        co_return;
    }
    if (AdsVideoPlayer && !AdsVideoPlayer->SetUrl(*path)) {
        // A cached file the player cannot show never will: it goes, and a later pass or run
        // fetches the clip again.
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
        OnAdNotShowed.Invoke(&Data);
        Log::Info("Failed To Show Video, Id:" + Id(Data) + " Error:" + AdsVideoPlayer->error() +
                  " (the cached file was deleted)");
        co_return;
    }
    Showed(Data, "Video");
}

// Without a clip player the game is shown all the same, on a still of its own.
void CPManager::ShowStill(const AdsVideoData& Data) {
    if (AdsVideoPlayer && AdsVideoPlayer->targetImage)
        AdsVideoPlayer->targetImage->SetSprite(StillOf(Data));
    Showed(Data, "Still");
}

// Painting a still takes milliseconds, so each game's is painted once and kept; the oldest
// goes when more games than kKeptStills were shown.
std::shared_ptr<const Sprite> CPManager::StillOf(const AdsVideoData& Data) {
    const auto kept = std::find_if(Stills.begin(), Stills.end(), [&](const KeptStill& still) {
        return still.name == Data.name && still.colors == Data.colors;
    });
    if (kept != Stills.end()) return kept->sprite;
    auto picture = std::make_shared<Texture2D>();
    PromoStill::Paint(Data, *picture);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "still";
    sprite->width = picture->width();
    sprite->height = picture->height();
    sprite->texture = std::move(picture);
    if (Stills.size() == kKeptStills) Stills.erase(Stills.begin());
    Stills.push_back({Data.name, Data.colors, sprite});
    return sprite;
}

void CPManager::Showed(const AdsVideoData& Data, const char* shownAs) {
    if (AdsVideoGameName) AdsVideoGameName->SetText(Data.name);
    CurrentActiveAds = Data;
    OnAdShowed.Invoke(&Data);
    Log::Info(Data.name + "'s " + shownAs + " Showed Succesfully, Id:" + Id(Data));
    if (NativeAdsPanel) NativeAdsPanel->SetActive(true);
    ReportCustomEvent("Cross Promotion Show", Data);
}

void CPManager::TriggerClickAds() {
    if (!CurrentActiveAds) {
        OnInvalidAdClicked.Invoke(nullptr);
        Log::Info("Invalid Ads Clicked, Error: Video Not Loaded");
        return;
    }
    // A copy: a listener may start a show that replaces the current entry.
    const AdsVideoData clicked = *CurrentActiveAds;
    OnAdClicked.Invoke(&clicked);
    Log::Info("Ads Clicked, Id:" + Id(clicked));
    OpenClickedGame(clicked);
}

// A blank tracking link leads to the game's store page, found by bundle_id. Any other link is
// catalogue text, so it is opened only as an http or https address; a refused link does not fall
// back to the store page.
void CPManager::OpenClickedGame(const AdsVideoData& Data) const {
    if (IsBlank(Data.tracking_link)) {
        ReportCustomEvent("Cross Promotion Clicked", Data);
        Application::OpenURL(NetworkSettings::Current().storeUrl +
                             "/store/apps/details?id=" + Data.bundle_id);
        Log::Info("No Tracking");
        return;
    }
    if (!UrlOpener::IsWebAddress(Data.tracking_link)) {
        Log::Info("Tracking link refused, Id:" + Id(Data) + ": not an http or https address");
        return;
    }
    Application::OpenURL(Data.tracking_link);
    Log::Info("Tracking");
}

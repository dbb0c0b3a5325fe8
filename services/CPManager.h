#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/BackgroundWorker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/AdsEvent.h"
#include "services/AdsJsonData.h"

// Runs the cross-promotion panel: fetches the catalogue of promoted games when it starts
// (falling back to the built-in copy), keeps each game's video in the cache folder, shows a
// game picked at random every 15 seconds of game time with its video under its name, and opens
// its tracking link or store page when the panel is clicked. Where no clip plays (in a page, or
// without the video module) each game shows on a still painted from its colours, and no clip is
// copied or downloaded in a build that never plays one.
//
// The cache folder is "promo-videos" in the data folder. A file there is only ever a whole clip:
// downloads land under a temporary name and are renamed once whole and once the panel's player
// has decoded their first frame (a body that is no video is deleted and fetched again by a later
// run), a cached file the player cannot show is deleted, and leftovers of an interrupted run are
// cleared at start. An entry whose file_path could leave the folder is
// never looked up, downloaded or shown, and a cache folder that is itself a link (it could
// lead anywhere) is never used: the start says so once.
class CPManager : public Component {
public:
    static constexpr float kShowSeconds = 15.0f;
    static constexpr const char* kCacheFolder = "promo-videos";

    // The built-in catalogue's text, used when the fetch fails.
    std::string JsonData;
    // The catalogue in use: the copy stored with the scene, then the fetched or built-in one.
    AdsJsonData LoadedData;
    Ref<VideoPlayer> AdsVideoPlayer;
    Ref<GameObject> NativeAdsPanel;
    Ref<Text> AdsVideoGameName;
    int MaximumDownloadPerSession = 3;
    // The videos shipped with the game, by the built-in catalogue's file paths; a video of the
    // built-in catalogue missing from the cache at start is copied from here, so the panel
    // plays without a network. The copies are made on a thread of the manager's own, and a
    // show or a fetch waits for them, so no frame waits for the disk. Empty for none.
    std::filesystem::path BuiltInVideos;

    bool JsonDownloaded = false;
    AdsEvent OnAdLoaded;
    AdsEvent OnAdFailedToLoad;
    AdsEvent OnAdClicked;
    AdsEvent OnInvalidAdClicked;
    AdsEvent OnAdShowed;
    AdsEvent OnAdNotShowed;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadVideos();
    void DownloadVideo(AdsVideoData Data);
    Routine IDownloadVideo(AdsVideoData Data);
    void ShowAdsById(int VideoId);
    void ShowAds(AdsVideoData Data);
    void TriggerClickAds();

    // The address of the catalogue: the content server + "/datavideo/Data/" + the package
    // identifier; empty when no content server is set.
    static std::string CatalogueAddress();
    static std::filesystem::path CacheFolder();
    // Where an entry's video is cached; none when its file_path is not a plain relative path
    // that stays inside the cache folder.
    static std::optional<std::filesystem::path> CachePath(const AdsVideoData& Data);

    const std::optional<AdsVideoData>& currentActiveAds() const { return CurrentActiveAds; }
    int downloadedVideos() const { return DownloadedVideo; }
    bool loadingVideos() const { return LoadingVideos; }
    bool copyingBuiltInVideos() const { return CopyingBuiltInVideos; }
    // The thread the built-in videos are copied on, one job after another; a test can hold it
    // with a job of its own.
    BackgroundWorker& clipCopier() { return ClipCopier; }

private:
    // The cache folder is a link where a folder should be.
    static bool CacheIsLink();

    void DownloadJson();
    Routine IDownloadJson();
    Routine ILoadVideos();
    Routine IShowAds(AdsVideoData Data);
    // The catalogue of a fetched text, else of the built-in one, else an empty one.
    AdsJsonData ParseCatalogue(const std::string& text, bool fetched) const;
    // A built-in video and where the cache keeps it.
    struct ClipCopy {
        std::string filePath;
        std::filesystem::path shipped;
        std::filesystem::path cached;
    };
    void CopyBuiltInVideos();
    static void CopyBuiltInVideo(const ClipCopy& copy);
    // Ends at once when no copy is under way, else once the copies are done.
    Routine IWaitForBuiltInVideos();
    bool KeepClip(const std::filesystem::path& path, std::span<const std::byte> bytes,
                  std::string& why) const;
    void ShowStill(const AdsVideoData& Data);
    std::shared_ptr<const Sprite> StillOf(const AdsVideoData& Data);
    // The panel shows the game now: its name, the event, the log line, the analytics event.
    void Showed(const AdsVideoData& Data, const char* shownAs);
    void OpenClickedGame(const AdsVideoData& Data) const;

    float AdsShowTime = 0.0f;
    bool LoadingVideos = false;
    std::optional<AdsVideoData> CurrentActiveAds;
    int DownloadedVideo = 0;
    // The pictures of the games shown without a clip player, newest last.
    struct KeptStill {
        std::string name;
        std::vector<Color> colors;
        std::shared_ptr<const Sprite> sprite;
    };
    static constexpr std::size_t kKeptStills = 8;
    std::vector<KeptStill> Stills;
    std::atomic<bool> CopyingBuiltInVideos{false};
    std::atomic<bool> Leaving{false};
    // Last, so it stops (finishing its copies) before anything its jobs touch goes.
    BackgroundWorker ClipCopier;
};

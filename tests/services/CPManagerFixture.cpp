#include "tests/services/CPManagerFixture.h"

#include <fstream>
#include <iterator>

#include "platform/services/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/Json.h"
#include "services/NetworkSettings.h"
#include "tests/support/NetTestSupport.h"

CPManagerFixture::CPManagerFixture() {
    Application::SetIdentifier(kIdentifier);
    NetworkSettings settings;
    settings.http = ShortHttpOptions();
    // Both size caps follow the shortened HTTP body limit, so a catalogue or a video meets the
    // same bound as the transfer itself.
    settings.catalogueMaxBytes = settings.http.maxBodyBytes;
    settings.videoMaxBytes = settings.http.maxBodyBytes;
    // The address is read here, before StartServer is called, so it has to be fixed once the
    // server object exists.
    settings.contentServer = server.url("");
    NetworkSettings::Use(settings);
}

CPManagerFixture::~CPManagerFixture() {
    // The settings still name this fixture's server, which is about to go, so they must not be
    // left for the next test.
    NetworkSettings::Use(NetworkSettings{});
    Application::SetIdentifier(NetworkSettings{}.packageIdentifier);
}

// Id 7 gives the file 7.mp4, the name "Game 7" and the bundle com.example.game7. The tracking link
// is left empty.
AdsVideoData CPManagerFixture::Entry(int id, const std::string& server) {
    const std::string file = std::to_string(id) + ".mp4";
    return AdsVideoData{id, server + "/videos/" + file,   file,
                        "", "Game " + std::to_string(id), "com.example.game" + std::to_string(id)};
}

std::string CPManagerFixture::CatalogueText(const std::vector<AdsVideoData>& entries) {
    Json list = Json::array();
    for (const AdsVideoData& e : entries) {
        list.push_back({{"id", e.id},
                        {"file_url", e.file_url},
                        {"file_path", e.file_path},
                        {"tracking_link", e.tracking_link},
                        {"name", e.name},
                        {"bundle_id", e.bundle_id}});
    }
    // Both flags are the opposite of a new record's defaults, so a catalogue that was really read
    // can be told from an untouched record.
    return Json{{"Update", "yes"}, {"firstTime", "no"}, {"promote_assets", list}}.dump();
}

std::string CPManagerFixture::ClipBytes() {
    std::ifstream in(ContentPath("promo/videos/panjatpinang.mp4"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CPManagerFixture::ServeCatalogue(const std::vector<AdsVideoData>& entries) {
    server.Serve(kCataloguePath, CatalogueText(entries));
    const std::string prefix = server.url("");
    for (const AdsVideoData& e : entries) {
        // Only addresses under this server's /videos/ get a clip, so an entry pointed elsewhere
        // keeps failing. Cutting off the prefix leaves the path to serve, such as /videos/1.mp4.
        if (e.file_url.starts_with(prefix + "/videos/"))
            server.Serve(e.file_url.substr(prefix.size()), ClipBytes());
    }
}

void CPManagerFixture::Cache(const AdsVideoData& entry, const std::string& bytes) const {
    const auto path = CPManager::CachePath(entry);
    ASSERT_TRUE(path);
    // An output stream does not create folders, so they are made first. The stream below is a
    // temporary that closes at the end of its statement, so the file is complete on return.
    std::filesystem::create_directories(path->parent_path());
    std::ofstream(*path, std::ios::binary) << bytes;
}

void CPManagerFixture::StartServer() {
    server.Start();
}

CPManager* CPManagerFixture::Build(const std::string& builtIn) {
    // The manager sits on an object of its own and not under the panel, so hiding the panel does
    // not switch the manager off.
    GameObject* root = GameObject::Create("CrossPromotion");
    manager = root->AddComponent<CPManager>();
    panel = GameObject::Create("Panel");
    GameObject* video = GameObject::Create("Video", panel->transform());
    player = video->AddComponent<VideoPlayer>();
    player->targetImage = video->AddComponent<Image>();
    name = GameObject::Create("Name", panel->transform())->AddComponent<Text>();
    manager->AdsVideoPlayer = player;
    manager->NativeAdsPanel = panel;
    manager->AdsVideoGameName = name;
    manager->JsonData = builtIn;
    // Text that cannot be read leaves LoadedData as it was built, which lets a test pass a broken
    // catalogue on purpose.
    if (auto stored = ReadAdsJsonData(builtIn, "stored").value) manager->LoadedData = *stored;
    // Makes one listener per event. Keeping the bare pointer is enough because the names passed
    // below are string literals; a null record is written as -1.
    const auto record = [this](const char* what) {
        return [this, what](const AdsVideoData* data) {
            events.push_back(std::string(what) + ":" + std::to_string(data ? data->id : -1));
        };
    };
    // The listeners are attached before the first frame, so the events of the opening pick are
    // recorded too.
    manager->OnAdLoaded.AddListener(record("Loaded"));
    manager->OnAdFailedToLoad.AddListener(record("FailedToLoad"));
    manager->OnAdClicked.AddListener(record("Clicked"));
    manager->OnInvalidAdClicked.AddListener(record("InvalidClicked"));
    manager->OnAdShowed.AddListener(record("Showed"));
    manager->OnAdNotShowed.AddListener(record("NotShowed"));
    StartServer();
    return manager;
}

bool CPManagerFixture::RunUntil(const std::function<bool()>& done) {
    return StepUntil([this] { h.backend.RunFrame(); }, done, TransferDeadline(ShortHttpOptions()));
}

void CPManagerFixture::StallUntilTheDeadline(bool silent) {
    const int trickling = server.TrickleAnswers();
    ASSERT_TRUE(RunUntil([&] {
        return HttpTransfers::Main().InFlight() == 1 &&
               (silent || server.TrickleAnswers() > trickling);
    }));
    h.backend.RunFrame();  // reads the trickle's headers, already sent
    const HttpOptions options = ShortHttpOptions();
    httpClock.Advance(silent ? options.connectTimeout : options.lowSpeedWindow);
}

bool CPManagerFixture::RunUntilPassEnds() {
    constexpr int kIdleFrames = 5;
    int idle = 0;
    const std::size_t entries = std::max<std::size_t>(manager->LoadedData.promote_assets.size(), 1);
    return StepUntil([this] { h.backend.RunFrame(); },
                     [&] {
                         // The count restarts whenever a download is under way, so a short gap
                         // between two videos is not taken for the end. The pass is over after six
                         // idle frames in a row.
                         idle = manager->JsonDownloaded && !manager->loadingVideos() ? idle + 1 : 0;
                         return idle > kIdleFrames;
                     },
                     TransferDeadline(ShortHttpOptions()) * static_cast<int>(entries));
}

std::vector<std::string> CPManagerFixture::DataFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(h.data.path())) {
        const std::string relative =
            std::filesystem::relative(entry.path(), h.data.path()).generic_string();
        // The prefix also leaves out the side files SQLite can keep next to its database, such as
        // a journal.
        if (entry.is_regular_file() && !relative.starts_with("prefs.sqlite3"))
            files.push_back(relative);
    }
    // Directory iteration has no fixed order, so the names are sorted to let tests compare whole
    // lists.
    std::sort(files.begin(), files.end());
    return files;
}

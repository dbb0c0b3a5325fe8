// The content server of `make promo-demo`: on 127.0.0.1 only, it serves a catalogue of three
// promoted games at /datavideo/Data/<package identifier> and their clips, drawn and encoded at
// start by our own code. Prints its address on the first line and runs until SIGINT or SIGTERM.
//
//     tavoro_promo_server [--port N] [--package ID]
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "platform/storage/Json.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoEncoder.h"
#include "tools/promo/PromoArt.h"

namespace {

// `file` serves as the name in the temporary folder, the end of the clip's address and, without
// its extension, the end of the bundle id. It must be lower-case letters followed by .mp4, or the
// video route in main does not match it.
struct DemoGame {
    PromoArt::Clip clip;
    int id;
    std::string name;
    std::string file;
    std::string trackingLink;
};

// Three of the festival's other games, under cache paths of their own, so the game downloads
// them.
const DemoGame kGames[] = {
    {PromoArt::Clip::TarikTambang, 0, "Tarik Tambang", "tariktambang.mp4", ""},
    {PromoArt::Clip::Egrang, 1, "Egrang", "egrang.mp4", "https://store.example.com/promo/egrang"},
    {PromoArt::Clip::JogetBalon, 2, "Joget Balon", "jogetbalon.mp4", ""},
};

// Writes the clip to a file in `folder` and returns its bytes. On failure it reports the encoder's
// error and returns an empty string, which the video route answers with 404, so one failed clip
// does not stop the others.
std::string EncodeClip(const DemoGame& game, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / game.file;
    VideoEncoder encoder;
    bool ok = encoder.Open(file, PromoArt::kWidth, PromoArt::kHeight, PromoArt::kFramesPerSecond);
    Texture2D frame;
    // `ok` carries the first failure through the loop and past Finish, so nothing more is sent to
    // an encoder that has failed.
    for (int i = 0; ok && i < PromoArt::kFrames; ++i) {
        PromoArt::Paint(game.clip, i, frame);
        ok = encoder.Write(frame);
    }
    // The file is read only after Finish has succeeded, since until then it may be incomplete.
    if (ok) ok = encoder.Finish();
    if (!ok) {
        std::fprintf(stderr, "promo server: %s: %s\n", game.file.c_str(), encoder.error().c_str());
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The clip addresses contain the port, so this can be called only once the server is bound.
std::string Catalogue(const std::string& base) {
    Json list = Json::array();
    for (const DemoGame& game : kGames) {
        // For egrang.mp4 the file path is demo/egrang.mp4 and the bundle id com.tavoro.egrang.
        list.push_back({{"id", game.id},
                        {"file_url", base + "/datavideo/Videos/" + game.file},
                        {"file_path", "demo/" + game.file},
                        {"tracking_link", game.trackingLink},
                        {"name", game.name},
                        {"bundle_id", "com.tavoro." + game.file.substr(0, game.file.find('.'))}});
    }
    return Json{{"Update", "no"}, {"firstTime", "yes"}, {"promote_assets", list}}.dump(2);
}

bool ParseArguments(int argc, char** argv, int& port, std::string& package) {
    // Arguments are read in pairs of flag and value. A last one without a partner is not reached
    // here; the odd-count test at the end rejects it, as argc also counts the program's name.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--port") {
            port = std::atoi(argv[i + 1]);
        } else if (flag == "--package") {
            package = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    // Port 0 asks for any free port.
    int port = 0;
    std::string package = "com.tavoro.game";
    if (!ParseArguments(argc, argv, port, package)) {
        std::fprintf(stderr, "usage: tavoro_promo_server [--port N] [--package ID]\n");
        return 2;
    }
    // The signals are taken by sigwait below, never by a server thread.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // A new thread inherits the mask of the thread that starts it, so blocking must come before
    // the server's threads exist. A signal that arrives during encoding stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // The process id keeps servers running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavoro-promo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::map<std::string, std::string> clips;
    for (const DemoGame& game : kGames)
        clips["/datavideo/Videos/" + game.file] = EncodeClip(game, folder);
    // The clips are held in memory by now, so the files are no longer needed.
    std::filesystem::remove_all(folder);

    httplib::Server server;
    // Both ways end in the port actually bound, or -1 on failure.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "promo server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(bound);
    const std::string catalogue = Catalogue(base);
    // The handlers hold references to locals of main. These are not changed once serving starts,
    // so the server's threads can read them without a lock.
    server.Get("/datavideo/Data/" + package, [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(catalogue, "application/json");
    });
    server.Get("/datavideo/Videos/[a-z]+\\.mp4",
               [&](const httplib::Request& req, httplib::Response& res) {
                   const auto clip = clips.find(req.path);
                   if (clip == clips.end() || clip->second.empty()) {
                       res.status = 404;
                       return;
                   }
                   res.set_content(clip->second, "video/mp4");
               });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("promo server: %d %s\n", res.status, req.path.c_str());
        // Flushed because output to a pipe or file is otherwise held back in a buffer.
        std::fflush(stdout);
    });
    std::printf("%s\n", base.c_str());
    std::fflush(stdout);
    // listen_after_bind blocks until the server is stopped, so it runs on its own thread while
    // this one waits for a signal.
    std::thread listening([&server] { server.listen_after_bind(); });
    int signal = 0;
    sigwait(&stop, &signal);
    server.stop();
    // The join comes before main returns, because the handlers still use its locals until the
    // listening thread has ended.
    listening.join();
    return 0;
}

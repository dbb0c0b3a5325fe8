// Writes the promotion panel's clips into a folder: tavoro_promo_videos content/promo/videos
#include <cstdio>
#include <filesystem>

#include "platform/ui/Texture2D.h"
#include "platform/video/VideoEncoder.h"
#include "tools/promo/PromoArt.h"

namespace {

// The first failed step clears ok, which ends the loop and skips Finish, so no further call on the
// encoder comes between the failure and reading its error.
bool WriteClip(const PromoArt::ClipInfo& info, const std::filesystem::path& folder) {
    VideoEncoder encoder;
    const std::filesystem::path file = folder / info.fileName;
    bool ok = encoder.Open(file, PromoArt::kWidth, PromoArt::kHeight, PromoArt::kFramesPerSecond);
    Texture2D frame;
    for (int i = 0; ok && i < PromoArt::kFrames; ++i) {
        PromoArt::Paint(info.clip, i, frame);
        ok = encoder.Write(frame);
    }
    if (ok) ok = encoder.Finish();
    if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), encoder.error().c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, a failed clip with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavoro_promo_videos FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const PromoArt::ClipInfo& info : PromoArt::Clips()) {
        // Stops at the first failure. Clips already written stay in the folder, and only finished
        // ones are listed on stdout.
        if (!WriteClip(info, folder)) return 1;
        std::printf("%s\n", (folder / info.fileName).c_str());
    }
    return 0;
}

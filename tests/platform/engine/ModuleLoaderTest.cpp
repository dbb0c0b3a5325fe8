/*
 * Checks that ModuleLoader opens a shared library once and hands out its table, and that it
 * reports an unusable one a single time with the reason. The refusal tests point the loader at a
 * temporary folder through LookIn before they call Open, then compare the captured log with the
 * loader's own failure text. Looking in another folder gives a refused loader a fresh attempt.
 */
#include "platform/engine/ModuleLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/net/NetModule.h"
#include "platform/video/VideoModule.h"
#include "tests/support/TempFolder.h"

namespace {

// The start of the log line. failure() holds the same sentence without the "video: " tag, and the
// reason follows the bracket in both.
constexpr const char* kUnavailable = "video: the clip player is not available (";

// A loader of the video module as the game makes it, expecting the given version.
struct VideoLoader : ModuleLoader {
    // The version is a parameter so that a test can ask for one the built module does not have.
    explicit VideoLoader(std::uint32_t version = VideoModule::kVersion)
        : ModuleLoader(VideoModule::kFileName, VideoModule::kFactory, version, "video",
                       "the clip player") {}
};

std::filesystem::path Built(const char* fileName) {
    return ModuleLoader::BuiltFolder() / fileName;
}

TEST(ModuleLoaderTest, TheBuiltVideoModuleOpensOnceWithItsTable) {
    const LogCapture log;
    VideoLoader loader;
    const VideoModule* module = loader.Get<VideoModule>();
    ASSERT_NE(module, nullptr) << loader.failure();
    EXPECT_EQ(module->head.version, VideoModule::kVersion);
    EXPECT_NE(module->newDecoder, nullptr);
    EXPECT_NE(module->newEncoder, nullptr);
    // A second request returns the same table pointer.
    EXPECT_EQ(loader.Get<VideoModule>(), module);
    EXPECT_TRUE(loader.failure().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ModuleLoaderTest, TwoThreadsAskingAtOnceGetTheSameTable) {
    VideoLoader loader;
    const ModuleTable* first = nullptr;
    const ModuleTable* second = nullptr;
    {
        // Both threads are joined at the end of this block, so the results are read only after
        // they have been written.
        std::jthread a([&] { first = loader.Open(); });
        std::jthread b([&] { second = loader.Open(); });
    }
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

// A module that cannot be used: what the folder holds, the version the game expects, and
// what the log line says about it.
struct Refusal {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> fill;
    std::uint32_t version;
    std::string why;
};

void CopyNetModuleAsVideo(const std::filesystem::path& folder) {
    // A valid library under the expected file name: it opens, and the refusal comes from the
    // missing factory symbol.
    std::filesystem::copy_file(Built(NetModule::kFileName), folder / VideoModule::kFileName);
}

void WriteGarbage(const std::filesystem::path& folder) {
    // The temporary stream is closed at the end of this statement, so the full 4096 bytes are on
    // disk before the loader looks.
    std::ofstream(folder / VideoModule::kFileName) << std::string(4096, 'x');
}

void CopyVideoModule(const std::filesystem::path& folder) {
    std::filesystem::copy_file(Built(VideoModule::kFileName), folder / VideoModule::kFileName);
}

TEST(ModuleLoaderTest, AModuleThatCannotBeUsedIsReportedOnceAndNeverAskedForAgain) {
    // The first three reasons are the wording of the Linux dynamic loader, so they hold on that
    // platform; the last is put together from the loader's own version check.
    const Refusal refusals[] = {
        {"no file", [](const std::filesystem::path&) {}, VideoModule::kVersion,
         "cannot open shared object file"},
        {"not a library", WriteGarbage, VideoModule::kVersion, "invalid ELF header"},
        {"another module", CopyNetModuleAsVideo, VideoModule::kVersion,
         "undefined symbol: tavoro_video_module"},
        {"another version", CopyVideoModule, VideoModule::kVersion + 1,
         std::string(VideoModule::kFileName) + " is version " +
             std::to_string(VideoModule::kVersion) + ", the game needs version " +
             std::to_string(VideoModule::kVersion + 1)},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const TempFolder folder;
        refusal.fill(folder.path());
        const LogCapture log;
        VideoLoader loader(refusal.version);
        loader.LookIn(folder.path());
        EXPECT_EQ(loader.Open(), nullptr);
        // The second call must fail from memory: a new attempt would add a second log line.
        EXPECT_EQ(loader.Open(), nullptr);
        // Stops here unless there is exactly one line, since the checks below index it.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Lines()[0].text.starts_with(kUnavailable)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(refusal.why)) << log.Lines()[0].text;
        EXPECT_TRUE(loader.failure().starts_with("the clip player is not available ("));
    }
}

TEST(ModuleLoaderTest, LookingInTheBuiltFolderAgainOpensTheModuleAfterARefusal) {
    const TempFolder empty;
    const LogCapture log;
    VideoLoader loader;
    loader.LookIn(empty.path());
    ASSERT_EQ(loader.Open(), nullptr);
    // Clears the remembered failure, so the next Open tries again instead of repeating the
    // refusal.
    loader.LookIn(ModuleLoader::BuiltFolder());
    EXPECT_TRUE(loader.failure().empty());
    EXPECT_NE(loader.Open(), nullptr);
    EXPECT_EQ(loader.file(), Built(VideoModule::kFileName));
    EXPECT_EQ(log.Count(kUnavailable), 1);
}

}  // namespace

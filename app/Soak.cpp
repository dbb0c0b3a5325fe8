#include "app/Soak.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/GameSession.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryUse.h"
#include "platform/engine/StopSignals.h"
#include "scenes/GameRegistry.h"

namespace {

// The heap after this many levels is what the end is measured against: by then every level
// has been built once and every cache has filled.
constexpr int kSettledAfterLevels = 100;
// Ten minutes of play at 60 frames a second without a level's end is a bot that is stuck.
constexpr int kFramesWithoutAnEndAtMost = 60 * 60 * 10;

struct Soaked {
    int won = 0;
    int lost = 0;
    int settledAt = 0;
    MemoryUse start, settled, end;
    bool stuck = false;
};

// A bot may end its run with the pointer still down (a drag in progress); the next game must
// not start under a finger that never lifted, as no player's would.
void LiftTheFinger(InputState& pointer, HeadlessBackend& backend) {
    if (!pointer.held) return;
    pointer.QueueRelease(pointer.position);
    backend.RunFrame();
}

Soaked Play(GameSession& session, HeadlessBackend& backend, const GameEntry& game, int levels) {
    Soaked soaked;
    AutoplayDriver bot(session.engine.input(), game);
    soaked.settledAt = std::min(kSettledAfterLevels, levels);
    soaked.start = soaked.settled = MemoryUse::Now();
    int ended = 0;
    int framesSinceEnd = 0;
    while (ended < levels && !StopSignals::Received()) {
        bot.BeforeFrame();
        backend.RunFrame();
        const int now = bot.levelsWon() + bot.levelsLost();
        if (now == ended) {
            if (++framesSinceEnd <= kFramesWithoutAnEndAtMost) continue;
            soaked.stuck = true;
            break;
        }
        ended = now;
        framesSinceEnd = 0;
        if (ended == soaked.settledAt) soaked.settled = MemoryUse::Now();
    }
    soaked.won = bot.levelsWon();
    soaked.lost = bot.levelsLost();
    soaked.end = MemoryUse::Now();
    return soaked;
}

std::string Growth(std::size_t from, std::size_t to) {
    char text[32];
    const double percent =
        from ? 100.0 * (static_cast<double>(to) - static_cast<double>(from)) / from : 0.0;
    std::snprintf(text, sizeof text, "%+.1f%%", percent);
    return text;
}

void Report(const GameEntry& game, const Soaked& soaked) {
    const int ended = soaked.won + soaked.lost;
    Log::Info("soak " + game.id + ": " + std::to_string(ended) + " levels, " +
              std::to_string(soaked.won) + " won and " + std::to_string(soaked.lost) +
              " lost; heap " + Megabytes(soaked.start.heapBytes) + " at the start, " +
              Megabytes(soaked.settled.heapBytes) + " after level " +
              std::to_string(soaked.settledAt) + ", " + Megabytes(soaked.end.heapBytes) +
              " after level " + std::to_string(ended) + " (" +
              Growth(soaked.settled.heapBytes, soaked.end.heapBytes) + " since level " +
              std::to_string(soaked.settledAt) + "); " + Megabytes(soaked.end.residentBytes) +
              " resident at the end");
    if (soaked.stuck) Log::Error("soak " + game.id + ": the bot ended no level for ten minutes");
}

}  // namespace

int RunSoak(const CommandLine& options) {
    GameSession session(options, std::make_unique<RecordingAudioDevice>());
    HeadlessBackend backend(session.engine, options.dt);
    bool stuck = false;
    for (const GameEntry& game : RegisteredGames()) {
        if (!game.makeBot || StopSignals::Received()) continue;
        LiftTheFinger(session.engine.input(), backend);
        if (!session.LoadScene(game.sceneIndex)) return 2;
        const Soaked soaked = Play(session, backend, game, *options.soakLevels);
        Report(game, soaked);
        stuck = stuck || soaked.stuck;
    }
    session.SaveAndClose();
    return stuck ? 1 : 0;
}

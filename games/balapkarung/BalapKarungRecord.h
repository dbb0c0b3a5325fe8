#pragma once

#include <vector>

#include "core/GameData.h"
#include "presentation/RunnerRecord.h"

namespace Tavoro::BalapKarung {

// Balap Karung's fields of the save record, by what they mean to the game. A view over one record:
// it reads and writes that record's fields and holds nothing of its own; saving stays with the
// caller (GameData::Save). The stored text does not change with it: the fields keep their names and
// places in GameData.
class BalapKarungRecord {
public:
    explicit BalapKarungRecord(GameData& data) : data_(&data) {}
    // The view of the shared record, which a scene has made by then.
    static BalapKarungRecord Shared() { return BalapKarungRecord(*GameData::Main); }

    // The level number, from 1.
    int& LevelIdx() const { return data_->BalapKarungLevelIdx; }
    // The repeatable level built last, or -1 before any.
    int& LastLevelIdx() const { return data_->BalapKarungLastLevelIdx; }
    // The repeatable levels drawn since every one of them last came up.
    std::vector<int>& PlayedLevelIdx() const { return data_->BalapKarungPlayedLevelIdx; }
    // Whether the player has seen the opening hint.
    bool& Tutorial() const { return data_->BalapKarungTutorial; }
    // The running score of the levels won in a row.
    int& MainScore() const { return data_->BalapKarungMainScore; }
    // The best running score.
    int& BestScore() const { return data_->BalapKarungBestScore; }

    // The fields the runners' shared level flow reads and writes.
    RunnerRecord Runner() const {
        return {LevelIdx(), LastLevelIdx(), PlayedLevelIdx(), Tutorial(), MainScore(), BestScore()};
    }

private:
    GameData* data_;
};

}  // namespace Tavoro::BalapKarung

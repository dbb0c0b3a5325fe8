#pragma once

#include "core/GameData.h"

namespace Tavoro::TebakIlmu {

// The quiz's fields of the save record, by what they mean to the game. A view over one record: it
// reads and writes that record's fields and holds nothing of its own; saving stays with the caller
// (GameData::Save). The stored text does not change with it: the fields keep their names and places
// in GameData.
class TebakIlmuRecord {
public:
    explicit TebakIlmuRecord(GameData& data) : data_(&data) {}
    // The view of the shared record, which a scene has made by then.
    static TebakIlmuRecord Shared() { return TebakIlmuRecord(*GameData::Main); }

    // The running score of the quizzes played in a row.
    int& MainScore() const { return data_->TebakKataMainScore; }
    // The best running score.
    int& BestScore() const { return data_->TebakKataBestScore; }

private:
    GameData* data_;
};

}  // namespace Tavoro::TebakIlmu

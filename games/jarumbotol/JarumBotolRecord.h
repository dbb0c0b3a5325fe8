#pragma once

#include "core/GameData.h"

namespace Tavoro::JarumBotol {

// Paku Botol's fields of the save record, by what they mean to the game. A view over one record: it
// reads and writes that record's fields and holds nothing of its own; saving stays with the caller
// (GameData::Save). The stored text does not change with it: the fields keep their names and places
// in GameData.
class JarumBotolRecord {
public:
    explicit JarumBotolRecord(GameData& data) : data_(&data) {}
    // The view of the shared record, which a scene has made by then.
    static JarumBotolRecord Shared() { return JarumBotolRecord(*GameData::Main); }

    // The next match's length in seconds; each win makes it longer.
    float& Duration() const { return data_->JarumBotolDuration; }
    // The player's hits in the match being played.
    int& MainScore() const { return data_->JarumBotolMainScore; }
    // The most hits of any match.
    int& BestScore() const { return data_->JarumBotolBestScore; }

private:
    GameData* data_;
};

}  // namespace Tavoro::JarumBotol

#pragma once

#include "platform/engine/Ref.h"
#include "presentation/RunnerInterface.h"

class RectTransform;

namespace Tavoro::Bakiak {

class GameManager;
class LevelManager;

// The Bakiak screen: the runners' panels and labels, and the emoji notice over a person's head.
struct BakiakInterface : RunnerInterface {
    Ref<RectTransform> emojiNotif;
};

BakiakInterface BuildBakiakInterface();

// Gives every control its click listener, which calls the level manager or the settings
// controller.
void WireBakiakInterface(const BakiakInterface& ui, LevelManager* level, GameManager* settings);

}  // namespace Tavoro::Bakiak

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

// Connects the controls to the controllers, as the editor's click lists would.
void WireBakiakInterface(const BakiakInterface& ui, LevelManager* level, GameManager* settings);

}  // namespace Tavoro::Bakiak

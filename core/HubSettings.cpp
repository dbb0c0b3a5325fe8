/*
 * Initialize runs first because the balance shown is read from the record it makes.
 */
#include "core/HubSettings.h"

#include <string>

#include "core/GameData.h"
#include "core/Wallet.h"
#include "platform/ui/Text.h"

void HubSettings::Awake() {
    Initialize();
    if (CoinCounter) CoinCounter->SetText(std::to_string(Wallet(*Data).Balance()));
}

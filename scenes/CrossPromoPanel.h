#pragma once

class Transform;

// The panel's height in canvas units; its room must be at least this tall.
inline constexpr float kCrossPromoPanelHeight = 150.0f;

// The cross-promotion panel, in the middle of the room its screen leaves for it (the hub's
// "CrossPromoArea", clear of the banner strip): a promoted game's video with its name under it,
// the whole card opening the game's page when pressed. Hidden until a game is shown. The
// catalogue and videos built into the game keep it working without a network.
void BuildCrossPromoPanel(Transform* room);

#pragma once

// The shop: the skin list with its slots, the preview character dressed in the selected skin,
// the coin counter, the coin button that plays a rewarded video, the back button and the
// not-enough-coins panel, with the scene's skin catalogue, an ad manager and the sound player.
void BuildShopScene();

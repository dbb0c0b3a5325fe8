#pragma once

#include <string>

// What the game asks of its page (platform/backend/web/index.html) and of the browser.
namespace PageShell {

// The page's query string without its "?", as the player's address gave it.
std::string QueryString();
// Shows or hides the page's sentence asking the player to turn the phone to landscape.
void ShowTurnMessage(bool shown);
// Whether the player has touched, clicked or typed in the page: before that a browser lets a
// page make no sound.
bool PlayerHasInteracted();

}  // namespace PageShell

#pragma once

#include <string>

// What the game asks of its page (platform/backend/web/index.html) and of the browser.
namespace PageShell {

// The page's query string without its "?", as the player's address gave it.
std::string QueryString();
struct Size {
    int width = 0;
    int height = 0;
};
// The canvas's size in device pixels: its size on the page times the device's pixel ratio.
Size CanvasPixels();

// Which way the page asks the player to turn the phone, if at all.
enum class Turn : int { None = 0, ToLandscape = 1, Upright = 2 };
// Shows the page's sentence asking the player to turn the phone, or hides it.
void ShowTurnMessage(Turn turn);
// Whether the page runs on a phone or tablet: its main pointer is a finger. A computer's
// browser window is not turned by its player.
bool IsPhone();
// Whether the player has touched, clicked or typed in the page: before that a browser lets a
// page make no sound.
bool PlayerHasInteracted();

}  // namespace PageShell

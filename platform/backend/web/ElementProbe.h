#pragma once

// Lets the page's own script ask the running game what is on the screen, so a browser test can
// tap a control by its name instead of guessing where the layout put it:
//     window.tavoroProbe("BakiakButton")
// answers {"scene": 1, "sceneName": "Hub", "screen": {"width": w, "height": h},
//          "element": {"x": .., "y": .., "width": .., "height": .., "text": ".."} or null}
// with the active element's rectangle in screen pixels from the bottom-left corner and the text
// of its first label. It only reads: nothing a player does changes with it.
class ElementProbe {
public:
    // Puts window.tavoroProbe in place; called once before the first frame.
    static void Install();
};

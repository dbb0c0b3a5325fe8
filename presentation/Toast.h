#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Graphic;

// A short message that shows for a moment and fades out by itself, as "Koin tidak cukup" in
// the shop. It takes no press, so the screen under it stays in use while it shows; showing it
// again while it shows starts its moment over. Its object is hidden once it has faded.
class Toast : public Component {
public:
    float HoldSeconds = 1.2f;
    float FadeSeconds = 0.5f;

    // Shows the message from the start of its moment, whether or not it shows already.
    void Show();
    // 1 while it holds, falling to 0 as it fades.
    float Opacity() const;

    void OnEnable() override;
    void Update() override;

private:
    struct Faded {
        Ref<Graphic> graphic;
        float alpha;
    };

    void ApplyOpacity();

    std::vector<Faded> graphics_;
    float shownFor_ = 0.0f;
};

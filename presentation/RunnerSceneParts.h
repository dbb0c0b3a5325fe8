#pragma once

#include <string>

#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

class ParticleSystem;
class Transform;

// Scene pieces both runners are built of.

// The scene's skin catalogue from content/skins.json; when no skin can be read, one plain skin
// with a log line naming the game, so every character still has something to wear.
void BuildRunnerSkinCatalogue(const std::string& game);

// The flying coin picture; it never takes the pointer from the buttons it passes.
Template MakeCoinPicture();

// The confetti burst of a won level, under parent at localPosition; it plays when asked.
ParticleSystem* AddFinishConfetti(Transform* parent, const Vector3& localPosition);

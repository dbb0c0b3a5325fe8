#pragma once

class Transform;

namespace Tavoro::Bakiak {

// The festivities along a Bakiak road, all made of primitives: red-and-white kerbs along both
// edges, red-and-white flags on poles, bunting strung across the road, and a decorated arch
// over the start and over the finish. None of it takes part in the play.

// Kerbs along both edges of the road from z = from to z = to.
void AddKerbs(Transform* level, float from, float to, float roadWidth);
// Flags on both sides and bunting across, from z = from to z = to.
void AddFlagsAndBunting(Transform* level, float from, float to, float roadWidth);
// An arch over the whole road at z, its beam carrying the caption, if any: the camera passes
// under an arch it follows the line through, where a caption would fill the view.
void AddArch(Transform* level, float z, float roadWidth, const char* caption = nullptr);

}  // namespace Tavoro::Bakiak

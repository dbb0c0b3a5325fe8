/*
 * Keeps a line's points behind checks that log a bad index or count and carry on, leaving the list
 * as it was.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

bool LineRenderer::HasIndex(int index, const char* use) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::Info("LineRenderer on '" + gameObject()->name() + "': cannot " + use + " point " +
              std::to_string(index) + " of " + std::to_string(positionCount()));
    return false;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Info("LineRenderer on '" + gameObject()->name() + "': ignored a point count of " +
                  std::to_string(count));
        return;
    }
    // Shrinking drops points from the end; growing again brings zeros, not the dropped points.
    positions_.resize(static_cast<std::size_t>(count), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (HasIndex(index, "set")) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (!HasIndex(index, "read")) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 point = GetPosition(index);
    // An index outside the line reads as zero, which in local space becomes the object's own
    // position here.
    return useWorldSpace ? point : transform()->TransformPoint(point);
}

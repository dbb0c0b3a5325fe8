#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderer.h"

// A strip of constant width through a list of points, such as a rope between two objects.
// A new line has two points, at its origin and one unit forward of it.
class LineRenderer : public Renderer {
public:
    float width = 0.1f;  // world units
    Color color = Color::white();
    // Points are world positions; otherwise they are in the object's local space and move
    // with it.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new ones start at zero. A negative count is logged and ignored.
    void SetPositionCount(int count);
    // An index outside the line is logged and ignored.
    void SetPosition(int index, const Vector3& position);
    // Zero, logged, for an index outside the line.
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    // Where point index lies in the world, whichever space the points are kept in.
    Vector3 WorldPosition(int index) const;
    // The property block's "_Color" if set, otherwise color.
    Color EffectiveColor() const { return ResolveColor(color); }

private:
    bool HasIndex(int index, const char* use) const;

    std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
};

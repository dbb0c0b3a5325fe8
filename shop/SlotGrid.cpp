#include "shop/SlotGrid.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

void SlotGrid::Arrange() {
    const Vector2 upperLeft(0.0f, 1.0f);
    for (int index = 0; index < transform()->childCount(); ++index) {
        auto* cell = transform()->GetChild(index)->gameObject()->GetComponent<RectTransform>();
        if (!cell) continue;
        cell->SetAnchors(upperLeft, upperLeft);
        cell->SetPivot(upperLeft);
        cell->SetSizeDelta(CellSize);
        cell->SetAnchoredPosition(CellOffset(index));
    }
}

Vector2 SlotGrid::CellOffset(int index) const {
    const int columns = std::max(Columns, 1);
    const int column = index % columns;
    const int row = index / columns;
    return Vector2(static_cast<float>(column) * (CellSize.x + Spacing.x),
                   -static_cast<float>(row) * (CellSize.y + Spacing.y));
}

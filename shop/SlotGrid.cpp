/*
 * Places the grid's children by index and sizes the grid to fit them. Arrange takes the height
 * from HeightFor and each place from CellOffset; all of them treat Columns below 1 as 1, which
 * also keeps the divisions valid.
 */
#include "shop/SlotGrid.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

void SlotGrid::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const int cells = transform()->childCount();
    own->SetSizeDelta(Vector2(own->sizeDelta().x, HeightFor(cells)));
    const int columns = std::max(Columns, 1);
    const float rowWidth =
        static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * Spacing.x;
    // With three 100-wide columns and gaps of 10 a row takes 320, so a width of 400 leaves 40 on
    // the left. A grid narrower than its row gets 0 and overflows to the right.
    const float margin = std::max((own->rect().width - rowWidth) * 0.5f, 0.0f);
    const Vector2 upperLeft(0.0f, 1.0f);
    for (int index = 0; index < cells; ++index) {
        auto* cell = transform()->GetChild(index)->gameObject()->GetComponent<RectTransform>();
        // A child without a rectangle still uses up its index, leaving a gap.
        if (!cell) continue;
        cell->SetAnchors(upperLeft, upperLeft);
        cell->SetPivot(upperLeft);
        cell->SetSizeDelta(CellSize);
        const Vector2 place = CellOffset(index) + Vector2(margin, 0.0f);
        const Vector2 standing = cell->anchoredPosition();
        if (standing.x != place.x || standing.y != place.y) cell->SetAnchoredPosition(place);
    }
}

Vector2 SlotGrid::CellOffset(int index) const {
    const int columns = std::max(Columns, 1);
    const int column = index % columns;
    const int row = index / columns;
    return Vector2(static_cast<float>(column) * (CellSize.x + Spacing.x),
                   -static_cast<float>(row) * (CellSize.y + Spacing.y));
}

float SlotGrid::HeightFor(int cells) const {
    const int columns = std::max(Columns, 1);
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
    const int rows = (std::max(cells, 0) + columns - 1) / columns;
    if (rows == 0) return 0.0f;
    return static_cast<float>(rows) * CellSize.y + static_cast<float>(rows - 1) * Spacing.y;
}

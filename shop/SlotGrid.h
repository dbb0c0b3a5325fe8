#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

// Lays out the children of its object in rows of Columns cells, left to right and top down
// from the top of its rectangle, the rows centred across it, so child i always stands in cell
// i; its own height grows to hold every row, so a scroll view over it knows how far it reaches.
// It looks after every frame's updates, so slots made or removed during the frame are in place
// before anything is drawn, and lays out only what is not where it belongs: a steady grid
// writes nothing and allocates nothing.
class SlotGrid : public Component {
public:
    int Columns = 3;
    Vector2 CellSize = Vector2(100.0f, 120.0f);
    Vector2 Spacing = Vector2(10.0f, 10.0f);

    void LateUpdate() override { Arrange(); }
    void Arrange();

    // Where cell i's upper-left corner stands, from the grid's upper-left corner, in canvas units.
    Vector2 CellOffset(int index) const;
    // The height the rows of this many cells take.
    float HeightFor(int cells) const;
};

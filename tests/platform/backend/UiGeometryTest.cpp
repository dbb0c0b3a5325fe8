/*
 * Checks the shapes UiGeometry makes for partly filled images and the places it gives to labels.
 * Filled returns vertices, which are judged by their total area and by the bounds they stay
 * within; PlaceLabel returns a rectangle whose corner is compared with a worked-out one.
 */
#include <gtest/gtest.h>

#include "platform/backend/gl/UiGeometry.h"

namespace {

// Spans x 10 to 110 and y 20 to 70, with its centre at (60, 45) and an area of 5000; the expected
// numbers below follow from these.
const Rect kBox(10.0f, 20.0f, 100.0f, 50.0f);

struct FillCase {
    Image::FillMethod method;
    float amount;
};

TEST(UiGeometryTest, AFilledImageShowsItsFractionOfTheRectangle) {
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0.25f}, {Image::FillMethod::Vertical, 0.6f},
        {Image::FillMethod::Radial360, 0.125f}, {Image::FillMethod::Radial360, 0.3f},
        {Image::FillMethod::Radial360, 0.5f},   {Image::FillMethod::Radial360, 1.0f},
        {Image::FillMethod::Horizontal, 1.0f},
    };
    // The radial fan sweeps a square picture stretched over the rectangle, so its area is a
    // fraction of the square's before the stretch; at eighths and halves that is exact.
    for (const FillCase& c : cases) {
        const float area = UiGeometry::Area(UiGeometry::Filled(kBox, c.method, c.amount));
        // Inside an eighth, area does not grow evenly with the angle, so 0.3 is only held between
        // its exact neighbours, 1250 and 1875.
        if (c.method == Image::FillMethod::Radial360 && c.amount == 0.3f) {
            EXPECT_GT(area, 0.25f * 5000.0f);
            EXPECT_LT(area, 0.375f * 5000.0f);
        } else {
            EXPECT_NEAR(area, c.amount * 5000.0f, 1.0f)
                << static_cast<int>(c.method) << " " << c.amount;
        }
    }
    EXPECT_TRUE(UiGeometry::Filled(kBox, Image::FillMethod::Radial360, 0.0f).empty());
}

TEST(UiGeometryTest, FillsStartLeftBottomAndAtTheTopGoingClockwise) {
    for (const UiVertex& v : UiGeometry::Filled(kBox, Image::FillMethod::Horizontal, 0.5f)) {
        EXPECT_LE(v.x, 60.0f);
        // The texture is cut along with the shape, so a half-filled image shows half its picture
        // and not a squeezed whole.
        EXPECT_LE(v.u, 0.5f);
    }
    for (const UiVertex& v : UiGeometry::Filled(kBox, Image::FillMethod::Vertical, 0.5f)) {
        EXPECT_LE(v.y, 45.0f);
    }
    // A quarter turn clockwise from the top covers the upper-right quarter only.
    for (const UiVertex& v : UiGeometry::Filled(kBox, Image::FillMethod::Radial360, 0.25f)) {
        EXPECT_GE(v.x, 60.0f - 1e-4f);
        EXPECT_GE(v.y, 45.0f - 1e-4f);
    }
}

struct PlaceCase {
    TextAnchor alignment;
    Vector2 corner;
};

TEST(UiGeometryTest, LabelsSitWhereTheirAlignmentSaysOnWholePixels) {
    // Odd sizes make centring land on half pixels: x is 10 + (100 - 41) / 2 = 39.5, expected at
    // 40, and y is 34.5, expected at 35.
    const Vector2 size(41.0f, 21.0f);
    const PlaceCase cases[] = {
        {TextAnchor::UpperLeft, {10, 49}},    {TextAnchor::UpperCenter, {40, 49}},
        {TextAnchor::UpperRight, {69, 49}},   {TextAnchor::MiddleLeft, {10, 35}},
        {TextAnchor::MiddleCenter, {40, 35}}, {TextAnchor::LowerRight, {69, 20}},
        {TextAnchor::LowerLeft, {10, 20}},
    };
    for (const PlaceCase& c : cases) {
        const Rect placed = UiGeometry::PlaceLabel(kBox, size, c.alignment);
        EXPECT_EQ(placed.min(), c.corner) << static_cast<int>(c.alignment);
        EXPECT_EQ(placed.size(), size);
    }
}

}  // namespace

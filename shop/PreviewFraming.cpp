/*
 * Fits the preview character to an interface area by projecting the area's lower and upper edge
 * into the world at the stage's own depth.
 */
#include "shop/PreviewFraming.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void PreviewFraming::Frame() {
    const Camera* camera = Camera::main();
    if (!Area || !Stage || !camera || FigureHeight <= 0.0f) return;
    const Rect area = Area->ScreenRect();
    if (area.height <= 0.0f) return;
    const Transform* eye = camera->transform();
    // The stage keeps its distance from the camera; only its place across the view changes.
    const float depth = Vector3::Dot(Stage->position() - eye->position(), eye->forward());
    // At or before the near plane, or behind the camera, the projection gives no usable points.
    if (depth <= camera->nearClipPlane) return;
    const Vector3 bottom = camera->ScreenToWorldPoint(Vector3(area.center().x, area.yMin(), depth));
    const Vector3 top = camera->ScreenToWorldPoint(Vector3(area.center().x, area.yMax(), depth));
    const float areaHeight = (top - bottom).magnitude();
    const float figure = areaHeight * Fill;
    // Half the spare height goes below the feet: an area 2 units high gives a figure of 1.72,
    // lifted 0.14.
    Stage->SetPosition(bottom + (top - bottom).normalized() * ((areaHeight - figure) * 0.5f));
    const float scale = figure / FigureHeight;
    Stage->SetLocalScale(Vector3(scale, scale, scale));
}

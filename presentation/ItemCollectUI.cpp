/*
 * Flies collected items across the screen, keeping the state of each flight in the caller's
 * vector. AddCoinFlight and AddCoinPicture append an entry; StepItemCollects then moves it step by
 * step, destroys its element at the end and drops the entry. Position, colour and scale are
 * blended from stored start values, not current ones, so errors don't build up over the steps.
 */
#include "presentation/ItemCollectUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Worked out anew at each step, so a moving target bends the flight. World targets are projected
// to the screen first; a fixed screen position is used as it is, without FollowOffset.
Vector3 Destination(const ItemCollectUI& e, Camera* camera) {
    if (e.Space == ItemCollectFollowSpace::World) {
        const Vector3 world =
            e.TargetFollowTransform ? e.TargetFollowTransform->position() : e.TargetFollowPosition;
        const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        return screen + e.FollowOffset;
    }
    if (e.TargetFollowTransform) return e.TargetFollowTransform->position() + e.FollowOffset;
    return e.TargetFollowPosition;
}

void Fade(const ItemCollectUI& e, float c) {
    GameObject* object = e.Item->gameObject();
    Color faded = e.StartColor;
    faded.a = 0.0f;
    const Color color = Color::Lerp(e.StartColor, faded, c);
    if (e.ContentType == ItemCollectContentType::Image) {
        if (auto* image = object->GetComponent<Image>()) image->SetColor(color);
    } else if (auto* text = object->GetComponent<Text>()) {
        text->SetColor(color);
    }
}

// Moves one effect; true when its second is up.
bool Advance(ItemCollectUI& e, Camera* camera, float deltaTime) {
    e.Tick += deltaTime;
    const float c = e.AnimType == ItemCollectAnimType::EaseInOut ? ParametricBlend(e.Tick) : e.Tick;
    Transform* item = e.Item->transform();
    item->SetPosition(Vector3::Lerp(e.StartPosition, Destination(e, camera), c));
    if (e.ColorAnim) Fade(e, c);
    if (e.ScaleAnim) item->SetLocalScale(Vector3::Lerp(e.StartScale, Vector3::zero(), c));
    return e.Tick >= 1.0f;
}

}  // namespace

// The denominator equals t^2 + (1 - t)^2, which is at least 0.5, so the division is always
// defined. A t of 0.25 gives 0.0625 / 0.625 = 0.1, 0.5 gives 0.5 and 0.75 gives 0.9.
float ParametricBlend(float t) {
    return t * t / (2.0f * (t * t - t) + 1.0f);
}

void StepItemCollects(std::vector<ItemCollectUI>& effects, Camera* mainCamera, float deltaTime,
                      const std::function<void()>& onCoinLanded) {
    for (std::size_t i = 0; i < effects.size();) {
        ItemCollectUI& e = effects[i];
        if (!e.Item) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!Advance(e, mainCamera, deltaTime)) {
            ++i;
            continue;
        }
        // Read before the erase, after which e no longer refers to this effect.
        const bool coin = e.ContentType == ItemCollectContentType::Image;
        Destroy(e.Item->gameObject());
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        // Runs once the entry is gone, so the callback sees the list without it. The index stays
        // put, since the next effect has moved into this slot.
        if (coin && onCoinLanded) onCoinLanded();
    }
}

ItemCollectUI* AddCoinPicture(std::vector<ItemCollectUI>& effects, const Template& picture,
                              Transform* parent, const Vector3& screenPosition) {
    GameObject* clone = picture ? Instantiate(picture, parent) : nullptr;
    if (!clone) return nullptr;
    Transform* item = clone->transform();
    item->SetPosition(screenPosition);
    ItemCollectUI effect;
    effect.Item = clone->GetComponent<RectTransform>();
    effect.ContentType = ItemCollectContentType::Image;
    effect.Space = ItemCollectFollowSpace::Screen;
    effect.AnimType = ItemCollectAnimType::EaseInOut;
    effect.ColorAnim = true;
    effect.ScaleAnim = false;
    effect.StartPosition = item->position();
    if (auto* image = clone->GetComponent<Image>()) effect.StartColor = image->color();
    effect.StartScale = item->localScale();
    effect.Tick = 0.0f;
    effects.push_back(effect);
    // Points into the vector, so use it before the list changes again.
    return &effects.back();
}

bool AddCoinFlight(std::vector<ItemCollectUI>& effects, const Template& picture, Transform* parent,
                   Camera* camera, const Image* coinIcon, const Vector3& worldPosition) {
    if (!camera) return false;
    ItemCollectUI* effect =
        AddCoinPicture(effects, picture, parent, camera->WorldToScreenPoint(worldPosition));
    if (!effect) return false;
    // Read once, so the coin heads for where the icon stood at pickup even if the icon moves
    // later.
    if (coinIcon) effect->TargetFollowPosition = coinIcon->transform()->position();
    return true;
}

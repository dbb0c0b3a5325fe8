#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Camera;
class Image;
class RectTransform;
class Template;
class Transform;

enum class ItemCollectFollowSpace : int { Screen = 0, World = 1 };
enum class ItemCollectContentType : int { Text = 0, Image = 1 };
enum class ItemCollectAnimType : int { Linear = 0, EaseInOut = 1 };

// One floating collect effect: an interface element that flies from where something was picked
// up toward a destination for one second of game time, fading and shrinking on the way.
struct ItemCollectUI {
    Ref<RectTransform> Item;
    ItemCollectFollowSpace Space = ItemCollectFollowSpace::Screen;
    ItemCollectContentType ContentType = ItemCollectContentType::Image;
    ItemCollectAnimType AnimType = ItemCollectAnimType::Linear;
    bool ColorAnim = true;
    bool ScaleAnim = true;
    Ref<Transform> TargetFollowTransform;
    Vector3 TargetFollowPosition;
    float Tick = 0.0f;
    Vector3 StartPosition;
    Vector3 FollowOffset;
    Color StartColor{0, 0, 0, 0};
    Vector3 StartScale;
};

// The ease-in-out curve of the effects: t^2 / (t^2 + (1 - t)^2), slow at both ends.
float ParametricBlend(float t);

// Advances every effect by deltaTime seconds (the runners' frame time, the quiz's smoothed
// one), front to back, each exactly once. An effect whose second is up removes its element and
// leaves the list; a coin picture (an Image effect) then calls onCoinLanded. An effect whose
// element something else removed leaves the list without landing.
void StepItemCollects(std::vector<ItemCollectUI>& effects, Camera* mainCamera, float deltaTime,
                      const std::function<void()>& onCoinLanded);

// A coin picture: a clone of picture under parent, placed at screenPosition, set to glide from
// there over one second with the ease-in-out curve, fading and keeping its size. The caller
// gives it its destination. Null, with nothing added, when there is no picture.
ItemCollectUI* AddCoinPicture(std::vector<ItemCollectUI>& effects, const Template& picture,
                              Transform* parent, const Vector3& screenPosition);

// A coin picked up at worldPosition: a coin picture at the point's screen projection that
// glides to where the coin icon stands. False, with nothing left behind, when there is no
// picture or camera to show it with.
bool AddCoinFlight(std::vector<ItemCollectUI>& effects, const Template& picture, Transform* parent,
                   Camera* camera, const Image* coinIcon, const Vector3& worldPosition);

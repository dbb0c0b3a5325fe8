#pragma once

#include <vector>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit.h"

// Whether a ray cast hits triggers: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Ray casts and settings of the running engine's physics. Casts see the world as game code
// left it: colliders made and transforms written this frame count. A ray that starts inside a
// collider does not hit that collider.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // Whether casts that leave it to this setting hit triggers; true unless changed.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hitTriggers);

    // The nearest collider on the ray within maxDistance whose object's layer is in the mask.
    // A zero direction hits nothing and is logged.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every such collider once, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into hits, emptied first and its storage kept, so a cast made every frame into
    // one buffer allocates nothing once the buffer has grown; gives the number of hits.
    static std::size_t RaycastAll(
        const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

/*
 * Forwards object queries to the owning game object, keeps the live state in step with the enabled
 * flag, and hands routines to the engine's runner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/internal/WorldRunner.h"

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) WorldRunner::Current().MarkStructureChanged();
    // Before Awake only the flag is stored.
    if (!awoken_ || IsDestroyed()) return;
    if (enabled_ && !live_ && isActiveAndEnabled()) {
        // Set before the callback, so an OnEnable that disables its own component finds live_ true
        // and OnDisable is sent in turn.
        live_ = true;
        if (!started_) WorldRunner::Current().NoteStartDue();
        OnEnable();
    } else if (!enabled_ && live_) {
        live_ = false;
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    // The owner must be active, but the component's own enabled flag is not asked.
    if (IsDestroyed() || !gameObject_->activeInHierarchy()) {
        Log::Error("a routine could not start because the object '" + gameObject_->name() +
                   "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine handle) {
    Engine::Current().routines().Stop(handle);
}

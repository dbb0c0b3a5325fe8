/*
 * Keeps the transform tree: local position, rotation and scale are stored, and world values are
 * worked out through the parents. World position and rotation are cached together with the newest
 * change stamp found between the transform and its root, so a write stamps one transform and the
 * ones below notice when they are next read. Code that writes a local field must therefore stamp
 * afterwards, as the setters do through Touch(). Reparenting also keeps the ancestors' watch
 * counts and the world's root list in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/internal/WorldRunner.h"

namespace {

// An axis with scale 0 cannot be undone and gives 0 rather than infinity or NaN: (6, 4, 2) by (2,
// 0, 1) is (3, 0, 2).
Vector3 DivideSafe(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return Vector3(div(v.x, s.x), div(v.y, s.y), div(v.z, s.z));
}

}  // namespace

void Transform::Touch() {
    Restamp();
    if (watchesBelow_ != 0) ++watchedMoves_;
}

void Transform::Restamp() {
    // One stamp for the whole process: a later write anywhere has a higher one, so a write
    // costs the same however many objects hang below.
    static std::uint64_t lastStamp = 0;
    changeStamp_ = ++lastStamp;
}

// Stamps only rise, so a write to any transform in the chain raises the maximum: 5, 9 and 7 give
// 9, and the next write gives at least 10.
std::uint64_t Transform::ChainChangeCount() const {
    std::uint64_t latest = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_)
        latest = std::max(latest, t->changeStamp_);
    return latest;
}

// Counts on this transform and every ancestor; a negative count takes watches away.
void Transform::AddWatches(int count) {
    for (Transform* t = this; t; t = t->parent_) t->watchesBelow_ += count;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent that is this transform or lies below it would close a loop, and the walks up the
    // chain would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before any link changes, because these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    WorldRunner& world = WorldRunner::Current();
    if (parent_) {
        DetachFromParent();
    } else {
        world.RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The watches of the whole moved subtree join the new ancestors, having left the old ones
        // in DetachFromParent.
        parent_->AddWatches(watchesBelow_);
        world.MarkOrderChanged(parent_);
    } else {
        world.AddRoot(this);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot;
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        localScale_ = parent_ ? DivideSafe(worldScale, parent_->lossyScale()) : worldScale;
    }
    world.MarkHierarchyChanged();
    gameObject()->RefreshLiveness();
    // Stamped once the new parent and local values are in place, so world values cached under the
    // old chain no longer match.
    Touch();
}

// Leaves the transform with no parent and in no root list, its local values unchanged; SetParent
// adds it to its new place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    // Leaving the chain changes this subtree's world values, which are kept while the stamps
    // stand still; no watcher is told, as the watches leave the chain with it.
    Restamp();
    parent_->AddWatches(-watchesBelow_);
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    WorldRunner::Current().MarkOrderChanged(parent_);
    parent_ = nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// A transform missing from its list answers 0, the same as a first sibling.
int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : World::Current().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : WorldRunner::Current().MutableRoots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C, and moving
    // it to 5 is clamped to 2, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    WorldRunner::Current().MarkOrderChanged(parent_);
    WorldRunner::Current().MarkHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    // Far past the end of a real list, so the clamp puts it last.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject()->name() == name) return child;
    }
    return nullptr;
}

// A transform counts as a child of itself, which SetParent's check relies on; a null ancestor
// gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    const std::uint64_t change = ChainChangeCount();
    // The cached value holds while nothing from here to the root has been stamped since it was
    // computed.
    if (worldPosition_.change != change) {
        worldPosition_ = {change, parent_->TransformPoint(localPosition_)};
    }
    return worldPosition_.value;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    const std::uint64_t change = ChainChangeCount();
    if (worldRotation_.change != change) {
        // The local turn applies first, then the parent's, so the order of the product matters.
        worldRotation_ = {change, parent_->rotation() * localRotation_};
    }
    return worldRotation_.value;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies scales axis by axis without regard to rotation, so it cannot express the skew of a
// turned child under an unevenly scaled parent. It is worked out anew on each call.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // SetPosition then SetRotation, with one write: the parent's pose decides both.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
    Touch();
}

Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction, up()));
}

void Transform::SetUp(const Vector3& direction) {
    // Built from the world's up alone, so any earlier turn about the up axis is lost.
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (direction.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Scales, rotates, then moves, and repeats this in each parent: with scale 2, no rotation and
// position (5, 0, 0), a root takes (1, 0, 0) to (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the outermost parent first, then this transform's move, rotation and scale, the
    // reverse of TransformPoint: (7, 0, 0) in its example returns to (1, 0, 0).
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                      localScale_);
}

// Applies rotation only, so position and scale have no effect on the result.
Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

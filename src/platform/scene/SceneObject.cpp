/*
 * Keeps a tree of objects in which two things pass from parent to child: whether an object is
 * active, and its world matrix. An active change first updates the flags of the whole branch and
 * then calls component hooks from the top down. Transform setters store local values and mark the
 * branch dirty; localToWorld rebuilds a matrix when it is next asked for. Destroying takes two
 * steps: destroy marks and queues the branch, and removeDestroyed later runs the destroy hooks and
 * unlinks it.
 */
#include "platform/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/EngineAccess.h"

namespace zq {

SceneObject::SceneObject(std::string name)
    : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayerRecursively(int layer) {
    layer_ = layer;
    for (auto* c : children_)
        c->setLayerRecursively(layer);
}

void SceneObject::refreshChainActive() {
    // Reads the parent's flag, so a parent must be refreshed before its children. If the value
    // here stays the same, nothing below changes through it and the walk stops.
    bool now = activeSelf_ && (!parent_ || parent_->chainActive_);
    if (now == chainActive_) return;
    chainActive_ = now;
    for (auto* c : children_)
        c->refreshChainActive();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, since propagateActive compares the old state with the new
    // one.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // Kept current before any hook runs, so that every hook sees the whole tree as it is now.
    refreshChainActive();
    propagateActive(was);
}

void SceneObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    // Components may add components; walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component, not to the vector's slot, so it stays good when a hook adds a
        // component and components_ reallocates.
        Component& c = *components_[i];
        if (EngineAccess::destroyPending(c)) continue;
        if (now) {
            EngineInternal::guarded("onCreate", c, EngineAccess::callCreate);
            // Asked after onCreate, so a component that disables itself there gets no onEnable.
            if (c.enabled()) EngineInternal::guarded("onEnable", c, EngineAccess::callEnable);
        } else {
            EngineInternal::guarded("onDisable", c, EngineAccess::callDisable);
        }
    }
    if (!now) Routines::stopOwnedBy(this);
    // A copy, because a hook may reparent objects and so change children_ during the walk.
    auto kids = children_;
    // A child's old state is the old state here combined with its own flag. A child switched off
    // by itself has false before and after, so its branch is skipped.
    for (auto* child : kids)
        child->propagateActive(wasActive && child->activeSelf_);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    EngineAccess::setOrder(c, EngineInternal::nextOrder());
    components_.push_back(std::move(component));
    EngineInternal::registerComponent(&c);
    // On an inactive object no hook runs yet; propagateActive calls onCreate once the object
    // becomes active.
    if (activeInHierarchy()) {
        EngineInternal::guarded("onCreate", c, EngineAccess::callCreate);
        if (c.enabled() && c.alive()) EngineInternal::guarded("onEnable", c, EngineAccess::callEnable);
    }
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the tree as it was. A loop of parents
    // would make root() and the world transform walks endless.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("an object cannot become its own descendant");
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    refreshChainActive();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // World scale is the product along the chain, so a world scale of 6 under a new parent of
        // 2 becomes a local 3.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale_ = scale / ps;
    }
    markTransformDirty();
    propagateActive(was);
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->name_ == head && !c->destroyPending_) {
            if (slash == std::string_view::npos) return c;
            // When the rest of the path is not under this child, a later sibling of the same name
            // is still tried.
            if (auto* found = c->findChild(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name && !c->destroyPending_) return c;
    // Each branch is searched to its bottom in turn, so a deep match under the first child comes
    // before a shallower one under the second.
    for (auto* c : children_)
        if (auto* found = c->findDescendant(name)) return found;
    return nullptr;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

void SceneObject::markTransformDirty() {
    // Stopping is right because a dirty object has dirty descendants: localToWorld cleans an
    // object's parents before the object itself.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto* c : children_)
        c->markTransformDirty();
}

void SceneObject::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    // Cleared so that markTransformDirty does not return early and goes on to the children.
    worldDirty_ = false;
    markTransformDirty();
}
void SceneObject::setLocalRotation(glm::quat r) {
    localRotation_ = r;
    worldDirty_ = false;
    markTransformDirty();
}
void SceneObject::setLocalEulerAngles(glm::vec3 degrees) {
    // Applied as z, then x, then y, like most engines with y up.
    glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    setLocalRotation(qy * qx * qz);
}
void SceneObject::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    worldDirty_ = false;
    markTransformDirty();
}

const glm::mat4& SceneObject::localToWorld() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::toMat4(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 SceneObject::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 SceneObject::position() const {
    return glm::vec3(localToWorld()[3]);
}

void SceneObject::setPosition(glm::vec3 p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1)) : p);
}

glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(glm::quat r) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::lookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    bool was = activeInHierarchy();
    EngineAccess::markDestroyPending(*this);
    EngineInternal::queueDestroy(this);
    // Disabled hooks run now, so the object stops taking part at once; destroyed hooks at the end of the frame.
    propagateActive(was);
}

void SceneObject::keepAcrossLoads() {
    if (parent_) setParent(nullptr, true);
    kept_ = true;
}

void EngineAccess::markDestroyPending(SceneObject& o) {
    o.destroyPending_ = true;
    for (auto* c : o.children_)
        markDestroyPending(*c);
}

void EngineAccess::removeDestroyed(SceneObject& o) {
    for (auto* c : o.children_)
        removeDestroyed(*c);
    for (auto& c : o.components_)
        callDestroy(*c);
    o.markDead();
    // A parent that is being destroyed too is still walking its children_ in its own
    // removeDestroyed call, so that list must not shrink here.
    if (o.parent_ && !o.parent_->destroyPending_) std::erase(o.parent_->children_, &o);
}

} // namespace zq

#pragma once
// An object of a scene: a name, a transform in a hierarchy, a layer, an active flag and its components.
// Objects are owned by the engine; everything else holds Ref<SceneObject>.
// Left-handed coordinates with y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject : public Trackable {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and everything under it.
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return chainActive_ && !destroyPending_; }
    // Runs onEnable/onDisable of the affected components inside this call.
    void setActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else the local one.
    void setParent(SceneObject* parent, bool worldPositionStays = false);
    const std::vector<SceneObject*>& children() const { return children_; }
    // The first child with this name (not recursive); "a/b" walks a path.
    SceneObject* findChild(std::string_view path) const;
    SceneObject* findDescendant(std::string_view name) const;
    SceneObject* root();

    // Local transform.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat r);
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);
    // World transform.
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat r);
    glm::vec3 lossyScale() const;
    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    void lookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    // Components. addComponent runs onCreate and onEnable inside the call when the object is active.
    template <class T, class... A> T& addComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto* child : children_)
            child->getComponentsInChildren(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys the object, its children and components at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Keeps the object (a root) across scene loads.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return kept_; }

    uint64_t creationOrder() const { return order_; }

private:
    friend struct EngineAccess;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool wasActive);
    // Brings chainActive_ of this object and everything under it up to date.
    void refreshChainActive();
    void markTransformDirty();

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool chainActive_ = true; // this object and every parent up to the root active by themselves
    bool destroyPending_ = false;
    bool kept_ = false;
    uint64_t order_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool worldDirty_ = true;
};

} // namespace zq

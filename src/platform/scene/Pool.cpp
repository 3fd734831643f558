/*
 * Hands out scene objects by pool name and takes them back for reuse. spawn() prefers an object
 * from the pool's free list and otherwise runs the template and tags the result with a PoolMember;
 * despawn() reads that tag to find the pool to return to. The map behind pools() holds templates,
 * free lists and counts, and a scene load clears all but the templates.
 */
#include "platform/scene/Pool.h"

#include <stdexcept>
#include <unordered_map>

namespace zq {
namespace {

// Marks an object as a pool's.
class PoolMember : public Component {
public:
    std::string pool;
    bool spawned = false;
};

struct PoolData {
    Engine::Template make;
    std::vector<Ref<SceneObject>> free;
    int spawned = 0;
};

std::unordered_map<std::string, PoolData>& pools() {
    static std::unordered_map<std::string, PoolData> all;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::sceneLoaded().connectForever([](const std::string&) { Pools::forgetObjects(); });
    }
    return all;
}

} // namespace

void Pools::registerTemplate(const std::string& pool, Engine::Template make) {
    pools()[pool].make = std::move(make);
}

bool Pools::hasTemplate(const std::string& pool) {
    auto it = pools().find(pool);
    return it != pools().end() && it->second.make;
}

SceneObject& Pools::spawn(const std::string& pool, glm::vec3 position, glm::quat rotation, SceneObject* parent) {
    auto it = pools().find(pool);
    if (it == pools().end() || !it->second.make) throw std::invalid_argument("no pool named " + pool);
    PoolData& data = it->second;
    SceneObject* object = nullptr;
    // Destroyed objects read as null and are dropped here. With A and then a destroyed B in the
    // list, B is popped first and A is used.
    while (!data.free.empty() && !object) {
        object = data.free.back().get();
        data.free.pop_back();
    }
    if (!object) {
        // The copy keeps the function alive if it registers this pool again while it runs.
        auto make = data.make;
        object = &make(nullptr);
        object->setActive(false);
        object->addComponent<PoolMember>().pool = pool;
    }
    object->setParent(parent);
    object->setPosition(position);
    object->setRotation(rotation);
    object->getComponent<PoolMember>()->spawned = true;
    ++data.spawned;
    // Activation comes last so that onEnable sees the final parent, position and rotation.
    object->setActive(true);
    return *object;
}

void Pools::despawn(SceneObject& object) {
    auto* member = object.getComponent<PoolMember>();
    if (!member) {
        object.destroy();
        return;
    }
    if (!member->spawned) return;
    // Cleared before setActive, so a despawn() from inside onDisable returns early and the object
    // is not listed twice.
    member->spawned = false;
    object.setActive(false);
    object.setParent(nullptr);
    auto& data = pools()[member->pool];
    --data.spawned;
    data.free.emplace_back(&object);
}

bool Pools::isSpawned(const SceneObject& object) {
    auto* member = object.getComponent<PoolMember>();
    return member && member->spawned;
}

int Pools::spawnedCount(const std::string& pool) {
    auto it = pools().find(pool);
    return it == pools().end() ? 0 : it->second.spawned;
}

void Pools::forgetObjects() {
    for (auto& [name, data] : pools()) {
        data.free.clear();
        data.spawned = 0;
    }
}

} // namespace zq

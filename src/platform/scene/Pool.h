#pragma once
// Object pools keyed by name. A pool makes its objects from the template registered under its name; taking one
// out activates it (onEnable inside the call) and returning it deactivates it (onDisable inside the call).
// Pools end with their scene: a scene load, and the engine's shutdown, forget every pooled object.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/scene/Engine.h"

namespace zq::Pools {

void registerTemplate(const std::string& pool, Engine::Template make);
bool hasTemplate(const std::string& pool);
// Throws for a pool without a template.
SceneObject& spawn(const std::string& pool, glm::vec3 position = {}, glm::quat rotation = {1, 0, 0, 0},
                   SceneObject* parent = nullptr);
// Returns the object to its pool; objects that came from no pool are destroyed.
void despawn(SceneObject& object);
bool isSpawned(const SceneObject& object);
// Objects out of a pool right now.
int spawnedCount(const std::string& pool);
// Forgets every pooled object and count; the templates stay.
void forgetObjects();

} // namespace zq::Pools

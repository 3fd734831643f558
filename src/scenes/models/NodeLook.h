#pragma once
// The materials of node models, plinths, indicators and edges: porcelain lit from within. Shared by every node of
// the process; indicators take their own copies where they change a value.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "scenes/theme/Theme.h"

namespace zq::NodeLook {

// Lamp colours of the look.
constexpr glm::vec4 kLampBlue = Theme::rgb(0x5B78FF);
constexpr glm::vec4 kLampViolet = Theme::rgb(0xC44DFF); // Scanner and AI
constexpr glm::vec4 kRim = Theme::rgb(0xE8ECFF);
constexpr glm::vec4 kDefenderRim = Theme::rgb(0xFFA090);
constexpr glm::vec4 kDefenderBody = Theme::rgb(0xB00010);
constexpr glm::vec4 kNeutral = Theme::rgb(0xBABABA);
constexpr glm::vec4 kPlinth = Theme::rgb(0x8C96C4);
// The three tones of the porcelain body.
constexpr glm::vec4 kPorcelain = Theme::rgb(0xEEF0FC);
constexpr glm::vec4 kPorcelainShade = Theme::rgb(0x98A2CE);
constexpr glm::vec4 kPorcelainDark = Theme::rgb(0x3B4580);

std::shared_ptr<Material> Lit(glm::vec4 color);
std::shared_ptr<Material> Lamp(glm::vec4 color, MaterialBlend blend = MaterialBlend::Opaque);
std::shared_ptr<Material> Unlit(glm::vec4 color, MaterialBlend blend = MaterialBlend::Opaque);

// Shared materials, made on first use.
const std::shared_ptr<Material>& Porcelain();      // the white body
const std::shared_ptr<Material>& PorcelainShade(); // secondary parts
const std::shared_ptr<Material>& PorcelainDark();  // frames and sockets
const std::shared_ptr<Material>& SecurityBody();   // the rose body of Sentry, Turret and Black Ice
const std::shared_ptr<Material>& PlinthBody();
const std::shared_ptr<Material>& PlinthRim();
const std::shared_ptr<Material>& AttackerBody();
const std::shared_ptr<Material>& AttackerLight();
const std::shared_ptr<Material>& DefenderBody();
const std::shared_ptr<Material>& DefenderLight();
const std::shared_ptr<Material>& DefenderRimLight();
const std::shared_ptr<Material>& LampBlue();
const std::shared_ptr<Material>& LampGold();
const std::shared_ptr<Material>& LampBCoins();
const std::shared_ptr<Material>& LampViolet();
const std::shared_ptr<Material>& LampOff();           // an unlit lamp: not ready, empty fill
const std::shared_ptr<Material>& AttackerPorcelain(); // a model's body on the attacker's side
const std::shared_ptr<Material>& Stunned();
const std::shared_ptr<Material>& Wraithed();

// A lamp drawn in dashes along a line (the defender's edges).
std::shared_ptr<Material> DashedLamp(glm::vec4 color);

// A cover drawn with the cutoff ramp: where its u is below "_Cutoff" it is not drawn, so a fill of f shows what
// lies under the first f of it.
std::shared_ptr<Material> Cover(glm::vec4 color, bool lit);

// An alpha ramp along u (0 at u = 0, 1 at u = 1): with "_Cutoff" = f a cover drawn with it hides u >= f.
const std::shared_ptr<Texture>& CutoffRamp();

} // namespace zq::NodeLook

#include "world/Ngui_World_IngamePromoWindow.h"

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/device/Analytics.h"
#include "platform/device/Links.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Sprites.h"
#include "services/IngamePromosManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Globe_Country.h"

namespace zq {

namespace {
// The reward is paid this long (game seconds) after the page has been opened.
constexpr double paymentDelay = 0.1;

void interaction(const char* action, int promoId) {
    Analytics::event("IngamePromoWindowInteraction",
                     {{"SelectedAction", action}, {"promoId", std::to_string(promoId)}});
}

// The promo's image as a sprite of the UI.
void showImage(Sprite& sprite, const Texture& texture) {
    if (texture.format() != Texture::Format::RGBA8 || texture.width() <= 0 || texture.height() <= 0) return;
    const glm::vec2 size = sprite.size();
    Image image(texture.width(), texture.height());
    const std::vector<uint8_t>& px = texture.pixels();
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = glm::vec4(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]) / 255.f;
    Sprites::add(Ngui_World_IngamePromoWindow::kImageSprite, image);
    sprite.setSprite(Ngui_World_IngamePromoWindow::kImageSprite);
    // The frame of the layout holds; the image fills it.
    sprite.setSize(size);
}
} // namespace

void Ngui_World_IngamePromoWindow::SetAndShow(SceneObject* bonus) {
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    if (!promo) return;
    bonusObject = Ref<SceneObject>(bonus);
    taking_ = false;
    const std::string& title = promo->netPromoDetails.title;
    if (titleLabel) titleLabel->setText(ML::HasLocalizedTerm(title) ? ML::Text(title) : title);
    if (descriptionLabel)
        descriptionLabel->setText(ML::Text("ui_world_ingame_promo_desc", ML::ToString(promo->netPromoDetails.reward)));
    if (imageRenderer && promo->img) showImage(*imageRenderer, *promo->img);
    Ref<Ngui_World_IngamePromoWindow> self(this);
    auto bind = [&](const Ref<Ngui_Universal_DelegateButton>& button, void (Ngui_World_IngamePromoWindow::*action)()) {
        if (button)
            button->SetOnClickDelegate([self, action] {
                if (self) (self.get()->*action)();
            });
    };
    bind(openPromoButton, &Ngui_World_IngamePromoWindow::ConfirmButtonDelegate);
    bind(confirmButton, &Ngui_World_IngamePromoWindow::ConfirmButtonDelegate);
    bind(notNowButton, &Ngui_World_IngamePromoWindow::NotNowButtonDelegate);
    bind(hideForeverButton, &Ngui_World_IngamePromoWindow::HideForeverButtonDelegate);
    NguiWindowManager::ShowWindow(NguiWindowType::World_IngamePromoWindow, false);
}

void Ngui_World_IngamePromoWindow::ConfirmButtonDelegate() {
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    if (!promo || taking_) return;
    taking_ = true;
    const IngamePromosManager::NetPromoDetails details = promo->netPromoDetails;
    interaction("Open", details.id);
    Analytics::event("Ingame Promo Opened", {{"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                                             {"promoId", std::to_string(details.id)}});
    NetRequest::NetRequest_ingamePromoReward(PlayerInfo::playerId(), details.id, nullptr);
    IngamePromosManager::Clear();
    if (IngamePromosManager::IsWebAddress(details.url)) Links::open(details.url);
    startRoutine(DelayedPayment(details.reward));
}

Routine Ngui_World_IngamePromoWindow::DelayedPayment(int reward) {
    co_await Wait::seconds(paymentDelay);
    PlayerInfo::AddCurrency(reward, CurrencyType::Credits);
    Ngui_GenericToastMessage::Display(ML::Text("toast_creditsCollected", ML::ToString(reward)),
                                      Ngui_GenericToastMessage::ToastType::Info);
    if (bonusObject) bonusObject->destroy();
    NguiWindowManager::HideWindow();
}

void Ngui_World_IngamePromoWindow::NotNowButtonDelegate() {
    if (const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo())
        interaction("NotNow", promo->netPromoDetails.id);
    NguiWindowManager::HideWindow();
}

void Ngui_World_IngamePromoWindow::HideForeverButtonDelegate() {
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    if (!promo || taking_) return;
    const int id = promo->netPromoDetails.id;
    interaction("Never", id);
    NetRequest::NetRequest_ingamePromoReject(PlayerInfo::playerId(), id, nullptr);
    if (bonusObject) bonusObject->destroy();
    IngamePromosManager::Clear();
    NguiWindowManager::HideWindow();
}

} // namespace zq

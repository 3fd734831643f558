/*
 * Shows the active promo and carries out the player's choice. SetAndShow fills the labels,
 * registers the promo's image as a UI sprite, binds the buttons and then shows the window. Taking
 * the promo reports it to the server, clears it, opens its page and leaves the payment to a short
 * routine, which also removes the globe bonus and hides the window. Refusing clears the promo
 * without payment, while postponing leaves both promo and bonus in place. The taking_ flag, reset
 * at each showing, keeps a promo from being taken twice or refused while its payment is pending.
 */
#include "world/Ngui_World_IngamePromoWindow.h"

#include <algorithm>
#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/core/Log.h"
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

// The image is kept at most this many pixels on a side: the promo's frame is far smaller, and the atlas cannot
// hold an image of any size the server may send.
constexpr int maxImageSide = 1024;
// A scaled-down pixel averages at most this many source pixels along each axis.
constexpr int samplesPerAxis = 4;

// The texture's image, scaled down to fit maxImageSide.
Image spriteImage(const Texture& texture) {
    const int w = texture.width(), h = texture.height();
    // One factor for both sides keeps the proportions, and the cap of 1 keeps small images from
    // being enlarged: 2048x1000 gives 0.5 and so 1024x500. Both sides must be above 0, which
    // showImage checks.
    const double scale = std::min(1.0, static_cast<double>(maxImageSide) / std::max(w, h));
    // A very thin image could round to 0 pixels on its short side, so at least one is kept: 4000x1
    // becomes 1024x1.
    const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    if (sw != w || sh != h) Log::info("promo image of {}x{} pixels is shown at {}x{}", w, h, sw, sh);
    const std::vector<uint8_t>& px = texture.pixels();
    Image image(sw, sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // The source pixels under this one, sampled evenly.
            const int x0 = x * w / sw, x1 = std::max(x0 + 1, (x + 1) * w / sw);
            // Halving the height puts source rows 6 and 7 under row 3. The lower bound of y0 + 1
            // keeps at least one row in the span.
            const int y0 = y * h / sh, y1 = std::max(y0 + 1, (y + 1) * h / sh);
            // A span of 8 source pixels is sampled at offsets 0, 2, 4 and 6; a span of 2 uses
            // both. An unscaled image takes exactly one sample per pixel.
            const int nx = std::min(samplesPerAxis, x1 - x0), ny = std::min(samplesPerAxis, y1 - y0);
            glm::vec4 sum(0);
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    // Rows lie one after another with four bytes per pixel. The row is widened to
                    // size_t before the multiplication, so the offset of a large image does not
                    // overflow int.
                    const size_t at = (static_cast<size_t>(y0 + (y1 - y0) * j / ny) * w + x0 + (x1 - x0) * i / nx) * 4;
                    sum += glm::vec4(px[at], px[at + 1], px[at + 2], px[at + 3]);
                }
            // Dividing by 255 and by the number of samples gives the mean in the range 0 to 1:
            // four samples of 255 add up to 1020, and 1020 / 1020 is 1.
            image.at(x, y) = sum / (255.f * static_cast<float>(nx * ny));
        }
    return image;
}

// The image under the sprite name: each promo image takes atlas space once, however often the window opens.
std::weak_ptr<const Texture> registeredImage;

// The promo's image as a sprite of the UI.
void showImage(Sprite& sprite, const std::shared_ptr<Texture>& texture) {
    // spriteImage reads four bytes per pixel and divides by the longer side, so other formats and
    // empty images must stop here.
    if (texture->format() != Texture::Format::RGBA8 || texture->width() <= 0 || texture->height() <= 0) {
        Log::warning("promo image of {}x{} pixels is not in colour: not shown", texture->width(), texture->height());
        return;
    }
    // The weak reference does not keep the texture alive. Once it has expired, lock() gives null,
    // which differs from the new texture, and the image is registered again.
    if (registeredImage.lock() != texture || !Sprites::has(Ngui_World_IngamePromoWindow::kImageSprite)) {
        Sprites::add(Ngui_World_IngamePromoWindow::kImageSprite, spriteImage(*texture));
        registeredImage = texture;
    }
    const glm::vec2 size = sprite.size();
    sprite.setSprite(Ngui_World_IngamePromoWindow::kImageSprite);
    // The frame of the layout holds; the image fills it.
    sprite.setSize(size);
}
} // namespace

void Ngui_World_IngamePromoWindow::SetAndShow(SceneObject* bonus) {
    const IngamePromosManager::PromoDetails* promo = IngamePromosManager::activePromo();
    // Without an active promo the window is not shown at all.
    if (!promo) return;
    bonusObject = Ref<SceneObject>(bonus);
    taking_ = false;
    const std::string& title = promo->netPromoDetails.title;
    // The title may be a localization key or plain text; a title that is no known term is shown as
    // it stands.
    if (titleLabel) titleLabel->setText(ML::HasLocalizedTerm(title) ? ML::Text(title) : title);
    if (descriptionLabel)
        descriptionLabel->setText(ML::Text("ui_world_ingame_promo_desc", ML::ToString(promo->netPromoDetails.reward)));
    if (imageRenderer && promo->img) showImage(*imageRenderer, promo->img);
    Ref<Ngui_World_IngamePromoWindow> self(this);
    // Buttons missing from the layout are skipped, and a press that outlives the window does
    // nothing.
    auto bind = [&](const Ref<Ngui_Universal_DelegateButton>& button, void (Ngui_World_IngamePromoWindow::*action)()) {
        if (button)
            button->SetOnClickDelegate([self, action] {
                if (self) (self.get()->*action)();
            });
    };
    // Both buttons take the promo.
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
    // A copy, because the id, address and reward are still needed after Clear() has dropped the
    // active promo.
    const IngamePromosManager::NetPromoDetails details = promo->netPromoDetails;
    interaction("Open", details.id);
    Analytics::event("Ingame Promo Opened", {{"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                                             {"promoId", std::to_string(details.id)}});
    NetRequest::NetRequest_ingamePromoReward(PlayerInfo::playerId(), details.id, nullptr);
    // Cleared before the delayed payment, so the promo is no longer on offer while the routine
    // waits.
    IngamePromosManager::Clear();
    if (IngamePromosManager::IsWebAddress(details.url)) Links::open(details.url);
    // The reward travels by value, so the routine does not depend on the promo.
    startRoutine(DelayedPayment(details.reward));
}

Routine Ngui_World_IngamePromoWindow::DelayedPayment(int reward) {
    co_await Wait::seconds(paymentDelay);
    PlayerInfo::AddCurrency(reward, CurrencyType::Credits);
    Ngui_GenericToastMessage::Display(ML::Text("toast_creditsCollected", ML::ToString(reward)),
                                      Ngui_GenericToastMessage::ToastType::Info);
    // The bonus may have left the globe during the wait.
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
    // Once the promo is being taken, it can no longer be refused.
    if (!promo || taking_) return;
    // Copied because Clear() below ends the promo's use.
    const int id = promo->netPromoDetails.id;
    interaction("Never", id);
    NetRequest::NetRequest_ingamePromoReject(PlayerInfo::playerId(), id, nullptr);
    if (bonusObject) bonusObject->destroy();
    IngamePromosManager::Clear();
    NguiWindowManager::HideWindow();
}

} // namespace zq

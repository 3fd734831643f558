/*
 * Shows the chosen language at once behind a yes/no question, and on Yes brings its server texts
 * up to date and reloads the scene. Control runs from PromptLanguageChange to the version request
 * and then to the texts request, which is left out when the stored version equals the server's.
 * Because the language is switched before the answer, the previous name and code are kept for the
 * ways back. From Yes on, alreadyChangingLanguage blocks further prompts until a failure clears
 * it.
 */
#include "shell/ui/Ngui_SelectLanguageWindow.h"

#include <map>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Sprite.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq {

namespace {
// An index counted from 0, so the reply needs at least 13 records to hold the language list.
constexpr size_t languagesRecord = 12;
// One letter, the colon and one digit, as in "a:1".
constexpr size_t shortestLanguageEntry = 3;
constexpr const char* englishName = "English";
constexpr const char* englishCode = "en";
} // namespace

void Ngui_SelectLanguageWindow::start() {
    if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
}

void Ngui_SelectLanguageWindow::onEnable() {
    Refresh(false);
}

void Ngui_SelectLanguageWindow::Refresh(bool calledInternally) {
    // onEnable passes false, so the flag holds back its refresh as well; ChangeFailed passes true
    // and gets through.
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    const std::string current = LocalisationStore::currentLanguageCode();
    Ref<Ngui_SelectLanguageWindow> self(this);
    for (auto& entry : languageButtons) {
        const bool active = entry.item2 == current;
        if (Sprite* s = entry.background.get()) s->setSprite(active ? activeLanguageBckg : inactiveLanguageBckg);
        // The current language gets an empty delegate, so clicking it asks nothing. The others
        // copy name and code, since the lambda outlives the loop's reference.
        if (auto* b = entry.item3.get())
            b->SetOnClickDelegate(active ? Ngui_Universal_DelegateButton::ButtonClickDelegate()
                                         : [self, name = entry.item1, code = entry.item2] {
                                               if (self) self->PromptLanguageChange(name, code);
                                           });
    }
}

void Ngui_SelectLanguageWindow::PromptLanguageChange(const std::string& languageName, const std::string& languageCode) {
    if (alreadyChangingLanguage) return;
    previousName_ = LocalisationStore::currentLanguageName();
    previousCode_ = LocalisationStore::currentLanguageCode();
    // Read before SetLanguage, because ML::Text answers in the new language afterwards. Each
    // button can then show both, for example "Yes / Ja".
    const std::string oldYes = ML::Text("dialogChoice_yes"), oldNo = ML::Text("dialogChoice_no");
    ML::SetLanguage(languageName, languageCode);
    Ref<Ngui_SelectLanguageWindow> self(this);
    auto revert = [self] {
        if (self) ML::SetLanguage(self->previousName_, self->previousCode_);
    };
    // Only Yes changes the language: No, the back key and anything else that closes the question keep the old one.
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_changeLanguage_title"), ML::Text("dialog_changeLanguage_text"),
        [self, languageCode] {
            if (self) self->CheckAndDownloadServerTexts(languageCode);
        },
        revert, true, oldYes + " / " + ML::Text("dialogChoice_yes"), oldNo + " / " + ML::Text("dialogChoice_no"));
    if (auto* dialog = NguiWindowManager::instance() ? NguiWindowManager::instance()->yesNoDialog() : nullptr)
        dialog->closedWithoutAnswer = revert;
}

void Ngui_SelectLanguageWindow::CheckAndDownloadServerTexts(const std::string& languageCode) {
    if (ProcessingIndicator* p = processingIndicator.get()) p->ShowIndicator();
    // Set only after Yes, so a question that was declined can be followed by another one.
    alreadyChangingLanguage = true;
    Ref<Ngui_SelectLanguageWindow> self(this);
    NetRequest::NetRequest_getLanguageVersion(
        languageCode, [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetLanguageVersion(res, exc, misc);
        });
}

// The language is put back before Refresh, which marks the buttons by the current language.
void Ngui_SelectLanguageWindow::ChangeFailed() {
    if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
    alreadyChangingLanguage = false;
    ML::SetLanguage(previousName_, previousCode_);
    Refresh(true);
}

void Ngui_SelectLanguageWindow::ProcessNetResult_GetLanguageVersion(const std::string& res,
                                                                    const NetRequestException* exc,
                                                                    const std::any& misc) {
    // The language code asked for comes back in misc. This form of any_cast gives null on another
    // type instead of throwing, and null is treated as a failure.
    const std::string* code = std::any_cast<std::string>(&misc);
    if (exc || !code) return ChangeFailed();
    // Takes what stands before the first '@' and splits it at ';'. A language record "en:5,de:7"
    // gives en 5 and de 7; an entry without a colon or with an unreadable version is skipped.
    const auto records = Delimited::split(Delimited::split(res, '@').front(), ';');
    std::map<std::string, int> versions;
    if (records.size() > languagesRecord)
        for (const auto& part : Delimited::split(records[languagesRecord], ',')) {
            if (part.size() < shortestLanguageEntry) continue;
            const size_t colon = part.find(':');
            if (colon == std::string::npos) continue;
            if (auto v = Delimited::parseInt(std::string_view(part).substr(colon + 1)))
                versions[part.substr(0, colon)] = *v;
        }
    std::string target = *code;
    auto it = versions.find(target);
    if (it == versions.end()) {
        // The server does not offer the language: English it is, from the server's table when it has one.
        ML::SetLanguage(englishName, englishCode);
        target = englishCode;
        it = versions.find(target);
        if (it == versions.end()) {
            // Not even English is in the server's list, so nothing is downloaded and the scene
            // reloads with English set.
            ML::ForceReinit();
            if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
            SceneInfo::ReloadScene();
            return;
        }
    }
    // Tested for equality, not order: a server version lower than the stored one also leads to a
    // download.
    if (Persistence::GetLanguageVersion(target) == it->second) {
        ML::ForceReinit();
        if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
        SceneInfo::ReloadScene();
        return;
    }
    Ref<Ngui_SelectLanguageWindow> self(this);
    // Target and version travel with the request and come back as misc, so the texts are saved
    // under the language really asked for, which may be the English fallback.
    NetRequest::NetRequest_getLanguage(
        [self](const std::string& r, const NetRequestException* e, const std::any& m) {
            if (self) self->ProcessNetResult_GetLanguage(r, e, m);
        },
        Tuple<std::string, int>(target, it->second));
}

void Ngui_SelectLanguageWindow::ProcessNetResult_GetLanguage(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc) {
    const auto* language = std::any_cast<Tuple<std::string, int>>(&misc);
    // Also leaves the English fallback again, since ChangeFailed restores the language from before
    // the question.
    if (exc || !language) return ChangeFailed();
    // Saved before ML is initialised anew and the scene reloads, so that both find the new texts
    // in place.
    Persistence::SaveLanguage(language->item1, language->item2, res);
    ML::ForceReinit();
    if (ProcessingIndicator* p = processingIndicator.get()) p->HideIndicator();
    SceneInfo::ReloadScene();
}

} // namespace zq

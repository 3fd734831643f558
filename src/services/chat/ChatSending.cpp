// Sending from the chat input: cleaning the text (bad words masked, characters outside the basic plane removed,
// emoticon tags expanded), the slash texts that stay on the device, and the board game's commands.
#include <cstdint>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/net/Encoding.h"
#include "platform/text/Unicode.h"
#include "platform/ui/TextInput.h"
#include "services/chat/ChatGame_Dejavu.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage;

// Decides where words end for ReplaceTags. The slash of a tag is not a word character, so a tag
// may directly follow a letter, as in "ok/hug", but not an opening parenthesis.
bool isWordCharacter(char32_t c) {
    return c == U'_' || Unicode::isLetter(c) || Unicode::isNumber(c);
}
bool isDigit(char32_t c) {
    return Unicode::isDigit(c);
}
bool startsWith(const std::u32string& text, std::u32string_view prefix) {
    return text.size() >= prefix.size() && std::u32string_view(text).substr(0, prefix.size()) == prefix;
}
// Compares beginnings only, so "/chess please" and "/chessboard" both count as "/chess". A new
// command must not begin with one that is tested earlier.
bool startsWithAny(const std::u32string& text, std::initializer_list<std::u32string_view> prefixes) {
    for (auto p : prefixes)
        if (startsWith(text, p)) return true;
    return false;
}

// The empty presses in a row that answer with a toast, counted from 0.
constexpr int dotsPresses[] = {6, 20, 37};
// Counted from 0 as well, so the hint comes on the 42nd empty press.
constexpr int hintPress = 41;
} // namespace

// Flattens the rows into tag and replacement pairs once, on the first call. The order matters to
// ReplaceTags, which makes one pass over the text for each pair.
const std::vector<std::pair<std::string, std::string>>& Ngui_Administration_ChatPanel::tagReplacements() {
    static const std::vector<std::pair<std::string, std::string>> table = [] {
        struct Row {
            std::vector<const char*> tags;
            const char* replacement;
        };
        const Row rows[] = {
            {{"/shrug", "/dunno"}, "¯\\_(ツ)_/¯"},
            {{"/tableflip"}, "(╯°□°）╯︵ ┻━━┻"},
            {{"/unflip"}, "┬──┬ ノ( ゜-゜ノ)"},
            {{"/fliptable"}, "┬ノ─┬ノ ︵ ( \\o°o)\\"},
            {{"/lenny"}, "( \u0361° \u035Cʖ \u0361°)"},
            {{"/lennys"}, "( \u0361°( \u0361° \u035Cʖ( \u0361° \u035Cʖ \u0361°)ʖ \u0361°) \u0361°)"},
            {{"/flipemall", "/doubleflip"}, "┻━━┻︵ \\(°□°)/ ︵ ┻━━┻"},
            {{"/unflipemall", "/doubleunflip"}, "┬──┬ \uFEFFﾉ( ゜-゜)ヽ┬──┬"},
            {{"/magiflip"}, "(∩｀-´)⊃━☆ﾟ.*･ ┻━━┻"},
            {{"/gun"}, "▄︻\u0337\u033F┻\u033F═━一"},
            {{"/pistol"}, "`▄︻一"},
            {{"/angry"}, "( \u0361 °~\u0361° )"},
            {{"/bear"}, "ʕ•ᴥ•ʔ"},
            {{"/panda"}, "ʕᵔᴥᵔʔ"},
            {{"/bearflip"}, "ʕノ•ᴥ•ʔノ ︵ ┻━━┻"},
            {{"/bearunflip"}, "ʕ⊃•ᴥ•ʔ⊃-☆ﾟ.*･┬──┬"},
            {{"/pandaflip"}, "ʕノᵔᴥᵔʔノ ︵ ┻━━┻"},
            {{"/pandaunflip", "/pandunflip"}, "ʕ⊃ᵔᴥᵔʔ⊃-☆ﾟ.*･┬──┬"},
            {{"/sleepy"}, "(￣(ｴ)￣)"},
            {{"/lol", "/drown", "/drowning"}, "~~~~~\\o/~~~"},
            {{"/army", "/crowd"}, "(-(-_(-_-)_-)-)"},
            {{"/bears", "/beararmy", "/bearcrowd"}, "ʕ•ʕ•ᴥʕ•ᴥ•ʔᴥ•ʔ•ʔ"},
            {{"/pandas", "/pandaarmy", "/pandarmy", "/pandacrowd"}, "ʕᵔʕᵔᴥʕᵔᴥᵔʔᴥᵔʔᵔʔ"},
            {{"/hi", "/hello", "/morning"}, "\\ (•◡•) /"},
            {{"/hibear", "/bearhi"}, "\\ʕ˚ᴥ˚ʔﾉ"},
            {{"/hipanda", "/pandahi"}, "\\ʕᵔᴥᵔʔﾉ"},
            {{"/tryme", "/fight", "/fightme"}, "(ง \u0360° \u035Fل\u035C \u0361°)ง"},
            {{"/suspicious", "/carefulnow"}, "ಠ_ಠ"},
            {{"/gunman", "/stayback", "/tolvex"},
             "\u033F\u033F \u033F\u033F \u033F\u033F \u033F'\u033F'\\\u0335\u0347\u033F\u033F\\з= ( ▀ \u035C\u035Eʖ▀) "
             "=ε/\u0335\u0347\u033F\u033F/’\u033F’\u033F \u033F \u033F\u033F \u033F\u033F \u033F\u033F"},
            {{"/shooter", "/rampage"}, "(╯°□°)–︻╦╤─ – – –"},
            {{"/giff"}, "(っ◕‿◕)っ"},
            {{"/hugme"}, "(っ˘\u0329─˘\u0329)っ"},
            {{"/hug"}, "(ɔ ˘⌣˘)˘⌣˘ c)"},
            {{"/doublehug"}, "(Ɔ˘⌣˘)(˘⌣˘)˘⌣˘ C)"},
            {{"/hugmebear"}, "ʕっ•ᴥ•ʔっ"},
            {{"/bearhug"}, "ʕっ•ᴥ•ʔっcʕ•ᴥ•cʔ"},
            {{"/hugmepanda"}, "ʕっᵔᴥᵔʔっ"},
            {{"/pandahug"}, "ʕっᵔᴥᵔʔっcʕᵔᴥᵔcʔ"},
            {{"/kissme"}, "(づ￣ ³￣)づ"},
            {{"/kiss"}, "(づ￣ ³￣)づ ლ(´ ❥ `ლ)"},
            {{"/highfive", "/hifive", "/hi5"}, "(ﾉ^^)乂(^^ )ﾉ"},
            {{"/bear5"}, "ʕﾉ˚ᴥ˚ʔ乂ʕ˚ᴥ˚ʔﾉ"},
            {{"/panda5"}, "ʕﾉᵔᴥᵔʔ乂ʕᵔᴥᵔʔﾉ"},
            {{"/dog"}, "ˁ(⦿ᴥ⦿)ˀ"},
            {{"/cat"}, "=^..^="},
            {{"/party", "/dance"}, "┏(  -_-)┛┗(-_-  \uFEFF)┓"},
            {{"/bcoin", "/bcoins", "/bitcoin", "/bitcoins"}, "\u036E"},
            {{"/money", "/dollar", "/dollars"}, "\u036B"},
            {{"/cred", "/credit", "/credits"}, "\u0368"},
        };
        std::vector<std::pair<std::string, std::string>> t;
        for (const auto& r : rows)
            for (const char* tag : r.tags)
                t.emplace_back(tag, r.replacement);
        return t;
    }();
    return table;
}

// A tag counts at the start of the text or after white space, a word boundary or "]", and at the end or before
// white space, a word boundary or "[". The character taken on either side belongs to that match, so a tag right
// after another one's closing blank is not expanded again.
std::string Ngui_Administration_ChatPanel::ReplaceTags(const std::string& text) {
    // Working on whole code points lets the checks on neighbouring characters look at one element,
    // which UTF-8 bytes would not allow.
    std::u32string s = Unicode::decode(text);
    // Each pass reads the result of the one before, so a later tag also searches the replacements
    // already put in. Matching is case-sensitive.
    for (const auto& [tagText, replacementText] : tagReplacements()) {
        const std::u32string tag = Unicode::decode(tagText), replacement = Unicode::decode(replacementText);
        std::u32string out;
        // This starts again at 0 for each tag, so the blank in "/hi /cat" can serve both tags,
        // while in "/hi /hi" the first match has used it up and the second stays as typed.
        size_t consumed = 0; // the end of the last match
        size_t copied = 0;
        for (size_t p = s.find(tag); p != std::u32string::npos; p = s.find(tag, p + 1)) {
            const size_t e = p + tag.size();
            bool left = p == 0;
            // The character before the tag counts only if the previous match hasn't taken it.
            if (!left && p - 1 >= consumed && (Unicode::isWhitespace(s[p - 1]) || s[p - 1] == U']')) left = true;
            if (!left && p > 0 && p >= consumed && isWordCharacter(s[p - 1]) != isWordCharacter(tag.front()))
                left = true;
            if (!left) continue;
            // A short tag can't match inside a longer one: in "/hugme" the "/hug" is followed by
            // "m", and two word characters in a row are no boundary.
            size_t matchEnd = e;
            bool right = false;
            if (e == s.size())
                right = true;
            else if (Unicode::isWhitespace(s[e])) {
                right = true;
                matchEnd = e + 1;
            } else if (isWordCharacter(tag.back()) != isWordCharacter(s[e]))
                right = true;
            else if (s[e] == U'[') {
                right = true;
                matchEnd = e + 1;
            }
            if (!right) continue;
            out.append(s, copied, p - copied);
            out += replacement;
            // Copying goes on from the end of the tag, not of the match, so a blank taken as the
            // right border still reaches the output.
            copied = e;
            consumed = matchEnd;
            // The loop searches from p + 1, so this makes the next search start exactly at
            // matchEnd.
            p = matchEnd > 0 ? matchEnd - 1 : 0;
        }
        // A match sets this to at least the tag's length, so 0 means that the tag wasn't found and
        // the text stays as it is.
        if (copied == 0) continue;
        out.append(s, copied, std::u32string::npos);
        s = std::move(out);
    }
    return Unicode::encode(s);
}

std::string Ngui_Administration_ChatPanel::CleanMessage(const std::string& text) {
    // The order matters: tags are expanded last, so neither the bad word mask nor the character
    // filter sees the emoticons. Commands are looked for after this step, so a tag named like a
    // command, say "/reset", would hide that command.
    return ReplaceTags(Unicode::removeOutsideBmp(CustomReadmeValidation::ReplaceBadWords(text)));
}

void Ngui_Administration_ChatPanel::SendMessageButton() {
    TextInput* field = input.get();
    if (!field) return;
    const std::string typed = CustomAliasValidation::Trim(field->value());
    if (typed.empty()) {
        // The count before the increment is compared, so the first empty press is 0. The field is
        // left as it is.
        const int count = emptySendClickCounter++;
        for (int n : dotsPresses)
            if (count == n) Toast::Display("...", Toast::ToastType::Error, 0, 0);
        if (count == hintPress) Toast::Display("/DejaVu?", Toast::ToastType::Error, 0, 0);
        return;
    }
    // Any text breaks the row of empty presses, even if it is a command.
    emptySendClickCounter = 0;
    const std::string cleaned = CleanMessage(typed);
    // The lower-case copy serves only to recognise commands; what is posted or sent keeps the
    // typed case.
    const std::u32string lower = Unicode::decode(Unicode::toLower(cleaned));
    const size_t n = lower.size();
    const bool slashDigit = n >= 2 && lower[0] == U'/' && isDigit(lower[1]);
    // Short slash texts that are no move stay local: "/", "//", "//5", and a slash and digit with
    // one more character, such as "/10" or "/5x". This test comes before the move branch, so "/10"
    // is never taken as move 1.
    if (lower == U"/" || lower == U"//" || (n == 3 && lower[0] == U'/' && lower[1] == U'/' && isDigit(lower[2])) ||
        (n == 3 && slashDigit)) {
        InsertChatPost_Special(PlayerInfo::login(), cleaned, PlayerInfo::playerId(), -1);
    } else if (startsWithAny(lower, {U"/dejavu", U"/djvu"})) {
        // Must be read before Reset, which puts the game back in progress. The same holds for the
        // branches below.
        const bool wasFinished = ChatGame_Dejavu::GetGameState() != ChatGame_Dejavu::GameState::InProgress;
        InsertChatPost_Special(PlayerInfo::login(), cleaned, PlayerInfo::playerId(), -1);
        // Only a finished game is replaced; a running one is just shown again.
        if (wasFinished) ChatGame_Dejavu::Reset();
        PostBotText("/CZerl1nqz", -1);
        ChessPrint();
        StartBotIfItsTurn(wasFinished);
    } else if (startsWithAny(lower, {U"/czerl1nqz", U"/czerl1nq", U"/czerlinqz", U"/czerlinq", U"/chess"})) {
        const bool wasFinished = ChatGame_Dejavu::GetGameState() != ChatGame_Dejavu::GameState::InProgress;
        // This post goes in under the game's id, unlike the one for "/dejavu", which carries the
        // player's own.
        InsertChatPost_Special(PlayerInfo::login(), cleaned, ChatGame_Dejavu::CHAT_POSTS_IDENTIFICATION, -1);
        if (wasFinished) ChatGame_Dejavu::Reset();
        ChessPrint();
        StartBotIfItsTurn(wasFinished);
    } else if (startsWithAny(lower, {U"/rematch", U"/reset", U"/restart"})) {
        const bool wasFinished = ChatGame_Dejavu::GetGameState() != ChatGame_Dejavu::GameState::InProgress;
        InsertChatPost_Special(PlayerInfo::login(), cleaned, ChatGame_Dejavu::CHAT_POSTS_IDENTIFICATION, -1);
        // Giving up a running game draws a random remark from the bot; after a finished one the
        // new game starts without it.
        if (!wasFinished) {
            PostBotText(ChatGame_Dejavu::rBool() ? ChatGame_Dejavu::randomAiLostResponse()
                                                 : ChatGame_Dejavu::randomAiWonResponse(),
                        -1);
            SendDejavuGameReset();
        }
        // Unlike the commands above, this also discards a running game. Reset sees that game as
        // unfinished and draws the colours by chance.
        ChatGame_Dejavu::Reset();
        ChessPrint();
        StartBotIfItsTurn(wasFinished);
    } else if (slashDigit && (n == 2 || Unicode::isWhitespace(lower[2]))) {
        const char32_t digit = lower[1];
        // Digits of other scripts are digits too, but no move.
        if (digit < U'0' || digit > U'9') return;
        // Read before the move, so a game that this very move ends still counts as unfinished for
        // the call below.
        const bool wasFinished = ChatGame_Dejavu::GetGameState() != ChatGame_Dejavu::GameState::InProgress;
        // PlayerMove ignores the digit while it is the bot's turn, but the typed text is posted
        // all the same.
        ChatGame_Dejavu::PlayerMove(static_cast<int>(digit - U'0'));
        InsertChatPost_Special(PlayerInfo::login(), cleaned, ChatGame_Dejavu::CHAT_POSTS_IDENTIFICATION, -1);
        ChessPrint();
        StartBotIfItsTurn(wasFinished);
    } else {
        setLastRefreshRequestTimeForCurrentRoom(Engine::realtimeSinceStartup());
        // The room is read once, so the timestamp, the request and the value passed along with it
        // agree even if the panel switches rooms before the answer.
        const int room = currentChatRoomId;
        Ref<Ngui_Administration_ChatPanel> self(this);
        NetRequest::NetRequest_chatSend(
            room, Encoding::urlEscape(GetLastReceivedPostServerTimestamp(room)), Encoding::urlEscape(cleaned),
            PlayerInfo::playerId(),
            [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
                // The answer can arrive after the panel is gone, hence the check.
                if (self) self->ProcessNetResult_RefreshChatContent(res, exc, misc);
            },
            room);
    }
    // Reached by the commands and by ordinary messages alike; the early returns above leave the
    // field as typed.
    field->setValue("");
    ScrollToBottom();
}

} // namespace zq

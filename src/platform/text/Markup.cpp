/*
 * Turns a text's markup into a flat run of shown characters, each with the byte it came from and
 * an index into a list of styles. The reader walks the source once: it tries an escape, then a
 * tag, then an icon code, and otherwise decodes one character, so a bracket that means nothing
 * stays in the text. Tags emit nothing themselves; they change a current style that the next
 * emitted character picks up. plainText() runs the same parse and writes the characters back as
 * UTF-8.
 */
#include "platform/text/Markup.h"

#include "platform/text/Unicode.h"

namespace zq::text {
namespace {

// Longer bracketed runs are never tags, which keeps a text full of "[" linear to read.
constexpr size_t maxTagLength = 2048;
constexpr size_t maxIconCodeLength = 32;
// Deeper colour nesting is counted but not kept.
constexpr size_t maxColorDepth = 256;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHex(std::string_view s) {
    for (char c : s)
        if (hexValue(c) < 0) return false;
    return true;
}

// Needs two digits at `at` that isHex() has accepted, since hexValue()'s -1 is not checked here.
// "80" gives 128 / 255, about 0.502.
float hexByte(std::string_view s, size_t at) {
    return static_cast<float>(hexValue(s[at]) * 16 + hexValue(s[at + 1])) / 255.0f;
}

class Reader {
public:
    // Keeps a view of the text and a reference to the lookup, so both must outlive the reader. The
    // white base entry keeps colors_.back() valid from the start.
    Reader(std::string_view src, const std::function<int(std::string_view)>& findIcon)
        : src_(src)
        , findIcon_(findIcon) {
        out_.styles.push_back(SpanStyle{});
        colors_.push_back(glm::vec4(1));
    }

    StyledText read(bool markup) {
        size_t pos = 0;
        while (pos < src_.size()) {
            char c = src_[pos];
            // Must come before the tag and icon tries: "[[b]" then shows "[b]", because the second
            // bracket is skipped and "b]" is read as ordinary text.
            if (markup && (c == '[' || c == '{') && pos + 1 < src_.size() && src_[pos + 1] == c) {
                emit(static_cast<char32_t>(c), pos);
                pos += 2;
                continue;
            }
            // A refused tag or icon leaves pos where it was, so the bracket is then decoded below
            // like any other character.
            if (markup && c == '[' && readTag(pos)) continue;
            if (markup && c == '{' && readIcon(pos)) continue;
            size_t start = pos;
            char32_t ch = Unicode::next(src_, pos);
            if (ch == '\t') ch = ' ';
            bool control = (ch < 0x20 && ch != '\n') || (ch >= 0x7F && ch < 0xA0);
            if (!control) emit(ch, start);
        }
        // One entry more than chars, so that a position after the last character also maps to a
        // byte.
        out_.source.push_back(static_cast<uint32_t>(src_.size()));
        return std::move(out_);
    }

private:
    void emit(char32_t c, size_t sourceByte) {
        out_.chars.push_back(c);
        out_.source.push_back(static_cast<uint32_t>(sourceByte));
        out_.style.push_back(styleIndex());
    }

    // Compares with the newest style only, so a run shares one entry but a style that comes back
    // is added again: "a[b]b[/b]c" gives the indices 0, 1, 2, where 0 and 2 are both plain.
    uint32_t styleIndex() {
        if (!(out_.styles.back() == current_)) out_.styles.push_back(current_);
        return static_cast<uint32_t>(out_.styles.size() - 1);
    }

    // Past the limit the deepest kept colour stays in force, and the count lets each later [-]
    // match its own push.
    void pushColor(glm::vec4 c) {
        if (colors_.size() < maxColorDepth) {
            colors_.push_back(c);
        } else {
            ++overflow_;
        }
        current_.color = colors_.back();
    }

    // Uncounts the pushes that were not kept first. The base entry stays, so a surplus [-] changes
    // nothing.
    void popColor() {
        if (overflow_ > 0) {
            --overflow_;
        } else if (colors_.size() > 1) {
            colors_.pop_back();
        }
        current_.color = colors_.back();
    }

    // A counted switch such as [b]...[/b]: nested opens need as many closes.
    static void toggle(int& depth, bool open, bool& flag) {
        depth = open ? depth + 1 : (depth > 0 ? depth - 1 : 0);
        flag = depth > 0;
    }

    bool readTag(size_t& pos) {
        size_t end = src_.substr(pos + 1, maxTagLength).find(']');
        if (end == std::string_view::npos) return false;
        // find() counted from the byte after the bracket; this makes it a position in src_.
        end += pos + 1;
        std::string_view tag = src_.substr(pos + 1, end - pos - 1);
        if (!applyTag(tag)) return false;
        pos = end + 1;
        return true;
    }

    bool applyTag(std::string_view tag) {
        if ((tag.size() == 6 || tag.size() == 8 || tag.size() == 2) && isHex(tag)) {
            // Starts from the colour in force, so tags combine: "[FF0000][80]" gives red with
            // alpha 128 / 255.
            glm::vec4 c = colors_.back();
            if (tag.size() == 2) {
                c.a = hexByte(tag, 0);
            } else {
                c.r = hexByte(tag, 0), c.g = hexByte(tag, 2), c.b = hexByte(tag, 4);
                if (tag.size() == 8) c.a = hexByte(tag, 6);
            }
            pushColor(c);
            return true;
        }
        if (tag == "-") {
            popColor();
            return true;
        }
        bool close = !tag.empty() && tag[0] == '/';
        std::string_view name = close ? tag.substr(1) : tag;
        if (name == "b")
            toggle(bold_, !close, current_.bold);
        else if (name == "i")
            toggle(italic_, !close, current_.italic);
        else if (name == "u")
            toggle(underline_, !close, current_.underline);
        else if (name == "s")
            toggle(strike_, !close, current_.strike);
        else if (name == "c")
            toggle(uncolored_, !close, current_.uncolored);
        else if (name == "sub" || name == "sup") {
            // Both depths are counted apart and superscript wins while both are open; closing it
            // falls back to a subscript that is still open.
            int& depth = name == "sub" ? sub_ : sup_;
            depth = close ? std::max(0, depth - 1) : depth + 1;
            current_.script = static_cast<int8_t>(sup_ > 0 ? 1 : sub_ > 0 ? -1 : 0);
        } else if (close && name == "url") {
            // Links do not nest: a new url tag replaces the open one, and a single close ends it.
            current_.link = -1;
        } else if (!close && name.size() > 4 && name.substr(0, 4) == "url=") {
            // Each tag adds its own entry, even for a repeated target. An empty target fails the
            // length test above and is shown as typed.
            out_.links.push_back(Unicode::repairUtf8(name.substr(4)));
            current_.link = static_cast<int>(out_.links.size() - 1);
        } else {
            return false;
        }
        return true;
    }

    bool readIcon(size_t& pos) {
        // One byte more than the longest code, to leave room for the closing brace.
        size_t end = src_.substr(pos + 1, maxIconCodeLength + 1).find('}');
        if (end == std::string_view::npos || !findIcon_) return false;
        end += pos + 1;
        int icon = findIcon_(src_.substr(pos + 1, end - pos - 1));
        if (icon < 0) return false;
        // The icon id may sit on this one character only, so the style is put back after the emit.
        // The recorded source byte is that of the opening brace, which plainText() relies on.
        SpanStyle saved = current_;
        current_.icon = icon;
        emit(iconCharacter, pos);
        current_ = saved;
        pos = end + 1;
        return true;
    }

    std::string_view src_;
    const std::function<int(std::string_view)>& findIcon_;
    StyledText out_;
    SpanStyle current_;
    std::vector<glm::vec4> colors_;
    size_t overflow_ = 0;
    int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0, uncolored_ = 0, sub_ = 0, sup_ = 0;
};

} // namespace

StyledText parseMarkup(std::string_view utf8, bool markup, const std::function<int(std::string_view)>& findIcon) {
    return Reader(utf8, findIcon).read(markup);
}

// An icon is copied from the source, brace to brace: for "{$}" at byte 5 the close is at 7, so 7 +
// 1 - 5 = 3 bytes are taken. The icon test tells it from the same character typed in the text,
// which has no icon id and is written as itself.
std::string plainText(std::string_view utf8, bool markup, const std::function<int(std::string_view)>& findIcon) {
    StyledText t = parseMarkup(utf8, markup, findIcon);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < t.chars.size(); ++i) {
        if (t.chars[i] == iconCharacter && t.styles[t.style[i]].icon >= 0)
            out.append(utf8.substr(t.source[i], utf8.find('}', t.source[i]) + 1 - t.source[i]));
        else
            Unicode::append(out, t.chars[i]);
    }
    return out;
}

} // namespace zq::text

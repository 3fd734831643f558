/*
 * Serves layouts from a cache and makes them on a miss, keeps the registry of inline icons, and
 * answers point queries on finished layouts. layout() and measure() first make the fonts ready,
 * which may empty the cache, and then look up the pair of text and style. Registering an icon
 * empties the cache too, since a cached layout may show the old one. The cache and the registry
 * are function-local statics without locks, shared by all the functions here.
 */
#include "platform/text/Text.h"

#include <hb.h>

#include <cmath>
#include <list>
#include <unordered_map>

#include "platform/text/Fonts.h"
#include "platform/text/Layout.h"
#include "platform/text/Markup.h"

namespace zq {
namespace text {
namespace {

constexpr size_t layoutCacheCapacity = 2048;

struct CacheKey {
    std::string text;
    TextStyle style;
    bool operator==(const CacheKey&) const = default;
};

// Mixes every field of the style in a fixed order. Equality compares all fields anyway, so a new
// field left out here would cost collisions, not wrong hits.
struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        auto mix = [&h](auto v) { h ^= std::hash<decltype(v)>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        const TextStyle& s = k.style;
        mix(static_cast<int>(s.face));
        mix(s.size);
        mix(s.color.r), mix(s.color.g), mix(s.color.b), mix(s.color.a);
        mix(static_cast<int>(s.align));
        mix(s.maxWidth);
        mix(s.maxLines);
        mix(s.lineSpacing);
        mix(s.letterSpacing);
        mix(s.markup);
        return h;
    }
};

// Least recently used layouts go first.
struct Cache {
    // The most recently used is at the front. The index holds iterators into this list, which stay
    // valid when other entries are moved or erased.
    std::list<std::pair<CacheKey, std::shared_ptr<const TextLayout>>> entries;
    std::unordered_map<CacheKey, decltype(entries)::iterator, CacheKeyHash> index;

    std::shared_ptr<const TextLayout> find(const CacheKey& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        // Moves the node to the front without copying it, so the iterator in the index still
        // holds.
        entries.splice(entries.begin(), entries, it->second);
        return it->second->second;
    }
    // The key must not be in the index yet: emplace would keep the old entry and the list would
    // gain a second one. layout() calls this only after find() missed.
    void add(CacheKey key, std::shared_ptr<const TextLayout> layout) {
        // The key is copied here and moved on the next line, so these two must stay in this order.
        entries.emplace_front(key, std::move(layout));
        index.emplace(std::move(key), entries.begin());
        if (entries.size() > layoutCacheCapacity) {
            // Erased from the index first, because the key is read from the list entry that goes
            // next.
            index.erase(entries.back().first);
            entries.pop_back();
        }
    }
    // Forgets a layout that only the cache and its one holder keep.
    void release(const CacheKey& key, const std::shared_ptr<const TextLayout>& layout) {
        auto it = index.find(key);
        // Two owners are the cache and the caller's pointer; a third means that someone else still
        // shows it. The pointer comparison spares a newer layout made for the same key after the
        // cache was cleared.
        if (it == index.end() || it->second->second != layout || layout.use_count() > 2) return;
        entries.erase(it->second);
        index.erase(it);
    }
    void clear() {
        index.clear();
        entries.clear();
    }
};

struct Icons {
    std::vector<InlineIcon> icons;
    std::unordered_map<std::string, int> byCode;
};

Cache& cache() {
    static Cache c;
    return c;
}

Icons& icons() {
    static Icons i;
    return i;
}

void ready() {
    Fonts::initialize();
    // Layouts that callers hold live on through their shared_ptr; only the cache's own references
    // go.
    if (Fonts::trimIfOverBudget()) cache().clear();
}

void addIcon(const std::string& code, InlineIcon icon) {
    // An advance that is not finite would spoil the width of a line, so it becomes 1; others are
    // kept within 0 to 8 text sizes.
    icon.advance = std::isfinite(icon.advance) ? std::clamp(icon.advance, 0.0f, 8.0f) : 1;
    Icons& all = icons();
    // A new code gets the next index as its id. A known code keeps its id and has its icon
    // replaced, so ids stay stable.
    auto [it, added] = all.byCode.try_emplace(code, static_cast<int>(all.icons.size()));
    if (added)
        all.icons.push_back(std::move(icon));
    else
        all.icons[static_cast<size_t>(it->second)] = std::move(icon);
    // Layouts made before show the old icon.
    cache().clear();
}

} // namespace

int findIcon(std::string_view code) {
    const Icons& all = icons();
    auto it = all.byCode.find(std::string(code));
    return it == all.byCode.end() ? -1 : it->second;
}

// The pointer goes into a vector that grows, so it must not be kept across a registration.
const InlineIcon* iconById(int id) {
    const Icons& all = icons();
    return id >= 0 && id < static_cast<int>(all.icons.size()) ? &all.icons[static_cast<size_t>(id)] : nullptr;
}

} // namespace text

namespace Text {

std::shared_ptr<const TextLayout> layout(std::string_view utf8, const TextStyle& style) {
    text::ready();
    text::CacheKey key{std::string(utf8), style};
    if (auto found = text::cache().find(key)) return found;
    auto made = std::make_shared<const TextLayout>(text::runLayout(utf8, style, true));
    text::cache().add(std::move(key), made);
    return made;
}

// The text and style must be those given to layout(), or the entry is not found. The caller's
// pointer is emptied in either case.
void release(std::string_view utf8, const TextStyle& style, std::shared_ptr<const TextLayout>& layout) {
    if (layout) text::cache().release({std::string(utf8), style}, layout);
    layout.reset();
}

// A size measured here is not cached, so measuring the same text again without a layout() shapes
// it again.
glm::vec2 measure(std::string_view utf8, const TextStyle& style) {
    text::ready();
    if (auto found = text::cache().find({std::string(utf8), style})) return found->size;
    return text::runLayout(utf8, style, false).size;
}

std::shared_ptr<Texture> atlasPage(int page) {
    return text::Fonts::page(page);
}

std::string plain(std::string_view utf8, bool markup) {
    return text::plainText(utf8, markup, text::findIcon);
}

// Only the opening characters need doubling: "[b]" becomes "[[b]", which the markup reader shows
// as "[b]". Closing ones have no meaning alone.
std::string escapeMarkup(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (char c : utf8) {
        out.push_back(c);
        if (c == '[' || c == '{') out.push_back(c);
    }
    return out;
}

void registerInlineIcon(const std::string& code, char32_t codepoint, glm::vec4 color) {
    InlineIconLayer layer;
    layer.codepoint = codepoint;
    layer.color = color;
    text::addIcon(code, {{layer}, nullptr, {1, 1, 1, 1}, 1});
}

void registerInlineIcon(const std::string& code, std::vector<InlineIconLayer> layers, float advance) {
    text::addIcon(code, {std::move(layers), nullptr, {1, 1, 1, 1}, advance});
}

void registerInlineIcon(const std::string& code, const std::shared_ptr<Texture>& image, glm::vec4 tint, float advance) {
    text::addIcon(code, {{}, image, tint, advance});
}

char32_t iconCodepoint(std::string_view name) {
    text::ready();
    // Names without an icon are kept too, as 0, so each name is shaped once.
    static std::unordered_map<std::string, char32_t> known;
    static std::unordered_map<unsigned, char32_t> codepointOf; // glyph index to code point, of the icon font
    auto found = known.find(std::string(name));
    if (found != known.end()) return found->second;
    text::SizedFace& face = text::Fonts::primary(FontFace::Icons, false, false, 24);
    if (codepointOf.empty()) {
        FT_UInt index = 0;
        // The characters come in rising order and emplace keeps the first, so a glyph with several
        // code points gets the lowest.
        for (FT_ULong c = FT_Get_First_Char(face.face, &index); index != 0; c = FT_Get_Next_Char(face.face, c, &index))
            codepointOf.emplace(index, static_cast<char32_t>(c));
    }
    // The icon font names its glyphs by ligatures: shaping a name gives the one glyph it stands for.
    char32_t result = 0;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, name.data(), static_cast<int>(name.size()), 0, static_cast<int>(name.size()));
    // Set before the guess, which fills in only the properties still unset.
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(face.shaper, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buf, &count);
    // After shaping, the codepoint field holds a glyph index, hence the reverse map. A name that
    // is no ligature normally gives several glyphs. A single letter gives one, but its code point
    // lies below 0xE000 and is refused.
    if (!name.empty() && count == 1) {
        auto it = codepointOf.find(glyphs[0].codepoint);
        if (it != codepointOf.end() && it->second >= 0xE000) result = it->second;
    }
    // The glyph array belongs to the buffer, so it is read before this.
    hb_buffer_destroy(buf);
    known.emplace(std::string(name), result);
    return result;
}

// Where rectangles overlap, the earlier link wins. The result points into the layout and lives
// only as long as it does.
const TextLink* linkAt(const TextLayout& layout, glm::vec2 point) {
    for (const TextLink& link : layout.links)
        for (const Rect& r : link.rects)
            if (r.contains(point)) return &link;
    return nullptr;
}

const CaretStop* caretAt(const TextLayout& layout, glm::vec2 point) {
    if (layout.carets.empty()) return nullptr;
    int line = layout.lineHeight > 0 ? static_cast<int>(std::floor(point.y / layout.lineHeight)) : 0;
    line = std::clamp(line, 0, std::max(0, layout.carets.back().line));
    const CaretStop* best = nullptr;
    for (const CaretStop& c : layout.carets) {
        if (c.line != line) continue;
        // A tie keeps the earlier stop.
        if (!best || std::abs(c.position.x - point.x) < std::abs(best->position.x - point.x)) best = &c;
    }
    // A line without stops falls back to the end of the text.
    return best ? best : &layout.carets.back();
}

void initialize() {
    text::Fonts::initialize();
}

bool hasGlyph(FontFace face, char32_t c) {
    return text::Fonts::covers(face, c);
}

} // namespace Text
} // namespace zq

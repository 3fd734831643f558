/*
 * Finds the installed fonts through fontconfig, opens them with FreeType and HarfBuzz, and draws
 * their glyphs on demand into shared texture pages. A request goes from a style to a font file,
 * from there to a face of one size, and then through glyph() to a place in the atlas; each stage
 * caches its result in one static State. initialize() must succeed before faces are requested,
 * though covers() calls it itself. trimIfOverBudget() empties the caches of sizes, glyphs and
 * pages, so references to sized faces and atlas glyphs hold only until it returns true.
 */
#include "platform/text/Fonts.h"

#include <fontconfig/fontconfig.h>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"

namespace zq::text {

struct FontFile {
    std::string path;
    int index = 0;
    bool bold = false, italic = false; // what the font itself is (a match may only promise to make it up)
    // FreeType and HarfBuzz read from this memory without copying it, so it must stay unchanged
    // for as long as a face made from it exists.
    std::vector<uint8_t> bytes;
    // Null marks a file that cannot be used; fileFromPattern() and fileCovers() test for it.
    FT_Face probe = nullptr;      // unsized, for character lookups
    hb_face_t* shaping = nullptr; // shared by every size, so its lookup tables are built once
};

namespace Fonts {
namespace {

constexpr int atlasPageSize = 1024;
// A free column and row beside each bitmap, so that filtered sampling at its edge does not pick up
// a neighbour.
constexpr int glyphPadding = 1;
// Exceeding this or maxSizedFaces makes trimIfOverBudget() drop the caches; neither stops a page
// or face from being created.
constexpr int maxPages = 12;
constexpr int maxSizedFaces = 192;
// Sizes are kept in halves of a pixel, so that a window being resized does not make a face per frame.
constexpr float sizeStep = 0.5f;
constexpr float minSize = 1, maxSize = 400;
// The slant of synthetic italics (horizontal shift per unit of height) and the stroke of synthetic bold.
constexpr double italicShear = 0.2;
// At size 48 the stroke is 2 pixels; sizedFace() raises anything below 1 pixel to 1.
constexpr float boldStrokePerSize = 1.0f / 24.0f;

struct FaceWanted {
    const char* family;
    int weight;
};

// The bold flag changes only Display and Body. The bold faces are bold already, and the icons have
// a single weight.
FaceWanted wantedFace(FontFace face, bool bold) {
    switch (face) {
    case FontFace::Display:
        return {"Jura", bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM};
    case FontFace::DisplayBold:
        return {"Jura", FC_WEIGHT_BOLD};
    case FontFace::Body:
        return {"Noto Sans", bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR};
    case FontFace::BodyBold:
        return {"Noto Sans", FC_WEIGHT_BOLD};
    case FontFace::Icons:
        return {"Material Icons", FC_WEIGHT_REGULAR};
    }
    return {"Noto Sans", FC_WEIGHT_REGULAR};
}

// A face of the API in one of its four variants, with its font and where to look for what it lacks.
struct Style {
    // Null until styleOf() has resolved the style.
    FontFile* file = nullptr;
    // What must be made up because the file lacks it, not what was asked for.
    bool bold = false, italic = false;
    FcFontSet* fallbacks = nullptr; // sorted by closeness, loaded on first need
    // Also holds null for characters that no font has, so the search is not repeated for them.
    std::unordered_map<char32_t, FontFile*> fallbackFor;
};

// Filled in rows called shelves: x is the next free column of the current shelf, shelfY its start
// and shelfHeight its tallest bitmap so far. Glyph pages hold alpha only and image pages hold
// colour, so the two kinds never share a page.
struct Page {
    std::shared_ptr<Texture> texture;
    bool colored = false;
    int shelfY = 0, shelfHeight = 0, x = 0;
};

// The face is the id of a sized face. Ids are not reused after a trim, so a key cannot find a
// glyph of an earlier face.
struct GlyphKey {
    int face;
    unsigned glyph;
    int subpixel;
    bool operator<(const GlyphKey& o) const {
        return std::tie(face, glyph, subpixel) < std::tie(o.face, o.glyph, o.subpixel);
    }
};

// One face for each file, size and pair of synthetic effects. The size is counted in whole steps,
// 16.5 pixels being 33, so that no floats need comparing.
struct SizedKey {
    const FontFile* file;
    int halfPixels;
    bool bold, italic;
    bool operator<(const SizedKey& o) const {
        return std::tie(file, halfPixels, bold, italic) < std::tie(o.file, o.halfPixels, o.bold, o.italic);
    }
};

struct State {
    FT_Library library = nullptr;
    bool ready = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> files;
    // Indexed by the numeric value of FontFace, then bold, then italic; a further face needs a
    // larger first bound.
    Style styles[5][2][2];
    std::map<SizedKey, std::unique_ptr<SizedFace>> sized;
    int nextFaceId = 1;
    std::vector<Page> pages;
    int firstPageId = 0; // the id of pages[0]
    // Weak, so a dropped page lives only as long as someone outside still holds its texture.
    std::unordered_map<int, std::weak_ptr<Texture>> droppedPages;
    std::map<GlyphKey, AtlasGlyph> glyphs;
    std::map<const Texture*, AtlasGlyph> images;

    void dropSizedFaces() {
        for (auto& [key, sf] : sized) {
            if (sf->shaper) hb_font_destroy(sf->shaper);
            if (sf->face) FT_Done_Face(sf->face);
        }
        sized.clear();
    }

    ~State() {
        // The order matters: sized faces read the bytes kept in files, and the library goes last
        // because closing it also frees the faces that are still open.
        dropSizedFaces();
        for (auto& [key, file] : files) {
            if (file->shaping) hb_face_destroy(file->shaping);
            if (file->probe) FT_Done_Face(file->probe);
        }
        for (auto& faces : styles)
            for (auto& variants : faces)
                for (Style& s : variants)
                    if (s.fallbacks) FcFontSetDestroy(s.fallbacks);
        if (library) FT_Done_FreeType(library);
    }
};

State& state() {
    static State s;
    return s;
}

FontFile* fileFor(const std::string& path, int index) {
    State& s = state();
    auto& slot = s.files[{path, index}];
    // A file that failed to load also fills its slot, so it is read and warned about only once.
    if (slot) return slot.get();
    auto file = std::make_unique<FontFile>();
    file->path = path;
    file->index = index;
    std::ifstream in(path, std::ios::binary);
    file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file->bytes.empty() || FT_New_Memory_Face(s.library, file->bytes.data(),
                                                  static_cast<FT_Long>(file->bytes.size()), index, &file->probe) != 0) {
        file->probe = nullptr;
        Log::warning("cannot read the font {}", path);
    } else {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(file->probe, FT_SFNT_OS2));
        // Semi-bold (600) and heavier count as bold, medium (500) does not. FreeType reports
        // version 0xFFFF when the font has no usable OS/2 table; the style flag decides then.
        file->bold = (os2 && os2->version != 0xFFFF) ? os2->usWeightClass >= 600
                                                     : (file->probe->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        file->italic = (file->probe->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        hb_blob_t* blob =
            hb_blob_create(reinterpret_cast<const char*>(file->bytes.data()), static_cast<unsigned>(file->bytes.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        file->shaping = hb_face_create(blob, static_cast<unsigned>(index));
        // Gives up only the local reference; the face keeps its own.
        hb_blob_destroy(blob);
        if (hb_face_get_glyph_count(file->shaping) == 0) { // a wrapped format the shaper cannot read
            FT_Done_Face(file->probe);
            // A file that only one of the two libraries can read counts as unreadable. The shaping
            // face stays set and is freed with the State.
            file->probe = nullptr;
        }
    }
    slot = std::move(file);
    return slot.get();
}

// Gives null for a pattern without a file or with an unusable one. The path belongs to the pattern
// and fileFor() stores its own copy, so the caller may destroy the pattern afterwards.
FontFile* fileFromPattern(FcPattern* p) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(p, FC_FILE, 0, &path) != FcResultMatch) return nullptr;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FontFile* f = fileFor(reinterpret_cast<const char*>(path), index);
    return f->probe ? f : nullptr;
}

// The caller must destroy the pattern. Both substitutions have to run before fontconfig can match
// or sort with it.
FcPattern* makePattern(const FaceWanted& wanted, bool italic) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddInteger(p, FC_WEIGHT, wanted.weight);
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// Resolves a style on first use. When it throws, st.file is still null, so a later call tries
// again.
Style& styleOf(FontFace face, bool bold, bool italic) {
    if (face == FontFace::Icons) bold = italic = false;
    State& s = state();
    Style& st = s.styles[static_cast<int>(face)][bold][italic];
    if (st.file) return st;
    FaceWanted wanted = wantedFace(face, bold);
    FcPattern* pattern = makePattern(wanted, italic);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    // fontconfig returns the closest font even when the family is absent, so the name is compared
    // to catch a substitute. The name points into match, which may be destroyed only after the
    // comparison.
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
        FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(wanted.family)) != 0) {
        if (match) FcPatternDestroy(match);
        throw std::runtime_error(fmt::format("the font family \"{}\" is not installed", wanted.family));
    }
    st.file = fileFromPattern(match);
    FcPatternDestroy(match);
    if (!st.file) throw std::runtime_error(fmt::format("the font family \"{}\" cannot be read", wanted.family));
    // Medium lies below this limit, so plain Display text is never made bold artificially.
    bool wantBold = wanted.weight >= FC_WEIGHT_DEMIBOLD;
    st.bold = wantBold && !st.file->bold;
    st.italic = italic && !st.file->italic;
    return st;
}

bool fileCovers(const FontFile* f, char32_t c) {
    // Index 0 is the glyph for missing characters, so it means the font lacks c.
    return f && f->probe && FT_Get_Char_Index(f->probe, c) != 0;
}

// The first font, in the order fontconfig prefers for body text of the style, that has the character.
FontFile* fallbackFor(Style& st, FontFace face, bool bold, char32_t c) {
    auto found = st.fallbackFor.find(c);
    if (found != st.fallbackFor.end()) return found->second;
    if (!st.fallbacks) {
        // DisplayBold without the bold flag still asks for bold fallbacks, because the face's own
        // weight is bold.
        FaceWanted body = wantedFace(FontFace::Body, bold || wantedFace(face, false).weight >= FC_WEIGHT_BOLD);
        FcPattern* pattern = makePattern(body, st.italic || st.file->italic);
        FcResult result;
        // FcFalse keeps fonts that add no new characters to those before them, so the whole order
        // can be searched.
        st.fallbacks = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    FontFile* chosen = nullptr;
    for (int i = 0; st.fallbacks && i < st.fallbacks->nfont && !chosen; ++i) {
        FcPattern* p = st.fallbacks->fonts[i];
        FcCharSet* cs = nullptr;
        FcBool scalable = FcFalse, color = FcFalse;
        FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(p, FC_COLOR, 0, &color);
        // The character set in the pattern is checked first, which spares opening files that
        // cannot help. Colour fonts are passed over because glyph() draws outlines into alpha
        // pages.
        if (!scalable || color || FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch ||
            !FcCharSetHasChar(cs, c))
            continue;
        FontFile* f = fileFromPattern(p);
        // The opened font has the last word, in case its own table differs from the listed
        // character set.
        if (fileCovers(f, c)) chosen = f;
    }
    st.fallbackFor[c] = chosen;
    return chosen;
}

// 16.2 becomes 16 and 16.3 becomes 16.5; 0.2 rounds to 0 and is raised to 1. Infinite sizes and
// NaN become 16, since a NaN would pass through the clamp.
float quantise(float size) {
    if (!std::isfinite(size)) size = 16;
    return std::clamp(std::round(size / sizeStep) * sizeStep, minSize, maxSize);
}

// Pixels for one font unit: 0.02 for a font of 1000 units per em at size 20. A font that states no
// units is taken to have 1000.
float sfntScale(FT_Face f, float size) {
    return size / static_cast<float>(f->units_per_EM ? f->units_per_EM : 1000);
}

SizedFace& sizedFace(const FontFile* file, float size, bool bold, bool italic) {
    State& s = state();
    size = quantise(size);
    // Exact, because quantise() has left a whole multiple of the step.
    SizedKey key{file, static_cast<int>(size / sizeStep), bold, italic};
    auto& slot = s.sized[key];
    // A slot left empty by an earlier throw is null and is tried again here.
    if (slot) return *slot;
    auto sf = std::make_unique<SizedFace>();
    sf->id = s.nextFaceId++;
    sf->file = file;
    sf->size = size;
    sf->syntheticBold = bold;
    sf->syntheticItalic = italic;
    if (FT_New_Memory_Face(s.library, file->bytes.data(), static_cast<FT_Long>(file->bytes.size()), file->index,
                           &sf->face) != 0 ||
        FT_Set_Char_Size(sf->face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0)
        throw std::runtime_error("cannot size the font " + file->path);
    FT_Face f = sf->face;
    float k = sfntScale(f, size);
    // Fonts count upwards and these metrics downwards, so the sign turns. With k = 0.02 an
    // ascender of 800 gives -16 and a descender of -200 gives 4.
    sf->ascender = -static_cast<float>(f->ascender) * k;
    sf->descender = -static_cast<float>(f->descender) * k;
    sf->underlinePosition = -static_cast<float>(f->underline_position) * k;
    sf->underlineThickness = std::max(1.0f, std::round(static_cast<float>(f->underline_thickness) * k));
    // Estimates for fonts whose OS/2 table is absent or leaves these values out.
    sf->capHeight = 0.7f * size;
    sf->strikePosition = -0.3f * size;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        // The cap height exists only from version 2 of the table.
        if (os2->version >= 2 && os2->sCapHeight > 0) sf->capHeight = static_cast<float>(os2->sCapHeight) * k;
        if (os2->yStrikeoutPosition > 0) sf->strikePosition = -static_cast<float>(os2->yStrikeoutPosition) * k;
    }
    if (bold) sf->boldAdvance = std::max(1.0f, size * boldStrokePerSize);
    sf->shaper = hb_font_create(file->shaping);
    // In 64ths of a pixel like FreeType's sizes, so shaped positions come out in that unit: size
    // 16.5 gives a scale of 1056.
    int scale = static_cast<int>(std::lround(size * 64));
    hb_font_set_scale(sf->shaper, scale, scale);
    slot = std::move(sf);
    return *slot;
}

// Packs a bitmap into a page of its kind, on shelves; g keeps its bearings. A bitmap larger than a page is dropped.
AtlasGlyph store(int width, int height, bool colored, const uint8_t* topRowFirst, int pitch, AtlasGlyph g) {
    State& s = state();
    int w = width + glyphPadding, h = height + glyphPadding;
    // g goes back without a page assigned. With the padding, 1023 pixels is the longest side that
    // fits.
    if (w > atlasPageSize || h > atlasPageSize) return g;
    Page* page = nullptr;
    for (Page& p : s.pages) {
        if (p.colored != colored) continue;
        // Opens the next shelf above the tallest bitmap of the full one. With x = 1000 and w = 30
        // the shelf is full, so x returns to 0.
        if (p.x + w > atlasPageSize) p.shelfY += p.shelfHeight, p.x = 0, p.shelfHeight = 0;
        // A bitmap taller than its shelf is fine, since nothing has been placed above the current
        // shelf yet.
        if (p.shelfY + h <= atlasPageSize) {
            page = &p;
            break;
        }
    }
    if (!page) {
        Page p;
        p.colored = colored;
        p.texture =
            Texture::create(atlasPageSize, atlasPageSize, colored ? Texture::Format::RGBA8 : Texture::Format::Alpha8);
        s.pages.push_back(std::move(p));
        page = &s.pages.back();
    }
    // Ids continue across trims, so an id handed out earlier never names a newer page.
    g.page = s.firstPageId + static_cast<int>(page - s.pages.data());
    g.x = page->x;
    g.y = page->shelfY;
    g.width = width;
    g.height = height;
    int bpp = colored ? 4 : 1;
    // Packed without gaps, whatever the pitch of the source. Of 3 rows, source row 0 lands in row
    // 2.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * bpp);
    // Texture rows go bottom to top, so the glyph's top row goes last.
    for (int row = 0; row < height; ++row)
        std::memcpy(&rows[static_cast<size_t>(height - 1 - row) * width * bpp], topRowFirst + row * pitch,
                    static_cast<size_t>(width) * bpp);
    page->texture->update(g.x, g.y, width, height, rows.data());
    page->x += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return g;
}

} // namespace

void initialize() {
    State& s = state();
    if (s.ready) return;
    if (!s.library && FT_Init_FreeType(&s.library) != 0) throw std::runtime_error("cannot start FreeType");
    if (!FcInit()) throw std::runtime_error("cannot start fontconfig");
    // Resolves each face now, so that a missing font stops the start and not some later drawing.
    for (FontFace f : {FontFace::Display, FontFace::DisplayBold, FontFace::Body, FontFace::BodyBold, FontFace::Icons})
        styleOf(f, false, false);
    // Set last, so a failed attempt can be repeated; the library opened by it is then reused.
    s.ready = true;
}

bool initialized() {
    return state().ready;
}

SizedFace& primary(FontFace face, bool bold, bool italic, float size) {
    Style& st = styleOf(face, bold, italic);
    return sizedFace(st.file, size, st.bold, st.italic);
}

// Tries the style's own font, then the fallbacks. When none has the character, missing is set and
// the style's own font is returned, so the caller still has a face to draw with.
SizedFace& faceFor(FontFace face, bool bold, bool italic, float size, char32_t c, bool& missing) {
    Style& st = styleOf(face, bold, italic);
    missing = false;
    if (fileCovers(st.file, c)) return sizedFace(st.file, size, st.bold, st.italic);
    if (FontFile* f = fallbackFor(st, face, bold, c)) {
        bool wantBold = wantedFace(face, bold).weight >= FC_WEIGHT_DEMIBOLD;
        bool wantItalic = italic && face != FontFace::Icons;
        // Judged by the fallback file itself and not by st, whose flags describe the main font.
        return sizedFace(f, size, wantBold && !f->bold, wantItalic && !f->italic);
    }
    missing = true;
    return sizedFace(st.file, size, st.bold, st.italic);
}

bool covers(FontFace face, char32_t c) {
    initialize();
    Style& st = styleOf(face, false, false);
    return fileCovers(st.file, c) || fallbackFor(st, face, false, c) != nullptr;
}

// Draws a glyph once for each quarter-pixel position. An empty or failed glyph, such as a space,
// is cached too, without a page, so it is not rendered again.
const AtlasGlyph& glyph(SizedFace& sf, unsigned glyphIndex, int subpixel) {
    State& s = state();
    GlyphKey key{sf.id, glyphIndex, subpixel};
    auto found = s.glyphs.find(key);
    if (found != s.glyphs.end()) return found->second;
    AtlasGlyph g;
    FT_Face f = sf.face;
    // Embedded bitmaps are refused because the slant, the stroke and the shift below need an
    // outline.
    if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
        f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline* outline = &f->glyph->outline;
        if (sf.syntheticItalic) {
            // In 16.16 fixed point, where 0x10000 is 1: a point 10 pixels above the baseline moves
            // 2 pixels to the right.
            FT_Matrix shear{0x10000, static_cast<FT_Fixed>(italicShear * 0x10000), 0, 0x10000};
            FT_Outline_Transform(outline, &shear);
        }
        if (sf.syntheticBold) {
            auto stroke = static_cast<FT_Pos>(std::lround(sf.boldAdvance * 64));
            // Thickens sideways only, so the height of the letters stays the same.
            FT_Outline_EmboldenXY(outline, stroke, 0);
            FT_Outline_Translate(outline, stroke / 2, 0);
        }
        // Outlines are in 64ths of a pixel, so 16 is a quarter: subpixel 3 shifts by 0.75 pixels.
        FT_Outline_Translate(outline, subpixel * 16, 0);
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT) == 0 && f->glyph->bitmap.width > 0 &&
            f->glyph->bitmap.rows > 0 && f->glyph->bitmap.pitch > 0) {
            const FT_Bitmap& bm = f->glyph->bitmap;
            g.left = f->glyph->bitmap_left;
            g.top = f->glyph->bitmap_top;
            g = store(static_cast<int>(bm.width), static_cast<int>(bm.rows), false, bm.buffer, bm.pitch, g);
        }
    }
    return s.glyphs.emplace(key, g).first->second;
}

// Copies an image into a colour page on first use and returns the same entry until the next trim.
// A null or zero-width image gets an entry without a page.
const AtlasGlyph& image(const std::shared_ptr<Texture>& img) {
    State& s = state();
    auto found = s.images.find(img.get());
    if (found != s.images.end()) return found->second;
    AtlasGlyph g;
    if (img && img->width() > 0) {
        std::vector<uint8_t> rgba(static_cast<size_t>(img->width()) * img->height() * 4);
        const auto& px = img->pixels();
        // The image's rows are bottom to top already; hand them over top row first.
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    size_t to = (static_cast<size_t>(y) * img->width() + x) * 4 + ch;
                    size_t from = (static_cast<size_t>(img->height() - 1 - y) * img->width() + x) *
                                      (img->format() == Texture::Format::RGBA8 ? 4 : 1) +
                                  (img->format() == Texture::Format::RGBA8 ? ch : 0);
                    uint8_t v = from < px.size() ? px[from] : 0;
                    // An image with alpha only becomes white with that alpha: 128 turns into 255,
                    // 255, 255, 128.
                    rgba[to] = img->format() == Texture::Format::RGBA8 ? v : (ch == 3 ? v : 255);
                }
        g = store(img->width(), img->height(), true, rgba.data(), img->width() * 4, g);
    }
    return s.images.emplace(img.get(), g).first->second;
}

// With firstPageId at 13, id 5 gives index -8 and is looked up among the dropped pages. The result
// is null for an unknown id or once the texture has gone.
std::shared_ptr<Texture> page(int id) {
    State& s = state();
    int index = id - s.firstPageId;
    if (index >= 0 && index < static_cast<int>(s.pages.size())) return s.pages[static_cast<size_t>(index)].texture;
    auto it = s.droppedPages.find(id);
    return it == s.droppedPages.end() ? nullptr : it->second.lock();
}

int pageSize() {
    return atlasPageSize;
}

// Returns true when the caches were dropped; the caller must then fetch its faces and glyphs anew.
// Font files and resolved styles stay loaded.
bool trimIfOverBudget() {
    State& s = state();
    if (static_cast<int>(s.pages.size()) <= maxPages && static_cast<int>(s.sized.size()) <= maxSizedFaces) return false;
    s.glyphs.clear();
    s.images.clear();
    std::erase_if(s.droppedPages, [](const auto& entry) { return entry.second.expired(); });
    // Must run before the ids advance and the pages are cleared, as it needs both. Thirteen pages
    // with ids 0 to 12 are noted as dropped, and the next page gets id 13.
    for (size_t i = 0; i < s.pages.size(); ++i)
        s.droppedPages.emplace(s.firstPageId + static_cast<int>(i), s.pages[i].texture);
    s.firstPageId += static_cast<int>(s.pages.size());
    s.pages.clear();
    s.dropSizedFaces();
    return true;
}

} // namespace Fonts
} // namespace zq::text

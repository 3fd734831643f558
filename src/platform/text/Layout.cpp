/*
 * Lays out marked-up UTF-8 text as glyph quads, bars, link rectangles and carets. A face is chosen
 * for each character, then each paragraph gets its bidi levels, is shaped in runs, measured and
 * cut into lines; a last pass over the finished lines computes positions. An index into the parsed
 * characters ties the stages together: faces, levels and glyph ids all use it. The shaped runs and
 * width sums are replaced at each paragraph, so a paragraph's lines must be built before the next
 * one starts.
 */
#include "platform/text/Layout.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/text/Fonts.h"
#include "platform/text/Markup.h"
#include "platform/text/Unicode.h"

namespace zq::text {
namespace {

constexpr float scriptScale = 0.7f;     // size of [sub] and [sup] text
constexpr float superscriptRise = 0.4f; // times the size, up
constexpr float subscriptDrop = 0.15f;  // times the size, down
// Matches the offsets 0..3 that Fonts::glyph takes; place() carries a rounded result of 4 into the
// next pixel.
constexpr int subpixelSteps = 4;
constexpr char32_t ellipsis = 0x2026;
// Marks the ellipsis among a line's characters; the rest of the value is the character it takes its style from.
constexpr uint32_t ellipsisFlag = 0x80000000u;

// The face is borrowed from Fonts, so sized faces must not be dropped while a layout is being
// made.
struct ShapedGlyph {
    SizedFace* face = nullptr;
    unsigned index = 0;
    float advance = 0, xOffset = 0, yOffset = 0; // pixels, offsets y up
    uint32_t id = 0;                             // the character it starts: an index into StyledText::chars
};

// Glyphs are in visual order: their ids rise when the level is even and fall when it is odd.
// buildLine() relies on this to cut a run by binary search.
struct Run {
    size_t start = 0, end = 0; // characters, in text order
    int level = 0;             // bidi embedding level: odd is right to left
    std::vector<ShapedGlyph> glyphs;
};

// from <= to <= end holds. Characters in [to, end) have no glyphs on the line but still get a
// caret at its trailing edge.
struct Line {
    std::vector<ShapedGlyph> glyphs; // visual order
    float width = 0;
    size_t from = 0, to = 0; // characters shown, [from, to)
    size_t end = 0;          // characters up to here belong to the line (stripped spaces, the paragraph's '\n')
    bool rtl = false;        // paragraph direction
};

// NaN and infinity are replaced before clamping, since std::clamp would let a NaN through. An
// infinite maxWidth becomes 0, which means no wrapping. Size comes before letter spacing because
// it sets that range: size 20 allows -20 to 80.
TextStyle sanitised(TextStyle s) {
    auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    s.size = std::clamp(finite(s.size, 16), 1.0f, 400.0f);
    s.maxWidth = std::max(0.0f, finite(s.maxWidth, 0));
    s.lineSpacing = std::clamp(finite(s.lineSpacing, 1.2f), 0.1f, 10.0f);
    s.maxLines = std::max(0, s.maxLines);
    s.letterSpacing = std::clamp(finite(s.letterSpacing, 0), -s.size, 4 * s.size);
    for (int i = 0; i < 4; ++i)
        s.color[i] = std::clamp(finite(s.color[i], 1), 0.0f, 1.0f);
    return s;
}

// Characters that may lack a glyph without the layout reporting missing glyphs.
bool invisible(char32_t c) {
    return c == '\n' || c == iconCharacter || Unicode::isWhitespace(c) ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR;
}

// Combining marks, and ignorable characters such as the zero-width joiner, which should be shaped
// with the character before them.
bool joinsPrevious(char32_t c) {
    auto t = u_charType(static_cast<UChar32>(c));
    return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Explicit right-to-left controls count as well as letters, since they too can reorder text that
// is otherwise left to right.
bool strongRtl(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE:
        return true;
    default:
        return false;
    }
}

// Good for one run() only: the result is moved out, and lines, link slots and the cut flag are not
// reset.
class Layouter {
public:
    Layouter(std::string_view utf8, const TextStyle& style, bool draw)
        : style_(sanitised(style))
        , draw_(draw)
        , text_(parseMarkup(utf8, style_.markup, findIcon))
        , base_(Fonts::primary(style_.face, false, false, style_.size)) {}

    TextLayout run() {
        out_.lineHeight = style_.size * style_.lineSpacing;
        // Centres the font's height in the line and gives the baseline's distance from the line's
        // top. With a line height of 24, ascender -15 and descender 5, it is (24 - 20) / 2 + 15 =
        // 17, leaving 2 pixels above and below.
        baselineOffset_ = (out_.lineHeight - (base_.descender - base_.ascender)) / 2 - base_.ascender;
        chooseFaces();
        // Level 0 is plain left to right; resolveLevels() overwrites it only for paragraphs that
        // need it.
        levels_.assign(text_.chars.size(), 0);
        // A text ending in a line break ends on an empty line.
        for (size_t p0 = 0; !text_.chars.empty() && !cut_;) {
            // With no further line break, find() returns npos and the minimum turns that into the
            // end of the text. For "a\n" the second pass starts at 2, the text's size, and lays
            // out the empty range [2, 2).
            size_t p1 = std::min(text_.chars.find(U'\n', p0), text_.chars.size());
            paragraph(p0, p1);
            if (p1 == text_.chars.size()) break;
            p0 = p1 + 1;
        }
        // Placing waits for all paragraphs, because without a maximum width the lines are aligned
        // within the widest one.
        place();
        return std::move(out_);
    }

private:
    // Masking the flag lets an ellipsis glyph find the style of the character it was made from.
    const SpanStyle& spanOf(uint32_t id) const { return text_.styles[text_.style[id & ~ellipsisFlag]]; }

    float sizeOf(const SpanStyle& s) const { return s.script != 0 ? style_.size * scriptScale : style_.size; }

    // Must run before any paragraph is shaped. itemise() compares the stored pointers, so two
    // neighbours share a run only when they got the very same SizedFace.
    void chooseFaces() {
        faces_.resize(text_.chars.size());
        for (size_t i = 0; i < text_.chars.size(); ++i) {
            const SpanStyle& s = text_.styles[text_.style[i]];
            char32_t c = text_.chars[i];
            bool missing = false;
            if (c == iconCharacter && s.icon >= 0) {
                // The glyph found in this face is not drawn for a known icon: glyphsOf() replaces
                // its advance and place() calls drawIcon().
                faces_[i] = &Fonts::primary(FontFace::Icons, false, false, sizeOf(s));
            } else if (i > 0 && joinsPrevious(c) && text_.style[i] == text_.style[i - 1] &&
                       (FT_Get_Char_Index(faces_[i - 1]->face, c) != 0 ||
                        u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))) {
                // A mark or joiner stays in its base character's font, so that they are shaped together.
                faces_[i] = faces_[i - 1];
            } else {
                faces_[i] = &Fonts::faceFor(style_.face, s.bold, s.italic, sizeOf(s), c, missing);
                if (missing && !invisible(c)) out_.missingGlyphs = true;
            }
        }
    }

    // One buffer serves every shaping call, and clearing also unsets its direction and script. Its
    // glyph arrays must be copied out, as glyphsOf() does, before the next call.
    static hb_buffer_t* buffer() {
        static hb_buffer_t* b = hb_buffer_create();
        hb_buffer_clear_contents(b);
        return b;
    }

    // Glyphs of a shaped buffer, in visual order; a cluster c becomes the id idBase + c.
    std::vector<ShapedGlyph> glyphsOf(hb_buffer_t* b, SizedFace* face, uint32_t idBase, bool ellipsisRun) {
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, nullptr);
        std::vector<ShapedGlyph> out(count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph& sg = out[g];
            // Clusters count from the start of the array given to HarfBuzz, which is the
            // paragraph, so adding its start gives an index into the whole text. The ellipsis has
            // its flagged id whole in idBase.
            sg.id = ellipsisRun ? idBase : idBase + info[g].cluster;
            sg.face = face;
            sg.index = info[g].codepoint;
            // Shaper units are 1/64 pixel, so 640 becomes 10 pixels.
            sg.advance = static_cast<float>(pos[g].x_advance) / 64.0f;
            sg.xOffset = static_cast<float>(pos[g].x_offset) / 64.0f;
            sg.yOffset = static_cast<float>(pos[g].y_offset) / 64.0f;
            if (face->syntheticBold) sg.advance += face->boldAdvance;
            // Spacing goes after each cluster, not inside a ligature or between a letter and its marks.
            bool endsCluster = g + 1 == count || info[g + 1].cluster != info[g].cluster;
            if (endsCluster) sg.advance += style_.letterSpacing;
            const SpanStyle& s = spanOf(sg.id);
            if (!ellipsisRun && text_.chars[sg.id] == iconCharacter && s.icon >= 0) {
                const InlineIcon* icon = iconById(s.icon);
                // Replaces the whole advance, including any letter spacing added above. An icon
                // with advance 1.5 at size 20 takes 30 pixels, and an unknown icon takes one text
                // size.
                sg.advance = (icon ? icon->advance : 1) * sizeOf(s);
                sg.xOffset = sg.yOffset = 0;
            }
        }
        return out;
    }

    // Shapes the characters [a, b) of the paragraph [p0, p1) in one face, direction and script; the rest of the
    // paragraph is context.
    std::vector<ShapedGlyph> shapeRun(size_t p0, size_t p1, size_t a, size_t b, int level, hb_script_t script) {
        // The whole paragraph is passed with an offset and length, so that a letter at the edge of
        // a run can still take the joined form its neighbour calls for.
        hb_buffer_t* buf = buffer();
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text_.chars.data() + p0), static_cast<int>(p1 - p0),
                            static_cast<unsigned>(a - p0), static_cast<int>(b - a));
        hb_buffer_set_direction(buf, level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, script);
        // Fills in only what is still unset, so the direction and a valid script given above stay.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(faces_[a]->shaper, buf, nullptr, 0);
        return glyphsOf(buf, faces_[a], static_cast<uint32_t>(p0), false);
    }

    // Shaped apart from the text, in the style of the given character. That character's id must be
    // valid, because spanOf() looks it up here and again in glyphsOf().
    std::vector<ShapedGlyph> shapeEllipsis(uint32_t styleFrom, bool rtl) {
        const SpanStyle& s = spanOf(styleFrom);
        bool missing = false;
        SizedFace& face = Fonts::faceFor(style_.face, s.bold, s.italic, sizeOf(s), ellipsis, missing);
        hb_buffer_t* buf = buffer();
        uint32_t c = ellipsis;
        hb_buffer_add_utf32(buf, &c, 1, 0, 1);
        hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face.shaper, buf, nullptr, 0);
        return glyphsOf(buf, &face, ellipsisFlag | styleFrom, true);
    }

    // ICU's short names are four-letter script codes such as "Arab", which HarfBuzz reads
    // directly. An invalid script is left for HarfBuzz to guess from the text.
    static hb_script_t toHarfBuzz(UScriptCode code) {
        const char* name = uscript_getShortName(code);
        return name ? hb_script_from_string(name, -1) : HB_SCRIPT_INVALID;
    }

    // Splits a paragraph into runs of one face, bidi level and script, and shapes each.
    void itemise(size_t p0, size_t p1) {
        runs_.clear();
        // Spaces, digits and punctuation take the script before them, so they don't split a run.
        // In "1 да" the digit and space come first and wait for the second pass, which makes them
        // Cyrillic too.
        std::vector<UScriptCode> scripts(p1 - p0, USCRIPT_COMMON);
        UScriptCode last = USCRIPT_COMMON, first = USCRIPT_COMMON;
        for (size_t i = p0; i < p1; ++i) {
            UErrorCode err = U_ZERO_ERROR;
            UScriptCode sc = uscript_getScript(static_cast<UChar32>(text_.chars[i]), &err);
            if (U_FAILURE(err) || sc == USCRIPT_COMMON || sc == USCRIPT_INHERITED)
                sc = last;
            else if (first == USCRIPT_COMMON)
                first = sc;
            scripts[i - p0] = last = sc;
        }
        for (UScriptCode& sc : scripts) // characters before the first of a script take it
            if (sc == USCRIPT_COMMON) sc = first;
        // The runs cover the paragraph in text order without gaps or overlaps.
        for (size_t a = p0; a < p1;) {
            size_t b = a + 1;
            while (b < p1 && faces_[b] == faces_[a] && levels_[b] == levels_[a] && scripts[b - p0] == scripts[a - p0])
                ++b;
            runs_.push_back({a, b, levels_[a], shapeRun(p0, p1, a, b, levels_[a], toHarfBuzz(scripts[a - p0]))});
            a = b;
        }
    }

    // The glyphs of [line.from, line.to) in visual order: runs cut to the line, reordered by their levels.
    void buildLine(Line& line, std::vector<ShapedGlyph>* dots) {
        struct Piece {
            int level;
            std::vector<ShapedGlyph> glyphs;
        };
        std::vector<Piece> pieces;
        for (const Run& r : runs_) {
            if (r.end <= line.from || r.start >= line.to) continue;
            // Clusters rise through a left-to-right run and fall through a right-to-left one, so the line's
            // glyphs of a run are one stretch of it.
            bool rtl = r.level & 1;
            // For a right-to-left run with ids 9 to 5 and a line [6, 8), this skips 9 and 8, and
            // the next search stops at 5, leaving 7 and 6. A ligature goes to the line that holds
            // its first character.
            auto begin = std::partition_point(r.glyphs.begin(), r.glyphs.end(), [&](const ShapedGlyph& g) {
                return rtl ? g.id >= line.to : g.id < line.from;
            });
            auto end = std::partition_point(
                begin, r.glyphs.end(), [&](const ShapedGlyph& g) { return rtl ? g.id >= line.from : g.id < line.to; });
            pieces.push_back({r.level, std::vector<ShapedGlyph>(begin, end)});
        }
        // Added last in text order and at the paragraph's own level, so the reordering below moves
        // it to the left end of a right-to-left line.
        if (dots) pieces.push_back({line.rtl ? 1 : 0, std::move(*dots)});
        // lowestOdd stays at its maximum when no piece is right to left, and then the loop below
        // does not run.
        int highest = 0, lowestOdd = std::numeric_limits<int>::max();
        for (const Piece& p : pieces) {
            highest = std::max(highest, p.level);
            if (p.level & 1) lowestOdd = std::min(lowestOdd, p.level);
        }
        // From the highest level down to the lowest odd one, each stretch at or above the level is
        // reversed. Pieces A0 B1 C2 D1 become A D C B. Only the order of pieces changes, as the
        // glyphs inside each are already in visual order.
        for (int level = highest; level >= lowestOdd; --level)
            for (size_t i = 0; i < pieces.size();) {
                if (pieces[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < pieces.size() && pieces[j].level >= level)
                    ++j;
                std::reverse(pieces.begin() + static_cast<long>(i), pieces.begin() + static_cast<long>(j));
                i = j;
            }
        for (Piece& p : pieces)
            line.glyphs.insert(line.glyphs.end(), p.glyphs.begin(), p.glyphs.end());
    }

    void resolveLevels(size_t p0, size_t p1, bool& rtl) {
        rtl = false;
        bool any = false;
        // Without a right-to-left character or control the paragraph keeps level 0 and ICU's bidi
        // pass is skipped.
        for (size_t i = p0; i < p1 && !any; ++i)
            any = strongRtl(text_.chars[i]);
        if (!any) return;
        std::u16string units;
        // ICU works in UTF-16, so this maps each unit back to its character. Both halves of a
        // surrogate pair name the same one.
        std::vector<size_t> owner;
        for (size_t i = p0; i < p1; ++i) {
            char32_t c = text_.chars[i];
            if (c >= 0x10000) {
                // For U+1F600 the remainder is 0xF600, which gives the pair 0xD83D 0xDE00.
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
                owner.insert(owner.end(), 2, i);
            } else {
                units.push_back(static_cast<char16_t>(c));
                owner.push_back(i);
            }
        }
        UErrorCode err = U_ZERO_ERROR;
        UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(units.size()), 0, &err);
        if (U_SUCCESS(err))
            ubidi_setPara(bidi, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                          UBIDI_DEFAULT_LTR, nullptr, &err);
        // The array belongs to the bidi object and must be copied before that is closed. If any
        // step fails, the levels stay 0 and the paragraph counts as left to right.
        const UBiDiLevel* levels = U_SUCCESS(err) ? ubidi_getLevels(bidi, &err) : nullptr;
        if (U_SUCCESS(err) && levels) {
            rtl = ubidi_getParaLevel(bidi) & 1;
            for (size_t u = 0; u < units.size(); ++u)
                levels_[owner[u]] = levels[u];
        }
        if (bidi) ubidi_close(bidi);
    }

    static bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

    // Where lines may start inside [p0, p1), as text indices; p1 last.
    std::vector<size_t> opportunities(size_t p0, size_t p1) const {
        std::vector<size_t> out;
        for (size_t b : Unicode::lineBreaks(std::u32string_view(text_.chars).substr(p0, p1 - p0))) {
            // Breaks are relative to the paragraph. In "10 000" the break at 3 has a space before
            // it and digits on both sides, so it is dropped.
            size_t k = p0 + b;
            // A space between digits separates thousands and keeps the number whole.
            if (k < p1 && k >= p0 + 2 && text_.chars[k - 1] == ' ' && isDigit(text_.chars[k - 2]) &&
                isDigit(text_.chars[k]))
                continue;
            out.push_back(k);
        }
        // The end has to be present, since paragraph() measures the text up to the last entry to
        // find out whether it fits.
        if (out.empty() || out.back() != p1) out.push_back(p1);
        return out;
    }

    // The advance of the paragraph's characters [a, b).
    float width(size_t a, size_t b) const { return prefix_[b - paragraphStart_] - prefix_[a - paragraphStart_]; }

    // Never goes below a, so a line of nothing but spaces becomes empty.
    size_t stripSpaces(size_t a, size_t e) const {
        while (e > a && Unicode::isWhitespace(text_.chars[e - 1]))
            --e;
        return e;
    }

    // Keeps a combining mark on the same line as its base when a long word is cut; k must be a
    // valid index.
    bool canBreakBefore(size_t k) const {
        auto t = u_charType(static_cast<UChar32>(text_.chars[k]));
        return t != U_NON_SPACING_MARK && t != U_ENCLOSING_MARK && t != U_COMBINING_SPACING_MARK;
    }

    void paragraph(size_t p0, size_t p1) {
        bool rtl = false;
        // Levels come first because itemise() splits on them, and the widths below need the shaped
        // runs.
        resolveLevels(p0, p1, rtl);
        itemise(p0, p1);
        // Widths of logical ranges, from the advances each character's glyphs carry.
        paragraphStart_ = p0;
        // A cluster's whole advance falls on its first character and the others get 0.
        std::vector<float> advance(p1 - p0 + 1, 0);
        for (const Run& r : runs_)
            for (const ShapedGlyph& g : r.glyphs)
                advance[g.id - p0] += g.advance;
        // Holds one entry more than the characters. Advances 5, 0, 7 give 0, 5, 5, 12, so width()
        // finds the last two characters to be 12 - 5 = 7 wide with one subtraction.
        prefix_.assign(p1 - p0 + 1, 0);
        for (size_t i = p0; i < p1; ++i)
            prefix_[i - p0 + 1] = prefix_[i - p0] + advance[i - p0];
        std::vector<std::pair<size_t, size_t>> ranges; // [from, to) per line
        if (style_.maxWidth <= 0 || width(p0, p1) <= style_.maxWidth) {
            ranges.emplace_back(p0, p1);
        } else {
            std::vector<size_t> opp = opportunities(p0, p1);
            // start is the first character of the open line, and fit is the furthest break that
            // still fits on it; fit == start means none does yet.
            size_t start = p0, fit = p0;
            for (size_t i = 0; i < opp.size();) {
                size_t o = opp[i];
                if (o <= start) {
                    ++i;
                    continue;
                }
                // Trailing spaces are left out of the test, so they may hang past the edge without
                // forcing a break.
                if (width(start, stripSpaces(start, o)) <= style_.maxWidth) {
                    fit = o;
                    ++i;
                    continue;
                }
                // i stays where it is, so the break that did not fit is tried again from the new
                // line's start.
                if (fit > start) {
                    ranges.emplace_back(start, fit);
                    start = fit;
                    continue;
                }
                // One word wider than the line: cut it where it overflows.
                size_t k = start + 1;
                // A line takes at least one character, however narrow it is, so the loop moves on.
                // With a maximum of 25 and letters 10 wide, k stops at 2, because three would need
                // 30. Marks are taken in even when they overflow.
                while (k < o && (width(start, k + 1) <= style_.maxWidth || !canBreakBefore(k)))
                    ++k;
                ranges.emplace_back(start, k);
                start = fit = k;
            }
            // The loop emits a line only when something fails to fit, so the text that did fit at
            // the end is added here.
            if (start < p1 || ranges.empty()) ranges.emplace_back(start, p1);
        }
        for (size_t r = 0; r < ranges.size(); ++r) {
            bool last = r + 1 == ranges.size();
            Line line;
            line.rtl = rtl;
            line.from = ranges[r].first;
            // Only lines broken by wrapping lose their trailing spaces; the paragraph's last line
            // keeps them, and they count in its width.
            line.to = last ? ranges[r].second : stripSpaces(ranges[r].first, ranges[r].second);
            // The paragraph's last line also owns the '\n' after it, so that character gets a
            // caret.
            line.end = last ? std::min(p1 + 1, text_.chars.size()) : ranges[r].second;
            // A line break at the very end counts as more, because it would start an empty line.
            bool more = !last || p1 < text_.chars.size();
            if (style_.maxLines > 0 && static_cast<int>(lines_.size()) + 1 == style_.maxLines && more) {
                truncate(line);
                lines_.push_back(std::move(line));
                // Stops the loop in run(), so later paragraphs are not laid out at all.
                cut_ = true;
                return;
            }
            buildLine(line, nullptr);
            lines_.push_back(std::move(line));
        }
    }

    // The last allowed line: as much as fits with an ellipsis after it.
    void truncate(Line& line) {
        out_.truncated = true;
        size_t e = stripSpaces(line.from, line.to);
        // Styled like the last visible character kept before any shortening. On an empty line it
        // takes the style at line.from, which is a valid index because truncation needs more text
        // to follow.
        std::vector<ShapedGlyph> dots =
            shapeEllipsis(static_cast<uint32_t>(e > line.from ? e - 1 : line.from), line.rtl);
        float dotsWidth = 0;
        for (const ShapedGlyph& g : dots)
            dotsWidth += g.advance;
        // With a maximum of 100 and an ellipsis 12 wide, characters go until the rest is at most
        // 88. If nothing fits, the ellipsis stands alone, even when it is too wide itself.
        if (style_.maxWidth > 0)
            while (e > line.from && width(line.from, e) + dotsWidth > style_.maxWidth)
                --e;
        // Stripping again puts the ellipsis right after the word. Setting end as well leaves the
        // characters cut off without carets.
        line.to = line.end = stripSpaces(line.from, e);
        buildLine(line, &dots);
    }

    // Pages are indexed by id, with null in the gaps. Holding the pointer keeps the page alive
    // after Fonts drops it.
    void keepPage(int id) {
        auto at = static_cast<size_t>(id);
        if (out_.pages.size() <= at) out_.pages.resize(at + 1);
        if (!out_.pages[at]) out_.pages[at] = Fonts::page(id);
    }

    // A negative w or h means the glyph's own size; image icons pass a scaled one. The uv
    // rectangle is a fraction of the page, so x 256 in a page of 1024 is 0.25.
    void quad(const AtlasGlyph& g, float x, float y, glm::vec4 color, bool colored, float w = -1, float h = -1) {
        if (g.page < 0) return;
        float p = static_cast<float>(Fonts::pageSize());
        GlyphQuad q;
        q.rect = {x, y, w < 0 ? static_cast<float>(g.width) : w, h < 0 ? static_cast<float>(g.height) : h};
        q.uv = {static_cast<float>(g.x) / p, static_cast<float>(g.y) / p, static_cast<float>(g.width) / p,
                static_cast<float>(g.height) / p};
        q.color = color;
        q.page = g.page;
        keepPage(g.page);
        q.colored = colored;
        out_.glyphs.push_back(q);
    }

    // Bars of one kind and colour that touch become one.
    void bar(Rect r, glm::vec4 color, int kind, int lastKind[2]) {
        int& prev = lastKind[kind];
        if (prev >= 0) {
            Rect& p = out_.lines[static_cast<size_t>(prev)];
            if (out_.lineColors[static_cast<size_t>(prev)] == color && std::abs(p.x + p.w - r.x) < 0.5f && p.y == r.y) {
                // Extends to the new bar's right edge, closing any small gap: a bar at 10 of width
                // 5 followed by one at 15 of width 7 becomes 12 wide.
                p.w = r.x + r.w - p.x;
                return;
            }
        }
        prev = static_cast<int>(out_.lines.size());
        out_.lines.push_back(r);
        out_.lineColors.push_back(color);
    }

    void drawIcon(const InlineIcon& icon, const SpanStyle& s, float pen, float advance, float baseline, float alpha) {
        float size = sizeOf(s);
        SizedFace& ref = Fonts::primary(style_.face, false, false, size);
        // Icons are centred across their advance, and on half the capital height of the text's
        // regular face, whatever face surrounds them.
        glm::vec2 centre{pen + advance / 2, baseline - ref.capHeight / 2};
        if (icon.image) {
            const AtlasGlyph& g = Fonts::image(icon.image);
            // The height is the text size and the width keeps the image's proportions: 64 by 32 at
            // size 20 is drawn 40 by 20. An image without height is treated as square.
            float h = size, w = g.height > 0 ? h * static_cast<float>(g.width) / static_cast<float>(g.height) : h;
            glm::vec4 c = icon.tint;
            c.a *= alpha;
            quad(g, std::round(centre.x - w / 2), std::round(centre.y - h / 2), c, true, w, h);
        }
        for (const InlineIconLayer& layer : icon.layers) {
            bool missing = false;
            SizedFace& face = Fonts::faceFor(layer.face, false, false, size * layer.scale, layer.codepoint, missing);
            // faceFor() may return a face without the glyph. A missing layer is reported and
            // skipped, so no missing-glyph box is drawn in an icon.
            unsigned index = FT_Get_Char_Index(face.face, layer.codepoint);
            if (index == 0) {
                out_.missingGlyphs = true;
                continue;
            }
            // Offset 0 is enough, as the quad is rounded to whole pixels below.
            const AtlasGlyph& g = Fonts::glyph(face, index, 0);
            glm::vec4 c = layer.color;
            c.a *= alpha;
            glm::vec2 at = centre + layer.offset * size;
            quad(g, std::round(at.x - static_cast<float>(g.width) / 2),
                 std::round(at.y - static_cast<float>(g.height) / 2), c, false);
        }
    }

    void place() {
        float widest = 0;
        for (Line& l : lines_) {
            // The spacing after the last character is no part of the line.
            l.width = l.glyphs.empty() ? 0 : -style_.letterSpacing;
            for (const ShapedGlyph& g : l.glyphs)
                l.width += g.advance;
            widest = std::max(widest, l.width);
        }
        out_.lineCount = static_cast<int>(lines_.size());
        out_.size = {widest, static_cast<float>(lines_.size()) * out_.lineHeight};
        // A measuring call ends here, with the size, line count and flags set but no quads, links
        // or carets.
        if (!draw_) return;
        float block = style_.maxWidth > 0 ? style_.maxWidth : widest;
        for (size_t li = 0; li < lines_.size(); ++li) {
            const Line& line = lines_[li];
            float top = static_cast<float>(li) * out_.lineHeight;
            // Rounded once per line, so all its glyphs share a baseline on a whole pixel.
            float baseline = std::round(top + baselineOffset_);
            float x0 = alignOffset(block, line.width);
            float pen = x0;
            int lastKind[2] = {-1, -1};
            // For each link, its latest rectangle on this line; starting again at -1 keeps a
            // rectangle from growing across lines.
            std::vector<int> linkRect(text_.links.size(), -1);
            // Horizontal extent of each character's glyphs, for carets.
            std::vector<float> lo(line.end - line.from + 1, std::numeric_limits<float>::infinity());
            // Infinite values mark characters without a glyph of their own, such as the later
            // letters of a ligature; carets() looks for them.
            std::vector<float> hi(line.end - line.from + 1, -std::numeric_limits<float>::infinity());
            for (const ShapedGlyph& g : line.glyphs) {
                const SpanStyle& s = spanOf(g.id);
                // y grows downwards, so at size 20 superscript moves by -8 and subscript by 3.
                float shift = s.script > 0   ? -superscriptRise * style_.size
                              : s.script < 0 ? subscriptDrop * style_.size
                                             : 0;
                // An uncolored span keeps its own red, green and blue and takes only the style's
                // alpha; other spans are multiplied by the whole style colour.
                glm::vec4 color =
                    s.uncolored ? glm::vec4(glm::vec3(s.color), s.color.a * style_.color.a) : style_.color * s.color;
                bool isEllipsis = g.id & ellipsisFlag;
                if (!isEllipsis) {
                    size_t k = g.id - line.from;
                    if (k < lo.size()) lo[k] = std::min(lo[k], pen), hi[k] = std::max(hi[k], pen + g.advance);
                }
                const InlineIcon* icon =
                    !isEllipsis && text_.chars[g.id] == iconCharacter && s.icon >= 0 ? iconById(s.icon) : nullptr;
                if (icon) {
                    drawIcon(*icon, s, pen, g.advance, baseline + shift, color.a);
                } else {
                    float gx = pen + g.xOffset;
                    float ix = std::floor(gx);
                    int sub = static_cast<int>(std::lround((gx - ix) * subpixelSteps));
                    // A pen at 10.9 gives 0.9 * 4 = 3.6, rounded to 4, which becomes offset 0 at
                    // pixel 11. A pen at 10.3 gives offset 1 at pixel 10.
                    if (sub == subpixelSteps) ix += 1, sub = 0;
                    const AtlasGlyph& ag = Fonts::glyph(*g.face, g.index, sub);
                    float gy = std::round(baseline + shift - g.yOffset);
                    quad(ag, ix + static_cast<float>(ag.left), gy - static_cast<float>(ag.top), color, false);
                }
                if ((s.underline || s.strike) && g.advance > 0) {
                    SizedFace& f = *g.face;
                    float th = f.underlineThickness;
                    if (s.underline)
                        bar({pen, std::round(baseline + shift + f.underlinePosition - th / 2), g.advance, th}, color, 0,
                            lastKind);
                    if (s.strike)
                        bar({pen, std::round(baseline + shift + f.strikePosition - th / 2), g.advance, th}, color, 1,
                            lastKind);
                }
                if (s.link >= 0 && g.advance > 0) {
                    TextLink& link = linkFor(s.link);
                    int& r = linkRect[static_cast<size_t>(s.link)];
                    // Glyphs come in visual order, so bidi reordering can split a link within a
                    // line; a gap of half a pixel or more starts a new rectangle.
                    if (r >= 0 && std::abs(link.rects[static_cast<size_t>(r)].x + link.rects[static_cast<size_t>(r)].w -
                                           pen) < 0.5f) {
                        link.rects[static_cast<size_t>(r)].w += g.advance;
                    } else {
                        r = static_cast<int>(link.rects.size());
                        link.rects.push_back({pen, top, g.advance, out_.lineHeight});
                    }
                }
                pen += g.advance;
            }
            carets(line, static_cast<int>(li), top, x0, lo, hi);
        }
        // The last caret stands for the end of the text, so source needs an entry even when there
        // are no characters. After truncation it sits at the end of the last line kept.
        if (lines_.empty())
            out_.carets.push_back({text_.source.back(), {alignOffset(block, 0), 0}, 0});
        else
            out_.carets.push_back({text_.source.back(), {lineEnd_, lineTop_}, out_.lineCount - 1});
    }

    float alignOffset(float block, float width) const {
        switch (style_.align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return std::round((block - width) / 2);
        case TextAlign::Right:
            return std::round(block - width);
        }
        return 0;
    }

    // Links enter the output when first drawn, so ones cut off by truncation don't appear. The
    // reference holds only until another link is added.
    TextLink& linkFor(int index) {
        auto [slot, added] = linkSlot_.try_emplace(index, static_cast<int>(out_.links.size()));
        if (added) out_.links.push_back({text_.links[static_cast<size_t>(index)], {}});
        return out_.links[static_cast<size_t>(slot->second)];
    }

    // One stop per character of the line: the leading edge of its part of its cluster.
    void carets(const Line& line, int index, float top, float x0, const std::vector<float>& lo,
                const std::vector<float>& hi) {
        // The end of the line in reading direction: the left edge when the paragraph is right to
        // left, otherwise the right edge.
        float trailing = line.rtl ? x0 : x0 + line.width;
        size_t n = line.to - line.from;
        for (size_t k = 0; k < n;) {
            size_t c = k;
            while (c > 0 && !std::isfinite(lo[c]))
                --c;
            // [c, c2) is one cluster, from a character with an extent up to the next that has one.
            size_t c2 = k + 1;
            while (c2 < n && !std::isfinite(lo[c2]))
                ++c2;
            float xs = std::isfinite(lo[c]) ? lo[c] : trailing, xe = std::isfinite(hi[c]) ? hi[c] : trailing;
            for (size_t j = k; j < c2; ++j) {
                // Splits the cluster's width evenly among its characters. A two-letter ligature
                // from 10 to 22 gets carets at 10 and 16, or at 22 and 16 when right to left.
                float t = static_cast<float>(j - c) / static_cast<float>(c2 - c);
                bool rtl = levels_[line.from + j] & 1;
                float x = rtl ? xe - (xe - xs) * t : xs + (xe - xs) * t;
                out_.carets.push_back({text_.source[line.from + j], {x, top}, index});
            }
            k = c2;
        }
        for (size_t j = line.to; j < line.end; ++j)
            out_.carets.push_back({text_.source[j], {trailing, top}, index});
        // Kept for the end-of-text caret, which place() adds after its last line.
        lineEnd_ = trailing;
        lineTop_ = top;
    }

    // Members are initialised in this order, and text_ and base_ read the sanitised style_, so it
    // must stay ahead of them.
    TextStyle style_;
    bool draw_;
    StyledText text_;
    SizedFace& base_;
    TextLayout out_;
    float baselineOffset_ = 0;
    float lineEnd_ = 0, lineTop_ = 0; // the last line's trailing edge and top
    // One entry per character of the text, like levels_; prefix_ and runs_ cover just the current
    // paragraph.
    std::vector<SizedFace*> faces_;
    std::vector<uint8_t> levels_;
    std::vector<float> prefix_; // advances summed over the paragraph from paragraphStart_
    size_t paragraphStart_ = 0;
    std::vector<Run> runs_; // of the paragraph being laid out
    std::vector<Line> lines_;
    // From a link's index in the markup to its place in out_.links, so a link spanning several
    // lines has one entry.
    std::map<int, int> linkSlot_;
    bool cut_ = false;
};

} // namespace

TextLayout runLayout(std::string_view utf8, const TextStyle& style, bool draw) {
    return Layouter(utf8, style, draw).run();
}

} // namespace zq::text

#include "platform/ui/TextLayout.h"

#include <cairo-ft.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/MainThread.h"
#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/HeldTextLayouts.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayoutCache.h"

namespace ui {
namespace {

constexpr double kScale = PANGO_SCALE;

double units(int pangoUnits) { return pangoUnits / kScale; }
int pangoUnits(double points) { return static_cast<int>(std::lround(points * kScale)); }

// Pango reads NUL as the end of the text; U+FFFD takes its place (one UTF-16 unit
// as well, so indexes stay put).
std::string pangoText(const std::string& text) {
    if (text.find('\0') == std::string::npos) return text;
    return base::replaceAll(text, std::string_view("\0", 1), "\xEF\xBF\xBD");
}

bool isTruncating(LineBreakMode mode) {
    return mode == LineBreakMode::TruncatingHead || mode == LineBreakMode::TruncatingTail ||
           mode == LineBreakMode::TruncatingMiddle;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncatingHead: return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncatingMiddle: return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncatingTail: return PANGO_ELLIPSIZE_END;
        default: return PANGO_ELLIPSIZE_NONE;
    }
}

double alignmentFactor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center: return 0.5;
        case TextAlignment::Right: return 1;
        default: return 0;
    }
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center: return PANGO_ALIGN_CENTER;
        case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_LEFT;
    }
}

Rect attachmentBounds(const TextAttachment& attachment) {
    if (!attachment.bounds.isEmpty() || !attachment.image) return attachment.bounds;
    return {0, 0, attachment.image->size().width, attachment.image->size().height};
}

// Makes image, tiled endlessly from the user-space origin at its own scale, the
// source of the next fill.
void setPatternSource(cairo_t* cr, const Image& image) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, image.scale(), image.scale());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// Whether the font system makes the font's bold by thickening the outlines of a
// regular face: a fallback font with no bold face of its own (the Chinese glyphs,
// "￥") asked for bold or heavy.
bool isThickened(PangoFont* font) {
    if (!PANGO_IS_CAIRO_FONT(font)) return false;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled) return false;
    cairo_font_face_t* face = cairo_scaled_font_get_font_face(scaled);
    return cairo_font_face_get_type(face) == CAIRO_FONT_TYPE_FT &&
           (cairo_ft_font_face_get_synthesize(face) & CAIRO_FT_SYNTHESIZE_BOLD) != 0;
}

// Pixels on a side beyond which thickened glyphs are drawn without a mask.
constexpr double kMaxMaskSide = 4096;

// Draws glyphs with their origin at (x, baseline) in cr's source.
//
// Thickened glyphs ink up to a pixel beyond the glyph boxes Cairo reckons with,
// and Cairo trims a glyph drawing to those boxes where the clip cuts through
// them, though not where the clip holds them whole: a repaint of an area that
// cuts through such text would leave out pixels that a whole painting draws.
// They are drawn unclipped into a coverage mask instead, placed on the pixel grid
// by the glyphs alone, and the source is painted through the mask under the clip:
// any clip then shows the pixels of the whole painting. The mask reaches a
// twelfth of the em beyond the glyph boxes, more than the thickening adds.
void showGlyphs(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs, double x, double baseline, double em) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    if (!isThickened(font)) {
        pango_cairo_show_glyph_string(cr, font, glyphs);
        return;
    }
    PangoRectangle ink;
    pango_glyph_string_extents(glyphs, font, &ink, nullptr);
    const double margin = em / 12;
    const Rect reach = Rect(x + units(ink.x), baseline + units(ink.y), units(ink.width), units(ink.height))
                           .insetBy({-margin, -margin, -margin, -margin});
    cairo_matrix_t toPixels;
    Drawing::pixelMatrix(cr, toPixels);
    const AffineTransform transform{toPixels.xx, toPixels.yx, toPixels.xy, toPixels.yy, toPixels.x0, toPixels.y0};
    const Rect pixels = transform.apply(reach);
    const double left = std::floor(pixels.minX()), top = std::floor(pixels.minY());
    const double width = std::ceil(pixels.maxX()) - left, height = std::ceil(pixels.maxY()) - top;
    const bool fits = width > 0 && width <= kMaxMaskSide && height > 0 && height <= kMaxMaskSide;
    if (!transform.invertible() || !std::isfinite(left) || !std::isfinite(top) || !fits) {
        pango_cairo_show_glyph_string(cr, font, glyphs);
        return;
    }
    // The user space of cr, moved so that the mask's corner is the pixel (left, top).
    cairo_matrix_t toMask = toPixels;
    toMask.x0 -= left;
    toMask.y0 -= top;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, int(width), int(height));
    cairo_t* m = cairo_create(mask);
    cairo_set_matrix(m, &toMask);
    cairo_move_to(m, x, baseline);
    pango_cairo_show_glyph_string(m, font, glyphs);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_pattern_set_matrix(pattern, &toMask);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
}

// A run with every attribute the drawing needs resolved, at byte offsets of the
// Pango text.
struct ResolvedRun {
    size_t byteBegin = 0;
    size_t byteEnd = 0;
    TextAttributes attributes;  // font and foreground colour always set
};

// The bytes a piece of a long text is first laid out with; it grows until it holds
// enough lines. Small: Pango wraps a word longer than a line in time that grows
// with the square of its length.
constexpr size_t kPieceBytes = 512;
// The pieces of a long text whose Pango layouts stay made; the others keep only
// their measures and are laid out again when they are drawn or asked again.
constexpr size_t kLivePieces = 8;

// The start of the UTF-8 character at offset (offset itself when it starts one).
size_t characterStart(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --offset;
    return offset;
}

// The end of the UTF-8 character that starts at offset.
size_t characterEnd(const std::string& text, size_t offset) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    return std::min(offset, text.size());
}

// Whether a paragraph starts at offset: the text's start, or right after a
// paragraph separator (line feed, carriage return, U+2029).
bool startsParagraph(const std::string& text, size_t offset) {
    if (offset == 0) return true;
    const char before = text[offset - 1];
    return before == '\n' || before == '\r' || (offset >= 3 && text.compare(offset - 3, 3, "\xE2\x80\xA9") == 0);
}

// Where the paragraph that starts at offset ends: its separator's offset, and the
// next paragraph's (both the text's end for the last one).
std::pair<size_t, size_t> paragraphEnd(const std::string& text, size_t offset) {
    int separator = 0, next = 0;
    pango_find_paragraph_boundary(text.data() + offset, static_cast<int>(text.size() - offset), &separator, &next);
    return {offset + size_t(separator), offset + size_t(next)};
}

}  // namespace

struct TextLayout::Impl {
    // Bytes [begin, end) of the Pango text.
    struct Span {
        size_t begin = 0;
        size_t end = 0;
    };

    // A part of the text laid out by itself: the whole text, the part a view shows
    // of a long one (its start, or its end, or both), or one of the pieces a long
    // text is laid out in, one after another, when all of it may be needed.
    struct Piece {
        std::vector<Span> spans;  // the bytes it lays out, in order
        bool paragraphStart = true;
        int lines = 0;       // its lines that belong to the text, the first ones
        double top = 0;      // its first line's top in the whole layout
        double height = 0;   // to the next piece's top; the last one's to its last line's bottom
        double width = 0;    // its widest line, first-line indent included
        mutable PangoLayout* layout = nullptr;  // made when needed; a piece of many may let it go
        mutable uint64_t used = 0;              // when it was last needed
        // Where its layout's shown runs are, found at its first drawing (Pango
        // finds them by walking every line and glyph); gone with the layout.
        struct PlacedRun {
            PangoLayoutRun* run;
            double x, right, top, bottom, baseline;  // logical run, its line's top and bottom
        };
        mutable std::optional<std::vector<PlacedRun>> placed;
        mutable guint placedSerial = 0;  // the layout's serial they were found at

        void dropLayout() const {
            if (layout) g_object_unref(layout);
            layout = nullptr;
            placed.reset();
        }

        // The Pango text's offset of the piece's byte offset.
        size_t textOffset(size_t local) const {
            for (const Span& span : spans) {
                if (local < span.end - span.begin) return span.begin + local;
                local -= span.end - span.begin;
            }
            return spans.empty() ? 0 : spans.back().end;
        }
        // The piece's offset of the Pango text's offset (the nearest kept one for an
        // offset the piece leaves out).
        size_t localOffset(size_t offset) const {
            size_t local = 0;
            for (const Span& span : spans) {
                if (offset < span.begin) return local;
                if (offset <= span.end) return local + offset - span.begin;
                local += span.end - span.begin;
            }
            return local;
        }
        size_t byteEnd() const { return spans.empty() ? 0 : spans.back().end; }
    };

    AttributedString text;
    Font font;
    Color color;
    double width = 0;
    int lines = 0;
    double shownHeight = 0;
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    std::optional<TextAttributes> linkAttributes;

    // Built on first use, dropped by every setter.
    mutable bool built = false;
    mutable std::string textBytes;
    mutable std::vector<ResolvedRun> runs;
    mutable bool pangoAligns = false;  // Pango has the width and aligns the lines itself
    mutable std::vector<Piece> pieces;
    mutable bool pieceByPiece = false;  // a long text laid out in pieces as far as needed
    // A long text's one line laid out whole without a width (aligned within the
    // width here): a width that holds it, or any height shown, leaves it as it is.
    mutable bool wholeLine = false;
    mutable size_t nextPiece = 0;       // where the next piece starts; the text's size once all are made
    mutable uint64_t uses = 0;
    mutable std::optional<Size> measured;  // exactSize of a text laid out in one piece
    // How far beyond its line a glyph's ink may reach (drawPiece): two of the
    // tallest line's heights of the pieces laid out.
    mutable double inkReach = 0;

    Impl(AttributedString t, const Font& f, const Color& c) : text(std::move(t)), font(f), color(c) {}
    ~Impl() { invalidate(); }

    void invalidate() {
        for (const Piece& piece : pieces) piece.dropLayout();
        pieces.clear();
        built = false;
        wholeLine = false;
        measured.reset();
        inkReach = 0;
    }

    ParagraphStyle paragraph() const {
        ParagraphStyle style = text.attributesAt(0).paragraphStyle.value_or(ParagraphStyle{});
        if (!style.alignment) style.alignment = alignment;
        if (!style.lineBreakMode) style.lineBreakMode = lineBreakMode;
        return style;
    }

    void resolveRuns() const {
        runs.clear();
        for (const auto& run : text.runs()) {
            TextAttributes attributes;
            attributes.font = font;
            attributes.foregroundColor = color;
            attributes.merge(run.attributes);
            if (attributes.link && linkAttributes) attributes.merge(*linkAttributes);
            runs.push_back({base::utf8OffsetOfUtf16Index(textBytes, run.range.location),
                            base::utf8OffsetOfUtf16Index(textBytes, run.range.end()), std::move(attributes)});
        }
    }

    // The attributes of the runs over the spans, at the piece's offsets.
    PangoAttrList* attributeList(const std::vector<Span>& spans) const {
        PangoAttrList* list = pango_attr_list_new();
        size_t local = 0;
        for (const Span& span : spans) {
            for (size_t i = 0; i < runs.size(); ++i) {
                const ResolvedRun& run = runs[i];
                const size_t begin = std::max(run.byteBegin, span.begin), end = std::min(run.byteEnd, span.end);
                if (begin >= end) continue;
                auto insert = [&](PangoAttribute* attr) {
                    attr->start_index = static_cast<guint>(local + begin - span.begin);
                    attr->end_index = static_cast<guint>(local + end - span.begin);
                    pango_attr_list_insert(list, attr);
                };
                PangoFontDescription* desc = run.attributes.font->createPangoDescription();
                insert(pango_attr_font_desc_new(desc));
                pango_font_description_free(desc);
                // Drawing is ours, run by run: a distinct marker on each run makes Pango
                // start a new item wherever our attributes change.
                insert(pango_attr_foreground_alpha_new(marker(i)));
                if (run.attributes.attachment) {
                    const PangoRectangle rect = shapeOf(*run.attributes.attachment);
                    insert(pango_attr_shape_new(&rect, &rect));
                }
            }
            local += span.end - span.begin;
        }
        return list;
    }

    static guint16 marker(size_t run) { return static_cast<guint16>(run % 2 + 1); }

    static PangoRectangle shapeOf(const TextAttachment& attachment) {
        const Rect b = attachmentBounds(attachment);
        return {0, -pangoUnits(b.y() + b.height()), pangoUnits(b.width()), pangoUnits(b.height())};
    }

    // How the lines are set, as Pango is told.
    struct LineRules {
        PangoAlignment alignment = PANGO_ALIGN_LEFT;
        bool justify = false;
        int spacing = 0;
        int indent = 0;
        int width = -1;  // -1: no width
        PangoWrapMode wrap = PANGO_WRAP_WORD;
        PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
        int height = -1;
        bool wraps = false;  // lines wrap at the width

        // The same lines, none of them cut short or left out.
        LineRules plain() const {
            LineRules rules = *this;
            rules.ellipsize = PANGO_ELLIPSIZE_NONE;
            rules.height = -1;
            return rules;
        }
        // Lines as long as they are, with no width.
        LineRules unbounded() const {
            LineRules rules = plain();
            rules.width = -1;
            return rules;
        }
    };

    LineRules lineRules() const {
        const ParagraphStyle style = paragraph();
        LineRules rules;
        rules.alignment = pangoAlignment(*style.alignment);
        rules.justify = *style.alignment == TextAlignment::Justified;
        rules.spacing = pangoUnits(std::max(0.0, style.lineSpacing));
        rules.indent = pangoUnits(style.firstLineHeadIndent);
        const LineBreakMode mode = *style.lineBreakMode;
        if (width > 0 && lines != 1) {
            rules.width = pangoUnits(width);
            rules.wraps = true;
            rules.wrap = mode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR;
            if (isTruncating(mode) && lines > 0) {
                rules.ellipsize = ellipsizeMode(mode);
                rules.height = -lines;
            }
        } else if (width > 0 && isTruncating(mode)) {
            rules.width = pangoUnits(width);
            rules.ellipsize = ellipsizeMode(mode);
        }
        return rules;
    }

    // Every input of the Pango layout of the spans, in bytes: the text, the spans,
    // each run's range, font and shape, the text's font and the line rules. Equal
    // keys give equal layouts.
    std::string layoutKey(const LineRules& rules, const std::vector<Span>& spans) const {
        std::string key;
        auto put = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
        auto putFont = [&](const Font& f) {
            put(f.family().size());
            key += f.family();
            put(f.weight());
            put(f.pointSize());
        };
        put(textBytes.size());
        key += textBytes;
        put(spans.size());
        for (const Span& span : spans) {
            put(span.begin);
            put(span.end);
        }
        putFont(font);
        put(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            const ResolvedRun& run = runs[i];
            put(run.byteBegin);
            put(run.byteEnd);
            putFont(*run.attributes.font);
            put(marker(i));
            const bool shaped = run.attributes.attachment.has_value();
            put(shaped);
            if (shaped) put(shapeOf(*run.attributes.attachment));
        }
        put(rules.alignment);
        put(rules.justify);
        put(rules.spacing);
        put(rules.indent);
        put(rules.width);
        put(rules.wrap);
        put(rules.ellipsize);
        put(rules.height);
        return key;
    }

    // A Pango layout of the spans under the rules; a piece that does not start a
    // paragraph has no first-line indent.
    PangoLayout* makeLayout(const LineRules& rules, const std::vector<Span>& spans, bool paragraphStart = true) const {
        std::string bytes;
        for (const Span& span : spans) bytes.append(textBytes, span.begin, span.end - span.begin);
        PangoLayout* made = pango_layout_new(Font::measuringContext());
        pango_layout_set_text(made, bytes.data(), static_cast<int>(bytes.size()));
        PangoAttrList* list = attributeList(spans);
        pango_layout_set_attributes(made, list);
        pango_attr_list_unref(list);
        PangoFontDescription* desc = font.createPangoDescription();
        pango_layout_set_font_description(made, desc);
        pango_font_description_free(desc);
        pango_layout_set_alignment(made, rules.alignment);
        pango_layout_set_justify(made, rules.justify);
        pango_layout_set_spacing(made, rules.spacing);
        pango_layout_set_indent(made, paragraphStart ? rules.indent : 0);
        if (rules.width >= 0) {
            pango_layout_set_width(made, rules.width);
            pango_layout_set_wrap(made, rules.wrap);
            pango_layout_set_ellipsize(made, rules.ellipsize);
            pango_layout_set_height(made, rules.height);
        }
        return made;
    }

    // The text's pieces: the whole text in one; of a long text that a view shows
    // only part of (a height to show, or a number of lines), that part in one; of
    // any other long text that wraps, none yet (they are made as they are needed).
    void build() const {
        if (built) return;
        built = true;
        textBytes = pangoText(text.string());
        resolveRuns();
        const LineRules rules = lineRules();
        pangoAligns = rules.width >= 0;
        pieceByPiece = false;
        const Span all{0, textBytes.size()};
        if (textBytes.size() <= kLongTextBytes || !base::MainThread::isCurrent()) {
            Piece piece;
            piece.spans = {all};
            if (base::MainThread::isCurrent()) {
                piece.layout =
                    TextLayoutCache::shared().layout(layoutKey(rules, {all}), [&] { return makeLayout(rules, {all}); });
            } else {
                piece.layout = makeLayout(rules, {all});
            }
            pieces.push_back(std::move(piece));
            return;
        }
        if (shownHeight > 0 || lines > 0) {
            Piece piece;
            piece.spans = rules.wraps ? shownWrappedPart(rules) : shownLinePart(rules);
            const size_t lineEnd = paragraphEnd(textBytes, 0).first;
            if (lines == 1 && piece.spans.size() == 1 && piece.spans.front().end == lineEnd) {
                piece.layout = wholeLineLayout(rules, piece.spans);
            } else {
                piece.layout = heldLayout(rules, piece.spans);
            }
            pieces.push_back(std::move(piece));
            return;
        }
        if (!rules.wraps) {
            Piece piece;
            piece.spans = {all};
            piece.layout = heldLayout(rules, {all});
            pieces.push_back(std::move(piece));
            return;
        }
        pieceByPiece = true;
        nextPiece = 0;
    }

    // The layout of a long text's whole first line, shown alone: laid out without a
    // width, and kept so when the width holds it (wholeLine; pangoAligns is false,
    // the line is aligned within the width here), so that a width or height set
    // afterwards that still shows the whole line keeps it: a line a view is sized
    // to is shaped once, to measure and to draw. A line that runs beyond the width
    // is laid out again, cut as the line rules cut it.
    PangoLayout* wholeLineLayout(const LineRules& rules, const std::vector<Span>& spans) const {
        PangoLayout* line = heldLayout(rules.unbounded(), spans);
        if (width <= 0 || !overflows(line)) {
            pangoAligns = false;
            wholeLine = true;
            return line;
        }
        if (rules.width < 0) return line;
        g_object_unref(line);
        return heldLayout(rules, spans);
    }

    // The layout of a long text's spans under the rules, shared with every text
    // layout that holds one of the same text, spans and rules (HeldTextLayouts): a
    // long text shown by many views at once is shaped once.
    PangoLayout* heldLayout(const LineRules& rules, const std::vector<Span>& spans) const {
        return HeldTextLayouts::shared().layout(layoutKey(rules, spans), [&] { return makeLayout(rules, spans); });
    }

    // Whether the lines laid out are those of the present width: a whole line that
    // the width holds.
    bool keepsLinesAtWidth() const { return built && wholeLine && (width <= 0 || !overflows(pieces.front().layout)); }

    // Whether the lines laid out are those of the present height shown, the last
    // one laid out for shownBefore: a whole line (any height shows it whole), a
    // single line laid out for a height shown (any height shows the part its width
    // shows), or the pieces of a text of any number of lines when no height is
    // shown or the text, all of it laid out, is within it (it shows every line).
    bool keepsLinesAtShownHeight(double shownBefore) const {
        if (!built || wholeLine) return true;
        if (lines == 1 && shownBefore > 0 && shownHeight > 0) return true;
        if (!pieceByPiece) return false;
        return shownHeight <= 0 || (allLaidOut() && pieces.back().top + pieces.back().height <= shownHeight);
    }

    // Whether the layout of a part of the text holds lines ending beyond the
    // width: Pango ellipsized it, or (not given the width) it is wider.
    bool overflows(PangoLayout* layout) const {
        if (pango_layout_is_ellipsized(layout)) return true;
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return units(logical.width) > width;
    }

    // Whether the spans laid out alone in one line under rules run beyond the
    // width.
    bool spansOverflow(const LineRules& rules, const std::vector<Span>& spans) const {
        PangoLayout* trial = makeLayout(rules, spans);
        const bool over = overflows(trial);
        g_object_unref(trial);
        return over;
    }

    // The part of a long text that does not wrap which its lines show: the lines
    // it has (the paragraphs up to the last one shown), and of a single line in a
    // view, only what the view's width shows: its start (cut at the tail, or
    // clipped and aligned to the left), its end (cut at the head, led by the first
    // character, or aligned to the right) or both (cut in the middle), each as far
    // as runs beyond the width.
    std::vector<Span> shownLinePart(const LineRules& rules) const {
        const size_t lineEnd = paragraphEnd(textBytes, 0).first;
        size_t end = lines == 1 ? lineEnd : 0;
        for (int i = 0; i < lines && lines > 1 && end < textBytes.size(); ++i) end = paragraphEnd(textBytes, end).second;
        if (lines == 0) end = textBytes.size();
        if (lines != 1 || width <= 0 || shownHeight <= 0 || lineEnd <= kLongTextBytes) return {{0, end}};
        const bool fromStart = rules.ellipsize == PANGO_ELLIPSIZE_END || rules.ellipsize == PANGO_ELLIPSIZE_MIDDLE ||
                               (rules.ellipsize == PANGO_ELLIPSIZE_NONE && rules.alignment == PANGO_ALIGN_LEFT);
        const bool fromEnd = rules.ellipsize == PANGO_ELLIPSIZE_START || rules.ellipsize == PANGO_ELLIPSIZE_MIDDLE ||
                             (rules.ellipsize == PANGO_ELLIPSIZE_NONE && rules.alignment == PANGO_ALIGN_RIGHT);
        // A line centred without cutting shows its middle, wherever that falls.
        if (!fromStart && !fromEnd) return {{0, lineEnd}};
        LineRules start = rules, finish = rules;
        if (rules.ellipsize == PANGO_ELLIPSIZE_MIDDLE) {
            start.ellipsize = PANGO_ELLIPSIZE_END;
            finish.ellipsize = PANGO_ELLIPSIZE_START;
        }
        for (size_t bytes = kPieceBytes; bytes * (fromStart && fromEnd ? 2 : 1) < lineEnd; bytes *= 2) {
            const Span head{0, characterStart(textBytes, bytes)};
            const Span tail{characterStart(textBytes, lineEnd - bytes), lineEnd};
            if (fromStart && !spansOverflow(start, {head})) continue;
            if (fromEnd && !spansOverflow(finish, {tail})) continue;
            if (fromStart && fromEnd) return {head, tail};
            if (fromStart) return {head};
            // A line cut at its head is cut from its first character on: led by it,
            // the end's ellipsis takes that character's font and looks, as the whole
            // line's does.
            if (rules.ellipsize == PANGO_ELLIPSIZE_START) return {{0, characterEnd(textBytes, 0)}, tail};
            return {tail};
        }
        return {{0, lineEnd}};
    }

    // The part of a long wrapping text that its lines show: the lines up to the
    // number given and above the height shown, and the next line, which decides
    // the last shown line's end (and its ellipsis) as the whole text would. Found
    // by laying out ever longer starts of the text until one holds two lines more
    // than it shows. A last line cut at its head or middle shows its paragraph's
    // end too, which joins the part.
    std::vector<Span> shownWrappedPart(const LineRules& rules) const {
        const LineRules plain = rules.plain();
        const double bottom = shownHeight > 0 ? shownHeight : std::numeric_limits<double>::infinity();
        const int most = lines > 0 ? lines : std::numeric_limits<int>::max();
        for (size_t bytes = kPieceBytes;; bytes *= 2) {
            if (bytes >= textBytes.size()) return {{0, textBytes.size()}};
            const Span start{0, characterStart(textBytes, bytes)};
            PangoLayout* trial = makeLayout(plain, {start});
            const int count = pango_layout_get_line_count(trial);
            int shown = 0;
            PangoLayoutIter* iter = pango_layout_get_iter(trial);
            do {
                PangoRectangle placed;
                pango_layout_iter_get_line_extents(iter, nullptr, &placed);
                if (shown >= most || units(placed.y) >= bottom) break;
                ++shown;
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
            std::vector<Span> part;
            if (count >= shown + 2) {
                part.push_back({0, lineStart(size_t(pango_layout_get_line_readonly(trial, shown + 1)->start_index))});
                const bool endShown = rules.ellipsize == PANGO_ELLIPSIZE_START || rules.ellipsize == PANGO_ELLIPSIZE_MIDDLE;
                if (endShown && shown > 0) {
                    const size_t lastStart = size_t(pango_layout_get_line_readonly(trial, shown - 1)->start_index);
                    if (auto tail = paragraphTail(lastStart, part.back().end)) part.push_back(*tail);
                }
            }
            g_object_unref(trial);
            if (!part.empty()) return part;
        }
    }

    // offset, or, where a paragraph starts at it, the end of the one before it
    // (without its separator, which would only add an empty line).
    size_t lineStart(size_t offset) const {
        if (!startsParagraph(textBytes, offset) || offset == 0) return offset;
        if (textBytes[offset - 1] == '\n') return offset >= 2 && textBytes[offset - 2] == '\r' ? offset - 2 : offset - 1;
        return textBytes[offset - 1] == '\r' ? offset - 1 : offset - 3;
    }

    // The end of the paragraph that holds offset, from after `after` on, as much of
    // it as runs beyond the width in one line; none when the paragraph ends by then.
    std::optional<Span> paragraphTail(size_t offset, size_t after) const {
        size_t paragraph = offset;
        while (paragraph > 0 && !startsParagraph(textBytes, paragraph)) --paragraph;
        const size_t end = paragraphEnd(textBytes, paragraph).first;
        if (end <= after) return std::nullopt;
        LineRules line;
        for (size_t bytes = kPieceBytes;; bytes *= 2) {
            if (end - after <= bytes) return Span{after, end};
            const Span tail{characterStart(textBytes, end - bytes), end};
            if (spansOverflow(line, {tail})) return tail;
        }
    }

    // Lays out the next piece of a text laid out piece by piece: from where the
    // last one ended, ever longer until the piece holds three lines (or the rest of
    // the text); its last two lines are left to the next piece, so that each of its
    // own ends where the whole text's line does.
    void addPiece() const {
        const LineRules plain = lineRules().plain();
        const size_t from = nextPiece;
        Piece piece;
        piece.paragraphStart = startsParagraph(textBytes, from);
        piece.top = pieces.empty() ? 0 : pieces.back().top + pieces.back().height;
        for (size_t bytes = kPieceBytes;; bytes *= 2) {
            const Span span{from, characterStart(textBytes, std::min(textBytes.size(), from + bytes))};
            PangoLayout* layout = makeLayout(plain, {span}, piece.paragraphStart);
            const int count = pango_layout_get_line_count(layout);
            const bool last = span.end == textBytes.size();
            if (!last && count < 3) {
                g_object_unref(layout);
                continue;
            }
            piece.spans = {span};
            piece.layout = layout;
            piece.lines = last ? count : count - 2;
            double tallest = 0;
            const Size kept = measure(layout, piece.lines, last, &tallest);
            inkReach = std::max(inkReach, 2 * tallest);
            piece.width = kept.width;
            piece.height = kept.height;
            nextPiece = last ? span.end : from + size_t(pango_layout_get_line_readonly(layout, piece.lines)->start_index);
            break;
        }
        pieces.push_back(std::move(piece));
        touch(pieces.back());
    }

    bool allLaidOut() const { return !pieceByPiece || nextPiece >= textBytes.size(); }

    // Makes pieces until one reaches below y (in the layout's coordinates) or the
    // text ends; the index of the piece at y, or the last piece.
    size_t pieceAt(double y) const {
        build();
        while (!allLaidOut() && (pieces.empty() || pieces.back().top + pieces.back().height <= y)) addPiece();
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (y < pieces[i].top + pieces[i].height) return i;
        }
        return pieces.empty() ? 0 : pieces.size() - 1;
    }

    // Makes pieces until one holds the byte offset (or the text ends); its index.
    size_t pieceHolding(size_t offset) const {
        build();
        while (!allLaidOut() && (pieces.empty() || nextPiece <= offset)) addPiece();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const size_t end = i + 1 < pieces.size() ? pieces[i + 1].spans.front().begin : textBytes.size();
            if (offset < end) return i;
        }
        return pieces.empty() ? 0 : pieces.size() - 1;
    }

    void layOutAll() const {
        build();
        while (!allLaidOut()) addPiece();
    }

    // The piece's Pango layout, made again when it was let go; as the pieces of a
    // long text are needed, the layouts of those not needed for longest go.
    PangoLayout* layoutOf(const Piece& piece) const {
        if (!piece.layout) piece.layout = makeLayout(lineRules().plain(), piece.spans, piece.paragraphStart);
        touch(piece);
        return piece.layout;
    }

    void touch(const Piece& piece) const {
        piece.used = ++uses;
        if (!pieceByPiece) return;
        size_t live = 0;
        for (const Piece& p : pieces) live += p.layout ? 1 : 0;
        while (live > kLivePieces) {
            const Piece* oldest = nullptr;
            for (const Piece& p : pieces) {
                if (p.layout && (!oldest || p.used < oldest->used)) oldest = &p;
            }
            oldest->dropLayout();
            --live;
        }
    }

    // The lines shown of a layout of the whole text or of a part: all, or as many
    // as the text is given.
    int visibleLines(PangoLayout* l) const {
        const int count = pango_layout_get_line_count(l);
        return lines > 0 ? std::min(count, lines) : count;
    }

    // Width of the first count lines of layout, and their height: to the top of the
    // next line, or, for the text's last lines (whole), to the last one's bottom;
    // the tallest line's height in tallest.
    static Size measure(PangoLayout* l, int count, bool whole, double* tallest = nullptr) {
        const double indent = units(pango_layout_get_indent(l));
        double w = 0, bottom = 0, highest = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(l);
        for (int i = 0; i < count; ++i) {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle lineLogical, placed;
            pango_layout_line_get_extents(line, nullptr, &lineLogical);
            pango_layout_iter_get_line_extents(iter, nullptr, &placed);
            w = std::max(w, units(lineLogical.width) + (line->is_paragraph_start ? std::max(0.0, indent) : 0));
            bottom = units(placed.y + placed.height);
            highest = std::max(highest, units(placed.height));
            if (!pango_layout_iter_next_line(iter)) break;
        }
        if (!whole && count > 0) {
            PangoRectangle next;
            pango_layout_iter_get_line_extents(iter, nullptr, &next);
            bottom = units(next.y);
        }
        pango_layout_iter_free(iter);
        if (tallest) *tallest = highest;
        return {w, bottom};
    }

    // Moves the offset of lines that Pango did not align (no width given to it)
    // within the layout's width.
    double alignmentOffset() const {
        build();
        if (pangoAligns || width <= 0 || pieces.empty()) return 0;
        PangoRectangle logical;
        pango_layout_get_extents(layoutOf(pieces.front()), nullptr, &logical);
        return (width - units(logical.width)) * alignmentFactor(*paragraph().alignment);
    }

    // Width and bottom of the shown lines, unrounded.
    Size exactSize() const {
        if (text.empty()) return {};
        layOutAll();
        if (!pieceByPiece) {
            // Measuring walks every line: a kept layout measures once.
            if (!measured) {
                PangoLayout* l = layoutOf(pieces.front());
                measured = measure(l, visibleLines(l), true);
            }
            return *measured;
        }
        double w = 0;
        for (const Piece& piece : pieces) w = std::max(w, piece.width);
        return {w, pieces.back().top + pieces.back().height};
    }

    int lineCount() const {
        layOutAll();
        if (!pieceByPiece) return visibleLines(layoutOf(pieces.front()));
        int count = 0;
        for (const Piece& piece : pieces) count += piece.lines;
        return count;
    }

    // The lines of the piece its layout shows: all of them for the text's only
    // piece (as many as the text is given), its own for one of many.
    int shownLines(const Piece& piece) const { return pieceByPiece ? piece.lines : visibleLines(layoutOf(piece)); }

    size_t runIndexAt(size_t byteOffset) const {
        auto it = std::upper_bound(runs.begin(), runs.end(), byteOffset,
                                   [](size_t b, const ResolvedRun& r) { return b < r.byteBegin; });
        return it == runs.begin() ? 0 : size_t(it - runs.begin()) - 1;
    }

    // The UTF-16 index of a piece's byte index, trailing characters further on.
    size_t utf16Index(const Piece& piece, int byteIndex, int trailing) const {
        const char* base = textBytes.data();
        size_t offset = piece.textOffset(size_t(std::max(byteIndex, 0)));
        const char* p = base + std::min(offset, textBytes.size());
        for (int i = 0; i < trailing && p < base + textBytes.size(); ++i) p = g_utf8_next_char(p);
        return base::utf16IndexOfUtf8Offset(textBytes, size_t(p - base));
    }

    void drawRun(cairo_t* cr, const Piece& piece, PangoLayoutRun* run, double x, double baseline) const {
        if (runs.empty()) return;
        const TextAttributes& a = runs[runIndexAt(piece.textOffset(size_t(run->item->offset)))].attributes;
        PangoFont* pangoFont = run->item->analysis.font;
        const double runWidth = units(pango_glyph_string_get_width(run->glyphs));

        if (a.attachment) {
            const Rect b = attachmentBounds(*a.attachment);
            if (a.attachment->image) {
                a.attachment->image->drawInRect(cr, {x + b.x(), baseline - b.y() - b.height(), b.width(), b.height()},
                                                ContentMode::ScaleToFill);
            }
            return;
        }
        auto glyphPath = [&](double dx, double dy) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, baseline + dy);
            pango_cairo_glyph_string_path(cr, pangoFont, run->glyphs);
        };
        if (a.shadow) {
            const TextShadow& s = *a.shadow;
            // A blurred shadow is approximated by a few faint copies around the offset.
            const double r = std::max(0.0, s.blurRadius) / 2;
            const Point spots[] = {{0, 0}, {-r, 0}, {r, 0}, {0, -r}, {0, r}};
            const int count = r > 0 ? 5 : 1;
            for (int i = 0; i < count; ++i) {
                glyphPath(s.offset.width + spots[i].x, s.offset.height + spots[i].y);
                Drawing::setColor(cr, s.color.withAlpha(s.color.a / count));
                cairo_fill(cr);
            }
        }
        const Color& fg = *a.foregroundColor;
        const Image* pattern = a.foregroundPattern && *a.foregroundPattern ? a.foregroundPattern->get() : nullptr;
        const double stroke = a.strokeWidth.value_or(0);
        if (stroke <= 0 && pattern) {
            glyphPath(0, 0);
            setPatternSource(cr, *pattern);
            cairo_fill(cr);
        } else if (stroke <= 0) {
            Drawing::setColor(cr, fg);
            showGlyphs(cr, pangoFont, run->glyphs, x, baseline, a.font->pointSize());
        }
        if (stroke != 0) {
            glyphPath(0, 0);
            cairo_set_line_width(cr, std::fabs(stroke) / 100 * a.font->pointSize());
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Drawing::setColor(cr, a.strokeColor.value_or(fg));
            cairo_stroke(cr);
        }
        if (a.underline.value_or(false) || a.strikethrough.value_or(false)) {
            PangoFontMetrics* m = pango_font_get_metrics(pangoFont, nullptr);
            auto bar = [&](int position, int thickness) {
                const double t = std::max(units(thickness), 0.5);
                if (!pattern) return Drawing::fillRect(cr, {x, baseline - units(position), runWidth, t}, fg);
                cairo_new_path(cr);
                cairo_rectangle(cr, x, baseline - units(position), runWidth, t);
                setPatternSource(cr, *pattern);
                cairo_fill(cr);
            };
            if (a.underline.value_or(false)) {
                bar(pango_font_metrics_get_underline_position(m), pango_font_metrics_get_underline_thickness(m));
            }
            if (a.strikethrough.value_or(false)) {
                bar(pango_font_metrics_get_strikethrough_position(m),
                    pango_font_metrics_get_strikethrough_thickness(m));
            }
            pango_font_metrics_unref(m);
        }
    }

    // Draws the piece's lines with its layout's (0, 0) at the current origin.
    // Draws what of a piece's shown lines reaches into area (the piece's own
    // coordinates): the lines, and of a line far wider, the glyphs; a glyph's ink
    // may reach two line heights beyond its place.
    void drawPiece(cairo_t* cr, const Piece& piece, const Rect& area) const {
        for (const Piece::PlacedRun& placed : placedRuns(piece)) {
            const double reach = 2 * (placed.bottom - placed.top);
            if (placed.top - reach >= area.maxY()) break;
            if (placed.bottom + reach <= area.y() || placed.right + reach <= area.x() ||
                placed.x - reach >= area.maxX()) {
                continue;
            }
            drawRunPart(cr, piece, placed.run, placed.x, placed.baseline, area.x() - reach, area.maxX() + reach);
        }
    }

    // The runs of a piece's shown lines, in order, with their places.
    const std::vector<Piece::PlacedRun>& placedRuns(const Piece& piece) const {
        PangoLayout* layout = layoutOf(piece);
        if (piece.placed && piece.placedSerial == pango_layout_get_serial(layout)) return *piece.placed;
        std::vector<Piece::PlacedRun> found;
        const int shown = shownLines(piece);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int line = 0;
        PangoLayoutLine* current = pango_layout_iter_get_line_readonly(iter);
        do {
            PangoLayoutLine* now = pango_layout_iter_get_line_readonly(iter);
            if (now != current) {
                current = now;
                if (++line >= shown) break;
            }
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            if (!run) continue;  // the end of a line
            int lineTop = 0, lineBottom = 0;
            pango_layout_iter_get_line_yrange(iter, &lineTop, &lineBottom);
            PangoRectangle logical;
            pango_layout_iter_get_run_extents(iter, nullptr, &logical);
            found.push_back({run, units(logical.x), units(logical.x + logical.width), units(lineTop),
                             units(lineBottom), units(pango_layout_iter_get_baseline(iter))});
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
        piece.placed = std::move(found);
        piece.placedSerial = pango_layout_get_serial(layout);
        return *piece.placed;
    }

    // Draws the glyphs of a run placed at x that reach from left to right.
    void drawRunPart(cairo_t* cr, const Piece& piece, PangoLayoutRun* run, double x, double baseline, double left,
                     double right) const {
        const PangoGlyphString* glyphs = run->glyphs;
        int first = 0, last = glyphs->num_glyphs;
        double skipped = 0, at = x;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const double advance = units(glyphs->glyphs[i].geometry.width);
            if (at + advance <= left) {
                first = i + 1;
                skipped += advance;
            } else if (at >= right) {
                last = i;
                break;
            }
            at += advance;
        }
        if (first == 0 && last == glyphs->num_glyphs) return drawRun(cr, piece, run, x, baseline);
        if (first >= last) return;
        PangoGlyphString* part = pango_glyph_string_new();
        pango_glyph_string_set_size(part, last - first);
        std::copy(glyphs->glyphs + first, glyphs->glyphs + last, part->glyphs);
        std::copy(glyphs->log_clusters + first, glyphs->log_clusters + last, part->log_clusters);
        PangoLayoutRun shown = *run;
        shown.glyphs = part;
        drawRun(cr, piece, &shown, x + skipped, baseline);
        pango_glyph_string_free(part);
    }

    // The placed extents of a piece's line index.
    PangoRectangle lineExtents(const Piece& piece, int index) const {
        PangoRectangle logical{};
        PangoLayoutIter* iter = pango_layout_get_iter(layoutOf(piece));
        for (int i = 0; i < index && pango_layout_iter_next_line(iter); ++i) {
        }
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        pango_layout_iter_free(iter);
        return logical;
    }
};

TextLayout::TextLayout(AttributedString text, const Font& font, const Color& color)
    : impl_(std::make_unique<Impl>(std::move(text), font, color)) {}

TextLayout::TextLayout(std::string_view text, const Font& font, const Color& color)
    : TextLayout(AttributedString(text), font, color) {}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

double TextLayout::width() const { return impl_->width; }

void TextLayout::setWidth(double width) {
    width = std::max(0.0, width);
    if (width == impl_->width) return;
    impl_->width = width;
    if (!impl_->keepsLinesAtWidth()) impl_->invalidate();
}

void TextLayout::setNumberOfLines(int lines) {
    lines = std::max(0, lines);
    if (lines == impl_->lines) return;
    impl_->lines = lines;
    impl_->invalidate();
}

void TextLayout::setShownHeight(double height) {
    height = std::max(0.0, height);
    const double before = impl_->shownHeight;
    if (height == before) return;
    impl_->shownHeight = height;
    if (!impl_->keepsLinesAtShownHeight(before)) impl_->invalidate();
}

void TextLayout::setAlignment(TextAlignment alignment) {
    if (alignment == impl_->alignment) return;
    impl_->alignment = alignment;
    impl_->invalidate();
}

void TextLayout::setLineBreakMode(LineBreakMode mode) {
    if (mode == impl_->lineBreakMode) return;
    impl_->lineBreakMode = mode;
    impl_->invalidate();
}

void TextLayout::setLinkAttributes(const TextAttributes& attributes) {
    impl_->linkAttributes = attributes;
    impl_->invalidate();
}

Size TextLayout::size() const {
    const Size exact = impl_->exactSize();
    return {std::ceil(exact.width), std::ceil(exact.height)};
}

double TextLayout::heightDownTo(double y) const {
    if (impl_->text.empty()) return 0;
    impl_->pieceAt(y);  // of a text laid out in pieces, those down to y
    if (!impl_->pieceByPiece) return std::ceil(impl_->exactSize().height);
    const Impl::Piece& last = impl_->pieces.back();
    return std::ceil(last.top + last.height);
}

int TextLayout::lineCount() const { return impl_->text.empty() ? 0 : impl_->lineCount(); }

bool TextLayout::overflowsWidth() const {
    if (impl_->text.empty() || impl_->width <= 0) return false;
    impl_->build();
    // Pieces wrap at the width, and Pango breaks any line that would run beyond it.
    if (impl_->pieceByPiece) return false;
    return impl_->overflows(impl_->layoutOf(impl_->pieces.front()));
}

void TextLayout::draw(cairo_t* cr, Point origin) const {
    if (impl_->text.empty()) return;
    cairo_save(cr);
    cairo_translate(cr, origin.x + impl_->alignmentOffset(), origin.y);
    // Only the pieces whose lines' ink reaches the area drawn: a long text costs
    // what shows of it.
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    const auto& pieces = impl_->pieces;
    size_t first = impl_->pieceAt(top);
    while (first > 0 && pieces[first - 1].top + pieces[first - 1].height + impl_->inkReach > top) --first;
    for (size_t i = first; i < pieces.size(); ++i) {
        const Impl::Piece& piece = pieces[i];
        if (piece.top - impl_->inkReach >= bottom && i > 0) break;
        cairo_save(cr);
        cairo_translate(cr, 0, piece.top);
        impl_->drawPiece(cr, piece, {left, top - piece.top, right - left, bottom - top});
        cairo_restore(cr);
        if (i + 1 == pieces.size() && !impl_->allLaidOut() && piece.top + piece.height - impl_->inkReach < bottom) {
            impl_->addPiece();
        }
    }
    cairo_restore(cr);
}

std::optional<size_t> TextLayout::characterIndexAt(Point point) const {
    if (impl_->text.empty() || point.y < 0) return std::nullopt;
    const Impl::Piece& piece = impl_->pieces[impl_->pieceAt(point.y)];
    const double bottom = impl_->pieceByPiece ? piece.top + piece.height : impl_->exactSize().height;
    if (point.y >= bottom) return std::nullopt;
    int index = 0, trailing = 0;
    const double x = point.x - impl_->alignmentOffset();
    if (!pango_layout_xy_to_index(impl_->layoutOf(piece), pangoUnits(x), pangoUnits(point.y - piece.top), &index,
                                  &trailing)) {
        return std::nullopt;
    }
    return impl_->utf16Index(piece, index, 0);
}

size_t TextLayout::closestPosition(Point point) const {
    if (impl_->text.empty()) return 0;
    const Impl::Piece* piece = &impl_->pieces[impl_->pieceAt(std::max(0.0, point.y))];
    const double bottom = impl_->pieceByPiece ? piece->top + piece->height : impl_->exactSize().height;
    const double y = std::clamp(point.y, piece->top, std::max(piece->top, bottom - 0.01));
    int index = 0, trailing = 0;
    const double x = point.x - impl_->alignmentOffset();
    pango_layout_xy_to_index(impl_->layoutOf(*piece), pangoUnits(x), pangoUnits(y - piece->top), &index, &trailing);
    return impl_->utf16Index(*piece, index, trailing);
}

Rect TextLayout::firstRectForRange(TextRange range) const {
    if (impl_->text.empty()) return {};
    impl_->build();
    const std::string& bytes = impl_->textBytes;
    const size_t location = std::min(range.location, impl_->text.length());
    const size_t start = base::utf8OffsetOfUtf16Index(bytes, location);
    const size_t end = base::utf8OffsetOfUtf16Index(bytes, location + std::min(range.length, impl_->text.length()));
    const Impl::Piece& piece = impl_->pieces[impl_->pieceHolding(start)];
    PangoLayout* layout = impl_->layoutOf(piece);
    const int startByte = int(piece.localOffset(start));
    const int endByte = int(piece.localOffset(end));
    int startLine = 0, endLine = 0, x0 = 0, x1 = 0;
    pango_layout_index_to_line_x(layout, startByte, FALSE, &startLine, &x0);
    pango_layout_index_to_line_x(layout, endByte, FALSE, &endLine, &x1);
    const PangoRectangle line = impl_->lineExtents(piece, startLine);
    if (endLine != startLine || endByte < startByte) x1 = line.width;
    const double dx = impl_->alignmentOffset() + units(line.x);
    return {dx + units(x0), piece.top + units(line.y), units(x1 - x0), units(line.height)};
}

Size TextLayout::sizeOfLine(std::string_view text, const Font& font) { return TextLayout(text, font).size(); }

Size TextLayout::boundingSize(const AttributedString& text, double width, const Font& font, double shownHeight) {
    TextLayout layout(text, font);
    layout.setWidth(width);
    layout.setShownHeight(shownHeight);
    return layout.size();
}

}  // namespace ui

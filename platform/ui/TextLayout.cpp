#include "platform/ui/TextLayout.h"

#include <cairo-ft.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/base/MainThread.h"
#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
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

}  // namespace

struct TextLayout::Impl {
    AttributedString text;
    Font font;
    Color color;
    double width = 0;
    int lines = 0;
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    std::optional<TextAttributes> linkAttributes;

    // Built on first use, dropped by every setter.
    mutable PangoLayout* layout = nullptr;
    mutable std::string textBytes;
    mutable std::vector<ResolvedRun> runs;
    mutable bool pangoAligns = false;  // Pango has the width and aligns the lines itself

    Impl(AttributedString t, const Font& f, const Color& c) : text(std::move(t)), font(f), color(c) {}
    ~Impl() { invalidate(); }

    void invalidate() {
        if (layout) g_object_unref(layout);
        layout = nullptr;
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

    PangoAttrList* attributeList() const {
        PangoAttrList* list = pango_attr_list_new();
        auto insert = [&](PangoAttribute* attr, const ResolvedRun& run) {
            attr->start_index = static_cast<guint>(run.byteBegin);
            attr->end_index = static_cast<guint>(run.byteEnd);
            pango_attr_list_insert(list, attr);
        };
        for (size_t i = 0; i < runs.size(); ++i) {
            const ResolvedRun& run = runs[i];
            PangoFontDescription* desc = run.attributes.font->createPangoDescription();
            insert(pango_attr_font_desc_new(desc), run);
            pango_font_description_free(desc);
            // Drawing is ours, run by run: a distinct marker on each run makes Pango
            // start a new item wherever our attributes change.
            insert(pango_attr_foreground_alpha_new(marker(i)), run);
            if (run.attributes.attachment) {
                const PangoRectangle rect = shapeOf(*run.attributes.attachment);
                insert(pango_attr_shape_new(&rect, &rect), run);
            }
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

    // Every input of the Pango layout, in bytes: the text, each run's range, font
    // and shape, the text's font and the line rules. Equal keys give equal layouts.
    std::string layoutKey(const LineRules& rules) const {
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

    PangoLayout* makeLayout(const LineRules& rules) const {
        PangoLayout* made = pango_layout_new(Font::measuringContext());
        pango_layout_set_text(made, textBytes.data(), static_cast<int>(textBytes.size()));
        PangoAttrList* list = attributeList();
        pango_layout_set_attributes(made, list);
        pango_attr_list_unref(list);
        PangoFontDescription* desc = font.createPangoDescription();
        pango_layout_set_font_description(made, desc);
        pango_font_description_free(desc);
        pango_layout_set_alignment(made, rules.alignment);
        pango_layout_set_justify(made, rules.justify);
        pango_layout_set_spacing(made, rules.spacing);
        pango_layout_set_indent(made, rules.indent);
        if (rules.width >= 0) {
            pango_layout_set_width(made, rules.width);
            pango_layout_set_wrap(made, rules.wrap);
            pango_layout_set_ellipsize(made, rules.ellipsize);
            pango_layout_set_height(made, rules.height);
        }
        return made;
    }

    // The layout: on the main thread the one kept for the same inputs, if any.
    PangoLayout* get() const {
        if (layout) return layout;
        textBytes = pangoText(text.string());
        resolveRuns();
        const LineRules rules = lineRules();
        pangoAligns = rules.width >= 0;
        if (!base::MainThread::isCurrent()) return layout = makeLayout(rules);
        layout = TextLayoutCache::shared().layout(layoutKey(rules), [&] { return makeLayout(rules); });
        return layout;
    }

    int visibleLines() const {
        const int count = pango_layout_get_line_count(get());
        return lines > 0 ? std::min(count, lines) : count;
    }

    // Moves the offset of lines that Pango did not align (no width given to it)
    // within the layout's width.
    double alignmentOffset() const {
        PangoLayout* l = get();
        if (pangoAligns || width <= 0) return 0;
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        return (width - units(logical.width)) * alignmentFactor(*paragraph().alignment);
    }

    // Width and bottom of the shown lines, unrounded.
    Size exactSize() const {
        if (text.empty()) return {};
        PangoLayout* l = get();
        const int shown = visibleLines();
        const double indent = units(pango_layout_get_indent(l));
        double w = 0, bottom = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(l);
        for (int i = 0; i < shown; ++i) {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle lineLogical, placed;
            pango_layout_line_get_extents(line, nullptr, &lineLogical);
            pango_layout_iter_get_line_extents(iter, nullptr, &placed);
            w = std::max(w, units(lineLogical.width) + (line->is_paragraph_start ? std::max(0.0, indent) : 0));
            bottom = units(placed.y + placed.height);
            if (!pango_layout_iter_next_line(iter)) break;
        }
        pango_layout_iter_free(iter);
        return {w, bottom};
    }

    size_t runIndexAt(size_t byteOffset) const {
        auto it = std::upper_bound(runs.begin(), runs.end(), byteOffset,
                                   [](size_t b, const ResolvedRun& r) { return b < r.byteBegin; });
        return it == runs.begin() ? 0 : size_t(it - runs.begin()) - 1;
    }

    size_t utf16Index(int byteIndex, int trailing) const {
        const char* base = textBytes.data();
        const char* p = base + std::clamp(byteIndex, 0, int(textBytes.size()));
        for (int i = 0; i < trailing && p < base + textBytes.size(); ++i) p = g_utf8_next_char(p);
        return base::utf16IndexOfUtf8Offset(textBytes, size_t(p - base));
    }

    void drawRun(cairo_t* cr, PangoLayoutRun* run, double x, double baseline) const {
        if (runs.empty()) return;
        const TextAttributes& a = runs[runIndexAt(size_t(run->item->offset))].attributes;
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

    // The placed extents of line index.
    PangoRectangle lineExtents(int index) const {
        PangoRectangle logical{};
        PangoLayoutIter* iter = pango_layout_get_iter(get());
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
    impl_->width = std::max(0.0, width);
    impl_->invalidate();
}

void TextLayout::setNumberOfLines(int lines) {
    impl_->lines = std::max(0, lines);
    impl_->invalidate();
}

void TextLayout::setAlignment(TextAlignment alignment) {
    impl_->alignment = alignment;
    impl_->invalidate();
}

void TextLayout::setLineBreakMode(LineBreakMode mode) {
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

int TextLayout::lineCount() const { return impl_->text.empty() ? 0 : impl_->visibleLines(); }

void TextLayout::draw(cairo_t* cr, Point origin) const {
    if (impl_->text.empty()) return;
    PangoLayout* layout = impl_->get();
    const int shown = impl_->visibleLines();
    cairo_save(cr);
    cairo_translate(cr, origin.x + impl_->alignmentOffset(), origin.y);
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
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        impl_->drawRun(cr, run, units(logical.x), units(pango_layout_iter_get_baseline(iter)));
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

std::optional<size_t> TextLayout::characterIndexAt(Point point) const {
    if (impl_->text.empty()) return std::nullopt;
    const Size exact = impl_->exactSize();
    if (point.y < 0 || point.y >= exact.height) return std::nullopt;
    int index = 0, trailing = 0;
    const double x = point.x - impl_->alignmentOffset();
    if (!pango_layout_xy_to_index(impl_->get(), pangoUnits(x), pangoUnits(point.y), &index, &trailing)) {
        return std::nullopt;
    }
    return impl_->utf16Index(index, 0);
}

size_t TextLayout::closestPosition(Point point) const {
    if (impl_->text.empty()) return 0;
    int index = 0, trailing = 0;
    const double x = point.x - impl_->alignmentOffset();
    const double y = std::clamp(point.y, 0.0, std::max(0.0, impl_->exactSize().height - 0.01));
    pango_layout_xy_to_index(impl_->get(), pangoUnits(x), pangoUnits(y), &index, &trailing);
    return impl_->utf16Index(index, trailing);
}

Rect TextLayout::firstRectForRange(TextRange range) const {
    if (impl_->text.empty()) return {};
    PangoLayout* layout = impl_->get();
    const std::string& bytes = impl_->textBytes;
    const size_t location = std::min(range.location, impl_->text.length());
    const int startByte = int(base::utf8OffsetOfUtf16Index(bytes, location));
    const int endByte = int(base::utf8OffsetOfUtf16Index(bytes, location + std::min(range.length, impl_->text.length())));
    int startLine = 0, endLine = 0, x0 = 0, x1 = 0;
    pango_layout_index_to_line_x(layout, startByte, FALSE, &startLine, &x0);
    pango_layout_index_to_line_x(layout, endByte, FALSE, &endLine, &x1);
    const PangoRectangle line = impl_->lineExtents(startLine);
    if (endLine != startLine || endByte < startByte) x1 = line.width;
    const double dx = impl_->alignmentOffset() + units(line.x);
    return {dx + units(x0), units(line.y), units(x1 - x0), units(line.height)};
}

Size TextLayout::sizeOfLine(std::string_view text, const Font& font) { return TextLayout(text, font).size(); }

Size TextLayout::boundingSize(const AttributedString& text, double width, const Font& font) {
    TextLayout layout(text, font);
    layout.setWidth(width);
    return layout.size();
}

}  // namespace ui

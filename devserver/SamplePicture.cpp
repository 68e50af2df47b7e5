/*
 * Draws one square tile per id with Cairo and returns it as PNG bytes. The id alone settles the
 * colour and the number, and for items the symbol too. png() paints from back to front on one
 * context: the tile, the symbol with the origin moved to its centre, then the number band in tile
 * coordinates again. The symbol functions share one signature so that a table can pick them; each
 * builds paths around (0, 0), and the fill or stroke that ends a path also clears it for the next.
 * Nothing is kept between calls.
 */
#include "devserver/SamplePicture.h"

#include <cairo.h>

#include <iterator>
#include <cmath>
#include <numbers>

#include "platform/ui/Image.h"

namespace {

// Where the symbol sits: centred in the tile's lower part, under the number band
// (the item buttons lay their count badge over the lower right corner).
constexpr double kSymbolX = SamplePicture::kSize / 2.0;
constexpr double kSymbolY = 57;
// The number band across the top.
constexpr double kBandY = 11, kBandHeight = 17, kBandWidth = 54;

void setColour(cairo_t* cr, const ui::Color& c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Scales the three channels alike, so a factor below 1 darkens the colour without changing its
// hue.
ui::Color shaded(const ui::Color& c, double factor) { return {c.r * factor, c.g * factor, c.b * factor, 1}; }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A sub-path of its own keeps a line from joining an earlier current point to the first arc.
    // The arcs go clockwise from the top right corner, and cairo_arc itself adds the straight side
    // between one arc's end and the next one's start. r must not exceed half of w or h; the number
    // band uses exactly half its height, 17 / 2 = 8.5, which makes its ends half circles.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// The tile: the colour, a gloss over its upper part, a dark rim and a light
// inner line.
void drawTile(cairo_t* cr, const ui::Color& colour) {
    const double size = SamplePicture::kSize;
    roundedRect(cr, 4, 4, size - 8, size - 8, 18);
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    // The clip holds the gloss inside the rounded corners. The restore below ends it, so that it
    // does not cut what is drawn later.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 4, 0, 44);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, 0, 0, size, 44);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    setColour(cr, shaded(colour, 0.62));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 7.5, 7.5, size - 15, size - 15, 15);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Fills the current path white and outlines it in the tile's dark shade.
void paintSymbolPath(cairo_t* cr, const ui::Color& colour) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
    cairo_fill_preserve(cr);
    setColour(cr, shaded(colour, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A thin line in the tile's dark shade along the current path.
void strokeDetail(cairo_t* cr, const ui::Color& colour) {
    setColour(cr, shaded(colour, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawCoin(cairo_t* cr, const ui::Color& colour) {
    // Under the even-odd rule the square inside the circle stays unpainted and the tile shows
    // through it. The default winding rule would fill it, as both outlines run the same way round.
    // The rule stays set until png() restores the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, 0, 0, 19, 0, 2 * std::numbers::pi);
    cairo_rectangle(cr, -5, -5, 10, 10);
    paintSymbolPath(cr, colour);
    cairo_arc(cr, 0, 0, 14, 0, 2 * std::numbers::pi);
    strokeDetail(cr, colour);
}

void drawGem(cairo_t* cr, const ui::Color& colour) {
    cairo_move_to(cr, -19, -7);
    cairo_line_to(cr, -10, -17);
    cairo_line_to(cr, 10, -17);
    cairo_line_to(cr, 19, -7);
    cairo_line_to(cr, 0, 19);
    cairo_close_path(cr);
    paintSymbolPath(cr, colour);
    // The facet lines reuse the outline's corners, so a corner moved above has to move here too.
    cairo_move_to(cr, -19, -7);
    cairo_line_to(cr, 19, -7);
    cairo_move_to(cr, -10, -17);
    cairo_line_to(cr, -5, -7);
    cairo_line_to(cr, 0, 19);
    cairo_line_to(cr, 5, -7);
    cairo_line_to(cr, 10, -17);
    strokeDetail(cr, colour);
}

void drawStar(cairo_t* cr, const ui::Color& colour) {
    // Ten corners 36 degrees apart alternate between the outer and the inner radius, starting
    // straight up: i = 0 gives (0, -19), i = 1 about (5, -5.9). The 1 added to y moves the star
    // down a little, because its top point reaches farther from the centre than its lower ones.
    // The path is empty at first, so the first cairo_line_to only sets the starting point.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 20 : 8.5;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle) + 1);
    }
    cairo_close_path(cr);
    paintSymbolPath(cr, colour);
}

void drawShield(cairo_t* cr, const ui::Color& colour) {
    // The right half runs from the top to the lower tip, then the left half returns with the x
    // signs turned; a change to one side needs its mirror image on the other.
    cairo_move_to(cr, 0, -19);
    cairo_curve_to(cr, 6, -15, 12, -14, 17, -14);
    cairo_line_to(cr, 17, -2);
    cairo_curve_to(cr, 17, 8, 9, 15, 0, 19);
    cairo_curve_to(cr, -9, 15, -17, 8, -17, -2);
    cairo_line_to(cr, -17, -14);
    cairo_curve_to(cr, -12, -14, -6, -15, 0, -19);
    cairo_close_path(cr);
    paintSymbolPath(cr, colour);
    cairo_move_to(cr, 0, -13);
    cairo_line_to(cr, 0, 13);
    cairo_move_to(cr, -11, -3);
    cairo_line_to(cr, 11, -3);
    strokeDetail(cr, colour);
}

void drawGiftBox(cairo_t* cr, const ui::Color& colour) {
    // The loops come before the lid, so that the lid's outline covers the place where they touch
    // it.
    for (const double x : {-6.0, 6.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, -15, 4.5, 0, 2 * std::numbers::pi);
        strokeDetail(cr, colour);
    }
    cairo_rectangle(cr, -16, -2, 32, 20);
    paintSymbolPath(cr, colour);
    cairo_rectangle(cr, -19, -10, 38, 9);
    paintSymbolPath(cr, colour);
    // The ribbon goes over both finished parts, from the lid's top at -10 to the box's foot at 18.
    cairo_rectangle(cr, -3.5, -10, 7, 28);
    setColour(cr, colour);
    cairo_fill(cr);
}

void drawPlay(cairo_t* cr, const ui::Color& colour) {
    cairo_arc(cr, 0, 0, 19, 0, 2 * std::numbers::pi);
    paintSymbolPath(cr, colour);
    // The triangle reaches farther right than left so that its centre of mass falls near the
    // circle's centre: (-6 + 11 - 6) / 3 is about -0.3.
    cairo_move_to(cr, -6, -10);
    cairo_line_to(cr, 11, 0);
    cairo_line_to(cr, -6, 10);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// The id's number in white on a dark band, shrunk to fit the band.
void drawNumber(cairo_t* cr, uint64_t id) {
    const double size = SamplePicture::kSize;
    roundedRect(cr, (size - kBandWidth) / 2, kBandY, kBandWidth, kBandHeight, kBandHeight / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.34);
    cairo_fill(cr);
    const std::string text = std::to_string(id);
    constexpr double kFontSize = 13;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const double room = kBandWidth - 10;
    // Text width grows about in step with the font size, so one correction is enough: a number 88
    // wide gets size 13 * 44 / 88 = 6.5. The extents are taken again because the placement below
    // depends on them.
    if (extents.x_advance > room) {
        cairo_set_font_size(cr, kFontSize * room / extents.x_advance);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    // cairo_show_text starts at the baseline, and y_bearing, negative for digits, leads from there
    // to the top of the ink. With a y_bearing of -9 and a height of 9 the baseline lies at 19.5 +
    // 9 - 4.5 = 24, which puts the ink's middle on the band's middle, 19.5.
    cairo_move_to(cr, (size - extents.x_advance) / 2, kBandY + kBandHeight / 2 - extents.y_bearing - extents.height / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

ui::Color SamplePicture::colour(uint64_t id) {
    // Hues 135 degrees apart: any eight ids in a row get eight hues 45 degrees
    // apart, so ids five apart, which share a symbol, differ in colour too.
    // Saturation and value of a bright game tile.
    const double hue = static_cast<double>(id % 8 * 135 % 360) / 60.0;
    const double value = 0.86, saturation = 0.62;
    // The usual HSV to RGB steps: chroma is the span between the highest and lowest channel, x the
    // middle channel above the lowest, and m the lowest, added to all three at the end. Id 1 has
    // 135 degrees, hue 2.25, so g = 0.533, b = 0.133 and m = 0.327, which gives the bytes 83, 219,
    // 117.
    const double chroma = value * saturation;
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    const double m = value - chroma;
    double r = 0, g = 0, b = 0;
    // Each case is a sector of 60 degrees. The largest hue, 315 degrees, gives 5.25, so default
    // stands for sector 5.
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    // Whole 8-bit steps, so that the PNG holds the colour exactly.
    const auto byte = [m](double channel) { return static_cast<int>(std::lround((channel + m) * 255)); };
    return ui::Color::rgb(byte(r), byte(g), byte(b));
}

std::string SamplePicture::png(Kind kind, uint64_t id) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    const ui::Color tile = colour(id);
    drawTile(cr, tile);
    // The moved origin, the round joins and the coin's fill rule must end with the symbol, since
    // drawNumber counts from the tile's corner.
    cairo_save(cr);
    cairo_translate(cr, kSymbolX, kSymbolY);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (kind == Kind::Game) {
        drawPlay(cr, tile);
    } else {
        // The order here decides which symbol an id shows: 2003 % 5 = 3 gives the shield.
        // Reordering or adding entries changes the pictures of existing ids.
        static constexpr void (*kSymbols[])(cairo_t*, const ui::Color&) = {drawCoin, drawGem, drawStar, drawShield,
                                                                            drawGiftBox};
        kSymbols[id % std::size(kSymbols)](cr, tile);
    }
    cairo_restore(cr);
    drawNumber(cr, id);
    // This drops only the context's own reference; the surface lives on for the encoding below.
    cairo_destroy(cr);
    return ui::Image::fromSurface(surface, 1)->pngData();
}

/*
 * Resolves font names to Pango family lists and turns a font into the description, metrics and
 * context settings that text is measured with. A name is looked up among the installed families,
 * first whole and then without its style suffix, and a Chinese fallback family is appended to the
 * match. Metrics are taken from a description in the thread's measuring context and cached by
 * family, weight and size, on the main thread only. Other contexts get the same settings through
 * configurePangoContext(), so that painted text can match what was measured.
 */
#include "platform/ui/Font.h"

#include <pango/pangocairo.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/base/MainThread.h"
#include "platform/base/Text.h"

namespace ui {
namespace {

// Latin from DejaVu Sans, Chinese from WenQuanYi Micro Hei: both come with the
// Debian packages the project installs, so text measures the same everywhere.
constexpr char kSystemFamily[] = "DejaVu Sans, WenQuanYi Micro Hei";
constexpr char kCjkFallback[] = "WenQuanYi Micro Hei";

// A family name as compared: lower case, without blanks ("PingFang SC" and
// "PingFangSC" are one name).
std::string familyKey(std::string_view name) {
    std::string key;
    for (char c : base::toLowerAscii(name))
        if (c != ' ') key += c;
    return key;
}

// The installed families, read once per process.
const std::map<std::string, std::string>& installedFamilies() {
    // Initialised on the first call and never refreshed, so a font installed while the process
    // runs stays unknown to named().
    static const std::map<std::string, std::string> families = [] {
        std::map<std::string, std::string> out;
        PangoFontFamily** list = nullptr;
        int count = 0;
        pango_font_map_list_families(pango_cairo_font_map_get_default(), &list, &count);
        for (int i = 0; i < count; ++i) {
            const char* name = pango_font_family_get_name(list[i]);
            // When two families reduce to the same key, emplace keeps the first. The value is the
            // spelling Pango listed, which goes into the family list.
            if (name) out.emplace(familyKey(name), name);
        }
        // Only the array belongs to the caller; the families in it belong to the font map and must
        // not be freed.
        g_free(list);
        return out;
    }();
    return families;
}

// The weight a name's style suffix asks for ("Helvetica-Bold"), if it has one.
std::optional<FontWeight> weightOfSuffix(std::string_view suffix) {
    const std::string s = base::toLowerAscii(suffix);
    // FontWeight has nothing lighter than Regular, so the light styles land there too.
    if (s == "regular" || s == "roman" || s == "light" || s == "thin" || s == "ultralight") return FontWeight::Regular;
    if (s == "medium") return FontWeight::Medium;
    if (s == "semibold" || s == "demibold") return FontWeight::Semibold;
    if (s == "bold") return FontWeight::Bold;
    if (s == "heavy" || s == "black" || s == "extrabold") return FontWeight::Heavy;
    // No value, as opposed to Regular, tells splitName() that the text after the dash is part of
    // the family name.
    return std::nullopt;
}

// A font name split into its family and the weight of a style suffix.
std::pair<std::string, FontWeight> splitName(const std::string& name) {
    // The last dash counts: "Some-Family-Bold" becomes "Some-Family" and Bold, while "Some-Family"
    // stays whole with Regular. A dash at the very start is not split off, as it would leave an
    // empty family.
    const size_t dash = name.rfind('-');
    if (dash != std::string::npos && dash > 0) {
        if (auto weight = weightOfSuffix(std::string_view(name).substr(dash + 1))) {
            return {name.substr(0, dash), *weight};
        }
    }
    return {name, FontWeight::Regular};
}

PangoWeight pangoWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::Regular: return PANGO_WEIGHT_NORMAL;
        case FontWeight::Medium: return PANGO_WEIGHT_MEDIUM;
        case FontWeight::Semibold: return PANGO_WEIGHT_SEMIBOLD;
        case FontWeight::Bold: return PANGO_WEIGHT_BOLD;
        case FontWeight::Heavy: return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

struct Metrics {
    double ascent = 0, descent = 0, height = 0;
};

Metrics metricsOf(const Font& font) {
    using Key = std::tuple<std::string, FontWeight, double>;
    // The map has no lock and relies on the main thread assertion below. Entries are never
    // dropped, so it grows by one for each distinct family, weight and size measured.
    static std::map<Key, Metrics> cache;
    const Key key{font.family(), font.weight(), font.pointSize()};
    BASE_ASSERT_MAIN_THREAD();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    PangoFontDescription* desc = font.createPangoDescription();
    PangoFontMetrics* m = pango_context_get_metrics(Font::measuringContext(), desc, pango_language_from_string("en"));
    // Pango counts in units of 1/PANGO_SCALE, with 1024 to a point here: 12288 units are 12
    // points.
    Metrics out{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                pango_font_metrics_get_descent(m) / double(PANGO_SCALE),
                pango_font_metrics_get_height(m) / double(PANGO_SCALE)};
    // Pango reports a height of 0 when the font gives no line height; ascent plus descent stands
    // in, so that lines do not collapse onto each other.
    if (out.height <= 0) out.height = out.ascent + out.descent;
    pango_font_metrics_unref(m);
    pango_font_description_free(desc);
    cache[key] = out;
    return out;
}

}  // namespace

// A negative or NaN size fails the comparison and becomes 0.
Font::Font(std::string family, std::string name, double size, FontWeight weight)
    : family_(std::move(family)), name_(std::move(name)), size_(size > 0 ? size : 0), weight_(weight) {}

Font Font::systemFont(double size, FontWeight weight) { return Font(kSystemFamily, "", size, weight); }

Font Font::boldSystemFont(double size) { return systemFont(size, FontWeight::Bold); }

std::optional<Font> Font::named(const std::string& name, double size) {
    const auto& families = installedFamilies();
    auto lookup = [&](const std::string& family) -> const std::string* {
        auto it = families.find(familyKey(family));
        return it == families.end() ? nullptr : &it->second;
    };
    // The whole name goes first, so that an installed family with a dash in its own name is not
    // cut apart. "Helvetica-Bold" normally misses here and is found below as "Helvetica" with
    // Bold.
    if (const std::string* family = lookup(name)) {
        return Font(*family + ", " + kCjkFallback, name, size, FontWeight::Regular);
    }
    const auto [familyName, weight] = splitName(name);
    if (const std::string* family = lookup(familyName)) {
        return Font(*family + ", " + kCjkFallback, name, size, weight);
    }
    return std::nullopt;
}

Font Font::namedOrSystem(const std::string& name, double size) {
    if (auto font = named(name, size)) return *font;
    // The weight outlives the missing family: an uninstalled "Missing-Bold" at 14 gives the bold
    // system font at 14, whose name() is empty.
    return systemFont(size, splitName(name).second);
}

// Keeps the family list already resolved, so no lookup takes place and the weight stays.
Font Font::withSize(double size) const { return Font(family_, name_, size, weight_); }

double Font::lineHeight() const { return metricsOf(*this).height; }

double Font::ascender() const { return metricsOf(*this).ascent; }

// Pango gives the descent as a positive distance, hence the sign change.
double Font::descender() const { return -metricsOf(*this).descent; }

PangoFontDescription* Font::createPangoDescription() const {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family_.c_str());
    pango_font_description_set_weight(desc, pangoWeight(weight_));
    // Absolute sizes are in Cairo user units: one point is one unit at any scale.
    pango_font_description_set_absolute_size(desc, size_ * PANGO_SCALE);
    return desc;
}

void Font::configurePangoContext(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Hinted metrics are rounded to whole device pixels, which would make text widths depend on
    // the scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch a size given in points equals the same number of units; absolute sizes
    // do not use the resolution.
    pango_cairo_context_set_resolution(context, 72);
    // Keeps fractional glyph positions; rounding each one would add up to a different width over a
    // long line.
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("en"));
}

PangoContext* Font::measuringContext() {
    // Pango's font maps belong to one thread each, and so does this context.
    struct Holder {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        Holder() { configurePangoContext(context); }
        ~Holder() { g_object_unref(context); }
    };
    // The holder keeps the only reference taken here and drops it when the thread ends, so callers
    // must not unref the returned context or pass it to another thread.
    thread_local Holder holder;
    return holder.context;
}

}  // namespace ui

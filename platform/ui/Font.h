#pragma once

#include <optional>
#include <string>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

enum class FontWeight { Regular, Medium, Semibold, Bold, Heavy };

// A font by family and absolute point size. The system font is a sans-serif
// family with a CJK fallback; named fonts resolve through the installed fonts
// (Pango/fontconfig) and named() answers nothing for a font that is not there, so
// callers can fall back as they would on the phone.
class Font {
public:
    static Font systemFont(double size, FontWeight weight = FontWeight::Regular);
    static Font boldSystemFont(double size);
    static std::optional<Font> named(const std::string& name, double size);
    // named(), or the system font of that size when the font is not installed.
    static Font namedOrSystem(const std::string& name, double size);

    // The Pango family list this font draws with.
    const std::string& family() const { return family_; }
    // The name it was asked for ("" for the system font).
    const std::string& name() const { return name_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    Font withSize(double size) const;

    // Metrics in points.
    double lineHeight() const;
    double ascender() const;
    double descender() const;  // negative, below the baseline

    // A new Pango description of this font at its absolute size; the caller frees it.
    PangoFontDescription* createPangoDescription() const;
    // The Pango context that text is measured with on this thread. One point is one
    // unit and nothing is hinted, so sizes do not depend on the scale a view is
    // painted at.
    static PangoContext* measuringContext();
    // Gives another context (one made for a Cairo surface) the same settings.
    static void configurePangoContext(PangoContext* context);

    bool operator==(const Font&) const = default;

private:
    Font(std::string family, std::string name, double size, FontWeight weight);
    std::string family_;
    std::string name_;
    double size_;
    FontWeight weight_;
};

}  // namespace ui

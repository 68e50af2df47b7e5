#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextRange.h"

namespace ui {

class Image;

// Natural is left to right here.
enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

// How the lines of a text are set. Alignment and line-break mode left unset follow
// the view that shows the text (a label's textAlignment and lineBreakMode).
struct ParagraphStyle {
    std::optional<TextAlignment> alignment;
    double lineSpacing = 0;          // points between lines
    double firstLineHeadIndent = 0;  // points
    std::optional<LineBreakMode> lineBreakMode;
    bool operator==(const ParagraphStyle&) const = default;
};

// A text shadow; the defaults are the platform's: black at a third, 3 points up,
// unblurred. A positive height moves the shadow down.
struct TextShadow {
    Color color = Color::black(1.0 / 3);
    Size offset{0, -3};
    double blurRadius = 0;
    bool operator==(const TextShadow&) const = default;
};

// An inline image. bounds are in points with y measured up from the baseline (a
// negative y sinks the image below it); empty bounds use the image's size on the
// baseline.
struct TextAttachment {
    std::shared_ptr<const Image> image;
    Rect bounds;
    bool operator==(const TextAttachment&) const = default;
};

// The attributes of a run of text; a value left unset falls back to the showing
// view's (font, colour) or to nothing.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    // A colour made of an image: the glyphs are filled with the image tiled from
    // the layout's origin, in place of the foreground colour.
    std::optional<std::shared_ptr<const Image>> foregroundPattern;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<std::string> link;  // the URL text
    std::optional<bool> underline;    // single underline
    std::optional<bool> strikethrough;
    // Percent of the font size: positive strokes the outline only, negative fills
    // and strokes.
    std::optional<double> strokeWidth;
    std::optional<Color> strokeColor;
    std::optional<TextShadow> shadow;
    std::optional<TextAttachment> attachment;
    // Attributes of the layers' own, by name.
    std::map<std::string, std::string> custom;

    // Copies with one value set, for building attributes in one expression:
    // TextAttributes().withForegroundColor(c).withLink("privacy://").
    TextAttributes withFont(const Font& value) const;
    TextAttributes withForegroundColor(const Color& value) const;
    TextAttributes withForegroundPattern(std::shared_ptr<const Image> image) const;
    TextAttributes withParagraphStyle(const ParagraphStyle& value) const;
    TextAttributes withLink(const std::string& url) const;
    TextAttributes withUnderline(bool value = true) const;
    TextAttributes withStrikethrough(bool value = true) const;
    TextAttributes withStroke(double width, const std::optional<Color>& color = std::nullopt) const;
    TextAttributes withShadow(const TextShadow& value) const;
    TextAttributes withAttachment(const TextAttachment& value) const;
    TextAttributes withCustom(const std::string& name, const std::string& value) const;

    // Takes every value that other sets.
    void merge(const TextAttributes& other);
    bool operator==(const TextAttributes&) const = default;
};

// A UTF-8 text with attributes over runs of UTF-16 ranges. The runs partition the
// text: adjacent runs always differ. Ranges outside the text are clamped to it.
class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    // A custom attribute whose value is the text a run stands for (an emoji drawn
    // as an image stands for its characters); plainText() reads the run as it.
    static constexpr char kTextBackedStringAttribute[] = "TextBackedString";

    // The character an attachment stands on.
    static constexpr char kAttachmentCharacter[] = "\xEF\xBF\xBC";  // U+FFFC

    AttributedString() = default;
    explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});
    // One attachment character carrying the attachment.
    static AttributedString withAttachment(TextAttachment attachment);

    const std::string& string() const { return text_; }
    size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    const std::vector<Run>& runs() const { return runs_; }

    // Merges attributes into the range (values it sets replace the old ones).
    void addAttributes(const TextAttributes& attributes, TextRange range);
    // Replaces every attribute of the range.
    void setAttributes(const TextAttributes& attributes, TextRange range);
    // The attributes at index, and the whole run they hold over; past the end,
    // none and an empty range at the end.
    TextAttributes attributesAt(size_t index, TextRange* effectiveRange = nullptr) const;
    void append(const AttributedString& other);
    AttributedString substring(TextRange range) const;
    // The text with every run that carries a text-backed string read as that
    // string: once per copy when equal neighbours joined into one run (a run of
    // k copies of the string, or of k attachment characters, reads as k copies),
    // else once.
    std::string plainText() const;

    bool operator==(const AttributedString&) const = default;

private:
    TextRange clamped(TextRange range) const;
    // Splits runs at the range's ends, lets change edit the runs inside, and joins
    // equal neighbours again.
    template <typename Change>
    void editRange(TextRange range, Change change);
    void joinEqualRuns();

    std::string text_;
    size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace ui

#pragma once
// A widget that draws text. Lines break at "\n" and, when the text is wider than
// the widget, between words (inside a word when one word is too long). What
// happens when it still does not fit is the overflow: ShrinkContent lowers the
// size until it fits, ClampContent drops the lines that do not fit, ResizeFreely
// sizes the widget to the text, ResizeHeight keeps the width and grows the height.
// Lines align left, centred or right (Automatic follows the pivot) and sit at the
// top, middle or bottom of the rectangle as the pivot says.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIFont.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

class UILabel : public UIWidget {
    ENG_OBJECT(UILabel, UIWidget)

    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };

    std::shared_ptr<UIFont> font;  // null: the default font
    std::string text;
    int fontSize = 24;             // virtual pixels
    Overflow overflow = Overflow::ShrinkContent;
    Alignment alignment = Alignment::Automatic;
    bool applyGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};
    int spacingX = 0;     // extra pixels between characters
    int spacingY = 0;     // extra pixels between lines
    int maxLineCount = 0; // 0: no limit

    // The lines as laid out (after breaking, clamping) and their size at the used font size.
    const std::vector<std::string>& lines();
    std::string processedText();
    Vector2 printedSize();
    int finalFontSize();  // after shrinking
    const UIFont* activeFont() const;

    void OnFill(const FillContext& ctx, WidgetGeometry& out) override;
    void MakePixelPerfect() override;
    // Lays the text out now if anything it depends on changed.
    void ProcessText();

private:
    struct Key {
        std::string text;
        int fontSize, width, height, spacingX, spacingY, maxLineCount;
        Overflow overflow;
        const UIFont* font;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    bool Wrap(float size, float maxWidth, float maxHeight, std::vector<std::string>& out) const;
    float LineWidth(const std::string& line, float size) const;

    Key key_{};
    bool laidOut_ = false;
    std::vector<std::string> lines_;
    Vector2 printed_{0, 0};
    int finalSize_ = 0;
};

}  // namespace eng::ui

// The named components of a report page, as the layout defines them and as
// callers change them for one run.
#pragma once

#include "platform/report/Picture.h"
#include "platform/report/ReportTypes.h"

#include <memory>
#include <string>

namespace plat::report {

enum class TComponentKind { Text, Memo, Picture, Line, Rect };

const char* KindName(TComponentKind kind);

enum class TAlignment { Left, Center, Right };

// What a text wider than its box does; a text that fits is drawn as it is.
// Shrink: the font shrinks (down to kMinFontSize), then the line is cut with "…".
// Wrap: lines wrap within the width and the box's Height; what still does not
// fit shrinks the same way, and the last line that fits is cut with "…".
enum class TTextFit { Shrink, Wrap };

// points: smaller type is no longer read reliably on a printed sheet
inline constexpr double kMinFontSize = 6.0;

struct TRaveFont {
    std::string Name = "Arial";
    double Size = 10.0;  // points
    bool Bold = false;
    bool Italic = false;
    TColor Color = clBlack;
};

struct TRavePen {
    double Width = 1.0;  // points; 0 on a rect draws no border
    TColor Color = clBlack;
};

// One component of a page. Place and size in inches from the page's top left
// corner; a line runs from (Left, Top) to (Left + Width, Top + Height).
class TRaveComponent {
public:
    TRaveComponent(std::string name, TComponentKind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& Name() const { return name_; }
    TComponentKind Kind() const { return kind_; }

    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;  // 0 on a text: as high as its font
    bool Visible = true;

    // text and memo; a memo breaks lines at CR LF (or LF) and wraps within its width
    std::string Text;
    TRaveFont Font;
    TAlignment Alignment = TAlignment::Left;
    // text only: when not empty, the component prints this parameter's value
    std::string Param;
    // text only (a memo always wraps within its box)
    TTextFit Fit = TTextFit::Shrink;

    // line and rect
    TRavePen Pen;
    // rect: filled when HasFill
    bool HasFill = false;
    TColor Fill = clWhite;

    // picture
    std::shared_ptr<const Picture> Image;

private:
    std::string name_;
    TComponentKind kind_;
};

}  // namespace plat::report

// Keeps a text inside its box: a text that fits is laid out exactly as it
// always was; one that does not wraps (when the box has room below), shrinks
// down to kMinFontSize and is then cut with "…". Sizes in points.
#pragma once

#include "platform/report/Component.h"
#include "platform/report/TextLayout.h"

#include <string>

namespace plat::report {

struct TFittedText {
    LayoutPtr Layout;
    TRaveFont Font;      // the font it was laid out in
    bool Boxed = false;  // the layout aligns itself within the box's width; draw it at the box's left
};

// height: the room from the box's top, used when wrap is set; the first line's
// baseline stays where `font` puts it, so a shrunk text sits on its neighbours' line.
TFittedText FitText(TextEngine& text, const std::string& value, const TRaveFont& font, double width, double height,
                    bool wrap, TAlignment align);

}  // namespace plat::report

// Draws a page of components on a PDF page.
#pragma once

#include "platform/report/Component.h"
#include "platform/report/TextLayout.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace plat::report {

// NameKey of the parameter -> its value.
using TParams = std::unordered_map<std::string, std::string>;

// Hidden components are skipped, and so are texts with nothing to print.
// Throws ReportError naming a component whose settings cannot be drawn.
void DrawComponents(cairo_t* cr, TextEngine& text, const std::vector<TRaveComponent>& components,
                    const TParams& params);

}  // namespace plat::report

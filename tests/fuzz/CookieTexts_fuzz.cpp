// The texts the sizing page reads back from its cookies and saved files:
// preference cookie, user fluids, saved-sizing records, the number reader.
#include "FuzzInput.h"
#include "web/sizing/cookies/CookieText.h"
#include "web/text/NumberText.h"
#include "web/sizing/saved/SavedSizing.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::Pieces(data, size, 2);
    cookies::PreferencePieces(in[0], in[1]);
    std::string line;
    if (auto fluid = cookies::ReadUserFluid(in[1], &line); fluid && fluid->size() != cookies::kUserFluidFields)
        std::abort();
    cookies::UnescapeFluidName(cookies::EscapeFluidName(in[1]));
    saved::PresetFromRecord(in[1]);
    saved::RecordFromPreset(in[1]);
    saved::DecodeFileText(in[1]);
    saved::SplitFields(in[1], in[0].empty() ? std::string_view(";") : in[0]);
    try {
        double v = recalc::StrToFloat(in[1]);
        if (std::isfinite(v)) recalc::StrToFloat(recalc::FloatToStr(v));  // written numbers read back
    } catch (const recalc::EConvertError&) {
    }
    return 0;
}

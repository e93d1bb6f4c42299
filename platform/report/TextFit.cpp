#include "platform/report/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat::report {

namespace {

constexpr double kSlackPt = 0.01;
constexpr double kShrinkStep = 0.1;  // points; one line is cheap to lay out again
constexpr double kWrapStep = 0.25;   // points; a wrapped block is not

double StepDown(double size, double step) { return std::floor(size / step + 1e-9) * step; }

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == 'E' || c == 'e' || c == '+' || c == '-'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The whole text is one number ("7.7049512E+08", "-12.5").
bool IsNumber(const std::string& t) {
    std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    if (a == std::string::npos) return false;
    bool digit = false;
    for (std::size_t i = a; i <= b; ++i) {
        if (!NumberChar(t[i])) return false;
        digit = digit || Digit(t[i]);
    }
    return digit;
}

// Characters to keep of a cut after `chars` characters: fewer when the cut
// falls inside a run of number characters that holds a digit.
std::size_t NumberStart(const std::string& t, const std::vector<std::size_t>& ends, std::size_t chars) {
    if (chars == 0 || chars >= ends.size()) return chars;
    const std::size_t at = ends[chars - 1];  // byte where the cut falls
    if (!NumberChar(t[at - 1]) || !NumberChar(t[at])) return chars;
    std::size_t begin = at, end = at;
    while (begin > 0 && NumberChar(t[begin - 1])) --begin;
    while (end < t.size() && NumberChar(t[end])) ++end;
    if (std::none_of(t.begin() + static_cast<std::ptrdiff_t>(begin), t.begin() + static_cast<std::ptrdiff_t>(end), Digit))
        return chars;
    // Number characters are one byte each: count back to the run's start.
    return chars - (at - begin);
}

// The longest start of the text that, followed by "…", still fits. Cut here
// rather than by pango's ellipsizing, whose PDF text would still carry the
// hidden part for readers and copy and paste.
LayoutPtr Cut(TextEngine& text, const std::string& value, const TRaveFont& font, double width, TAlignment align,
              double height) {
    const std::string t = NormalizeText(value);
    std::vector<std::size_t> ends;  // byte ends of each character
    for (const char* p = t.c_str(); *p; p = g_utf8_next_char(p)) ends.push_back(g_utf8_next_char(p) - t.c_str());
    auto layoutOf = [&](std::size_t chars) {
        std::string cut = t.substr(0, chars ? ends[chars - 1] : 0);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\n')) cut.pop_back();
        return height > 0 ? text.Layout(cut + "\u2026", font, width, align) : text.Layout(cut + "\u2026", font);
    };
    auto fits = [&](PangoLayout* l) {
        return height > 0 ? TextEngine::Height(l) <= height + kSlackPt : TextEngine::Width(l) <= width + kSlackPt;
    };
    std::size_t lo = 0, hi = ends.size();  // lo characters always kept: at least the "…"
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        LayoutPtr l = layoutOf(mid);
        if (fits(l.get()))
            lo = mid;
        else
            hi = mid - 1;
    }
    // A number cut short reads as another number: the cut goes before it, and
    // a text that is one number too long for its box reads "NA".
    const std::size_t kept = NumberStart(t, ends, lo);
    if (kept == 0 && IsNumber(t)) return height > 0 ? text.Layout("NA", font, width, align) : text.Layout("NA", font);
    return layoutOf(kept);
}

}  // namespace

TFittedText FitText(TextEngine& text, const std::string& value, const TRaveFont& font, double width, double height,
                    bool wrap, TAlignment align) {
    const double floorSize = std::min(kMinFontSize, font.Size);
    TRaveFont f = font;

    if (!wrap) {
        LayoutPtr layout = text.Layout(value, f);
        const double natural = TextEngine::Width(layout.get());
        if (natural <= width + kSlackPt || width <= 0) return {std::move(layout), f, false};
        // Width grows with the size, so the first guess nearly always fits.
        for (double size = StepDown(font.Size * width / natural, kShrinkStep); size > floorSize;
             size -= kShrinkStep) {
            f.Size = size;
            layout = text.Layout(value, f);
            if (TextEngine::Width(layout.get()) <= width + kSlackPt) return {std::move(layout), f, false};
        }
        f.Size = floorSize;
        return {Cut(text, value, f, width, align, 0), f, false};
    }

    // A smaller first line starts lower, on the same baseline: that much less room below.
    const double ascent = text.FontMetrics(font).Ascent;
    auto room = [&](const TRaveFont& g) { return height - (ascent - text.FontMetrics(g).Ascent); };
    LayoutPtr layout = text.Layout(value, f, width, align);
    if (TextEngine::Height(layout.get()) <= room(f) + kSlackPt || width <= 0) return {std::move(layout), f, true};
    for (double size = StepDown(font.Size, kWrapStep) - kWrapStep; size > floorSize; size -= kWrapStep) {
        f.Size = size;
        layout = text.Layout(value, f, width, align);
        if (TextEngine::Height(layout.get()) <= room(f) + kSlackPt) return {std::move(layout), f, true};
    }
    f.Size = floorSize;
    return {Cut(text, value, f, width, align, room(f)), f, true};
}

}  // namespace plat::report

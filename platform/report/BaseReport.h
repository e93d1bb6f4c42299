// The drawing surface of a code-drawn report: fonts, a pen, a current line,
// tab stops whose cells are boxed and shaded, text printed into cells.
//
// Positions are inches from the page's top left corner. The current line has
// a top (LineTop) and is as high as the largest font printed on it; a font's
// line is 1.2 times its size. NewLine moves below the current line (to the
// next page when the line would pass the bottom margin) and back to the left
// margin. Tab moves to the line's next tab stop, fills its shade and draws its
// box lines over the height of the current font's line; the next Print then
// places its text inside that cell, within the stop's margins, by the stop's
// justification (or TabJustify's). A text wider than its cell wraps within
// the cell's margins and the row grows to hold it, every cell of the row with
// it; a grown row that no longer fits the page starts the next one. So the
// cells of a line are drawn once the line ends (NewLine, GotoXY, or when the
// print event returns).
#pragma once

#include "platform/report/PdfOutput.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace plat::report {

enum TPrintJustify { pjCenter, pjLeft, pjRight };
enum TTabJustify { tjNone, tjCenter, tjLeft, tjRight };  // tjNone: each stop's own
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TPenMode { pmCopy };

inline constexpr int BOXLINENONE = 0;
inline constexpr int BOXLINELEFT = 1;
inline constexpr int BOXLINERIGHT = 2;
inline constexpr int BOXLINETOP = 4;
inline constexpr int BOXLINEBOTTOM = 8;
inline constexpr int BOXLINEALL = BOXLINELEFT | BOXLINERIGHT | BOXLINETOP | BOXLINEBOTTOM;

struct TTabStop {
    double Position = 0;  // inches
    TPrintJustify Justify = pjLeft;
    double Width = 0;   // inches
    double Margin = 0;  // inches, on each side of the text
    int BoxLines = BOXLINENONE;
    int Shade = 0;  // percent of black
};

struct TPageSetup {
    double Width = 8.5;  // inches
    double Height = 11.0;
    double MarginLeft = 0.25;
    double MarginRight = 0.25;
    double MarginTop = 0.5;
    double MarginBottom = 0.5;
};

class TBaseReport {
public:
    TBaseReport(PdfDocument& document, const TPageSetup& page);

    double PageWidth() const { return page_.Width; }
    double PageHeight() const { return page_.Height; }
    const TPageSetup& PageSetup() const { return page_; }
    int CurrentPage() const { return pageNumber_; }

    void SetFont(const std::string& name, double points);
    void Bold(bool on);
    bool Bold() const { return font_.Bold; }
    const TRaveFont& Font() const { return font_; }
    // width in points (0: the thinnest line); only copy mode exists on a PDF.
    void SetPen(TColor color, TPenStyle style, double width, TPenMode mode);

    void GotoXY(double x, double y);  // y: the top of the line
    double XPos() const { return x_; }
    double LineTop() const { return lineTop_; }
    double FontLineHeight() const;  // inches

    // On the current line, between the margins; the position does not move.
    void PrintHeader(const std::string& text, TPrintJustify justify);
    // Into the cell that Tab opened, or at the position (which then moves past the text).
    void Print(const std::string& text);
    void NewLine();
    // Fits the current line to the current font: larger fonts printed on it no longer count.
    void AdjustLine();

    void ClearTabs();
    // position NA: right after the previous stop (at the left margin for the first).
    void SetTab(double position, TPrintJustify justify, double width, double margin, int boxLines, int shade);
    // Line widths in points: NA (or any negative) the pen's, 0 none; shade NA the stop's own.
    void Tab(double leftWidth, double rightWidth, double topWidth, double bottomWidth, double shadeOverride);
    void TabJustify(TTabJustify justify);
    const std::vector<TTabStop>& Tabs() const { return tabs_; }

    // Draws the cells of the current line; the line keeps its place.
    void FlushCells();

private:
    struct Cell {
        double Left, Right, Margin;
        TPrintJustify Justify;
    };

    // A cell Tab opened, drawn when its line ends.
    struct PendingCell {
        double Left = 0, Right = 0;  // inches
        double LineHeight = 0;       // inches: the font's line when the cell opened
        double Wl = 0, Wr = 0, Wt = 0, Wb = 0;  // box lines, points
        double Shade = 0;
        TColor PenColor = clBlack;
        TPenStyle PenStyle = psSolid;
        double ClipLeft = 0, ClipRight = 0;  // points: the cell within its margins
        std::optional<TFittedText> Text;
        TRaveFont BaseFont;  // the font the text was printed in; it sets the baseline
        double TextX = 0;    // points
        double Need = 0;     // inches: the height a wrapped text needs; 0 for one line
    };

    double BaselinePt() const;
    double BaselinePt(const TRaveFont& font, double lineTop) const;
    void Mark();
    void StrokeLine(double x0, double y0, double x1, double y1, double width, TColor color, TPenStyle style);

    PdfDocument& doc_;
    cairo_t* cr_;
    mutable TextEngine text_;
    TPageSetup page_;
    int pageNumber_ = 1;

    TRaveFont font_;
    TColor penColor_ = clBlack;
    TPenStyle penStyle_ = psSolid;
    double penWidth_ = 1.0;

    double x_;
    double lineTop_;
    double lineUsed_ = 0;  // inches: the tallest font line on the current line

    std::vector<TTabStop> tabs_;
    int tabIndex_ = -1;
    TTabJustify tabJustify_ = tjNone;
    std::optional<Cell> cell_;
    std::vector<PendingCell> row_;
};

}  // namespace plat::report

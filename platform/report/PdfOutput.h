// PDF documents: a cairo PDF surface drawn in points into memory, the document
// information (creator, producer), and the file written whole or not at all.
#pragma once

#include <cairo.h>

#include <string>

namespace plat::report {

// What the renderer writes into the document information.
struct TRvRenderPDF {
    std::string Creator = "Online Orvix";
    std::string Producer = "Talvern Valve Company";
};

class PdfDocument {
public:
    // Page size in inches.
    PdfDocument(double pageWidth, double pageHeight);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Unit: the point, origin at the page's top left corner.
    cairo_t* Context() const { return cr_; }
    void NewPage();
    // Ends the document; throws ReportError when cairo failed.
    std::string Finish(const TRvRenderPDF& render);

private:
    std::string bytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    bool finished_ = false;
};

// Replaces the producer that cairo writes by the render object's: an
// incremental update with a new document information dictionary.
std::string SetDocumentInfo(std::string pdf, const TRvRenderPDF& render);

// Writes beside the target and renames, so a failed run leaves no half file.
void WritePdfFile(const std::string& path, const std::string& bytes);

}  // namespace plat::report

#include "platform/report/PdfOutput.h"

#include "platform/report/ReportTypes.h"

#include <cairo-pdf.h>
#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <regex>

namespace plat::report {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PDF text string: a literal for plain ASCII, UTF-16BE with its byte-order mark otherwise.
std::string PdfString(const std::string& utf8) {
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c < 0x20 || c > 0x7E) ascii = false;
    if (ascii) {
        std::string out = "(";
        for (char c : utf8) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        return out + ")";
    }
    glong n = 0;
    gunichar2* u16 = g_utf8_to_utf16(utf8.data(), static_cast<glong>(utf8.size()), nullptr, &n, nullptr);
    if (!u16) return "()";
    std::string out = "<FEFF";
    char hex[8];
    for (glong i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(u16[i]));
        out += hex;
    }
    g_free(u16);
    return out + ">";
}

std::string PdfDateNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "D:%Y%m%d%H%M%SZ", &utc);
    return buf;
}

}  // namespace

PdfDocument::PdfDocument(double pageWidth, double pageHeight)
    : surface_(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, pageWidth * kPointsPerInch,
                                                   pageHeight * kPointsPerInch)),
      cr_(cairo_create(surface_)) {}

PdfDocument::~PdfDocument() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PdfDocument::NewPage() { cairo_show_page(cr_); }

std::string PdfDocument::Finish(const TRvRenderPDF& render) {
    if (finished_) throw ReportError("PDF document already finished");
    finished_ = true;
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, render.Creator.c_str());
    cairo_status_t status = cairo_status(cr_);
    cairo_surface_finish(surface_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS)
        throw ReportError(std::string("PDF drawing failed: ") + cairo_status_to_string(status));
    return SetDocumentInfo(std::move(bytes_), render);
}

std::string SetDocumentInfo(std::string pdf, const TRvRenderPDF& render) {
    const std::size_t startxref = pdf.rfind("startxref");
    const std::size_t trailer = startxref == std::string::npos ? std::string::npos : pdf.rfind("trailer", startxref);
    if (trailer == std::string::npos) throw ReportError("PDF document has no trailer to update");
    const std::string tail = pdf.substr(trailer, startxref - trailer);
    const std::string after = pdf.substr(startxref + 9, 40);
    std::smatch size, root, id, prev;
    static const std::regex sizeRe(R"(/Size\s+(\d+))"), rootRe(R"(/Root\s+\d+\s+\d+\s+R)"),
        idRe(R"(/ID\s*\[[^\]]*\])"), prevRe(R"(^\s*(\d+))");
    if (!std::regex_search(tail, size, sizeRe) || !std::regex_search(tail, root, rootRe) ||
        !std::regex_search(after, prev, prevRe))
        throw ReportError("PDF document trailer not understood");
    const unsigned long infoNumber = std::stoul(size[1]);
    const bool hasId = std::regex_search(tail, id, idRe);

    if (!pdf.empty() && pdf.back() != '\n') pdf += '\n';
    const std::size_t infoOffset = pdf.size();
    pdf += std::to_string(infoNumber) + " 0 obj\n<< /Creator " + PdfString(render.Creator) + "\n   /Producer " +
           PdfString(render.Producer) + "\n   /CreationDate (" + PdfDateNow() + ")\n>>\nendobj\n";
    const std::size_t xrefOffset = pdf.size();
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", infoOffset);
    pdf += "xref\n" + std::to_string(infoNumber) + " 1\n" + entry;
    pdf += "trailer\n<< /Size " + std::to_string(infoNumber + 1) + "\n   " + root.str() + "\n   /Info " +
           std::to_string(infoNumber) + " 0 R\n   /Prev " + prev[1].str() + "\n" +
           (hasId ? "   " + id.str() + "\n" : std::string()) + ">>\nstartxref\n" + std::to_string(xrefOffset) +
           "\n%%EOF\n";
    return pdf;
}

void WritePdfFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw ReportError("No output file name for the PDF document");
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) throw ReportError("Cannot write \"" + path + "\": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int err = written ? 0 : errno;
    if (std::fclose(f) != 0 || !written) {
        std::remove(part.c_str());
        throw ReportError("Cannot write \"" + path + "\": " + std::strerror(err ? err : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::remove(part.c_str());
        throw ReportError("Cannot write \"" + path + "\": " + ec.message());
    }
}

}  // namespace plat::report

#include "platform/report/Picture.h"

#include "platform/report/ReportTypes.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace plat::report {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw ReportError("Picture \"" + file.string() + "\": " + what);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail(file, "cannot be read");
    return bytes;
}

bool IsPng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(const std::string& b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

// A layout picture is a letterhead or a logo; anything far larger is a mistake.
constexpr double kMaxPixels = 40.0e6;

struct PngReader {
    const std::string* bytes;
    std::size_t pos = 0;
};

cairo_status_t ReadPngChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes->size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

void DecodePng(const std::filesystem::path& file, const std::string& bytes, Picture& pic) {
    PngReader reader{&bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadPngChunk, &reader);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        Fail(file, "is not a readable PNG picture");
    }
    pic.Width = cairo_image_surface_get_width(png);
    pic.Height = cairo_image_surface_get_height(png);
    if (static_cast<double>(pic.Width) * pic.Height > kMaxPixels) {
        cairo_surface_destroy(png);
        Fail(file, "is too large");
    }
    pic.Format = CAIRO_FORMAT_ARGB32;
    pic.Stride = cairo_format_stride_for_width(pic.Format, pic.Width);
    pic.Pixels.assign(static_cast<std::size_t>(pic.Stride / 4) * pic.Height, 0);
    // Whatever format cairo decoded to, keep one: premultiplied ARGB32.
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pic.Pixels.data()),
                                                               pic.Format, pic.Width, pic.Height, pic.Stride);
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(png);
}

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// No object with a destructor lives in this frame: libjpeg reports errors by longjmp.
bool DecodeJpegRows(const std::string& bytes, Picture& pic, std::vector<unsigned char>& row, JpegErrors& err) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (static_cast<double>(info.image_width) * info.image_height > kMaxPixels) {
        std::snprintf(err.message, sizeof err.message, "larger than %.0f pixels", kMaxPixels);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    pic.Width = static_cast<int>(info.output_width);
    pic.Height = static_cast<int>(info.output_height);
    pic.Format = CAIRO_FORMAT_RGB24;
    pic.Stride = cairo_format_stride_for_width(pic.Format, pic.Width);
    pic.Pixels.assign(static_cast<std::size_t>(pic.Stride / 4) * pic.Height, 0);
    row.resize(static_cast<std::size_t>(pic.Width) * 3);
    while (info.output_scanline < info.output_height) {
        std::uint32_t* out = pic.Pixels.data() + static_cast<std::size_t>(info.output_scanline) * (pic.Stride / 4);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < pic.Width; ++x) {
            const unsigned char* p = row.data() + 3 * x;
            out[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void DecodeJpeg(const std::filesystem::path& file, const std::string& bytes, Picture& pic) {
    std::vector<unsigned char> row;
    JpegErrors err{};
    if (!DecodeJpegRows(bytes, pic, row, err)) Fail(file, std::string("is not a readable JPEG picture (") + err.message + ")");
    pic.Jpeg = bytes;
}

cairo_user_data_key_t kPictureKey;

void ReleasePicture(void* data) { delete static_cast<std::shared_ptr<const Picture>*>(data); }

}  // namespace

std::shared_ptr<const Picture> LoadPicture(const std::filesystem::path& file) {
    std::string bytes = ReadAll(file);
    auto pic = std::make_shared<Picture>();
    if (IsPng(bytes))
        DecodePng(file, bytes, *pic);
    else if (IsJpeg(bytes))
        DecodeJpeg(file, bytes, *pic);
    else
        Fail(file, "is neither a PNG nor a JPEG picture");
    if (pic->Width <= 0 || pic->Height <= 0) Fail(file, "has no pixels");
    return pic;
}

cairo_surface_t* CreatePictureSurface(const std::shared_ptr<const Picture>& picture) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture->Pixels.data()));
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(data, picture->Format, picture->Width, picture->Height, picture->Stride);
    cairo_surface_set_user_data(s, &kPictureKey, new std::shared_ptr<const Picture>(picture), ReleasePicture);
    if (!picture->Jpeg.empty()) {
        // The PDF then carries the JPEG itself instead of re-encoded pixels.
        cairo_surface_set_mime_data(s, CAIRO_MIME_TYPE_JPEG,
                                    reinterpret_cast<const unsigned char*>(picture->Jpeg.data()),
                                    picture->Jpeg.size(), ReleasePicture,
                                    new std::shared_ptr<const Picture>(picture));
    }
    return s;
}

}  // namespace plat::report

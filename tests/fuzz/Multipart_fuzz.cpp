// multipart/form-data: the content type's boundary, then the body.
#include "FuzzInput.h"
#include "platform/http/Multipart.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::Pieces(data, size, 2);
    auto boundary = plat::http::MultipartBoundary(in[0]);
    auto form = plat::http::ParseMultipart(in[1], boundary ? *boundary : std::string_view("B"), 64);
    if (form.status == plat::http::MultipartStatus::Ok)
        for (const auto& file : form.files)
            if (file.data.size() > 64) std::abort();
    return 0;
}

// multipart/form-data bodies: the fields and the uploaded files of one form.
#pragma once

#include "platform/http/Forms.h"
#include "platform/http/Message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::http {

// The boundary parameter of a multipart/form-data content type; nullopt for
// another type or a missing or invalid boundary.
std::optional<std::string> MultipartBoundary(std::string_view contentType);

enum class MultipartStatus { Ok, Malformed, FileTooLarge };

struct MultipartForm {
    MultipartStatus status = MultipartStatus::Ok;
    NameValues fields;
    std::vector<UploadedFile> files;
};

// Parts with a filename parameter are files, the others fields. A file over
// maxFileSize bytes stops the parse with FileTooLarge.
MultipartForm ParseMultipart(std::string_view body, std::string_view boundary, std::size_t maxFileSize);

}  // namespace plat::http

// Files served from a folder: only regular files below the folder, no "..",
// no symbolic links leading out, no listings.
#pragma once

#include "platform/http/Message.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat::http {

// Content type by file extension, with charset=utf-8 for text types;
// application/octet-stream for anything unknown.
std::string ContentTypeFor(std::string_view fileName);

// Resolves relativePath (already percent-decoded, '/'-separated) below root.
// Nullopt for anything that is not a regular file inside root.
std::optional<std::filesystem::path> ResolveBelow(const std::filesystem::path& root,
                                                  std::string_view relativePath);

// Fills response with the file (status 200, content type, filePath) and
// returns true; otherwise answers 404 and returns false.
bool ServeFile(const std::filesystem::path& root, std::string_view relativePath, Response& response);

}  // namespace plat::http

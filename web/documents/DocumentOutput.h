// Where the session's documents go and how the user learns of them: the
// session's cache folder (created 0700), the 20 newest
// documents kept per session, the window that opens a finished document, and
// "The document could not be created" (cause logged) for one that failed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "reports/ReportOutput.h"

inline constexpr const char* DocumentFailedText = "The document could not be created";
inline constexpr int KeptDocuments = 20;
// Characters of a user's text (name, tag, datasheet entry) a document prints.
inline constexpr std::size_t UserTextCap = 100;

// The first UserTextCap characters of a UTF-8 text.
std::string CappedUserText(const std::string& text);

// Makes a document of the current session: `make` gets the cache folder and
// returns the file name it wrote there. On success the reply opens it (and
// offers a link when the browser blocks the window); on any failure the user
// is told and the cause goes to the server log. Returns whether it was made.
bool PublishDocument(const reports::TDocumentKind& kind,
                     const std::function<std::string(const std::filesystem::path& folder)>& make);

// NewWindow("<address>", "<window>","<features>"); with the texts escaped for
// a JavaScript string.
std::string NewWindowCall(std::string_view address, std::string_view windowName,
                          const char* features = reports::ReportWindowOptions);

// Opens a document in a window of its own through the page script NewWindow,
// called by a start-up script of the reply.
void OpenDocumentWindow(const std::string& address, const std::string& windowName,
                        const char* features = reports::ReportWindowOptions);

// Removes all but the `keep` newest documents (".pdf") of a folder.
void TrimDocuments(const std::filesystem::path& folder, int keep);

// The number of documents made at once across the server: half the cores, at
// least one. A handler that makes a document is bound with
// plat::web::Wait::DocumentSlot: it runs once one of these is free, and one
// session's documents run one after another as its requests do.
int DocumentSlots();

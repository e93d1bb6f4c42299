#include "platform/http/CookielessHead.h"

#include "platform/http/HeaderText.h"

namespace plat::http {

namespace {

constexpr std::string_view kCookieField = "cookie:";

}  // namespace

void CookielessHead::EndLine() {
    std::string_view line = line_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!dropping_ && line.empty() && !firstLine_) {
        head_ += "\r\n";
        state_ = State::Done;
        return;
    }
    if (!dropping_) {
        head_ += line;
        head_ += "\r\n";
    }
    dropped_ = dropping_;
    firstLine_ = false;
    dropping_ = false;
    decided_ = false;
    line_.clear();
}

std::size_t CookielessHead::Feed(std::string_view bytes) {
    std::size_t used = 0;
    while (used < bytes.size() && state_ == State::More) {
        char c = bytes[used++];
        const char before = previous_;
        previous_ = c;
        if (c == '\n') {
            if (before != '\r') {
                state_ = State::Bad;
                break;
            }
            EndLine();
            continue;
        }
        if (dropping_) continue;
        line_ += c;
        if (!decided_ && !firstLine_) {
            // A continuation line belongs to the field before it.
            if (line_.size() == 1 && (c == ' ' || c == '\t')) {
                decided_ = true;
                dropping_ = dropped_;
            } else if (line_.size() == kCookieField.size() || c == ':') {
                decided_ = true;
                dropping_ = SameNoCase(line_, kCookieField);
            }
            if (dropping_) line_.clear();
        }
        if (head_.size() + line_.size() > keepLimit_) state_ = State::TooLarge;
    }
    return used;
}

}  // namespace plat::http

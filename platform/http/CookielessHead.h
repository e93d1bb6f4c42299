// Rebuilds a request head without its Cookie fields, fed in pieces as it
// arrives. Used when a head goes over the limit: a browser that has gathered
// too many cookies still reaches the application, with its cookies ignored,
// instead of being refused on every request.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::http {

class CookielessHead {
public:
    // Bad: a line ended in a bare LF, which no head may hold.
    enum class State { More, Done, TooLarge, Bad };

    // keepLimit: bytes of the head without cookies at most.
    explicit CookielessHead(std::size_t keepLimit) : keepLimit_(keepLimit) {}
    // The request line, when it was read already: the bytes fed are fields.
    CookielessHead(std::size_t keepLimit, std::string_view requestLine)
        : keepLimit_(keepLimit), head_(std::string(requestLine) + "\r\n"), firstLine_(false) {}

    // Takes the bytes up to the end of the head (the empty line) and returns
    // how many it took; the rest belongs to the body or the next request.
    std::size_t Feed(std::string_view bytes);
    State GetState() const { return state_; }
    // The head without Cookie fields and their continuation lines, ending
    // with the empty line; complete once Done.
    const std::string& Head() const { return head_; }

private:
    void EndLine();

    std::size_t keepLimit_;
    State state_ = State::More;
    std::string head_;
    std::string line_;       // the line being read, while it may be kept
    bool firstLine_ = true;
    bool dropping_ = false;  // the current line is dropped
    bool dropped_ = false;   // the previous line was (continuation lines follow it)
    bool decided_ = false;   // whether the current line is kept is known
    char previous_ = 0;      // the byte before, dropped or kept
};

}  // namespace plat::http

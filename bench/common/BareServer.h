// A bare Boost.Beast server: keep-alive connections on the same number of I/O
// threads as the application's server, every request answered with one fixed
// JSON body. The yardstick the load figures are divided by.
#pragma once

#include <memory>
#include <string>

namespace bench {

class BareServer {
public:
    // body: the reply to every request, as application/json.
    explicit BareServer(std::string body);
    ~BareServer();  // stops
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    void Start();  // on 127.0.0.1, any free port
    unsigned short Port() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench

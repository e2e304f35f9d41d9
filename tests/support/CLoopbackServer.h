#pragma once

#include <httplib.h>

#include <string>
#include <thread>

// An HTTP server on a free loopback port for the tests, serving the handlers
// registered on `http` before Start; it stops and its thread ends when it
// goes.
class CLoopbackServer
{
public:
    CLoopbackServer() = default;
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;
    ~CLoopbackServer();

    // Binds a free port and serves until the server goes (the test fails
    // when no port can be bound).
    void Start();

    int Port() const { return m_port; }
    // "127.0.0.1:<port>".
    std::string Host() const;
    // "http://127.0.0.1:<port>" and the path.
    std::string Url(const std::string& path) const;

    httplib::Server http;

private:
    int m_port = 0;
    std::thread m_thread;
};

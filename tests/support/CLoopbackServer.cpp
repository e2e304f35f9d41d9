/*
 * Runs the HTTP server's accept loop on a thread of its own, from Start until the object is
 * destroyed.
 */
#include "CLoopbackServer.h"

#include <chrono>
#include <gtest/gtest.h>

CLoopbackServer::~CLoopbackServer()
{
    // When Start was not called, or its bind failed, there is no thread to stop or join.
    if (m_thread.joinable())
    {
        http.stop();
        m_thread.join();
    }
}

void CLoopbackServer::Start()
{
    m_port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(m_port, 0);
    m_thread = std::thread([this] { http.listen_after_bind(); });
    // stop() is only heard once the accept loop runs.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string CLoopbackServer::Host() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string CLoopbackServer::Url(const std::string& path) const
{
    return "http://" + Host() + path;
}

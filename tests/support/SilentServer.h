#pragma once

// A server on a port of 127.0.0.1 that accepts connections and never answers: the system completes the
// handshakes of its queue, and nobody reads what a client sends.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SilentServer {
public:
    SilentServer() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* pAddress = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(m_socket, pAddress, length), 0);
        EXPECT_EQ(listen(m_socket, 16), 0);
        EXPECT_EQ(getsockname(m_socket, pAddress, &length), 0);
        m_nPort = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return m_nPort; }

private:
    int m_socket;
    int m_nPort = 0;
};

#pragma once

// A server on a port of 127.0.0.1 that accepts connections and never answers: the system completes the
// handshakes of its queue, and nobody reads what a client sends. A test that waits for a client to connect counts
// the connections.

#include <gtest/gtest.h>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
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
    ~SilentServer() {
        for (const int client : m_clients)
            close(client);
        close(m_socket);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return m_nPort; }

    // How many clients have connected so far: those waiting are taken from the queue, and held open in silence.
    int Connections() {
        pollfd waiting{m_socket, POLLIN, 0};
        while (poll(&waiting, 1, 0) == 1) {
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0)
                break;
            m_clients.push_back(client);
        }
        return static_cast<int>(m_clients.size());
    }

private:
    int m_socket;
    int m_nPort = 0;
    std::vector<int> m_clients;
};

/*
 * Answers every connection on an ephemeral localhost port. Incoming bytes are collected per socket
 * in a dynamic property until the blank line that ends the headers; the request is then counted
 * and either answered once with the scripted reply or left open and reported through the
 * unanswered callback.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

LocalHttpServer::LocalHttpServer(Reply reply) : m_reply(std::move(reply))
{
    // Port 0 lets the system choose a free port; Address reads it back through serverPort.
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Making this object the socket's parent deletes the socket along with the server.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        }
    });
}

QUrl LocalHttpServer::Address(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server.serverPort());
    url.setPath(path);
    return url;
}

quint16 LocalHttpServer::ClosedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    // The port was free a moment ago and nothing listens on it now, so a connection to it is
    // refused.
    probe.close();
    return port;
}

void LocalHttpServer::Serve(QTcpSocket* socket)
{
    // The "request" property marks a socket that has already been served; later bytes on it are
    // dropped.
    if (!socket->property("request").toByteArray().isEmpty()) {
        return; // already answered
    }
    QByteArray request = socket->property("partial").toByteArray() + socket->readAll();
    socket->setProperty("partial", request);
    // Until the headers are complete, wait for the next readyRead; a request body is never waited
    // for.
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    socket->setProperty("request", request);
    ++m_requests;
    m_requestLine = request.left(request.indexOf("\r\n"));
    if (!m_reply.answer) {
        if (m_leftUnanswered) {
            m_leftUnanswered();
        }
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_reply.status) + " Status\r\n";
    head += "Content-Type: text/plain\r\n";
    head += "Content-Length: " + QByteArray::number(m_reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + m_reply.body);
    socket->disconnectFromHost();
}

#pragma once

// A one-answer HTTP server on 127.0.0.1 for tests: every request gets the
// same scripted reply, or none at all.

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class LocalHttpServer : public QObject
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        bool answer = true; // false: read the request and never reply
    };

    explicit LocalHttpServer(Reply reply);

    QUrl Address(const QString& path) const;
    int requests() const { return m_requests; }
    // The first line of the latest request, e.g. "GET /a HTTP/1.1".
    QByteArray requestLine() const { return m_requestLine; }
    // Called once a request has been read and left without an answer.
    void WhenLeftUnanswered(std::function<void()> then) { m_leftUnanswered = std::move(then); }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 ClosedPort();

private:
    void Serve(QTcpSocket* socket);

    QTcpServer m_server;
    Reply m_reply;
    int m_requests = 0;
    QByteArray m_requestLine;
    std::function<void()> m_leftUnanswered;
};

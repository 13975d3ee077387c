#pragma once

// Fetches the small text file that names the latest published version.
// Certificates are checked (Qt's default); the whole exchange is bounded in
// time and the body in size, since a version number is a few bytes.

#include "about/Deadline.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>

class QNetworkReply;

namespace ombrelis::about {

class VersionFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};
    static constexpr qint64 kDefaultMaxBodyBytes = 256;

    explicit VersionFetcher(QObject* parent = nullptr);
    ~VersionFetcher() override;

    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // Replaces the fetcher's own timer, for the fetches to come; `deadline`
    // outlives them.
    void SetDeadline(Deadline& deadline);

    // Starts a GET; exactly one of Succeeded or Failed follows, later, from
    // the event loop. A fetch still under way is abandoned.
    void Fetch(const QUrl& url);

Q_SIGNALS:
    // The body, trimmed, when it is a plausible version text.
    void Succeeded(const QString& versionText);
    // Why the check could not be made, in French, to follow a colon.
    void Failed(const QString& reason);

private:
    enum class Abort
    {
        None,
        TimedOut,
        TooLong
    };

    void ReadSome(QNetworkReply& reply);
    void OnReadyRead();
    void OnFinished();
    void Cancel(Abort why);
    void Watch(Deadline& deadline);

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    TimerDeadline m_timer;
    Deadline* m_deadline = &m_timer;
    QByteArray m_body;
    Abort m_abort = Abort::None;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    qint64 m_maxBodyBytes = kDefaultMaxBodyBytes;
};

} // namespace ombrelis::about

/*
 * Downloads a short version text over HTTP and reports it through Succeeded or Failed. Fetch
 * starts one request and one Deadline that covers the whole exchange. Each readyRead appends body
 * bytes up to a bound. A deadline expiry or an over-long body goes through Cancel, which aborts
 * the reply and routes the end to OnFinished. OnFinished stops the deadline, releases the reply
 * and turns the abort reason, the network error or the body into either a French message or a
 * checked version string.
 */
#include "about/VersionFetcher.h"

#include "about/VersionText.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace ombrelis::about {
namespace {

// Specific transport errors get their own message. Any other error falls back to the HTTP status
// when the server sent one, so 404 gives "erreur HTTP 404". Without a status, the message is a
// generic connection failure.
QString NetworkFailure(QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return VersionFetcher::tr("le serveur a refusé la connexion");
    case QNetworkReply::HostNotFoundError:
        return VersionFetcher::tr("le serveur est introuvable (pas de connexion à Internet ?)");
    case QNetworkReply::TimeoutError:
        return VersionFetcher::tr("le serveur n'a pas répondu à temps");
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return VersionFetcher::tr("la connexion sécurisée avec le serveur a échoué");
    case QNetworkReply::RemoteHostClosedError:
        return VersionFetcher::tr("le serveur a fermé la connexion");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return VersionFetcher::tr("le réseau n'est pas disponible");
    default:
        break;
    }
    if (status.isValid()) {
        return VersionFetcher::tr("le serveur a répondu par l'erreur HTTP %1").arg(status.toInt());
    }
    return VersionFetcher::tr("la connexion au serveur a échoué");
}

} // namespace

VersionFetcher::VersionFetcher(QObject* parent) : QObject(parent)
{
    Watch(m_timer);
}

void VersionFetcher::SetDeadline(Deadline& deadline)
{
    // The previous deadline is stopped and disconnected first, so it can no longer cancel a
    // request once it has been replaced.
    m_deadline->Stop();
    m_deadline->disconnect(this);
    m_deadline = &deadline;
    Watch(deadline);
}

void VersionFetcher::Watch(Deadline& deadline)
{
    connect(&deadline, &Deadline::Expired, this, [this] { Cancel(Abort::TimedOut); });
}

VersionFetcher::~VersionFetcher()
{
    if (m_reply) {
        // Disconnected before the abort, so the finished signal that the abort raises does not
        // reach a fetcher that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void VersionFetcher::Fetch(const QUrl& url)
{
    // A fetch still under way is dropped without a report. It is disconnected first, so none of
    // its signals reach this object, and deleted later rather than at once.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // Reset so that an earlier body or abort reason cannot carry over into this fetch.
    m_body.clear();
    m_abort = Abort::None;

    QNetworkRequest request(url);
    // Whatever caches or proxies do, ask for the file as it is now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionFetcher::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VersionFetcher::OnFinished);
    // One deadline for the whole exchange, not per read: a server that trickles
    // bytes cannot keep the user waiting longer.
    m_deadline->Start(m_timeout);
}

void VersionFetcher::ReadSome(QNetworkReply& reply)
{
    // One byte beyond the bound is enough to know the body is too long.
    const qint64 room = m_maxBodyBytes + 1 - m_body.size();
    if (room > 0) {
        m_body += reply.read(room);
    }
}

void VersionFetcher::OnReadyRead()
{
    if (!m_reply) {
        return;
    }
    ReadSome(*m_reply);
    if (m_body.size() > m_maxBodyBytes) {
        Cancel(Abort::TooLong);
    }
}

void VersionFetcher::Cancel(Abort why)
{
    // Only the first reason counts: a second expiry or an over-long read after an abort is
    // ignored. Nothing happens when no request is under way.
    if (m_reply && m_abort == Abort::None) {
        m_abort = why;
        m_reply->abort();
        if (m_reply) { // abort normally reports finished itself
            OnFinished();
        }
    }
}

void VersionFetcher::OnFinished()
{
    // Stopped first so that a late expiry cannot cancel a fetch that has already ended.
    m_deadline->Stop();
    QNetworkReply* reply = m_reply;
    if (reply == nullptr) {
        return;
    }
    // The member is cleared before any signal is emitted, so a slot that starts a new Fetch does
    // not abort this finished reply. deleteLater keeps the reply alive while its own finished
    // signal is still being delivered.
    m_reply = nullptr;
    reply->deleteLater();
    reply->disconnect(this);

    // The abort reason is checked before reply->error(), because a cancelled reply reports the
    // abort itself rather than why it was cancelled.
    if (m_abort == Abort::TimedOut) {
        Q_EMIT Failed(VersionFetcher::tr("le serveur n'a pas répondu à temps"));
        return;
    }
    if (m_abort == Abort::TooLong) {
        Q_EMIT Failed(VersionFetcher::tr("la réponse du serveur n'est pas un numéro de version"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        Q_EMIT Failed(NetworkFailure(*reply));
        return;
    }
    // Bytes still buffered after the last readyRead are read here under the same bound.
    ReadSome(*reply);
    if (m_body.size() > m_maxBodyBytes) {
        // An over-long body and an implausible one give the user the same message.
        Q_EMIT Failed(VersionFetcher::tr("la réponse du serveur n'est pas un numéro de version"));
        return;
    }
    const QString version = TrimmedVersionText(m_body);
    if (!IsPlausibleVersion(version)) {
        Q_EMIT Failed(VersionFetcher::tr("la réponse du serveur n'est pas un numéro de version"));
        return;
    }
    Q_EMIT Succeeded(version);
}

} // namespace ombrelis::about

#include "moc_VersionFetcher.cpp"

/*
 * Runs one http or https transfer at a time and turns the reply's signals into the control's own.
 * A start checks address and folder, opens the save file and sends the request; the reply's
 * handlers then pass on headers, write the body piece by piece and judge the result at the end.
 * Failures go through one exit that first discards reply and file, then reports. A generation
 * number, raised by each start and each effective cancel, keeps a queued failure from hitting a
 * later download.
 */
#include "platform/ui/download_control.h"

#include "platform/conventions.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace xylp {

namespace {

// The most a reply keeps unread in memory: the rest waits in the network.
constexpr qint64 kReadBufferBytes = 64 * 1024;

QUrl parseAddress(const QString& text)
{
    QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QUrl();
    return url;
}

int errorCode(QNetworkReply::NetworkError error, int httpStatus)
{
    // A server's refusal outranks Qt's error: 404 or 503 gives CannotDownload whatever the error
    // says. Without an answer the status is 0 and the switch decides.
    if (httpStatus >= 400)
        return DownloadControl::CannotDownload;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return DownloadControl::CannotDownload;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return DownloadControl::Redirected;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer timeout aborts this way
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyTimeoutError:
        return DownloadControl::NoBytes;
    default:
        return DownloadControl::Unknown;
    }
}

}  // namespace

DownloadControl::DownloadControl(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this))
{
}

DownloadControl::~DownloadControl()
{
    drop();
}

QString DownloadControl::fileNameFor(const QString& url)
{
    const QUrl parsed = parseAddress(url);
    const QString name = parsed.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QString();
    return cleanFileName(name);
}

void DownloadControl::StartDownload()
{
    drop();
    // Voids a failure still queued by an earlier start, which drop() does not remove.
    ++generation_;
    running_ = true;
    connected_ = false;
    described_ = false;
    written_ = 0;
    target_.clear();
    emit DownloadStarted();

    const QUrl url = parseAddress(url_);
    const QString name = fileNameFor(url_);
    // Failures found here are queued, so the caller gets control back before DownloadError
    // arrives.
    if (url.isEmpty() || name.isEmpty())
        return failLater(CannotDownload);
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return failLater(SaveFailed);
    target_ = QDir(folder_).absoluteFilePath(name);
    // Opened before the request is sent, so a folder that cannot be written to fails without any
    // network traffic.
    file_ = std::make_unique<QSaveFile>(target_);
    if (!file_->open(QIODevice::WriteOnly))
        return failLater(SaveFailed);

    QNetworkRequest request(url);
    // Redirects may lead from http to https but not back; a step back ends as
    // InsecureRedirectError, reported as Redirected.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(timeoutMs_);
    // The bytes as the server holds them: a compressed reply would be inflated on the way, past
    // the byte limit's reach.
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = network_->get(request);
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &DownloadControl::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &DownloadControl::onReadyRead);
    connect(reply_, &QNetworkReply::downloadProgress, this, &DownloadControl::onProgress);
    connect(reply_, &QNetworkReply::finished, this, &DownloadControl::onFinished);
}

void DownloadControl::CancelDownload()
{
    if (!running_)
        return;
    drop();
    ++generation_;  // a failure queued by the start is void now
    running_ = false;
    emit DownloadCancelled();
    emit DownloadComplete(0);
}

bool DownloadControl::successStatus() const
{
    // Without a reply or an answer the status reads as 0, which is no success.
    const int status = reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    return status >= 200 && status < 300;
}

void DownloadControl::onMetaData()
{
    // The two flags let this handler run more than once per download: the connection is reported
    // at the first call, type and size at the first one with a 2xx status.
    if (!connected_) {
        connected_ = true;
        emit DownloadConnected();
    }
    if (described_ || !successStatus())
        return;
    described_ = true;
    const QString type = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
    if (!type.isEmpty())
        emit MimeTypeKnown(type);
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && overLimit(length.toLongLong()))
        return fail(TooLarge);
    if (length.isValid())
        emit FileSizeKnown(length.toLongLong());
}

void DownloadControl::onReadyRead()
{
    if (!reply_->isOpen())
        return;
    // Read even when the data is then thrown away: the reply buffers only kReadBufferBytes, so an
    // unread error page could hold up the rest of the transfer.
    const QByteArray data = reply_->readAll();
    if (!successStatus() || !file_)
        return;  // an error page is never saved
    // Tested before writing: with a limit of 1000 and 900 bytes written, a piece of 200 makes 1100
    // and fails with none of it saved.
    if (overLimit(written_ + data.size()))
        return fail(TooLarge);
    if (file_->write(data) != data.size())
        return fail(SaveFailed);
    written_ += data.size();
}

void DownloadControl::onProgress(qint64 received, qint64 total)
{
    if (!successStatus() || received <= 0)
        return;
    // 300 of 1200 bytes gives 0.25; an unknown total is not positive and gives 0.
    const double fraction = total > 0 ? qBound(0.0, double(received) / double(total), 1.0) : 0.0;
    emit DownloadProgress(fraction, received);
}

void DownloadControl::onFinished()
{
    // Takes what is still buffered first, since the length check below needs the full count.
    onReadyRead();
    if (!running_)
        return;  // a write failure has ended it already
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError)
        return fail(errorCode(reply_->error(), status));
    if (!successStatus())
        return fail(status >= 300 && status < 400 ? Redirected : CannotDownload);
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // An empty body counts as a failure, and so does a short one: 1000 bytes announced but 900
    // written gives NoBytes, and the file is not committed.
    if (written_ <= 0 || (length.isValid() && length.toLongLong() != written_))
        return fail(NoBytes);
    if (!file_->commit())
        return fail(SaveFailed);
    // File, reply and running_ are cleared before the signal, so a slot that starts the next
    // download finds the control idle.
    file_.reset();
    reply_->deleteLater();
    reply_ = nullptr;
    running_ = false;
    emit DownloadComplete(written_);
}

void DownloadControl::failLater(int code)
{
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation, code] {
        // Start 5 queues its failure with generation 5; after a cancel or a new start the number
        // is 6 and the failure is skipped.
        if (generation == generation_ && running_)
            fail(code);
    });
}

void DownloadControl::fail(int code)
{
    drop();
    running_ = false;
    emit DownloadError(code);
    emit DownloadComplete(0);
}

void DownloadControl::drop()
{
    if (reply_) {
        QNetworkReply* reply = reply_;
        // Cleared and disconnected before abort(), which emits finished() at once and would
        // otherwise run onFinished() on a dropped download. The reply is deleted later because
        // this may run inside one of its own signals.
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (file_) {
        file_->cancelWriting();
        file_.reset();  // removes the temporary file
    }
}

}  // namespace xylp

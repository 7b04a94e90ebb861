// The download control: given an address and a folder it fetches one file over http or https and
// reports its course through signals on the owner's thread. The file is saved under its own name
// (the address's last path segment, cleaned) in the folder; it is written to a temporary file
// beside it and takes its final name only when the whole body arrived, so a failed or cancelled
// download never leaves a partial file under that name and never damages the file it replaces.
//
// Whatever the server sends, the control holds at most 64 KiB of it in memory at a time; with a
// byte limit set, a reply that announces a larger body, or whose body grows past the limit, is
// aborted at once (TooLarge) and nothing beyond the limit is written.
//
// Course of one download: DownloadStarted; DownloadConnected when the server answers;
// MimeTypeKnown and FileSizeKnown when it says so; DownloadProgress as data arrives; then exactly
// one DownloadComplete: the byte count on success, 0 after DownloadError or DownloadCancelled.
#pragma once

#include "platform/download_cause.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace xylp {

// Its codes of DownloadError are DownloadCause's (DownloadControl::CannotDownload ...).
class DownloadControl : public QObject, public DownloadCause {
    Q_OBJECT
    Q_PROPERTY(QString DownloadURL READ DownloadURL WRITE setDownloadURL)
    Q_PROPERTY(QString SaveFolder READ SaveFolder WRITE setSaveFolder)

public:
    explicit DownloadControl(QObject* parent = nullptr);
    ~DownloadControl() override;  // a running download is dropped without signals

    QString DownloadURL() const { return url_; }
    void setDownloadURL(const QString& url) { url_ = url; }
    QString SaveFolder() const { return folder_; }
    void setSaveFolder(const QString& folder) { folder_ = folder; }

    // Longest wait for the next piece of data before the download fails with NoBytes.
    int transferTimeoutMs() const { return timeoutMs_; }
    void setTransferTimeoutMs(int ms) { timeoutMs_ = ms; }

    // The most bytes a download may bring (0: no limit); from the next start on. The server is
    // asked for its bytes as they are (no compression), so the limit counts what arrives.
    void setByteLimit(qint64 bytes) { byteLimit_ = bytes; }

    bool isDownloading() const { return running_; }
    // Where the current or last download is saved (empty before the first start).
    QString targetPath() const { return target_; }

    // The name a file downloaded from url is saved under; empty when the address names no file.
    static QString fileNameFor(const QString& url);

public slots:
    // Starts downloading DownloadURL into SaveFolder and returns at once. A download still
    // running is dropped first, without signals.
    void StartDownload();
    // Stops a running download: DownloadCancelled, then DownloadComplete(0). Nothing when idle.
    void CancelDownload();

signals:
    void DownloadStarted();
    void DownloadConnected();
    void MimeTypeKnown(const QString& mimeType);
    void FileSizeKnown(qint64 bytes);
    // fraction: 0..1 of the announced size (0 while the size is unknown); bytes received so far.
    void DownloadProgress(double fraction, qint64 bytes);
    void DownloadCancelled();
    void DownloadError(int code);
    void DownloadComplete(qint64 bytes);

private:
    void onMetaData();
    void onReadyRead();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    bool successStatus() const;
    bool overLimit(qint64 bytes) const { return byteLimit_ > 0 && bytes > byteLimit_; }
    void failLater(int code);
    void fail(int code);
    void drop();

    QString url_;
    QString folder_;
    QString target_;
    int timeoutMs_ = 60000;
    qint64 byteLimit_ = 0;
    quint64 generation_ = 0;
    bool running_ = false;
    bool connected_ = false;
    bool described_ = false;
    qint64 written_ = 0;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
};

}  // namespace xylp

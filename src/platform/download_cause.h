// Why a download failed: the codes the download control (platform/ui/download_control.h) reports
// with DownloadError, known below the windows to whatever names a download's cause.
#pragma once

namespace xylp {

struct DownloadCause {
    enum Error {
        CannotDownload = 1,  // bad address, host not found, connection refused, TLS failure, HTTP error status
        Redirected = 2,      // a redirect that is not followed (to a less safe scheme, or too many)
        NoBytes = 3,         // the body did not arrive whole: empty, cut off, or no data within the timeout
        SaveFailed = 4,      // the file could not be written in the folder
        TooLarge = 5,        // the body is larger than the byte limit
        Unknown = 99,
    };
};

}  // namespace xylp

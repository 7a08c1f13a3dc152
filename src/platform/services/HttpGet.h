#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace vb {

// Fetches a small file over HTTP/1.1 (http or https) and gives its body, or
// nothing on any failure: a status other than 2xx, a body above `maxBytes`,
// header lines above a few tens of kilobytes, a malformed answer, more than a
// few redirections or one from https to http, or an answer not complete within
// `timeoutMs`. The time-out is the whole of the wait, connection and
// redirections included: whatever the server sends, and however slowly, the
// caller gets its answer within it. Waits in a local event loop that leaves
// user input aside.
std::optional<QByteArray> httpGet(const QUrl& address, int timeoutMs, qint64 maxBytes);

// A web page's address: http or https, with a host.
bool isWebAddress(const QUrl& address);

} // namespace vb

#include "platform/web/detail/EngineWire.h"

#include <unistd.h>

#include <QIODevice>
#include <QtEndian>
#include <cerrno>

namespace web::detail::wire {

namespace {
constexpr qsizetype kLengthBytes = 4;
}  // namespace

Writer::Writer(Kind kind) : stream_(&body_, QIODevice::WriteOnly) {
    stream_ << static_cast<quint8>(kind);
}

QByteArray Writer::framed() const {
    QByteArray framed(kLengthBytes, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(body_.size()), framed.data());
    framed += body_;
    return framed;
}

Reader::Reader(const QByteArray& body) : body_(body), stream_(body_) {
    quint8 kind = 0;
    stream_ >> kind;
    kind_ = static_cast<Kind>(kind);
}

bool readAvailable(int socket, QByteArray& buffer) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(socket, chunk, sizeof chunk);
        if (got > 0) {
            buffer.append(chunk, got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

bool takeMessage(QByteArray& buffer, QByteArray& body) {
    if (buffer.size() < kLengthBytes) return false;
    const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(buffer.constData()));
    if (buffer.size() < kLengthBytes + length) return false;
    body = buffer.mid(kLengthBytes, length);
    buffer.remove(0, kLengthBytes + length);
    return true;
}

}  // namespace web::detail::wire

#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <cstdint>

// The messages between the program and its page process (platform/webengine), which runs the browser engine
// beside the program while any page is open. Each message is its length (4 bytes) and then its body, written
// with QDataStream: its kind, then its fields in the order each kind lists below.

namespace web::detail::wire {

enum class Kind : std::uint8_t {
    // The program to the page process.
    Setup,       // storage folder (QString), schemes (QStringList): once, first
    Make,        // page, width, height (double)
    Close,       // page
    SetSize,     // page, width, height
    Load,        // page, url (QString, fully encoded)
    LoadHtml,    // page, html (QString), base url (QString)
    Reload,      // page
    Stop,        // page
    GoBack,      // page
    GoForward,   // page
    RunScript,   // page, script id (quint32), script (QString)
    ScrollTo,    // page, x, y (double)
    Tap,         // page, x, y
    SetFocused,  // page, focused (bool), the way the focus came (qint32, FocusPassing::Way)
    PressKey,    // page, key (qint32), characters (QString), shift, control, alt (bool)
    Answer,      // question id (quint32), yes (bool), text (QString)
    Read,        // (a screen reader listens: pages report their content from now on)
    Act,         // page, object id (quint32), action (QString): an action of one of the page's objects

    // The page process to the program.
    Started,     // page
    Progressed,  // page, progress (double)
    Finished,    // page, ok (bool)
    Titled,      // page, title (QString)
    Drew,        // page, width, height, bytes per line (qint32), pixels (QByteArray), scale (double)
    Sized,       // page, width, height
    Scrolled,    // page, x, y
    History,     // page, can go back, can go forward (bool), url (QString)
    ScriptDone,  // page, script id, result as JSON (QString)
    Content,     // page, its accessibility objects (ContentWire), when they changed
    LetFocusGo,  // page, forward (bool)
    // Questions, each answered by an Answer with its id; the page process waits for it.
    Decide,      // question id, page, url (QString), navigation (qint32), main frame, after tap (bool)
    UserAgent,   // question id, page, scheme, host (QString), port (qint32, -1 for the scheme's default)
    Loading,     // question id, page
    TrustsChain  // question id, chain (QList<QByteArray>, DER, the server's own first), host (QString)
};

// A page's id (quint32) on the wire.
using PageId = quint32;

// A message's body: its kind, then the fields written into it.
class Writer {
  public:
    explicit Writer(Kind kind);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    template <typename T>
    Writer& operator<<(const T& field) {
        stream_ << field;
        return *this;
    }
    // The message framed for the socket.
    QByteArray framed() const;

  private:
    QByteArray body_;
    QDataStream stream_;
};

// A received message: its kind, then its fields read in order.
class Reader {
  public:
    explicit Reader(const QByteArray& body);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    Kind kind() const { return kind_; }
    template <typename T>
    T read() {
        T field{};
        stream_ >> field;
        return field;
    }
    // Whether every field read so far was there.
    bool ok() const { return stream_.status() == QDataStream::Ok; }

  private:
    QByteArray body_;
    QDataStream stream_;
    Kind kind_ = Kind::Setup;
};

// An answer to a question.
struct Answer {
    bool yes = false;
    QString text;
};

// Reads what the non-blocking socket holds onto the end of `buffer`; false once the other side has closed it.
bool readAvailable(int socket, QByteArray& buffer);

// Takes the first whole message's body off the front of `buffer` into `body`; false while none is whole.
bool takeMessage(QByteArray& buffer, QByteArray& body);

}  // namespace web::detail::wire

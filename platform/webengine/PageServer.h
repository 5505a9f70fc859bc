#pragma once

#include <QByteArray>
#include <QObject>
#include <deque>
#include <map>
#include <memory>

#include "platform/web/detail/EngineWire.h"
#include "platform/web/detail/PageEngine.h"

class QSocketNotifier;

namespace web::detail {

class BrowserEngine;

// The page process's end of its socket to the program: makes, drives and closes a browser engine for each
// page the program opens, and sends each engine's reports back. What an engine asks of the program (whether
// to load a navigation, a request's user agent, a certificate's trust) is a question the process waits on;
// the program never waits on the process, so neither can wait for the other. The process ends when the
// program closes the socket (its last page closed, or the program ended).
class PageServer : public QObject {
  public:
    explicit PageServer(int socket);
    ~PageServer() override;
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

  private:
    // Reads what the program sent and handles every whole message, in order.
    void readable();
    // Moves every whole message read so far to those waiting to be handled.
    void takeWhole();
    // Handles the messages that came while the process waited on a question.
    void handleWaiting();
    void handle(const QByteArray& body);
    void make(wire::PageId id, ui::Size size);
    PageEngine* page(wire::PageId id);
    void send(const wire::Writer& message);
    // Sends `question` (numbered `id`) and waits for its answer; no and nothing when the program has gone.
    wire::Answer ask(const wire::Writer& question, quint32 id);
    quint32 nextQuestion() { return ++questions_; }
    // The page's history as it is now, sent when it changed since last sent.
    void sendHistory(wire::PageId id);

    int socket_;
    QSocketNotifier* notifier_;
    QByteArray in_;
    // Messages that came while the process waited on a question, handled after it.
    std::deque<QByteArray> waiting_;
    int handling_ = 0;
    quint32 questions_ = 0;
    EngineSetup setup_;
    std::map<wire::PageId, std::unique_ptr<BrowserEngine>> pages_;
    // Whether a screen reader listens in the program: the pages report their content.
    bool reading_ = false;
    std::map<wire::PageId, QByteArray> historySent_;
};

}  // namespace web::detail

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <optional>

#include "platform/core/DataFolder.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/web/detail/EngineWire.h"

extern char** environ;

// The page process driven through its socket, with the test in the program's place.
namespace web::detail {
namespace {

using wire::Kind;

// Longer than any engine start on a loaded machine: a message not come by then never comes.
constexpr auto kNeverCame = std::chrono::seconds(60);

class PageServer : public testing::Test {
  protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        socket_ = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        char program[] = QV_PAGE_PROCESS_PROGRAM;
        char* argv[] = {program, nullptr};
        ASSERT_EQ(posix_spawn(&pid_, program, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
        send(wire::Writer(Kind::Setup)
             << QString::fromStdString(core::DataFolder::file("WebPages")) << QStringList());
    }

    void TearDown() override {
        // Closing the socket ends the process.
        if (socket_ >= 0) ::close(socket_);
        if (pid_ > 0 && ::waitpid(pid_, nullptr, 0) != pid_) ::kill(pid_, SIGKILL);
    }

    void send(const QByteArray& bytes) {
        ASSERT_EQ(::send(socket_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL),
                  bytes.size());
    }
    void send(const wire::Writer& message) { send(message.framed()); }

    // The process's next message; none once it has gone or none came.
    std::optional<QByteArray> next() {
        const auto until = std::chrono::steady_clock::now() + kNeverCame;
        for (;;) {
            QByteArray body;
            if (wire::takeMessage(in_, body)) return body;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd fd{socket_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            if (!wire::readAvailable(socket_, in_)) return std::nullopt;
        }
    }

    // Loads `html` into a new page `id` and answers every question of the load; the last one, whether the
    // page still waits for the end of its load, is answered with `after` in the same write.
    void load(wire::PageId id, const QString& html, const QByteArray& after = {}) {
        send(wire::Writer(Kind::Make) << id << 375.0 << 500.0);
        send(wire::Writer(Kind::LoadHtml) << id << html << QStringLiteral("https://pages.example.test/"));
        for (;;) {
            const auto body = next();
            ASSERT_TRUE(body) << "the load never asked whether the page still waits for it";
            wire::Reader message(*body);
            if (!isQuestion(message.kind())) continue;
            const bool last = message.kind() == Kind::Loading;
            send((wire::Writer(Kind::Answer) << message.read<quint32>() << true << QString()).framed() +
                 (last ? after : QByteArray()));
            if (last) return;
        }
    }

    // The first report of `kind`, what came before it passed over; none when it never came. A question on
    // the way (a page's request asking for its user agent) is answered yes, as the process waits for it.
    std::optional<QByteArray> nextOf(Kind kind) {
        for (;;) {
            auto body = next();
            if (!body) return body;
            wire::Reader message(*body);
            if (message.kind() == kind) return body;
            if (isQuestion(message.kind()))
                send(wire::Writer(Kind::Answer) << message.read<quint32>() << true << QString());
        }
    }

    static bool isQuestion(Kind kind) {
        return kind == Kind::TrustsChain || kind == Kind::Decide || kind == Kind::UserAgent ||
               kind == Kind::Loading;
    }

    void focus(wire::PageId id, bool focused, ui::detail::FocusPassing::Way way) {
        send(wire::Writer(Kind::SetFocused) << id << focused << static_cast<qint32>(way));
    }

    // Whether the page's focused element comes to be the one showing `text`, asked of the page until it is
    // (the engine moves its focus a while after it is told to) or the page stops answering.
    bool focusReaches(wire::PageId id, const QString& text) {
        const QString expected = QStringLiteral("[\"%1\"]").arg(text);
        const auto until = std::chrono::steady_clock::now() + kNeverCame;
        while (std::chrono::steady_clock::now() < until) {
            const quint32 script = ++scripts_;
            send(wire::Writer(Kind::RunScript)
                 << id << script << QStringLiteral("document.activeElement.textContent"));
            for (;;) {
                const auto body = nextOf(Kind::ScriptDone);
                if (!body) return false;
                wire::Reader done(*body);
                if (done.read<wire::PageId>() != id || done.read<quint32>() != script) continue;
                if (done.read<QString>() == expected) return true;
                break;
            }
        }
        return false;
    }

    void pressKey(wire::PageId id, ui::KeyPress::Key key, bool shift = false) {
        send(wire::Writer(Kind::PressKey)
             << id << static_cast<qint32>(key) << QString() << shift << false << false);
    }

    int socket_ = -1;
    pid_t pid_ = -1;
    QByteArray in_;
    quint32 scripts_ = 0;
};

TEST_F(PageServer, AMessageThatCameWithAnAnswerIsHandled) {
    constexpr wire::PageId kPage = 1;
    constexpr quint32 kScript = 7;
    // A script comes with the answer to the load's last question, read by the process at once while it waits.
    load(kPage, QStringLiteral("<html><body>page</body></html>"),
         (wire::Writer(Kind::RunScript) << kPage << kScript << QStringLiteral("6 * 7")).framed());
    const auto body = nextOf(Kind::ScriptDone);
    ASSERT_TRUE(body) << "the script that came with the answer was never run";
    wire::Reader message(*body);
    EXPECT_EQ(message.read<wire::PageId>(), kPage);
    EXPECT_EQ(message.read<quint32>(), kScript);
    EXPECT_EQ(message.read<QString>(), QStringLiteral("[42]"));
}

TEST_F(PageServer, TabPastTheLastLinkLetsTheFocusGoAndShiftTabComesBackToIt) {
    constexpr wire::PageId kPage = 2;
    load(kPage, QStringLiteral("<html><body><a href='#one'>one</a> <a href='#two'>two</a></body></html>"));
    // Keys sent before the page has loaded find no links yet.
    ASSERT_TRUE(nextOf(Kind::Finished)) << "the page never finished loading";
    // Tab brings the focus to the first link; Tab to the second, then past it.
    focus(kPage, true, ui::detail::FocusPassing::Way::Forward);
    ASSERT_TRUE(focusReaches(kPage, "one"));
    pressKey(kPage, ui::KeyPress::Key::Tab);
    ASSERT_TRUE(focusReaches(kPage, "two"));
    pressKey(kPage, ui::KeyPress::Key::Tab);
    auto body = nextOf(Kind::LetFocusGo);
    ASSERT_TRUE(body) << "the page kept the focus past its last link";
    wire::Reader forward(*body);
    EXPECT_EQ(forward.read<wire::PageId>(), kPage);
    EXPECT_TRUE(forward.read<bool>());
    focus(kPage, false, ui::detail::FocusPassing::Way::Forward);

    // Shift+Tab from the next control brings the focus back in at the last link; to the first, then before
    // it.
    focus(kPage, true, ui::detail::FocusPassing::Way::Backward);
    ASSERT_TRUE(focusReaches(kPage, "two"));
    pressKey(kPage, ui::KeyPress::Key::Tab, true);
    ASSERT_TRUE(focusReaches(kPage, "one"));
    pressKey(kPage, ui::KeyPress::Key::Tab, true);
    body = nextOf(Kind::LetFocusGo);
    ASSERT_TRUE(body) << "the page kept the focus before its first link";
    wire::Reader backward(*body);
    EXPECT_EQ(backward.read<wire::PageId>(), kPage);
    EXPECT_FALSE(backward.read<bool>());
}

}  // namespace
}  // namespace web::detail

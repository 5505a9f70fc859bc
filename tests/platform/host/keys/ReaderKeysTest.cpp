#include "platform/host/keys/ReaderKeys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/window/GuiApplication.h"

namespace {

// What reaches the window: the text of each key pressed.
class Typed : public QObject {
  public:
    std::string text;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::event(event);
        text += static_cast<QKeyEvent*>(event)->text().toStdString();
        return true;
    }
};

// A reader that answers when the test says, and the keys typed past it.
class ReaderKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        host::ReaderKeys::setAsker([this](const QKeyEvent&, std::function<void(bool)> answer) {
            answers.push_back(std::move(answer));
        });
    }
    void TearDown() override {
        // Whatever a case left unanswered goes on, so that no key waits into the next case.
        for (auto& answer : answers) answer(false);
        host::ReaderKeys::setAsker({});
    }

    void type(const std::string& characters) {
        for (char c : characters) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
            ASSERT_TRUE(host::ReaderKeys::offer(&window, &press));
        }
    }

    // Runs the loop for a while, as the program goes on while the reader is slow to answer (a loaded machine
    // runs a reader's answer seconds late).
    static void goOnFor(int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    Typed window;
    std::vector<std::function<void(bool)>> answers;
};

// Keys typed at once all arrive, in the order typed, whatever order the reader answers in; the keys the
// reader takes (its own commands) do not.
TEST_F(ReaderKeysTest, KeysArriveInOrderWhateverOrderTheReaderAnswersIn) {
    struct Case {
        std::string name;
        std::vector<int> answerOrder;
        std::vector<bool> taken;  // by key
        std::string arrived;
    };
    const std::vector<Case> cases{
        {"answered in order", {0, 1, 2, 3}, {false, false, false, false}, "word"},
        {"answered backwards", {3, 2, 1, 0}, {false, false, false, false}, "word"},
        {"one taken by the reader", {2, 0, 3, 1}, {false, true, false, false}, "wrd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.text.clear();
        answers.clear();
        type("word");
        ASSERT_EQ(answers.size(), 4u);
        EXPECT_EQ(window.text, "");
        for (int key : c.answerOrder)
            answers[static_cast<std::size_t>(key)](c.taken[static_cast<std::size_t>(key)]);
        EXPECT_EQ(window.text, c.arrived);
        EXPECT_EQ(host::ReaderKeys::waiting(), 0);
    }
}

// A reader slow to answer holds the keys, however long the loop runs meanwhile: a key it answers as taken
// late never reaches the window (its own command, where-am-I on a row, must not open the row as well), and
// the keys typed after it wait for it and then arrive, in order.
TEST_F(ReaderKeysTest, AKeyTheReaderTakesLateNeverArrives) {
    type("abc");
    answers[1](false);
    answers[2](false);
    goOnFor(500);
    EXPECT_EQ(window.text, "");
    EXPECT_EQ(host::ReaderKeys::waiting(), 3);
    answers[0](true);
    EXPECT_EQ(window.text, "bc");
    EXPECT_EQ(host::ReaderKeys::waiting(), 0);
}

}  // namespace

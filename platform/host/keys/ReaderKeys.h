#pragma once

#include <functional>

class QKeyEvent;
class QObject;

namespace host {

// The desktop's keys pass by the screen reader before the window acts on them, as every toolkit of the
// desktop lets them: each press and release is offered to the key listeners of the accessibility bus (the
// reader's, through the bus's device event controller), and goes on to the window unless the reader takes it
// (its own commands). Offers go out without waiting; the keys wait for their answers in the order they were
// pressed, so that every key typed at once arrives, in order, and a key the reader takes never acts in the
// program, however late its answer comes. Only the bus ends a wait: when it reports that the call failed
// (the registry or the bus gone, or no answer within kAnswerLimitMs) the key goes on.
//
// This replaces the accessibility bridge's own forwarding, which matched answers to keys by their order:
// once one answer came late, the next answers decided other keys than theirs (typed characters were lost),
// and each late answer wrote a warning.
class ReaderKeys {
  public:
    // How long the bus waits for the registry's answer to one key before it reports the call failed. The
    // registry gives each reader at most three seconds to answer (and then counts the key not taken): while
    // it runs, it answers within this.
    static constexpr int kAnswerLimitMs = 10'000;
    // A test's setting (the screen reader's road): the reader's answers reach the keys this many
    // milliseconds late, as they do from a reader busy on a loaded machine.
    static constexpr const char* kLateAnswersVariable = "QV_READER_ANSWERS_LATE_MS";

    // Asks the reader about one key; `answer(taken)` is called once, when it answers: taken or let pass, or
    // not taken when the call failed.
    using Asker = std::function<void(const QKeyEvent& key, std::function<void(bool taken)> answer)>;

    // From now on the desktop's keys pass by the reader while one listens (the accessibility bridge is
    // active), asked through the accessibility bus.
    static void install();
    // Asks `asker` instead of the bus, whether a reader listens or not (tests); an empty one asks the bus.
    static void setAsker(Asker asker);
    // Whether the key was taken to be offered first (it reaches `receiver` later, unless the reader takes
    // it).
    static bool offer(QObject* receiver, QKeyEvent* event);
    // Keys offered and not yet passed on or dropped.
    static int waiting();
};

}  // namespace host

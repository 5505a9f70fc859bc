#pragma once

#include <functional>

class QKeyEvent;
class QObject;

namespace host {

// The desktop's keys pass by the screen reader before the window acts on them, as every toolkit of the
// desktop lets them: each press and release is offered to the key listeners of the accessibility bus (the
// reader's, through the bus's device event controller), and goes on to the window unless the reader takes it
// (its own commands). Offers go out without waiting; the keys wait for their answers in the order they were
// pressed, each at most kWaitMs, so that a busy reader holds no key longer and every key typed at once
// arrives, in order. A late answer changes nothing and is not an error.
//
// This replaces the accessibility bridge's own forwarding, which matched answers to keys by their order:
// once one answer came late, the next answers decided other keys than theirs (typed characters were lost),
// and each late answer wrote a warning.
class ReaderKeys {
  public:
    static constexpr int kWaitMs = 100;

    // Asks the reader about one key; `answer(taken)` is called once it answers (or never).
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

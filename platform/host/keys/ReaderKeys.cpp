/*
 * Holds each offered key in a queue until an answer comes for it, then sends it to its receiver or
 * drops it. An offer copies the key, queues it and asks, through the set asker or the
 * accessibility bus; the answer is bound to that one entry, marks it decided and lets the decided
 * keys at the front go. Answers may come in any order, but keys leave in the order they came. The
 * queue and the settings live in one shared state.
 */
#include "platform/host/keys/ReaderKeys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "platform/ui/detail/Gui.h"

namespace host {

namespace {

// One key offered, until it is passed on or dropped.
struct Offered {
    // Becomes null if the receiver is destroyed while the key waits; the key is then dropped.
    QPointer<QObject> receiver;
    std::unique_ptr<QKeyEvent> key;
    bool answered = false;
    bool taken = false;
};

struct State {
    // The queue is the lasting owner of an entry; the answer callbacks hold it weakly.
    std::deque<std::shared_ptr<Offered>> waiting;
    ReaderKeys::Asker asker;
    bool passing = false;
    // How late the bus's answers are let reach the keys (ReaderKeys::kLateAnswersVariable).
    int lateAnswersMs = 0;
};

State& state() {
    static State s;
    return s;
}

// The names the desktop's toolkits give the keys that type nothing, and on the keypad where it names them
// apart. A key without a name here, or without its own keypad name, is named by its text.
struct KeyName {
    int key;
    const char* name;
    const char* keypadName;
};

// A null name falls back to the key's text, as does a key not listed. Both Enter and Return go by
// one name, on the keypad or off it.
constexpr KeyName kKeyNames[] = {
    {Qt::Key_Tab, "Tab", "Tab"},
    {Qt::Key_Backtab, "Backtab", "Backtab"},
    {Qt::Key_Control, "Control_L", "Control_L"},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Enter, "Return", "Return"},
    {Qt::Key_Return, "Return", "Return"},
    {Qt::Key_Backspace, "BackSpace", "BackSpace"},
    {Qt::Key_Delete, "Delete", "Delete"},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Clear, nullptr, "KP_Begin"},
    {Qt::Key_Escape, "Escape", "Escape"},
    {Qt::Key_Space, "space", "space"},
    {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
    {Qt::Key_Insert, "Insert", "Insert"},
};

QString keyName(const QKeyEvent& key) {
    const bool keypad = (key.modifiers() & Qt::KeypadModifier) != 0;
    for (const KeyName& known : kKeyNames) {
        if (known.key != key.key()) continue;
        const char* name = keypad ? known.keypadName : known.name;
        return name != nullptr ? QString::fromLatin1(name) : key.text();
    }
    return key.text();
}

// The modifiers held with the key, as the bus counts them (shift, shift lock, control, alt, meta).
qint32 busModifiers(const QKeyEvent& key) {
    // These are bit positions, not masks: Shift and Control held give 1 + 4 = 5.
    enum Bit { Shift = 0, ShiftLock = 1, Control = 2, Alt = 3, Meta = 4 };
    constexpr quint32 kXLockMask = 1u << 1;
    qint32 bits = 0;
    const Qt::KeyboardModifiers held = key.modifiers();
    // A modifier's own key does not count itself as held: Shift pressed alone gives 0. The same
    // goes for the three below.
    if ((held & Qt::ShiftModifier) && key.key() != Qt::Key_Shift) bits |= 1 << Shift;
    // Qt's own modifiers do not carry Caps Lock, so it is read from the native state, whose bits
    // have this X11 meaning only on the xcb platform.
    if (QGuiApplication::platformName().startsWith(QLatin1String("xcb")) &&
        (key.nativeModifiers() & kXLockMask) != 0) {
        bits |= 1 << ShiftLock;
    }
    if ((held & Qt::ControlModifier) && key.key() != Qt::Key_Control) bits |= 1 << Control;
    if ((held & Qt::AltModifier) && key.key() != Qt::Key_Alt) bits |= 1 << Alt;
    if ((held & Qt::MetaModifier) && key.key() != Qt::Key_Meta) bits |= 1 << Meta;
    return bits;
}

// The key as the device event controller takes it: (uiiiisb).
QDBusArgument deviceEvent(const QKeyEvent& key) {
    const QString name = keyName(key);
    QDBusArgument event;
    event.beginStructure();
    // The first field is 0 for a press and 1 for a release, and the last tells whether the key has
    // a name at all.
    event << static_cast<quint32>(key.type() == QEvent::KeyPress ? 0 : 1)
          << static_cast<qint32>(key.nativeVirtualKey()) << static_cast<qint32>(key.nativeScanCode())
          << busModifiers(key) << static_cast<qint32>(key.timestamp()) << name << !name.isEmpty();
    event.endStructure();
    return event;
}

// The accessibility bus, as the bridge found it: where the desktop's session says it is.
std::optional<QDBusConnection>& accessibilityBus() {
    // Looked up once, at first use, and kept for the whole run, an empty result included: a bus
    // that was not there then is not tried again. The environment's address goes first; only
    // without one is the session bus asked, in a call that blocks.
    static std::optional<QDBusConnection> bus = [] {
        QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
        if (address.isEmpty()) {
            const QDBusReply<QString> reply =
                QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
            if (reply.isValid()) address = reply.value();
        }
        std::optional<QDBusConnection> found;
        if (!address.isEmpty()) {
            QDBusConnection connection =
                QDBusConnection::connectToBus(address, QStringLiteral("qv-reader-keys"));
            if (connection.isConnected()) found = connection;
        }
        return found;
    }();
    return bus;
}

// Needs a connected accessibility bus, which `offer` checks before it comes here. The call is
// asynchronous, so the window goes on while the answer is awaited.
void askTheBus(const QKeyEvent& key, std::function<void(bool taken)> answer) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
    call << QVariant::fromValue(deviceEvent(key));
    auto* watcher =
        new QDBusPendingCallWatcher(accessibilityBus()->asyncCall(call, ReaderKeys::kAnswerLimitMs), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* done) {
                         const QDBusPendingReply<bool> reply = *done;
                         // A failed call (no answer within the limit, the registry gone) takes nothing.
                         const bool taken = !reply.isError() && reply.value();
                         // The watcher is still emitting its signal here, so it is deleted later,
                         // not at once.
                         done->deleteLater();
                         if (const int late = state().lateAnswersMs; late > 0) {
                             // The timer holds its own copy of `answer`, as the watcher and the
                             // handler it owns are gone by the time it fires.
                             QTimer::singleShot(late, qApp, [answer, taken] { answer(taken); });
                         } else {
                             answer(taken);
                         }
                     });
}

// Passes on the keys at the front that are decided, in order.
void passOn() {
    State& s = state();
    if (s.passing) return;  // a key being passed on runs the loop: the outer call goes on
    s.passing = true;
    // Stops at the first key without an answer. With keys 1, 2 and 3 waiting, an answer to 2 sends
    // nothing; the answer to 1 then lets 1 and 2 go, and 3 stays.
    while (!s.waiting.empty() && s.waiting.front()->answered) {
        // Taken off the queue before it is sent, so keys offered while it is handled see a queue
        // without it; `next` keeps the event alive until delivery returns.
        const std::shared_ptr<Offered> next = std::move(s.waiting.front());
        s.waiting.pop_front();
        if (!next->taken && next->receiver) QCoreApplication::sendEvent(next->receiver, next->key.get());
    }
    s.passing = false;
}

void decide(const std::shared_ptr<Offered>& offered, bool taken) {
    // The first answer counts: a second one changes nothing.
    if (offered->answered) return;
    offered->answered = true;
    offered->taken = taken;
    passOn();
}

}  // namespace

void ReaderKeys::install() {
    // Read once, here. An unset, unreadable or negative value gives 0, which means no delay.
    state().lateAnswersMs = std::max(0, qEnvironmentVariableIntValue(kLateAnswersVariable));
    ui::detail::setKeyGate(&ReaderKeys::offer);
}

void ReaderKeys::setAsker(Asker asker) {
    state().asker = std::move(asker);
}

bool ReaderKeys::offer(QObject* receiver, QKeyEvent* event) {
    State& s = state();
    // False leaves the key with the caller, neither copied nor queued. A set asker skips both
    // checks.
    if (!s.asker && (!QAccessible::isActive() || !accessibilityBus())) return false;
    auto offered = std::make_shared<Offered>();
    offered->receiver = receiver;
    // Copied because the caller's event may not outlive this call, while the answer can come much
    // later.
    offered->key = std::make_unique<QKeyEvent>(
        event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
        event->nativeModifiers(), event->text(), event->isAutoRepeat(), event->count());
    offered->key->setTimestamp(event->timestamp());
    // Queued before the asking, as an asker may answer before it returns, and the key must then
    // already stand in its place.
    s.waiting.push_back(offered);
    const std::weak_ptr<Offered> weak = offered;
    (s.asker ? s.asker : Asker(&askTheBus))(*event, [weak](bool taken) {
        // An answer for an entry that no longer exists is ignored.
        if (const auto still = weak.lock()) decide(still, taken);
    });
    return true;
}

int ReaderKeys::waiting() {
    return static_cast<int>(state().waiting.size());
}

}  // namespace host

"""The notices the program shows, heard as a screen reader hears them: a notice (a HUD's text, the bar over the
status bar) tells the bus it shows, and may be gone again within a second. A road reading the tree every so
often can miss one on a busy machine; this listener keeps each notice's text as it is told it shows."""

try:
    from gi.repository import Atspi, GLib
except ImportError:  # pragma: no cover
    Atspi = None
    GLib = None

# What the program says of a notice: it shows, or it shows a new text.
EVENTS = ("object:state-changed:showing", "object:property-change:accessible-name")


class Notices:
    def __init__(self):
        self.heard = []
        self._listener = None

    def start(self):
        """Listens from now on. The events come in while the bus is read (see `pump`)."""
        if Atspi is None or self._listener is not None:
            return
        self._listener = Atspi.EventListener.new(self._event)
        for event in EVENTS:
            self._listener.register(event)

    def _event(self, event):
        try:
            if event.type.startswith("object:state-changed") and not event.detail1:
                return
            source = event.source
            if source.get_role_name() == "notification":
                name = source.get_name()
                if name:
                    self.heard.append(name)
        except GLib.Error:
            pass  # gone before it was read: it is heard again if it shows again

    def pump(self):
        """Takes in the events the bus has brought so far."""
        if self._listener is None:
            return
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def mark(self):
        """Where the notices heard from now on begin."""
        self.pump()
        return len(self.heard)

    def since(self, mark, text):
        """Whether a notice holding `text` was heard after `mark`."""
        self.pump()
        return any(text in name for name in self.heard[mark:])

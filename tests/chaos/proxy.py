"""A TCP relay on loopback between the program and the gateway that can hold every piece of every connection
back for a while: the gateway answering slowly. The bytes pass unchanged (the TLS session is the program's and
the gateway's), so the gateway's certificate still names the host the program dials."""

import socket
import threading
import time


class DelayingProxy:
    def __init__(self, target_port):
        self.target_port = target_port
        self.delay = 0.0
        self.port = 0
        self._server = None
        self._lock = threading.Lock()
        self._open = set()  # the sockets of the connections passing through
        self.listen()

    def listen(self):
        """Takes connections (on the same port as before, once there was one: connections of the last
        listener still closing may hold it for a moment)."""
        deadline = time.monotonic() + 30
        while True:
            server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                server.bind(("127.0.0.1", self.port))
                break
            except OSError:
                server.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        server.listen(64)
        self.port = server.getsockname()[1]
        self._server = server
        threading.Thread(target=self._accept, args=(server,), daemon=True).start()

    def refuse(self):
        """Refuses connections, as the port of a gateway that is not running does; the connections passing
        through end, as a gateway's end when it dies."""
        if self._server is not None:
            # Shut down first: that wakes the accepting thread and stops the listening at once (a close alone
            # leaves the socket listening until the accept returns).
            try:
                self._server.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self._server.close()
            self._server = None
        with self._lock:
            ends = list(self._open)
        for end in ends:
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def _accept(self, server):
        while True:
            try:
                client, _ = server.accept()
            except OSError:
                return
            threading.Thread(target=self._connect, args=(client,), daemon=True).start()

    def _connect(self, client):
        try:
            upstream = socket.create_connection(("127.0.0.1", self.target_port), timeout=10)
            upstream.settimeout(None)
        except OSError:
            client.close()  # the gateway is down: the program sees the connection refused
            return
        with self._lock:
            self._open.update((client, upstream))
        threading.Thread(target=self._pump, args=(client, upstream), daemon=True).start()
        self._pump(upstream, client)

    def _pump(self, source, sink):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                if self.delay > 0:
                    time.sleep(self.delay)
                sink.sendall(data)
        except OSError:
            pass
        finally:
            with self._lock:
                self._open.difference_update((source, sink))
            for end in (source, sink):
                try:
                    end.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                end.close()

    def close(self):
        self.refuse()

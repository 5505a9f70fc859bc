"""What the resident has stored, read from where it lives: the program's data folder (user defaults, the
keychain, the object caches that hold the signed-in user, city and point), and the gateway's database (the
resident's profile, addresses and orders). The cart lives in the program's memory only and is not kept across
starts, so it is not among them.

A reading also says what is half-written: a file of the data folder that is not whole JSON, a database whose
integrity check fails."""

import json
import os
import re
import sqlite3

# The resident's values in the data folder: the user defaults and the keychain (<name>.json at the top), and the
# settings' object cache (the signed-in user, city, point, delivery address). The folder also holds the logs,
# the analytics events waiting to be sent, downloaded pictures, the instance's lock and socket: not the
# resident's values.
VALUE_FOLDERS = ("", os.path.join("Caches", "ZOPSettings"))
SETTINGS_KEYS = ("ZOPCurrentUser", "ZOPCity", "ZOPPoi", "ZOPExpress")


def read_program(data_folder):
    """{relative path: parsed JSON} of every stored value of the data folder, and the files that do not parse."""
    values, damaged = {}, []
    for relative_folder in VALUE_FOLDERS:
        folder = os.path.join(data_folder, relative_folder)
        names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.join(relative_folder, name)
            if not os.path.isfile(path) or ".tmp-" in name or (relative_folder == "" and not name.endswith(".json")):
                continue
            try:
                with open(path, "rb") as f:
                    value = json.loads(f.read().decode("utf-8"))
            except (OSError, ValueError) as error:
                damaged.append(f"{relative}: {error}")
                continue
            if relative_folder:
                # A cache entry names its key; the home page's data cached beside them is the gateway's.
                key = value.get("key") if isinstance(value, dict) else None
                if key not in SETTINGS_KEYS:
                    continue
                relative = os.path.join(relative_folder, key)
            values[relative] = value
    return values, damaged


def read_gateway(database, mobile):
    """The resident's profile, addresses and orders (id to state) in the gateway's database, and whether the
    database is whole."""
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True, timeout=10)
    try:
        connection.row_factory = sqlite3.Row
        integrity = connection.execute("PRAGMA quick_check").fetchone()[0]
        user = connection.execute("SELECT * FROM users WHERE mobile = ?", (mobile,)).fetchone()
        if user is None:
            return {"integrity": integrity, "user": None, "addresses": [], "orders": {}}
        addresses = [dict(row) for row in connection.execute(
            "SELECT * FROM expresses WHERE user_id = ? ORDER BY id", (user["id"],))]
        orders = {row["id"]: row["state"] for row in connection.execute(
            "SELECT id, state FROM orders WHERE user_id = ? ORDER BY id", (user["id"],))}
        profile = {k: user[k] for k in user.keys() if k not in ("score",)}
        return {"integrity": integrity, "user": profile, "addresses": addresses, "orders": orders}
    finally:
        connection.close()


class Stored:
    """One reading of both stores."""

    def __init__(self, data_folder, database, mobile):
        self.program, self.damaged = read_program(data_folder)
        self.gateway = read_gateway(database, mobile)
        if self.gateway["integrity"] != "ok":
            self.damaged.append(f"the gateway's database: {self.gateway['integrity']}")

    def summary(self):
        g = self.gateway
        return (f"{len(self.program)} stored values, {len(g['addresses'])} addresses, "
                f"{len(g['orders'])} orders, signed in: {self.signed_in()}")

    def signed_in(self):
        return any("ZOPUserToken" in json.dumps(v) for k, v in self.program.items() if k.endswith("Keychain.json"))


# Values that change as the program is used, not the resident's own: when the lists were last pulled to
# refresh, which advertisement was last shown (the program sets both), and the cached user's score (the coins
# that paid orders bring and the input spends: the gateway changes it, and it is not compared there either).
CHANGED_BY_USE = re.compile(r"^(ZOPRefreshHeaderLastUpdatedTimeKey|ZOPLastAdVersionKey_\d+|score)$")


def _json_text(value):
    """A stored value that is JSON text of an object or a list (the settings cache keeps the user so), read."""
    if isinstance(value, str) and value[:1] in ("{", "["):
        try:
            return json.loads(value)
        except ValueError:
            return None
    return None


def _missing(before, after, where):
    """What of `before` (a stored value) `after` lacks or holds otherwise; keys that `after` adds are new."""
    if _json_text(before) is not None and _json_text(after) is not None:
        return _missing(_json_text(before), _json_text(after), where)
    if isinstance(before, dict) and isinstance(after, dict):
        found = []
        for key, value in before.items():
            if CHANGED_BY_USE.match(str(key)):
                continue
            if key not in after:
                found.append(f"{where}: {key} is gone")
            else:
                found += _missing(value, after[key], f"{where}: {key}")
        return found
    if before != after:
        return [f"{where} changed: {json.dumps(before, ensure_ascii=False)[:200]} -> "
                f"{json.dumps(after, ensure_ascii=False)[:200]}"]
    return []


def losses(before, after):
    """What `after` lacks or holds otherwise of what `before` held: stored values gone or changed, the profile
    or an address changed or gone, an order gone; and what `after` finds half-written."""
    found = list(after.damaged)
    for path, value in before.program.items():
        if path not in after.program:
            found.append(f"{path} is gone")
        else:
            found += _missing(value, after.program[path], path)
    b, a = before.gateway, after.gateway
    if b["user"] != a["user"]:
        found.append(f"the resident's profile changed: {b['user']} -> {a['user']}")
    if b["addresses"] != a["addresses"]:
        found.append(f"the addresses changed: {b['addresses']} -> {a['addresses']}")
    gone = sorted(set(b["orders"]) - set(a["orders"]))
    if gone:
        found.append(f"orders gone: {gone}")
    return [f[:600] for f in found]

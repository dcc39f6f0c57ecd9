"""Key scripts (tests/e2e/scripts/*.keys) read as the headless launcher reads them, each
key turned into the browser key event a keyboard sends for it."""

import re

# Named keys: the DOM key, its code and its Windows virtual key code.
_NAMED = {
    "ENTER": ("Enter", "Enter", 13),
    "ESC": ("Escape", "Escape", 27),
    "TAB": ("Tab", "Tab", 9),
    "BACKSPACE": ("Backspace", "Backspace", 8),
    "SPACE": (" ", "Space", 32),
    "HOME": ("Home", "Home", 36),
    "END": ("End", "End", 35),
    "UP": ("ArrowUp", "ArrowUp", 38),
    "DOWN": ("ArrowDown", "ArrowDown", 40),
    "LEFT": ("ArrowLeft", "ArrowLeft", 37),
    "RIGHT": ("ArrowRight", "ArrowRight", 39),
    "PGUP": ("PageUp", "PageUp", 33),
    "PGDN": ("PageDown", "PageDown", 34),
    "INS": ("Insert", "Insert", 45),
    "DEL": ("Delete", "Delete", 46),
}
for _n in range(1, 11):
    _NAMED["F%d" % _n] = ("F%d" % _n, "F%d" % _n, 111 + _n)

# The modifier names a script may put before some keys, with their bits in the
# DevTools protocol's modifier mask.
_MODIFIED = {
    "SHIFT+TAB": ("TAB", 8),
    "CTRL+ENTER": ("ENTER", 2),
    "CTRL+BACKSPACE": ("BACKSPACE", 2),
    "CTRL+HOME": ("HOME", 2),
    "CTRL+END": ("END", 2),
    "CTRL+LEFT": ("LEFT", 2),
    "CTRL+RIGHT": ("RIGHT", 2),
}
_ALT = 1

_SNAPSHOT_NAME = re.compile(r"^[A-Za-z0-9_.-]+$")


class ScriptError(Exception):
    pass


class Key:
    """One key of a script: `name` as the script wrote it (a key name, or the typed
    character in quotes), `events` the DevTools Input.dispatchKeyEvent parameters."""

    def __init__(self, name, events):
        self.name = name
        self.events = events


class Snapshot:
    def __init__(self, name):
        self.name = name


def _pressed(key, code, vk, modifiers=0, text=None):
    down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
            "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk, "modifiers": modifiers}
    if text:
        down["text"] = down["unmodifiedText"] = text
    up = {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk,
          "nativeVirtualKeyCode": vk, "modifiers": modifiers}
    return [down, up]


def typed(ch):
    """The events of a typed character: a letter or digit on its own key (Shift for
    capitals), anything else (£, é, punctuation) by its key value alone, as a keyboard
    layout that has it delivers it."""
    if "a" <= ch <= "z" or "A" <= ch <= "Z":
        shift = 8 if ch.isupper() else 0
        return Key('"%s"' % ch, _pressed(ch, "Key" + ch.upper(), ord(ch.upper()), shift, ch))
    if "0" <= ch <= "9":
        return Key('"%s"' % ch, _pressed(ch, "Digit" + ch, ord(ch), 0, ch))
    if ch == " ":
        return Key('" "', _pressed(" ", "Space", 32, 0, " "))
    return Key('"%s"' % ch, _pressed(ch, "", 0, 0, ch))


def named(word):
    """The events of a key name of the script (case-insensitive), or None."""
    u = word.upper()
    if u in _MODIFIED:
        base, modifiers = _MODIFIED[u]
        key, code, vk = _NAMED[base]
        return Key(u, _pressed(key, code, vk, modifiers))
    if u in _NAMED:
        key, code, vk = _NAMED[u]
        text = {"ENTER": "\r", "SPACE": " "}.get(u)
        return Key(u, _pressed(key, code, vk, 0, text))
    if len(u) == 5 and u.startswith("ALT+") and "A" <= u[4] <= "Z":
        return Key(u, _pressed(u[4].lower(), "Key" + u[4], ord(u[4]), _ALT))
    return None


def parse(text):
    """The steps of a script, Key and Snapshot in order."""
    steps, line, i = [], 1, 0
    want_name = False
    if text.startswith("\ufeff"):
        i = 1

    def fail(what):
        raise ScriptError("line %d: %s" % (line, what))

    while i < len(text):
        c = text[i]
        if c == "\n":
            if want_name:
                fail("snapshot needs a name")
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif c == "#":
            while i < len(text) and text[i] != "\n":
                i += 1
        elif c == '"':
            if want_name:
                fail("snapshot needs a name")
            i += 1
            chars = []
            while True:
                if i >= len(text) or text[i] == "\n":
                    fail("text without its closing quote")
                if text[i] == '"':
                    break
                if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in '"\\':
                    i += 1
                chars.append(text[i])
                i += 1
            i += 1
            steps.extend(typed(ch) for ch in chars)
        else:
            e = i
            while e < len(text) and not text[e].isspace() and text[e] not in '#"':
                e += 1
            word, i = text[i:e], e
            if want_name:
                if not _SNAPSHOT_NAME.match(word) or word.startswith("."):
                    fail('bad snapshot name "%s"' % word)
                steps.append(Snapshot(word))
                want_name = False
            elif word.upper() == "SNAPSHOT":
                want_name = True
            else:
                key = named(word)
                if key is None:
                    fail('unknown key "%s"' % word)
                steps.append(key)
    if want_name:
        fail("snapshot needs a name")
    return steps


def key_snapshot(index):
    """The name of the snapshot the reference run takes before the index-th key."""
    return "key-%04d" % index


def with_a_snapshot_before_every_key(steps):
    """The script's text again, with a snapshot before each key, so that the headless
    run pictures every frame at which the program asks for a key."""
    words, index = [], 0
    for step in steps:
        if isinstance(step, Snapshot):
            words.append("snapshot " + step.name)
        else:
            words.append("snapshot " + key_snapshot(index))
            index += 1
            if step.name.startswith('"'):
                ch = step.name[1:-1]
                words.append('"%s"' % ("\\" + ch if ch in '"\\' else ch))
            else:
                words.append(step.name)
    return "\n".join(words) + "\n"

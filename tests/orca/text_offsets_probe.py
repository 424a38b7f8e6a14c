# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks every text object of a program's windows, over AT-SPI as a screen
reader does, for its text at offsets before, inside, at the end of and far
past the text, with every boundary kind, and checks each answer against the
pieces of text worked out here. Prints one line a failure, then "ok" once the
program still answers.

    text_offsets_probe.py PID

Runs under the Python that has pyatspi (Orca's).
"""

import re
import sys
import time

import pyatspi
from gi.repository import Atspi

BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}
NONE = ("", -1, -1)
# Longer than any answer may take, far shorter than D-Bus's own 25 s.
SLOW = 1.0


def offsets(n):
    return sorted({-2 ** 31, -1000, -2, -1, 0, 1, n // 2, n - 1, n, n + 1, n + 1000, 2 ** 31 - 1})


def is_word(text, i):
    c = text[i]
    if c.isalnum():
        return True
    return c in "'\u2019\u02bc" and 0 < i < len(text) - 1 and text[i - 1].isalpha() and text[i + 1].isalpha()


def starts(text, kind):
    """Where the pieces of a kind begin: 0, then each word, sentence, line."""
    n = len(text)
    if kind.startswith("word"):
        found = [i for i in range(1, n) if is_word(text, i) and not is_word(text, i - 1)]
    elif kind.startswith("sentence"):
        found = [m.end() for m in re.finditer(r"[.!?\u2026]\s+(?=\S)", text)]
    else:
        found = [i + 1 for i, c in enumerate(text[:-1]) if c == "\n"]
    return [0] + found


def inside(text, offset):
    """The offset as a place in the text (-1 is its end), or None outside it."""
    offset = len(text) if offset == -1 else offset
    return offset if 0 <= offset <= len(text) else None


def piece_at(text, offset, kind):
    n = len(text)
    offset = inside(text, offset)
    if offset is None:
        return NONE
    if kind == "char":
        return (text[offset], offset, offset + 1) if offset < n else ("", n, n)
    begins = starts(text, kind)
    start = max(s for s in begins if s <= min(offset, max(n - 1, 0)))
    end = min([s for s in begins if s > start] + [n])
    return text[start:end], start, end


def piece_before(text, offset, kind):
    offset = inside(text, offset)
    if offset is None:
        return NONE
    if kind == "char":
        return (text[offset - 1], offset - 1, offset) if offset > 0 else NONE
    _, start, _ = piece_at(text, offset, kind)
    return piece_at(text, start - 1, kind) if start > 0 else NONE


def piece_after(text, offset, kind):
    n = len(text)
    offset = inside(text, offset)
    if offset is None:
        return NONE
    if kind == "char":
        return (text[offset + 1], offset + 1, offset + 2) if offset + 1 < n else NONE
    _, _, end = piece_at(text, offset, kind)
    return piece_at(text, end, kind) if end < n else NONE


def text_between(text, start, end):
    n = len(text)
    end = n if end == -1 or end > n else end
    start = min(max(start, 0), n)
    return text[start:end] if end > start else ""


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


class Stopped(BaseException):
    """The program no longer answers: nothing more can be asked."""


APP = None


def timed(call):
    began = time.monotonic()
    try:
        answer = call()
    except Exception:
        # An answer that never came: the program may have stopped answering.
        try:
            APP[0].name
        except Exception:
            raise Stopped()
        raise
    return answer, time.monotonic() - began


def check_object(obj, failures):
    text = obj.queryText()
    whole = text.getText(0, -1)
    n = text.characterCount
    who = "%s %r (%r)" % (obj.getRoleName(), obj.name, whole)
    if n != len(whole):
        failures.append("%s: %d characters, but a text of %d" % (who, n, len(whole)))
    asks = [("at", text.getTextAtOffset, piece_at), ("before", text.getTextBeforeOffset, piece_before),
            ("after", text.getTextAfterOffset, piece_after)]
    for offset in offsets(n):
        for kind, boundary in BOUNDARIES.items():
            for side, ask, expect in asks:
                try:
                    answer, took = timed(lambda: tuple(ask(offset, boundary)))
                except Exception as error:
                    failures.append("%s: text %s %d, %s: no answer (%s)" % (who, side, offset, kind, error))
                    continue
                wanted = expect(whole, offset, kind)
                if answer != wanted:
                    failures.append("%s: text %s %d, %s: %r, not %r" % (who, side, offset, kind, answer, wanted))
                if took > SLOW:
                    failures.append("%s: text %s %d, %s: took %.1f s" % (who, side, offset, kind, took))
        character = text.getCharacterAtOffset(offset)
        wanted = ord(whole[offset]) if 0 <= offset < n else 0
        if character != wanted:
            failures.append("%s: character at %d: %r, not %r" % (who, offset, character, wanted))
        for end in (-1, min(offset + 1, 2 ** 31 - 1), n + 5):
            got = text.getText(offset, end)
            if got != text_between(whole, offset, end):
                failures.append("%s: text from %d to %d: %r" % (who, offset, end, got))
        # Extents and attributes answer too, at once.
        for ask, what in ((lambda: text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS), "extents"),
                          (lambda: text.getAttributeRun(offset, False), "attributes")):
            try:
                _, took = timed(ask)
            except Exception as error:
                failures.append("%s: %s at %d: no answer (%s)" % (who, what, offset, error))
                continue
            if took > SLOW:
                failures.append("%s: %s at %d: took %.1f s" % (who, what, offset, took))
    # The extents of every range between those offsets, the widest of all
    # among them: Qt measures a range character by character.
    for start in offsets(n):
        for end in offsets(n):
            try:
                extents, took = timed(lambda: text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS))
            except Exception as error:
                failures.append("%s: extents from %d to %d: no answer (%s)" % (who, start, end, error))
                continue
            if took > SLOW:
                failures.append("%s: extents from %d to %d: took %.1f s" % (who, start, end, took))


def check_inserts(app, failures):
    """A text inserted with a length far past its own, or below nothing: only
    what the text holds can be inserted, here nothing."""
    for obj in walk(app):
        if "EditableText" not in pyatspi.listInterfaces(obj):
            continue
        for length in (2 ** 31 - 1, -2 ** 31):
            try:
                _, took = timed(lambda: obj.queryEditableText().insertText(0, "", length))
            except Stopped:
                raise
            except Exception as error:
                failures.append("%s %r: insert of length %d: no answer (%s)" % (obj.getRoleName(), obj.name, length,
                                                                               error))
                continue
            if took > SLOW:
                failures.append("%s %r: insert of length %d took %.1f s" % (obj.getRoleName(), obj.name, length, took))


def check_all(app, failures):
    """Asks every text object; returns how many there were."""
    asked = 0
    for obj in walk(app):
        if "Text" not in pyatspi.listInterfaces(obj):
            continue
        asked += 1
        try:
            check_object(obj, failures)
        except Stopped:
            raise
        except Exception as error:
            failures.append("%s %r: %s" % (obj.getRoleName(), obj.name, error))
    check_inserts(app, failures)
    return asked


def main():
    global APP
    pid = int(sys.argv[1])
    Atspi.set_timeout(5000, 5000)
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid]
    if not apps:
        print("the program is not on the accessibility bus")
        return
    app = APP = apps[0]
    failures = []
    try:
        asked = check_all(app, failures)
        if asked < 10:
            failures.append("only %d text objects were found" % asked)
        # The window still answers at once.
        answer, took = timed(lambda: app[0].name)
        if took > SLOW or not answer:
            failures.append("the window answered %r after %.1f s" % (answer, took))
    except Stopped:
        failures.append("the program stopped answering")
        asked = 0
    for failure in failures:
        print(failure)
    print("ok: %d text objects asked" % asked)


if __name__ == "__main__":
    main()

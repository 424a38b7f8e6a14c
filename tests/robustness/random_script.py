#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Seeded random scripts for strahomir-script.

    random_script.py --seed N --actions M

prints a valid script of about M actions that acts on the calculator the way
an impatient or careless person would: every contract type and term in odd
orders, the benefit granted and then undermined, coefficient ranges walked to
and past their ends, the bonus-malus class driven past "M", and lists fed
with item texts in other letter case and with junk of every kind of
character. The same seed always gives the same script.
"""

import argparse
import json
import os
import random
import sys


def list_items():
    """The items of each of the window's lists, in order, from the tests' own copy of the tariff."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tariff", "list_items.txt")
    items = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                items[line[1:-1]] = current = []
            else:
                current.append(line)
    return items


# The items of the window's lists, in order; a pick takes an index below the
# count, and pasted item texts in other letter case must still be found.
ITEMS = list_items()
LISTS = list(ITEMS)

TIPS = ["Tip1", "Tip2", "Tip3"]
LIMITS = ["Lim25B", "Lim50B", "Lim75B"]
TERMS = ["SB%d" % i for i in range(13)]
DISCOUNTS = ["ManyDogB%d" % i for i in range(4)]
CATEGORIES = ["K1A", "K1B", "K1C", "K1D", "K1E", "K1F"]
ROWS = ["K2", "K3", "K4", "K5"]
RANGE_BUTTONS = ["%s%sB" % (end, row) for row in ROWS for end in ("min", "max")]
STEP_SPINNERS = ["UpDown%s" % row for row in ROWS]
PANEL_SPINNERS = ["KlassUD", "VuplatuUD"]
FIELDS = ["EK%d" % i for i in range(1, 8)] + ["BMKoef", "VuplatuE", "KlassE", "KlassNewE"]
CHECK_BOXES = ["Pension"] + CATEGORIES
LABELS = (["Label%d" % i for i in range(1, 25)] + ["Label%d" % i for i in range(26, 33)] +
          ["OldSumL", "BaseL"] + ["K%dL" % i for i in range(1, 8)] +
          ["SumaL", "SumaBigL", "LK234", "LimL", "ManyDogL", "ManyDogL2",
           "KL1", "KL2", "KL3", "KL4", "KL5", "BMOFF"])
BEVELS = ["Bevel1", "Bevel2", "Bevel3"]
FOCUSABLE = LISTS + FIELDS + CHECK_BOXES
# Everything a mouse click may land on; spinners take arrows only.
CLICKABLE = (TIPS + LIMITS + TERMS + DISCOUNTS + CATEGORIES + RANGE_BUTTONS + FIELDS +
             CHECK_BOXES + LISTS + LABELS + BEVELS + ["BMEnabB"])

CYRILLIC = "абвгґдеєжзиіїйклмнопрстуфхцчшщьюяАБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯёЁъЪыЫэЭ"
LATIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGITS = "0123456789"
SEPARATORS = ",.;:٫·‚"
QUOTES = "\"'«»„“”‘’`"
BLANKS = [" ", "     ", "\u00a0", "\u2009", "\u3000"]
CONTROLS = [chr(c) for c in range(0x00, 0x20)] + ["\u007f", "\u0085", "\u2028", "\u2029"]
EMOJI = ["😀", "👍🏽", "👨‍👩‍👧‍👦", "🇺🇦", "❤️", "🚗", "🧮", "\U0001f4b8"]
COMBINING = ["e\u0301", "и\u0306", "\u0301", "a\u0308\u0323", "\u20dd", "і\u0308", "\u0489"]
ODDITIES = ["\u200b", "\u200d", "\u202e", "\u200f", "\ufeff", "\ufffd", "\uffff", "ﬁ", "Ⅻ",
            "１２３", "１，５", "ß", "İ", "ǅ", "Ω", "\u0130", "\U00010348"]
NUMBERISH = ["1,5", "1.5", "-1", "0", "1e308", "-0", "nan", "inf", "0x1A", "1,5,5", "291,49",
             "25 500", "12 міс", "1-4 (0%)", "M", "13", "-32768", "99999999999999999999"]

PRE_2006 = ["1999-01-01", "2003-07-15", "2005-06-30", "2005-12-31"]
FROM_2006 = ["2006-01-01", "2006-06-15", "2014-02-28", "2024-02-29", "2026-03-01", "2038-01-19"]


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.lines = []

    # -- texts ------------------------------------------------------------

    def junk_piece(self):
        r = self.rng
        kind = r.randrange(12)
        if kind == 0:
            return "".join(r.choice(CYRILLIC) for _ in range(r.randint(1, 12)))
        if kind == 1:
            return "".join(r.choice(LATIN) for _ in range(r.randint(1, 12)))
        if kind == 2:
            return "".join(r.choice(DIGITS) for _ in range(r.randint(1, 8)))
        if kind == 3:
            return r.choice(SEPARATORS)
        if kind == 4:
            return r.choice(QUOTES)
        if kind == 5:
            return "\\" * r.randint(1, 3)
        if kind == 6:
            return r.choice(CONTROLS)
        if kind == 7:
            return r.choice(EMOJI)
        if kind == 8:
            return r.choice(COMBINING)
        if kind == 9:
            return r.choice(ODDITIES)
        if kind == 10:
            return r.choice(BLANKS)
        return r.choice(NUMBERISH)

    def junk(self, length):
        parts = []
        size = 0
        while size < length:
            piece = self.junk_piece()
            parts.append(piece)
            size += len(piece)
        return "".join(parts)

    def recased(self, text):
        r = self.rng
        way = r.randrange(5)
        if way == 0:
            return text.upper()
        if way == 1:
            return text.lower()
        if way == 2:
            return text.swapcase()
        if way == 3:
            return text.title()
        return "".join(c.upper() if r.random() < 0.5 else c.lower() for c in text)

    def item_like(self, name):
        """An item text of this list (or another), exact or bent."""
        r = self.rng
        source = name if r.random() < 0.8 else r.choice(LISTS)
        item = r.choice(ITEMS[source])
        way = r.randrange(7)
        if way == 0:
            return item
        if way in (1, 2):
            return self.recased(item)
        if way == 3:
            return " " + item if r.random() < 0.5 else item + " "
        if way == 4:
            return item.replace("  ", " ", 1)
        if way == 5:
            return item[: r.randint(0, len(item))]
        return item + self.junk(r.randint(1, 5))

    def text_for(self, name, typed):
        r = self.rng
        way = r.random()
        if way < 0.45:
            return self.item_like(name)
        if way < 0.55:
            return ""
        if way < 0.92:
            return self.junk(r.randint(1, 40))
        # Long texts; typing costs one edit per character, so typed ones stay shorter.
        return self.junk(r.randint(300, 2000) if typed else r.randint(1000, 8000))

    @staticmethod
    def quoted(text, rng):
        return json.dumps(text, ensure_ascii=rng.random() < 0.5)

    # -- lines --------------------------------------------------------------

    def emit(self, line):
        self.lines.append(line)

    def dump(self):
        self.emit("dump")

    def click(self, name):
        self.emit("click " + name)

    def pick(self, name, index=None):
        if index is None:
            index = self.rng.randrange(len(ITEMS[name]))
        self.emit("pick %s %d" % (name, index))

    def choose(self, name, index):
        """Chooses item `index` of a list by a pick or by pasting its text."""
        r = self.rng
        if r.random() < 0.7:
            self.pick(name, index)
        else:
            text = ITEMS[name][index]
            if r.random() < 0.5:
                text = self.recased(text)
            self.emit("paste %s %s" % (name, self.quoted(text, r)))

    # -- what a person does ------------------------------------------------------

    def benefit(self):
        """Makes the benefit's conditions hold, more or less, and clicks the box."""
        r = self.rng
        if r.random() < 0.5:
            self.click("SB12")
        if r.random() < 0.8:
            self.click("Tip3")
        self.choose("K1_CB", r.randrange(5) if r.random() < 0.85 else r.randrange(12))
        if r.random() < 0.6:
            self.choose("K2_CB", r.randrange(5))
        self.choose("K3_CB", 1 if r.random() < 0.9 else 0)
        if r.random() < 0.6:
            self.choose("K4_CB", r.randrange(4))
        self.choose("K5_CB", 0 if r.random() < 0.9 else r.randrange(3))
        if r.random() < 0.4:
            self.choose("K6_CB", r.randrange(2))
        if r.random() < 0.3:
            self.click(r.choice(DISCOUNTS))
        self.click(r.choice(LIMITS) if r.random() < 0.2 else "Lim25B")
        if r.random() < 0.8:
            self.click("Pension")
        else:
            self.emit("key Pension space")
        if r.random() < 0.5:
            self.dump()
        # Then undermine it: a term, a limit, a list or a type changed afterwards.
        if r.random() < 0.6:
            follow = r.randrange(5)
            if follow == 0:
                self.click(r.choice(TERMS))
            elif follow == 1:
                self.click(r.choice(LIMITS))
            elif follow == 2:
                self.pick(r.choice(["K1_CB", "K3_CB", "K5_CB"]))
            elif follow == 3:
                self.click(r.choice(TIPS))
            else:
                self.click("Pension")

    def contract_type(self):
        r = self.rng
        for _ in range(r.randint(1, 3)):
            self.click(r.choice(TIPS))
        if r.random() < 0.4:
            self.click(r.choice(TERMS))

    def categories(self):
        r = self.rng
        if r.random() < 0.5:
            self.click("Tip2")
        for _ in range(r.randint(1, 6)):
            box = r.choice(CATEGORIES)
            if r.random() < 0.75:
                self.click(box)
            else:
                self.emit("key %s space" % box)

    def pick_any(self):
        r = self.rng
        for _ in range(r.randint(1, 4)):
            self.pick(r.choice(LISTS))

    def text(self):
        r = self.rng
        name = r.choice(LISTS)
        typed = r.random() < 0.45
        text = self.text_for(name, typed)
        # A dump on both sides lets the checker see that a paste or a pick
        # leaves exactly its text in the list.
        framed = r.random() < 0.3
        if framed:
            self.dump()
        self.emit("%s %s %s" % ("type" if typed else "paste", name, self.quoted(text, r)))
        if framed:
            self.dump()

    def choose_ranged(self, row):
        """Picks, most of the time, a choice that has a range under some contract type."""
        r = self.rng
        if r.random() < 0.25:
            return
        if row == "K3":
            self.pick("K3_CB", 0 if r.random() < 0.7 else 1)
        elif row == "K5":
            self.pick("K5_CB", r.choice([1, 2]) if r.random() < 0.8 else 0)
        else:
            self.pick(row + "_CB")

    def range_end(self):
        r = self.rng
        row = r.choice(ROWS)
        self.choose_ranged(row)
        for _ in range(r.randint(1, 3)):
            self.click(r.choice(["min", "max"]) + row + "B")

    def spin_walk(self):
        r = self.rng
        row = r.choice(ROWS)
        self.choose_ranged(row)
        if r.random() < 0.3:
            self.click(r.choice(["min", "max"]) + row + "B")
        # Far enough to reach either end of the widest range, and past it.
        steps = r.choice([1, 2, 5, 10, 11, 20, 21, 30, 31, 35])
        direction = r.choice(["next", "prev"])
        for _ in range(steps):
            if r.random() < 0.03:
                direction = "prev" if direction == "next" else "next"
            self.emit("arrow UpDown%s %s" % (row, direction))

    def bonus_malus(self):
        r = self.rng
        if r.random() < 0.5:
            self.click(r.choice(TERMS[7:]))
        way = r.randrange(4)
        if way == 0:
            # Down past class 0 to "M", and on against the end.
            for _ in range(r.randint(2, 6)):
                self.emit("arrow KlassUD prev")
        elif way == 1:
            for _ in range(r.randint(1, 14)):
                self.emit("arrow KlassUD next")
        elif way == 2:
            # Claims up to 3 and beyond.
            for _ in range(r.randint(1, 5)):
                self.emit("arrow VuplatuUD next")
        else:
            for _ in range(r.randint(1, 6)):
                self.emit("arrow %s %s" % (r.choice(PANEL_SPINNERS), r.choice(["next", "prev"])))
        if r.random() < 0.3:
            self.emit("key VuplatuE %s" % r.choice(["up", "down"]))

    def term(self):
        r = self.rng
        for _ in range(r.randint(1, 3)):
            self.click("SB12" if r.random() < 0.3 else r.choice(TERMS))

    def limit(self):
        r = self.rng
        for _ in range(r.randint(1, 2)):
            self.click(r.choice(LIMITS))

    def discount(self):
        r = self.rng
        if r.random() < 0.4:
            self.click("SB12")
        self.click(r.choice(DISCOUNTS))

    def bm_switch(self):
        r = self.rng
        for _ in range(r.randint(1, 3)):
            self.emit("%s BMEnabB" % r.choice(["click", "click", "press", "rclick"]))

    def keys(self):
        r = self.rng
        name = r.choice(FOCUSABLE)
        for _ in range(r.randint(1, 4)):
            self.emit("key %s %s" % (name, r.choice(["space", "up", "down"])))

    def stray_click(self):
        r = self.rng
        self.emit("%s %s" % (r.choice(["click", "click", "press", "rclick"]), r.choice(CLICKABLE)))

    def date(self):
        r = self.rng
        self.emit("date " + r.choice(PRE_2006 if r.random() < 0.4 else FROM_2006))

    MOVES = [
        (benefit, 8), (contract_type, 6), (categories, 4), (pick_any, 10), (text, 9),
        (range_end, 5), (spin_walk, 5), (bonus_malus, 6), (term, 6), (limit, 4),
        (discount, 3), (bm_switch, 4), (keys, 6), (stray_click, 4), (date, 1.5),
    ]

    def script(self, actions):
        r = self.rng
        if r.random() < 0.9:
            self.emit("date " + r.choice(PRE_2006 if r.random() < 0.3 else FROM_2006))
        if r.random() < 0.95:
            self.emit("decimal " + r.choice([",", "."]))
        self.emit("start")
        preamble = len(self.lines)
        moves = [m for m, _ in self.MOVES]
        weights = [w for _, w in self.MOVES]
        since_dump = 0
        while len(self.lines) - preamble < actions:
            before = len(self.lines)
            r.choices(moves, weights)[0](self)
            since_dump += len(self.lines) - before
            if since_dump >= 12 or r.random() < 0.3:
                self.dump()
                since_dump = 0
        del self.lines[preamble + actions:]
        self.dump()
        if r.random() < 0.3:
            self.emit("close")
        return self.lines


def generate(seed, actions):
    """The script of `seed` as a list of lines."""
    return Generator(seed).script(actions)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--actions", type=int, default=300)
    args = parser.parse_args()
    out = sys.stdout.buffer
    for line in generate(args.seed, args.actions):
        out.write(line.encode("utf-8") + b"\n")


if __name__ == "__main__":
    main()

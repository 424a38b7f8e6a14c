# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole quote of each contract type made by the keyboard alone, with the
real Orca speaking Ukrainian: after each step, what Orca said must hold the
texts of the step's row, some of them exactly once, and none of the texts it
must not say.

    orca_test.py PROGRAM LOCALE_DIR

PROGRAM is the calculator; LOCALE_DIR holds the compiled uk_UA.UTF-8 locale.
Exit status 77 when the machine has no Orca, speech-dispatcher, Xvfb or
xdotool.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402


class Step:
    """Keys pressed one after another (xdotool's names), each once all is
    said of the one before, then what is heard after the last: `hear` must
    be said, `once` said exactly once, `never` not at all. The key FOCUS
    stands for the desktop giving the window the focus back, as a window
    manager does once a box in front of it has closed."""

    def __init__(self, keys, hear=(), once=(), never=()):
        self.keys = keys.split()
        self.hear, self.once, self.never = list(hear), list(once), list(never)


AMOUNT = "До сплати: "


def amount(value):
    return AMOUNT + value


# Orca's Ukrainian for the roles and states heard.
COMBO = "поле зі списком"
SPIN = "кнопка обертання"
CHECKED = "позначено"
UNAVAILABLE = ": недоступно"

# The descriptions of a coefficient field with a range: its range, then its
# keys, named as Orca names them.
RANGE_KEYS = ["Вгору, вниз: крок 0,01", "На початок: мінімум, у кінець: максимум"]

ZONE1 = "Зона 1 м. Київ"
B1 = "B1 Легкові автомобілі до 1600 см"

# Tab from the focus on a list to the next list.
NEXT_LIST = "Tab Tab"

# What is heard as the window opens: its title, then its first list, named once.
OPENS = Step("", hear=["Страхомір v.3.2"], once=["Тип транспортного засобу " + COMBO])

# Type III: every list by the arrow keys, the K2 coefficient over its range,
# the term and the limit by their keys, the benefit, the claims and the
# bonus-malus switch, and the row of K2 in flat review.
TYPE_III = [
    Step("Down Down Down", hear=[B1], never=[AMOUNT]),
    Step("Tab", hear=["K1", "0,71"]),
    Step("Tab", once=["Територія переважного використання"], hear=[COMBO]),
    Step("Down", hear=[ZONE1]),
    Step("Tab", hear=["K2 1,5 " + SPIN, "від 1,5 до 1,8"] + RANGE_KEYS),
    Step("Tab Down Down", hear=["Страхувальник - фізична особа"]),
    Step(NEXT_LIST + " Down Down Down Down", hear=["більше 10 років"], never=[AMOUNT]),
    Step(NEXT_LIST + " Down", hear=["одна особа"], once=[amount("279,39")]),
    # The same amount again is no new amount.
    Step(NEXT_LIST + " Down", hear=["Відсутність"], never=[AMOUNT]),
    # Back to the K2 coefficient: its value steps, each heard with the
    # amount it gives.
    Step(" ".join(["shift+Tab"] * 7), hear=["K2 1,5 " + SPIN, "від 1,5 до 1,8"]),
    Step("Up", hear=["1,51"], once=[amount("281,26")]),
    Step("Up", hear=["1,52"], once=[amount("283,12")]),
    Step("Down", hear=["1,51"], once=[amount("281,26")]),
    Step("End", hear=["1,8"], once=[amount("335,27")]),
    Step("Home", hear=["1,5"], once=[amount("279,39")]),
    # Flat review of the row: the zone chosen, not the list's name.
    Step("KP_Up", hear=["K2 " + ZONE1 + " K2: мінімум 1,5 1,5 K2: максимум 1,8"],
         never=["Територія переважного використання"]),
    # The term one shorter, by its key; the limits are then locked.
    Step("ctrl+Prior", once=["Строк дії договору: 11 міс", amount("265,42")]),
    Step("ctrl+5", hear=["Ліміт по майну: 50 000" + UNAVAILABLE], never=[AMOUNT]),
    Step("ctrl+Next", once=["Строк дії договору: 12 міс", amount("279,39")]),
    # At the end of the row the term stays, and is said again.
    Step("ctrl+Next", once=["Строк дії договору: 12 міс"], never=[AMOUNT]),
    # The benefit: ten fields and lists on from K2's field.
    Step(" ".join(["Tab"] * 10), hear=["Пільга 50% від страхового платежу"]),
    Step("space", hear=[CHECKED], once=[amount("139,70")]),
    Step("Tab Tab", hear=["Кількість виплат:", "0 " + SPIN, "від 0 до 3"]),
    Step("Up", hear=["1"], once=[amount("216,53")]),
    Step("ctrl+b", once=["Система Бонус-Малус: вимкнено", amount("139,70")]),
    Step("ctrl+b", once=["Система Бонус-Малус: увімкнено"], never=[AMOUNT]),
]

# Type I: the type, the lists, the discount and the limit by their keys.
TYPE_I = [
    Step("ctrl+1", once=["I тип"], never=[AMOUNT]),
    Step("Down Down Down", hear=[B1]),
    Step(NEXT_LIST + " Down", hear=[ZONE1]),
    Step(NEXT_LIST + " Down Down", hear=["Страхувальник - фізична особа"]),
    # Under type I every driving experience has the same K4: the amount
    # comes with the first and stays.
    Step(NEXT_LIST + " Down", hear=["до 1року"], once=[amount("372,52")]),
    Step("Down Down Down", hear=["більше 10 років"], never=[AMOUNT]),
    # K5's list is locked under type I: Tab passes it, from K5's field on to K6's list.
    Step("Tab Tab", hear=["K5 1 " + SPIN]),
    Step("Tab", once=["Наявність або відсутність у Страхувальника спроб шахрайства або підстав для регресних позовів"]),
    Step("Down", hear=["Відсутність"], never=[AMOUNT]),
    Step("ctrl+8", once=["Договорів одночасно: 5-9 (-5%)", amount("353,90")]),
    Step("ctrl+6", once=["Ліміт по майну: 75 000", amount("418,78")]),
    Step("ctrl+Prior", once=["Строк дії договору: 11 міс", amount("353,90")]),
]

# Type II: the type, a refused K3 choice and its boxes, the category boxes,
# the K1 field read whole.
TYPE_II = [
    Step("ctrl+2", once=["II тип"], never=[AMOUNT]),
    Step("Tab", hear=["Територія переважного використання"]),
    Step("Down", hear=[ZONE1]),
    Step(NEXT_LIST + " Down", hear=["Помилка вибору К3", "коефіцієнт К3 існує тільки для фізичних осіб"]),
    Step("Return", hear=["Помилка вибору коефіцієнтів", "Один з коефіцієнтів вибрано невірно"]),
    Step("Return"),
    Step("FOCUS", hear=["Сфера використання ТЗ " + COMBO]),
    Step("Down", hear=["Страхувальник - фізична особа"]),
    Step(NEXT_LIST + " Down Down Down Down", hear=["більше 10 років"], once=[amount("432,86")]),
    # K5's list is locked under type II as under type I.
    Step("Tab Tab", hear=["K5 1 " + SPIN]),
    Step("Tab Down", hear=["Відсутність"], never=[AMOUNT]),
    # K6's field, K7's, then the first category box.
    Step("Tab Tab Tab", hear=["Категорія A"]),
    Step("space", hear=[CHECKED], once=[amount("233,75")]),
    Step("Tab", hear=["Категорія B " + "кнопка-прапорець не позначено"]),
    Step("space", hear=[CHECKED], once=[amount("610,34")]),
    Step("space", once=[amount("233,75")]),
    # Back to the K1 field, read whole.
    Step(" ".join(["shift+Tab"] * 12), hear=["K1 лише для читання текст. 0,54"]),
]

QUOTES = [("type III", TYPE_III), ("type I", TYPE_I), ("type II", TYPE_II)]


def normal(lines):
    """What was said, as one line: Orca's chunks joined, blanks folded."""
    return re.sub(r"\s+", " ", " ".join(lines)).strip()


def check(step, said):
    failures = []
    for text in step.hear:
        if text not in said:
            failures.append("not heard: %r" % text)
    for text in step.once:
        count = said.count(text)
        if count != 1:
            failures.append("heard %d times, not once: %r" % (count, text))
    for text in step.never:
        if text in said:
            failures.append("heard, but must not be: %r" % text)
    return failures


def run_quote(desktop, program, name, steps):
    failures = []
    desktop.heard()
    desktop.start_program(program)
    desktop.wait_for_speech()
    try:
        for number, step in enumerate([OPENS] + steps):
            for i, key in enumerate(step.keys):
                if i:
                    desktop.heard(quiet=0.5)
                if key == "FOCUS":
                    desktop.focus_window()
                else:
                    desktop.key(key)
            said = normal(desktop.heard(expected=bool(step.hear)))
            where = "%s, step %d (%s)" % (name, number, " ".join(step.keys) or "the window opens")
            found = check(step, said)
            if found or os.environ.get("STRAHOMIR_ORCA_VERBOSE"):
                print("%s: heard %r" % (where, said))
            failures += ["%s: %s" % (where, f) for f in found]
            if not desktop.program_running():
                failures.append("%s: the program ended" % where)
                break
    finally:
        desktop.stop_program()
    return failures


def quotes(program, locale_dir):
    failures = []
    with session.Session(locale_dir) as desktop:
        for name, steps in QUOTES:
            failures += run_quote(desktop, program, name, steps)
    return failures


if __name__ == "__main__":
    session.run_test(__doc__, "Orca test", quotes)

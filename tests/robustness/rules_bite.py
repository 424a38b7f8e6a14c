#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Shows that the window rules of window_invariants catch what they are meant to.

    rules_bite.py DRIVER

Takes real dumps of the window (the benefit granted, and a type II contract
with a range walked to its top) and breaks one thing at a time in a copy:
each broken copy must be reported, and the untouched dumps must pass.
"""

import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import driver_run  # noqa: E402
import window_invariants  # noqa: E402

GRANTED = """date 2026-03-01
decimal {sep}
start
dump
pick K1_CB 3
pick K2_CB 0
pick K3_CB 1
pick K4_CB 2
pick K5_CB 0
pick K6_CB 0
click Pension
arrow KlassUD prev
arrow KlassUD prev
arrow KlassUD prev
arrow VuplatuUD next
dump
"""

TYPE_TWO = """date 2026-03-01
decimal {sep}
start
click Tip2
click K1B
pick K2_CB 0
pick K3_CB 1
arrow UpDownK3 next
arrow UpDownK3 next
click maxK2B
click SB9
dump
"""


def setter(name, member, value):
    def change(d):
        d[name][member] = value
    return change


def several(*changes):
    def change(d):
        for c in changes:
            c(d)
    return change


# (what is broken, which dump, the change, a word the report must hold)
BREAKAGES = [
    ("an amount with one decimal", "granted", setter("SumaBigL", "text", "205{sep}5"), "SumaBigL"),
    ("an amount under the other separator", "granted", setter("SumaL", "text", "411{other}00"), "SumaL"),
    ("a coefficient with a binary tail", "granted", setter("EK2", "text", "1{sep}6300000000000001"), "EK2"),
    ("a coefficient with a trailing zero", "granted", setter("EK1", "text", "0{sep}940"), "EK1"),
    ("a coefficient under the other separator", "granted", setter("BMKoef", "text", "2{other}3"), "BMKoef"),
    ("two terms latched", "granted", setter("SB3", "down", True), "SB0"),
    ("no limit latched", "granted", setter("Lim25B", "down", False), "Lim25B"),
    ("the discount offered with the benefit", "granted",
     several(*(setter(n, "visible", True) for n in window_invariants.DISCOUNT_ROW)), "ManyDogL"),
    ("a higher limit enabled with the benefit", "granted", setter("Lim75B", "enabled", True), "Lim75B"),
    ("the benefit ticked in black", "granted", setter("Pension", "color", "#000000"), "green"),
    ("class 14", "granted", setter("KlassE", "text", "14"), "KlassE"),
    ("a new class that is no class", "granted", setter("KlassNewE", "text", "-1"), "KlassNewE"),
    ("four claims", "granted", setter("VuplatuE", "text", "4"), "VuplatuE"),
    ("the panel hidden while switched on", "granted", setter("KL3", "visible", False), "KL3"),
    ("a list with another item", "granted", lambda d: d["K4_CB"]["items"].append("x"), "items"),
    ("the bound warning without its heading", "granted", setter("LK234", "visible", True), "heading"),
    ("the discount shown under type II", "type II",
     several(setter("SB12", "down", True), setter("SB9", "down", False),
             *(setter(n, "visible", True) for n in window_invariants.DISCOUNT_ROW)), "ManyDogL"),
    ("a coefficient above its range", "type II", setter("EK3", "text", "1{sep}21"), "EK3"),
    ("a range button without its spinner", "type II", setter("UpDownK2", "visible", False), "K2"),
    ("the category list beside the boxes", "type II", setter("K1_CB", "visible", True), "K1_CB"),
    ("a person chosen beyond one under type II", "type II", setter("K5_CB", "text", "дві особи"), "K5_CB"),
    ("the panel left with a coefficient when hidden", "type II",
     several(setter("BMEnabB", "down", False), *(setter(n, "visible", False) for n in window_invariants.PANEL),
             setter("BMKoef", "text", "2{sep}3")), "BMKoef"),
]


def dump_of(driver, script):
    outcome = driver_run.run(driver, script.encode("utf-8"), 60)
    if outcome.status != 0:
        sys.exit("the driver failed on a fixed script: %s\n%s" % (outcome.describe(), outcome.stderr_tail()))
    dumps = [r["dump"] for r in outcome.records() if "dump" in r]
    return dumps[0], dumps[-1]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: rules_bite.py DRIVER")
    driver = sys.argv[1]
    failed = 0
    for sep, other in ((",", "."), (".", ",")):
        first, granted = dump_of(driver, GRANTED.format(sep=sep))
        _, type_two = dump_of(driver, TYPE_TWO.format(sep=sep))
        dumps = {"granted": granted, "type II": type_two}
        for name, d in dumps.items():
            broken = window_invariants.check_dump(d, sep, first)
            if broken:
                failed += 1
                print("FAIL under %r: the untouched %s dump is reported: %s" % (sep, name, broken))
        for what, which, change, word in BREAKAGES:
            d = copy.deepcopy(dumps[which])

            def fill(value):
                if not isinstance(value, str):
                    return value
                return value.replace("{sep}", sep).replace("{other}", other)

            change(d)
            for control in d.values():
                for member, value in control.items():
                    control[member] = fill(value)
            broken = window_invariants.check_dump(d, sep, first)
            if not any(word in b for b in broken):
                failed += 1
                print("FAIL under %r: %s (%s dump) is not reported as it should be: %s" % (sep, what, which, broken))
    print("%d rule breakages checked under both separators, %d failed" % (len(BREAKAGES), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

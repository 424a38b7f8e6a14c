# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What must hold in every dump of the calculator window, whatever was done before.

check_dump(dump, sep, first) returns the broken rules as texts; `first` is the
first dump of the same run, against which the fixed parts (the list items and
the set of controls) are compared.
"""

import re

EXCLUSIVE_GROUPS = [
    ["Tip1", "Tip2", "Tip3"],
    ["Lim25B", "Lim50B", "Lim75B"],
    ["SB%d" % i for i in range(13)],
    ["ManyDogB%d" % i for i in range(4)],
]
DISCOUNT_ROW = ["ManyDogL", "ManyDogL2", "ManyDogB0", "ManyDogB1", "ManyDogB2", "ManyDogB3"]
PANEL = ["KL1", "KL2", "KL3", "KL4", "KL5", "VuplatuE", "VuplatuUD", "KlassE", "KlassUD", "KlassNewE", "BMKoef"]
CATEGORIES = ["K1A", "K1B", "K1C", "K1D", "K1E", "K1F"]
CLASSES = {"M"} | {str(i) for i in range(14)}
GREEN = "#008000"
RAISED_HEADING = "Стара\nціна"


class Separator:
    def __init__(self, sep):
        s = re.escape(sep)
        self.sep = sep
        self.money = re.compile(r"-?[0-9]+%s[0-9]{2}" % s)
        # Fifteen significant digits at most, trailing zeros dropped.
        self.number = re.compile(r"-?(0|[1-9][0-9]*)(%s[0-9]*[1-9])?" % s)
        self.warning = re.compile(r"K2\*K3\*K4 (< K1/2|> K1\*3)= (.*)")

    def is_number(self, text):
        if not self.number.fullmatch(text):
            return False
        digits = text.lstrip("-").replace(self.sep, "").lstrip("0")
        return len(digits) <= 15

    def value(self, text):
        return float(text.replace(self.sep, "."))


def fixed_number_texts(name, sep):
    """The design-time texts that a field or label keeps until a handler writes it."""
    if name in ("EK1", "EK2", "EK3", "EK4", "EK5"):
        return {"0%s0" % sep}
    if name in ("EK6", "EK7"):
        return {"1%s0" % sep}
    if name == "BMKoef":
        return {"1%s0" % sep, "1%s00" % sep}
    if name in ("K1L", "K2L", "K3L", "K4L", "K5L"):
        return {"0%s00" % sep}
    if name in ("K6L", "K7L"):
        return {"1%s00" % sep}
    return set()


def check_dump(d, sep, first):
    broken = []
    s = Separator(sep)

    def text(name):
        return d[name]["text"]

    def down(name):
        return d[name]["down"]

    def shown(name):
        return d[name]["visible"]

    if set(d) != set(first):
        broken.append("the dump names other controls than the first: %s" % sorted(set(d) ^ set(first)))
        return broken
    for name, control in first.items():
        if "items" in control and d[name]["items"] != control["items"]:
            broken.append("the items of %s changed" % name)

    for name in ("SumaL", "SumaBigL"):
        if not s.money.fullmatch(text(name)):
            broken.append("%s %r is not an amount with two decimals after %r" % (name, text(name), sep))

    numbers = (["EK%d" % i for i in range(1, 8)] + ["BMKoef"] + ["K%dL" % i for i in range(1, 8)] +
               ["%s%sB" % (end, row) for row in ("K2", "K3", "K4", "K5") for end in ("min", "max")])
    for name in numbers:
        t = text(name)
        if not s.is_number(t) and t not in fixed_number_texts(name, sep):
            broken.append("%s %r is not a number text under %r" % (name, t, sep))
    if text("BaseL") != "291%s49" % sep:
        broken.append("BaseL %r is not the base payment" % text("BaseL"))
    warning = s.warning.fullmatch(text("LK234"))
    if not warning or not (s.is_number(warning.group(2)) or warning.group(2) == "0%s00" % sep):
        broken.append("LK234 %r is not a bound warning" % text("LK234"))
    raised = text("OldSumL") == RAISED_HEADING
    if shown("LK234") != raised or d["OldSumL"]["geometry"][1] != (4 if raised else 16):
        broken.append("the heading %r at top %d does not match the bound warning (%s)" %
                      (text("OldSumL"), d["OldSumL"]["geometry"][1], "shown" if shown("LK234") else "hidden"))

    for group in EXCLUSIVE_GROUPS:
        latched = [name for name in group if down(name)]
        if len(latched) != 1:
            broken.append("exactly one of %s..%s must be latched, not %s" % (group[0], group[-1], latched))

    # The multi-contract discount and the higher limits are offered only for a
    # 12-month contract without the benefit; the discount not under type II.
    twelve = down("SB12")
    granted = d["Pension"]["checked"]
    row_offered = twelve and not down("Tip2") and not granted
    for name in DISCOUNT_ROW:
        if shown(name) != row_offered:
            broken.append("%s is %s while 12 months=%s, type II=%s, benefit=%s" %
                          (name, "shown" if shown(name) else "hidden", twelve, down("Tip2"), granted))
            break
    limits_offered = twelve and not granted
    for name in ("Lim50B", "Lim75B"):
        if d[name]["enabled"] != limits_offered:
            broken.append("%s is %s while 12 months=%s, benefit=%s" %
                          (name, "enabled" if d[name]["enabled"] else "disabled", twelve, granted))
    if not d["Lim25B"]["enabled"]:
        broken.append("Lim25B is disabled")

    if granted and d["Pension"]["color"] != GREEN:
        broken.append("the benefit is ticked but its caption is %s, not green" % d["Pension"]["color"])
    if shown("Pension") != down("Tip3"):
        broken.append("Pension is %s under %s" % ("shown" if shown("Pension") else "hidden",
                                                   [t for t in ("Tip1", "Tip2", "Tip3") if down(t)]))

    type2 = down("Tip2")
    if shown("K1_CB") == type2:
        broken.append("K1_CB is %s with type II %s" % ("shown" if shown("K1_CB") else "hidden",
                                                       "latched" if type2 else "released"))
    for name in CATEGORIES:
        if shown(name) != type2:
            broken.append("%s is %s with type II %s" % (name, "shown" if shown(name) else "hidden",
                                                         "latched" if type2 else "released"))
        if not shown(name) and d[name]["checked"]:
            broken.append("%s is hidden but ticked" % name)
    if d["K5_CB"]["enabled"] != down("Tip3"):
        broken.append("K5_CB is %s outside type III or disabled under it" %
                      ("enabled" if d["K5_CB"]["enabled"] else "disabled"))
    if down("Tip1") and text("K5_CB") != "":
        broken.append("K5_CB holds %r under type I" % text("K5_CB"))
    if type2 and text("K5_CB") != first["K5_CB"]["items"][0]:
        broken.append("K5_CB holds %r under type II" % text("K5_CB"))

    for row in ("K2", "K3", "K4", "K5"):
        parts = ["min%sB" % row, "max%sB" % row, "UpDown%s" % row]
        visible = [shown(p) for p in parts]
        if len(set(visible)) != 1:
            broken.append("the range controls of %s are not shown together: %s" % (row, visible))
            continue
        if visible[0] and all(s.is_number(text(n)) for n in ("E" + row, parts[0], parts[1])):
            lo, hi, v = s.value(text(parts[0])), s.value(text(parts[1])), s.value(text("E" + row))
            if not lo - 1e-9 <= v <= hi + 1e-9:
                broken.append("E%s %r lies outside its range %r..%r" % (row, text("E" + row), text(parts[0]),
                                                                     text(parts[1])))

    klass, new_klass, claims = text("KlassE"), text("KlassNewE"), text("VuplatuE")
    if klass not in CLASSES:
        broken.append("KlassE %r is not a class" % klass)
    # The new-class field is the one field a person may type blanks into.
    if new_klass.replace(" ", "") not in CLASSES:
        broken.append("KlassNewE %r is not a class" % new_klass)
    if claims not in ("0", "1", "2", "3"):
        broken.append("VuplatuE %r is not 0..3" % claims)
    position = d["KlassUD"]["position"]
    if klass != ("M" if position == -1 else str(position)):
        broken.append("KlassE %r does not show the spinner's position %d" % (klass, position))
    if claims != str(d["VuplatuUD"]["position"]):
        broken.append("VuplatuE %r does not show the spinner's position %d" % (claims, d["VuplatuUD"]["position"]))

    panel_shown = down("BMEnabB")
    for name in PANEL:
        if shown(name) != panel_shown:
            broken.append("%s is %s while BMEnabB is %s" % (name, "shown" if shown(name) else "hidden",
                                                           "latched" if panel_shown else "released"))
            break
    if not shown("BMKoef"):
        reset = {"BMKoef": "1%s00" % sep, "KlassE": "2", "VuplatuE": "0", "KlassNewE": "3"}
        for name, want in reset.items():
            if text(name) != want:
                broken.append("the hidden panel holds %s %r, not its default %r" % (name, text(name), want))
    return broken


def reached(d):
    """The deep states that a dump shows, for the run's summary."""
    states = []
    if d["Pension"]["checked"]:
        states.append("benefit granted")
    if d["KlassE"]["text"] == "M":
        states.append("past class M")
    if d["VuplatuE"]["text"] == "3":
        states.append("3 claims")
    if d["LK234"]["visible"]:
        states.append("bound warning")
    if d["Tip2"]["down"] and any(d[c]["checked"] for c in CATEGORIES):
        states.append("category ticked")
    for row in ("K2", "K3", "K4", "K5"):
        if d["min%sB" % row]["visible"] and d["E" + row]["text"] == d["max%sB" % row]["text"]:
            states.append("range at its top")
            break
    if not d["BMEnabB"]["down"]:
        states.append("bonus-malus off")
    if d["Pension"]["checked"] and not d["SB12"]["down"]:
        states.append("benefit under a short term")
    if d["ManyDogB3"]["down"]:
        states.append("discount 15%")
    if d["Lim75B"]["down"]:
        states.append("limit 75 000")
    return states

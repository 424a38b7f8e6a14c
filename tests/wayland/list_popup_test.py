# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A drop-down list on weston, with a real pointer: the click on its arrow
opens the item list right below the list's box and as wide as it, below the
window's own title bar, and a click on an item closes it and puts the item
into the list, whose coefficient field then shows the tariff's value.

    list_popup_test.py PROGRAM DRIVER
"""


from desktop import Calculator, Desktop, design, run_test, wait_until


def main(program, driver):
    layout = design(driver)
    client = (layout["Form1"]["width"], layout["Form1"]["height"])
    failures = []
    with Desktop() as desk:
        calc = Calculator(desk, program, client)
        try:
            for name, coefficient in (("K2_CB", "EK2"), ("K5_CB", "EK5")):
                left, top, width, height = layout[name]["geometry"]
                x0, y0 = calc.client_origin()
                field = (x0 + left, y0 + top, width, height)
                c_left, c_top, c_width, c_height = layout[coefficient]["geometry"]
                value = (x0 + c_left, y0 + c_top, c_width, c_height)
                before = desk.screen().region(*value)
                calc.click_control(layout[name], dx=width - 4)
                desk.park()
                desk.settle()
                popups = wait_until(lambda: desk.popups(calc.process.pid), 5)
                if not popups:
                    failures.append("%s: a click on its arrow opened no list" % name)
                    continue
                popup = popups[0]
                if (popup.x0, popup.y0, popup.rect[2]) != (field[0], field[1] + height, width):
                    failures.append("%s: the list opened at %r, not right below the box %r" % (name, popup.rect, field))
                desk.click(popup.x0 + width // 2, popup.y0 + 8)
                desk.park()
                desk.settle()
                if not calc.running():
                    failures.append("%s: picking an item ended the program; it said:\n%s" % (name, calc.said()))
                    break
                if desk.popups(calc.process.pid):
                    failures.append("%s: the list stayed open after an item was picked" % name)
                if desk.screen().region(*value) == before:
                    failures.append("%s: the pick did not change %s" % (name, coefficient))
        finally:
            calc.stop()
    return failures


if __name__ == "__main__":
    run_test(main, __doc__, "lists on weston", "open below their box and pick")

# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The error box stays in front of the window it blocks, on weston with a real
pointer: a click on the main window neither raises that window over the box
nor reaches its controls (the box stays modal), every part of the box's own
title bar leaves the box up and the program running, and its close button
closes the box alone.

    error_box_test.py PROGRAM DRIVER
"""


from desktop import Calculator, Desktop, design, run_test, wait_until

TITLE = "Помилка вибору коефіцієнтів"
STEP = 8
CLOSE_AT_MOST = 40
# Controls a blocked click may land on; the first one the box leaves uncovered is used.
TARGETS = ["Tip1", "Tip2", "SB0", "SB6", "ManyDogB1", "Lim50B"]


def inside(point, view):
    x, y = point
    return view.x0 <= x < view.x1 and view.y0 <= y < view.y1


def main(program, driver):
    layout = design(driver)
    client = (layout["Form1"]["width"], layout["Form1"]["height"])
    failures = []
    with Desktop() as desk:
        calc = Calculator(desk, program, client)

        def box():
            return desk.window(TITLE, calc.process.pid)

        def open_box():
            # The benefit refused: contract type III is latched, but no
            # vehicle category is chosen yet.
            calc.click_control(layout["Pension"])
            desk.park()
            desk.settle()
            return wait_until(box, 5)

        try:
            if not open_box():
                return ["a click on the benefit box showed no error box; the program said:\n" + calc.said()]
            desk.key("Return")
            desk.park()
            desk.settle()
            if box():
                return ["Return did not close the error box"]
            before = calc.client_pixels()

            shown = open_box()
            if not shown:
                return ["the second click on the benefit box showed no error box"]
            main_window = calc.window()
            if not shown.above(main_window):
                failures.append("the error box opened behind the main window: %r, %r" % (shown, main_window))
            x0, y0 = calc.client_origin()
            target = None
            for name in TARGETS:
                left, top, width, height = layout[name]["geometry"]
                centre = (x0 + left + width // 2, y0 + top + height // 2)
                if not inside(centre, shown):
                    target = name
                    break
            box_pixels = desk.screen().region(*shown.rect)

            def in_front(what):
                desk.park()
                desk.settle()
                if not calc.running():
                    failures.append("%s: the program ended with status %s; it said:\n%s"
                                    % (what, calc.process.returncode, calc.said()))
                    return False
                now, behind = box(), calc.window()
                if now is None or behind is None:
                    failures.append("%s: a window left the screen (box %r, main %r)" % (what, now, behind))
                    return False
                if not now.above(behind):
                    failures.append("%s: the main window came in front of the error box" % what)
                    return False
                if now.rect != shown.rect:
                    failures.append("%s: the box moved from %r to %r" % (what, shown.rect, now.rect))
                    return False
                if not wait_until(lambda: desk.screen().region(*shown.rect) == box_pixels, 3):
                    desk.screen().save_png("error_box_failure.png")
                    failures.append("%s: the box is no longer seen whole" % what)
                    return False
                return True

            if target is None:
                return failures + ["the box covers every control a blocked click could try"]
            calc.click_control(layout[target])
            if not in_front("a click on %s in the main window" % target):
                return failures
            calc.click_control(layout["Label1"])
            if not in_front("a click on a label of the main window"):
                return failures

            # The box's own title bar, left to right, its close button last.
            # Its bar is as tall as the main window's: both are drawn alike.
            band_top, band_bottom = calc.title_band()
            middle = shown.y0 + (band_bottom - band_top) // 2
            for what, button, times in (("a double click", 1, 2), ("a right click", 3, 1), ("a middle click", 2, 1)):
                desk.click(shown.x0 + shown.rect[2] // 2, middle, button, times)
                if not in_front(what + " on the box's title"):
                    return failures
            closed_at = None
            for x in range(shown.x0 + 1, shown.x1, STEP):
                desk.click(x, middle)
                desk.park()
                desk.settle()
                if box() is None:
                    closed_at = x
                    break
                if not in_front("a click on the box's title bar at x=%d" % (x - shown.x0)):
                    return failures
            if closed_at is None:
                failures.append("no click on the box's title bar closed it")
            elif closed_at < shown.x1 - CLOSE_AT_MOST:
                failures.append("a click at x=%d, left of the close button, closed the box" % (closed_at - shown.x0))
            if not calc.running():
                failures.append("closing the box ended the program with status %s" % calc.process.returncode)
            elif calc.window() is None:
                failures.append("the main window left the screen with the box")
            elif not wait_until(lambda: calc.client_pixels() == before, 3):
                desk.screen().save_png("error_box_failure.png")
                failures.append("the main window changed while the box blocked it: a blocked click reached %s"
                                % target)
        finally:
            calc.stop()
    return failures


if __name__ == "__main__":
    run_test(main, __doc__, "error box on weston", "stayed in front")

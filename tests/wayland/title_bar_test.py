# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every part of the window's title bar, clicked with a real pointer on weston,
leaves the program running with what the agent entered: the icon, the title,
the place where a maximise button would be, minimise (the window comes back
through weston's switcher), the bar's top edge, and double, right and middle
clicks on the title. The close button, met last, ends the program with
status 0.

    title_bar_test.py PROGRAM DRIVER
"""


from desktop import Calculator, Desktop, design, run_test, wait_until

# A sweep of the bar's middle row, left to right, one click every STEP pixels.
STEP = 8
# The close button sits at the bar's right end, within this many pixels.
CLOSE_AT_MOST = 40


def main(program, driver):
    layout = design(driver)
    client = (layout["Form1"]["width"], layout["Form1"]["height"])
    failures = []
    with Desktop() as desk:
        calc = Calculator(desk, program, client)
        try:
            # What the agent entered: contract type I and a term of 3 months.
            calc.click_control(layout["Tip1"])
            calc.click_control(layout["SB3"])
            desk.park()
            desk.settle()
            home = calc.window()
            # The list that has the keyboard focus, where the caret blinks.
            caret = layout["K1_CB"]["geometry"]
            entered = calc.client_pixels(caret)
            top, client_top = calc.title_band(home)
            middle = (top + client_top) // 2

            def check(what):
                """The program runs, its window is where it was, showing what was entered."""
                desk.park()
                desk.settle()
                now = calc.window()
                if now is None and wait_until(lambda: not calc.running(), 2):
                    return None
                if not calc.running():
                    failures.append("%s: the program ended with status %s; it said:\n%s"
                                    % (what, calc.process.returncode, calc.said()))
                    return False
                if now is None:
                    # Minimised: weston's switcher brings it back.
                    desk.switch_window()
                    desk.park()
                    desk.settle()
                    now = wait_until(calc.window, 5)
                    if now is None:
                        failures.append("%s: the window did not come back from the switcher" % what)
                        return False
                if now.rect != home.rect:
                    failures.append("%s: the window moved from %r to %r" % (what, home.rect, now.rect))
                    return False
                if not wait_until(lambda: calc.client_pixels(caret) == entered, 3):
                    desk.screen().save_png("title_bar_failure.png")
                    failures.append("%s: the window no longer shows what was entered" % what)
                    return False
                return True

            clicks = [
                ("a double click on the title", (home.x0 + home.rect[2] // 2, middle), 1, 2),
                ("a right click on the title", (home.x0 + home.rect[2] // 2, middle), 3, 1),
                ("a middle click on the title", (home.x0 + home.rect[2] // 2, middle), 2, 1),
                ("a double click on the icon", (home.x0 + 10, middle), 1, 2),
                ("a right click on the icon", (home.x0 + 10, middle), 3, 1),
            ]
            # The bar's top edge, where a frame would resize the window.
            for x in range(home.x0 + 1, home.x1 - CLOSE_AT_MOST, 80):
                clicks.append(("a click on the top edge at x=%d" % (x - home.x0), (x, top + 1), 1, 1))
            for what, (x, y), button, times in clicks:
                desk.click(x, y, button, times)
                survived = check(what)
                if survived is None:
                    failures.append("%s ended the program with status %s" % (what, calc.process.returncode))
                if not survived:
                    return failures

            # Left to right along the middle of the bar, minimise and the place
            # of a maximise button on the way, until the close button.
            closed_at = None
            for x in range(home.x0 + 1, home.x1, STEP):
                desk.click(x, middle)
                survived = check("a click on the title bar at x=%d" % (x - home.x0))
                if survived is None:
                    closed_at = x
                    break
                if not survived:
                    return failures
            if closed_at is None:
                failures.append("no click on the title bar closed the window")
            else:
                status = calc.process.wait(10)
                if status != 0:
                    failures.append("the click at x=%d ended the program with status %d; it said:\n%s"
                                    % (closed_at - home.x0, status, calc.said()))
                elif closed_at < home.x1 - CLOSE_AT_MOST:
                    failures.append("a click at x=%d, left of the close button, ended the program"
                                    % (closed_at - home.x0))
                elif wait_until(lambda: calc.window() is None, 5) is None:
                    failures.append("the window stayed on screen after the program ended")
        finally:
            calc.stop()
    return failures


if __name__ == "__main__":
    run_test(main, __doc__, "title bar on weston", "every click survived")

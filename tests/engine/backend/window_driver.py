#!/usr/bin/python3
"""Drives a windowed run under an X server (run it inside xvfb-run).

    window_driver.py --title TITLE --action click|close|none --expect TEXT -- PROGRAM ARGS...

Starts PROGRAM, waits for its window named TITLE, then clicks the middle of the window with the
XTEST extension (click), or asks the window to close as a window manager's close button does, with
a WM_DELETE_WINDOW message (close), or leaves it alone (none: the program ends by itself). Passes
when the program then ends by itself within the time limit with exit code 0 and its output holds
TEXT. Exits 77 (skipped) when python3-xlib is missing.
"""
import argparse
import subprocess
import sys
import time

try:
    from Xlib import X, Xatom, display, protocol
    from Xlib.ext import xtest
except ImportError:
    print("python3-xlib is missing (scripts/setup.sh installs it): skipped")
    sys.exit(77)

LIMIT_S = 60


def find_window(d, title):
    pending = [d.screen().root]
    while pending:
        w = pending.pop()
        try:
            if w.get_wm_name() == title and w.get_attributes().map_state == X.IsViewable:
                return w
            pending.extend(w.query_tree().children)
        except Exception:  # windows come and go while we look
            continue
    return None


def click_middle(d, w):
    g = w.get_geometry()
    origin = w.translate_coords(d.screen().root, 0, 0)
    x, y = -origin.x + g.width // 2, -origin.y + g.height // 2
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    d.sync()
    time.sleep(0.1)  # a real press and release, frames apart
    xtest.fake_input(d, X.ButtonPress, 1)
    d.sync()
    time.sleep(0.1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()


def ask_to_close(d, w):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    w.send_event(event)
    d.sync()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", required=True)
    parser.add_argument("--action", choices=["click", "close", "none"], required=True)
    parser.add_argument("--expect", default="")
    parser.add_argument("command", nargs="+")
    a = parser.parse_args()

    d = display.Display()
    app = subprocess.Popen(a.command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    deadline = time.monotonic() + LIMIT_S
    window = None
    while a.action != "none" and window is None and app.poll() is None and time.monotonic() < deadline:
        window = find_window(d, a.title)
        if window is None:
            time.sleep(0.05)
    if a.action != "none" and window is None:
        app.kill()
        print(app.communicate()[0])
        print(f"no window named {a.title!r} appeared")
        return 1
    if a.action == "click":
        click_middle(d, window)
    elif a.action == "close":
        ask_to_close(d, window)
    try:
        out = app.communicate(timeout=max(1.0, deadline - time.monotonic()))[0]
    except subprocess.TimeoutExpired:
        app.kill()
        print(app.communicate()[0])
        print(f"the program did not end within {LIMIT_S} s after the {a.action}")
        return 1
    print(out)
    if app.returncode != 0:
        print(f"the program ended with exit code {app.returncode}, not 0")
        return 1
    if a.expect not in out:
        print(f"its output lacks {a.expect!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

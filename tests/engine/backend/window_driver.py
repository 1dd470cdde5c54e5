#!/usr/bin/python3
"""Drives a windowed run under an X server (run it inside xvfb-run).

    window_driver.py --title TITLE [--ready TEXT] [--busy] [--resize WxH] --action click|close|none
                     [--at X,Y] --expect TEXT -- PROGRAM ARGS...

Starts PROGRAM, waits for its window named TITLE (and, with --ready, for a line of its output that
holds the ready TEXT, the program's sign that it handles input), with --resize makes the window W x H
as a user dragging its border does (and gives the program a second to follow), then clicks the
middle of the window, or the point X,Y of it with --at, with the XTEST extension (click), or asks the
window to close as a window manager's close button does, with a WM_DELETE_WINDOW message (close), or
leaves it alone (none: the program ends by itself). With --busy the program is stopped for half a second around the action, as on a loaded
machine, so that it meets the action's events all at once. Passes when the program then ends by
itself within the time limit with exit code 0 and its output holds TEXT. Exits 77 (skipped) when
python3-xlib is missing.
"""
import argparse
import os
import signal
import subprocess
import sys
import threading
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


def click(d, w, at=None):
    g = w.get_geometry()
    origin = w.translate_coords(d.screen().root, 0, 0)
    x, y = at if at else (g.width // 2, g.height // 2)
    x, y = -origin.x + x, -origin.y + y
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


class Output:
    """The program's output, read as it comes, with a sign once a line holds the ready text."""

    def __init__(self, stream, ready):
        self.lines = []
        self.ready = threading.Event()
        self._ready_text = ready
        self._reader = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._reader.start()

    def _read(self, stream):
        for line in stream:
            self.lines.append(line)
            if self._ready_text and self._ready_text in line:
                self.ready.set()
        self.ready.set()  # the program ended: nothing more will come

    def text_so_far(self):
        return "".join(self.lines)

    def text(self):
        self._reader.join()
        return "".join(self.lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", required=True)
    parser.add_argument("--ready", default="")
    parser.add_argument("--busy", action="store_true")
    parser.add_argument("--action", choices=["click", "close", "none"], required=True)
    parser.add_argument("--expect", default="")
    parser.add_argument("--resize", default="")
    parser.add_argument("--at", default="")
    parser.add_argument("command", nargs="+")
    a = parser.parse_args()

    d = display.Display()
    app = subprocess.Popen(a.command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = Output(app.stdout, a.ready)
    deadline = time.monotonic() + LIMIT_S
    window = None
    while a.action != "none" and window is None and app.poll() is None and time.monotonic() < deadline:
        window = find_window(d, a.title)
        if window is None:
            time.sleep(0.05)
    if a.action != "none" and window is None:
        app.kill()
        print(output.text())
        print(f"no window named {a.title!r} appeared")
        return 1
    if a.ready and not (output.ready.wait(max(0.0, deadline - time.monotonic())) and a.ready in output.text_so_far()):
        app.kill()
        print(output.text())
        print(f"the program never printed {a.ready!r}")
        return 1
    if a.resize:
        width, height = (int(n) for n in a.resize.split("x"))
        window.configure(width=width, height=height)
        d.sync()
        time.sleep(1)
    if a.busy:
        os.kill(app.pid, signal.SIGSTOP)
    if a.action == "click":
        click(d, window, tuple(int(n) for n in a.at.split(",")) if a.at else None)
    elif a.action == "close":
        ask_to_close(d, window)
    if a.busy:
        time.sleep(0.5)
        os.kill(app.pid, signal.SIGCONT)
    try:
        app.wait(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        app.kill()
        print(output.text())
        print(f"the program did not end within {LIMIT_S} s after the {a.action}")
        return 1
    out = output.text()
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

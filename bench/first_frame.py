#!/usr/bin/env python3
"""Time from exec to the first frame on the screen, measured from outside.

    first_frame.py [--timeout S] [--settle S] -- COMMAND [ARGS...]

Runs COMMAND on the X display in $DISPLAY (a virtual one with a black root
window: Xvfb -br) and watches the middle of the screen, a box of a quarter
of its area that a centred 640 x 480 window covers and its window frame
does not: the first frame is on the screen when 0.2% of the box's pixels (every
fourth of every fourth row, looked at every millisecond or so) are no longer
black. Prints the milliseconds from just before the exec to that moment,
then ends the program (after --settle seconds). Works for any program, so
that felohop and the peer are measured the same way.
"""
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, enough to read a ZPixmap.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def main():
    args = sys.argv[1:]
    timeout, settle = 10.0, 0.5
    while args and args[0] != "--":
        if args[0] == "--timeout":
            timeout = float(args[1])
        elif args[0] == "--settle":
            settle = float(args[1])
        else:
            sys.exit("first_frame.py: unknown option " + args[0])
        args = args[2:]
    command = args[1:]
    if not command:
        sys.exit(__doc__)

    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("first_frame.py: cannot open the display")
    root = x11.XDefaultRootWindow(display)
    width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)

    box_w, box_h = width // 2, height // 2
    box_x, box_y = (width - box_w) // 2, (height - box_h) // 2

    def lit_share():
        """The share of the box's sampled pixels that are not black."""
        image = x11.XGetImage(display, root, box_x, box_y, box_w, box_h, ALL_PLANES, ZPIXMAP)
        if not image:
            return 0.0
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        x11.XFree(im.data)
        x11.XFree(image)
        if im.bits_per_pixel != 32:
            sys.exit("first_frame.py: the display must have 32 bits per pixel (Xvfb -screen 0 WxHx24)")
        lit = total = 0
        for row in range(0, box_h, 4):
            pixels = memoryview(raw[row * im.bytes_per_line:row * im.bytes_per_line + box_w * 4]).cast("I")
            for value in pixels[::4]:
                total += 1
                if value & 0xFFFFFF:
                    lit += 1
        return lit / max(total, 1)

    start = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    while time.monotonic() - start < timeout and game.poll() is None:
        if lit_share() >= 0.002:
            shown = time.monotonic()
            break
        time.sleep(0.001)
    time.sleep(settle)
    if game.poll() is None:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    if shown is None:
        print("first_frame: no frame within %.0f s" % timeout)
        return 1
    print("first_frame_ms=%.1f" % ((shown - start) * 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())

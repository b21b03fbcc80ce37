#!/usr/bin/env python3
"""An installer written in Python, as the caller matrix runs it: ctypes, optionally a window
of its own made through Xlib (--window own) and the library unloaded before the end
(--dlclose)."""
import _ctypes
import ctypes
import sys


def own_window():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.stderr.write("sin pantalla\n")
        sys.exit(4)
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    window = xlib.XCreateSimpleWindow(display, xlib.XDefaultRootWindow(display), 40, 40, 500,
                                      400, 0, 0, 0xFFFFFF)
    xlib.XMapWindow(display, window)
    xlib.XSync(display, 0)
    return window


def main():
    library = ctypes.CDLL(sys.argv[1])
    window = own_window() if "--window" in sys.argv and "own" in sys.argv else 0
    if window:
        print("ventana", window, flush=True)
    buffer = ctypes.create_string_buffer(4096)
    print("CheckInstalledKorvella", library.CheckInstalledKorvella(0), flush=True)
    print("EsServidor", library.EsServidor(), flush=True)
    answer = library.ReadInstallPath(0, buffer)
    print("ReadInstallPath", answer, buffer.value.decode("cp1252"), flush=True)
    print("CheckUseBDE", library.CheckUseBDE(window), flush=True)
    if "--dlclose" in sys.argv:
        _ctypes.dlclose(library._handle)
    print("fin", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The installer library loaded by a program with no Qt of its own and no display, as a
Python installer loads it: ctypes, isolated settings folders, buffers read back. The windows
are answered on standard error, so a child process runs the calls and this one reads what it
wrote."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

CHILD = r'''
import ctypes, sys
library = ctypes.CDLL(sys.argv[1])
buffer = ctypes.create_string_buffer(4096)
print("ReadInstallPath", library.ReadInstallPath(0, buffer), buffer.value.decode("cp1252"))
buffer = ctypes.create_string_buffer("Orvanta.exe".encode("cp1252"), 4096)
print("ExistsFile", library.ExistsFile(0, buffer), buffer.value.decode("cp1252"))
buffer = ctypes.create_string_buffer("Falta.exe".encode("cp1252"), 4096)
print("ExistsFile", library.ExistsFile(0, buffer), buffer.value.decode("cp1252"))
print("CheckUseOrvanta", library.CheckUseOrvanta(0))
'''


def main():
    library = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                      "PENDRAKO_HEADLESS")}
        environment["KORVELLA_USER_DIR"] = os.path.join(root, "usuario")
        environment["KORVELLA_MACHINE_DIR"] = os.path.join(root, "maquina")
        environment["XDG_RUNTIME_DIR"] = root
        for folder in ("usuario", "maquina"):
            os.mkdir(os.path.join(root, folder))

        # The product's program running on this machine, found by its Windows name.
        program = os.path.join(root, "Orvanta.exe")
        shutil.copy("/bin/sleep", program)
        orvanta = subprocess.Popen([program, "30"])
        try:
            time.sleep(0.2)
            child = subprocess.run([sys.executable, "-c", CHILD, library],
                                   env=environment, capture_output=True, timeout=60)
        finally:
            orvanta.kill()
            orvanta.wait()
        output = child.stdout.decode("utf-8").splitlines()
        errors = child.stderr.decode("utf-8")

        # The first read records the default folder; nothing is installed there.
        expected = [
            "ReadInstallPath 0 /opt/Korvella/",
            "ExistsFile 0 NOT EXISTS",
            "ExistsFile 0 NOT EXISTS",
            "CheckUseOrvanta 1",
        ]
        if child.returncode != 0:
            failures.append("the child failed with %d: %s" % (child.returncode, errors))
        if output != expected:
            failures.append("output %r, expected %r" % (output, expected))
        question = ("Instalación: La instalación ha detectado que Korvella Windows está en "
                    "ejecución en esta máquina...")
        if question not in errors:
            failures.append("the question was not answered on standard error: %r" % errors)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

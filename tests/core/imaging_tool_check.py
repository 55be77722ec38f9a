#!/usr/bin/python3
"""Runs kestrove-convert.exe on picture files that the imaging service refuses and checks
the sentence in its JSON answer. Usage: imaging_tool_check.py EMULATOR TOOL FIXTURE_FOLDER"""
import json
import subprocess
import sys

emulator, tool, folder = sys.argv[1:4]

cases = [
    ("animated.gif", "png", "Animated GIF isn't supported: only one frame would survive."),
    ("pages.tif", "jpg", "Multi-page TIFF isn't supported yet: only one page would survive."),
    ("fake.heic", "png", "Windows can't read HEIC yet. Install \"HEIF Image Extensions\" from the Microsoft Store, "
                         "then try again."),
    ("truncated.png", "gif", "This PNG is damaged, incomplete or unsupported."),
    ("cmyk.jpg", "png", "This CMYK image couldn't be colour-managed. Export it as RGB, then try again."),
]

failures = 0
for name, target, sentence in cases:
    source = "Z:" + (folder + "/" + name).replace("/", "\\")
    run = subprocess.run([emulator, tool, source, target], capture_output=True, text=True, timeout=120)
    try:
        answer = json.loads(run.stdout)
    except ValueError:
        answer = {}
    if run.returncode != 1 or answer.get("ok") is not False or answer.get("error") != sentence \
            or answer.get("savedPath") != "":
        failures += 1
        print("FAIL %s -> %s: exit code %d, output %r" % (name, target, run.returncode, run.stdout))
    else:
        print("ok   %s -> %s: %s" % (name, target, sentence))
sys.exit(1 if failures else 0)

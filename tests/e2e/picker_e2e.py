#!/usr/bin/python3
"""The picker end to end under Wine: Wine's file browser shows a folder, kestrove.exe runs,
and picker_driver.exe presses on a file, drags it, taps Shift and drops it on a tile placed
by the picker's own layout. Each case checks the file saved beside the source under its
name, read back by Pillow or ffprobe, and the road the program's log took.

    picker_e2e.py --build BUILD --app KESTROVE_EXE --driver DRIVER_EXE --work DIR

A screenshot of the open picker is saved as BUILD/picker-e2e.png. The last case quits the
program while its conversion runs: shut-down waits for the job.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
import wave

from PIL import Image, ImageDraw

# In the file browser, relative to its window: the first file's row, and empty space
# below the rows. The window opens at the same place and size every time.
FIRST_ROW = (195, 110)
EMPTY = (300, 240)
# Where the drag goes before Shift is tapped: clear of the browser window.
TAP = (900, 420)

TAPPED = "Shift tapped while mouse button held in Explorer"
GAVE_UP = "menu not shown (no supported single-file drag detected)"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Desktop:
    """The build's Wine prefix and display, the program's log, and the processes started."""

    def __init__(self, build, driver):
        self.build = build
        self.driver = driver
        self.wine_run = os.path.join(build, "wine-run")
        prefix = os.path.join(build, "wine", "prefix", "drive_c", "users", "root", "AppData")
        self.log_path = os.path.join(prefix, "Local", "Kestrove", "kestrove.log")
        self.settings_path = os.path.join(prefix, "Roaming", "Kestrove", "settings.ini")
        self.log_offset = 0
        env = {}
        with open(os.path.join(build, "wine", "env")) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                env[key] = value
        self.env = dict(os.environ, DISPLAY=env["DISPLAY"])

    # The log is shared with earlier runs: each case reads only what came after its mark.
    def mark(self):
        self.log_offset = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0

    def lines(self):
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, "rb") as f:
            f.seek(self.log_offset)
            text = f.read().decode("utf-8", "replace")
        # "2026-12-14 14:09:01.123  text": the event after the time stamp and two blanks.
        return [line[25:] for line in text.splitlines() if len(line) > 25]

    def wait_for_line(self, start, seconds, driver=None):
        """Until a line with this start is logged; gives up early when the driver has ended."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if any(line.startswith(start) for line in self.lines()):
                return True
            if driver is not None and driver.poll() is not None:
                return False
            time.sleep(0.05)
        return False

    def wait_for_result(self):
        """A drop on a tile starts a conversion: wait for its log line."""
        if self.wait_for_line("Drop: on", 2):
            self.wait_for_line("saved ", 30)

    def drive(self, *steps):
        return subprocess.Popen([self.wine_run, self.driver, *map(str, steps)], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)


class Browser:
    """Wine's file browser on one folder, closed again by the processes showing that folder."""

    def __init__(self, desktop, folder):
        self.desktop = desktop
        self.folder = folder
        self.marker = "explorer.exe /root," + windows_path(folder)

    def __enter__(self):
        subprocess.Popen([self.desktop.wine_run, "explorer.exe", "/root," + windows_path(self.folder)],
                         env=self.desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def __exit__(self, *_):
        # The browser's process is reparented by Wine's loader: find it by its command line.
        for line in subprocess.run(["ps", "-eo", "pid=,args="], capture_output=True, text=True).stdout.splitlines():
            pid, _, args = line.strip().partition(" ")
            if self.marker in args:
                try:
                    os.kill(int(pid), 15)
                except ProcessLookupError:
                    pass
        time.sleep(0.3)


def drag_steps(title, grab=FIRST_ROW):
    """Press on the row and pull it past the drag threshold to the tap point."""
    gx, gy = grab
    return ["w", title, "s", 300, "r", gx, gy, "s", 150, "d", "s", 150,
            "r", gx + 4, gy + 3, "s", 30, "r", gx + 8, gy + 6, "s", 30, "r", gx + 12, gy + 9, "s", 30,
            "g", TAP[0], TAP[1], "s", 300]


SHIFT = ["k", 0x10, 0x2A]  # left Shift, as VK_SHIFT with its scan code


def make_fixtures(work):
    shutil.rmtree(work, ignore_errors=True)
    def folder(name, *files):
        path = os.path.join(work, name)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        return [os.path.join(path, f) for f in files]

    def picture(width, height):
        # Asymmetric, with detail, so a lost orientation or a copied file shows.
        image = Image.new("RGB", (width, height), (30, 60, 160))
        draw = ImageDraw.Draw(image)
        for x in range(0, width, 6):
            draw.line([(x, 0), (width - x, height)], fill=(x * 7 % 256, 200 - x % 150, 90), width=2)
        draw.rectangle([10, 10, 30, 50], fill=(220, 30, 30))
        draw.rectangle([10, 10, 50, 20], fill=(220, 30, 30))
        return image

    fixtures = {}
    (fixtures["webp"],) = folder("webp-case", "photo.webp")
    picture(120, 90).save(fixtures["webp"], "WEBP", lossless=True)
    (fixtures["jpg"],) = folder("jpg-case", "photo.jpg")
    picture(400, 300).save(fixtures["jpg"], "JPEG", quality=97)
    fixtures["two"] = folder("two-case", "a.png", "b.png")
    for path in fixtures["two"]:
        picture(40, 30).save(path)
    (fixtures["nodrag"],) = folder("nodrag-case", "photo.png")
    picture(40, 30).save(fixtures["nodrag"])
    (fixtures["paging"],) = folder("paging-case", "photo.png")
    picture(120, 90).save(fixtures["paging"])
    (fixtures["audio"],) = folder("audio-case", "song.wav")
    with wave.open(fixtures["audio"], "wb") as w:  # 30 s of a stereo tone
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(44100)
        period = bytes(range(0, 200, 2)) * 4
        w.writeframes(period * (30 * 44100 * 4 // len(period)))
    return fixtures


class Run:
    def __init__(self):
        self.failures = []

    def check(self, case, ok, what):
        print(("ok   " if ok else "FAIL ") + case + ": " + what)
        if not ok:
            self.failures.append(case + ": " + what)

    def road(self, case, lines, expected):
        """Each expected line start appears, in this order."""
        at = 0
        for start in expected:
            found = next((i for i in range(at, len(lines)) if lines[i].startswith(start)), None)
            self.check(case, found is not None, "log line " + repr(start))
            if found is not None:
                at = found + 1

    def files(self, case, folder, expected):
        names = sorted(n for n in os.listdir(folder) if not n.startswith("."))
        self.check(case, names == sorted(expected), "files beside the source: " + ", ".join(names))


def finish_driver(run, case, driver, seconds=30):
    try:
        _, err = driver.communicate(timeout=seconds)
    except subprocess.TimeoutExpired:
        driver.kill()
        _, err = driver.communicate()
    run.check(case, driver.returncode == 0, "driver ran its steps " + (err or "").strip())


class Gate:
    """A file the driver waits for (step "f") before its next steps. The test opens it once
    the log shows that the program got there, so the driver never races the program, however
    slow the machine."""

    def __init__(self, folder, name):
        self.path = folder + "." + name  # beside the folder the browser shows, not in it
        if os.path.exists(self.path):
            os.remove(self.path)

    def step(self):
        return ["f", windows_path(self.path)]

    def open_after(self, desk, driver, line, seconds=20):
        found = desk.wait_for_line(line, seconds, driver)
        open(self.path, "w").close()
        return found


def case_webp_to_png(desk, run, fx, shot):
    case = "WebP to PNG"
    folder = os.path.dirname(fx["webp"])
    shown, photographed = Gate(folder, "shown"), Gate(folder, "photographed")
    desk.mark()
    with Browser(desk, folder):
        # 10 targets for a picture: page 1 holds 8 and More; PNG is the second.
        driver = desk.drive(*drag_steps("webp-case"), "o", *SHIFT, *shown.step(), "t", 10, 0, 1, "s", 400,
                            *photographed.step(), "u", "s", 200)
        if shown.open_after(desk, driver, "menu shown"):
            time.sleep(1.2)  # the glide onto the tile and its hover wash
            desk.screenshot(shot)
        open(photographed.path, "w").close()
        finish_driver(run, case, driver)
        desk.wait_for_result()
    run.road(case, desk.lines(), [TAPPED, "DragEnter: photo.webp (allowed effects ", "menu shown (after ",
                                  "Drop: on PNG Lossless tile", "saved photo.png"])
    run.files(case, folder, ["photo.webp", "photo.png"])
    out = os.path.join(folder, "photo.png")
    if os.path.exists(out):
        with Image.open(out) as png, Image.open(fx["webp"]) as webp:
            run.check(case, png.format == "PNG" and png.size == webp.size, "Pillow reads a %s %s" % (png.format, png.size))
            run.check(case, png.convert("RGB").tobytes() == webp.convert("RGB").tobytes(), "pixels equal the lossless source")


def case_smaller_jpg(desk, run, fx):
    case = "smaller JPG"
    folder = os.path.dirname(fx["jpg"])
    shown = Gate(folder, "shown")
    desk.mark()
    with Browser(desk, folder):
        # 11 targets for a JPG: the smaller JPG comes first.
        driver = desk.drive(*drag_steps("jpg-case"), "o", *SHIFT, *shown.step(), "t", 11, 0, 0, "s", 400,
                            "u", "s", 200)
        shown.open_after(desk, driver, "menu shown")
        finish_driver(run, case, driver)
        desk.wait_for_result()
    run.road(case, desk.lines(), [TAPPED, "DragEnter: photo.jpg (allowed effects ", "menu shown (after ",
                                  "Drop: on JPG Smaller 70% tile", "saved photo compressed.jpg"])
    run.files(case, folder, ["photo.jpg", "photo compressed.jpg"])
    out = os.path.join(folder, "photo compressed.jpg")
    if os.path.exists(out):
        with Image.open(out) as jpg:
            run.check(case, jpg.format == "JPEG" and jpg.size == (400, 300), "Pillow reads a %s %s" % (jpg.format, jpg.size))
        run.check(case, os.path.getsize(out) < os.path.getsize(fx["jpg"]), "smaller than the source")


def case_two_files(desk, run, fx):
    case = "two files"
    folder = os.path.dirname(fx["two"][0])
    refused = Gate(folder, "refused")
    desk.mark()
    with Browser(desk, folder):
        # A rubber band over both rows selects them; the drag then carries both. Escape
        # ends the drag without dropping anywhere.
        ex, ey = EMPTY
        band = [step for x, y in [(ex - 10, ey - 10), (250, 160), (210, 125), (180, 100)] for step in ("r", x, y, "s", 30)]
        driver = desk.drive("w", "two-case", "s", 300, "r", ex, ey, "d", "s", 100, *band, "s", 100, "u", "s", 300,
                            *drag_steps("two-case")[2:], "o", *SHIFT, *refused.step(),
                            "k", 0x1B, 0x01, "s", 100, "u", "s", 300)
        refused.open_after(desk, driver, "menu not shown")
        finish_driver(run, case, driver)
    lines = desk.lines()
    run.road(case, lines, [TAPPED, "DragEnter: unsupported (allowed effects ", GAVE_UP])
    run.check(case, not any(line.startswith(("menu shown", "Drop: on", "saved")) for line in lines), "no picker, no conversion")
    run.files(case, folder, ["a.png", "b.png"])


def case_no_drag(desk, run, fx):
    case = "Shift without a drag"
    folder = os.path.dirname(fx["nodrag"])
    gave_up = Gate(folder, "gave-up")
    desk.mark()
    with Browser(desk, folder):
        # The button is held on empty space: no drag runs, the probe waits 1.5 s and gives up.
        driver = desk.drive("w", "nodrag-case", "s", 300, "r", *EMPTY, "s", 100, "d", "s", 200, "o", *SHIFT,
                            *gave_up.step(), "u", "s", 200)
        gave_up.open_after(desk, driver, "menu not shown")
        finish_driver(run, case, driver)
    lines = desk.lines()
    run.road(case, lines, [TAPPED, GAVE_UP])
    run.check(case, not any(line.startswith(("DragEnter", "menu shown")) for line in lines), "no DragEnter, no picker")
    run.files(case, folder, ["photo.png"])


def case_second_page(desk, run, fx, shot):
    case = "second page"
    folder = os.path.dirname(fx["paging"])
    shown, turned, photographed = Gate(folder, "shown"), Gate(folder, "turned"), Gate(folder, "photographed")
    desk.mark()
    with Browser(desk, folder):
        # A second tap with the cursor over the menu turns to page 2, which holds the two
        # resize tiles and More; the first of them is 50 %.
        driver = desk.drive(*drag_steps("paging-case"), "o", *SHIFT, *shown.step(), "t", 10, 0, 2, "s", 300,
                            *SHIFT, *turned.step(), "s", 400, "t", 10, 1, 0, "s", 400, *photographed.step(),
                            "u", "s", 200)
        shown.open_after(desk, driver, "menu shown")
        if turned.open_after(desk, driver, "page 2 of 2"):
            time.sleep(1.5)  # the slide, the glide onto the tile and its hover wash
            desk.screenshot(shot)
        open(photographed.path, "w").close()
        finish_driver(run, case, driver)
        desk.wait_for_result()
    run.road(case, desk.lines(), [TAPPED, "DragEnter: photo.png (allowed effects ", "menu shown (after ",
                                  "page 2 of 2", "Drop: on 50% Resize tile", "saved photo 50%.png"])
    run.files(case, folder, ["photo.png", "photo 50%.png"])
    out = os.path.join(folder, "photo 50%.png")
    if os.path.exists(out):
        with Image.open(out) as png:
            run.check(case, png.format == "PNG" and png.size == (60, 45), "Pillow reads a %s %s" % (png.format, png.size))


def case_audio_then_quit(desk, run, fx, app):
    case = "audio to MP3, then Quit"
    folder = os.path.dirname(fx["audio"])
    desk.mark()
    with Browser(desk, folder):
        # Five targets for a WAV (two rows: MP3 leads the top row). Quit follows the drop at
        # once, while ffmpeg still runs: shut-down waits for the job.
        shown = Gate(folder, "shown")
        driver = desk.drive(*drag_steps("audio-case"), "o", *SHIFT, *shown.step(), "t", 5, 0, 0, "s", 400, "u",
                            "s", 50, "q")
        shown.open_after(desk, driver, "menu shown")
        finish_driver(run, case, driver)
        try:
            code = app.wait(timeout=40)
        except subprocess.TimeoutExpired:
            code = None
        run.check(case, code == 0, "the program ended with exit code %s" % code)
    lines = desk.lines()
    run.road(case, lines, [TAPPED, "DragEnter: song.wav (allowed effects ", "menu shown (after ",
                           "Drop: on MP3 Music tile", "saved song.mp3", "---- exit ----"])
    run.files(case, folder, ["song.wav", "song.mp3"])
    out = os.path.join(folder, "song.mp3")
    if os.path.exists(out):
        probe = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name,channels:format=duration",
                                "-of", "default=nw=1", out], capture_output=True, text=True).stdout
        facts = dict(line.split("=", 1) for line in probe.split())
        run.check(case, facts.get("codec_name") == "mp3" and facts.get("channels") == "2", "ffprobe: " + " ".join(probe.split()))
        run.check(case, abs(float(facts.get("duration", 0)) - 30) < 0.2, "30 s of sound")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--app", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    desk = Desktop(os.path.abspath(args.build), os.path.abspath(args.driver))
    app_path = os.path.abspath(args.app)
    fixtures = make_fixtures(args.work)
    run = Run()

    # A settings file means no first run, so no Home window opens over the browser.
    saved_settings = None
    if os.path.exists(desk.settings_path):
        with open(desk.settings_path, "rb") as f:
            saved_settings = f.read()
    os.makedirs(os.path.dirname(desk.settings_path), exist_ok=True)
    with open(desk.settings_path, "w") as f:
        f.write("# Kestrove settings\npaused=0\n")

    desk.mark()
    app = subprocess.Popen([desk.wine_run, app_path], cwd=os.path.dirname(app_path), env=desk.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # The elevation warning is the last start-up line before the message loop (Wine
        # reports every process as elevated).
        if not desk.wait_for_line("warning: running elevated", 30):
            run.check("start", False, "kestrove.exe started: " + " | ".join(desk.lines()))
            return 1
        shot = os.path.join(desk.build, "picker-e2e.png")
        case_webp_to_png(desk, run, fixtures, shot)
        case_smaller_jpg(desk, run, fixtures)
        case_two_files(desk, run, fixtures)
        case_no_drag(desk, run, fixtures)
        case_second_page(desk, run, fixtures, os.path.join(desk.build, "picker-e2e-page2.png"))
        case_audio_then_quit(desk, run, fixtures, app)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()
        if saved_settings is None:
            os.remove(desk.settings_path)
        else:
            with open(desk.settings_path, "wb") as f:
                f.write(saved_settings)
    if run.failures:
        print("%d check(s) failed" % len(run.failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

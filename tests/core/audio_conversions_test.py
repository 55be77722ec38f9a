#!/usr/bin/python3
"""Converts audio files and the sound of videos through kestrove-convert.exe and the
ffmpeg.exe beside it, under Wine, and checks every answer and every output file.

Sources are made here by the machine's own ffmpeg (one second of tone, titled), and the
outputs are read back by its ffprobe, so no reader of ours judges our own output.

usage: audio_conversions_test.py TOOL_FOLDER WINE_RUN WORK_FOLDER
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import time

TOOL_FOLDER, WINE_RUN, WORK = sys.argv[1:4]
TITLE = "Kestrove tone"
JOBS = min(os.cpu_count() or 4, 8)

# Source kinds: file name, native ffmpeg arguments. Each is one second of 440 Hz stereo.
TONE = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1"]
TONE48 = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1"]
PICTURE = ["-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1"]
H264 = ["-c:v", "libx264", "-preset", "ultrafast"]
AUDIO_SOURCES = {
    "mp3": TONE + ["-c:a", "libmp3lame"],
    "wav": TONE + ["-c:a", "pcm_s16le"],
    "m4a": TONE + ["-c:a", "aac"],
    "aac": TONE + ["-c:a", "aac", "-f", "adts"],
    "flac": TONE + ["-c:a", "flac"],
    "ogg": TONE + ["-c:a", "libvorbis"],
    "opus": TONE48 + ["-c:a", "libopus"],
    "wma": TONE + ["-c:a", "wmav2"],
}
VIDEO_SOURCES = {
    "mp4": PICTURE + TONE + H264 + ["-c:a", "aac", "-shortest"],
    "mov": PICTURE + TONE + H264 + ["-c:a", "pcm_s16be", "-shortest"],
    "mkv": PICTURE + TONE48 + H264 + ["-c:a", "ac3", "-shortest"],
    "webm": PICTURE + TONE48 + ["-c:v", "libvpx", "-deadline", "realtime", "-c:a", "libopus", "-shortest"],
    "avi": PICTURE + TONE + ["-c:v", "mpeg4", "-c:a", "libmp3lame", "-shortest"],
}
TARGETS = ["mp3", "wav", "m4a", "flac", "ogg", "opus"]
# What ffprobe must find in each target: container, codec.
EXPECTED_STREAM = {
    "mp3": ("mp3", "mp3"),
    "wav": ("wav", "pcm_s16le"),
    "m4a": ("mov,mp4,m4a,3gp,3g2,mj2", "aac"),
    "flac": ("flac", "flac"),
    "ogg": ("ogg", "vorbis"),
    "opus": ("ogg", "opus"),
}
# ADTS carries no tags; Ogg and Opus keep theirs on the stream, which the file-level
# metadata copy of the command line doesn't reach when the target keeps file-level tags.
def title_expected(source, target):
    if source == "aac":
        return False
    return not (source in ("ogg", "opus") and target in ("mp3", "wav", "m4a", "flac"))


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, **kw)


def make_source(path, args):
    result = run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", *args,
                  "-ac", "2", "-metadata", "title=" + TITLE, path])
    if result.returncode != 0:
        raise RuntimeError(f"making {path}: {result.stderr.decode()}")


def windows_path(path):
    # winpath-style conversion by hand: winepath cuts paths beyond 260 characters.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def convert(tool, source, target):
    result = run([WINE_RUN, tool, windows_path(source), target])
    try:
        answer = json.loads(result.stdout.decode())
    except ValueError:
        return None, f"no JSON (exit {result.returncode}): {result.stdout!r} {result.stderr!r}"
    return answer, result.returncode


def probe(path):
    result = run(["ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams", path])
    return json.loads(result.stdout.decode()) if result.returncode == 0 else None


def tags_title(info):
    tags = dict(info["format"].get("tags", {}))
    for stream in info["streams"]:
        tags.update(stream.get("tags", {}))
    return {k.lower(): v for k, v in tags.items()}.get("title")


def audio_duration(path):
    """Seconds of sound the decoder gives: container estimates count encoder padding."""
    result = run(["ffmpeg", "-v", "error", "-nostdin", "-i", path, "-map", "0:a:0", "-f", "s16le", "-ac", "1",
                  "-ar", "8000", "-"])
    return len(result.stdout) / 16000


def case_folder(name):
    folder = os.path.join(WORK, name)
    os.makedirs(folder)
    return folder


def placed(source, folder, name=None):
    """The source, linked into a folder of its own so that every case sees only its files."""
    path = os.path.join(folder, name or os.path.basename(source))
    os.link(source, path)
    return path


def check_success(tool, source, target, durations, note):
    folder = case_folder(f"{os.path.basename(source)}-to-{target}")
    path = placed(source, folder)
    answer, code = convert(tool, path, target)
    kind = os.path.splitext(source)[1][1:]
    label = f"{kind} to {target}"
    if answer is None:
        return [f"{label}: {code}"]
    stem = os.path.splitext(os.path.basename(path))[0]
    expected_saved = windows_path(os.path.join(folder, stem + "." + target))
    problems = []
    if code != 0 or not answer["ok"]:
        return [f"{label}: failed: {answer['error']!r}"]
    if answer["savedPath"] != expected_saved:
        problems.append(f"{label}: savedPath {answer['savedPath']!r}, expected {expected_saved!r}")
    if answer["notes"] != note:
        problems.append(f"{label}: notes {answer['notes']!r}, expected {note!r}")
    output = os.path.join(folder, stem + "." + target)
    if sorted(os.listdir(folder)) != sorted([os.path.basename(path), stem + "." + target]):
        problems.append(f"{label}: folder holds {sorted(os.listdir(folder))}")
    if not os.path.exists(output):
        return problems + [f"{label}: no output"]
    if answer["newSize"] != os.path.getsize(output) or answer["originalSize"] != os.path.getsize(path):
        problems.append(f"{label}: sizes {answer['originalSize']}/{answer['newSize']} in the answer")
    info = probe(output)
    if info is None:
        return problems + [f"{label}: ffprobe can't read the output"]
    container, codec = EXPECTED_STREAM[target]
    audio = [s for s in info["streams"] if s["codec_type"] == "audio"]
    if info["format"]["format_name"] != container or [s["codec_name"] for s in audio] != [codec]:
        problems.append(f"{label}: {info['format']['format_name']} with {[s['codec_name'] for s in audio]}")
    brand = info["format"].get("tags", {}).get("major_brand")
    if target == "m4a" and brand != "M4A ":
        problems.append(f"{label}: brand {brand!r}, expected an iPod-style M4A")
    if len(info["streams"]) != 1:
        problems.append(f"{label}: {len(info['streams'])} streams, expected the sound alone")
    else:
        duration, want = audio_duration(output), durations[source]
        if abs(duration - want) > 0.05 * want:
            problems.append(f"{label}: {duration:.3f} s, source {want:.3f} s")
    title = tags_title(info)
    if title_expected(kind, target) and title != TITLE:
        problems.append(f"{label}: title {title!r}, expected {TITLE!r}")
    return problems


def check_failure(tool, source, target, error, name=None):
    folder = case_folder(f"{name or os.path.basename(source)}-to-{target}")
    path = placed(source, folder, name)
    answer, code = convert(tool, path, target)
    label = f"{os.path.basename(path)} to {target}"
    if answer is None:
        return [f"{label}: {code}"]
    problems = []
    if code != 1 or answer["ok"] or answer["error"] != error:
        problems.append(f"{label}: exit {code}, error {answer['error']!r}, expected {error!r}")
    # Neither the temporary output nor ffmpeg's error output may stay behind.
    if os.listdir(folder) != [os.path.basename(path)]:
        problems.append(f"{label}: folder holds {sorted(os.listdir(folder))}")
    return problems


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    sources_dir = os.path.join(WORK, "sources")
    os.makedirs(sources_dir)
    tool = os.path.join(TOOL_FOLDER, "kestrove-convert.exe")

    def src(name):
        return os.path.join(sources_dir, name)

    started = time.monotonic()
    plans = {src("tone." + k): v for k, v in {**AUDIO_SOURCES, **VIDEO_SOURCES}.items()}
    plans[src("silent.mp4")] = PICTURE + H264
    plans[src("silent.webm")] = PICTURE + ["-c:v", "libvpx", "-deadline", "realtime"]
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        list(pool.map(lambda item: make_source(*item), plans.items()))

    # Damaged files of several kinds, cut or made from the good ones.
    def write(name, data):
        with open(src(name), "wb") as f:
            f.write(data)
    mp4 = open(src("tone.mp4"), "rb").read()
    write("cut.mp4", mp4[: mp4.rindex(b"moov") - 4])  # the index box comes last: cut it off
    write("empty.m4a", b"")
    write("noise.wav", bytes((i * 7919 + 13) % 251 for i in range(4096)))
    mkv = open(src("tone.mkv"), "rb").read()
    write("header.mkv", mkv[:4] + b"\xff" * 8 + mkv[12:])  # the EBML header's length field broken
    flac = open(src("tone.flac"), "rb").read()
    write("zeroed.flac", flac[:4] + bytes(len(flac) - 4))  # the signature alone survives

    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        sounding = [path for path in plans if "silent" not in path]
        durations = dict(zip(sounding, pool.map(audio_duration, sounding)))

    made = time.monotonic()
    jobs = []
    for kind in AUDIO_SOURCES:
        for target in TARGETS:
            if target != kind:
                jobs.append((check_success, tool, src("tone." + kind), target, durations, ""))
    for kind in VIDEO_SOURCES:
        jobs.append((check_success, tool, src("tone." + kind), "mp3", durations, "Sound extracted from the video."))
    jobs.append((check_success, tool, src("tone.mkv"), "opus", durations, "Sound extracted from the video."))

    jobs += [
        (check_failure, tool, src("silent.mp4"), "mp3", "This video has no sound to extract."),
        (check_failure, tool, src("silent.webm"), "flac", "This video has no sound to extract."),
        (check_failure, tool, src("cut.mp4"), "mp3", "This MP4 file is damaged or incomplete."),
        (check_failure, tool, src("empty.m4a"), "wav", "This M4A file is damaged or incomplete."),
        (check_failure, tool, src("noise.wav"), "mp3", "This WAV file is damaged or incomplete."),
        (check_failure, tool, src("header.mkv"), "ogg", "This MKV file is damaged or incomplete."),
        (check_failure, tool, src("zeroed.flac"), "m4a", "This FLAC file is damaged or incomplete."),
        (check_failure, tool, src("tone.mp3"), "mp3", "That conversion isn't available."),
        (check_failure, tool, src("tone.wav"), "aac", "That conversion isn't available."),
        (check_failure, tool, src("tone.mp4"), "wma", "That conversion isn't available."),
    ]

    # A long path with blanks and letters beyond ASCII: over 260 characters in all.
    deep = os.path.join(WORK, "Müsic – 音楽 folder", *(["a rather long folder name ü"] * 9))
    os.makedirs(deep)
    long_source = placed(src("tone.flac"), deep, "Sång ünïcode 音楽 tone.flac")
    assert len(windows_path(long_source)) > 260
    durations[long_source] = durations[src("tone.flac")]

    # kestrove-convert.exe without ffmpeg.exe beside it, and with a file that isn't a program.
    lone = case_folder("without-ffmpeg")
    shutil.copy(tool, lone)
    broken = case_folder("broken-ffmpeg")
    shutil.copy(tool, broken)
    with open(os.path.join(broken, "ffmpeg.exe"), "w") as f:
        f.write("not a program\n")
    jobs += [
        (check_failure, os.path.join(lone, "kestrove-convert.exe"), src("tone.wav"), "mp3",
         "ffmpeg.exe is missing from Kestrove's folder. Reinstall Kestrove to restore it.", "lone.wav"),
        (check_failure, os.path.join(broken, "kestrove-convert.exe"), src("tone.wav"), "mp3",
         "Kestrove couldn't start its audio converter (Windows error 193).", "broken.wav"),
    ]

    problems = []
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        futures = [pool.submit(job[0], *job[1:]) for job in jobs]
        long_answer, long_code = convert(tool, long_source, "mp3")
        for future in futures:
            problems += future.result()

    if long_answer is None or not long_answer["ok"]:
        problems.append(f"long path: {long_answer}")
    else:
        out = os.path.join(deep, "Sång ünïcode 音楽 tone.mp3")
        if long_answer["savedPath"] != windows_path(out) or probe(out) is None:
            problems.append(f"long path: saved {long_answer['savedPath']!r}")

    for p in problems:
        print(p)
    print(f"{len(jobs) + 1} conversions, {len(problems)} problems; sources made in {made - started:.1f} s, "
          f"conversions and checks in {time.monotonic() - made:.1f} s")
    if problems:
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

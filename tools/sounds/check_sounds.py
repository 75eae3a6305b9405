#!/usr/bin/env python3
"""Checks the made sounds against their manifest and prints their levels.

    /usr/bin/python3 tools/sounds/check_sounds.py assets/sounds [--pictures DIR]

Every file is decoded with sox and must: exist and be named by exactly one manifest entry,
last as long as the manifest says, be mono at the shared rate, keep its peaks below full scale,
carry no DC offset, sit at the loudness it was made to, and end quietly (one-shots) or join
its end to its start without a jump, a click or a fade (loops). With --pictures, a spectrogram
with the waveform above it is written for each sound, to look at. The exit status is 1 when
any check fails.
"""

import argparse
import json
import os
import subprocess
import sys

import numpy as np

# The scripts are run from the source tree; no bytecode is left in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sound_lib import EFFECT_RMS_DB, MUSIC_RMS_DB, RATE, active_rms, to_db  # noqa: E402

LOUDNESS_TOLERANCE_DB = 2.5
MAX_DC = 0.002
MAX_PEAK_DB = -0.3
QUIET_EDGE_DB = -50.0
FOLDER_LIMIT_BYTES = 4 * 1024 * 1024


def decode(path):
    info = subprocess.run(["soxi", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          check=True).stdout.decode()
    fields = {key.strip(): value.strip() for key, value in
              (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    raw = subprocess.run(["sox", "-V1", path, "-t", "f32", "-"], stdout=subprocess.PIPE,
                         check=True).stdout
    return (int(fields["Channels"]), int(fields["Sample Rate"]),
            np.frombuffer(raw, dtype="<f4").astype(float))


def seam_jump(x):
    """How far the step from the last sample to the first stands out from the track's own
    sample-to-sample steps (1 means an ordinary step)."""
    steps = np.abs(np.diff(x))
    typical = np.percentile(steps, 99.0) + 1e-9
    return abs(x[0] - x[-1]) / typical


def seam_click(x):
    """How the high-frequency burst at the seam compares with the track's own: the 5 ms of
    above-6 kHz energy around the join against the loudest 1 % of all such windows of the
    looped track (1 means no louder than the track's own sharpest moments)."""
    looped = np.concatenate([x[-RATE:], x, x[:RATE]])
    spectrum = np.fft.rfft(looped)
    spectrum[np.fft.rfftfreq(len(looped), 1.0 / RATE) < 6000.0] = 0.0
    high = np.fft.irfft(spectrum, len(looped)) ** 2
    w = int(0.005 * RATE)
    energy = np.convolve(high, np.ones(w), mode="same")[RATE:-RATE]
    join = np.concatenate([energy[-w:], energy[:w]]).max()
    return join / (np.percentile(energy, 99.0) + 1e-20)


def edge_drop_db(x, loud):
    """How far the first and last 100 ms fall below the track's loud level: a loop must not
    fade in or out."""
    n = int(0.1 * RATE)
    quietest = min(np.sqrt(np.mean(x[:n] ** 2)), np.sqrt(np.mean(x[-n:] ** 2))) + 1e-12
    return loud - to_db(quietest)


def picture(path, x, out_path, title):
    """The spectrogram sox draws, with a waveform strip drawn above it when PIL is present."""
    spectrogram = out_path + ".spec.png"
    subprocess.run(["sox", "-V1", path, "-n", "spectrogram", "-x", "800", "-y", "257",
                    "-t", title, "-o", spectrogram], check=True)
    try:
        from PIL import Image, ImageDraw
    except ImportError:
        os.replace(spectrogram, out_path)
        return
    spec = Image.open(spectrogram).convert("RGB")
    strip_h = 140
    sheet = Image.new("RGB", (spec.width, spec.height + strip_h), (20, 20, 30))
    sheet.paste(spec, (0, strip_h))
    draw = ImageDraw.Draw(sheet)
    # The spectrogram's plot area starts 58 px in; the waveform uses the same 800 px.
    left, width, mid = 58, 800, strip_h // 2
    draw.line([(left, mid), (left + width, mid)], fill=(80, 80, 100))
    for level_db, colour in ((-1.0, (200, 60, 60)), (-6.0, (110, 110, 60))):
        off = int((10 ** (level_db / 20)) * (mid - 4))
        draw.line([(left, mid - off), (left + width, mid - off)], fill=colour)
        draw.line([(left, mid + off), (left + width, mid + off)], fill=colour)
    edges = np.linspace(0, len(x), width + 1).astype(int)
    for i in range(width):
        seg = x[edges[i]:max(edges[i] + 1, edges[i + 1])]
        top = mid - int(seg.max() * (mid - 4))
        bottom = mid - int(seg.min() * (mid - 4))
        draw.line([(left + i, top), (left + i, bottom)], fill=(120, 200, 255))
    sheet.save(out_path)
    os.remove(spectrogram)


def check(folder, pictures):
    try:
        with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError) as error:
        print("FAIL cannot read the manifest: %s" % error)
        return False
    if not isinstance(manifest, dict) or not all(isinstance(e, dict) for e in manifest.values()):
        print("FAIL the manifest is not an object of sound entries")
        return False
    failures = []
    files_named = set()
    print("%-30s %7s %6s %7s %7s %8s  %s" % ("name", "seconds", "KB", "peak", "loud", "dc",
                                            "edges / seam"))
    for name, entry in sorted(manifest.items()):
        file_name = entry.get("file", "")
        path = os.path.join(folder, file_name)
        problems = []
        for key in ("file", "duration", "loop", "event", "volume"):
            if key not in entry:
                problems.append("manifest entry has no %s" % key)
        if file_name in files_named:
            problems.append("file named twice")
        files_named.add(file_name)
        if not os.path.isfile(path):
            failures.append("%s: %s is missing" % (name, file_name))
            continue
        try:
            channels, rate, x = decode(path)
        except (subprocess.CalledProcessError, KeyError, ValueError):
            failures.append("%s: %s does not decode" % (name, file_name))
            continue
        if len(x) == 0:
            failures.append("%s: %s is empty" % (name, file_name))
            continue
        if channels != 1 or rate != RATE:
            problems.append("%d channels at %d Hz" % (channels, rate))
        duration = len(x) / rate
        if abs(duration - entry.get("duration", -1)) > 0.002:
            problems.append("lasts %.3f s, manifest says %s" % (duration, entry.get("duration")))
        if not 0.0 < entry.get("volume", 0) <= 1.0:
            problems.append("volume %s outside (0, 1]" % entry.get("volume"))
        peak = to_db(np.max(np.abs(x)))
        loud = to_db(active_rms(x))
        dc = float(np.mean(x))
        target = entry.get("loudness_db", MUSIC_RMS_DB if entry.get("loop") else EFFECT_RMS_DB)
        if abs(target - (MUSIC_RMS_DB if entry.get("loop") else EFFECT_RMS_DB)) > 5.0:
            problems.append("made to %.1f dB, far from the shared level" % target)
        if peak > MAX_PEAK_DB:
            problems.append("peak %.2f dBFS" % peak)
        if abs(dc) > MAX_DC:
            problems.append("DC offset %.4f" % dc)
        if abs(loud - target) > LOUDNESS_TOLERANCE_DB:
            problems.append("loudness %.1f dB, expected %.1f" % (loud, target))
        if entry.get("loop"):
            jump, click, drop = seam_jump(x), seam_click(x), edge_drop_db(x, loud)
            edge_text = "seam step %.2f, click %.2f, ends %.1f dB under" % (jump, click, drop)
            if jump > 1.0 or click > 1.5 or drop > 25.0:
                problems.append("loop seam: " + edge_text)
            if "bpm" in entry and "bars" in entry:
                # A loop that is not a whole number of bars stumbles at every repeat.
                bars_samples = entry["bars"] * 4 * 60.0 / entry["bpm"] * rate
                if abs(len(x) - bars_samples) > 0.5:
                    problems.append("%d samples, %d bars at %s bpm need %.1f"
                                    % (len(x), entry["bars"], entry["bpm"], bars_samples))
        else:
            n = max(1, int(0.001 * rate))
            first, last = to_db(np.max(np.abs(x[:n]))), to_db(np.max(np.abs(x[-n:])))
            edge_text = "starts %.0f dB, ends %.0f dB" % (first, last)
            if last > QUIET_EDGE_DB:
                problems.append("does not end quietly (%.0f dB)" % last)
        size = os.path.getsize(path)
        print("%-30s %7.3f %6.1f %7.1f %7.1f %8.5f  %s" % (name, duration, size / 1024, peak,
                                                         loud, dc, edge_text))
        if pictures:
            picture(path, x, os.path.join(pictures, name + ".png"), name)
        failures += ["%s: %s" % (name, p) for p in problems]
    extra = sorted(f for f in os.listdir(folder)
                   if f != "manifest.json" and f not in files_named)
    failures += ["%s is in the folder but not in the manifest" % f for f in extra]
    total = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))
    print("%d sounds, %.1f KB in all" % (len(manifest), total / 1024))
    if total > FOLDER_LIMIT_BYTES:
        failures.append("the folder holds %.1f MB" % (total / 1048576))
    for failure in failures:
        print("FAIL " + failure)
    return not failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--pictures", help="write a spectrogram and waveform of each sound here")
    args = parser.parse_args()
    if args.pictures:
        os.makedirs(args.pictures, exist_ok=True)
    sys.exit(0 if check(args.folder, args.pictures) else 1)


if __name__ == "__main__":
    main()

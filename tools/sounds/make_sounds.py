#!/usr/bin/env python3
"""Makes every sound of the game and its manifest.

    /usr/bin/python3 tools/sounds/make_sounds.py assets/sounds [--only SUBSTRING] [-j N]

Each sound is made from its own fixed seed, brought to the shared loudness, faded (one-shots)
or kept seamless (loops), and written as WAV (short effects) or OGG Vorbis. manifest.json maps
every name to its file, duration, loop flag, the game event that plays it and a suggested
volume. tools/sounds/build_all.sh is the usual way in: it clears the folder first and checks
the result.
"""

import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

# The scripts are run from the source tree; no bytecode is left in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
import voices  # noqa: E402
from sound_lib import (EFFECT_RMS_DB, MUSIC_RMS_DB, OGG_PEAK_DB, RATE, WAV_PEAK_DB,  # noqa: E402
                       fade, level, rng_for, write_ogg, write_wav)
import zlib  # noqa: E402


def catalogue():
    """(name, maker, format, event, volume, extras) for every sound; extras may carry
    "loop": True and "rms_db" to set a level of its own."""
    entries = effects.sounds() + voices.sounds() + music.sounds()
    names = [e[0] for e in entries]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise SystemExit("sound names made twice: %s" % ", ".join(duplicates))
    return entries


_CATALOGUE = []


def build_one(out_dir, index):
    # Makers are closures, which do not cross process boundaries: each worker looks its entry
    # up in its own copy of the catalogue.
    if not _CATALOGUE:
        _CATALOGUE.extend(catalogue())
    name, maker, fmt, event, volume, extras = _CATALOGUE[index]
    extras = dict(extras)
    loop = bool(extras.pop("loop", False))
    quality = extras.pop("quality", 3)
    rms_db = extras.pop("rms_db", MUSIC_RMS_DB if loop else EFFECT_RMS_DB)
    samples = maker(rng_for(name))
    peak_db = OGG_PEAK_DB if fmt == "ogg" else WAV_PEAK_DB
    samples = level(samples, rms_db, peak_db, circular=loop)
    if not loop:
        samples = fade(samples, 0.001, 0.01)
    file_name = "%s.%s" % (name, fmt)
    path = os.path.join(out_dir, file_name)
    seed = zlib.crc32(name.encode("utf-8"))
    if fmt == "ogg":
        comments = ["TITLE=%s" % name]
        if loop:
            # Players that honour these tags loop sample-exactly over the whole track.
            comments += ["LOOPSTART=0", "LOOPLENGTH=%d" % len(samples)]
        write_ogg(path, samples, seed, quality=quality, comments=comments)
    else:
        write_wav(path, samples, seed)
    record = {"file": file_name, "duration": round(len(samples) / RATE, 3), "loop": loop,
              "event": event, "volume": volume, "loudness_db": rms_db}
    record.update(extras)
    return name, record


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--only", help="make only the sounds whose name contains this")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    entries = catalogue()
    chosen = [i for i, e in enumerate(entries) if not args.only or args.only in e[0]]
    if not chosen:
        raise SystemExit("no sound name contains %r" % args.only)
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(build_one, [args.out_dir] * len(chosen), chosen))
    manifest_path = os.path.join(args.out_dir, "manifest.json")
    manifest = {}
    if args.only and os.path.exists(manifest_path):
        # Remaking a few sounds keeps the entries of the others.
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    manifest.update(dict(results))
    with open(manifest_path, "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=2, sort_keys=True)
        out.write("\n")
    print("made %d sounds in %s" % (len(results), args.out_dir))


if __name__ == "__main__":
    main()

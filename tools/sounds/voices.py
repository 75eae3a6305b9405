"""The suspect's voice: laughs for each mechanic and meter level, strain, break-free and the
confession cue, for a male and a female suspect.

Syllables and words are spoken by espeak-ng, then shaped with sox (tempo, pitch bends, tremolo)
and assembled here with breaths, sniffs, lip trills and a little room sound.
"""

import numpy as np

from sound_lib import (RATE, adsr, bandpass, concat, convolve, exp_decay, fade, highpass,
                       lowpass, place, ramp, room, seconds, silence, sox, speak, times)

# The two speakers. pitch is espeak-ng's pitch setting; laughs sit above speech.
SPEAKERS = {
    "male": {"voice": "en-us+m3", "pitch": 38, "laugh_pitch": 52, "breath_hz": 1400.0,
             "hum_hz": 125.0},
    "female": {"voice": "en-us+f4", "pitch": 62, "laugh_pitch": 78, "breath_hz": 2000.0,
               "hum_hz": 230.0},
}

VOWELS = {"ha": "h'A:", "he": "h'E", "hee": "h'i:", "ho": "h'oU", "hu": "h'@"}


def syllable(speaker, vowel, length, pitch_up=0, fall=-250.0, rng=None, gain=1.0):
    """One laugh syllable: a breathy onset and a vowel whose pitch falls across it."""
    s = SPEAKERS[speaker]
    voice = speak("[[%s]]" % VOWELS[vowel], s["voice"],
                  pitch=min(99, s["laugh_pitch"] + pitch_up), speed=200)
    span = len(voice) / RATE
    x = sox(voice, "tempo", "-s", "%.3f" % (span / length))
    n = len(x)
    # A laugh syllable jumps up on its onset and slides down through the vowel.
    bend_at = 0.35 * n / RATE
    x = sox(x, "bend", "-f", "50", "0,80,%.3f" % bend_at,
            "0,%.0f,%.3f" % (fall, n / RATE - bend_at))
    x = x[:n] if len(x) >= n else concat(x, np.zeros(n - len(x)))
    x = fade(x, 0.006, 0.03)
    if rng is not None:
        # espeak's own 'h' is faint; a short puff of breath overlapping the vowel's start
        # makes the syllable sound pushed out by laughter.
        puff = lowpass(bandpass(rng.standard_normal(seconds(0.06)), s["breath_hz"] * 1.3, 1.8),
                       6000.0)
        puff *= ramp(len(puff)) * ramp(len(puff), rising=False)
        puff *= 0.12 * np.max(np.abs(x)) / max(1e-9, np.max(np.abs(puff)))
        lead = seconds(0.04)
        x = concat(np.zeros(lead), x)
        x[: len(puff)] += puff
    return fade(x, 0.004, 0.03) * gain


def breath(rng, speaker, duration, inward=True, gain=0.12):
    """A breath: band-limited noise; drawn in, it swells and ends sharply, let out it fades."""
    n = seconds(duration)
    x = lowpass(bandpass(rng.standard_normal(n), SPEAKERS[speaker]["breath_hz"], 2.0), 5000.0)
    x /= np.std(x)
    env = ramp(n) ** 1.5 if inward else ramp(n, rising=False) ** 1.5
    return fade(x * env * gain * 0.6, 0.01 if inward else 0.04, 0.03)


def sniff(rng, duration=0.16, gain=0.07):
    """A quick sniff through the nose: a short hiss, higher than a breath, with a nasal band."""
    n = seconds(duration)
    x = rng.standard_normal(n)
    x = lowpass(highpass(bandpass(x, 3000.0, 2.0) + 0.3 * bandpass(x, 5500.0, 0.8), 1200.0),
                8000.0)
    x /= np.std(x)
    env = np.sin(np.pi * np.arange(n) / n) ** 0.7
    return fade(x * env * gain, 0.005, 0.01)


def spit(rng, duration=0.14, gain=0.12):
    """A 'pfft' of water being blown off the lips: a burst with a fast decay."""
    n = seconds(duration)
    x = lowpass(bandpass(rng.standard_normal(n), 2200.0, 2.4), 7000.0)
    x /= np.std(x)
    env = exp_decay(n, duration / 4) * ramp(n) ** 0.05
    return fade(x * env * gain, 0.002, 0.01)


def trill(speaker, duration, rate=26.0, pitch_up=0, gain=0.8, rng=None):
    """A shivering 'brrr': a hummed voice behind loosely closed lips that flap open and shut."""
    f0 = SPEAKERS[speaker]["hum_hz"] * 2.0 ** (pitch_up / 48.0)
    n = seconds(duration)
    t = times(n)
    # The voice trembles with the cold, and the lips flap a little unevenly.
    pitch = f0 * (1.0 + 0.03 * np.sin(2 * np.pi * 6.0 * t) + 0.015 * np.sin(2 * np.pi * 2.3 * t))
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    voice = np.zeros(n)
    for k in range(1, int(4000.0 / f0)):
        voice += np.sin(k * phase) / k
    voice = lowpass(voice, 1100.0, order=1)
    flap = 2 * np.pi * np.cumsum(rate * (1.0 + 0.1 * np.sin(2 * np.pi * 3.1 * t))) / RATE
    lips = 0.2 + 0.8 * (0.5 + 0.5 * np.cos(flap)) ** 1.5
    x = voice * lips
    if rng is not None:
        air = bandpass(rng.standard_normal(n), 1500.0, 2.0)
        x += 0.15 * air / np.std(air) * np.std(x) * lips ** 2
    x *= adsr(n, 0.03, 0.1, 0.85, 0.12)
    return x * (gain * 0.5 / np.max(np.abs(x)))


def chatter(rng, duration, rate=13.0, gain=0.15):
    """Teeth chattering with cold: fast, slightly irregular little clicks."""
    n = seconds(duration)
    out = np.zeros(n)
    click = bandpass(rng.standard_normal(seconds(0.012)), 3200.0, 1.2)
    click *= exp_decay(len(click), 0.002) * ramp(len(click)) ** 0.02
    click = fade(click, 0.0005, 0.002)
    t = 0.0
    while t < duration - 0.02:
        place(out, click * (0.7 + 0.3 * rng.random()), t)
        t += (1.0 + 0.25 * (rng.random() - 0.5)) / rate
    return out / np.max(np.abs(out)) * gain


def words(speaker, text, pitch_up=0, speed=175, tempo=1.0):
    s = SPEAKERS[speaker]
    x = speak(text, s["voice"], pitch=min(99, s["pitch"] + pitch_up), speed=speed)
    if tempo != 1.0:
        x = sox(x, "tempo", "-s", "%.3f" % tempo)
    return fade(x, 0.005, 0.04)


def sequence(parts):
    """Joins (sound, gap after) pairs."""
    out = []
    for sound, gap in parts:
        out.append(sound)
        out.append(silence(gap))
    return concat(*out)


def laugh_run(rng, speaker, vowels, start_len, pitch_up, gain=1.0, spread=0.045, fall=-250.0):
    """A run of laugh syllables: each a touch quieter and lower than the one before, the gaps
    slightly uneven the way a real laugh is."""
    parts = []
    count = len(vowels)
    for i, vowel in enumerate(vowels):
        drop = i / max(1, count - 1)
        length = start_len * (1.0 + 0.25 * drop) * (1.0 + 0.08 * (rng.random() - 0.5))
        g = gain * (1.0 - 0.35 * drop) * (0.92 + 0.08 * rng.random())
        parts.append((syllable(speaker, vowel, length, pitch_up - int(10 * drop), fall, rng, g),
                      spread * (1.0 + 0.5 * rng.random())))
    return sequence(parts)


# ---- the laughs, by mechanic and level -----------------------------------------------------

def giggle(rng, speaker, level):
    """Tickling: a giggle that grows into a full, breathless laugh."""
    if level == 1:
        return concat(laugh_run(rng, speaker, ["hee", "hee", "hee"], 0.11, 6, 0.8),
                      breath(rng, speaker, 0.18, inward=False, gain=0.05))
    if level == 2:
        return concat(laugh_run(rng, speaker, ["he", "ha", "ha", "ha", "ha"], 0.14, 10),
                      breath(rng, speaker, 0.3, gain=0.1))
    return concat(laugh_run(rng, speaker, ["ha", "ha", "ha", "ha", "ha", "ha", "ho"], 0.15, 18,
                            spread=0.035),
                  breath(rng, speaker, 0.35, gain=0.14), silence(0.03),
                  laugh_run(rng, speaker, ["hee", "hee", "hee"], 0.12, 22, 0.8))


def spray(rng, speaker, level):
    """Water: spluttering the water off, then laughing through it."""
    if level == 1:
        return concat(spit(rng), silence(0.08), laugh_run(rng, speaker, ["he", "he"], 0.12, 4, 0.8))
    if level == 2:
        return concat(spit(rng), silence(0.05), words(speaker, "bleh!", pitch_up=8, speed=190),
                      silence(0.1), laugh_run(rng, speaker, ["ha", "ha", "ha"], 0.13, 10))
    return concat(spit(rng, 0.18), silence(0.04), spit(rng, 0.12, 0.1), silence(0.05),
                  words(speaker, "bleh!", pitch_up=14, speed=190), silence(0.08),
                  laugh_run(rng, speaker, ["ha", "ha", "ha", "ha", "ha", "ho"], 0.14, 18,
                            spread=0.035),
                  breath(rng, speaker, 0.3, gain=0.12))


def smell(rng, speaker, level):
    """A bad smell: sniffing, disgust, and at last a laugh half choked by the stink."""
    if level == 1:
        return concat(sniff(rng, 0.13), silence(0.07), sniff(rng, 0.15), silence(0.12),
                      words(speaker, "hm?", pitch_up=6, speed=150))
    if level == 2:
        return concat(sniff(rng, 0.14), silence(0.1),
                      words(speaker, "eww!", pitch_up=14, speed=130), silence(0.1),
                      laugh_run(rng, speaker, ["he", "he"], 0.11, 8, 0.7))
    return concat(sniff(rng, 0.12), silence(0.05),
                  words(speaker, "ugh! pee-yoo!", pitch_up=16, speed=165), silence(0.1),
                  laugh_run(rng, speaker, ["ha", "ha", "ha", "ha", "hu"], 0.14, 16),
                  breath(rng, speaker, 0.25, gain=0.1))


def shiver(rng, speaker, level):
    """Ice cream: a cold shiver, chattering teeth, and a shivery laugh."""
    if level == 1:
        return concat(trill(speaker, 0.5, pitch_up=4, rng=rng), silence(0.05),
                      breath(rng, speaker, 0.2, inward=False, gain=0.06))
    if level == 2:
        return concat(trill(speaker, 0.55, pitch_up=8, rng=rng), silence(0.08),
                      laugh_run(rng, speaker, ["hee", "hee", "hee"], 0.11, 12, 0.8))
    cold = trill(speaker, 0.7, pitch_up=14, rng=rng)
    place(cold, chatter(rng, 0.6), 0.05)
    return concat(cold, silence(0.06), words(speaker, "so cold!", pitch_up=16, speed=175),
                  silence(0.08),
                  laugh_run(rng, speaker, ["ha", "ha", "ha", "ha", "hee"], 0.13, 18))


MECHANICS = [
    ("giggle", giggle, "the finger or the feather tickling", "GIDIKLAMA"),
    ("spray", spray, "the water pistol spraying", "SULAMA"),
    ("sniff", smell, "the fish, the sock or the garbage bag at the nose", "KOKU"),
    ("shiver", shiver, "the ice cream at work", "DONDURMA"),
]

# The files share one loudness; the meter's rise is carried by the volume as well as by the
# laughs themselves growing longer, higher and more breathless.
LEVEL_VOLUME = {1: 0.7, 2: 0.85, 3: 1.0}

LEVEL_TEXT = {
    1: "while the laugh meter is below its first stage",
    2: "while the laugh meter is between its first and second stage",
    3: "while the laugh meter is past its second stage",
}


# ---- strain, break-free, confession --------------------------------------------------------

def creak(rng, duration, rate=55.0):
    """Leather straps and the chair creaking under a struggle: a stick-slip train of little
    impulses exciting a few wooden resonances."""
    n = seconds(duration)
    pulses = np.zeros(n)
    t = 0.0
    while t < duration:
        i = seconds(t)
        if i < n:
            pulses[i] = 0.5 + rng.random()
        # The slip rate wanders as the pressure changes.
        local = rate * (1.0 + 0.6 * np.sin(np.pi * t / duration)) * (0.8 + 0.4 * rng.random())
        t += 1.0 / local
    body = np.zeros(seconds(0.05))
    tt = times(len(body))
    for hz, half, amp in ((420.0, 0.010, 1.0), (910.0, 0.007, 0.7), (1650.0, 0.004, 0.5),
                          (2700.0, 0.002, 0.3)):
        body += amp * np.sin(2 * np.pi * hz * tt) * exp_decay(len(body), half)
    x = lowpass(convolve(pulses, body)[:n], 4500.0)
    x *= np.sin(np.pi * np.arange(n) / n) ** 0.8
    return fade(x / np.max(np.abs(x)) * 0.6, 0.01, 0.05)


def cuff_rattle(rng, duration, count=6, gain=0.3):
    """The handcuff chain rattling: small metallic tings at random moments."""
    n = seconds(duration)
    out = np.zeros(n)
    for _ in range(count):
        ting = np.zeros(seconds(0.1))
        tt = times(len(ting))
        base = 1700.0 + 1100.0 * rng.random()
        for ratio, amp in ((1.0, 1.0), (2.41, 0.45), (3.93, 0.2)):
            ting += amp * np.sin(2 * np.pi * base * ratio * tt) * exp_decay(len(ting), 0.012)
        ting = fade(ting, 0.0005, 0.01)
        place(out, ting * (0.5 + 0.5 * rng.random()), rng.random() * (duration - 0.12))
    return out / max(1e-9, np.max(np.abs(out))) * gain


def strain(rng, speaker):
    """The suspect straining against the straps: a creak, a rattle and an effortful grunt."""
    grunt = words(speaker, "[[hm'@@@]]", pitch_up=-4, speed=90)
    grunt = sox(grunt, "tremolo", "9", "35", "overdrive", "6", "20", "lowpass", "3000")
    grunt = fade(grunt, 0.02, 0.1)
    out = silence(0.95)
    place(out, creak(rng, 0.9), 0.0, 0.8)
    place(out, cuff_rattle(rng, 0.8, 5, 0.25), 0.1)
    place(out, grunt / np.max(np.abs(grunt)) * 0.7, 0.12)
    return out


def snap(rng):
    """Cuffs and straps bursting: a sharp crack, a metal ring and the thud of the ropes."""
    n = seconds(0.6)
    crack = rng.standard_normal(seconds(0.03)) * exp_decay(seconds(0.03), 0.004)
    crack = highpass(crack, 900.0)
    ring = np.zeros(n)
    tt = times(n)
    for hz, half, amp in ((1870.0, 0.08, 1.0), (3120.0, 0.05, 0.7), (4960.0, 0.03, 0.5),
                          (7030.0, 0.02, 0.3)):
        ring += amp * np.sin(2 * np.pi * hz * tt) * exp_decay(n, half)
    thud = np.sin(2 * np.pi * (110.0 * tt - 40.0 * tt ** 2)) * exp_decay(n, 0.04)
    out = np.zeros(n)
    place(out, crack / np.max(np.abs(crack)), 0.0, 1.0)
    place(out, ring / np.max(np.abs(ring)), 0.002, 0.35)
    place(out, thud, 0.06, 0.5)
    place(out, cuff_rattle(rng, 0.4, 7, 0.3), 0.05)
    return fade(out, 0.0005, 0.1)


def break_free(rng, speaker):
    """The suspect breaks loose: the snap, then a triumphant shout."""
    shout = words(speaker, "Ha, I'm free!", pitch_up=18, speed=185)
    out = silence(0.25 + len(shout) / RATE + 0.05)
    place(out, snap(rng), 0.0, 0.9)
    place(out, shout / np.max(np.abs(shout)) * 0.8, 0.22)
    return out


CONFESSIONS = {1: "Okay, okay!", 2: "Alright, alright!", 3: "Stop, I'll talk!"}


def confession(rng, speaker, stage):
    """The suspect gives in: a quick, breathless line, then a relieved breath out."""
    line = words(speaker, CONFESSIONS[stage], pitch_up=10, speed=190)
    return concat(breath(rng, speaker, 0.14, gain=0.06), line,
                  breath(rng, speaker, 0.25, inward=False, gain=0.05))


def sounds():
    """Every voice sound: (name, maker(rng) -> samples, format, event, volume, extras)."""
    out = []
    for mechanic, maker, mechanic_text, mechanic_id in MECHANICS:
        for level in (1, 2, 3):
            for speaker in ("male", "female"):
                def make(rng, maker=maker, speaker=speaker, level=level):
                    return room(maker(rng, speaker, level), rng)
                out.append(("laugh_%s_%s_%d" % (mechanic, speaker, level), make, "ogg",
                            "suspect reacts to %s, %s" % (mechanic_text, LEVEL_TEXT[level]),
                            LEVEL_VOLUME[level],
                            {"group": "laugh", "mechanic": mechanic_id, "sex": speaker,
                             "level": level}))
    for speaker in ("male", "female"):
        out.append(("restraint_strain_%s" % speaker,
                    lambda rng, s=speaker: room(strain(rng, s), rng), "ogg",
                    "the restraint meter enters the handcuff warning band (0.4 and above) while "
                    "a tool works",
                    0.8, {"group": "strain", "sex": speaker}))
        out.append(("break_free_%s" % speaker,
                    lambda rng, s=speaker: room(break_free(rng, s), rng), "ogg",
                    "the restraint meter overflows: the suspect bursts the cuffs and escapes",
                    1.0, {"group": "break_free", "sex": speaker}))
        for stage in (1, 2, 3):
            out.append(("confession_%s_%d" % (speaker, stage),
                        lambda rng, s=speaker, st=stage: room(confession(rng, s, st), rng),
                        "ogg", "laugh stage %d completes and the suspect starts confessing%s"
                        % (stage, " (also a special mission's single stage)" if stage == 1
                           else ""), 1.0,
                        {"group": "confession", "sex": speaker, "stage": stage}))
    return out

"""Small synthesised instruments shared by the effects, the stings and the music.

Each instrument takes a pitch in Hz, how long the note is held in seconds and a velocity
(0..1), and returns the note with its own release tail. They are built additively (sums of
decaying partials) or from shaped noise, so they need nothing beyond numpy.
"""

import numpy as np

from sound_lib import (RATE, adsr, bandpass, exp_decay, fade, highpass, lowpass, ramp, seconds,
                       times)

A4 = 440.0


def hz(note):
    """A note name such as "C5", "F#3" or "Bb4", or a MIDI number, in Hz."""
    if isinstance(note, (int, float)):
        return A4 * 2.0 ** ((note - 69) / 12.0)
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    pitch = names[note[0]]
    rest = note[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return A4 * 2.0 ** ((pitch + 12 * (int(rest) + 1) - 69) / 12.0)


def partials(freq, n, table, limit=16000.0):
    """Sum of sine partials: table rows are (frequency ratio, amplitude, half-life seconds)."""
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, half in table:
        f = freq * ratio
        if f >= limit:
            continue
        out += amp * np.sin(2 * np.pi * f * t) * exp_decay(n, half)
    return out


def bell(freq, held=0.0, velocity=1.0, length=1.2):
    """A small, clear bell or glockenspiel bar."""
    n = seconds(length)
    x = partials(freq, n, [(1.0, 1.0, 0.35), (2.0, 0.35, 0.18), (3.0, 0.15, 0.1),
                           (4.16, 0.12, 0.06), (5.43, 0.06, 0.04)])
    return fade(x * velocity, 0.001, 0.05)


def marimba(freq, held=0.0, velocity=1.0, length=0.9):
    """A soft wooden mallet bar: a fundamental, its tuned fourth partial and a mallet tap."""
    n = seconds(length)
    x = partials(freq, n, [(1.0, 1.0, 0.16), (3.93, 0.28, 0.03), (9.2, 0.05, 0.01)])
    return fade(x * velocity, 0.002, 0.05)


def pluck(freq, held=0.0, velocity=1.0, length=0.7, brightness=1.0):
    """A plucked string: harmonics that die away faster the higher they are."""
    n = seconds(length)
    table = [(k, (1.0 / k ** 1.3) * (0.6 if k % 2 == 0 else 1.0),
              0.25 / (1.0 + 0.45 * k / brightness)) for k in range(1, 14)]
    x = partials(freq, n, table, limit=12000.0)
    return fade(x * velocity, 0.002, 0.04)


def epiano(freq, held=0.4, velocity=1.0):
    """A mellow electric piano: a two-operator FM tone whose brightness fades after the strike."""
    n = seconds(held + 0.5)
    t = times(n)
    index = 1.2 * velocity * exp_decay(n, 0.15) + 0.15
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * t))
    tine = 0.08 * np.sin(2 * np.pi * freq * 7.0 * t) * exp_decay(n, 0.02)
    env = exp_decay(n, 0.9) * adsr(n, 0.004, 0.0, 1.0, 0.0)
    release = seconds(held)
    env[release:] *= exp_decay(n - release, 0.06)
    return fade((tone + tine) * env * velocity, 0.003, 0.05)


def bass(freq, held=0.3, velocity=1.0):
    """An upright bass, plucked: round, with a little thump and a short ring."""
    n = seconds(held + 0.25)
    table = [(1.0, 1.0, 0.35), (2.0, 0.45, 0.15), (3.0, 0.2, 0.08), (4.0, 0.1, 0.05),
             (5.0, 0.05, 0.03)]
    x = partials(freq, n, table)
    thump = np.sin(2 * np.pi * freq * 0.5 * times(n)) * exp_decay(n, 0.02) * 0.3
    env = np.ones(n)
    release = seconds(held)
    env[release:] *= exp_decay(n - release, 0.04)
    return fade((x + thump) * env * velocity, 0.004, 0.04)


def brass(freq, held=0.4, velocity=1.0, vibrato=0.0, bend=0.0):
    """A soft brass voice: harmonics that open up as the note swells. bend (semitones) slides
    the pitch across the note, vibrato (semitones) wobbles it in its second half."""
    n = seconds(held + 0.12)
    t = times(n)
    slide = 2.0 ** ((bend * np.minimum(1.0, t / max(held, 1e-3))) / 12.0)
    late = np.clip((t - 0.35 * held) / max(0.15, 0.3 * held), 0.0, 1.0)
    wobble = 2.0 ** (vibrato * late * np.sin(2 * np.pi * 5.5 * t) / 12.0)
    phase = 2 * np.pi * np.cumsum(freq * slide * wobble) / RATE
    env = adsr(n, 0.04, 0.1, 0.8, 0.1)
    bright = 2.0 + 8.0 * env * velocity
    x = np.zeros(n)
    for k in range(1, 48):
        if freq * k > 10000.0:
            break
        x += np.sin(k * phase) * np.exp(-k / bright) / k ** 0.5
    return fade(x * env * velocity * 0.5, 0.005, 0.04)


# ---- percussion --------------------------------------------------------------------------

def hat(rng, velocity=1.0, length=0.05):
    """A closed hi-hat or brush tap: a short burst of high noise."""
    n = seconds(length)
    x = highpass(rng.standard_normal(n), 6000.0)
    return fade(x / 4.0 * exp_decay(n, length / 5) * velocity, 0.001, 0.01)


def shaker(rng, velocity=1.0, length=0.08):
    n = seconds(length)
    x = bandpass(rng.standard_normal(n), 7000.0, 1.5)
    env = ramp(n) ** 2 * ramp(n, rising=False)
    return fade(x / 3.0 * env * velocity, 0.002, 0.01)


def kick(rng=None, velocity=1.0, length=0.3):
    """A soft, round kick: a sine that drops quickly in pitch."""
    n = seconds(length)
    t = times(n)
    freq = 55.0 + 70.0 * np.exp(-t / 0.03)
    x = np.sin(2 * np.pi * np.cumsum(freq) / RATE) * exp_decay(n, 0.07)
    return fade(x * velocity, 0.001, 0.03)


def brush(rng, velocity=1.0, length=0.18):
    """A brushed snare: mid-band noise swept on, fading out."""
    n = seconds(length)
    x = bandpass(rng.standard_normal(n), 3500.0, 2.0)
    env = ramp(seconds(0.01)).tolist() + [1.0] * (n - seconds(0.01))
    x = x / 4.0 * np.array(env) * exp_decay(n, length / 4)
    return fade(x * velocity, 0.002, 0.02)


def woodblock(freq=1200.0, velocity=1.0, length=0.08):
    """A wooden tick, like a clock or a temple block."""
    n = seconds(length)
    x = partials(freq, n, [(1.0, 1.0, 0.012), (2.74, 0.4, 0.006), (5.1, 0.15, 0.003)])
    return fade(x * velocity, 0.0005, 0.02)


def snap(rng, velocity=1.0):
    """A finger snap: a sharp, bright tick with a short body."""
    n = seconds(0.06)
    x = bandpass(rng.standard_normal(n), 2500.0, 1.5) * exp_decay(n, 0.006)
    x += 0.3 * partials(1800.0, n, [(1.0, 1.0, 0.005)])
    return fade(lowpass(x, 9000.0) * velocity / 2.0, 0.0005, 0.01)

"""The game's effects: interface taps, the keypad and its verdicts, coins, stings, the water
pistol and the ad overlay's whooshes, all synthesised.
"""

import numpy as np

import instruments as ins
from instruments import hz, partials
from sound_lib import (RATE, adsr, bandpass, exp_decay, fade, highpass, lowpass, moving_band_noise,
                       place, ramp, room, seconds, silence, times)


def button_tap(rng):
    """A soft, short 'tock' for any button."""
    n = seconds(0.09)
    x = partials(1450.0, n, [(1.0, 1.0, 0.008), (2.3, 0.35, 0.004)])
    x += 0.5 * partials(520.0, n, [(1.0, 1.0, 0.006)])
    # The finger's tick on the glass: a high partial gone within a couple of milliseconds.
    x += 0.25 * partials(4200.0, n, [(1.0, 1.0, 0.0012)])
    return fade(x, 0.0008, 0.02)


def keypad_beep(freq):
    """A rounded beep for a key of the code keypad."""
    def make(rng):
        n = seconds(0.13)
        x = partials(freq, n, [(1.0, 1.0, 0.2), (2.0, 0.08, 0.05), (3.0, 0.1, 0.05),
                               (5.0, 0.03, 0.03)])
        return x * adsr(n, 0.003, 0.04, 0.7, 0.04)
    return make


def code_right(rng):
    """A rising chime: the code or the picture was right."""
    out = silence(1.3)
    for i, (note, velocity) in enumerate((("C6", 0.7), ("E6", 0.7), ("G6", 0.8), ("C7", 1.0))):
        place(out, ins.bell(hz(note), velocity=velocity, length=1.0), 0.08 * i)
    place(out, ins.marimba(hz("C5"), velocity=0.6), 0.24)
    return room(out, rng, decay=0.4, wet=0.15, tail=0.1)


def code_wrong(rng):
    """A friendly 'uh-uh' buzz: the code or the picture was wrong."""
    def buzz(freq, length):
        n = seconds(length)
        t = times(n)
        x = np.zeros(n)
        for detune in (1.0, 1.012):
            phase = 2 * np.pi * freq * detune * t
            for k in range(1, 30):
                x += np.sin(k * phase) / k
        return lowpass(x, 1600.0) * adsr(n, 0.01, 0.05, 0.8, 0.04)
    out = silence(0.5)
    place(out, buzz(hz("D3"), 0.17), 0.0)
    place(out, buzz(hz("A2"), 0.24), 0.22)
    return out


def unlock(rng):
    """The lock giving way: a light click, then the heavier clack of the bolt."""
    out = silence(0.38)
    n = seconds(0.05)
    click = bandpass(rng.standard_normal(n), 4500.0, 1.0) * exp_decay(n, 0.003)
    click = click / np.max(np.abs(click)) * 0.5
    click += 0.5 * partials(3100.0, n, [(1.0, 1.0, 0.006), (1.9, 0.4, 0.004)])
    place(out, fade(click, 0.0005, 0.01), 0.0)
    n = seconds(0.2)
    clack = partials(880.0, n, [(1.0, 1.0, 0.02), (2.2, 0.6, 0.012), (4.7, 0.3, 0.006)])
    clack += 0.8 * np.sin(2 * np.pi * 170.0 * times(n)) * exp_decay(n, 0.025)
    knock = bandpass(rng.standard_normal(n), 2000.0, 1.5) * exp_decay(n, 0.004)
    clack += 0.6 * knock / np.max(np.abs(knock))
    place(out, fade(clack, 0.0005, 0.03), 0.11)
    return out


def coin(rng, freq, length=0.5, velocity=1.0, ring=0.12):
    """One coin: the bright, slightly inharmonic ring of a small metal disc; ring is the
    half-life of its main tone."""
    n = seconds(length)
    x = partials(freq, n, [(1.0, 1.0, ring), (2.76, 0.5, ring * 0.6), (5.4, 0.25, ring * 0.3),
                           (8.9, 0.1, ring * 0.15)], limit=14000.0)
    return fade(x * velocity, 0.0005, 0.03)


def coin_burst(rng):
    """A shower of coins: a handful ringing out close together, thinning out."""
    out = silence(1.9)
    t = 0.0
    for i in range(14):
        freq = 2000.0 + 1300.0 * rng.random()
        place(out, coin(rng, freq, 0.6, 0.9 - 0.04 * i), t)
        t += 0.025 + 0.06 * rng.random() * (1.0 + i / 5.0)
    for i, note in enumerate(("E6", "G6", "C7")):
        place(out, ins.bell(hz(note), velocity=0.35, length=0.8), 0.05 + 0.09 * i)
    return room(out, rng, decay=0.3, wet=0.12, tail=0.05)


def coin_tick(rng):
    """A single short coin tick for the counter counting up."""
    return coin(rng, 2300.0, 0.09, ring=0.018)


def purchase_pop(rng):
    """A bubbly pop and a little sparkle: something was bought."""
    out = silence(0.5)
    n = seconds(0.09)
    t = times(n)
    freq = 300.0 + 900.0 * (1.0 - np.exp(-t / 0.02))
    pop = np.sin(2 * np.pi * np.cumsum(freq) / RATE) * exp_decay(n, 0.02)
    place(out, fade(pop, 0.001, 0.02), 0.0, 1.6)
    place(out, ins.bell(hz("G6"), velocity=0.45, length=0.4), 0.06)
    place(out, ins.bell(hz("C7"), velocity=0.5, length=0.4), 0.13)
    return out


def win_sting(rng):
    """A short, bright fanfare: the case is won."""
    out = silence(2.3)
    for i, note in enumerate(("C5", "E5", "G5")):
        place(out, ins.brass(hz(note), held=0.09, velocity=0.8), 0.12 * i)
        place(out, ins.marimba(hz(note) * 2, velocity=0.5), 0.12 * i)
    for note in ("C5", "E5", "G5", "C6"):
        place(out, ins.brass(hz(note), held=1.1, velocity=0.9, vibrato=0.15), 0.36, 0.6)
    for i, note in enumerate(("C7", "G6", "E7", "C7", "G7")):
        place(out, ins.bell(hz(note), velocity=0.3), 0.4 + 0.07 * i)
    place(out, ins.kick(velocity=0.6), 0.36)
    shimmer = highpass(rng.standard_normal(seconds(1.4)), 7000.0) * exp_decay(seconds(1.4), 0.25)
    place(out, fade(shimmer * 0.015, 0.003, 0.1), 0.36)
    return room(out, rng, decay=0.6, wet=0.18, tail=0.1)


def fail_sting(rng):
    """A gently comic 'wah wah wah waaah': the case is lost."""
    out = silence(2.6)
    notes = (("Bb3", 0.28, 0.0, 0.0), ("A3", 0.28, 0.0, 0.0), ("Ab3", 0.28, 0.0, 0.0),
             ("G3", 1.1, 0.35, -0.5))
    for i, (note, held, vibrato, bend) in enumerate(notes):
        place(out, ins.brass(hz(note), held=held, velocity=0.85, vibrato=vibrato, bend=bend),
              0.42 * i)
    return room(out, rng, decay=0.5, wet=0.15, tail=0.05)


def whoosh(rising):
    """The ad overlay sweeping in (rising) or away (falling)."""
    def make(rng):
        duration = 0.75
        low, high = 250.0, 4500.0

        def centre(t):
            u = min(1.0, t / duration)
            u = u if rising else 1.0 - u
            return low * (high / low) ** u
        x = moving_band_noise(rng, duration, centre, octaves=1.2)
        n = len(x)
        env = ramp(n) ** 2 if rising else ramp(n, rising=False) ** 2
        # Rising, the sweep swells up to its last moment; falling, it starts at full strength.
        edge = seconds(0.06)
        if rising:
            env[n - edge:] *= ramp(edge, rising=False)
        else:
            env[:edge] *= ramp(edge)
        return fade(x * env, 0.005, 0.01)
    return make


def spray_squirt(rng):
    """The water pistol: a spluttering hiss of water with a few droplets."""
    n = seconds(0.55)
    t = times(n)
    hiss = lowpass(bandpass(rng.standard_normal(n), 3500.0, 1.8), 9000.0)
    flutter = 0.6 + 0.4 * np.sin(2 * np.pi * 37.0 * t + 3.0 * np.sin(2 * np.pi * 7.0 * t))
    x = hiss / np.std(hiss) * 0.2 * flutter * adsr(n, 0.02, 0.1, 0.7, 0.15)
    for _ in range(6):
        m = seconds(0.025)
        tt = times(m)
        f0 = 900.0 + 1500.0 * rng.random()
        drop = np.sin(2 * np.pi * np.cumsum(f0 * (1.0 + 2.0 * tt / 0.025)) / RATE)
        place(x, fade(drop * exp_decay(m, 0.006) * 0.25, 0.001, 0.005),
              0.05 + 0.45 * rng.random())
    return x


def sounds():
    """Every effect: (name, maker(rng) -> samples, format, event, volume, extras)."""
    return [
        ("button_tap", button_tap, "wav", "any button or panel control is pressed", 0.6,
         {"group": "ui", "rms_db": -20.0}),
        ("keypad_beep_1", keypad_beep(hz("C6")), "wav",
         "a key of the code keypad is pressed: the first digit of the code", 0.7,
         {"group": "keypad", "digit": 1}),
        ("keypad_beep_2", keypad_beep(hz("E6")), "wav",
         "a key of the code keypad is pressed: the second digit", 0.7,
         {"group": "keypad", "digit": 2}),
        ("keypad_beep_3", keypad_beep(hz("G6")), "wav",
         "a key of the code keypad is pressed: the third digit, or a picture is tapped", 0.7,
         {"group": "keypad", "digit": 3}),
        ("code_right", code_right, "ogg", "the puzzle's answer is right", 0.9,
         {"group": "verdict"}),
        ("code_wrong", code_wrong, "wav", "the puzzle's answer is wrong", 0.8,
         {"group": "verdict"}),
        ("unlock", unlock, "wav", "the device or case unlocks after a right answer", 0.9,
         {"group": "verdict"}),
        ("coin_burst", coin_burst, "ogg", "the coin burst of a payout or a coin reward", 0.8,
         {"group": "coins"}),
        ("coin_tick", coin_tick, "wav",
         "each step of the coin counter counting up (play at most every 60 ms)", 0.4,
         {"group": "coins", "rms_db": -21.0}),
        ("purchase_pop", purchase_pop, "wav", "an upgrade or a tool is bought", 0.8,
         {"group": "shop"}),
        ("win_sting", win_sting, "ogg", "the win panel opens", 0.9, {"group": "sting"}),
        ("fail_sting", fail_sting, "ogg", "the fail panel opens", 0.9, {"group": "sting"}),
        ("ad_start_whoosh", whoosh(True), "ogg", "the ad overlay opens", 0.7, {"group": "ad"}),
        ("ad_end_whoosh", whoosh(False), "ogg", "the ad overlay closes", 0.7, {"group": "ad"}),
        ("spray_squirt", spray_squirt, "ogg",
         "the water pistol starts spraying (once per press)", 0.6, {"group": "tool"}),
    ]

"""The two music loops: a light, swinging tune for the office and a tiptoeing, playful one for
the interrogation.

Both are written out here note by note and rendered into a buffer exactly as long as their
bars. Every note, and the room's reverb, that rings past the end comes in again at the start,
so the loop point is just another moment of the tune and the seam cannot be heard.
"""

import numpy as np

import instruments as ins
from instruments import hz
from sound_lib import circular_convolve, exp_decay, lowpass, place, seconds


class Track:
    """A loop being written: beats are counted from 0, bars have four beats."""

    def __init__(self, bpm, bars, swing=False):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.swing = swing
        self.length = bars * 4 * self.beat
        # The length must be a whole number of samples, so that every repeat lines up.
        self.buffer = np.zeros(seconds(self.length))

    def at(self, beat):
        """Seconds of a beat position; swung tracks play off-beat eighths late (two thirds of
        the way through the beat instead of half)."""
        if self.swing:
            whole = np.floor(beat + 1e-9)
            if abs((beat - whole) - 0.5) < 1e-6:
                beat = whole + 2.0 / 3.0
        return beat * self.beat

    def add(self, beat, sound, gain=1.0):
        place(self.buffer, sound, self.at(beat) % self.length, gain, wrap=True)

    def phrase(self, bar, text, voice, gain=1.0):
        """Adds a phrase written as "NOTE/BEATS ..." (r for a rest, + joins a chord) starting
        at a bar (counted from 0); a phrase fills its bar exactly."""
        beat = bar * 4.0
        for token in text.split():
            notes, length = token.split("/")
            length = float(length)
            if notes != "r":
                held = length * self.beat * 0.9
                for note in notes.split("+"):
                    self.add(beat, voice(hz(note), held), gain)
            beat += length
        if abs(beat - (bar + 1) * 4.0) > 1e-6:
            raise ValueError("bar %d lasts %g beats: %s" % (bar, beat - bar * 4.0, text))


VOICINGS = {
    "Fmaj7": "F3+A3+C4+E4", "Dm7": "F3+A3+C4+D4", "Gm7": "F3+G3+Bb3+D4", "C7": "E3+G3+Bb3+C4",
    "Bbmaj7": "F3+A3+Bb3+D4", "Am7": "E3+G3+A3+C4",
    "Dm": "F3+A3+D4", "Gm": "G3+Bb3+D4", "A7": "G3+A3+C#4+E4", "Bb": "F3+Bb3+D4",
}

ROOTS = {"Fmaj7": "F2", "Dm7": "D2", "Gm7": "G2", "C7": "C2", "Bbmaj7": "Bb1", "Am7": "A1",
         "Dm": "D2", "Gm": "G2", "A7": "A1", "Bb": "Bb1"}


def semitones(note, steps):
    """A note name moved by a number of semitones, as a MIDI number."""
    return int(round(69 + 12 * np.log2(hz(note) / ins.A4))) + steps


OFFICE_BPM, OFFICE_BARS = 100, 16
INTERROGATION_BPM, INTERROGATION_BARS = 120, 16


def office(rng):
    """The office: F major, 100 beats a minute, swung, 16 bars (38.4 s)."""
    track = Track(OFFICE_BPM, OFFICE_BARS, swing=True)
    chords = ["Fmaj7", "Dm7", "Gm7", "C7", "Fmaj7", "Dm7", ("Gm7", "C7"), "Fmaj7",
              "Bbmaj7", "Am7", "Gm7", "C7", "Fmaj7", "Dm7", "Gm7", "C7"]
    for bar, chord in enumerate(chords):
        halves = chord if isinstance(chord, tuple) else (chord,)
        span = 4.0 / len(halves)
        for i, name in enumerate(halves):
            start = bar * 4.0 + i * span
            next_chord = chords[(bar + 1) % len(chords)]
            next_name = next_chord[0] if isinstance(next_chord, tuple) else next_chord
            # Comping: a chord on the beat and a short one on the and of two.
            for offset, held, velocity in ((0.0, 1.3, 0.55), (1.5, 0.4, 0.4)):
                if offset < span:
                    for note in VOICINGS[name].split("+"):
                        track.add(start + offset, ins.epiano(hz(note), held * track.beat,
                                                             velocity), 0.2)
            # A walking bass: root, third or fifth, and a step leading into the next chord.
            root = ROOTS[name]
            third = 3 if name.startswith(("Dm", "Gm", "Am")) else 4
            if span == 4.0:
                target = ROOTS[next_name]
                walk = [semitones(root, 0), semitones(root, third), semitones(root, 7),
                        semitones(target, -1 if bar % 2 == 0 else 2)]
            else:
                walk = [semitones(root, 0), semitones(root, 7)]
            for j, midi in enumerate(walk):
                track.add(start + j, ins.bass(hz(midi), 0.8 * track.beat, 0.9), 0.3)
    for beat in range(16 * 4):
        # Brushes on the swung eighths, a snap on two and four, a soft kick on one.
        track.add(beat, ins.hat(rng, 0.5 + (0.3 if beat % 2 else 0.0)), 1.2)
        track.add(beat + 0.5, ins.hat(rng, 0.35), 1.2)
        if beat % 2 == 1:
            track.add(beat, ins.snap(rng, 0.7), 2.0)
        if beat % 4 == 0:
            track.add(beat, ins.kick(velocity=0.6), 0.3)
    melody = [
        "C5/0.5 A4/0.5 C5/1 F5/1 E5/1", "D5/1.5 C5/0.5 A4/2",
        "Bb4/0.5 A4/0.5 G4/0.5 Bb4/0.5 D5/1 F5/1", "E5/1.5 D5/0.5 C5/1 r/1",
        "C5/0.5 A4/0.5 C5/1 F5/1 A5/1", "G5/1 F5/0.5 D5/0.5 F5/2",
        "D5/1 Bb4/1 E5/1 G5/1", "F5/2 r/2",
        "D5/0.5 F5/0.5 A5/1 G5/0.5 F5/0.5 D5/1", "C5/0.5 E5/0.5 G5/1 E5/2",
        "Bb4/0.5 D5/0.5 F5/1 E5/0.5 D5/0.5 Bb4/1", "C5/1 E5/1 G5/1 Bb5/1",
        "A5/1.5 G5/0.5 F5/1 C5/1", "D5/0.5 E5/0.5 F5/1 A4/2",
        "G4/0.5 A4/0.5 Bb4/0.5 D5/0.5 G5/1 F5/1", "E5/1 G5/0.5 E5/0.5 C5/1 r/1",
    ]
    for bar, text in enumerate(melody):
        track.phrase(bar, text, lambda f, held: ins.marimba(f, velocity=0.9), 0.5)
        if 8 <= bar < 12:
            # The middle section gets a bell an octave up for a change of colour.
            track.phrase(bar, text, lambda f, held: ins.bell(2 * f, velocity=0.5), 0.12)
    return track


def interrogation(rng):
    """The interrogation: D minor, 120 beats a minute, tiptoeing staccato, 16 bars (32 s)."""
    track = Track(INTERROGATION_BPM, INTERROGATION_BARS)
    chords = ["Dm", "Dm", "Gm", "A7", "Dm", "Bb", "Gm", "A7",
              "Dm", "Dm", "Gm", "A7", "Bb", "Gm", "Gm", "A7"]
    for bar, name in enumerate(chords):
        start = bar * 4.0
        # Short off-beat stabs: the sneaking-up feel.
        for offset in (1.5, 3.5):
            for note in VOICINGS[name].split("+"):
                track.add(start + offset, ins.epiano(hz(note), 0.18 * track.beat, 0.5), 0.25)
        root = ROOTS[name]
        line = [(0.0, 0), (1.5, 7), (2.0, 12), (3.0, 7 if bar % 2 == 0 else 10)]
        for offset, steps in line:
            track.add(start + offset, ins.bass(hz(semitones(root, 12 + steps)),
                                               0.25 * track.beat, 0.9), 0.3)
    for beat in range(16 * 4):
        # The clock on the wall: tick, tock.
        track.add(beat, ins.woodblock(1500.0 if beat % 2 == 0 else 1150.0, 0.8), 0.35)
        for eighth in (0.0, 0.5):
            track.add(beat + eighth, ins.shaker(rng, 0.6 if eighth else 0.4), 2.0)
        if beat % 4 == 0:
            track.add(beat, ins.kick(velocity=0.5), 0.3)
    melody = [
        "A4/.5 r/.5 D5/.5 r/.5 E5/.5 F5/.5 E5/.5 r/.5", "D5/.5 r/.5 A4/.5 r/.5 F4/1 r/1",
        "Bb4/.5 r/.5 D5/.5 r/.5 G5/.5 F5/.5 D5/.5 r/.5", "C#5/.5 r/.5 E5/.5 r/.5 A4/1 r/1",
        "A4/.5 r/.5 D5/.5 r/.5 E5/.5 F5/.5 A5/.5 r/.5", "Bb5/.5 A5/.5 F5/.5 r/.5 D5/1 r/1",
        "G5/.5 F5/.5 E5/.5 D5/.5 Bb4/.5 r/.5 G4/.5 r/.5", "A4/.5 C#5/.5 E5/.5 G5/.5 A5/1 r/1",
        "F5/1 E5/.5 r/.5 D5/1 r/1", "A4/.5 Bb4/.5 A4/.5 r/.5 F4/1 r/1",
        "D5/1 C5/.5 r/.5 Bb4/1 r/1", "A4/.5 r/.5 C#5/.5 r/.5 E5/1 r/1",
        "D5/.5 F5/.5 Bb5/.5 r/.5 A5/.5 F5/.5 D5/.5 r/.5", "G5/.5 r/.5 D5/.5 r/.5 Bb4/1 r/1",
        "G4/.5 A4/.5 Bb4/.5 C5/.5 D5/.5 E5/.5 F5/.5 G5/.5",
        "A5/.5 r/.5 E5/.5 r/.5 C#5/.5 r/.5 A4/.5 r/.5",
    ]
    for bar, text in enumerate(melody):
        track.phrase(bar, text, lambda f, held: ins.pluck(f, velocity=0.9, length=0.45), 0.5)
        if 8 <= bar < 12:
            # The middle section is answered softly by a bell.
            track.phrase(bar, text, lambda f, held: ins.bell(f, velocity=0.5, length=0.8),
                         0.15)
    return track


def finish(track, rng):
    """The track in a soft room, the reverb wrapping round the loop point."""
    n = seconds(1.6)
    ir = rng.standard_normal(n) * exp_decay(n, 0.18)
    ir = lowpass(ir, 4500.0)
    ir[: seconds(0.012)] = 0.0
    ir /= np.sqrt(np.sum(ir ** 2))
    dry = track.buffer
    return dry + 0.18 * circular_convolve(dry, ir)


def sounds():
    """Both loops: (name, maker(rng) -> samples, format, event, volume, extras)."""
    return [
        ("music_office", lambda rng: finish(office(rng), rng), "ogg",
         "background music while the office is on screen (menu, front desk, shop)", 0.5,
         {"group": "music", "loop": True, "quality": 4, "bpm": OFFICE_BPM,
          "bars": OFFICE_BARS}),
        ("music_interrogation", lambda rng: finish(interrogation(rng), rng), "ogg",
         "background music during the interrogation and the code puzzle", 0.5,
         {"group": "music", "loop": True, "quality": 4,
          "bpm": INTERROGATION_BPM, "bars": INTERROGATION_BARS}),
    ]

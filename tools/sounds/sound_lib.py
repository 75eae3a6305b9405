"""Shared pieces of the sound scripts: sample buffers, filters, levels and file output.

Every sound is a mono numpy float array at RATE samples per second, kept between -1 and 1.
Filters work in the frequency domain (the scripts need only numpy), and the outside tools
(espeak-ng, sox, oggenc) are called through raw float pipes or temporary files, with sox in
its repeatable mode so that the same inputs give the same files.
"""

import math
import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

RATE = 44100

# The level every one-shot is brought to before the game's own volume: the RMS of its loud
# part. Music sits lower so that effects and voices stay clear over it.
EFFECT_RMS_DB = -17.0
MUSIC_RMS_DB = -20.0
# Vorbis decoding can overshoot the encoded waveform by a fraction of a dB, so the OGG files
# keep more headroom than the WAV files.
WAV_PEAK_DB = -1.0
OGG_PEAK_DB = -2.0


def rng_for(name):
    """A random generator seeded by the sound's name: each sound is repeatable on its own."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def db(value):
    return 10.0 ** (value / 20.0)


def to_db(value):
    return 20.0 * math.log10(max(value, 1e-12))


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return np.zeros(seconds(duration))


def times(n):
    return np.arange(n) / RATE


def place(buffer, sound, start, gain=1.0, wrap=False):
    """Adds sound into buffer from start (seconds). With wrap, what runs past the end comes in
    again at the beginning, which is how the music loops keep their seam clean."""
    offset = seconds(start)
    n = len(buffer)
    if wrap:
        done = 0
        offset %= n
        while done < len(sound):
            take = min(n - offset, len(sound) - done)
            buffer[offset:offset + take] += sound[done:done + take] * gain
            done += take
            offset = 0
        return buffer
    if offset >= n:
        return buffer
    end = min(n, offset + len(sound))
    buffer[offset:end] += sound[: end - offset] * gain
    return buffer


def concat(*parts):
    return np.concatenate([np.asarray(p, dtype=float) for p in parts])


def pad_to(x, duration):
    n = seconds(duration)
    if len(x) >= n:
        return x[:n]
    return concat(x, np.zeros(n - len(x)))


# ---- envelopes -------------------------------------------------------------------------

def ramp(n, rising=True):
    """A raised-cosine ramp of n samples."""
    if n <= 0:
        return np.zeros(0)
    r = 0.5 - 0.5 * np.cos(np.pi * (np.arange(n) + 0.5) / n)
    return r if rising else r[::-1]


def fade(x, fade_in=0.003, fade_out=0.02):
    """Raised-cosine fades at both ends, so a one-shot starts and stops without a click."""
    x = np.array(x, dtype=float)
    a = min(len(x), seconds(fade_in))
    b = min(len(x), seconds(fade_out))
    if a:
        x[:a] *= ramp(a)
    if b:
        x[len(x) - b:] *= ramp(b, rising=False)
    return x


def adsr(n, attack, decay, sustain, release):
    """Attack, decay to the sustain level, hold, and release, over n samples."""
    env = np.full(n, float(sustain))
    a = min(n, seconds(attack))
    d = min(n - a, seconds(decay))
    r = min(n - a - d, seconds(release))
    env[:a] = ramp(a)
    env[a:a + d] = sustain + (1.0 - sustain) * ramp(d, rising=False)
    if r:
        env[n - r:] *= ramp(r, rising=False)
    return env


def exp_decay(n, half_life):
    return 0.5 ** (times(n) / half_life)


# ---- filters (frequency domain) ----------------------------------------------------------

def _spectrum_filter(x, gain_of_freq, circular=False):
    x = np.asarray(x, dtype=float)
    if len(x) == 0:
        return x
    # A linear (non-circular) pass pads the signal so that ringing does not fold round.
    n = len(x) if circular else 1 << int(math.ceil(math.log2(len(x) + seconds(0.05))))
    spectrum = np.fft.rfft(x, n)
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    y = np.fft.irfft(spectrum * gain_of_freq(freqs), n)
    return y[: len(x)]


def lowpass(x, cutoff, order=2, circular=False):
    return _spectrum_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)), circular)


def highpass(x, cutoff, order=2, circular=False):
    def gain(f):
        ratio = np.where(f > 0, cutoff / np.maximum(f, 1e-9), 1e9)
        return 1.0 / np.sqrt(1.0 + ratio ** (2 * order))
    return _spectrum_filter(x, gain, circular)


def bandpass(x, centre, octaves=1.0, circular=False):
    """A bell-shaped band on a log-frequency axis, octaves wide at half height."""
    sigma = octaves / 2.355

    def gain(f):
        octs = np.log2(np.maximum(f, 1.0) / centre)
        return np.exp(-0.5 * (octs / sigma) ** 2)
    return _spectrum_filter(x, gain, circular)


def convolve(x, h):
    n = len(x) + len(h) - 1
    size = 1 << int(math.ceil(math.log2(n)))
    return np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(h, size), size)[:n]


def circular_convolve(x, h):
    """Convolution that wraps around the buffer: a looping track's tail rings into its start."""
    n = len(x)
    folded = np.zeros(n)
    for start in range(0, len(h), n):
        chunk = h[start:start + n]
        folded[: len(chunk)] += chunk
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(folded), n)


def moving_band_noise(rng, duration, centre_of_t, octaves=1.0):
    """Noise whose pass band follows centre_of_t (Hz, a function of time in seconds): built by
    overlap-adding short windowed frames, each filtered at its own centre."""
    n = seconds(duration)
    frame = 1024
    hop = frame // 4
    window = np.hanning(frame)
    out = np.zeros(n + frame)
    freqs = np.fft.rfftfreq(frame, 1.0 / RATE)
    sigma = octaves / 2.355
    noise = rng.standard_normal(n + frame)
    for start in range(0, n, hop):
        centre = centre_of_t((start + frame / 2) / RATE)
        octs = np.log2(np.maximum(freqs, 1.0) / centre)
        gain = np.exp(-0.5 * (octs / sigma) ** 2)
        chunk = np.fft.irfft(np.fft.rfft(noise[start:start + frame] * window) * gain, frame)
        out[start:start + frame] += chunk * window
    return out[:n] / 1.5


def room(x, rng, decay=0.25, wet=0.12, tail=0.3, brightness=5000.0):
    """A small, soft room: the dry sound plus a short noise-made reverb tail."""
    n = seconds(decay * 4)
    ir = rng.standard_normal(n) * exp_decay(n, decay / 6.6)
    ir = lowpass(ir, brightness)
    ir[: seconds(0.008)] = 0.0
    ir /= np.sqrt(np.sum(ir ** 2))
    x = concat(x, np.zeros(seconds(tail)))
    return x + wet * convolve(x, ir)[: len(x)]


def dc_block(x, circular=False):
    """Takes out DC and sub-audible rumble below 25 Hz."""
    return highpass(x - np.mean(x), 25.0, order=2, circular=circular)


# ---- levels -------------------------------------------------------------------------------

def active_rms(x, gate_db=-30.0):
    """RMS over the 50 ms frames within gate_db of the loudest frame: the level a listener
    hears while the sound plays, not lowered by its silent gaps."""
    frame = seconds(0.05)
    count = max(1, len(x) // frame)
    frames = np.array([np.sqrt(np.mean(x[i * frame:(i + 1) * frame] ** 2) + 1e-20)
                       for i in range(count)])
    loud = frames[frames >= frames.max() * db(gate_db)]
    return float(np.sqrt(np.mean(loud ** 2)))


def limit(x, ceiling, hold=0.004, circular=False):
    """A look-ahead peak limiter: the gain each sample needs to stay under the ceiling is held
    at its minimum over a short window and smoothed, so peaks are turned down over a few
    milliseconds instead of being clipped, and nothing else changes."""
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if need.min() >= 1.0:
        return np.array(x, dtype=float)
    w = 2 * seconds(hold) + 1
    half = w // 2
    if circular:
        padded = np.concatenate([need[-half:], need, need[:half]])
    else:
        padded = np.concatenate([np.ones(half), need, np.ones(half)])
    held = np.empty(len(need))
    step = 1 << 16
    for start in range(0, len(need), step):
        part = padded[start:start + step + w - 1]
        held[start:start + step] = np.lib.stride_tricks.sliding_window_view(part, w).min(axis=1)
    # The smoothing kernel is no wider than the hold window, so the smoothed gain never rises
    # above what any sample under it needs.
    kernel = np.hanning(w + 2)[1:-1]
    kernel /= kernel.sum()
    if circular:
        padded = np.concatenate([held[-half:], held, held[:half]])
    else:
        padded = np.concatenate([np.ones(half), held, np.ones(half)])
    gain = np.convolve(padded, kernel, mode="valid")
    return x * gain


def level(x, rms_db, peak_db, circular=False):
    """DC out, loud part at rms_db, peaks limited to peak_db."""
    x = dc_block(x, circular=circular)
    ceiling = db(peak_db)
    gain = db(rms_db) / active_rms(x)
    # Limiting lowers the level a little, so the gain is raised by what was lost, a few times;
    # the limiter takes off at most 6 dB, and a sound that would need more stays quieter.
    for _ in range(4):
        gain = min(gain, db(peak_db + 6.0) / np.max(np.abs(x)))
        y = limit(x * gain, ceiling, circular=circular)
        shortfall = db(rms_db) / active_rms(y)
        if shortfall < db(0.2):
            break
        gain *= shortfall
    return y


# ---- outside tools ------------------------------------------------------------------------

def run(cmd, data=None):
    result = subprocess.run(cmd, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            check=False)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (cmd[0], result.stderr.decode(errors="replace")))
    return result.stdout


def sox(x, *effects):
    """Runs x through sox effects (pitch, tempo, bend, tremolo, reverb...) at RATE."""
    raw = ["-t", "f32", "-r", str(RATE), "-c", "1"]
    data = np.asarray(x, dtype="<f4").tobytes()
    out = run(["sox", "-R", "-V1"] + raw + ["-"] + raw + ["-"] + [str(e) for e in effects], data)
    return np.frombuffer(out, dtype="<f4").astype(float)


def speak(text, voice, pitch=50, speed=170, amplitude=100, gap=0):
    """Speaks text with espeak-ng and returns it at RATE, leading and trailing silence cut.
    Phonemes can be given as [[...]]."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "speech.wav")
        run(["espeak-ng", "-z", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a",
             str(amplitude), "-g", str(gap), "-w", path, text])
        out = run(["sox", "-R", "-V1", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-",
                   "rate", "-v", str(RATE)])
    x = np.frombuffer(out, dtype="<f4").astype(float)
    # espeak starts its noise sounds abruptly; softened here, before sox stretches them.
    # Every spoken piece leaves here at the same peak, so the scripts mix them by plain gains.
    x = fade(trim(x), 0.006, 0.01)
    return x * (0.5 / max(1e-9, np.max(np.abs(x))))


def trim(x, threshold_db=-45.0):
    """Cuts leading and trailing parts quieter than threshold_db below the peak."""
    if len(x) == 0:
        return x
    env = np.abs(x) >= np.max(np.abs(x)) * db(threshold_db)
    idx = np.nonzero(env)[0]
    return x[idx[0]: idx[-1] + 1]


def _pcm16(x, seed):
    rng = np.random.default_rng(seed)
    # Triangular dither of one step keeps quiet tails from turning into grainy steps.
    dither = (rng.random(len(x)) - rng.random(len(x)))
    return np.clip(np.round(x * 32767.0 + dither), -32767, 32767).astype("<i2")


def write_wav(path, x, seed):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(_pcm16(x, seed).tobytes())


def write_ogg(path, x, seed, quality=3, comments=()):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "source.wav")
        write_wav(source, x, seed)
        cmd = ["oggenc", "-Q", "-q", str(quality), "--serial", str(seed & 0x7FFFFFFF),
               "-o", path]
        for comment in comments:
            cmd += ["-c", comment]
        run(cmd + [source])

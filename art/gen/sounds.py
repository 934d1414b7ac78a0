"""Synthesised clips: soft wooden clicks, bells, bubbles and two gentle music loops.

Everything is made from sine partials and shaped noise with smooth envelopes, then scaled so the
peak sits at PEAK (below -1 dBFS). Music loops wrap their release tails onto the start, so the
repeat is seamless.
"""
import os
import wave

import numpy as np

RATE = 44100
PEAK = 0.7          # about -3 dBFS
MUSIC_PEAK = 0.6    # about -4.4 dBFS


def _t(dur):
    return np.arange(int(dur * RATE)) / RATE


def env(dur, attack=0.004, decay=8.0):
    """Quick fade-in, exponential decay, and a short fade-out so nothing ends with a click."""
    t = _t(dur)
    e = np.minimum(t / attack, 1.0) * np.exp(-decay * t)
    tail = min(len(t), int(0.01 * RATE))
    e[len(t) - tail:] *= np.linspace(1, 0, tail)
    return e


def tone(freq, dur, partials=((1, 1.0),), attack=0.004, decay=8.0):
    t = _t(dur)
    out = np.zeros_like(t)
    for ratio, amp in partials:
        # Higher partials fade faster, as on a struck bar.
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-decay * (ratio - 1) * 0.6 * t)
    return out * env(dur, attack, decay)


MARIMBA = ((1, 1.0), (3.93, 0.25), (9.0, 0.05))
BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.15), (4.2, 0.08))
SOFT = ((1, 1.0), (2.0, 0.2), (3.0, 0.05))


def glide(f0, f1, dur, attack=0.004, decay=10.0, curve=2.0):
    """A sine whose pitch moves from f0 to f1 (a bubble or a bloop)."""
    t = _t(dur)
    f = f0 + (f1 - f0) * (t / dur) ** (1 / curve)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return (np.sin(phase) + 0.15 * np.sin(2 * phase)) * env(dur, attack, decay)


def shaped_noise(dur, rng, lo, hi):
    """White noise kept between lo and hi Hz (soft band edges), done in the frequency domain."""
    n = int(dur * RATE)
    spec = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    band = 1 / (1 + (lo / np.maximum(f, 1)) ** 4) / (1 + (f / hi) ** 4)
    out = np.fft.irfft(spec * band, n)
    return out / (np.max(np.abs(out)) + 1e-9)


def mix(length, *parts):
    """Parts are (start seconds, samples, gain)."""
    out = np.zeros(int(length * RATE))
    for start, samples, gain in parts:
        i = int(start * RATE)
        j = min(len(out), i + len(samples))
        out[i:j] += gain * samples[:j - i]
    return out


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


def effects(rng):
    fx = {}
    fx["click1"] = tone(note("A5"), 0.08, MARIMBA, attack=0.002, decay=55)
    fx["click2"] = 0.8 * tone(note("E6"), 0.05, MARIMBA, attack=0.001, decay=90)
    fx["click3"] = glide(330, 820, 0.16, attack=0.006, decay=14)
    fx["click4"] = tone(note("E5"), 0.18, BELL, attack=0.003, decay=22)
    click = shaped_noise(0.05, rng, 1500, 6000) * env(0.05, 0.001, 90)
    thump = tone(120, 0.06, SOFT, attack=0.002, decay=60)
    fx["cameraSFX"] = mix(0.3, (0, click, 0.8), (0, thump, 0.5), (0.11, click, 0.6), (0.11, thump, 0.3))
    fx["poppingBubble"] = glide(380, 1500, 0.12, attack=0.002, decay=25, curve=3)
    dur = 1.8
    t = _t(dur)
    whoosh = shaped_noise(dur, rng, 200, 2500)
    sweep = glide(180, 720, dur, attack=0.3, decay=0.6, curve=1.5) * (1 + 0.1 * np.sin(2 * np.pi * 7 * t))
    swell = np.minimum(t / 0.6, 1) * np.exp(-1.2 * np.maximum(t - 0.8, 0))
    fx["rocketMusic"] = (0.6 * whoosh * swell + 0.5 * sweep) * env(dur, 0.05, 0.0)
    arp = ["C5", "E5", "G5", "C6"]
    parts = [(0.12 * i, tone(note(n), 0.7, BELL, decay=5), 0.8) for i, n in enumerate(arp)]
    parts += [(0.5, tone(note(n), 1.1, BELL, attack=0.01, decay=3), 0.45) for n in ("C5", "E5", "G5")]
    parts += [(0.5 + 0.07 * i, tone(note(n), 0.4, BELL, decay=9), 0.25) for i, n in enumerate(["G6", "C7", "E7", "G7"])]
    fx["win"] = mix(1.7, *parts)
    burst = shaped_noise(0.35, rng, 120, 3500) * env(0.35, 0.001, 22)
    boom = glide(140, 50, 0.35, attack=0.002, decay=12, curve=0.7)
    fx["explode"] = mix(0.4, (0, burst, 0.7), (0, boom, 0.6))
    fx["select"] = mix(0.45, (0, tone(note("G5"), 0.3, BELL, decay=14), 0.8), (0.09, tone(note("C6"), 0.35, BELL, decay=12), 0.8))
    blips = []
    at = 0.0
    for _ in range(6):
        f0 = rng.uniform(450, 800)
        blips.append((at, glide(f0, f0 * rng.uniform(1.8, 2.4), 0.07, attack=0.002, decay=30, curve=3), rng.uniform(0.5, 1)))
        at += rng.uniform(0.06, 0.13)
    fx["bubble"] = mix(at + 0.15, *blips)
    fx["startPlay"] = mix(0.7, *[(0.09 * i, tone(note(n), 0.4, MARIMBA, decay=10), 0.8) for i, n in enumerate(["C5", "E5", "G5", "C6"])])
    return fx


ARPEGGIO = [(0, 4), (1, 4), (2, 4), (1, 4), (0, 5), (2, 4), (1, 4), (2, 4)]  # (chord note, octave) an eighth


def music(bpm, chords, melody, bass_octave=3):
    """A loop: a soft bass, a quiet plucked arpeggio of each bar's chord and a bell melody.

    chords: one chord a bar, as note names without octave; melody: (beat, note, beats long).
    """
    beat = 60.0 / bpm
    length = len(chords) * 4 * beat
    parts = []
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        root = chord[0]
        for b in (0, 2):
            parts.append((t0 + b * beat, tone(note(f"{root}{bass_octave}"), 2 * beat, SOFT, attack=0.02, decay=1.8), 0.55))
        for k, (i, octave) in enumerate(ARPEGGIO):
            n = f"{chord[i]}{octave}"
            parts.append((t0 + k * beat / 2, tone(note(n), beat * 1.5, MARIMBA, attack=0.004, decay=6), 0.16))
        pad = sum(tone(note(c + "4"), 4 * beat, SOFT, attack=0.6, decay=0.5) for c in chord)
        parts.append((t0, pad, 0.06))
    for start, name, beats in melody:
        parts.append((start * beat, tone(note(name), beats * beat + 0.4, BELL, attack=0.006, decay=2.5), 0.3))
    tail = 3.0
    out = mix(length + tail, *parts)
    n = int(length * RATE)
    loop = out[:n].copy()
    loop[:len(out) - n] += out[n:]
    return loop


def melody(notes):
    """(beats long, note) pairs played one after another; "-" is a rest."""
    out, at = [], 0.0
    for beats, name in notes:
        if name != "-":
            out.append((at, name, beats))
        at += beats
    return out


COLOURING_TUNE = melody([
    (1, "E5"), (1, "G5"), (2, "C6"), (1, "B5"), (1, "G5"), (2, "D5"),
    (1, "C5"), (1, "E5"), (2, "A5"), (1, "G5"), (1, "F5"), (2, "E5"),
    (1, "E5"), (1, "G5"), (2, "C6"), (1, "D6"), (1, "B5"), (2, "G5"),
    (1, "A5"), (1, "G5"), (1, "E5"), (1, "D5"), (3, "C5"), (1, "-")])
PUZZLE_TUNE = melody([
    (1.5, "A5"), (0.5, "G5"), (2, "F5"), (1, "D5"), (1, "F5"), (2, "A5"),
    (1, "A#5"), (1, "A5"), (2, "G5"), (1, "E5"), (1, "G5"), (2, "C6"),
    (1.5, "A5"), (0.5, "G5"), (2, "F5"), (1, "D5"), (1, "E5"), (2, "F5"),
    (1, "G5"), (1, "A5"), (1, "G5"), (1, "E5"), (3, "F5"), (1, "-")])


def write_wav(path, samples, peak):
    data = samples * (peak / (np.max(np.abs(samples)) + 1e-12))
    pcm = np.round(data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def build(folder):
    os.makedirs(folder, exist_ok=True)
    rng = np.random.default_rng(20240607)
    for name, samples in effects(rng).items():
        write_wav(os.path.join(folder, name + ".wav"), samples, PEAK)
    chords = [("C", "E", "G"), ("G", "B", "D"), ("A", "C", "E"), ("F", "A", "C")] * 2
    write_wav(os.path.join(folder, "music.wav"), music(92, chords, COLOURING_TUNE), MUSIC_PEAK)
    chords = [("F", "A", "C"), ("D", "F", "A"), ("A#", "D", "F"), ("C", "E", "G")] * 2
    write_wav(os.path.join(folder, "backgroundMusic.wav"), music(100, chords, PUZZLE_TUNE), MUSIC_PEAK)

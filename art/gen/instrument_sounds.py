"""The instruments' key sounds, rendered from recorded samples: the Fluid R3 General MIDI SoundFont
(Debian package fluid-soundfont-gm, MIT licence) played by fluidsynth (Debian package fluidsynth)
at generation time. Each note is written as a tiny MIDI file, rendered dry (no reverb or chorus),
mixed to mono, trimmed, faded out at its end and scaled to a common peak.

Run on its own with `/usr/bin/python3 art/gen/instrument_sounds.py`, or through art/generate.
"""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
PEAK = 0.7  # about -3 dBFS, as the other clips
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# General MIDI programs and drum keys.
PIANO, XYLOPHONE = 0, 13
NAMES = ["C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B"]
MAJOR = [0, 2, 4, 5, 7, 9, 11]
# pad: (key on the drum channel, seconds kept, velocity)
DRUMS = {
    "kick": (36, 0.6, 120), "snare": (38, 0.55, 110), "tom1": (48, 0.8, 110), "tom2": (43, 0.9, 115),
    "hihat": (42, 0.4, 100), "cymbal": (49, 1.8, 105), "clap": (39, 0.5, 115), "shaker": (70, 0.35, 110),
}


def midi_file(events, end_ticks):
    """Format 0, 480 ticks a beat at 120 bpm (960 ticks a second). events: (tick, bytes)."""
    track = b""
    last = 0
    for tick, data in sorted(events, key=lambda e: e[0]) + [(end_ticks, b"\xff\x2f\x00")]:
        delta = tick - last
        last = tick
        var = [delta & 0x7F]
        delta >>= 7
        while delta:
            var.insert(0, 0x80 | (delta & 0x7F))
            delta >>= 7
        track += bytes(var) + data
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track


def render(events, seconds):
    """Mono float samples of a MIDI performance, `seconds` long."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, out = os.path.join(tmp, "n.mid"), os.path.join(tmp, "n.wav")
        # A quiet controller change at the end keeps the player going until then (the tail rings).
        ticks = int(seconds * 960) + 96
        with open(mid, "wb") as f:
            f.write(midi_file(events + [(ticks - 1, b"\xb0\x07\x64")], ticks))
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.8", "-r", str(RATE),
                        "-T", "wav", "-O", "s16", "-F", out, SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(out) as w:
            channels = w.getnchannels()
            pcm = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float) / 32768
    mono = pcm.reshape(-1, channels).mean(axis=1)
    return mono[:int(seconds * RATE)]


def shape(samples, fade):
    """Starts at its first sound, ends on zero through a `fade`-second fade."""
    loud = np.nonzero(np.abs(samples) > 1e-3)[0]
    start = max(0, loud[0] - 16) if len(loud) else 0
    s = samples[start:].copy()
    s[:16] *= np.linspace(0, 1, min(16, len(s)))
    n = min(len(s), int(fade * RATE))
    s[len(s) - n:] *= np.linspace(1, 0, n) ** 2
    s[-1] = 0
    return s


def write_wav(path, samples, gain):
    pcm = np.round(np.clip(samples * gain, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def note(program, midi_key, held, seconds, velocity=100):
    events = [(0, bytes([0xC0, program])), (0, bytes([0x90, midi_key, velocity])),
              (int(held * 960), bytes([0x80, midi_key, 0]))]
    return render(events, seconds)


def build(folder):
    os.makedirs(folder, exist_ok=True)
    clips = {}
    # Piano: C4 to G5 with the sharps between; the keys are held briefly, the note rings out.
    for semitone in range(0, 20):
        name = NAMES[semitone % 12] + str(4 + semitone // 12)
        clips["piano-" + name] = shape(note(PIANO, 60 + semitone, 1.0, 1.4, 96), 0.35)
    # Xylophone: C5 to G6, the white notes only.
    for i in range(12):
        semitone = 12 + 12 * (i // 7) + MAJOR[i % 7]
        name = NAMES[semitone % 12] + str(4 + semitone // 12)
        clips["xylophone-" + name] = shape(note(XYLOPHONE, 60 + semitone, 0.3, 0.6, 110), 0.2)
    for pad, (key, seconds, velocity) in DRUMS.items():
        events = [(0, bytes([0x99, key, velocity])), (int(0.2 * 960), bytes([0x89, key, 0]))]
        clips["drum-" + pad] = shape(render(events, seconds), min(0.2, seconds / 3))
    # One gain for each melodic family keeps its notes even with each other; each drum pad is as
    # loud as the others (a kick's energy is low, and small speakers lose it).
    for family in ["piano-", "xylophone-"] + ["drum-" + pad for pad in DRUMS]:
        names = [n for n in clips if n.startswith(family)]
        loudest = max(np.max(np.abs(clips[n])) for n in names)
        for n in names:
            write_wav(os.path.join(folder, n + ".wav"), clips[n], PEAK / loudest)


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "instruments", "sounds"))

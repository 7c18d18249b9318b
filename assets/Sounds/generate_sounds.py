#!/usr/bin/env python3
"""Writes the game's interface sounds and its music loop as small PCM WAVs.

Edit this script and run it again rather than the WAVs. The effects are
16-bit mono at 22050 Hz and a fraction of a second long; the music is 8-bit
mono at 11025 Hz, eight notes that end where they begin so it loops cleanly.

  UI/Click.wav     every press on a button (effect 0)
  UI/SetOff.wav    a tapped passenger sets off (effect 1)
  Music/Main.wav   the music (track 0), played looping
"""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


def envelope(i, n, attack, release):
    a = min(1.0, i / attack) if attack else 1.0
    r = min(1.0, (n - 1 - i) / release) if release else 1.0
    return a * r


def sweep(f0, f1, seconds, rate, volume, decay):
    """A sine from f0 to f1 Hz, fading out exponentially by `decay` per second."""
    n = int(seconds * rate)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / rate
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / rate
        out.append(volume * math.exp(-decay * t) * envelope(i, n, rate // 500, rate // 200) * math.sin(phase))
    return out


def melody(notes, note_seconds, rate, volume):
    out = []
    per = int(note_seconds * rate)
    for f in notes:
        for i in range(per):
            t = i / rate
            tone = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)
            out.append(volume / 1.3 * envelope(i, per, rate // 100, rate // 20) * math.exp(-2.0 * t) * tone)
    return out


def write(name, samples, rate, bits):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        if bits == 8:
            w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))
        else:
            w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(32767 * s)))) for s in samples))


if __name__ == "__main__":
    write("UI/Click.wav", sweep(1400, 1100, 0.05, 22050, 0.5, 40), 22050, 16)
    write("UI/SetOff.wav", sweep(520, 980, 0.16, 22050, 0.45, 8), 22050, 16)
    # C major, up and back down, half a second a note.
    c = [523.25, 659.25, 783.99, 1046.5, 880.0, 783.99, 659.25, 587.33]
    write("Music/Main.wav", melody(c, 0.5, 11025, 0.35), 11025, 8)

#!/usr/bin/env python3
"""Builds the program's siren: a rising and falling wail as a RIFF WAVE file.

The file is uncompressed PCM, one channel, 8000 samples per second, 8 bits per sample, with
53,581 bytes of sound and 53,638 bytes in all: a 'fmt ' chunk of 16 bytes, a 'fact' chunk
holding the sample count, the 'data' chunk and the pad byte RIFF puts after an odd chunk.

usage: make_siren.py OUTPUT
       make_siren.py --check OUTPUT   (fails when out of date)
"""
import math
import struct
import sys

RATE = 8000
SAMPLES = 53581
FILE_SIZE = 53638
LOW_HZ, HIGH_HZ = 500.0, 1300.0
WAILS = 2            # rise-and-fall cycles over the whole sound
FADE_SECONDS = 0.05  # ramps at both ends, so the sound starts and stops without a click


def sound():
    """Unsigned 8-bit samples of a tone whose pitch sweeps up and down like a siren's."""
    samples = bytearray()
    phase = 0.0
    for n in range(SAMPLES):
        # Pitch follows a raised cosine: low at the start and end of each wail, high between.
        sweep = 0.5 - 0.5 * math.cos(2 * math.pi * WAILS * n / SAMPLES)
        phase += 2 * math.pi * (LOW_HZ + (HIGH_HZ - LOW_HZ) * sweep) / RATE
        # A third harmonic gives the horn's harder edge.
        wave = 0.8 * math.sin(phase) + 0.2 * math.sin(3 * phase)
        fade = min(1.0, n / (FADE_SECONDS * RATE), (SAMPLES - 1 - n) / (FADE_SECONDS * RATE))
        samples.append(max(0, min(255, round(128 + 110 * fade * wave))))
    return bytes(samples)


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + b"\0" * (len(body) % 2)


def wave_file():
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)  # PCM, mono, bytes/s, block, bits
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"fact", struct.pack("<I", SAMPLES))
    body += chunk(b"data", sound())
    data = chunk(b"RIFF", body)
    assert len(data) == FILE_SIZE, len(data)
    return data


def main(args):
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    data = wave_file()
    if check:
        with open(args[0], "rb") as f:
            if f.read() != data:
                sys.exit(f"{args[0]} is out of date")
        return
    with open(args[0], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/env python3
"""Synthesises every sound of the game and writes their templates.

    python3 tools/audio_synth.py [path/to/ogg_encode]

Effects are short 16-bit mono WAV files (22050 Hz); music loops are written as
WAV and turned into Ogg Vorbis by the project's encoder (build/dev/tools/ogg_encode),
which keeps each loop at a hundred kilobytes or so. Each sound gets a template
"Audio/prefeb/<name>" holding one AudioSource with its clip.
"""
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
TAU = 2 * math.pi


def silence(sec):
    return [0.0] * int(sec * RATE)


def env_adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level, release (seconds) over n samples."""
    out = []
    A, D, R = int(a * RATE), int(d * RATE), int(r * RATE)
    H = n - R if hold is None else int(hold * RATE)
    for i in range(n):
        if i < A:
            v = i / max(1, A)
        elif i < A + D:
            v = 1 - (1 - s) * (i - A) / max(1, D)
        else:
            v = s
        if i >= H:
            v *= max(0.0, 1 - (i - H) / max(1, R))
        out.append(v)
    return out


def osc(kind, freq, n, phase=0.0, sweep=None, vibrato=0.0):
    """freq may be a number or a function of time; sweep multiplies it over time."""
    out = []
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        ph += f / RATE
        p = ph % 1.0
        if kind == "sine":
            v = math.sin(TAU * p)
        elif kind == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif kind == "pulse":
            v = 1.0 if p < 0.25 else -1.0
        elif kind == "tri":
            v = 4 * abs(p - 0.5) - 1
        else:  # saw
            v = 2 * p - 1
        out.append(v)
    return out


def noise(n, seed=1):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(n)]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz (a number or a function of time)."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, f, q):
    """Biquad band-pass (constant peak gain)."""
    w = TAU * f / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, k):
    return [x * k for x in a]


def mixin(dst, src, at=0.0, k=1.0):
    i0 = int(at * RATE)
    if len(dst) < i0 + len(src):
        dst.extend([0.0] * (i0 + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[i0 + i] += v * k
    return dst


def decay(n, tau):
    return [math.exp(-i / RATE / tau) for i in range(n)]


def normalise(x, peak=0.85):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def fade_edges(x, sec=0.004):
    n = min(len(x) // 2, int(sec * RATE))
    for i in range(n):
        x[i] *= i / n
        x[-1 - i] *= i / n
    return x


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32000)) for v in x))


# Sound effects -----------------------------------------------------------

def click():
    n = int(0.06 * RATE)
    body = mul(osc("sine", lambda t: 1800 - 9000 * t, n), decay(n, 0.012))
    tick = mul(highpass(noise(n, 2), 3000), decay(n, 0.003))
    return normalise([a + 0.5 * b for a, b in zip(body, tick)], 0.6)


def thud(length, f0, f1, tau, grit, seed):
    n = int(length * RATE)
    body = mul(osc("sine", lambda t: f1 + (f0 - f1) * math.exp(-t / 0.03), n), decay(n, tau))
    dirt = mul(lowpass(noise(n, seed), 900), decay(n, tau * 0.5))
    return fade_edges(normalise([a + grit * b for a, b in zip(body, dirt)], 0.8))


def footstep(seed, bright=1.0):
    n = int(0.09 * RATE)
    scuff = mul(bandpass(noise(n, seed), 700 * bright, 1.2), decay(n, 0.02))
    knock = mul(osc("sine", 140 * bright, n), decay(n, 0.025))
    return [0.7 * a + 0.5 * b for a, b in zip(scuff, knock)]


def steps(period, count, seed, bright):
    out = silence(period * count)
    for i in range(count):
        mixin(out, footstep(seed + i, bright * (1.0 if i % 2 else 0.92)), i * period + 0.01)
    return normalise(out[:int(period * count * RATE)], 0.55)


def splash():
    n = int(0.7 * RATE)
    body = mul(lowpass(noise(n, 5), lambda t: 4000 * math.exp(-t / 0.25) + 300), env_adsr(n, 0.005, 0.1, 0.5, 0.5))
    drops = silence(0.7)
    rnd = random.Random(9)
    for i in range(14):
        m = int(0.05 * RATE)
        f = rnd.uniform(900, 2200)
        mixin(drops, mul(osc("sine", lambda t, f=f: f * (1 + 3 * t), m), decay(m, 0.012)), rnd.uniform(0.05, 0.6), 0.35)
    return fade_edges(normalise([a + b for a, b in zip(body, drops)], 0.8))


def boing():
    n = int(0.35 * RATE)
    return fade_edges(normalise(mul(osc("tri", lambda t: 180 + 500 * t + 60 * math.sin(TAU * 18 * t), n),
                                    env_adsr(n, 0.005, 0.1, 0.6, 0.2)), 0.7))


def punch():
    n = int(0.16 * RATE)
    smack = mul(lowpass(noise(n, 13), 2500), decay(n, 0.02))
    low = mul(osc("sine", lambda t: 60 + 160 * math.exp(-t / 0.02), n), decay(n, 0.05))
    return fade_edges(normalise([0.8 * a + b for a, b in zip(smack, low)], 0.85))


def clang():
    n = int(0.5 * RATE)
    out = [0.0] * n
    for f, k, tau in ((410, 1.0, 0.12), (1030, 0.6, 0.08), (1770, 0.4, 0.05), (2630, 0.25, 0.03)):
        out = [a + b for a, b in zip(out, gain(mul(osc("sine", f, n), decay(n, tau)), k))]
    hit = mul(highpass(noise(n, 3), 1500), decay(n, 0.01))
    return fade_edges(normalise([a + 0.6 * b for a, b in zip(out, hit)], 0.75))


def loop_hum(freq, length, wobble, seed, kind="saw", cutoff=600):
    n = int(length * RATE)
    cycles = round(freq * length)
    f = cycles / length  # whole cycles: the loop has no seam
    tone = lowpass(osc(kind, f, n), cutoff)
    am = [1 - wobble * (0.5 + 0.5 * math.cos(TAU * 4 * i / n)) for i in range(n)]
    grit = lowpass(noise(n, seed), 400)
    x = [a * b + 0.15 * g for a, b, g in zip(tone, am, grit)]
    # Cross-fade the ends of the noise so the loop is seamless.
    m = int(0.05 * RATE)
    for i in range(m):
        k = i / m
        x[i] = x[i] * k + x[n - m + i] * (1 - k)
    return normalise(x[:n - m], 0.45)


def chime(notes, spacing, length, kind="sine", tau=0.2, vib=0.0):
    out = silence(length)
    for i, f in enumerate(notes):
        n = int(min(length - i * spacing, 0.6) * RATE)
        if n <= 0:
            continue
        tone = mul(osc(kind, f, n, vibrato=vib), decay(n, tau))
        over = mul(osc("sine", f * 2.01, n), decay(n, tau * 0.5))
        mixin(out, [a + 0.3 * b for a, b in zip(tone, over)], i * spacing)
    return fade_edges(normalise(out[:int(length * RATE)], 0.7))


def whoosh(length, f0, f1, seed, q=2.0):
    n = int(length * RATE)
    x = noise(n, seed)
    out, steps_ = [], 64
    for s in range(steps_):
        a, b = s * n // steps_, (s + 1) * n // steps_
        t = a / n
        out += bandpass(x[a:b], f0 + (f1 - f0) * t, q)
    return fade_edges(normalise(mul(out, env_adsr(n, length * 0.3, length * 0.2, 0.7, length * 0.4)), 0.7))


def firework():
    whistle_n = int(0.6 * RATE)
    whistle = mul(osc("sine", lambda t: 1400 + 1800 * t, whistle_n, vibrato=0.01), env_adsr(whistle_n, 0.05, 0.1, 0.6, 0.1))
    out = silence(1.5)
    mixin(out, gain(whistle, 0.35))
    n = int(0.9 * RATE)
    boom = mul(lowpass(noise(n, 21), lambda t: 3000 * math.exp(-t / 0.15) + 200), decay(n, 0.25))
    crackle = silence(0.9)
    rnd = random.Random(4)
    for i in range(40):
        m = int(0.01 * RATE)
        mixin(crackle, mul(highpass(noise(m, 100 + i), 2000), decay(m, 0.002)), rnd.uniform(0.1, 0.85), 0.5)
    mixin(out, [a + b for a, b in zip(boom, crackle)], 0.6)
    return fade_edges(normalise(out, 0.8))


def coins():
    return chime([988, 1319, 1568, 1976], 0.06, 0.45, "square", 0.08)


def voice(f0, f1, length, formants, breath, seed, kind="saw", buzz=0.0):
    """A short vowel: a pitch glide through formant filters."""
    n = int(length * RATE)
    src = osc(kind, lambda t: f0 + (f1 - f0) * t / length, n, vibrato=0.015)
    if buzz:
        src = [math.copysign(min(1.0, abs(v) * (1 + buzz)), v) for v in src]
    air = noise(n, seed)
    src = [a + breath * b for a, b in zip(src, air)]
    out = [0.0] * n
    for f, q, k in formants:
        out = [a + k * b for a, b in zip(out, bandpass(src, f, q))]
    return fade_edges(normalise(mul(out, env_adsr(n, 0.01, 0.05, 0.8, length * 0.35)), 0.8))


# Per runner: base pitch and vowel colour (Ally, Flash, Woody, Space).
VOICES = {1: (330, 1.0, 0.0), 2: (200, 0.92, 0.0), 3: (135, 0.85, 0.0), 4: (175, 0.95, 0.6)}


def runner_voice(ch, what):
    f, k, buzz = VOICES[ch]
    if what == "jump":  # "hup!"
        x = voice(f * 1.1, f * 1.35, 0.16, [(700 * k, 5, 1.0), (1200 * k, 6, 0.5), (2600 * k, 8, 0.2)], 0.08, ch, buzz=buzz)
    elif what == "hit":  # "oof"
        x = voice(f * 1.2, f * 0.8, 0.22, [(450 * k, 5, 1.0), (850 * k, 6, 0.6), (2400 * k, 8, 0.15)], 0.15, ch + 10, buzz=buzz)
    else:  # "waaah"
        x = voice(f * 1.6, f * 0.9, 0.75, [(800 * k, 5, 1.0), (1250 * k, 6, 0.7), (2700 * k, 8, 0.25)], 0.1, ch + 20, buzz=buzz)
    if ch == 4:  # a helmet radio
        x = normalise(bandpass(x, 1500, 0.7), 0.8)
    return x


# Music -------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' -> 69; sharps with '#'."""
    n = NOTE[name[0]] + (1 if "#" in name else 0)
    return 12 * (int(name[-1]) + 1) + n


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def instrument(kind, f, dur, vol, tau):
    n = int(dur * RATE)
    if kind == "pluck":
        x = mul(lowpass(osc("pulse", f, n), f * 4), decay(n, tau))
    elif kind == "lead":
        x = mul(lowpass(osc("square", f, n, vibrato=0.004), f * 5), env_adsr(n, 0.01, 0.08, 0.6, min(0.08, dur / 3)))
    elif kind == "bell":
        x = mul([a + 0.4 * b for a, b in zip(osc("sine", f, n), osc("sine", f * 3.01, n))], decay(n, tau))
    elif kind == "pad":
        x = mul(lowpass([a + b for a, b in zip(osc("saw", f, n), osc("saw", f * 1.006, n))], 1200),
                env_adsr(n, 0.15, 0.2, 0.7, 0.2))
    elif kind == "bass":
        x = mul(lowpass(osc("tri", f, n), 800), env_adsr(n, 0.005, 0.1, 0.8, 0.05))
    else:  # organ
        x = mul([a + 0.5 * b for a, b in zip(osc("sine", f, n), osc("sine", f * 2, n))], env_adsr(n, 0.01, 0.1, 0.8, 0.05))
    return gain(x, vol)


def drum(kind, seed):
    if kind == "kick":
        n = int(0.2 * RATE)
        return mul(osc("sine", lambda t: 50 + 120 * math.exp(-t / 0.025), n), decay(n, 0.08))
    if kind == "snare":
        n = int(0.18 * RATE)
        return [0.7 * a + 0.4 * b for a, b in zip(mul(highpass(noise(n, seed), 1200), decay(n, 0.05)),
                                                    mul(osc("sine", 190, n), decay(n, 0.04)))]
    n = int(0.05 * RATE)
    return gain(mul(highpass(noise(n, seed), 6000), decay(n, 0.012)), 0.5)


def song(bpm, key, scale, chords, melody_fn, lead, pad, beat, bars, seed, swing=0.0):
    """bars of 4 beats; chords: scale degrees (one per bar); the result loops."""
    beat_s = 60.0 / bpm
    total = bars * 4 * beat_s
    out = silence(total + 1.0)
    rnd = random.Random(seed)
    root = midi(key)

    def deg(d, octave=0):
        return root + scale[d % len(scale)] + 12 * (d // len(scale) + octave)

    for bar in range(bars):
        ch = chords[bar % len(chords)]
        t0 = bar * 4 * beat_s
        triad = [deg(ch), deg(ch + 2), deg(ch + 4)]
        if pad:
            for m in triad:
                mixin(out, instrument(pad, hz(m), 4 * beat_s, 0.06, 0), t0)
        for b in range(8):  # bass in eighths
            m = deg(ch, -2) + (12 if b % 4 == 3 else 0)
            if b % 2 == 0 or rnd.random() < 0.5:
                mixin(out, instrument("bass", hz(m), beat_s * 0.45, 0.35, 0), t0 + b * beat_s / 2)
        for b in range(16):  # drums in sixteenths
            t = t0 + b * beat_s / 4 + (swing * beat_s / 4 if b % 2 else 0)
            for kind, pattern in beat.items():
                if pattern[b] == "x":
                    mixin(out, drum(kind, seed + b), t, 0.5 if kind != "hat" else 0.3)
        for (pos, length, d) in melody_fn(bar, ch, rnd):
            mixin(out, instrument(lead, hz(deg(d, 1)), length * beat_s, 0.22, 0.25), t0 + pos * beat_s)
    # Fold the tail past the loop point back onto its start: a seamless loop.
    n = int(total * RATE)
    for i in range(n, len(out)):
        out[i - n] += out[i]
    return normalise(out[:n], 0.8)


def phrase(pattern):
    """Melody from a list of (beat position, length, scale degree) per bar index."""
    def fn(bar, ch, rnd):
        notes = pattern[bar % len(pattern)]
        return [(p, l, ch + d) for (p, l, d) in notes]
    return fn


MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
PENTA = [0, 2, 4, 7, 9]
FOUR = {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
DRIVE = {"kick": "x..x..x.x..x..x.", "snare": "....x.......x..x", "hat": "xxxxxxxxxxxxxxxx"}
LIGHT = {"kick": "x.......x.......", "snare": "........x.......", "hat": "..x...x...x...x."}
SHUFFLE = {"kick": "x.....x.x.......", "snare": "....x.......x...", "hat": "x..xx..xx..xx..x"}


def music_menu():
    mel = phrase([[(0, 1, 0), (1, 0.5, 2), (1.5, 0.5, 4), (2, 1.5, 4), (3.5, 0.5, 2)],
                  [(0, 1, 5), (1, 1, 4), (2, 2, 2)],
                  [(0, 0.5, 0), (0.5, 0.5, 1), (1, 1, 2), (2, 1, 4), (3, 1, 7)],
                  [(0, 3, 4), (3, 1, 2)]])
    return song(112, "C4", MAJOR, [0, 5, 3, 4], mel, "pluck", "pad", LIGHT, 8, 1)


def music_playing(n):
    if n == 1:  # meadow: bright and bouncy
        mel = phrase([[(0, 0.5, 0), (0.5, 0.5, 2), (1, 0.5, 4), (1.5, 0.5, 2), (2, 1, 5), (3, 1, 4)],
                      [(0, 1, 2), (1, 0.5, 1), (1.5, 0.5, 0), (2, 2, 1)]])
        return song(132, "G3", MAJOR, [0, 3, 4, 0, 5, 3, 1, 4], mel, "lead", None, FOUR, 8, 11)
    if n == 2:  # beach: relaxed shuffle in pentatonic
        mel = phrase([[(0, 1.5, 0), (1.5, 0.5, 1), (2, 1, 2), (3, 1, 4)],
                      [(0, 0.5, 3), (0.5, 0.5, 2), (1, 2, 1), (3, 1, 0)]])
        return song(118, "F3", PENTA, [0, 3, 1, 4], mel, "bell", "pad", SHUFFLE, 8, 12, swing=0.3)
    if n == 3:  # desert: minor and driving
        mel = phrase([[(0, 0.5, 0), (0.5, 0.5, 0), (1, 0.5, 2), (1.5, 0.5, 3), (2, 1, 4), (3, 0.5, 3), (3.5, 0.5, 2)],
                      [(0, 1, 1), (1, 1, 2), (2, 1.5, 0), (3.5, 0.5, -1)]])
        return song(140, "E3", MINOR, [0, 5, 3, 4], mel, "organ", None, DRIVE, 8, 13)
    # space: slow arpeggios with a bell lead
    mel = phrase([[(0, 0.5, 0), (0.5, 0.5, 2), (1, 0.5, 4), (1.5, 0.5, 7), (2, 0.5, 4), (2.5, 0.5, 2), (3, 1, 0)],
                  [(0, 2, 6), (2, 2, 4)]])
    return song(126, "A3", MINOR, [0, 5, 2, 6], mel, "bell", "pad", FOUR, 8, 14)


def jingle(notes, bpm, lead, tail):
    beat_s = 60.0 / bpm
    out = silence(sum(l for _, l in notes) * beat_s + tail)
    t = 0.0
    for m, l in notes:
        if m:
            for k, v in ((0, 0.5), (4, 0.25), (7, 0.25)) if lead == "chord" else ((0, 1.0),):
                mixin(out, instrument("lead" if lead == "chord" else lead, hz(m + k), l * beat_s + 0.1, 0.4 * v, 0.3), t)
        t += l * beat_s
    return fade_edges(normalise(out, 0.8), 0.05)


def music_win():
    C = midi("C5")
    return jingle([(C, 0.5), (C + 4, 0.5), (C + 7, 0.5), (C + 12, 1), (0, 0.25), (C + 7, 0.5), (C + 12, 2)], 150, "chord", 0.6)


def music_fail():
    C = midi("G4")
    return jingle([(C, 0.75), (C - 1, 0.75), (C - 2, 0.75), (C - 3, 2.0)], 110, "lead", 0.5)


# Output ------------------------------------------------------------------

def effects():
    fx = {
        "Effect_button": click(),
        "Effect_step": steps(0.4, 2, 30, 0.8),
        "Effect_run": steps(0.25, 2, 40, 1.0),
        "Effect_splash": splash(),
        "Effect_jump": boing(),
        "Effect_land_common": thud(0.16, 180, 70, 0.04, 0.4, 50),
        "Effect_land_heavy": thud(0.32, 140, 45, 0.09, 0.8, 51),
        "Effect_punch": punch(),
        "Effect_wheel": loop_hum(55, 1.0, 0.5, 60, "saw", 500),
        "Effect_impact": clang(),
        "Effect_moveplatform": loop_hum(80, 1.0, 0.15, 61, "square", 350),
        "Effect_buy_booster": coins(),
        "Effect_fire": firework(),
        "Effect_star": chime([1568, 1976, 2349, 3136], 0.07, 0.6, "sine", 0.18),
        "Effect_booster1": whoosh(0.6, 400, 3000, 70),
        "Effect_booster2": chime([784, 988, 1175, 1568, 1976], 0.05, 0.7, "tri", 0.3, vib=0.01),
        "Effect_booster3": chime([2637, 2093, 1760, 1319, 1047], 0.06, 0.8, "sine", 0.25),
        "Effect_booster4": normalise([a + 0.5 * b for a, b in zip(whoosh(0.7, 200, 1500, 71, 3.0),
                                                                  osc("square", lambda t: 150 + 600 * t, int(0.7 * RATE)))], 0.6),
    }
    for ch in (1, 2, 3, 4):
        fx["Effect_hit_0%d" % ch] = runner_voice(ch, "hit")
        fx["Effect_jump_0%d" % ch] = runner_voice(ch, "jump")
        fx["Effect_scream_0%d" % ch] = runner_voice(ch, "scream")
    return fx


LOOPING = {"Effect_step", "Effect_run", "Effect_wheel", "Effect_moveplatform",
           "Music_Menu", "Music_Playing_1", "Music_Playing_2", "Music_Playing_3", "Music_Playing_4"}


def write_template(name, clip):
    path = os.path.join(RES, "Audio", "prefeb", name + ".prefab.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    music = name.startswith("Music_")
    # Machinery drones under the whole run: kept well below the events.
    volume = 0.6 if music else 0.45 if name in ("Effect_wheel", "Effect_moveplatform") else 0.9
    comp = {"type": "AudioSource", "clip": clip, "loop": name in LOOPING, "playOnAwake": False, "volume": volume}
    with open(path, "w") as f:
        json.dump({"name": name, "components": [comp]}, f, indent=1)
        f.write("\n")


def main():
    encoder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "dev", "tools", "ogg_encode")
    for name, x in effects().items():
        write_wav(os.path.join(RES, "Audio", "Clips", name + ".wav"), x)
        write_template(name, "Audio/Clips/" + name)
    music = {"Music_Menu": music_menu(), "Music_Win": music_win(), "Music_Fail": music_fail()}
    for n in (1, 2, 3, 4):
        music["Music_Playing_%d" % n] = music_playing(n)
    with tempfile.TemporaryDirectory() as tmp:
        for name, x in music.items():
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, x)
            out = os.path.join(RES, "Audio", "Music", name + ".ogg")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run([encoder, wav, out, "0.1"], check=True)
            write_template(name, "Audio/Music/" + name)
            print(name, "%.1f s" % (len(x) / RATE), os.path.getsize(out) // 1024, "KB")


if __name__ == "__main__":
    main()

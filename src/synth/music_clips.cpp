// SPDX-License-Identifier: GPL-3.0-or-later
// The jingle, the voices (the cheer, the taster's "mmm") and the music.
#include "synth/clip_renders.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "synth/buffer_ops.h"
#include "synth/instruments.h"
#include "synth/noise.h"
#include "synth/svf.h"

namespace dk::synth {

Buffer renderEnd(std::size_t n) {
    Buffer b(n);
    struct Call {
        double at, hold;
        int midi;
    };
    // "ta-ta-ta-taa, ta-TAAA": G4 C5 E5 G5, E5, C6.
    constexpr Call kCalls[] = {{0.00, 0.10, 67}, {0.13, 0.10, 72}, {0.26, 0.10, 76}, {0.39, 0.22, 79}, {0.65, 0.10, 76}, {0.78, 0.95, 84}};
    for (const Call& c : kCalls) {
        addHorn(b, 0.005 + c.at, midiToHz(c.midi), 0.45, c.hold);
        addNote(b, 0.005 + c.at, midiToHz(c.midi), 0.12, kBell, 0.002, c.hold + 0.3, 0.1);
    }
    constexpr double kLast = 0.785;
    for (int midi : {60, 64, 67}) addHorn(b, kLast, midiToHz(midi), 0.16, 0.9);  // C major under it
    addNote(b, kLast, midiToHz(48), 0.45, kBass, 0.008, 0.9, 0.15);
    addKick(b, kLast, 0.35);
    double at = kLast + 0.05;
    for (int midi : {84, 88, 91, 96}) {  // a twinkle up to C7
        addNote(b, at, midiToHz(midi), 0.1, kBell, 0.002, 2.0, 0.1);
        at += 0.07;
    }
    fadeEdges(b, 0.0, 0.25);
    return b;
}

Buffer renderCheer(std::size_t n) {
    Buffer b(n);
    Rng rng(151);
    // Seven children, none quite together, none on quite the same note.
    for (int k = 0; k < 7; ++k) {
        const double start = 0.01 + rng.range(0.0, 0.09);
        // Drawn one by one, last first: C++ leaves the order of a call's arguments open.
        const double hold = rng.range(0.95, 1.2);
        const double gain = rng.range(0.7, 1.0);
        addYay(b, rng, start, rng.range(270.0, 390.0), gain, hold);
    }
    // Claps, quicker at the start, thinning out as the voices fall away.
    double at = 0.06;
    while (at < 1.55) {
        addClap(b, rng, at, rng.range(0.5, 0.9) * (1.0 - 0.4 * at / 1.55));
        at += rng.range(0.045, 0.11) * (1.0 + at);
    }
    fadeEdges(b, 0.0, 0.2);
    return b;
}

// A happy "mmm" of tasting: a hummed voice with the mouth shut. The source is a soft glottal
// pulse (the vocal folds opening slowly and closing faster); the shut mouth leaves mostly the
// nose's low resonance, two faint ones above and a dip between. The pitch rises in delight and
// sinks again.
Buffer renderMmm(std::size_t n) {
    Buffer b(n);
    const double length = timeOf(n);
    Wander drift(262, 7.0, length + 0.5);  // a voice never holds a pitch quite still
    constexpr double kPitch = 290.0;
    constexpr double kOpen = 0.45;     // of a period, the folds opening
    constexpr double kClosing = 0.2;   // then closing
    const double hold = length - 0.2;  // then the release
    Svf nose, upper, top, lips, dc, closed;
    double phase = 0.0, last = 0.0;
    render(b, 0.004, length - 0.01, [&](double t) {
        const double contour = 0.9 + 0.24 * smoothRise(t / 0.3) - 0.32 * smoothRise((t - 0.32) / (hold - 0.2));
        const double vibrato = 1.0 + 0.012 * smoothRise((t - 0.2) / 0.2) * pmath::sin(kTwoPi * 5.5 * t) + 0.004 * drift.at(t);
        phase += kPitch * contour * vibrato / kRate;
        phase -= std::floor(phase);
        double pulse = 0.0;
        if (phase < kOpen) pulse = 0.5 - 0.5 * pmath::cos(kPi * phase / kOpen);
        else if (phase < kOpen + kClosing) pulse = pmath::cos(0.5 * kPi * (phase - kOpen) / kClosing);
        const double x = dc.highpass(pulse - last, 60.0, 0.7) * 10.0;  // the flow's change is what is heard
        last = pulse;
        double voice = nose.bandpass(x, 280.0, 1.4) + 0.35 * upper.bandpass(x, 1150.0, 3.0) + 0.18 * top.bandpass(x, 2400.0, 4.0);
        voice -= 0.8 * lips.bandpass(voice, 850.0, 2.5);  // the shut lips swallow the middle: "m", not "oo"
        const double envelope = smoothRise(t / 0.07) * (0.85 + 0.15 * smoothRise((t - 0.1) / 0.2)) * (1.0 - smoothRise((t - hold) / 0.19));
        return envelope * closed.lowpass(voice, 3200.0, 0.7);
    });
    return b;
}

namespace {

// The tune (see kTuneSeconds). Beats are counted from the loop start.
struct ScoreNote {
    double beat, beats;
    int midi;
};

// Chords: C | Am | F | G | F | C | Dm | G7, and the G7 leads back to the C at the top.
constexpr ScoreNote kTuneMelody[] = {
    {0, 1, 72},    {1, 1, 76},      {2, 1, 79},      {3, 0.5, 76},  {3.5, 0.5, 74},   // C
    {4, 1, 72},    {5, 1, 76},      {6, 2, 81},                                       // Am
    {8, 1, 77},    {9, 1, 81},      {10, 1, 79},     {11, 1, 77},                     // F
    {12, 1.5, 74}, {13.5, 0.5, 76}, {14, 2, 79},                                      // G
    {16, 1, 81},   {17, 0.5, 79},   {17.5, 0.5, 77}, {18, 1, 81},   {19, 1, 84},      // F
    {20, 1.5, 79}, {21.5, 0.5, 76}, {22, 1, 72},     {23, 1, 76},                     // C
    {24, 1, 77},   {25, 1, 74},     {26, 1, 77},     {27, 1, 81},                     // Dm
    {28, 1, 79},   {29, 1, 74},     {30, 1, 77},     {31, 0.5, 74}, {31.5, 0.5, 71},  // G7
};

constexpr ScoreNote kTuneBass[] = {
    {0, 1.5, 48},  {1.5, 0.5, 48},  {2, 1, 55},  {3, 1, 52},   // C  C G E
    {4, 1.5, 45},  {5.5, 0.5, 45},  {6, 1, 52},  {7, 1, 48},   // Am A A E C
    {8, 1.5, 41},  {9.5, 0.5, 41},  {10, 1, 48}, {11, 1, 45},  // F  F F C A
    {12, 1.5, 43}, {13.5, 0.5, 43}, {14, 1, 50}, {15, 1, 47},  // G  G G D B
    {16, 1.5, 41}, {17.5, 0.5, 41}, {18, 1, 48}, {19, 1, 45},  // F
    {20, 1.5, 48}, {21.5, 0.5, 48}, {22, 1, 55}, {23, 1, 52},  // C
    {24, 1.5, 50}, {25.5, 0.5, 50}, {26, 1, 45}, {27, 1, 53},  // Dm D D A F
    {28, 1.5, 43}, {29.5, 0.5, 43}, {30, 1, 50}, {31, 1, 47},  // G7 G G D B, up to C
};

constexpr int kTuneChords[kTuneBars][3] = {
    {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},  // C Am F G
    {57, 60, 65}, {60, 64, 67}, {57, 62, 65}, {55, 59, 65},  // F C Dm G7
};

}  // namespace

Buffer renderMusicTune(std::size_t n) {
    const double beat = 60.0 / kTuneBpm;
    const std::size_t tail = samplesFor(3.0);  // room for the last notes to ring on, then folded
    Buffer melody(n + tail), backing(n + tail), drums(n + tail);

    for (const ScoreNote& note : kTuneMelody)
        addNote(melody, note.beat * beat, midiToHz(note.midi), 0.6, kVibes, 0.005, 0.92 * note.beats * beat, 0.09);
    for (const ScoreNote& note : kTuneBass)
        addNote(backing, note.beat * beat, midiToHz(note.midi), 0.38, kBass, 0.008, 0.9 * note.beats * beat, 0.07);

    Rng rng(111);
    for (int bar = 0; bar < kTuneBars; ++bar) {
        const double barStart = 4.0 * bar * beat;
        for (double offbeat : {1.0, 3.0})  // chords on 2 and 4, against the bass on 1 and 3
            for (int midi : kTuneChords[bar])
                addNote(backing, barStart + offbeat * beat, midiToHz(midi), 0.11, kKeys, 0.01, 0.6 * beat, 0.12);
        addKick(drums, barStart, 0.4);
        addKick(drums, barStart + 2.0 * beat, 0.3);
        addBrush(drums, rng, barStart + beat, 0.12);
        addBrush(drums, rng, barStart + 3.0 * beat, 0.12);
        for (int eighth = 0; eighth < 8; ++eighth) addShaker(drums, rng, barStart + 0.5 * eighth * beat, eighth % 2 == 1 ? 0.09 : 0.05);
    }
    addBrush(drums, rng, (4.0 * kTuneBars - 0.5) * beat, 0.07);  // a little pickup into the top

    foldTail(melody, n);
    foldTail(backing, n);
    foldTail(drums, n);
    addLoopEcho(melody, samplesFor(0.75 * beat), {0.22, 0.09});

    Buffer mix(n);
    mixInto(mix, melody, 1.0);
    mixInto(mix, backing, 1.0);
    mixInto(mix, drums, 1.0);
    return mix;
}

}  // namespace dk::synth

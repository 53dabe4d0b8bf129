"""Note files for the level, boss and finish tunes."""
import json, os
from fractions import Fraction as Fr

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'music')


def bars(*bs, beats=4):
    """Each bar is "N:len N:len ..."; checks it fills the bar and joins them with bar lines."""
    out = []
    for b in bs:
        total, cur = Fr(0), Fr(1)
        for tok in b.split():
            if ':' in tok:
                cur = Fr(tok.split(':')[1])
            total += cur
        assert total == beats, (b, total)
        out.append(b + ' |')
    return out


def arp(chords, step='0.5', beats=4):
    """Broken chords, one bar each: notes cycled up and down."""
    res = []
    n = int(beats / Fr(step))
    for ch in chords:
        ns = ch.split()
        seq = ns + ns[-2:0:-1]
        toks = [seq[i % len(seq)] for i in range(n)]
        toks[0] += ':' + step
        res.append(' '.join(toks))
    return bars(*res, beats=beats)


KIT = {
    'kick': {'wave': 'sine', 'frequency': 130, 'slide': -60, 'minFrequency': 40, 'oneShot': True,
             'volume': 0.6, 'envelope': {'sustain': 0.02, 'punch': 0.5, 'decay': 0.16}},
    'snare': {'wave': 'noise', 'frequency': 12000, 'oneShot': True, 'volume': 0.22, 'pan': 0.1,
              'envelope': {'sustain': 0.01, 'punch': 0.6, 'decay': 0.12}, 'filter': {'lowPass': 6000, 'highPass': 700}},
    'hat': {'wave': 'noise', 'frequency': 40000, 'oneShot': True, 'volume': 0.07, 'pan': -0.1,
            'envelope': {'sustain': 0.004, 'decay': 0.035}, 'filter': {'highPass': 7000}},
}


def tune(name, tempo, inst, tracks, volume=0.8):
    d = {'tempo': tempo, 'beatsPerBar': 4, 'volume': volume, 'instruments': inst, 'tracks': tracks}
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        json.dump(d, f, indent=1)
        f.write('\n')


def level1():
    # A bright forest run in C major: C G Am F | C G F G.
    inst = {
        'lead': {'wave': 'square', 'duty': 0.25, 'gate': 0.8, 'pan': -0.2, 'volume': 0.2,
                 'envelope': {'attack': 0.01, 'punch': 0.5, 'decay': 0.12}, 'vibrato': {'depth': 0.1, 'speed': 6},
                 'filter': {'lowPass': 4000}},
        'bass': {'wave': 'triangle', 'gate': 0.7, 'volume': 0.55, 'envelope': {'attack': 0.005, 'punch': 0.3, 'decay': 0.05}},
        'arp': {'wave': 'square', 'duty': 0.5, 'oneShot': True, 'pan': 0.35, 'volume': 0.09,
                'envelope': {'attack': 0.003, 'sustain': 0.02, 'decay': 0.2}, 'filter': {'lowPass': 2000}},
        **KIT}
    lead = bars('E5:1 G5:0.5 E5 D5:1 C5', 'D5:1.5 B4:0.5 G4:2', 'C5:1 E5:0.5 A5 G5:1 E5', 'F5:1 A5:0.5 G5 F5:1 C5',
                'E5:1 G5:0.5 C6 B5:1 G5', 'D5:0.5 E5 D5 B4 G4:2', 'A4:1 C5:0.5 F5 E5:1 D5', 'D5:2 G4:1 r')
    bass = bars(*['C3:1 C3:0.5 G2 C3:1 G2', 'G2:1 G2:0.5 D3 G2:1 D3', 'A2:1 A2:0.5 E3 A2:1 E3', 'F2:1 F2:0.5 C3 F2:1 C3',
                  'C3:1 C3:0.5 G2 C3:1 G2', 'G2:1 G2:0.5 D3 G2:1 D3', 'F2:1 F2:0.5 C3 F2:1 C3', 'G2:1 G2:0.5 D3 G2:1 B2'])
    a = arp(['C4 E4 G4 C5', 'B3 D4 G4 B4', 'A3 C4 E4 A4', 'A3 C4 F4 A4',
             'C4 E4 G4 C5', 'B3 D4 G4 B4', 'A3 C4 F4 A4', 'B3 D4 G4 B4'])
    tune('level1', 120, inst, [
        {'instrument': 'lead', 'notes': lead}, {'instrument': 'bass', 'notes': bass}, {'instrument': 'arp', 'notes': a},
        {'instrument': 'kick', 'notes': '[ x:1 r x x | ]x8'},
        {'instrument': 'snare', 'notes': '[ r:1 x r x | ]x7 r:1 x x:0.5 x x x |'},
        {'instrument': 'hat', 'notes': '[ x:0.5 x x x x x x x | ]x8'}])


def level2():
    # The cave: D minor, slow, a soft triangle lead over a dripping pluck.
    inst = {
        'lead': {'wave': 'triangle', 'gate': 0.9, 'pan': -0.15, 'volume': 0.35,
                 'envelope': {'attack': 0.04, 'punch': 0.2, 'decay': 0.3}, 'vibrato': {'depth': 0.15, 'speed': 4.5}},
        'pad': {'wave': 'sawtooth', 'gate': 1.0, 'volume': 0.08, 'pan': 0.2,
                'envelope': {'attack': 0.4, 'decay': 0.6}, 'filter': {'lowPass': 900}},
        'bass': {'wave': 'sine', 'gate': 0.9, 'volume': 0.5, 'envelope': {'attack': 0.02, 'decay': 0.2}},
        'drip': {'wave': 'sine', 'oneShot': True, 'pan': 0.4, 'volume': 0.12,
                 'envelope': {'sustain': 0.01, 'decay': 0.25}, 'slide': 12},
        'kick': KIT['kick'], 'hat': KIT['hat']}
    lead = bars('D5:2 F5:1 E5', 'D5:1 C5 A4:2', 'Bb4:2 D5:1 F5', 'E5:3 r:1',
                'D5:2 F5:1 A5', 'G5:1 F5 E5:2', 'F5:1 E5 D5 C#5', 'D5:3 r:1')
    pad = bars('D3+F3+A3:4', 'C3+F3+A3:4', 'Bb2+D3+F3:4', 'A2+C#3+E3:4',
               'D3+F3+A3:4', 'C3+E3+G3:4', 'Bb2+D3+F3:4', 'A2+C#3+E3:4')
    bass = bars('D2:2 D2:1 A2', 'F2:2 F2:1 C3', 'Bb1:2 Bb1:1 F2', 'A1:2 A1:1 E2',
                'D2:2 D2:1 A2', 'C2:2 C2:1 G2', 'Bb1:2 Bb1:1 F2', 'A1:2 A1:1 C#2')
    drip = bars(*['r:1.5 A5:0.5 r:1 D6:0.5 r', 'r:0.5 F5:0.5 r:2 C6:0.5 r'] * 4)
    tune('level2', 92, inst, [
        {'instrument': 'lead', 'notes': lead}, {'instrument': 'pad', 'notes': pad},
        {'instrument': 'bass', 'notes': bass}, {'instrument': 'drip', 'notes': drip},
        {'instrument': 'kick', 'notes': '[ x:1 r:1.5 x:0.5 r:1 | ]x8'},
        {'instrument': 'hat', 'notes': '[ r:0.5 x r x r x r x | ]x8'}], volume=0.85)


def level3():
    # The castle: E minor, driving, a sawtooth lead and galloping bass.
    inst = {
        'lead': {'wave': 'sawtooth', 'gate': 0.8, 'pan': -0.2, 'volume': 0.16,
                 'envelope': {'attack': 0.01, 'punch': 0.4, 'decay': 0.1}, 'filter': {'lowPass': 2800, 'resonance': 1.2},
                 'vibrato': {'depth': 0.1, 'speed': 6}},
        'bass': {'wave': 'square', 'duty': 0.5, 'gate': 0.6, 'volume': 0.25,
                 'envelope': {'attack': 0.003, 'punch': 0.4, 'decay': 0.04}, 'filter': {'lowPass': 800}},
        'harm': {'wave': 'square', 'duty': 0.125, 'gate': 0.8, 'pan': 0.3, 'volume': 0.1,
                 'envelope': {'attack': 0.01, 'decay': 0.1}, 'filter': {'lowPass': 3000}},
        **KIT}
    lead = bars('E5:1.5 B4:0.5 E5:1 F#5', 'G5:1.5 F#5:0.5 E5:1 D5', 'C5:1.5 D5:0.5 E5:1 G5', 'F#5:3 r:1',
                'E5:1.5 B4:0.5 E5:1 G5', 'A5:1.5 G5:0.5 F#5:1 E5', 'C5:1 D5 E5 F#5', 'E5:3 r:1')
    harm = bars('G4:2 B4:2', 'B4:2 A4:2', 'E4:2 G4:2', 'A4:2 D#4:2', 'G4:2 B4:2', 'C5:2 A4:2', 'A4:2 B4:2', 'B4:2 G4:2')
    g = lambda n: f'{n}:0.5 {n}:0.25 {n} ' * 3 + f'{n}:0.5 {n}:0.5'
    bass = bars(g('E2'), g('G2'), g('C2'), g('B1'), g('E2'), g('A2'), g('C2'), g('B1'))
    tune('level3', 132, inst, [
        {'instrument': 'lead', 'notes': lead}, {'instrument': 'harm', 'notes': harm}, {'instrument': 'bass', 'notes': bass},
        {'instrument': 'kick', 'notes': '[ x:1 x x x | ]x8'},
        {'instrument': 'snare', 'notes': '[ r:1 x r x | ]x7 x:0.5 x x x x:1/3 x x x:1 |'},
        {'instrument': 'hat', 'notes': '[ x:0.5 x x x x x x x | ]x8'}])


def boss():
    # The boss fight: C minor at a run, a heavy bass ostinato and a shrill lead.
    inst = {
        'lead': {'wave': 'square', 'duty': 0.25, 'gate': 0.85, 'pan': -0.2, 'volume': 0.18,
                 'envelope': {'attack': 0.005, 'punch': 0.6, 'decay': 0.08}, 'vibrato': {'depth': 0.2, 'speed': 7},
                 'filter': {'lowPass': 4500}},
        'bass': {'wave': 'sawtooth', 'gate': 0.7, 'volume': 0.28, 'envelope': {'attack': 0.003, 'punch': 0.5, 'decay': 0.05},
                 'filter': {'lowPass': 700, 'resonance': 2.0}},
        'stab': {'wave': 'square', 'duty': 0.5, 'oneShot': True, 'pan': 0.3, 'volume': 0.12,
                 'envelope': {'sustain': 0.05, 'punch': 0.5, 'decay': 0.15}, 'filter': {'lowPass': 2500}},
        **KIT}
    lead = bars('C5:0.5 Eb5 G5 C6:1 B5:0.5 G5:1', 'Ab5:1 G5:0.5 F5 Eb5:1 D5', 'C5:0.5 Eb5 G5 C6:1 D6:0.5 Eb6:1', 'D6:2 B5:1 G5',
                'Ab5:1 C6:0.5 Ab5 G5:1 Eb5', 'F5:1 Ab5:0.5 F5 Eb5:1 C5', 'D5:0.5 Eb5 F5 G5 Ab5 G5 F5 Eb5', 'D5:2 B4:2')
    o = lambda n, m: f'{n}:0.5 {n} {m} {n} {n} {m} {n} {m}'
    bass = bars(o('C2', 'C3'), o('Ab1', 'Ab2'), o('C2', 'C3'), o('G1', 'G2'),
                o('Ab1', 'Ab2'), o('F1', 'F2'), o('Bb1', 'Bb2'), o('G1', 'G2'))
    stab = bars(*['r:1 C4+Eb4+G4:0.5 r:1.5 C4+Eb4+G4:0.5 r:0.5', 'r:1 Ab3+C4+Eb4:0.5 r:1.5 Ab3+C4+Eb4:0.5 r:0.5',
                  'r:1 C4+Eb4+G4:0.5 r:1.5 C4+Eb4+G4:0.5 r:0.5', 'r:1 G3+B3+D4:0.5 r:1.5 G3+B3+D4:0.5 r:0.5',
                  'r:1 Ab3+C4+Eb4:0.5 r:1.5 Ab3+C4+Eb4:0.5 r:0.5', 'r:1 F3+Ab3+C4:0.5 r:1.5 F3+Ab3+C4:0.5 r:0.5',
                  'r:1 Bb3+D4+F4:0.5 r:1.5 Bb3+D4+F4:0.5 r:0.5', 'r:1 G3+B3+D4:0.5 r:1.5 G3+B3+D4:0.5 r:0.5'])
    tune('boss', 150, inst, [
        {'instrument': 'lead', 'notes': lead}, {'instrument': 'bass', 'notes': bass}, {'instrument': 'stab', 'notes': stab},
        {'instrument': 'kick', 'notes': '[ x:0.5 x r x x:1 r | ]x8'},
        {'instrument': 'snare', 'notes': '[ r:1 x r x | ]x7 x:0.25 x x x x x x x x:0.5 x x x |'},
        {'instrument': 'hat', 'notes': '[ x:0.5 x x x x x x x | ]x8'}])


def finish():
    # The finish fanfare: a bright loop in G major.
    inst = {
        'lead': {'wave': 'square', 'duty': 0.5, 'gate': 0.85, 'volume': 0.18, 'pan': -0.1,
                 'envelope': {'attack': 0.005, 'punch': 0.5, 'decay': 0.15}, 'filter': {'lowPass': 5000}},
        'second': {'wave': 'square', 'duty': 0.25, 'gate': 0.85, 'volume': 0.1, 'pan': 0.3,
                   'envelope': {'attack': 0.005, 'punch': 0.3, 'decay': 0.15}, 'filter': {'lowPass': 4000}},
        'bass': {'wave': 'triangle', 'gate': 0.8, 'volume': 0.5, 'envelope': {'attack': 0.005, 'decay': 0.08}},
        **KIT}
    lead = bars('G4:0.5 B4 D5 G5:1.5 E5:0.5 F#5', 'G5:1 D5:0.5 B4 C5:1 E5', 'D5:0.5 G5 B5 A5:1.5 F#5:0.5 D5',
                'G5:2 D5:1 G4')
    sec = bars('D4:0.5 G4 B4 D5:1.5 C5:0.5 D5', 'B4:1 B4:0.5 G4 A4:1 C5', 'B4:0.5 D5 G5 F#5:1.5 D5:0.5 A4', 'B4:2 B4:1 D4')
    bass = bars('G2:1 D3 G2 D3', 'E2:1 B2 C3 A2', 'D2:1 A2 D3 D2', 'G2:1 D3 G2:2')
    tune('finish', 100, inst, [
        {'instrument': 'lead', 'notes': lead}, {'instrument': 'second', 'notes': sec}, {'instrument': 'bass', 'notes': bass},
        {'instrument': 'kick', 'notes': '[ x:1 r x r | ]x4'},
        {'instrument': 'snare', 'notes': '[ r:1 x r x | ]x3 r:1 x x:0.5 x x x |'},
        {'instrument': 'hat', 'notes': '[ x:0.5 x x x x x x x | ]x4'}])


level1(); level2(); level3(); boss(); finish()

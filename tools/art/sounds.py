"""Sound effect parameter files for the synthesiser."""
import json, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sounds')


def env(a=0.0, s=0.1, p=0.0, d=0.2):
    return {'attack': a, 'sustain': s, 'punch': p, 'decay': d}


S = {
    'skill1': {'seed': 21, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 9000, 'slide': -20, 'envelope': env(0.05, 0.25, 0.5, 0.4),
         'filter': {'lowPass': 3000, 'resonance': 2.0}, 'volume': 0.5},
        {'wave': 'sawtooth', 'frequency': 110, 'slide': 24, 'envelope': env(0.02, 0.2, 0.8, 0.3),
         'filter': {'lowPass': 1200}, 'volume': 0.35}]},
    'skill2': {'seed': 22, 'volume': 0.8, 'voices': [
        {'wave': 'square', 'duty': 0.2, 'frequency': 1600, 'slide': -18, 'vibrato': {'depth': 0.4, 'speed': 30},
         'envelope': env(0.01, 0.15, 0.6, 0.3), 'filter': {'lowPass': 6000}, 'volume': 0.25},
        {'wave': 'noise', 'frequency': 30000, 'envelope': env(0.0, 0.05, 1.0, 0.35),
         'filter': {'highPass': 4000}, 'volume': 0.3},
        {'wave': 'sine', 'frequency': 2400, 'arpeggio': {'time': 0.08, 'semitones': 7},
         'envelope': env(0.0, 0.1, 0.0, 0.3), 'volume': 0.2, 'delay': 0.05}]},
    'skill3': {'seed': 23, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 20000, 'vibrato': {'depth': 6, 'speed': 9}, 'envelope': env(0.05, 0.45, 0.3, 0.3),
         'filter': {'lowPass': 5000, 'resonance': 3.0, 'highPass': 600}, 'volume': 0.45},
        {'wave': 'triangle', 'frequency': 220, 'vibrato': {'depth': 2, 'speed': 9}, 'envelope': env(0.05, 0.4, 0.0, 0.3),
         'volume': 0.3}]},
    'potion_hp': {'volume': 0.7, 'voices': [
        {'wave': 'sine', 'frequency': 523.25, 'arpeggio': {'time': 0.09, 'semitones': 4}, 'envelope': env(0.01, 0.18, 0.3, 0.3), 'volume': 0.4},
        {'wave': 'sine', 'frequency': 783.99, 'arpeggio': {'time': 0.09, 'semitones': 5}, 'envelope': env(0.01, 0.18, 0.0, 0.4), 'volume': 0.3, 'delay': 0.12},
        {'wave': 'triangle', 'frequency': 1046.5, 'vibrato': {'depth': 0.2, 'speed': 8}, 'envelope': env(0.05, 0.1, 0.0, 0.4), 'volume': 0.2, 'delay': 0.24}]},
    'potion_atk': {'seed': 5, 'volume': 0.75, 'voices': [
        {'wave': 'sawtooth', 'frequency': 220, 'slide': 30, 'envelope': env(0.02, 0.25, 0.5, 0.2),
         'filter': {'lowPass': 2200, 'resonance': 2.5}, 'volume': 0.35},
        {'wave': 'noise', 'frequency': 8000, 'envelope': env(0.1, 0.15, 0.0, 0.2), 'filter': {'lowPass': 4000}, 'volume': 0.25},
        {'wave': 'square', 'duty': 0.3, 'frequency': 440, 'arpeggio': {'time': 0.15, 'semitones': 12},
         'envelope': env(0.0, 0.2, 0.4, 0.2), 'filter': {'lowPass': 3000}, 'volume': 0.2, 'delay': 0.1}]},
    'enemy_hit': {'seed': 31, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 6000, 'envelope': env(0.0, 0.03, 2.0, 0.12), 'filter': {'lowPass': 3500}, 'volume': 0.5},
        {'wave': 'square', 'duty': 0.5, 'frequency': 300, 'slide': -60, 'envelope': env(0.0, 0.05, 1.0, 0.12),
         'filter': {'lowPass': 1500}, 'volume': 0.35}]},
    'trap_hit': {'seed': 32, 'volume': 0.8, 'voices': [
        {'wave': 'square', 'duty': 0.15, 'frequency': 1400, 'slide': -30, 'envelope': env(0.0, 0.04, 1.5, 0.15),
         'filter': {'lowPass': 5000}, 'volume': 0.3},
        {'wave': 'noise', 'frequency': 14000, 'envelope': env(0.0, 0.02, 1.0, 0.1), 'filter': {'highPass': 2500}, 'volume': 0.3},
        {'wave': 'square', 'frequency': 200, 'slide': -50, 'envelope': env(0.0, 0.04, 1.0, 0.12), 'filter': {'lowPass': 900}, 'volume': 0.3}]},
    'player_die': {'seed': 33, 'volume': 0.8, 'voices': [
        {'wave': 'square', 'duty': 0.4, 'frequency': 440, 'slide': -14, 'vibrato': {'depth': 0.6, 'speed': 7},
         'envelope': env(0.0, 0.35, 0.5, 0.3), 'filter': {'lowPass': 2500}, 'volume': 0.3},
        {'wave': 'noise', 'frequency': 5000, 'envelope': env(0.0, 0.05, 1.5, 0.2), 'filter': {'lowPass': 3000}, 'volume': 0.35}]},
    'player_die2': {'seed': 34, 'volume': 0.8, 'voices': [
        {'wave': 'triangle', 'frequency': 220, 'slide': -6, 'envelope': env(0.0, 0.3, 0.2, 0.6), 'volume': 0.45},
        {'wave': 'triangle', 'frequency': 261.63, 'slide': -6, 'envelope': env(0.0, 0.3, 0.0, 0.6), 'volume': 0.3, 'delay': 0.15},
        {'wave': 'noise', 'frequency': 900, 'envelope': env(0.0, 0.05, 1.0, 0.35), 'filter': {'lowPass': 600}, 'volume': 0.4, 'delay': 0.3}]},
    'enemy_blood': {'seed': 35, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 3000, 'slide': -30, 'envelope': env(0.0, 0.05, 1.0, 0.15),
         'filter': {'lowPass': 1800, 'resonance': 3.0}, 'volume': 0.55},
        {'wave': 'sine', 'frequency': 160, 'slide': -40, 'envelope': env(0.0, 0.04, 1.0, 0.1), 'volume': 0.4}]},
    'door_stone': {'seed': 36, 'volume': 0.85, 'voices': [
        {'wave': 'noise', 'frequency': 700, 'vibrato': {'depth': 3, 'speed': 13}, 'envelope': env(0.1, 0.8, 0.0, 0.4),
         'filter': {'lowPass': 700, 'resonance': 1.5}, 'volume': 0.7},
        {'wave': 'sawtooth', 'frequency': 55, 'vibrato': {'depth': 0.5, 'speed': 6}, 'envelope': env(0.1, 0.8, 0.0, 0.4),
         'filter': {'lowPass': 300}, 'volume': 0.35},
        {'wave': 'noise', 'frequency': 2000, 'envelope': env(0.0, 0.03, 2.0, 0.3), 'filter': {'lowPass': 900}, 'volume': 0.5, 'delay': 1.2}]},
    'fireball': {'seed': 37, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 4000, 'slide': -10, 'envelope': env(0.03, 0.2, 0.8, 0.3),
         'filter': {'lowPass': 2500, 'resonance': 2.0}, 'volume': 0.55},
        {'wave': 'sawtooth', 'frequency': 90, 'slide': -10, 'envelope': env(0.02, 0.2, 0.5, 0.3), 'filter': {'lowPass': 600}, 'volume': 0.3}]},
    'pet_fire': {'seed': 38, 'volume': 0.75, 'voices': [
        {'wave': 'noise', 'frequency': 10000, 'slide': -25, 'envelope': env(0.01, 0.1, 0.8, 0.2),
         'filter': {'lowPass': 5000, 'resonance': 2.0, 'highPass': 500}, 'volume': 0.45},
        {'wave': 'square', 'duty': 0.3, 'frequency': 660, 'slide': -30, 'envelope': env(0.0, 0.06, 0.5, 0.1),
         'filter': {'lowPass': 3000}, 'volume': 0.2}]},
    'enemy_shot': {'seed': 39, 'volume': 0.75, 'voices': [
        {'wave': 'square', 'duty': 0.25, 'frequency': 900, 'slide': -40, 'envelope': env(0.0, 0.05, 1.0, 0.15),
         'filter': {'lowPass': 4000}, 'volume': 0.3},
        {'wave': 'noise', 'frequency': 7000, 'envelope': env(0.0, 0.03, 1.0, 0.12), 'filter': {'lowPass': 4000}, 'volume': 0.3}]},
    'upgrade': {'volume': 0.7, 'voices': [
        {'wave': 'square', 'duty': 0.25, 'frequency': 392, 'arpeggio': {'time': 0.08, 'semitones': 5},
         'envelope': env(0.0, 0.16, 0.4, 0.1), 'filter': {'lowPass': 5000}, 'volume': 0.3},
        {'wave': 'square', 'duty': 0.25, 'frequency': 587.33, 'arpeggio': {'time': 0.08, 'semitones': 5},
         'envelope': env(0.0, 0.16, 0.4, 0.1), 'filter': {'lowPass': 5000}, 'volume': 0.3, 'delay': 0.16},
        {'wave': 'square', 'duty': 0.5, 'frequency': 1046.5, 'vibrato': {'depth': 0.15, 'speed': 7},
         'envelope': env(0.0, 0.25, 0.5, 0.35), 'filter': {'lowPass': 6000}, 'volume': 0.3, 'delay': 0.32}]},
    # The shop's buy and sell click: a short tick with a small coin ring after it.
    'buy': {'volume': 0.6, 'voices': [
        {'wave': 'square', 'duty': 0.5, 'frequency': 1500, 'slide': -20, 'envelope': env(0.001, 0.008, 0.5, 0.03),
         'filter': {'lowPass': 6000}, 'volume': 0.3},
        {'wave': 'square', 'duty': 0.25, 'frequency': 1975.5, 'envelope': env(0.0, 0.04, 0.5, 0.12),
         'filter': {'lowPass': 7000}, 'volume': 0.22, 'delay': 0.03}]},
    'boss_attack': {'seed': 40, 'volume': 0.85, 'voices': [
        {'wave': 'noise', 'frequency': 16000, 'slide': -50, 'envelope': env(0.03, 0.08, 0.0, 0.2),
         'filter': {'lowPass': 5000, 'highPass': 500}, 'volume': 0.4},
        {'wave': 'sawtooth', 'frequency': 80, 'slide': -20, 'minFrequency': 35, 'envelope': env(0.0, 0.12, 1.5, 0.3),
         'filter': {'lowPass': 500}, 'volume': 0.45, 'delay': 0.06}]},
    'boss_skill': {'seed': 41, 'volume': 0.85, 'voices': [
        {'wave': 'sawtooth', 'frequency': 65, 'slide': 8, 'vibrato': {'depth': 1.0, 'speed': 5},
         'envelope': env(0.1, 0.6, 0.0, 0.5), 'filter': {'lowPass': 700, 'resonance': 2.5}, 'volume': 0.45},
        {'wave': 'noise', 'frequency': 3000, 'envelope': env(0.3, 0.3, 0.0, 0.5), 'filter': {'lowPass': 1500}, 'volume': 0.35},
        {'wave': 'square', 'duty': 0.5, 'frequency': 98, 'arpeggio': {'time': 0.3, 'semitones': 6},
         'envelope': env(0.0, 0.5, 0.3, 0.4), 'filter': {'lowPass': 900}, 'volume': 0.25}]},
    'trap_fire': {'seed': 42, 'volume': 0.8, 'voices': [
        {'wave': 'noise', 'frequency': 2500, 'vibrato': {'depth': 2, 'speed': 11}, 'envelope': env(0.1, 1.0, 0.0, 0.3),
         'filter': {'lowPass': 2000, 'resonance': 1.5}, 'volume': 0.55}]},
    'blade_swing': {'seed': 43, 'volume': 0.7, 'voices': [
        {'wave': 'noise', 'frequency': 18000, 'vibrato': {'depth': 4, 'speed': 6}, 'envelope': env(0.1, 0.2, 0.0, 0.2),
         'filter': {'lowPass': 4000, 'resonance': 2.5, 'highPass': 1500}, 'volume': 0.4}]},
    'burst': {'seed': 44, 'volume': 0.85, 'voices': [
        {'wave': 'noise', 'frequency': 5000, 'slide': -30, 'envelope': env(0.0, 0.06, 2.0, 0.35), 'filter': {'lowPass': 3000}, 'volume': 0.6},
        {'wave': 'sine', 'frequency': 90, 'slide': -30, 'envelope': env(0.0, 0.08, 1.0, 0.25), 'volume': 0.5}]},
}

for name, d in S.items():
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        f.write(json.dumps(d, indent=1) + '\n')

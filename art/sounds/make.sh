#!/usr/bin/env bash
# Makes the app's four sounds with sox (and spin.py for the result spin):
# mono 44.1 kHz OGG Vorbis, soft attack, peak-normalised (-3 dBFS; the card flip -9, the button tick -12).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../../assets/sounds"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
synth() { sox -R -n -r 44100 -c 1 -b 16 "$@"; }

# card flip: a short swish of paper-bright noise with a faint low tap under it
synth "$tmp/air.wav" synth 0.16 pinknoise band 3200 2400 fade q 0.006 0.16 0.13
synth "$tmp/tap.wav" synth 0.16 sine 190 fade q 0.002 0.16 0.14 vol 0.35
sox -R -m "$tmp/air.wav" "$tmp/tap.wav" "$tmp/card_flip.wav"

# shuffle mix: a riffle, many quick flips that speed up and fade
synth "$tmp/riffle.wav" synth 1.2 pinknoise band 2800 2200 tremolo 19 95 fade q 0.05 1.2 0.45
synth "$tmp/bed.wav" synth 1.2 brownnoise lowpass 600 fade q 0.2 1.2 0.5 vol 0.3
sox -R -m "$tmp/riffle.wav" "$tmp/bed.wav" "$tmp/shuffle_mix.wav"

# result spin: swishes slowing with the card, then a chime as it settles
python3 "$here/spin.py" "$tmp/result_spin.wav"

# button click: a rounded wooden tick
synth "$tmp/tick.wav" synth 0.07 sine 1250 fade q 0.002 0.07 0.06
synth "$tmp/body.wav" synth 0.07 sine 620 fade q 0.002 0.07 0.05 vol 0.5
sox -R -m "$tmp/tick.wav" "$tmp/body.wav" "$tmp/button_click.wav"

# Every sound ends in a 10 ms fade and 20 ms of silence, so that neither the cut nor the codec's
# ringing after it clicks. The sounds heard often, the button tick and the card flip, peak lower
# so that neither is the loudest sound of the app by RMS.
level() { case "$1" in button_click) echo -12 ;; card_flip) echo -9 ;; *) echo -3 ;; esac; }
for name in card_flip shuffle_mix result_spin button_click; do
  length=$(soxi -D "$tmp/$name.wav")
  sox -R "$tmp/$name.wav" -C 4 "$out/$name.ogg" highpass 60 fade h 0 "$length" 0.01 pad 0 0.02 \
    norm "$(level "$name")"
done
echo "sounds: wrote card_flip, shuffle_mix, result_spin, button_click to assets/sounds"

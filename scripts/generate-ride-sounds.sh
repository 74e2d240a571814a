#!/usr/bin/env bash
# Makes the ride's sound effects and menu-music loops with sox. The generated files are kept in
# resources/Sounds, so the build never needs sox; run this again only to change a sound.
# Usage: scripts/generate-ride-sounds.sh [output folder]
set -euo pipefail

out=${1:-"$(dirname "$0")/../resources/Sounds"}
mkdir -p "$out"

# Effects: short mono 16-bit WAV (what QSoundEffect plays), faded so they never click.
effect() {
  local name=$1
  shift
  sox -n -r 22050 -b 16 -c 1 "$out/$name.wav" "$@"
}

effect countdown synth 0.12 sine 880 fade q 0.005 0.12 0.04 gain -6
effect interval-start synth 0.35 sine 660 fade q 0.005 0.35 0.15 gain -5
effect interval-harder synth 0.4 sine 523.25:1046.5 fade q 0.005 0.4 0.15 gain -5
effect interval-easier synth 0.4 sine 1046.5:523.25 fade q 0.005 0.4 0.15 gain -5
effect start synth 0.18 sine 587.33 synth 0.18 sine mix 880 fade q 0.005 0.18 0.06 pad 0 0.02 \
  repeat 1 gain -6
effect pause synth 0.3 sine 440:330 fade q 0.005 0.3 0.12 gain -5
effect finish synth 0.9 sine 523.25 synth 0.9 sine mix 659.25 synth 0.9 sine mix 783.99 \
  fade q 0.01 0.9 0.5 gain -8
effect cue synth 0.25 triangle 740 fade q 0.005 0.25 0.12 gain -7
effect shift synth 0.05 square 1800 gain -14 lowpass 3000 fade q 0.002 0.05 0.03

# Menu music: two gentle loops, low-rate Ogg Vorbis to stay small.
loop() {
  local name=$1
  shift
  local parts=()
  local i=0
  for note in "$@"; do
    sox -n -r 22050 -c 1 "$out/.part$i.wav" synth 0.5 sine "$note" synth 0.5 sine mix "$(awk "BEGIN{print $note*1.5}")" \
      fade q 0.05 0.5 0.2 gain -12
    parts+=("$out/.part$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" -C 0 "$out/$name.ogg" reverb 30 gain -n -6
  rm -f "${parts[@]}"
}

loop music-vintage-menu 261.63 329.63 392.00 329.63 293.66 349.23 440.00 349.23 261.63 329.63 392.00 523.25 392.00 329.63 293.66 261.63
loop music-lofi-loop 220.00 261.63 329.63 261.63 196.00 246.94 293.66 246.94 174.61 220.00 261.63 220.00 196.00 246.94 293.66 392.00

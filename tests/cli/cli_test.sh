#!/usr/bin/env bash
# The command line as bots, tests and bug reports use it: new game, damaged save, bad input.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, condition
    if eval "$2"; then echo "ok   - $1"; else echo "FAIL - $1"; failures=$((failures + 1)); fi
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A first start writes the new game and prints it.
out=$("$bin" --headless --data-dir "$work/d1" --frames 1 --print-state 2>/dev/null)
check "first start exits 0" "[ $? -eq 0 ]"
check "save file written" "[ -s '$work/d1/GameData.dat' ]"
check "new-game gold printed" "grep -q '\"inGameGold\":1000' <<<'$out'"
check "new-game stamina printed" "grep -q '\"itemStamina\":20' <<<'$out'"
check "dates printed as ticks" "grep -Eq '\"giftTime\":[0-9]{17,}' <<<'$out'"

# Running again reads the same state back.
again=$("$bin" --headless --data-dir "$work/d1" --frames 1 --print-state 2>/dev/null)
check "second start reads the same state" "[ \"\$out\" = \"\$again\" ]"

# A damaged save is kept aside unchanged and a new game starts.
mkdir -p "$work/d2"
printf 'this is not a save file' > "$work/d2/GameData.dat"
cp "$work/d2/GameData.dat" "$work/damaged"
out=$("$bin" --headless --data-dir "$work/d2" --frames 1 --print-state 2>"$work/log")
check "damaged save: exits 0" "[ $? -eq 0 ]"
check "damaged save kept as .bad" "cmp -s '$work/d2/GameData.dat.bad' '$work/damaged'"
check "damaged save: new game" "grep -q '\"inGameGold\":1000' <<<'$out'"
check "damaged save: one log line" "grep -q 'GameData.dat.bad' '$work/log'"

# A script moves the clock and holds controls; a repeatable run gives the same state twice.
cat > "$work/s.script" <<'SCRIPT'
# comment
wait 0.5
clock +86400
hold Jump
frames 3
release Jump
SCRIPT
a=$("$bin" --headless --data-dir "$work/d3" --clock 2026-03-01T10:00:00 --script "$work/s.script" --print-state 2>/dev/null)
b=$("$bin" --headless --data-dir "$work/d4" --clock 2026-03-01T10:00:00 --script "$work/s.script" --print-state 2>/dev/null)
check "script runs" "[ -n '$a' ]"
check "same input, same state" "[ \"\$a\" = \"\$b\" ]"

# A level tried out straight away: the bot plays level 3 to its finish, which opens level 4.
out=$("$bin" --headless --data-dir "$work/d6" --level 3 --bot --frames 2400 --print-state 2>/dev/null)
check "tried level: exits 0" "[ $? -eq 0 ]"
check "bot finished it: stars on level 3" "grep -q '\"gStar\":\[0,0,[123],0' <<<'$out'"
check "bot finished it: level 4 open" "grep -q '\"levels\":\[true,true,true,true,false' <<<'$out'"
"$bin" --headless --data-dir "$work/d7" --level 25 >/dev/null 2>&1; s=$?
check "level out of range: status 2" "[ $s -eq 2 ]"
"$bin" --headless --level 2 >/dev/null 2>"$work/e5"; s=$?
check "level without a data folder: status 2" "[ $s -eq 2 ] && grep -q 'data-dir' '$work/e5'"

# Bad input: one line, exit status 2.
"$bin" --headless --bogus >/dev/null 2>"$work/e1"; s=$?
check "bad flag: status 2" "[ $s -eq 2 ]"
check "bad flag: one line" "[ \$(wc -l < '$work/e1') -eq 1 ]"
"$bin" --headless --script "$work/missing.script" >/dev/null 2>"$work/e2"; s=$?
check "missing script: status 2" "[ $s -eq 2 ]"
"$bin" --headless --data-dir "$work/d5" --scene NOWHERE >/dev/null 2>"$work/e3"; s=$?
check "unknown scene: status 2" "[ $s -eq 2 ]"
check "unknown scene: says so" "grep -q 'unknown scene' '$work/e3'"
printf 'jump around\n' > "$work/bad.script"
"$bin" --headless --script "$work/bad.script" >/dev/null 2>"$work/e4"; s=$?
check "bad script: status 2" "[ $s -eq 2 ]"
check "bad script: names the line" "grep -q 'bad.script:1' '$work/e4'"

# The language: an unknown code is one line and English; in a window the device's language,
# unless the player chose one in options.json; headless runs stay in English.
"$bin" --headless --data-dir "$work/d9" --language tlh --frames 1 >/dev/null 2>"$work/l1"; s=$?
check "unknown language: exits 0" "[ $s -eq 0 ]"
check "unknown language: one line naming it" "[ \$(grep -c 'tlh' '$work/l1') -eq 1 ]"
LANGUAGE=de_AT LANG=de_AT.UTF-8 "$bin" --data-dir "$work/d9" --frames 2 >/dev/null 2>"$work/l2"
check "window: the device's language" "grep -q 'language: de, the device' '$work/l2'"
printf '{"language": "pt-BR"}' > "$work/d9/options.json"
LANGUAGE=de_AT LANG=de_AT.UTF-8 "$bin" --data-dir "$work/d9" --frames 2 >/dev/null 2>"$work/l3"
check "window: the player's choice first" "grep -q 'language: pt-BR, the player' '$work/l3'"
LANGUAGE=de_AT LANG=de_AT.UTF-8 "$bin" --headless --data-dir "$work/d9" --frames 1 >/dev/null 2>"$work/l4"
check "headless: English, no choice read" "! grep -q 'language:' '$work/l4'"

# Values that used to wrap, run for ever or fall back silently: each exits 2 with one line.
while IFS='|' read -r what args; do
    eval "set -- $args"
    timeout 20 "$bin" --headless "$@" >/dev/null 2>"$work/e6"; s=$?
    check "$what: status 2 with one line" "[ $s -eq 2 ] && [ \$(wc -l < '$work/e6') -eq 1 ]"
done <<CASES
frames beyond 64 bits|--data-dir "$work/d8" --frames 99999999999999999999999
frames above the largest run|--data-dir "$work/d8" --frames 1000000001
negative frames|--data-dir "$work/d8" --frames -5
seed of 2^64|--data-dir "$work/d8" --seed 18446744073709551616
size that overflows|--data-dir "$work/d8" --size 4294967312x16
empty data folder|--data-dir ''
empty scene|--data-dir "$work/d8" --scene ''
clock outside what a save holds|--data-dir "$work/d8" --clock 9999-12-31T23:59:59
clock on a day that does not exist|--data-dir "$work/d8" --clock 2026-02-30T10:00:00
screenshot in a missing folder, before any frame|--data-dir "$work/d8" --frames 1000000 --screenshot "$work/no/such/shot.png"
screenshot named like a folder|--data-dir "$work/d8" --frames 1000000 --screenshot "$work"
screenshot where nothing can be written|--data-dir "$work/d8" --frames 1000000 --screenshot /proc/shot.png
CASES
printf 'timescale 1e30\n' > "$work/fast.script"
"$bin" --headless --data-dir "$work/d8" --script "$work/fast.script" >/dev/null 2>"$work/e7"; s=$?
check "script time scale beyond the engine's: status 2" "[ $s -eq 2 ] && grep -q 'fast.script:1' '$work/e7'"

exit $failures

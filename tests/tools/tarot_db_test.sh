#!/usr/bin/env bash
# One named case of the tarot-db program tests: tarot_db_test.sh CASE TAROT_DB OPENSSL
set -euo pipefail
case_name=$1 db=$2 openssl=$3
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shipped_key=vorb-3qq5-nalu41
hex_of() { printf %s "$1" | od -An -tx1 | tr -d ' \n'; }
ossl_enc() { "$openssl" enc -des-ede -K "$(hex_of "$1")" -nosalt -a -A; }
ossl_dec() { "$openssl" enc -d -des-ede -K "$(hex_of "$1")" -nosalt -a -A; }
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_eq() { [ "$1" == "$2" ] || fail "$3: expected [$2], got [$1]"; }
# Runs the command, expecting exit code $1 and a standard error that contains $2.
expect_exit() {
  local want=$1 text=$2 rc=0
  shift 2
  "$@" >"$work/out" 2>"$work/err" || rc=$?
  expect_eq "$rc" "$want" "exit code of $*"
  grep -qF -- "$text" "$work/err" || fail "stderr of $* lacks [$text]: $(cat "$work/err")"
}

sample="바보(정방향)	\"새로운 시작, / 그리고 \\ 모험\"
두 번째 줄"

case $case_name in
openssl_enciphers_tarot_db_deciphers)
  printf %s "$sample" | ossl_enc "$shipped_key" >"$work/enc"
  expect_eq "$("$db" decrypt <"$work/enc")" "$sample" "openssl -> tarot-db"
  "$db" decrypt <"$assets/text/ordavi" >/dev/null 2>&1 && fail "a plain text deciphered" || true
  ;;
tarot_db_enciphers_openssl_deciphers)
  printf %s "$sample" | "$db" encrypt >"$work/enc"
  expect_eq "$(ossl_dec "$shipped_key" <"$work/enc")" "$sample" "tarot-db -> openssl"
  expect_eq "$(printf %s "$sample" | "$db" encrypt)" "$(printf %s "$sample" | ossl_enc "$shipped_key")" "same text"
  ;;
empty_text_under_shipped_pass_phrase)
  expect_eq "$(printf '' | "$db" encrypt)" "nfUwjgAs0WA=" "the empty text"
  expect_eq "$(printf 'hello' | "$db" encrypt)" "PMhAXqp1VUE=" "hello"
  ;;
check_counts_and_dumps_records)
  expect_eq "$("$db" check "$assets/text/ordavi")" "records: 44" "check"
  "$db" check "$assets/text/ordavi" --dump >"$work/dump"
  expect_eq "$(wc -l <"$work/dump")" "45" "one line per record after the count"
  sed -n 2p "$work/dump" | grep -q '^{"cardName":"바보","is_forward":true,"means_loveSingle":"\\"바보 정방향' ||
    fail "first record: $(sed -n 2p "$work/dump")"
  printf 'Star(정방향)\nStar(역방향)\n' >"$work/names"
  printf 'Card\nStar(정방향)\tsA\tcA\twA\ttA\tmA\nStar(역방향)\tsB\tcB\twB\ttB\tmB\n' >"$work/db.tsv"
  expect_eq "$("$db" check "$work/db.tsv" --names "$work/names" --dump | tail -1)" \
    '{"cardName":"Star","is_forward":false,"means_loveSingle":"sB","means_loveCouple":"cB","means_wealth":"wB","means_today":"tB","means_month":"mB\n"}' \
    "the last record runs to the end of the text"
  ;;
check_refuses_an_incomplete_database)
  size=$(wc -c <"$assets/db/tarot_infos.tsv")
  head -c $((size - 1000)) "$assets/db/tarot_infos.tsv" >"$work/cut.tsv"
  expect_exit 1 'card "세계" reversed (역방향): meaning cell 3' "$db" check "$work/cut.tsv"
  [ ! -s "$work/out" ] || fail "check printed a count for a cut database: $(cat "$work/out")"
  printf 'Star(정방향)\nStar(역방향)\n' >"$work/names"
  printf 'Star(정방향)\tsA\tcA\twA\ttA\tmA\nStar(역방향)\tsB' >"$work/star.tsv"
  expect_exit 1 'card "Star" reversed (역방향): meaning cell 2' "$db" check "$work/star.tsv" --names "$work/names"
  printf 'Star(정방향)\tsA\tcA\twA\ttA\tmA\nStar(역방향)x\tsB\tcB\twB\ttB\tmB' >"$work/star.tsv"
  expect_exit 1 'card "Star" reversed (역방향) has no row' "$db" check "$work/star.tsv" --names "$work/names"
  printf 'Star\n' >"$work/names"
  expect_exit 1 'card "Star" reversed (역방향) has no row' "$db" check "$work/star.tsv" --names "$work/names"
  ;;
check_failures_exit_1)
  printf 'Card\tSingle\nno rows here\n' >"$work/none.tsv"
  expect_exit 1 "is not in the text" "$db" check "$work/none.tsv"
  expect_exit 1 "No such file" "$db" check "$work/missing.tsv"
  printf 'one entry without a line feed' >"$work/names"
  expect_exit 1 "no line feed" "$db" check "$assets/text/ordavi" --names "$work/names"
  head -20 "$assets/text/ordavi" >"$work/short.tsv"
  expect_exit 1 "is not found after entry" "$db" check "$work/short.tsv"
  expect_exit 2 "unknown option \"--bogus\"" "$db" check "$assets/text/ordavi" --bogus
  ;;
cipher_failures_exit_1)
  expect_exit 1 "Base64" bash -c "printf server_nothing | '$db' decrypt"
  expect_exit 1 "bad padding" bash -c "printf PMhAXqp1VUE= | '$db' decrypt --key-file <(printf another-pass-phr)"
  expect_exit 1 "16 or 24 bytes" bash -c "printf x | '$db' encrypt --key-file <(printf short)"
  expect_exit 1 "override settings file" bash -c "printf x | '$db' encrypt --settings <(printf '{\"cryto_pw\": 5}')"
  expect_exit 2 "unknown option \"--key\"" bash -c "printf x | '$db' encrypt --key $shipped_key"
  ;;
input_files_are_capped_and_must_be_files)
  # Each file given (and standard input) has a limit: a sparse file one byte over it is refused at
  # once, without reading it; a folder or a device is no file. Exit 2, naming the file and the limit.
  over() { truncate -s $(($2 + 1)) "$work/$1"; echo "$work/$1"; }
  db_file=$(over db.tsv $((16 << 20)))
  settings_file=$(over settings.json $((1 << 20)))
  key_file=$(over key $((4 << 10)))
  names_file=$(over names $((64 << 10)))
  export TAROT_UPLOAD_PASSWORD=unused
  while IFS='|' read -r message command; do
    expect_exit 2 "$message" bash -c "$command </dev/null"
  done <<CASES
$db_file: larger than 16 MiB, the limit for a card database|'$db' check '$db_file'
$db_file: larger than 16 MiB, the limit for a card database|'$db' reading '$db_file'
$db_file: larger than 16 MiB, the limit for a card database|'$db' publish '$db_file' --server http://127.0.0.1:9
/dev/zero: is a character device, not a file|'$db' check /dev/zero
$work: is a folder, not a file|'$db' check '$work'
$settings_file: larger than 1 MiB, the limit for a settings file|'$db' encrypt --settings '$settings_file'
/dev/zero: is a character device, not a file|'$db' decrypt --settings /dev/zero
$key_file: larger than 4 KiB, the limit for a key file|'$db' encrypt --key-file '$key_file'
/dev/zero: is a character device, not a file|'$db' decrypt --key-file /dev/zero
$names_file: larger than 64 KiB, the limit for a card name list|'$db' check '$assets/text/ordavi' --names '$names_file'
/dev/zero: is a character device, not a file|'$db' verify 000000000000000dc000000000000000 --names /dev/zero
CASES
  expect_exit 2 "standard input: larger than 16 MiB, the limit for a card database" \
    bash -c "head -c $(((16 << 20) + 1)) /dev/zero | '$db' encrypt"
  expect_exit 2 "standard input: larger than" bash -c "head -c $((23 << 20)) /dev/zero | '$db' decrypt"
  grep -qF "the limit for an enciphered card database" "$work/err" || fail "decrypt's limit: $(cat "$work/err")"
  # The largest database still goes both ways, also with openssl's line breaks in its Base64 text.
  head -c $((16 << 20)) /dev/zero | tr '\0' a >"$work/largest"
  "$db" encrypt <"$work/largest" >"$work/enc" || fail "a database at the limit enciphers"
  "$openssl" enc -des-ede -K "$(hex_of "$shipped_key")" -nosalt -a <"$work/largest" >"$work/enc_lines"
  for enciphered in "$work/enc" "$work/enc_lines"; do
    "$db" decrypt <"$enciphered" | cmp -s - "$work/largest" || fail "$enciphered of a database at the limit deciphers"
  done
  ;;
pass_phrase_from_settings_or_key_file)
  other=0123456789abcdefghijklmn
  printf '{"cryto_pw": "%s"}' "$other" >"$work/settings.json"
  printf '%s\n' "$other" >"$work/key"
  expected3=$(printf %s "$sample" | "$openssl" enc -des-ede3 -K "$(hex_of "$other")" -nosalt -a -A)
  expect_eq "$(printf %s "$sample" | "$db" encrypt --settings "$work/settings.json")" "$expected3" "settings key"
  expect_eq "$(printf %s "$sample" | "$db" encrypt --key-file "$work/key")" "$expected3" "key file"
  expect_eq "$(printf %s "$expected3" | "$db" decrypt --key-file "$work/key")" "$sample" "key file decrypt"
  ;;
help_on_every_command)
  "$db" --help | grep -q "commands:" || fail "tarot-db --help"
  for c in check encrypt decrypt reading publish journal verify; do
    "$db" $c --help | grep -q "usage: tarot-db $c" || fail "tarot-db $c --help"
  done
  expect_exit 2 "unknown command" "$db" frobnicate
  ;;
verify_prints_the_draw)
  "$db" verify 000000000000000DC000000000000000 >"$work/out"
  expect_eq "$(cat "$work/out")" "commitment: 5644b7dfcd429b89
card: 죽음
orientation: reversed" "verify of a reversed 죽음"
  expect_eq "$("$db" verify 000000000000000da000000000000000 | tail -2)" "card: 죽음
orientation: upright" "verify of an upright 죽음"
  expect_exit 2 "32 hexadecimal digits" "$db" verify 0123
  expect_exit 2 "missing argument" "$db" verify
  ;;
verify_checks_the_commitment)
  seed=9f3c2b7a51e04d88c6a1f0e2b3d4c5a6
  "$db" verify $seed --commitment c896441c3ae423ca >/dev/null || fail "the matching commitment"
  "$db" verify $seed --commitment C896441C3AE423CA >/dev/null || fail "upper-case digits"
  expect_exit 1 "does not match" "$db" verify $seed --commitment c896441c3ae423cb
  # What is no commitment is a wrong command line, not a failed check.
  for bad in "" "                " c896441c c896441c3ae423ca0 c896441c3ae423cg " c896441c3ae423c"; do
    expect_exit 2 "--commitment \"$bad\": a commitment is 16 hexadecimal digits" "$db" verify $seed --commitment "$bad"
  done
  ;;
verify_agrees_with_the_documented_scheme)
  # The Python block of docs/fair-draw.md, run over seeds of the operating system.
  sed -n '/^```python$/,/^```$/p' "$here/../../docs/fair-draw.md" | sed '1d;$d' >"$work/reference.py"
  [ -s "$work/reference.py" ] || fail "docs/fair-draw.md has no python block"
  for i in $(seq 1 12); do
    seed=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    expect_eq "$("$db" verify "$seed")" "$(python3 "$work/reference.py" "$seed")" "seed $seed"
  done
  ;;
reading_prints_one_reading)
  "$db" reading "$assets/text/ordavi" --seed 11 --category WEALTH >"$work/r1"
  "$db" reading "$assets/text/ordavi" --seed 11 --category WEALTH >"$work/r2"
  cmp -s "$work/r1" "$work/r2" || fail "the same seed gives the same reading"
  card=$(sed -n 's/^card: //p' "$work/r1")
  orientation=$(sed -n 's/^orientation: \(...\).*/\1/p' "$work/r1")
  grep -qx "category: WEALTH" "$work/r1" || fail "category line: $(cat "$work/r1")"
  grep -qx "meaning: $card $orientation: 일과 돈이 .*" "$work/r1" || fail "meaning of $card $orientation: $(cat "$work/r1")"
  expect_exit 2 "unknown category" "$db" reading "$assets/text/ordavi" --category LOVE
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"

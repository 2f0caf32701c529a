#!/usr/bin/env bash
# The Debian package as a payroll office installs it: built from this build
# by scripts/package.sh, checked by lintian, extracted into a temporary root
# and used from there only: ovanza-service starts the service on the demo
# installation it makes, the installed client validates a demo sample in
# English and in Spanish, the manual pages and the completion are there and
# work, and no file of the package names a folder of the build machine.
#
#   bash tests/package/package_test.sh SOURCE_DIR BUILD_DIR
#
# It starts the service on port 1978: CTest runs it under the end-to-end
# tests' resource lock, and it stops the service however it ends.
set -euo pipefail
source_dir="$(realpath "$1")"
build_dir="$(realpath "$2")"

work="$(mktemp -d)"
root="$work/root"
started=false
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Ends the test at once: what follows cannot be checked.
stop_here() {
  echo "FAILED: $*" >&2
  exit 1
}

# The installed programs, run from the extracted tree with nothing of the
# developer's environment that could point them elsewhere.
installed() {
  env -i HOME="$work/home" PATH="$root/usr/bin:/usr/bin:/bin" DISPLAY="${DISPLAY:-}" \
    XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" OVANZA_STATE_DIR="$work/state" \
    TMPDIR="${TMPDIR:-/tmp}" "$@"
}

cleanup() {
  if $started; then
    installed ovanza-service stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
mkdir -p "$work/home"

# --- The package: its name, its fields, lintian ---------------------------
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
deb="$(bash "$source_dir/scripts/package.sh" --build-dir "$build_dir" --output "$work")" ||
  stop_here "scripts/package.sh failed"
[ "$deb" = "$work/ovanza_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is $deb, not ovanza_${version}_<architecture>.deb"
[ -f "$deb" ] || stop_here "scripts/package.sh printed $deb, which does not exist"

depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
# Libraries found in the programs by dpkg-shlibdeps, and the packages the
# programs need at run time that no library link shows.
for needed in libqt6core6 libqt6network6 libqt6sql6 libqt6widgets6 libdb5.3 libsqlite3-0 libc6 \
  libqt6sql6-sqlite sqlite3; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
for needed in xvfb trayer xdotool; do
  [[ ", $recommends," == *", $needed,"* ]] || fail "Recommends lacks $needed: $recommends"
done

# (lintian's complaint about running as root, on standard error, is left out.)
if ! lintian_output="$(lintian --fail-on error "$deb" 2>/dev/null)"; then
  fail "lintian reports errors"
fi
[ -z "$lintian_output" ] || printf 'lintian:\n%s\n' "$lintian_output"

dpkg-deb -x "$deb" "$root"

# --- No file names a folder of the build machine ---------------------------
# (compressed files, the manual pages and the changelog, read uncompressed)
while IFS= read -r -d '' file; do
  for folder in "$source_dir" "$build_dir"; do
    case "$file" in *.gz) zcat "$file" ;; *) cat "$file" ;; esac | grep -qaF "$folder" &&
      fail "${file#"$root"} names $folder"
  done
done < <(find "$root" -type f -print0)

# --- One version, everywhere ----------------------------------------------
for program in "ovanza-accelerator OvanzaAccelerator" "ovanza-client ovanza-client" "ovanza-service ovanza-service"; do
  set -- $program
  shown="$(installed "$1" --version 2>&1)" || fail "$1 --version failed: $shown"
  [ "$shown" = "$2 $version" ] || fail "$1 --version says \"$shown\", not \"$2 $version\""
done

# --- The service from the extracted tree ----------------------------------
started=true
start_output="$(installed ovanza-service start --demo 2>&1)" || stop_here "ovanza-service start --demo failed: $start_output"
echo "$start_output"
demo_install="$work/data/ovanza/demo-install"
[[ $start_output == *"created the demo installation $demo_install"* ]] ||
  fail "start --demo did not make the demo installation in the user's data folder"
[[ $start_output == *"is listening on 127.0.0.1:1978"* ]] || fail "start did not say that the service listens"
# On the desktop when it has a notification area, else on a virtual display.
where="on a private virtual display"
installed ovanza-accelerator --has-notification-area && where="on the desktop"
[[ $start_output == *"$where)"* ]] || fail "the service does not run $where"
status_output="$(installed env LANG=es_PE.UTF-8 ovanza-service status 2>&1)" || fail "status: $status_output"
[[ $status_output == *"en ejecución"*"$demo_install"* ]] || fail "status in Spanish says: $status_output"

# A demo sample, with the definitions installed beside the client and the
# installation of the service that ovanza-service started.
sample="$root/usr/share/ovanza/samples/013000.txt"
while read -r language validation errors; do
  status=0
  report="$(cd "$work" && installed env LANG="$language" ovanza-client validate "$sample" --structure 013000 2>&1)" ||
    status=$?
  [ "$status" = 1 ] || fail "validate ($language) ended with $status, not 1 (findings): $report"
  [[ $report == *"$validation "*"$sample"* ]] || fail "the $language report names no validation of $sample: $report"
  grep -Eq "^ +$errors +9\$" <<<"$report" || fail "the $language report does not count 9 errors: $report"
done <<'EOF'
C Validation errors found
es_PE.UTF-8 Validación errores hallados
EOF

log_output="$(installed ovanza-service log 2>&1)" || fail "log failed: $log_output"
[[ $log_output == *"Abriendo DB"* ]] || fail "the log shows none of the service's lines: $log_output"

stop_output="$(installed ovanza-service stop 2>&1)" || fail "stop failed: $stop_output"
started=false
status=0
installed ovanza-service status >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "status after stop ended with $status, not 3"
(exec 3<>/dev/tcp/127.0.0.1/1978) 2>/dev/null && fail "something still listens on 127.0.0.1:1978 after stop"

# --- Manual pages, in English and Spanish ---------------------------------
for page in ovanza-accelerator ovanza-client ovanza-service; do
  for place in "man1 NAME" "es/man1 NOMBRE"; do
    set -- $place
    file="$root/usr/share/man/$1/$page.1.gz"
    if [ ! -f "$file" ]; then
      fail "no manual page $file"
    elif command -v man >/dev/null; then
      rendered="$(MANWIDTH=80 man -l "$file" 2>/dev/null)" || fail "man -l $file failed"
      [[ $rendered == *"$2"*"$page"* ]] || fail "man -l $file shows no $2 section naming $page"
    fi
  done
done

# --- Completion of ovanza-client ------------------------------------------
completion="$root/usr/share/bash-completion/completions/ovanza-client"
# What the completion offers for a partial command line (the last word is
# the one being completed), one offer a line.
complete_line() {
  installed bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _ovanza_client
                     printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" ovanza-client "$@"
}
while IFS='|' read -r words expected; do
  read -r -a line <<<"$words"
  [[ $words == *" " ]] && line+=("")
  offered="$(complete_line "${line[@]}" | paste -sd ' ')"
  [ "$offered" = "$expected" ] || fail "completing \"ovanza-client $words\" offers \"$offered\", not \"$expected\""
done <<EOF
chec|check-definition
validate f --structure 0105|010500
validate f --lang |es en
validate f --sector Otr|Otras\\ entidades
validate --csv-|--csv-separator
config --re|--reset
validate $root/usr/share/ovanza/samples/0131|$root/usr/share/ovanza/samples/013100.txt
status 3 --|--lang
EOF
# Every option of the client's usage is offered by some command.
help_options="$(installed ovanza-client --help | grep -o -- '--[a-z][a-z-]*' | grep -vx -- '--help\|--version' | sort -u)"
offered_options="$(for command in validate check-definition config env; do complete_line "$command" --; done | sort -u)"
missing="$(comm -23 <(echo "$help_options") <(echo "$offered_options"))"
[ -z "$missing" ] || fail "the completion offers no $(echo $missing)"

[ "$failures" = 0 ] || exit 1
echo "package test passed: $(basename "$deb")"

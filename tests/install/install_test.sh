#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a packager and
# a user get: the program runs from there without LD_LIBRARY_PATH and
# without a display, the libraries carry versioned names, the desktop entry
# and metainfo validate, and a host program outside the project builds
# against the installed display and controls libraries.
#   install_test.sh <build folder> <source folder>
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }
# A system library behind libcurl (p11-kit) keeps a locale buffer for the
# process's life; the sanitizer build's leak check sometimes reports it. The
# test programs suppress it in their main; the installed program has none.
printf 'leak:argz_add_sep\n' > "$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || {
  cat "$work/install.log"; fail "cmake --install"; }

libdir="$(cd "$prefix" && ls -d lib* | head -n1)"
[ -n "$libdir" ] || fail "no library folder"
program="$prefix/bin/Lotwk"
[ -x "$program" ] || fail "no program in bin/"

# The program, as a user starts it: no library path, no display.
run() { env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
version="$(run "$program" --version)" || fail "installed Lotwk --version failed"
[ "$version" = "Lotwick 5.26" ] || fail "--version printed '$version'"
help="$(run "$program" --help)" || fail "--help failed"
[[ "$help" == *--version* ]] || fail "--help does not name --version"
if run "$program" --no-such-option 2> "$work/err"; then fail "unknown option accepted"; fi
grep -q "no-such-option" "$work/err" || fail "unknown option not named: $(cat "$work/err")"

for lib in LotwickCommon Kivo5XML Kivo5ClockWorks Kivo5Hardware Kivo5Controls Kivo5Display; do
  file="$(find "$prefix" -name "lib$lib.so.5.26" | head -n1)"
  [ -n "$file" ] || fail "lib$lib.so.5.26 not installed"
  soname="$(objdump -p "$file" | awk '/SONAME/ {print $2}')"
  [ "$soname" = "lib$lib.so.5" ] || fail "lib$lib SONAME is '$soname'"
  [ -e "$(dirname "$file")/lib$lib.so.5" ] || fail "lib$lib.so.5 link missing"
done
# (Whole outputs are read before they are looked at: with pipefail an early
# grep -q would fail the pipe.)
for installed in "$program" "$prefix/bin/KivoTimer"; do
  [ -x "$installed" ] || fail "$(basename "$installed") not installed in bin/"
  headers="$(objdump -p "$installed")"
  [[ "$headers" =~ R(UN)?PATH\ +\$ORIGIN/ ]] || fail "$(basename "$installed") has no relative run path"
  # Every library it needs is found from the installed tree alone.
  missing="$(env -u LD_LIBRARY_PATH ldd "$installed" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$(basename "$installed") misses: $missing"
done

share="$prefix/share"
for f in applications/lotwick.desktop applications/kivotimer.desktop \
         metainfo/com.marrowfen.Lotwick.metainfo.xml lotwick/help/KivoTimer.html \
         man/man1/Lotwk.1.gz man/man1/KivoTimer.1.gz lotwick/translations/lotwick_de.qm \
         lotwick/translations/kivotimer_de.qm \
         lotwick/translations/kivo5display_de.qm lotwick/translations/kivo5controls_de.qm \
         lotwick/translations/lotwickcommon_de.qm icons/hicolor/scalable/apps/lotwick.svg \
         icons/hicolor/48x48/apps/lotwick.png icons/hicolor/scalable/apps/kivotimer.svg \
         icons/hicolor/48x48/apps/kivotimer.png lotwick/help/Lotwk.html \
         metainfo/com.marrowfen.KivoTimer.metainfo.xml mime/packages/com.marrowfen.KivoTimer.xml \
         doc/lotwick/copyright doc/libkivo5display5/copyright doc/libkivo5controls5/copyright \
         doc/liblotwickcommon5/copyright doc/libkivo5-dev/copyright; do
  [ -f "$share/$f" ] || fail "share/$f not installed"
done
grep -q '^StartupWMClass=Lotwick$' "$share/applications/lotwick.desktop" || fail "StartupWMClass"
grep -q '^MimeType=application/x-kivo-display;$' "$share/applications/kivotimer.desktop" ||
  fail "Kivo Timer's desktop entry names no display file type"
# The manual pages are compressed and read as manual pages.
for page in Lotwk KivoTimer; do
  gzip -t "$share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
  [[ "$(zcat "$share/man/man1/$page.1.gz")" == .TH\ * ]] || fail "$page.1.gz is no manual page"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$share/applications/lotwick.desktop" "$share/applications/kivotimer.desktop" ||
    fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$share/metainfo/com.marrowfen.Lotwick.metainfo.xml" \
    "$share/metainfo/com.marrowfen.KivoTimer.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli not installed: metainfo not validated"
fi

# A host program of the libraries, configured only with the install prefix.
cmake -S "$source/tests/install/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
  -DCMAKE_CXX_FLAGS="${CONSUMER_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${CONSUMER_FLAGS:-}" \
  > "$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "consumer configure"; }
cmake --build "$work/consumer" > "$work/consumer-build.log" 2>&1 ||
  { cat "$work/consumer-build.log"; fail "consumer build"; }
out="$(run env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$work/consumer/display_host")" ||
  fail "consumer did not run"
[ "$out" = "bars 1" ] || fail "consumer printed '$out'"
echo "install test passed"

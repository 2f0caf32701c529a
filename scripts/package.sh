#!/usr/bin/env bash
# Builds the Debian package ovanza_<version>_<architecture>.deb and prints
# its path (the only line on standard output).
#
#   bash scripts/package.sh [--build-dir DIR] [--output DIR]
#
# Without --build-dir it installs what building needs (scripts/setup.sh
# package) and builds build-package/ without the tests, with Debian's
# hardening flags. --build-dir packages a build that is already made, as it
# is (the tests package the build they run in). --output: the folder that
# receives the package (default: the current folder). OVANZA_JOBS: parallel
# compile jobs (default: one per core).
#
# The version is the project's (CMakeLists.txt, project VERSION); the top
# entry of packaging/debian/changelog must name it. The dependencies on
# libraries are computed from the programs by dpkg-shlibdeps.
set -euo pipefail
umask 022
output="$(pwd)"
cd "$(dirname "$0")/.."
source="$(pwd)"
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build="$(realpath -m "$2")"; shift 2 ;;
    --output) output="$(realpath -m "$2")"; shift 2 ;;
    *) echo "usage: bash scripts/package.sh [--build-dir DIR] [--output DIR]" >&2; exit 1 ;;
  esac
done

if [ -z "$build" ]; then
  bash scripts/setup.sh package >&2
  build="$source/build-package"
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVANZA_BUILD_TESTS=OFF -DOVANZA_BUILD_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
  cmake --build "$build" -j"${OVANZA_JOBS:-$(nproc)}" >&2
fi

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
if [ -z "$version" ]; then
  echo "package: $build is no configured build folder" >&2
  exit 1
fi
logged="$(sed -n '1s/^ovanza (\([^)]*\)).*/\1/p' packaging/debian/changelog)"
if [ "$logged" != "$version" ]; then
  echo "package: the project's version is $version but packaging/debian/changelog begins with $logged: add an entry for $version" >&2
  exit 1
fi
architecture="$(dpkg --print-architecture)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null

# Debian's forms: manual pages and the changelog compressed, the changelog of
# a native package named changelog.gz.
docs="$root/usr/share/doc/ovanza"
find "$root/usr/share/man" -name '*.1' -exec gzip -9n {} +
gzip -9n "$docs/changelog" "$docs/README.md"

install -D -m 644 packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/ovanza"

# The libraries the programs link, as package dependencies.
mkdir -p "$work/debian"
printf 'Source: ovanza\n\nPackage: ovanza\nArchitecture: any\n' > "$work/debian/control"
shlibs="$(cd "$work" && dpkg-shlibdeps -O -e root/usr/bin/ovanza-accelerator -e root/usr/bin/ovanza-client 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')"
if [ -z "$shlibs" ]; then
  echo "package: dpkg-shlibdeps found no dependencies" >&2
  exit 1
fi

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2) > "$root/DEBIAN/md5sums"
size="$(du -sk --exclude=DEBIAN "$root" | cut -f1)"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" -e "s/@INSTALLED_SIZE@/$size/" \
  -e "s/@SHLIBS_DEPENDS@/$shlibs/" packaging/debian/control.in > "$root/DEBIAN/control"

mkdir -p "$output"
deb="$output/ovanza_${version}_${architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"

#!/usr/bin/env bash
# Builds Tarot's Debian packages from this tree: installs what building the programs needs
# (scripts/setup.sh --package: no test, benchmark or fuzzer dependencies), builds the package preset
# (the programs alone, installed under /usr) with Debian's build flags (dpkg-buildflags: hardening,
# source paths mapped away) and has cpack make, in build/package/:
#   tarot_VERSION_ARCH.deb              the app, tarot-db, the assets, desktop entry, icons, metainfo
#   tarot-card-server_VERSION_ARCH.deb  the card server and its systemd unit
# Install them with: sudo apt-get install ./build/package/tarot_*.deb ./build/package/tarot-card-server_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package
# Debian's flags, every hardening feature on; CMake reads no CPPFLAGS, so they join the compilers' flags.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake --preset package
cmake --build --preset package -j "$(nproc)"
cpack --preset package
ls build/package/*.deb

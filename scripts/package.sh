#!/usr/bin/env bash
# Builds Kestrum's Debian package with CPack in a release tree of its own (build-package) and
# shows its control data and its files: scripts/package.sh. The package is
# build-package/kestrum_VERSION_ARCH.deb; install it with "apt install ./build-package/kestrum_*.deb".
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies from the built programs.
bash scripts/setup.sh dpkg-dev file
bash scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF \
  -DKESTRUM_BUILD_APP=ON
rm -f build-package/kestrum_*.deb
(cd build-package && cpack -G DEB >/dev/null)
debs=(build-package/kestrum_*.deb)
dpkg-deb --info "${debs[0]}"
dpkg-deb --contents "${debs[0]}"
echo "package: ${debs[0]}"

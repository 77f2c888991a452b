# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by package.sh and test.sh: CMake arguments for a build that goes
# into the Debian package, installed under /usr with Debian's hardening
# flags (fortify, stack protector, full RELRO, bind now, PIE).
DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_BUILD_MAINT_OPTIONS
debian_cmake_flags=(
  -DCMAKE_INSTALL_PREFIX=/usr
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
  "-DCMAKE_MODULE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
)

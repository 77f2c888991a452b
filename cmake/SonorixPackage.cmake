# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in a build folder configured with CMAKE_INSTALL_PREFIX=/usr
# makes sonorix_<version>_<arch>.deb (scripts/package.sh does both).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sonorix developers")
set(CPACK_PACKAGE_CONTACT "Sonorix maintainers <maintainers@users.noreply.c-seed-57fe9913.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hear the digits of pi, or any text, as MIDI music")
set(CPACK_PACKAGE_DESCRIPTION
  "Sonorix turns a text of symbols into music. Every character of the text,
above all the one million decimals of pi that come with the program, is
mapped through four editable tables to a note, a duration, an instrument
and a volume. It plays a range live on its built-in General MIDI
synthesizer or a MIDI port, exports it as a Standard MIDI File, and saves
its setup in .314 settings files; presets give a start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries it links come from dpkg-shlibdeps. What it only finds at
# run time must be named: the GM SoundFont of the built-in synthesizer, the
# Tahoma-compatible font of the form, the videos' font, Qt's platform
# plugins, and FluidSynth, libsndfile, libebur128 and FFmpeg where they are
# opened on first use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm, fonts-wine, fonts-dejavu-core, qt6-qpa-plugins")
if(SONORIX_AUDIO_ON_DEMAND)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libfluidsynth3, libsndfile1, libebur128-1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libavcodec59, libavformat59, libavutil57, libswscale6, libswresample4")
endif()
# A JACK server is for musicians who record Sonorix in a DAW: the own JACK
# port and the synth's JACK audio appear only while one runs. LilyPond
# engraves an exported score as a PDF; without it the other score formats
# are still written.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "jackd2, lilypond")
include(CPack)

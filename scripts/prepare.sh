# Sourced by run.sh and test.sh from the checkout's top: installs what is missing and
# builds (or finds) the dependency caches that CMake reads.
scripts/setup.sh
KESTROVE_DEPS=$(scripts/deps.sh)
KESTROVE_FFMPEG=$(scripts/ffmpeg.sh)
export KESTROVE_DEPS KESTROVE_FFMPEG

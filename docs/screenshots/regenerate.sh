#!/usr/bin/env bash
# Takes the README's pictures again from the program itself, on the headless screen, and writes
# them here as PNG files: builds Release, runs the view suite's screenshot case with
# BRISVO_SCREENSHOT_FOLDER pointing at a scratch folder, and converts each PPM it writes.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

ensure_packages
configure_and_build release Release
here="$REPO_ROOT/docs/screenshots"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brisvo-screenshots.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
BRISVO_SCREENSHOT_FOLDER="$scratch" "$BUILD_ROOT/release/tests/view_tests" --gtest_filter='ReadmeScreenshots.*'
for shot in "$scratch"/*.ppm; do
  name=$(basename "$shot" .ppm)
  convert "$shot" -strip "$here/$name.png"
  echo "docs/screenshots/$name.png"
done

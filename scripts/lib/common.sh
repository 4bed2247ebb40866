# Shared by scripts/run, scripts/test and scripts/bench: package set-up and the CMake builds.
set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_ROOT="${BRISVO_BUILD_ROOT:-$REPO_ROOT/build}"

# Everything the builds, the tests and the real-display checks need.
REQUIRED_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  libsdl2-dev libx11-dev
  xvfb xdotool x11-apps imagemagick
  xdg-utils
  zlib1g-dev desktop-file-utils appstream man-db x11-utils
  clang  # with its libFuzzer runtime: scripts/fuzz, and a minute of it in scripts/test
  libomp-dev  # OpenMP for clang's builds (gcc brings its own)
)

# Wanted by some tests, which say so plainly and are skipped when the package cannot be had.
OPTIONAL_PACKAGES=(
  openbox
)

missing_from() {
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$pkg"
    fi
  done
}

ensure_packages() {
  local missing optional
  mapfile -t missing < <(missing_from "${REQUIRED_PACKAGES[@]}")
  mapfile -t optional < <(missing_from "${OPTIONAL_PACKAGES[@]}")
  if [ "${#missing[@]}" -eq 0 ] && [ "${#optional[@]}" -eq 0 ]; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
  if [ "${#optional[@]}" -gt 0 ]; then
    echo "Installing optional packages: ${optional[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${optional[@]}" ||
      echo "Could not install ${optional[*]}: the tests that need them will say they are skipped."
  fi
}

# configure_and_build NAME BUILD_TYPE [extra cmake args...]
configure_and_build() {
  local name="$1" build_type="$2"
  shift 2
  local dir="$BUILD_ROOT/$name"
  cmake -S "$REPO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# Whether clang can build a libFuzzer target here.
have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1
}

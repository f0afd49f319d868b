# Shared by the set-up and test scripts: Debian packages and the build folders.

OSTERLIND_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What a fresh Debian 12 machine needs to build the plug-in, its tools and tests.
OSTERLIND_PACKAGES=(
    juce-modules-source cmake g++ ninja-build pkg-config ccache python3
    libgtest-dev libbenchmark-dev libfftw3-dev libsamplerate0-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils patch optipng
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${OSTERLIND_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# The sanitizer and fuzz builds: optimised lightly so the oversampled tests stay
# quick, but without NDEBUG, so JUCE's assertions are live and fail the tests.
OSTERLIND_SANITIZED_FLAGS=(
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g"
    -DOSTERLIND_SANITIZE=ON
    -DOSTERLIND_BUILD_BENCHMARKS=OFF
)

# configure_and_build BUILD_DIR [extra cmake arguments...]
configure_and_build() {
    local dir="$1"; shift
    export CCACHE_BASEDIR="$OSTERLIND_ROOT"
    cmake -S "$OSTERLIND_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j"$(nproc)"
}

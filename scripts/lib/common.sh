# Shared set-up for the scripts: the Debian packages the project needs, installed when missing.
# Sourced, not run.

KORRIN_PACKAGES=(
    cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev libqcustomplot-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev libgl-dev libx11-dev libfreetype-dev
    fonts-liberation2 fonts-liberation fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick
    locales clang-format dpkg-dev file
    fuse3 bindfs
)

korrin_missing_packages() {
    local p missing=()
    for p in "${KORRIN_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # Nothing at all when nothing is missing (printf with no words would still print a line).
    [ "${#missing[@]}" -eq 0 ] || printf '%s\n' "${missing[@]}"
}

# Installs what is missing when run as root; otherwise prints the exact command and fails.
korrin_ensure_packages() {
    local missing
    mapfile -t missing < <(korrin_missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

korrin_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

# Configures and builds one preset: every target, or only those named after it
# (korrin_build normal korrin). It configures when the build folder is new and again when
# CMakePresets.json has changed since, because a build folder keeps the cache variables it was
# first given and would not see a preset's new ones (KORRIN_WARNINGS_AS_ERRORS, say).
korrin_build() {
    local preset=$1
    shift
    if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    local targets=()
    [ "$#" -eq 0 ] || targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(korrin_jobs)" "${targets[@]}"
}

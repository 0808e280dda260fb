# The checks scripts/test makes of an installed package: its layout, the examples built against
# it with g++ and clang++ and run, and for shared libraries their sonames and exports. Sourced,
# not run; every function fails (set -e) or exits non-zero with a line on standard error.

# The libraries the package installs, as lib<name>.a or lib<name>.so.
KORRIN_PACKAGE_LIBRARIES=(korrin_platform_files korrin_platform_gdi korrin_platform_text
                          korrin_platform_qt korrin_gbox korrin_gbox_widget)

korrin_fail() {
    echo "package: $*" >&2
    exit 1
}

# korrin_check_layout PREFIX: the headers under include/korrin/ alone, the licence installed and
# named, and no warning flags of ours on the installed targets.
korrin_check_layout() {
    local prefix=$1 config
    config=$(dirname "$(find "$prefix/lib" -name KorrinGBoxConfig.cmake)")
    # The headers live in the package's own folder, not in folders of generic names.
    if [ ! -f "$prefix/include/korrin/gbox/gbox.h" ] ||
       [ ! -f "$prefix/include/korrin/widget/gbox_widget.h" ] || [ -e "$prefix/include/gbox" ] ||
       [ -e "$prefix/include/platform" ] || [ -e "$prefix/include/widget" ]; then
        korrin_fail "the headers are not installed under include/korrin/ alone ($prefix)"
    fi
    # The licence goes with it, and its configuration names it.
    if ! cmp -s LICENSE "$prefix/share/doc/korrin/LICENSE" ||
       ! grep -q 'set(KorrinGBox_LICENSE "MIT")' "$config/KorrinGBoxConfig.cmake"; then
        korrin_fail "the licence is not installed as share/doc/korrin/LICENSE and named MIT ($prefix)"
    fi
    # Our warning flags stay on our own targets; a program that uses the package never gets them.
    if grep -q -e '-W' -e korrin_warnings "$config"/KorrinGBoxTargets*.cmake; then
        korrin_fail "the installed targets pass warning flags on ($prefix)"
    fi
}

# korrin_check_examples PREFIX FOLDER: both examples, which set no C++ standard of their own,
# built against the package with g++ and with clang++ into FOLDER and run; Qt Svg is hidden from
# them, since the package must not need it.
korrin_check_examples() {
    local prefix=$1 out=$2 cxx example
    for cxx in g++ clang++; do
        for example in plot-to-png live-plot; do
            cmake -S "examples/$example" -B "$out/$example-$cxx" -G Ninja --no-warn-unused-cli \
                  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$PWD/$prefix" \
                  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Svg=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
            cmake --build "$out/$example-$cxx" >/dev/null
        done
        QT_QPA_PLATFORM=offscreen "$out/plot-to-png-$cxx/plot-to-png" "$out/plot-$cxx.png"
        test -s "$out/plot-$cxx.png"
        echo "example ($cxx): $out/plot-$cxx.png"
        # The widget example: a window that plots a growing stream, quitting after 30 frames
        # (status 1 when 30 seconds pass first).
        QT_QPA_PLATFORM=offscreen "$out/live-plot-$cxx/live-plot" --frames 30 --seconds 30
        echo "example ($cxx): live-plot drew 30 frames"
    done
    # The box's inline mapping is compiled by the program's compiler, under the package's
    # floating-point rule: both compilers give the same picture.
    if ! cmp -s "$out/plot-g++.png" "$out/plot-clang++.png"; then
        korrin_fail "plot-to-png draws differently built with g++ and with clang++ ($out)"
    fi
}

# korrin_check_shared PREFIX EXAMPLES: the shared libraries and nothing static, each with the
# soname of the package's major version; the examples (in EXAMPLES) use them; and
# libkorrin_platform_qt.so exports its public classes and functions but not its internals.
korrin_check_shared() {
    local prefix=$1 examples=$2 lib major soname exports symbol
    major=$(sed -n 's/^set(PACKAGE_VERSION "\([0-9]*\)\..*/\1/p' \
            "$prefix/lib/cmake/KorrinGBox/KorrinGBoxConfigVersion.cmake")
    [ -n "$major" ] || korrin_fail "no version in $prefix/lib/cmake/KorrinGBox"
    for lib in "${KORRIN_PACKAGE_LIBRARIES[@]}"; do
        [ ! -e "$prefix/lib/lib$lib.a" ] || korrin_fail "a shared install holds lib$lib.a"
        soname=$(readelf -d "$prefix/lib/lib$lib.so" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
        [ "$soname" = "lib$lib.so.$major" ] ||
            korrin_fail "lib$lib.so has the soname '$soname', not lib$lib.so.$major"
    done
    readelf -d "$examples/live-plot-g++/live-plot" | grep -q "\[libkorrin_gbox_widget.so.$major\]" ||
        korrin_fail "live-plot built against the shared install does not use libkorrin_gbox_widget.so"
    exports=$(nm -D --defined-only -C "$prefix/lib/libkorrin_platform_qt.so")
    for symbol in 'QtSurface::QtSurface(QPaintDevice*)' 'MakeQtFont(LogicalFont const&'; do
        grep -qF " $symbol" <<<"$exports" ||
            korrin_fail "libkorrin_platform_qt.so does not export $symbol"
    done
    # The font files' renaming (sfnt_names.h, not installed) and the surface's painting state (a
    # class inside QtSurface, defined in its source) are details of the library.
    for symbol in 'WithFontNames(' 'QtSurface::Painting::'; do
        ! grep -qF " $symbol" <<<"$exports" ||
            korrin_fail "libkorrin_platform_qt.so exports its internal $symbol"
    done
    echo "shared: sonames lib*.so.$major; libkorrin_platform_qt.so exports its interface alone"
}

# korrin_check_headers PREFIX: every installed header compiles on its own with the flags of
# korrin-gbox-widget.pc, so none needs a header the package does not install.
korrin_check_headers() {
    local prefix=$1 flags
    flags=$(PKG_CONFIG_PATH=$PWD/$prefix/lib/pkgconfig pkg-config --cflags korrin-gbox-widget)
    find "$prefix/include/korrin" -name '*.h' -printf '%P\n' | sort |
        xargs -P "$(korrin_jobs)" -I{} bash -c '
            printf "#include \"%s\"\n" "$1" | g++ -std=c++20 -fsyntax-only $2 -x c++ - ||
                { echo "package: the installed $1 does not compile on its own" >&2; exit 255; }
        ' _ {} "$flags"
    echo "headers: each installed header compiles on its own"
}

# korrin_check_pkg_config PREFIX FOLDER [LDFLAGS]: the pkg-config files name the licence, and
# the make consumer (examples/pkg-config) builds against them into FOLDER/make and runs.
korrin_check_pkg_config() {
    local prefix=$1 out=$2/make ldflags=${3:-} pc=$PWD/$1/lib/pkgconfig
    [ "$(PKG_CONFIG_PATH=$pc pkg-config --variable=license korrin-gbox-widget)" = MIT ] &&
        grep -q '^# Released under the MIT licence' "$pc/korrin-gbox.pc" ||
        korrin_fail "the pkg-config files do not name the licence ($pc)"
    mkdir -p "$out"
    make -s -C "$out" -f "$PWD/examples/pkg-config/Makefile" PKG_CONFIG_PATH="$pc" \
         LDFLAGS="$ldflags" >/dev/null
    "$out/box-trace" >"$out/trace.txt"
    QT_QPA_PLATFORM=offscreen "$out/widget-png" "$out/widget.png"
    test -s "$out/widget.png"
    echo "pkg-config: $out/box-trace ($(wc -l <"$out/trace.txt") calls), $out/widget.png"
}

# korrin_check_designer PREFIX: the Designer plugin installed in the designer/ folder of Qt's
# plugin folder under the prefix, and loaded from there by the plugin's test (built in
# build/normal), which finds the package's libraries from where it lies.
korrin_check_designer() {
    local prefix=$1 plugin
    plugin=$(find "$prefix" -name libkorrin_gbox_designer.so)
    case "$plugin" in
        "$prefix"/lib/*/qt6/plugins/designer/libkorrin_gbox_designer.so) ;;
        *) korrin_fail "the Designer plugin is not installed in Qt's plugin folder ($prefix)" ;;
    esac
    KORRIN_DESIGNER_PLUGIN=$PWD/$plugin QT_QPA_PLATFORM=offscreen \
        build/normal/tests/designer/designer_plugin_tests >/dev/null ||
        korrin_fail "the installed Designer plugin does not load as Designer loads it ($plugin)"
    echo "designer: $plugin"
}

# korrin_check_deb DEB FOLDER: the Debian package's control fields and files; then its files
# unpacked into FOLDER/root (dpkg-deb -x), their layout and copyright file checked, the examples
# built against them through the CMake configuration they hold and run, and the Designer plugin
# loaded from there.
korrin_check_deb() {
    local deb=$1 out=$2 field value files path package
    local libdir version
    libdir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    version=$(sed -n 's/^set(KORRIN_PACKAGE_VERSION \([0-9.]*\))$/\1/p' cmake/packaging.cmake)
    for field in "Package=libkorrin-gbox-dev" "Version=$version-1" \
                 "Architecture=$(dpkg --print-architecture)"; do
        value=$(dpkg-deb -f "$deb" "${field%%=*}")
        [ "$value" = "${field#*=}" ] || korrin_fail "$deb: ${field%%=*} is '$value', not '${field#*=}'"
    done
    # What a program is built with, the fonts its texts are drawn from, and (dpkg-shlibdeps) the
    # Qt libraries the Designer plugin loads.
    value=$(dpkg-deb -f "$deb" Depends)
    for package in qt6-base-dev libfreetype-dev fonts-liberation2 libqt6widgets6; do
        grep -qE "(^|, )$package( |,|$)" <<<"$value" ||
            korrin_fail "$deb: Depends lacks $package ($value)"
    done
    for field in Maintainer Description; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || korrin_fail "$deb: no $field"
    done
    files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for path in usr/include/korrin/gbox/gbox.h usr/include/korrin/gbox/gbox_export.h \
                usr/include/korrin/widget/gbox_widget.h \
                "$libdir/cmake/KorrinGBox/KorrinGBoxConfig.cmake" \
                "$libdir/pkgconfig/korrin-gbox.pc" "$libdir/pkgconfig/korrin-gbox-widget.pc" \
                "$libdir/qt6/plugins/designer/libkorrin_gbox_designer.so" \
                usr/share/doc/libkorrin-gbox-dev/copyright; do
        grep -qxF "./$path" <<<"$files" || korrin_fail "$deb does not hold /$path"
    done
    for package in "${KORRIN_PACKAGE_LIBRARIES[@]}"; do
        grep -qxF "./$libdir/lib$package.a" <<<"$files" ||
            korrin_fail "$deb does not hold lib$package.a"
    done

    rm -rf "$out/root"
    mkdir -p "$out"
    dpkg-deb -x "$deb" "$out/root"
    korrin_check_layout "$out/root/usr"
    # Debian's copyright file ends with the licence's text, in its own form (indented, an empty
    # line as "."), under the licence's name; the pkg-config files have the prefix /usr.
    cmp -s <(sed -n '/^Permission /,$p' LICENSE) \
           <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" }
                  END { printf "%s", text }' "$out/root/usr/share/doc/libkorrin-gbox-dev/copyright" |
             sed 's/^ //; s/^\.$//') ||
        korrin_fail "$deb: the copyright file does not end with the licence under License: Expat"
    grep -qx 'prefix=/usr' "$out/root/$libdir/pkgconfig/korrin-gbox-widget.pc" ||
        korrin_fail "$deb: korrin-gbox-widget.pc does not have the prefix /usr"
    korrin_check_examples "$out/root/usr" "$out"
    korrin_check_designer "$out/root/usr"
    echo "deb: $deb"
}

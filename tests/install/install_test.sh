#!/usr/bin/env bash
# Installs the build into a staging folder and checks it as a desktop would: the programs run from there
# (the desktop one finding its pictures under share/torvane), the icons have their sizes, and the desktop
# entry, the metainfo and the manual pages pass their checkers. With "deb", builds the Debian package instead
# and checks its contents and dependencies.
set -euo pipefail
build=$1
mode=${2:-install}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$mode" = deb ]; then
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage" >"$stage/cpack.log" 2>&1 ||
        { cat "$stage/cpack.log" >&2; fail "cpack -G DEB"; }
    deb=$(ls "$stage"/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for p in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-dseg fonts-liberation2 xdg-utils; do
        [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p"
    done
    contents=$(dpkg-deb -c "$deb")
    for f in ./usr/bin/torvane ./usr/bin/torvane-cli ./usr/share/torvane/6145L.png ./usr/share/torvane/6145L@3x.png \
        ./usr/share/applications/org.torvane.Torvane.desktop ./usr/share/metainfo/org.torvane.Torvane.metainfo.xml \
        ./usr/share/man/man1/torvane.1 ./usr/share/icons/hicolor/256x256/apps/torvane.png \
        ./usr/share/torvane/help.html ./usr/share/torvane/UG6145G-A.pdf; do
        grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
    done
    exit 0
fi

prefix=$stage/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/torvane bin/torvane-cli share/man/man1/torvane.1 share/man/man1/torvane-cli.1 \
    share/applications/org.torvane.Torvane.desktop share/metainfo/org.torvane.Torvane.metainfo.xml; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for model in 6141 6145; do
    for size in S M L; do
        for ratio in "" @2x @3x; do
            [ -f "$prefix/share/torvane/$model$size$ratio.png" ] || fail "picture not installed: $model$size$ratio.png"
        done
    done
done
if compgen -G "$prefix/bin/*.png" >/dev/null; then fail "pictures installed beside the program"; fi
# The help page and the guides beside the pictures; their sources are not installed.
for f in help.html UG6141E-B.pdf UG6145E-A.pdf UG6145F-A.pdf UG6145G-A.pdf UG6145S-A.pdf; do
    [ -s "$prefix/share/torvane/$f" ] || fail "document not installed: $f"
done
if [ -e "$prefix/share/torvane/docs" ]; then fail "document sources installed"; fi

# Each icon is a PNG of the size its folder names (width and height from the PNG header).
for n in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${n}x$n/apps/torvane.png
    [ -f "$icon" ] || fail "icon not installed: ${n}x$n"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w $h" = "$n $n" ] || fail "icon ${n}x$n is ${w}x$h"
done

# The display's first line, its padding taken off.
out=$("$prefix/bin/torvane-cli" --settings "$stage/cli.ini" '12+3=' | awk 'NR == 1 { $1 = $1; print }')
[ "$out" = "15." ] || fail "torvane-cli 12+3= printed '$out'"

# The installed program finds its pictures and draws the same calculator as the one in the build tree.
export QT_QPA_PLATFORM=offscreen
"$prefix/bin/torvane" --settings "$stage/a.ini" --keys '12+3=' --screenshot "$stage/installed.png" ||
    fail "installed torvane --screenshot"
"$build/src/shell/torvane" --settings "$stage/b.ini" --keys '12+3=' --screenshot "$stage/built.png" ||
    fail "built torvane --screenshot"
cmp -s "$stage/installed.png" "$stage/built.png" || fail "installed and built screenshots differ"
# On a screen of device pixel ratio 2 both find and show the pictures drawn for it: twice as wide, the same.
QT_SCALE_FACTOR=2 "$prefix/bin/torvane" --settings "$stage/c.ini" --keys '12+3=' --screenshot "$stage/installed2.png" ||
    fail "installed torvane --screenshot at scale 2"
QT_SCALE_FACTOR=2 "$build/src/shell/torvane" --settings "$stage/d.ini" --keys '12+3=' --screenshot "$stage/built2.png" ||
    fail "built torvane --screenshot at scale 2"
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}'; }
[ "$(png_width "$stage/installed2.png")" = $((2 * $(png_width "$stage/installed.png"))) ] ||
    fail "screenshot at scale 2 is not twice as wide"
cmp -s "$stage/installed2.png" "$stage/built2.png" || fail "installed and built screenshots at scale 2 differ"
# Without its sharp pictures the installed program still starts, with the plain ones enlarged: not the same.
rm "$prefix"/share/torvane/*@2x.png
QT_SCALE_FACTOR=2 "$prefix/bin/torvane" --settings "$stage/e.ini" --keys '12+3=' --screenshot "$stage/enlarged2.png" ||
    fail "installed torvane --screenshot at scale 2 without the @2x pictures"
if cmp -s "$stage/installed2.png" "$stage/enlarged2.png"; then fail "the @2x pictures were not used"; fi

desktop-file-validate "$prefix/share/applications/org.torvane.Torvane.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.torvane.Torvane.metainfo.xml" || fail "appstreamcli"
for page in torvane torvane-cli; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
echo "installed and checked in $prefix"

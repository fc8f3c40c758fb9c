#!/usr/bin/env bash
# The header check's launcher (scripts/header-syntax-check) passes a header
# that includes what it uses, parsed with the largest precompiled Qt header
# whose files it includes anyway, and fails every header that leans on a
# file it does not include itself, also where a precompiled header holding
# less would have been used.
set -u
repo=${1:?usage: header-check.sh REPO COMPILER}
cxx=${2:?usage: header-check.sh REPO COMPILER}
launcher="$repo/scripts/header-syntax-check"
fail() { echo "FAIL: $*"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/objs/check"
read -r -a qt <<< "$(pkg-config --cflags Qt6Widgets)"

# check NAME: runs the launcher on a unit that includes $tmp/NAME.h, as the
# build runs it; its exit code is the launcher's.
check() {
    printf '#include "%s/%s.h"\n' "$tmp" "$1" > "$tmp/$1.cpp"
    HEADER_CHECK_TELL=1 "$launcher" "$cxx" "${qt[@]}" -std=c++20 -fPIC -g1 -MD -MT "$tmp/objs/check/$1.o" \
        -MF "$tmp/$1.d" -o "$tmp/objs/check/$1.o" -c "$tmp/$1.cpp" > "$tmp/$1.log" 2>&1
}
header() { printf '#pragma once\n%s\n' "$2" > "$tmp/$1.h"; }

header widget $'#include <QWidget>\nclass A { QWidget w; QString s; };'
header object $'#include <QObject>\nclass B { QObject o; };'
header plain $'#include <vector>\nstruct C { std::vector<int> v; };'
# Each of these leans on a file it does not include.
header dialogFromObject $'#include <QObject>\nclass D { QDialog* d; };'
header objectFromString $'#include <QString>\nstruct E { QObject o; };'
header stringFromVector $'#include <vector>\nQString f();'
header throughAnother $'#include <QString>\n#include "dialogFromObject.h"'

for name in widget object plain; do
    check "$name" || fail "$name.h refused: $(cat "$tmp/$name.log")"
    [ -f "$tmp/objs/check/$name.o" ] || fail "$name.h: no object file left for the build tool"
done
grep -q 'with the widget precompiled header' "$tmp/widget.log" || fail "widget.h parsed without the widgets' precompiled header"
grep -q 'with the object precompiled header' "$tmp/object.log" || fail "object.h parsed without the QObject precompiled header"
grep -q 'precompiled header' "$tmp/plain.log" && fail "plain.h given a precompiled header of files it does not include"

for name in dialogFromObject objectFromString stringFromVector throughAnother; do
    check "$name" && fail "$name.h passed"
    grep -q 'does not name a type' "$tmp/$name.log" || fail "$name.h: not the missing name: $(cat "$tmp/$name.log")"
done

# A precompiled header made from files that changed since is made again.
pch=$(ls -d "$tmp"/objs/header-check-pch-*)
before=$(cat "$pch/widget.h.stamp")
echo "stale" > "$pch/widget.h.stamp"
check widget || fail "widget.h refused after its precompiled header went stale: $(cat "$tmp/widget.log")"
[ "$(cat "$pch/widget.h.stamp")" = "$before" ] || fail "the stale precompiled header was not made again"
echo "ok"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a built tree installs: installs it into a temporary prefix,
# looks for every file the program reads, the desktop entry, the AppStream
# metainfo, the icons and the manual pages, starts the installed program from
# another folder, runs the journal's command-line program, then builds the
# Debian package, looks inside it and runs lintian on it.
#
#   scripts/check-install.sh <build folder>
#
# With SOTHMIRA_CHECK_DEB_INSTALL=1 (as root, on a throwaway machine) it also
# installs the package with apt-get, starts /usr/bin/sothmira and removes the
# package again.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "usage: $0 <configured and built build folder>" >&2
    exit 2
fi
build=$(cd "$1" && pwd -P)
top=$(cd "$(dirname "$0")/.." && pwd -P)

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $*"; }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }
check() { # check <description> <command...>
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
show() { # the end of a log, indented, after a failure
    tail -n 30 "$1" | sed 's/^/     | /'
}

work=$(mktemp -d /tmp/sothmira-check-install.XXXXXX)
work=$(cd "$work" && pwd -P)
deb_installed=0
cleanup() {
    if [ "$deb_installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq sothmira >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/home"
# The program keeps settings under the home folder: give it a throwaway one,
# and no data folder from the test environment, so that it has to find its
# files on its own.
run_env=(env -u SOTHMIRA_DATA_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
         QT_QPA_PLATFORM=offscreen)
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$work/runtime"
    run_env+=(XDG_RUNTIME_DIR="$work/runtime")
fi

missing_tools=()
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps file strace timeout \
            man lintian readelf; do
    command -v "$tool" >/dev/null || missing_tools+=("$tool")
done
if [ ${#missing_tools[@]} -ne 0 ]; then
    fail "tools present (missing: ${missing_tools[*]}; scripts/setup.sh test installs them)"
    echo "install check: $passed passed, $failed failed"
    exit 1
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")

# --- What the installation must hold -------------------------------------------
# Every data file the build made (all but the programs beside them), plus
# every file the program opens by name in its sources, so that a data folder
# that was not built at all is noticed too.
is_program() { [ "$(head -c 4 "$1" | tr -d '\0')" = $'\x7fELF' ]; }
data_files=()
while IFS= read -r name; do
    if [ ! -f "$build/bin/$name" ] || ! is_program "$build/bin/$name"; then
        data_files+=("$name")
    fi
done < <(
    {
        (cd "$build/bin" && find . -path ./icons -prune -o -type f -printf '%P\n')
        grep -rhoE '"[A-Za-z0-9_]+\.(gif|GIF|mp3|ani|cur|acs|png)"' "$top/src" | tr -d '"'
        echo sothmira.data
    } | sort -u)
printf '%s\n' "${data_files[@]}" >"$work/data-names"
icon_files=()
while IFS= read -r name; do
    icon_files+=("$name")
done < <(cd "$build/bin" && find icons/hicolor -name sothmira.png -printf '%p\n' 2>/dev/null | sort)

datadir_rel=share/sothmira
libdir_rel=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
module_rel=${libdir_rel:-lib}/sothmira/sothmira-sound.so
man_rel=share/man/man6/sothmira.6.gz
journal_man_rel=share/man/man1/sothmira-journal.1.gz
completion_rel=share/bash-completion/completions/sothmira-journal
# The manual pages in the program's other languages, where man finds them.
man_languages=(de es fr)
expected=(bin/sothmira bin/sothmira-journal "$module_rel" share/applications/sothmira.desktop
          share/doc/sothmira/copyright share/doc/sothmira/changelog.gz "$man_rel" "$journal_man_rel"
          "$completion_rel")
for language in "${man_languages[@]}"; do
    expected+=("share/man/$language/man6/sothmira.6.gz" "share/man/$language/man1/sothmira-journal.1.gz")
done
for name in "${data_files[@]}"; do expected+=("$datadir_rel/$name"); done
# The windows' translations, installed beside the data (and compiled in too).
while IFS= read -r name; do
    expected+=("$datadir_rel/translations/$name")
done < <(cd "$build/translations" 2>/dev/null && find . -maxdepth 1 -name '*.qm' -printf '%P\n' | sort)
for name in "${icon_files[@]}"; do expected+=("share/$name"); done

# --- Install into a temporary prefix -------------------------------------------
echo "== cmake --install $build --prefix <temporary>"
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    pass "cmake --install into a temporary prefix"
else
    fail "cmake --install into a temporary prefix"
    show "$work/install.log"
fi

check "the program is installed and executable" test -x "$prefix/bin/sothmira"
check "its sound module is installed in $module_rel" test -f "$prefix/$module_rel"
# The program a person installs carries no test or benchmark code: no probe
# listening for a benchmark, no benchmark, no hand-driven tool.
no_probe() { ! grep -qa SOTHMIRA_BENCH_FD "$prefix/bin/sothmira"; }
check "the program holds no benchmark probe" no_probe
only_the_programs() { [ "$(cd "$prefix/bin" && ls | tr '\n' ' ')" = "sothmira sothmira-journal " ]; }
check "bin holds the program and sothmira-journal alone (no benchmark, tests or tools)" only_the_programs

bad=()
for name in "${data_files[@]}"; do
    if [ ! -f "$prefix/$datadir_rel/$name" ]; then
        bad+=("$name (missing)")
    elif [ -f "$build/bin/$name" ] && ! cmp -s "$build/bin/$name" "$prefix/$datadir_rel/$name"; then
        bad+=("$name (differs from the build)")
    elif [ ! -f "$build/bin/$name" ]; then
        bad+=("$name (read by the program but not built)")
    fi
done
if [ ${#bad[@]} -eq 0 ]; then
    pass "all ${#data_files[@]} data files installed in $datadir_rel, identical to the build"
else
    fail "data files in $datadir_rel: ${bad[*]}"
fi

bad=()
for name in "${icon_files[@]}"; do
    size=${name#icons/hicolor/}
    size=${size%%/*}
    installed=$prefix/share/$name
    if [ ! -f "$installed" ]; then
        bad+=("$size (missing)")
    elif ! file -b "$installed" | grep -q "^PNG image data, ${size/x/ x }, "; then
        bad+=("$size ($(file -b "$installed"))")
    fi
done
if [ ${#icon_files[@]} -eq 0 ]; then
    fail "icons: the build made none under bin/icons/hicolor"
elif [ ${#bad[@]} -eq 0 ]; then
    pass "${#icon_files[@]} icons in share/icons/hicolor, each a PNG of its folder's size"
else
    fail "icons: ${bad[*]}"
fi
check "a 48x48 icon, the size every icon theme must have" \
    test -f "$prefix/share/icons/hicolor/48x48/apps/sothmira.png"

desktop=$prefix/share/applications/sothmira.desktop
if [ -f "$desktop" ] && desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && [ ! -s "$work/desktop.log" ]; then
    pass "desktop entry passes desktop-file-validate"
else
    fail "desktop entry missing or not valid"
    [ -f "$work/desktop.log" ] && show "$work/desktop.log"
fi
launches_sothmira() { grep -qx 'Exec=sothmira' "$1" && grep -qx 'Icon=sothmira' "$1"; }
check "desktop entry starts sothmira with the sothmira icon" launches_sothmira "$desktop"
speaks_every_language() {
    local language key
    for language in "${man_languages[@]}"; do
        for key in Name GenericName Comment Keywords; do
            grep -q "^$key\[$language\]=." "$1" || return 1
        done
    done
}
check "desktop entry has its name, generic name, comment and keywords in ${man_languages[*]}" \
    speaks_every_language "$desktop"

metainfos=("$prefix"/share/metainfo/*.metainfo.xml)
if [ ${#metainfos[@]} -eq 1 ] && [ -f "${metainfos[0]}" ]; then
    metainfo=${metainfos[0]}
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n 1)
    check "metainfo file is named after its id ($id)" \
        test "$(basename "$metainfo")" = "$id.metainfo.xml"
    if appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1; then
        pass "metainfo passes appstreamcli validate --no-net"
    else
        fail "metainfo does not validate"
        show "$work/metainfo.log"
    fi
    # Also finds the desktop entry the metainfo launches.
    if appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1; then
        pass "installed tree passes appstreamcli validate-tree --no-net"
    else
        fail "installed tree does not validate"
        show "$work/tree.log"
    fi
    check "metainfo launches the installed desktop entry" \
        grep -q '<launchable type="desktop-id">sothmira.desktop</launchable>' "$metainfo"
    check "metainfo names the project version $version as its latest release" \
        grep -q "<release version=\"$version\"" "$metainfo"
    expected+=("share/metainfo/$id.metainfo.xml")
else
    fail "exactly one metainfo file in share/metainfo"
fi

# --- The manual page and the changelog --------------------------------------------
# Rendered as man shows it, with groff's warnings on; the text must name every
# option the program lists in --help, every variable the sources read from the
# environment, the project's place as the program states it, and the version.
manpage=$prefix/$man_rel
if [ -f "$manpage" ] && gzip -t "$manpage" 2>/dev/null; then
    pass "manual page installed gzip-compressed in $man_rel"
    if LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manpage" >/dev/null 2>"$work/man.log" &&
            [ ! -s "$work/man.log" ]; then
        pass "man -l renders the manual page without warnings"
    else
        fail "man -l warns about the manual page"
        show "$work/man.log"
    fi
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E ascii -l "$manpage" 2>/dev/null | tr -s ' \n' '  ' >"$work/man.txt"
    in_page() { grep -qwF -- "$1" "$work/man.txt"; }
    (cd "$elsewhere" && "${run_env[@]}" timeout 60 "$prefix/bin/sothmira" --help) >"$work/help.log" 2>/dev/null
    options=$(sed -nE 's/^ +(-[^ ]+(, -[^ ]+)*)  .*/\1/p' "$work/help.log" | tr ',' '\n' | tr -d ' ')
    variables=$(grep -rhoE '(qEnvironmentVariable[A-Za-z]*|qgetenv|secure_getenv|getenv)\("[A-Za-z0-9_]+"' "$top/src" |
                sed -E 's/.*"(.*)"/\1/' | sort -u)
    place=$(sed -nE 's/.*ProjectPlace\[\] = "(.*)";.*/\1/p' "$top/src/core/projectinfo.h")
    bad=()
    [ -n "$options" ] || bad+=("(sothmira --help listed no options)")
    for word in $options $variables; do in_page "$word" || bad+=("$word"); done
    [ -n "$place" ] && in_page "$place" || bad+=("the sentence of src/core/projectinfo.h")
    in_page "Sothmira $version" || bad+=("version $version")
    if [ ${#bad[@]} -eq 0 ]; then
        pass "manual page names the $(echo $options | wc -w) options of --help, the $(echo $variables | wc -w) variables the sources read, where to report and version $version"
    else
        fail "manual page lacks ${bad[*]}"
    fi
else
    fail "manual page $man_rel missing or not gzip-compressed"
fi
# --- The journal's command-line program ------------------------------------------
# It runs without a display or a sound server, links neither, and its manual
# page names every command its --help lists.
journal_program=$prefix/bin/sothmira-journal
check "sothmira-journal is installed and executable" test -x "$journal_program"
journal_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SOTHMIRA_JOURNAL HOME="$work/home"
             XDG_DATA_HOME="$work/home/.local/share")
if (cd "$elsewhere" && "${journal_env[@]}" timeout 60 "$journal_program" --version) >"$work/jversion.log" 2>&1 &&
        head -n 1 "$work/jversion.log" | grep -qx "sothmira-journal $version"; then
    pass "sothmira-journal --version says sothmira-journal $version"
else
    fail "sothmira-journal --version"
    show "$work/jversion.log"
fi
journal_commands=()
if (cd "$elsewhere" && "${journal_env[@]}" timeout 60 "$journal_program" --help) >"$work/jhelp.log" 2>"$work/jhelp.err" &&
        [ ! -s "$work/jhelp.err" ]; then
    pass "sothmira-journal --help exits with 0 and writes on standard output alone"
    while IFS= read -r name; do journal_commands+=("$name"); done < <(sed -nE 's/^  ([a-z]+) .*/\1/p' "$work/jhelp.log")
else
    fail "sothmira-journal --help"
    show "$work/jhelp.err"
fi
no_display_or_sound() {
    ! readelf -d "$journal_program" | grep -E 'NEEDED.*(Qt6Gui|Qt6Widgets|pulse|espeak|mpg123|X11|xcb)'
}
check "sothmira-journal links no widgets, display or sound library" no_display_or_sound
(cd "$elsewhere" && "${journal_env[@]}" timeout 60 "$journal_program" --journal "$work/none.sqlite" list) \
    >"$work/jmissing.log" 2>&1
missing_status=$?
if [ "$missing_status" = 1 ] && [ ! -e "$work/none.sqlite" ]; then
    pass "sothmira-journal list on a missing journal exits with 1 and creates nothing"
else
    fail "sothmira-journal list on a missing journal exited with $missing_status"
    show "$work/jmissing.log"
fi
journal_manpage=$prefix/$journal_man_rel
if [ -f "$journal_manpage" ] && gzip -t "$journal_manpage" 2>/dev/null &&
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$journal_manpage" >/dev/null 2>"$work/jman.log" &&
        [ ! -s "$work/jman.log" ]; then
    pass "sothmira-journal's manual page is installed in $journal_man_rel and renders without warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E ascii -l "$journal_manpage" 2>/dev/null | tr -s ' \n' '  ' >"$work/jman.txt"
    bad=()
    [ ${#journal_commands[@]} -gt 0 ] || bad+=("(--help listed no commands)")
    for word in "${journal_commands[@]}" --journal SOTHMIRA_JOURNAL "Sothmira $version"; do
        grep -qwF -- "$word" "$work/jman.txt" || bad+=("$word")
    done
    if [ ${#bad[@]} -eq 0 ]; then
        pass "sothmira-journal's manual page names its ${#journal_commands[@]} commands, --journal, SOTHMIRA_JOURNAL and version $version"
    else
        fail "sothmira-journal's manual page lacks ${bad[*]}"
    fi
else
    fail "sothmira-journal's manual page $journal_man_rel missing, not gzip-compressed or warned about"
    [ -f "$work/jman.log" ] && show "$work/jman.log"
fi
# Each language's pages as the English ones: rendered without warnings, naming
# the same options, variables and commands, and the version.
for language in "${man_languages[@]}"; do
    page=$prefix/share/man/$language/man6/sothmira.6.gz
    journal_page=$prefix/share/man/$language/man1/sothmira-journal.1.gz
    bad=()
    for installed in "$page" "$journal_page"; do
        if [ ! -f "$installed" ] || ! gzip -t "$installed" 2>/dev/null; then
            bad+=("$(basename "$installed") (missing or not gzip-compressed)")
        elif ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$installed" >/dev/null 2>"$work/man-$language.log" ||
                [ -s "$work/man-$language.log" ]; then
            bad+=("$(basename "$installed") (warned about: $(head -n 1 "$work/man-$language.log"))")
        fi
    done
    if [ ${#bad[@]} -eq 0 ]; then
        LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | tr -s ' \n' '  ' >"$work/man-$language.txt"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$journal_page" 2>/dev/null | tr -s ' \n' '  ' \
            >"$work/jman-$language.txt"
        for word in ${options:-} ${variables:-} "Sothmira $version"; do
            grep -qwF -- "$word" "$work/man-$language.txt" || bad+=("sothmira.6: $word")
        done
        for word in "${journal_commands[@]}" --journal SOTHMIRA_JOURNAL "Sothmira $version"; do
            grep -qwF -- "$word" "$work/jman-$language.txt" || bad+=("sothmira-journal.1: $word")
        done
    fi
    if [ ${#bad[@]} -eq 0 ]; then
        pass "the $language manual pages are installed in share/man/$language, render without warnings and name the options, variables, commands and version"
    else
        fail "the $language manual pages: ${bad[*]}"
    fi
done
completes() {
    bash -c "source '$prefix/$completion_rel' && complete -p sothmira-journal" 2>/dev/null |
        grep -q -- '-F _sothmira_journal sothmira-journal'
}
check "bash completion for sothmira-journal installed in $completion_rel" completes

changelog=$prefix/share/doc/sothmira/changelog.gz
check "changelog.gz begins with the entry of version $version" \
    sh -c "gzip -dc '$changelog' | head -n 1 | grep -q '^sothmira ($version) '"

extra=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort -u) \
                 <(cd "$prefix" && find . -type f -printf '%P\n' | sort))
if [ -z "$extra" ]; then
    pass "the installation holds nothing else"
else
    fail "unexpected installed files: ${extra//$'\n'/ }"
fi

# --- The installed program -----------------------------------------------------
# run_program <program> <data folder> <label>: starts it from an empty working
# folder, then again under strace to see where it took its files from. The
# program changes into its data folder and opens the files by plain name;
# strace -y shows the file each open really reached. Each thread is traced to
# a file of its own: in one file, a call that another thread's call cuts in
# on is split over two lines.
run_program() {
    local program=$1 datadir=$2 label=$3 module=$4 log=$work/run-$3.log trace=$work/trace-$3.log
    if (cd "$elsewhere" && "${run_env[@]}" timeout 60 "$program" --quit-on-show) >"$log" 2>&1; then
        pass "$label: $program --quit-on-show from another folder exits with 0"
    else
        fail "$label: $program --quit-on-show exited with $?"
        show "$log"
    fi
    if ! (cd "$elsewhere" && "${run_env[@]}" timeout 60 \
            strace -ff -y -qq -e trace=open,openat,chdir -o "$trace.thread" "$program" --quit-on-show) \
            >"$log" 2>&1; then
        fail "$label: run under strace failed"
        show "$log"
        return
    fi
    cat "$trace".thread.* >"$trace"
    # name, then where it led: "-1 ENOENT" or the file reached.
    local opens opened astray
    opens=$(sed -nE 's/.*open(at)?\((AT_FDCWD[^,]*, )?"([^"]*)".*\) += (-1 [A-Z]+|[0-9]+<([^>]*)>).*/\3\t\4\t\5/p' "$trace")
    opened=$(printf '%s\n' "$opens" | awk -F'\t' -v dir="$datadir/" '
        NR == FNR {data[$0] = 1; next}
        index($3, dir) == 1 && (substr($3, length(dir) + 1) in data) {print substr($3, length(dir) + 1)}
        ' "$work/data-names" - | sort -u)
    # A data file asked for by plain name must come from the data folder, and
    # none from the build tree.
    astray=$(printf '%s\n' "$opens" | awk -F'\t' -v dir="$datadir/" -v build="$build/" '
        NR == FNR {data[$0] = 1; next}
        {name = $1; sub(/.*\//, "", name)}
        (name in data) && (($1 !~ /^\// && index($3, dir) != 1) || index($3, build) == 1) {
            print $1 " (" ($3 != "" ? $3 : $2) ")"
        }' "$work/data-names" - | sort -u)
    if grep -F "chdir(\"$datadir\")" "$trace" | grep -qE '\) += 0$' && [ -n "$opened" ] && [ -z "$astray" ]; then
        pass "$label: found its data in $datadir and opened ${opened//$'\n'/ } there"
    else
        fail "$label: data not found in $datadir (opened there: ${opened//$'\n'/ }; astray: ${astray//$'\n'/ })"
        grep -E 'chdir\(' "$trace" | head -n 3 | sed 's/^/     | /'
        grep -F -f "$work/data-names" "$trace" | head -n 5 | sed 's/^/     | /'
    fi
    if grep -F "\"$module\"" "$trace" | grep -qE '\) += [0-9]+<'; then
        pass "$label: loaded its sound module $module"
    else
        fail "$label: did not load its sound module $module"
        grep -F 'sothmira-sound' "$trace" | head -n 3 | sed 's/^/     | /'
    fi
}

echo "== installed program"
run_program "$prefix/bin/sothmira" "$prefix/$datadir_rel" prefix "$prefix/$module_rel"

# --- The Debian package --------------------------------------------------------
echo "== cpack -G DEB"
debdir=$work/deb
if (cd "$build" && timeout 120 cpack -G DEB -B "$debdir") >"$work/cpack.log" 2>&1; then
    pass "cpack -G DEB builds a package"
else
    fail "cpack -G DEB"
    tail -n 20 "$work/cpack.log" | sed 's/^/     | /'
fi
debs=("$debdir"/*.deb)
deb=${debs[0]}
if [ ${#debs[@]} -eq 1 ] && [ -f "$deb" ]; then
    arch=$(dpkg --print-architecture)
    check "package file is sothmira_${version}_$arch.deb" \
        test "$(basename "$deb")" = "sothmira_${version}_$arch.deb"
    dpkg-deb --info "$deb" >"$work/info.log" 2>&1
    field() { dpkg-deb --field "$deb" "$1"; }
    check "package name sothmira, version $version" \
        test "$(field Package) $(field Version)" = "sothmira $version"
    check "maintainer is Sothmira developers, without a mail address yet" \
        test "$(field Maintainer)" = "Sothmira developers <nobody@sothmira.invalid>"
    depends=$(field Depends)
    bad=()
    # The first seven come from dpkg-shlibdeps, the others are read at run
    # time (the journal's SQLite driver is a plugin of Qt's).
    for dep in libc6 libqt6gui6 libxcb1 libpulse0 libqt6sql6 libespeak-ng1 libmpg123-0 \
               libqt6sql6-sqlite espeak-ng-data fonts-liberation2 fonts-urw-base35; do
        echo "$depends" | tr ',' '\n' | grep -qE "^ *$dep( |$)" || bad+=("$dep")
    done
    if [ ${#bad[@]} -eq 0 ]; then
        pass "package depends on the linked libraries and the run-time data"
    else
        fail "package Depends lacks ${bad[*]}: $depends"
    fi

    dpkg-deb --contents "$deb" >"$work/contents.log" 2>&1
    missing=$(comm -23 <(printf './usr/%s\n' "${expected[@]}" | sort -u) \
                       <(awk '$1 !~ /^d/ {print $6}' "$work/contents.log" | sort))
    extra=$(comm -13 <(printf './usr/%s\n' "${expected[@]}" | sort -u) \
                     <(awk '$1 !~ /^d/ {print $6}' "$work/contents.log" | sort))
    if [ -z "$missing$extra" ]; then
        pass "package holds the same ${#expected[@]} files as the installation, under /usr"
    else
        fail "package contents: missing ${missing//$'\n'/ }, unexpected ${extra//$'\n'/ }"
    fi
    # Owner root, directories and the program 0755, everything else 0644.
    odd=$(awk '$2 != "root/root" ||
               ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
               ($1 ~ /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x") ||
               ($1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--") {print $1, $2, $6}' \
               "$work/contents.log")
    if [ -z "$odd" ]; then
        pass "package files belong to root with modes 0755/0644"
    else
        fail "package file owners or modes: $(echo "$odd" | head -n 5 | tr '\n' ';')"
    fi
    check "package carries the program stripped" \
        sh -c "dpkg-deb --fsys-tarfile '$deb' | tar -xOf - ./usr/bin/sothmira >'$work/packaged-sothmira' &&
               file -b '$work/packaged-sothmira' | grep -q ', stripped'"
    check "package carries sothmira-journal stripped" \
        sh -c "dpkg-deb --fsys-tarfile '$deb' | tar -xOf - ./usr/bin/sothmira-journal >'$work/packaged-journal' &&
               file -b '$work/packaged-journal' | grep -q ', stripped'"
    check "package carries the sound module stripped" \
        sh -c "dpkg-deb --fsys-tarfile '$deb' | tar -xOf - './usr/$module_rel' >'$work/packaged-module' &&
               file -b '$work/packaged-module' | grep -q ', stripped'"
    check "package carries the manual page as installed" \
        sh -c "dpkg-deb --fsys-tarfile '$deb' | tar -xOf - './usr/$man_rel' | cmp -s - '$manpage'"

    # No error, and no warning but the one CPack brings: its postinst and
    # postrm run ldconfig whenever the package has a shared object below
    # /usr/lib, here the program's private module, and offer no trigger
    # instead.
    if lintian --fail-on none "$deb" >"$work/lintian.log" 2>&1; then
        unexplained=$(grep -E '^[EW]: ' "$work/lintian.log" |
                      grep -vxE 'W: sothmira: maintscript-calls-ldconfig \[(postinst|postrm)\]')
        if [ -z "$unexplained" ]; then
            pass "lintian finds no error and no warning but ldconfig in the maintainer scripts"
        else
            fail "lintian on the package"
            echo "$unexplained" | sed 's/^/     | /'
        fi
    else
        fail "lintian did not run"
        show "$work/lintian.log"
    fi
else
    fail "exactly one .deb in the cpack output"
fi

# --- Installing the package (throwaway machines only) ----------------------------
if [ "${SOTHMIRA_CHECK_DEB_INSTALL:-0}" = 1 ] && [ -f "${deb:-}" ]; then
    echo "== apt-get install ./$(basename "$deb")"
    if [ "$(id -u)" -ne 0 ]; then
        fail "SOTHMIRA_CHECK_DEB_INSTALL=1 needs root"
    elif dpkg-query -W -f='${Status}' sothmira 2>/dev/null | grep -q 'installed'; then
        fail "a sothmira package is installed already; not touching it"
    else
        if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit)" ]; then
            DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1
        fi
        # Without recommends: what Depends pulls in alone must be enough.
        # apt reads the file as its _apt user.
        chmod 755 "$work" "$debdir"
        if (cd "$debdir" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
                --no-install-recommends "./$(basename "$deb")") >"$work/apt.log" 2>&1; then
            deb_installed=1
            pass "apt-get install ./$(basename "$deb") with its dependencies"
            run_program /usr/bin/sothmira /usr/share/sothmira deb "/usr/$module_rel"
            if DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq sothmira >"$work/apt.log" 2>&1 &&
                    [ ! -e /usr/bin/sothmira ] && [ ! -e /usr/share/sothmira ]; then
                deb_installed=0
                pass "apt-get remove sothmira takes the program and its data away"
            else
                fail "apt-get remove sothmira"
                show "$work/apt.log"
            fi
        else
            fail "apt-get install ./$(basename "$deb")"
            tail -n 20 "$work/apt.log" | sed 's/^/     | /'
        fi
    fi
fi

echo "install check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

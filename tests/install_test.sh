#!/bin/sh
# Installs kinlist as a user gets it and runs the installed program, from a
# directory of its own, on a copy of the installed example family.
#
#   install_test.sh prefix CMAKE BUILD_DIR SOURCE_DIR
#       "cmake --install" into a temporary prefix, which is then moved, so
#       that the programs must find each other wherever the prefix is.
#   install_test.sh deb CPACK BUILD_DIR SOURCE_DIR
#       "cpack -G DEB"; checks the package's fields and file list, has
#       lintian check it (where lintian is installed), unpacks it with
#       dpkg-deb and runs the unpacked programs the same way. As root, and
#       where no kinlist package is installed already, it then installs the
#       package with dpkg, runs the Exec line of the installed desktop entry
#       on a copy of the example family, checks that xdg-mime does not name
#       kinlist as the program for folders, removes the package with dpkg -r
#       and checks that nothing of it is left. Exits 77, which CTest counts
#       as skipped, where the Debian tools are missing.
#
# In both modes the installed files of the folders' menus must stand where
# each file manager looks for them, and xdg-mime must never name kinlist as
# the program that opens a folder.
set -eu

mode=$1
tool=$2
build=$3
source=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/kinlist-install.XXXXXX")
# A package that this test installed is removed again, whatever happened.
installed_package=no
clean_up() {
  if [ "$installed_package" = yes ]; then
    dpkg -r kinlist > /dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

examples="$source/examples/family"
expected_index="$source/tests/expected/family_index.htm"
# What every installation holds, relative to its prefix.
programs="bin/kinlist bin/kinlist-cmd"
man_pages="share/man/man1/kinlist.1.gz share/man/man1/kinlist-cmd.1.gz"
example_dir="share/doc/kinlist/examples"
copyright="share/doc/kinlist/copyright"
desktop_entry="share/applications/kinlist.desktop"
# The folders' menus: file-manager actions (Caja, PCManFM), Nemo's actions,
# KDE's service menu and the Nautilus extension, each as it stands in
# desktop/folder-menu/.
service_menu="share/kio/servicemenus/kinlist.desktop"
nautilus_extension="share/nautilus-python/extensions/kinlist_menu.py"
folder_menu="share/file-manager/actions/kinlist.desktop share/file-manager/actions/kinlist-charts.desktop
  share/file-manager/actions/kinlist-gedcom.desktop
  share/nemo/actions/kinlist.nemo_action share/nemo/actions/kinlist-charts.nemo_action
  share/nemo/actions/kinlist-gedcom.nemo_action
  $service_menu $nautilus_extension"
icon_sizes="32 64 128"
# Only in the Debian package.
debian_changelog="share/doc/kinlist/changelog.Debian.gz"
lintian_overrides="share/lintian/overrides/kinlist"

# Width and height of a PNG file, from its header.
png_size() {
  set -- $(od -An -tu1 -j16 -N8 "$1")
  echo "$(($1 << 24 | $2 << 16 | $3 << 8 | $4))x$(($5 << 24 | $6 << 16 | $7 << 8 | $8))"
}

# The files of the installation under PREFIX: the programs, the manual pages
# (whole, and without a complaint from groff where it is installed) and an
# exact copy of the example family, nothing more and nothing less.
check_installed_files() {
  prefix=$1
  for file in $programs; do
    [ -f "$prefix/$file" ] && [ -x "$prefix/$file" ] || fail "no program $file in $prefix"
  done
  for file in $man_pages; do
    [ -f "$prefix/$file" ] || fail "no manual page $file in $prefix"
    gzip -t "$prefix/$file" || fail "$file is no whole gzip file"
    if command -v groff > /dev/null; then
      complaints=$(gzip -dc "$prefix/$file" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) || true
      [ -z "$complaints" ] || fail "groff complains about $file: $complaints"
    fi
  done
  grep -Fqx "Copyright: 2026 the kinlist authors" "$prefix/$copyright" ||
    fail "$copyright does not name the kinlist authors"
  grep -Fqx "License: Expat" "$prefix/$copyright" || fail "$copyright names no MIT (Expat) licence"
  cmp "$prefix/$desktop_entry" "$source/desktop/kinlist.desktop" ||
    fail "$desktop_entry is not desktop/kinlist.desktop"
  if command -v desktop-file-validate > /dev/null; then
    complaints=$(desktop-file-validate "$prefix/$desktop_entry" 2>&1) ||
      fail "desktop-file-validate: $complaints"
    [ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
  fi
  for file in $folder_menu; do
    cmp "$prefix/$file" "$source/desktop/folder-menu/${file#share/}" ||
      fail "$file is not desktop/folder-menu/${file#share/}"
  done
  if command -v python3 > /dev/null; then
    # The byte code goes to a scratch directory, not beside the extension.
    PYTHONPYCACHEPREFIX="$work/pycache" python3 -m py_compile "$prefix/$nautilus_extension" ||
      fail "python3 cannot compile $nautilus_extension"
  fi
  for size in $icon_sizes; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/kinlist.png"
    [ -f "$icon" ] || fail "no icon $icon"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
  done
  [ -d "$prefix/$example_dir" ] || fail "no example family in $prefix/$example_dir"
  [ "$(ls "$prefix/$example_dir")" = "$(ls "$examples")" ] ||
    fail "the installed example family holds other files than examples/family"
  for page in "$examples"/*; do
    cmp "$page" "$prefix/$example_dir/${page##*/}" || fail "${page##*/} was not installed unchanged"
  done
}

# The program that xdg-mime names for folders, and so the one that xdg-open
# starts for one, in the XDG directories given as VAR=VALUE arguments and
# nothing else of this machine's.
folder_opener() {
  env -i HOME="$work/xdg/home" PATH=/usr/bin:/bin XDG_CONFIG_HOME="$work/xdg/config" \
    XDG_CONFIG_DIRS="$work/xdg/config-dirs" "$@" xdg-mime query default inode/directory
}

# xdg-mime never names kinlist for folders, whether kinlist's entry stands
# beside the file manager's (as both packages' in /usr/share/applications),
# in a data folder of the system's that comes first (as /usr/local/share
# before /usr/share) or in the user's (as after an installation into
# ~/.local), with or without a file manager's entry that claims folders,
# and before and after update-desktop-database has written each
# applications folder's mimeinfo.cache (the package's trigger runs it, an
# installation into a prefix does not). Where a file manager is installed,
# it is the one named.
check_no_folder_opener() {
  prefix=$1
  for needed in xdg-mime update-desktop-database; do
    if ! command -v "$needed" > /dev/null; then
      echo "$needed is not installed (xdg-utils, desktop-file-utils): the folders' opener was not checked"
      return
    fi
  done
  xdg="$work/xdg"
  for kinlist_in in shared system user; do
    for file_manager in none org.gnome.Nautilus.desktop; do
      for cache in without with; do
        rm -rf "$xdg"
        mkdir -p "$xdg/home" "$xdg/config" "$xdg/config-dirs" "$xdg/kinlist" "$xdg/user/applications" \
          "$xdg/system/applications"
        if [ "$kinlist_in" = shared ]; then
          cp "$prefix/$desktop_entry" "$xdg/system/applications/"
        else
          cp -R "$prefix/share/applications" "$xdg/kinlist/"
        fi
        if [ "$file_manager" != none ]; then
          printf '%s\n' '[Desktop Entry]' Type=Application Name=Files 'Exec=nautilus --new-window %U' \
            'MimeType=inode/directory;application/x-gnome-saved-search;' \
            > "$xdg/system/applications/$file_manager"
        fi
        if [ "$cache" = with ]; then
          for dir in "$xdg"/*/applications; do update-desktop-database "$dir"; done
        fi
        case $kinlist_in in
          shared) answer=$(folder_opener XDG_DATA_HOME="$xdg/user" XDG_DATA_DIRS="$xdg/system") ;;
          system)
            answer=$(folder_opener XDG_DATA_HOME="$xdg/user" XDG_DATA_DIRS="$xdg/kinlist:$xdg/system")
            ;;
          user) answer=$(folder_opener XDG_DATA_HOME="$xdg/kinlist" XDG_DATA_DIRS="$xdg/system") ;;
        esac
        setting=" (kinlist's entry $kinlist_in, file manager $file_manager, $cache mimeinfo.cache)"
        case $answer in
          *kinlist*) fail "xdg-mime names $answer as the program for folders$setting" ;;
        esac
        if [ "$file_manager" = none ]; then
          [ -z "$answer" ] || fail "xdg-mime names $answer as the program for folders$setting"
        else
          [ "$answer" = "$file_manager" ] || fail "xdg-mime names '$answer', not $file_manager$setting"
        fi
      done
    done
  done
  rm -rf "$xdg"
}

# Runs PREFIX/bin/kinlist in a fresh copy of the installed example family,
# with no PATH (the interpreter is found beside kinlist, never on PATH), no
# COMSPEC and no X display. The index must be the reviewed one, and the run
# must leave the pages and nothing else behind.
run_installed_kinlist() {
  prefix=$1
  family="$work/family"
  rm -rf "$family"
  mkdir "$family"
  cp "$prefix/$example_dir"/* "$family/"

  "$prefix/bin/kinlist" --version | grep -q '^kinlist [0-9]' || fail "kinlist --version"
  "$prefix/bin/kinlist" --help > /dev/null || fail "kinlist --help"

  status=0
  (cd "$family" && exec env -u COMSPEC -u DISPLAY PATH=/nonexistent "$prefix/bin/kinlist") \
    > "$work/out" 2> "$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "the installed kinlist exited with status $status: $(cat "$work/err")"
  cmp "$family/index.htm" "$expected_index" ||
    fail "the installed kinlist wrote another index than tests/expected/family_index.htm"

  # kinlist has waited for its cleanup batch: no working file is left.
  left=$(cd "$family" && ls | grep -E '^(temp[0-9]*|dir[23]?\.bat)$' || true)
  [ -z "$left" ] || fail "working files left behind: $left"
  for page in "$examples"/*; do
    cmp "$page" "$family/${page##*/}" || fail "${page##*/} was changed by the run"
  done
}

case $mode in
  prefix)
    "$tool" --install "$build" --prefix "$work/staging" > "$work/install.log" 2>&1 ||
      fail "cmake --install: $(cat "$work/install.log")"
    mv "$work/staging" "$work/moved"
    check_installed_files "$work/moved"
    # KDE starts a service menu from a user's own folders only when it is
    # executable.
    [ -x "$work/moved/$service_menu" ] || fail "$service_menu is not executable"
    check_no_folder_opener "$work/moved"
    for file in $debian_changelog $lintian_overrides; do
      [ ! -e "$work/moved/$file" ] || fail "$file belongs to the Debian package only"
    done
    run_installed_kinlist "$work/moved"
    ;;
  deb)
    for needed in dpkg-deb dpkg-shlibdeps file; do
      if ! command -v "$needed" > /dev/null; then
        echo "SKIPPED: $needed is not installed; the Debian package needs dpkg-dev and file"
        exit 77
      fi
    done
    "$tool" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
      fail "cpack -G DEB: $(cat "$work/cpack.log")"
    set -- "$work/package"/*.deb
    [ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
    deb=$1
    echo "package: ${deb##*/}"

    field() { dpkg-deb --field "$deb" "$1"; }
    [ "$(field Package)" = kinlist ] || fail "Package: $(field Package)"
    [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    synopsis=$(field Description | head -n 1)
    [ -n "$synopsis" ] && [ ${#synopsis} -lt 80 ] || fail "Description synopsis: '$synopsis'"
    [ "$(field Description | wc -l)" -ge 4 ] || fail "the Description has no long text"
    # Never less than the files it installs, in KiB.
    bytes=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '{ sum += $3 } END { print sum }')
    [ "$(field Installed-Size)" -ge $(((bytes + 1023) / 1024)) ] ||
      fail "Installed-Size $(field Installed-Size) for $bytes bytes"
    depends=$(field Depends)
    echo "Depends: $depends"
    # libx11-6 is named by hand: kinlist loads it only to open its window.
    for library in libc6 libx11-6; do
      echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$library" ||
        fail "Depends lacks $library: $depends"
    done

    # The file list: path and mode of each entry, as dpkg would install it.
    dpkg-deb --contents "$deb" | awk '{ print $6, $1, $2 }' > "$work/contents"
    for file in $programs; do
      grep -Fqx "./usr/$file -rwxr-xr-x root/root" "$work/contents" ||
        fail "the package lacks /usr/$file as an executable of root's"
    done
    for file in $man_pages; do
      grep -Fqx "./usr/$file -rw-r--r-- root/root" "$work/contents" ||
        fail "the package lacks /usr/$file"
    done
    for page in "$examples"/*; do
      grep -Fqx "./usr/$example_dir/${page##*/} -rw-r--r-- root/root" "$work/contents" ||
        fail "the package lacks /usr/$example_dir/${page##*/}"
    done
    for file in $copyright $desktop_entry $folder_menu $debian_changelog $lintian_overrides; do
      grep -Fqx "./usr/$file -rw-r--r-- root/root" "$work/contents" || fail "the package lacks /usr/$file"
    done
    awk '$2 !~ /^-rw-r--r--$|^-rwxr-xr-x$|^drwxr-xr-x$/ || $3 != "root/root"' "$work/contents" \
      > "$work/odd" || true
    [ ! -s "$work/odd" ] || fail "entries of other modes or owners: $(cat "$work/odd")"

    dpkg-deb --extract "$deb" "$work/root"
    check_installed_files "$work/root/usr"
    check_no_folder_opener "$work/root/usr"
    gzip -t "$work/root/usr/$debian_changelog" || fail "$debian_changelog is no whole gzip file"
    gzip -dc "$work/root/usr/$debian_changelog" | head -n 1 |
      grep -Fq "kinlist ($(field Version)) " || fail "the changelog's newest entry is not $(field Version)"
    run_installed_kinlist "$work/root/usr"

    if command -v lintian > /dev/null; then
      lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1 ||
        fail "lintian: $(cat "$work/lintian")"
      echo "lintian: $(grep -v 'root privileges' "$work/lintian" | tr '\n' ' ')"
    else
      echo "lintian is not installed: the package was not checked by it"
    fi

    if [ "$(id -u)" -ne 0 ] || ! command -v dpkg > /dev/null; then
      echo "SKIPPED: installing with dpkg needs root"
      exit 77
    fi
    if dpkg-query -W -f='${db:Status-Status}' kinlist 2> /dev/null | grep -qv '^not-installed$'; then
      echo "SKIPPED: a kinlist package is installed already, which this test must not replace"
      exit 77
    fi
    # Which of the package's directories are there before: only those stay.
    awk '$2 ~ /^d/ { print substr($1, 2) }' "$work/contents" | while read -r dir; do
      [ ! -d "$dir" ] || echo "$dir"
    done > "$work/dirs-before"
    installed_package=yes
    dpkg -i "$deb" > "$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
    [ "$(dpkg-query -W -f='${db:Status-Status}' kinlist)" = installed ] || fail "dpkg did not install it"

    # Its desktop entry's Exec line (the entry's own, not its action's), as
    # a file manager runs it on a folder:
    # kinlist found on PATH, %f the folder, started elsewhere. No display,
    # so the lines come to standard output.
    family="$work/My family"
    rm -rf "$family"
    cp -R /usr/$example_dir "$family"
    exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/ s/^Exec=//p' /usr/$desktop_entry)
    mkdir -p "$work/elsewhere"
    status=0
    (cd "$work/elsewhere" &&
      set -- &&
      for word in $exec_line; do
        [ "$word" != %f ] || word=$family
        set -- "$@" "$word"
      done &&
      exec env -u COMSPEC -u DISPLAY PATH=/usr/bin:/bin "$@") > "$work/out" 2> "$work/err" ||
      status=$?
    [ "$status" -eq 0 ] || fail "'$exec_line' exited with status $status: $(cat "$work/err")"
    cmp "$family/index.htm" "$expected_index" || fail "'$exec_line' wrote another index"
    [ -z "$(ls "$work/elsewhere")" ] || fail "'$exec_line' wrote where it was started"
    # The system as dpkg left it, its triggers run.
    if command -v xdg-mime > /dev/null; then
      answer=$(env -i HOME="$work/home" PATH=/usr/bin:/bin xdg-mime query default inode/directory)
      case $answer in
        *kinlist*) fail "with the package installed, xdg-mime names $answer as the program for folders" ;;
      esac
    fi

    dpkg -r kinlist > "$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
    installed_package=no
    if dpkg-query -W -f='${db:Status-Status}' kinlist 2> /dev/null | grep -qv '^not-installed$'; then
      fail "dpkg still knows kinlist: $(dpkg-query -W -f='${db:Status-Status}' kinlist)"
    fi
    # Every file of the package is gone, and so is every directory that it
    # brought, unless another program's files are in it now (such as the
    # caches that the triggers of the desktop and icon tools write).
    awk '{ print substr($1, 2) }' "$work/contents" | while read -r path; do
      if grep -Fqx "$path" "$work/dirs-before"; then
        [ -d "$path" ] || echo "removed a directory that was there before: $path"
      elif [ -d "$path" ]; then
        if [ -z "$(ls -A "$path")" ]; then
          echo "left behind: $path"
        else
          echo "after dpkg -r, $path holds files of others: $(ls -A "$path" | tr '\n' ' ')" >&2
        fi
      elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path"
      fi
    done > "$work/left"
    [ ! -s "$work/left" ] || fail "after dpkg -r: $(cat "$work/left")"
    ;;
  *)
    fail "unknown mode $mode (prefix or deb)"
    ;;
esac
echo "passed"

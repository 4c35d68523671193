#!/bin/sh
# The floor of kinlist's work on a directory, done by standard tools in one
# chain of processes: list the pages, copy every page to its numbered copy,
# read every copy once, write a file the size of the index, and delete the
# copies and the listing again. Run it in the family directory:
#
#   sh floor.sh LINKS INDEX_BYTES
#
# LINKS is a directory of symbolic links temp0 ... temp600, made beforehand,
# each pointing at the page that kinlist copies to that name, so that one
# cp makes every numbered copy; INDEX_BYTES is the size of kinlist's
# index.htm for the directory.
set -e
ls -- *.htm > temp
cp -L -- "$1"/* .
cat temp* > /dev/null
head -c "$2" /dev/zero > index.htm
rm -f -- temp*

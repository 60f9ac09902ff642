#!/usr/bin/env bash
# Runs autorun.exe on a CD folder or a CD image under wine64, the way a CD
# author tries a CD:
#
#   scripts/run-cd.sh CD_FOLDER | --iso IMAGE.iso
#                     [--os win7|win10|WIN11|...] [--model MODEL] [--log]
#                     [--reg FILE.reg]... [--click CAPTION]... [--tick CAPTION]...
#                     [--answer yes|no] [--record] [--keep]
#                     [--screenshot PATH] [--no-accept]
#
# --os       the Windows version: an OS code (WIN7, WIN8.1, WIN10, WIN11,
#            WIN2K8R2, WIN2K19, ...) or a Wine version (win7, win10, ...);
#            default win7
# --model    the board model, stored as the registry value MBModel first
#            (without it the probe res\SMBiosInfo.exe runs)
# --log      switches the diagnostic log on (SETUP DEBUG LOG=3) and prints
#            SETUP.LOG at the end
# --reg      imports a registry file (as regedit writes it, the format of
#            cdcheck --reg) into the prefix before the run; repeatable
# --click    clicks the control with this caption (a picture button: its
#            tooltip) once the menu is up; --tick clicks the check box with
#            this caption. Both repeatable, carried out in the order given;
#            a question a click asks is answered Yes (--answer no: No), any
#            other message with OK
# --record   a recording stand-in replaces the CD's programs (also those in
#            its zip archives), Explorer, Windows Installer and the programs
#            that open text and HTML documents: their command lines are
#            printed and nothing runs
# --keep     keeps the Wine prefix: its path is printed at the start with the
#            command that starts the same program in it again
# --iso      runs the image's files from the CD-ROM drive D: (Wine drive type
#            cdrom, the image's volume label), as from a pressed disc
#
# The CD folder is copied to build/win64/run-cd/NAME (an image is extracted
# into the prefix's folder) with the x86_64 build of autorun.exe, VerBuild.dll
# and res\SMBiosInfo.exe (this machine cannot run 32-bit programs) and run in a
# fresh Wine prefix, headless under Xvfb when there is no display. The
# agreement is accepted, the menu window's caption, size and controls are
# printed, and a screenshot is left beside the CD folder (NAME-screenshot.png,
# with the controls in NAME-screenshot.json). At the end it prints what the run
# changed: installed marks, checkbox values, Run keys and scheduled tasks
# created or removed, the programs started, the files left in %TEMP%.
# Builds the win64 preset first (installing what is missing with apt-get),
# unless CDMENU_BUILD_DIR names a build to use as it is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ $# -lt 1 ] || [ "$1" = -h ] || [ "$1" = --help ]; then
  sed -n '2,44p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi

if [ -z "${CDMENU_BUILD_DIR:-}" ]; then
  "$root/scripts/build-for-wine.sh"
  export CDMENU_BUILD_DIR="$root/build/win64"
fi

exec python3 "$root/tests/e2e/run_cd.py" "$@"

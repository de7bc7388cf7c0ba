#!/bin/sh
# Runs the controls gallery in a fresh home folder: its picture, then the placement it
# stores on closing, in the INI file and in the registry stand-in.
#   controls_gallery_1.sh <controls-gallery-1> <picture.png>
gallery=$1
picture=$2
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
export KELVOR_HOME="$home" QT_QPA_PLATFORM=offscreen
fail() { echo "controls_gallery_1: $*" >&2; exit 1; }

"$gallery" --shot "$picture" || fail "the gallery failed"
[ "$(head -c4 "$picture" | tail -c3)" = PNG ] || fail "no PNG picture"
ini=$(tr -d '\r' < "$home/windows/controls-gallery-1.INI") || fail "no INI file"
for line in '[TfrmControlsGallery]' '[TfrmControlsGallerylstDocuments]' 'Count=4' 'Item0=1' 'Item1=2' 'FormVersion=0'; do
  printf '%s\n' "$ini" | grep -qxF "$line" || fail "the INI file lacks $line"
done
printf '%s\n' "$ini" | grep -q '^NormPos=' || fail "the INI file lacks NormPos"

"$gallery" --registry --list > "$home/list" || fail "the gallery failed with the registry"
reg=$(tr -d '\r' < "$home/registry/HKEY_CURRENT_USER.ini") || fail "no registry file"
for line in '[Software\controls-gallery-1\TfrmControlsGallery]' '[Software\controls-gallery-1\TfrmControlsGallerylstDocuments]'; do
  printf '%s\n' "$reg" | grep -qxF "$line" || fail "the registry lacks $line"
done
for class in QProgressBar TDateEdit TDirectoryEdit TFilenameEdit TKitCheckListBox TKitCustomListBox TKitSpinEdit \
  TPopupCalendar TSelectDateDlg; do
  grep -q "^$class " "$home/list" || fail "the list lacks $class"
done
exit 0

#!/usr/bin/env bash
# Pictures of the four office exports as LibreOffice prints their first page, in
# BUILD/screenshots/office-{excel,word,calc,writer}.png: a clip of five recordings
# gets its scene file by datecode and the four exports through the batch commands,
# as a user's run makes them.
set -euo pipefail
build=${1:-build}
out="$build/screenshots"
for tool in soffice pdftoppm; do
    command -v "$tool" >/dev/null || { echo "office screenshots: $tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/videos"

recordings=()
for minute in 0 7 15 22 41; do
    recordings+=(--recording "2021-07-14 10:$(printf '%02d' "$minute"):05,01:$(printf '%02d' "$minute"):00:00,40")
done
"$build/bin/morvik-mkdv" --out "$work/videos/Holiday at the beach.avi" "${recordings[@]}"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    "$build/bin/morvik" --batch --yes "/l=$work/videos" /a /cd /a /xe /a /xw /a /ec /a /ew 2>/dev/null

declare -A names=([xlsx]=excel [docx]=word [ods]=calc [odt]=writer)
for extension in xlsx docx ods odt; do
    soffice "-env:UserInstallation=file://$work/profile" --headless --norestore --convert-to pdf \
        --outdir "$work/pdf" "$work/videos/Holiday at the beach.$extension" >/dev/null 2>&1
    pdftoppm -f 1 -l 1 -r 80 -png -singlefile "$work/pdf/Holiday at the beach.pdf" "$out/office-${names[$extension]}"
    rm "$work/pdf/Holiday at the beach.pdf"
    echo "$out/office-${names[$extension]}.png"
done

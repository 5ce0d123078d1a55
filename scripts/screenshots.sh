#!/usr/bin/env bash
# Renews the pictures of the user's guide (docs/guide/*.png): builds, makes a fresh demo workshop in a
# temporary program folder and runs the real program offscreen once per page, each run saving a picture of
# its window. The user's own database and the demo of scripts/run.sh --demo are not touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null

work=$(mktemp -d /tmp/teilvorrat-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/teilvorrat-demo" "$work/Demo.sq3" >/dev/null
# A few days of stock movements for the page "Lagerbuch", booked as a script would.
lager() { "$build/teilvorrat-lager" --database "$work/Demo.sq3" "$@" >/dev/null; }
lager zugang 1 100 --grund "Lieferung Reichelt"
lager entnehmen 1 12 --grund "Bestückung Blinker"
lager entnehmen 2 4 --grund "Reparatur Netzteil"
lager zugang 3 25
lager entnehmen 3 5 --grund "Musterbau"
lager storno 5 --grund "falsch gezählt"
cp "$build/teilvorrat" "$work/teilvorrat"
printf '[Programm]\r\nCaption=Demo-Werkstatt\r\n[DB]\r\nProtocol=sqlite-3\r\nDatabase=Demo.sq3\r\n' >"$work/teilvorrat.ini"
printf '[Stückliste]\r\nDatei1=%s\r\n' "$root/src/demo/boards/blinker-grouped.csv" >>"$work/teilvorrat.ini"

# What a German user sees ("19.07.2025 17:54:00", "0,15"): Qt brings its own locale data, so no system locale
# has to be generated. A fixed font and resolution, where the font is there, keep the pictures the same from
# machine to machine.
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_FONT_DPI=96
if fc-list "DejaVu Sans" 2>/dev/null | grep -q .; then
    cat >"$work/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="strong"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
EOF
    export FONTCONFIG_FILE=$work/fonts.conf
fi

out=$root/docs/guide
mkdir -p "$out"
for page in tabBauteil tabBLager tabBAdr tabBestell tabSuche tabCase tabKiste tabAdr tabTyp tabStueckliste tabLagerbuch tabDebug; do
    rm -f "$out/$page.png"
    typed=
    [ "$page" = tabSuche ] && typed='edSuch=*55*'
    click=
    [ "$page" = tabStueckliste ] && click=btnBomPruefen
    (cd "$work" && QT_QPA_PLATFORM=offscreen TEILVORRAT_SCREENSHOT="$out/$page.png" \
        TEILVORRAT_SCREENSHOT_PAGE=$page TEILVORRAT_SCREENSHOT_TYPE=$typed \
        TEILVORRAT_SCREENSHOT_CLICK=$click ./teilvorrat) >/dev/null 2>&1
    [ -s "$out/$page.png" ] || {
        echo "no picture of $page" >&2
        exit 1
    }
    echo "$out/$page.png"
done

# The first window on an empty database, the dialog "Datenbank" and the BOM page on a screen of 1024 x 768.
empty=$work/leer
mkdir -p "$empty"
cp "$build/teilvorrat" "$empty/teilvorrat"
printf '[DB]\r\nProtocol=sqlite-3\r\nDatabase=Leer.sq3\r\n' >"$empty/teilvorrat.ini"
printf '{"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpiX": 96, "logicalDpiY": 96}]}' \
    >"$work/screen1024.json"
printf '[Form]\r\nLeft=0\r\nTop=0\r\nWidth=1024\r\nHeight=768\r\n' >>"$work/teilvorrat.ini"
shot() { # picture folder env...
    local name=$1 dir=$2
    shift 2
    rm -f "$out/$name.png"
    (cd "$dir" && env QT_QPA_PLATFORM=offscreen TEILVORRAT_SCREENSHOT="$out/$name.png" "$@" ./teilvorrat) >/dev/null 2>&1
    [ -s "$out/$name.png" ] || {
        echo "no picture $name" >&2
        exit 1
    }
    echo "$out/$name.png"
}
shot ersteSchritte "$empty"
shot dlgDatenbank "$work" TEILVORRAT_SCREENSHOT_ACTION=mnDatenbank
shot bildschirm1024 "$work" QT_QPA_PLATFORM="offscreen:configfile=$work/screen1024.json" \
    TEILVORRAT_SCREENSHOT_PAGE=tabStueckliste TEILVORRAT_SCREENSHOT_CLICK=btnBomPruefen

# The import dialog of a workshop's own list (written by openpyxl, scripts/deps.sh test), its one unknown column
# given its field.
/usr/bin/python3 "$root/tests/data/import/workshop_workbook.py" "$work/Lagerliste.xlsx" --korrigiert
shot importDialog "$work" TEILVORRAT_SCREENSHOT_ACTION=mnImport TEILVORRAT_SCREENSHOT_FILE="$work/Lagerliste.xlsx" \
    TEILVORRAT_SCREENSHOT_TYPE='cbSpalte_8=Bestellnummer'

# The label dialog of the current box, its template editor, the scan window after a supplier's bag was scanned (a delivered order of the
# demo waits for it), and a sheet of box labels begun at label 5, as teilvorrat-etikett prints it (pdftoppm of
# poppler-utils renders the page).
shot etiketten-drucken "$work" TEILVORRAT_SCREENSHOT_PAGE=tabKiste TEILVORRAT_SCREENSHOT_ACTION=mnEtiketten
shot etikettenvorlagen "$work" TEILVORRAT_SCREENSHOT_PAGE=tabKiste TEILVORRAT_SCREENSHOT_ACTION=mnEtiketten \
    TEILVORRAT_SCREENSHOT_THEN_CLICK=btnVorlagen
shot scan "$work" \
    TEILVORRAT_SCREENSHOT_SCAN='[)>\x1e06\x1dPPH-488224\x1d1PMFR-25FBF52-330R\x1dKPO-2027-3\x1d1K83713412\x1d9D2649\x1d1TLOT-A55\x1dQ100\x1d11ZPICK\x1d12Z15472356\x1e\x04'
"$build/teilvorrat-etikett" --database "$work/Demo.sq3" --vorlage "Avery L7163" --alle-kisten --beginn 5 \
    --pdf "$work/etiketten.pdf" >/dev/null
pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$work/etiketten.pdf" "$out/etiketten-bogen"
echo "$out/etiketten-bogen.png"

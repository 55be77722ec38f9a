#!/bin/sh
# The stand-in's real conversion: convert.sh SOURCE OUTPUT EXTENSION MARKER
# Converts SOURCE into OUTPUT with the office suite, then leaves MARKER with the exit code.
source=$1 output=$2 extension=$3 marker=$4
work=$(mktemp -d)
case $extension in
  pdf) filter=pdf:writer_pdf_Export ;;
  docx) filter="docx:MS Word 2007 XML" ;;
  doc) filter="doc:MS Word 97" ;;
  rtf) filter="rtf:Rich Text Format" ;;
  odt) filter=odt:writer8 ;;
  txt) filter="txt:Text (encoded):UTF8" ;;
  html) filter="html:HTML (StarWriter)" ;;
esac
set --
case $source in *.pdf|*.PDF) set -- --infilter=writer_pdf_import ;; esac
# One profile for every conversion of this user: made once, it makes later starts quicker.
# The document tests run one conversion at a time.
soffice -env:UserInstallation="file://${TMPDIR:-/tmp}/kestrove-word-standin-$(id -u)" --headless "$@" --convert-to "$filter" \
  --outdir "$work/out" "$source" >"$work/log" 2>&1
status=1
for f in "$work"/out/*; do
  [ -f "$f" ] && cat "$f" > "$output" && status=0
done
rm -rf "$work"
echo $status > "$marker"

#!/usr/bin/env bash
# A real print queue for the printing tests: cupsd with a PDF printer as the default destination.
# Its PDFs land in $HOME/PDF. Safe to run again: an existing queue and a running cupsd are kept.
set -euo pipefail

queue=shopper-pdf
running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
if ! running; then
    setsid /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
    for _ in $(seq 100); do
        running && break
        sleep 0.1
    done
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    # pdftocairo keeps the text of the PDFs readable by pdftotext.
    lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo 2>/dev/null
fi
lpadmin -d "$queue"
